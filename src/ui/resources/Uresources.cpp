#include "resources/Uresources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static void InitNimbUiResources() {
  Q_INIT_RESOURCE(nimbui);
  Q_INIT_RESOURCE(nimbhelp);
}

namespace nimb {
void InitUiResources() {
  static bool done = false;
  if (!done) {
    InitNimbUiResources();
    done = true;
  }
}
}  // namespace nimb
