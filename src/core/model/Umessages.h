// The one path by which logic talks to the user: message boxes, the busy
// cursor, progress, the status-bar text and letting the interface breathe
// during long work. The desktop program installs its Qt implementation at
// start-up; tests install a recorder that answers the questions; without
// either, a console implementation writes to standard error.
#pragma once

#include <string>

namespace nimb {

enum class TMsgKind { mtError, mtWarning, mtInformation, mtConfirmation };
enum class TMsgButtons { mbOK, mbYesNo, mbYesNoCancel };
enum class TMsgResult { mrOk, mrYes, mrNo, mrCancel };

class TUserInterface {
 public:
  virtual ~TUserInterface() = default;
  virtual TMsgResult MessageBox(TMsgKind kind, const std::string& text, TMsgButtons buttons) = 0;
  virtual void SetBusyCursor(bool busy) = 0;
  // Progress of long work in percent; a negative value hides the indicator.
  virtual void ShowProgress(int percent) = 0;
  virtual void SetStatusText(const std::string& text) = 0;
  virtual void ProcessEvents() = 0;
  // Told when the project-changed or results flags change, so that the
  // caption and the results indicator can follow.
  virtual void ProjectStateChanged() {}
};

// Installs the user interface; nullptr restores the console implementation.
void SetUserInterface(TUserInterface* ui);
TUserInterface& UserInterface();

TMsgResult MessageDlg(const std::string& text, TMsgKind kind, TMsgButtons buttons);
void ShowErrorMessage(const std::string& text);
void ShowWarningMessage(const std::string& text);
void ShowInfoMessage(const std::string& text);

// Shows the busy cursor for the lifetime of the object.
class TBusyCursor {
 public:
  TBusyCursor() { UserInterface().SetBusyCursor(true); }
  ~TBusyCursor() { UserInterface().SetBusyCursor(false); }
  TBusyCursor(const TBusyCursor&) = delete;
  TBusyCursor& operator=(const TBusyCursor&) = delete;
};

}  // namespace nimb
