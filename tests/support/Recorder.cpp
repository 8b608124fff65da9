/*
 * Implements the test user interface. The recorder installs itself while alive, logs every message
 * box, and answers questions from its queue of prepared answers. The file also holds helpers for
 * fixture paths and for per-test scratch folders.
 */
#include "Recorder.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace nimb::test {

TRecorder::TRecorder() { SetUserInterface(this); }
TRecorder::~TRecorder() { SetUserInterface(nullptr); }

// An OK-only box always gets Ok and leaves the queue untouched. Any other box takes the front
// answer; when the queue is empty, it gets No for a Yes/No box and Cancel otherwise.
TMsgResult TRecorder::MessageBox(TMsgKind kind, const std::string& text, TMsgButtons buttons) {
  Messages.push_back({kind, text, buttons});
  if (buttons == TMsgButtons::mbOK) return TMsgResult::mrOk;
  if (!Answers.empty()) {
    TMsgResult r = Answers.front();
    Answers.pop_front();
    return r;
  }
  return buttons == TMsgButtons::mbYesNo ? TMsgResult::mrNo : TMsgResult::mrCancel;
}

bool TRecorder::Said(const std::string& text) const {
  for (const TRecordedMessage& m : Messages)
    if (m.Text == text) return true;
  return false;
}

const std::string& TRecorder::LastText() const {
  static const std::string none;
  return Messages.empty() ? none : Messages.back().Text;
}

// NIMB_TEST_DATA is joined directly to the name, so it must end with a separator.
std::string DataFile(const std::string& name) { return std::string(NIMB_TEST_DATA) + name; }

std::string ScratchFolder() {
  namespace fs = std::filesystem;
  static int counter = 0;
  // The process ID and the counter keep folders distinct across processes and across calls.
  // Anything left under the same name is removed first.
  fs::path dir = fs::temp_directory_path() /
                 ("nimbtest-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
  fs::remove_all(dir);
  fs::create_directories(dir);
  // This static object is destroyed at normal exit, removing every folder handed out. Errors
  // during removal are ignored.
  static struct TCleanup {
    std::vector<fs::path> dirs;
    ~TCleanup() {
      std::error_code ec;
      for (auto& d : dirs) fs::remove_all(d, ec);
    }
  } cleanup;
  cleanup.dirs.push_back(dir);
  return dir.string() + "/";
}

}  // namespace nimb::test
