/*
 * Implements a writer thread fed through a bounded queue. Write waits until fewer than MAX_WAITING
 * pieces are queued, copies the bytes into a buffer taken from Spare when one is available, and
 * wakes the worker. Run writes each piece with WriteAll and keeps the first errno. Finish sets
 * Done, then joins the thread.
 */
#include "inputfile/Ufilewriter.h"

#include <unistd.h>

#include <cerrno>

namespace nimb {

TBackgroundWriter::TBackgroundWriter(int fd) : Fd(fd), Worker([this] { Run(); }) {}

TBackgroundWriter::~TBackgroundWriter() { Finish(); }

void TBackgroundWriter::Write(std::string_view bytes) {
  std::unique_lock lock(Mutex);
  Changed.wait(lock, [this] { return Waiting.size() < MAX_WAITING; });
  if (Error != 0) return;
  std::string piece;
  if (!Spare.empty()) {
    piece = std::move(Spare.back());
    Spare.pop_back();
  }
  piece.assign(bytes);
  Waiting.push_back(std::move(piece));
  Changed.notify_all();
}

int TBackgroundWriter::Finish() {
  {
    std::lock_guard lock(Mutex);
    Done = true;
  }
  Changed.notify_all();
  if (Worker.joinable()) Worker.join();
  return Error;
}

void TBackgroundWriter::Run() {
  std::unique_lock lock(Mutex);
  for (;;) {
    Changed.wait(lock, [this] { return !Waiting.empty() || Done; });
    // Reached only when Done is set and nothing waits, so every queued piece has been taken before
    // the thread ends.
    if (Waiting.empty()) return;
    std::string piece = std::move(Waiting.front());
    Waiting.pop_front();
    if (Error == 0) {
      // The lock is released during the write, so Write can queue further pieces meanwhile.
      lock.unlock();
      int error = WriteAll(Fd, piece) ? 0 : errno;
      lock.lock();
      if (Error == 0) Error = error;
    }
    Spare.push_back(std::move(piece));
    Changed.notify_all();
  }
}

}  // namespace nimb
