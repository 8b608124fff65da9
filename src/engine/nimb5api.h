// The engine library's six functions as the table the run driver of the
// core takes (for the desktop program and the command-line tool).
#pragma once

#include "nimb5.h"
#include "simulation/Usimul.h"

namespace nimb {

inline const TEngineApi& EngineLibrary() {
  static const TEngineApi api = {nimb_open, nimb_start, nimb_step, nimb_end, nimb_getMassBalErr, nimb_close};
  return api;
}

}  // namespace nimb
