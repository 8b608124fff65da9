// Registers the pictures compiled into the user-interface library.
#pragma once

namespace nimb {
void InitUiResources();
}
