#include "model/Uprefs.h"

namespace nimb {

void ResetPrefs() { TabDelimited = false; }

}  // namespace nimb
