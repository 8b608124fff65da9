#include "model/Uprefs.h"

namespace nimb {

void ResetPrefs() {
  TabDelimited = false;
  AutoBackup = false;
  AutoSave = false;
  ConfirmDelete = true;
  UndoLevels = DEFAULT_UNDO_LEVELS;
}

}  // namespace nimb
