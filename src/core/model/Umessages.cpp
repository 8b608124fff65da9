/*
 * Sends every message, progress and cursor request through one installed TUserInterface. When none
 * is installed, a console implementation prints to standard error. SetUserInterface swaps the
 * pointer, and MessageDlg and the Show helpers read it on every call, so a change takes effect
 * with the next message.
 */
#include "model/Umessages.h"

#include <cstdio>

namespace nimb {

namespace {

// Used by the command-line tool and whenever no window is installed. Questions
// get the answer that never discards anything: No for Yes/No, Cancel for
// Yes/No/Cancel.
class TConsoleInterface final : public TUserInterface {
 public:
  TMsgResult MessageBox(TMsgKind kind, const std::string& text, TMsgButtons buttons) override {
    // Confirmation and information both get the last tag.
    const char* tag = kind == TMsgKind::mtError ? "Error" : kind == TMsgKind::mtWarning ? "Aviso" : "Mensaje";
    std::fprintf(stderr, "%s: %s\n", tag, text.c_str());
    switch (buttons) {
      case TMsgButtons::mbOK: return TMsgResult::mrOk;
      case TMsgButtons::mbYesNo: return TMsgResult::mrNo;
      case TMsgButtons::mbYesNoCancel: return TMsgResult::mrCancel;
    }
    // Reached only for a buttons value outside the three enumerators.
    return TMsgResult::mrOk;
  }
  // The console has no cursor, progress bar or status line, so these calls do nothing.
  void SetBusyCursor(bool) override {}
  void ShowProgress(int) override {}
  void SetStatusText(const std::string&) override {}
  void ProcessEvents() override {}
};

// A namespace-scope object, so the fallback exists before any caller needs it and never has to be
// freed.
TConsoleInterface consoleInterface;
TUserInterface* currentInterface = &consoleInterface;

}  // namespace

// Only the pointer is kept, so the caller still owns ui and must install another interface or
// nullptr before destroying it.
void SetUserInterface(TUserInterface* ui) { currentInterface = ui ? ui : &consoleInterface; }

TUserInterface& UserInterface() { return *currentInterface; }

TMsgResult MessageDlg(const std::string& text, TMsgKind kind, TMsgButtons buttons) {
  return currentInterface->MessageBox(kind, text, buttons);
}

void ShowErrorMessage(const std::string& text) { MessageDlg(text, TMsgKind::mtError, TMsgButtons::mbOK); }
void ShowWarningMessage(const std::string& text) { MessageDlg(text, TMsgKind::mtWarning, TMsgButtons::mbOK); }
void ShowInfoMessage(const std::string& text) { MessageDlg(text, TMsgKind::mtInformation, TMsgButtons::mbOK); }

}  // namespace nimb
