// A user interface for tests: records every message box and answers the
// questions from a queue of prepared answers.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "model/Umessages.h"

namespace nimb::test {

struct TRecordedMessage {
  TMsgKind Kind;
  std::string Text;
  TMsgButtons Buttons;
};

class TRecorder final : public TUserInterface {
 public:
  // Installs itself for its lifetime.
  TRecorder();
  ~TRecorder() override;

  TMsgResult MessageBox(TMsgKind kind, const std::string& text, TMsgButtons buttons) override;
  void SetBusyCursor(bool busy) override { BusyCalls += busy ? 1 : 0; }
  void ShowProgress(int percent) override { Progress.push_back(percent); }
  void SetStatusText(const std::string& text) override { StatusTexts.push_back(text); }
  void ProcessEvents() override {}

  // The answer to give to the next question; unanswered questions get
  // Cancel (or No for Yes/No).
  void Answer(TMsgResult result) { Answers.push_back(result); }
  bool Said(const std::string& text) const;
  const std::string& LastText() const;

  std::vector<TRecordedMessage> Messages;
  std::vector<int> Progress;
  std::vector<std::string> StatusTexts;
  std::deque<TMsgResult> Answers;
  int BusyCalls = 0;
};

// Path of a fixture in tests/data.
std::string DataFile(const std::string& name);
// A fresh empty folder for one test, removed at exit of the process.
std::string ScratchFolder();

}  // namespace nimb::test
