#include "model/Uprefs.h"

namespace nimb {

void ResetPrefs() {
  TabDelimited = false;
  AutoBackup = false;
  AutoSave = false;
}

}  // namespace nimb
