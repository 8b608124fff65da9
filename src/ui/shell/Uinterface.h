// The desktop implementation of the core's user-interface seam: Qt message
// boxes, the busy cursor, the progress bar and text of the main window's
// status bar.
#pragma once

#include <functional>

#include "model/Umessages.h"

class QProgressBar;
class QLabel;

namespace nimb {

class TQtUserInterface final : public TUserInterface {
 public:
  TMsgResult MessageBox(TMsgKind kind, const std::string& text, TMsgButtons buttons) override;
  void SetBusyCursor(bool busy) override;
  void ShowProgress(int percent) override;
  void SetStatusText(const std::string& text) override;
  void ProcessEvents() override;
  void ProjectStateChanged() override {
    if (OnProjectStateChanged) OnProjectStateChanged();
  }
  std::function<void()> OnProjectStateChanged;

  // The status-bar widgets that show progress and text; may be null.
  void SetStatusWidgets(QProgressBar* progress, QLabel* text);

 private:
  QProgressBar* Progress = nullptr;
  QLabel* StatusText = nullptr;
  int BusyDepth = 0;
};

}  // namespace nimb
