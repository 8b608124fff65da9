/*
 * Runs a loop body over slices of a range on worker threads. For publishes the body and the count
 * under the lock and raises Generation; each worker wakes on that change, works the slice its slot
 * number picks and lowers Pending. The caller works slice 0 meanwhile, and the last worker to
 * finish wakes it. The destructor sets Stopping so that waiting workers return and can be joined.
 */
#include "Eparallel.h"

namespace nimb::engine {

namespace {
// Bounds of slice `slot` of `slots` over [0, n).
std::size_t SliceStart(std::size_t n, int slot, int slots) { return n * slot / slots; }
}  // namespace

TWorkPool::TWorkPool(int threads) {
  for (int slot = 1; slot < threads; ++slot) Workers.emplace_back([this, slot] { Work(slot); });
}

TWorkPool::~TWorkPool() {
  {
    std::lock_guard<std::mutex> guard(Lock);
    Stopping = true;
  }
  Start.notify_all();
  for (std::thread& t : Workers) t.join();
}

void TWorkPool::For(std::size_t n, const TBody& body) {
  int slots = Threads();
  // A range shorter than the slot count runs whole on the caller. Otherwise slices split at
  // n·slot/slots, so n = 10 over 3 slots gives [0,3), [3,6) and [6,10).
  if (slots == 1 || n < static_cast<std::size_t>(slots)) {
    body(0, n, 0);
    return;
  }
  {
    std::lock_guard<std::mutex> guard(Lock);
    Body = &body;
    Count = n;
    Pending = slots - 1;
    ++Generation;
  }
  Start.notify_all();
  body(0, SliceStart(n, 1, slots), 0);
  std::unique_lock<std::mutex> guard(Lock);
  Done.wait(guard, [this] { return Pending == 0; });
  Body = nullptr;
}

void TWorkPool::Work(int slot) {
  unsigned long long seen = 0;
  for (;;) {
    const TBody* body = nullptr;
    std::size_t n = 0;
    {
      std::unique_lock<std::mutex> guard(Lock);
      Start.wait(guard, [&] { return Stopping || Generation != seen; });
      if (Stopping) return;
      seen = Generation;
      body = Body;
      n = Count;
    }
    int slots = Threads();
    (*body)(SliceStart(n, slot, slots), SliceStart(n, slot + 1, slots), slot);
    bool last = false;
    {
      std::lock_guard<std::mutex> guard(Lock);
      last = --Pending == 0;
    }
    if (last) Done.notify_one();
  }
}

}  // namespace nimb::engine
