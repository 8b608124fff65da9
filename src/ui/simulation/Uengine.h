// The engine library's six functions as the table the run driver takes.
#pragma once

#include "simulation/Usimul.h"

namespace nimb {
const TEngineApi& EngineLibrary();
}
