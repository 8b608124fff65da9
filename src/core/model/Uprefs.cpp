/*
 * Puts each preference back to the value it is declared with in the header, covering all nine of
 * them.
 */
#include "model/Uprefs.h"

namespace nimb {

void ResetPrefs() {
  TabDelimited = false;
  AutoBackup = false;
  AutoSave = false;
  ConfirmDelete = true;
  LargeFonts = false;
  BoldFonts = false;
  Blinking = true;
  FlyOvers = true;
  UndoLevels = DEFAULT_UNDO_LEVELS;
}

}  // namespace nimb
