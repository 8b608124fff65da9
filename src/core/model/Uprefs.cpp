#include "model/Uprefs.h"

namespace nimb {

void ResetPrefs() {
  TabDelimited = false;
  AutoBackup = false;
  AutoSave = false;
  ConfirmDelete = true;
  Blinking = true;
  FlyOvers = true;
  UndoLevels = DEFAULT_UNDO_LEVELS;
}

}  // namespace nimb
