#include "model/Uprefs.h"

namespace nimb {

void ResetPrefs() {
  TabDelimited = false;
  AutoBackup = false;
  AutoSave = false;
  UndoLevels = DEFAULT_UNDO_LEVELS;
}

}  // namespace nimb
