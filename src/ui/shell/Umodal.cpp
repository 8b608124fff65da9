/*
 * Dialogs run through the installed runner if one is set, otherwise through their own exec().
 */
#include "shell/Umodal.h"

#include <QDialog>

namespace nimb {

namespace {
TModalRunner runner;
}

void SetModalRunner(TModalRunner r) { runner = std::move(r); }

int RunModal(QDialog& dialog) { return runner ? runner(dialog) : dialog.exec(); }

}  // namespace nimb
