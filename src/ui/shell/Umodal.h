// The one path by which commands run a modal dialog, so that tests can
// answer a dialog (fill its fields, accept or reject it) instead of a user.
#pragma once

#include <functional>

class QDialog;

namespace nimb {

using TModalRunner = std::function<int(QDialog& dialog)>;

// Installs a runner; an empty one restores QDialog::exec.
void SetModalRunner(TModalRunner runner);
// Runs the dialog and returns its result (QDialog::Accepted or Rejected).
int RunModal(QDialog& dialog);

}  // namespace nimb
