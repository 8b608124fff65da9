/*
 * Keeps registered temporary file names in a fixed table that a signal handler can read without
 * locks or allocation. On one of the listed signals the handler unlinks the file of every used
 * slot, restores the default action and raises the signal again, so the program ends by it.
 */
#include "model/Utempfiles.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

namespace nimb {

namespace {

// Fixed slots, so that the signal handler needs neither locks nor memory.
struct TSlot {
  std::atomic<bool> Used{false};
  char Name[4096] = {};
};
constexpr int SLOT_COUNT = 16;
TSlot Slots[SLOT_COUNT];

constexpr int Signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

extern "C" void RemoveAndDie(int signal) {
  for (TSlot& slot : Slots)
    if (slot.Used.load()) ::unlink(slot.Name);
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

}  // namespace

void RegisterTempFile(const std::string& fileName) {
  if (fileName.empty() || fileName.size() >= sizeof(TSlot::Name)) return;
  for (TSlot& slot : Slots) {
    if (slot.Used.load()) continue;
    std::memcpy(slot.Name, fileName.c_str(), fileName.size() + 1);
    // Used is set only after the name is copied, so the handler skips the slot until its name is
    // complete; with all slots taken the name is dropped.
    slot.Used.store(true);
    return;
  }
}

void ForgetTempFile(const std::string& fileName) {
  for (TSlot& slot : Slots)
    if (slot.Used.load() && fileName == slot.Name) {
      slot.Used.store(false);
      return;
    }
}

void RemoveTempFilesOnSignals() {
  struct sigaction action {};
  action.sa_handler = RemoveAndDie;
  sigemptyset(&action.sa_mask);
  for (int signal : Signals) sigaddset(&action.sa_mask, signal);
  for (int signal : Signals) {
    // A signal the program was started to ignore stays ignored.
    struct sigaction old {};
    if (::sigaction(signal, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
    ::sigaction(signal, &action, nullptr);
  }
}

}  // namespace nimb
