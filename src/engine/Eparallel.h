// A small pool of worker threads for the engine's loops over links and
// nodes. A range is cut into one slice per thread; the calling thread works
// the first slice itself and returns when every slice is done, so a loop
// run on the pool ends exactly where a plain loop would.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace nimb::engine {

class TWorkPool {
 public:
  // A slice of a range: [Begin, End), worked by thread number Slot.
  using TBody = std::function<void(std::size_t begin, std::size_t end, int slot)>;

  // threads counts the calling thread; 1 makes a pool that starts no worker.
  explicit TWorkPool(int threads);
  ~TWorkPool();
  TWorkPool(const TWorkPool&) = delete;
  TWorkPool& operator=(const TWorkPool&) = delete;

  int Threads() const { return static_cast<int>(Workers.size()) + 1; }
  // Runs body over [0, n) in Threads() slices and waits for all of them.
  void For(std::size_t n, const TBody& body);

 private:
  void Work(int slot);

  std::vector<std::thread> Workers;
  std::mutex Lock;
  std::condition_variable Start, Done;
  const TBody* Body = nullptr;
  std::size_t Count = 0;
  unsigned long long Generation = 0;
  int Pending = 0;
  bool Stopping = false;
};

}  // namespace nimb::engine
