/*
 * Binds the engine's six C entry points once into a static table returned by reference.
 */
#include "simulation/Uengine.h"

#include "nimb5.h"

namespace nimb {

const TEngineApi& EngineLibrary() {
  static const TEngineApi api = {nimb_open, nimb_start, nimb_step, nimb_end, nimb_getMassBalErr, nimb_close};
  return api;
}

}  // namespace nimb
