// Writing the bytes of a file, directly or on a thread of its own while
// the caller makes the next pieces, so that saving a large project costs
// little more than writing its bytes.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "model/Ufilesave.h"

namespace nimb {

class TBackgroundWriter {
 public:
  explicit TBackgroundWriter(int fd);
  ~TBackgroundWriter();
  TBackgroundWriter(const TBackgroundWriter&) = delete;
  TBackgroundWriter& operator=(const TBackgroundWriter&) = delete;

  // Queues a copy of the bytes, waiting while a few pieces already wait.
  // Nothing more is written after a failed write.
  void Write(std::string_view bytes);
  // Waits until every queued piece is written; 0 or the errno of the
  // first failed write.
  int Finish();

 private:
  void Run();

  static constexpr std::size_t MAX_WAITING = 4;
  const int Fd;
  std::mutex Mutex;
  std::condition_variable Changed;
  std::deque<std::string> Waiting;
  // Buffers of written pieces, used again for the next ones.
  std::vector<std::string> Spare;
  bool Done = false;
  int Error = 0;
  // Started last, when every member it uses exists.
  std::thread Worker;
};

}  // namespace nimb
