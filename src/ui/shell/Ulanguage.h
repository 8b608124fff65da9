// The Spanish translation of Qt's own texts (file dialogs, message box
// buttons, context menus of text boxes).
#pragma once

#include <QString>

namespace nimb {

// Installs Qt's Spanish translation from the program's own share folder
// (an installed program) or from Qt's translations folder; false when
// neither has it.
bool InstallQtSpanish(const QString& programFolder);

}  // namespace nimb
