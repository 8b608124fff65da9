/*
 * Matches a flow-units keyword against the six names and fills every TUnits factor to metres and
 * seconds; the flow unit found also picks US or SI for all other quantities.
 */
#include "Eunits.h"

#include "model/Utext.h"

namespace nimb::engine {

namespace {
const char* const FlowNames[] = {"CFS", "GPM", "MGD", "CMS", "LPS", "MLD"};
const double FlowFactors[] = {FT * FT * FT, 3.785411784e-3 / 60.0, 3785.411784 / 86400.0, 1.0, 1.0e-3, 1000.0 / 86400.0};
}  // namespace

std::string TUnits::FlowName() const { return FlowNames[FlowCode]; }

bool SetUnits(const std::string& flowUnits, TUnits& u) {
  std::string key = UpperCase(Trim(flowUnits));
  for (int k = 0; k < 6; ++k) {
    if (key != FlowNames[k]) continue;
    u.FlowCode = k;
    // The last three names are the SI ones, so this relies on FlowNames following the order of
    // TFlowUnits.
    u.SI = k >= fuCMS;
    u.Flow = FlowFactors[k];
    u.Length = u.SI ? 1.0 : FT;
    u.Area = u.SI ? 10000.0 : 43560.0 * FT * FT;
    u.SurfArea = u.Length * u.Length;
    u.Depth = u.SI ? 0.001 : 0.0254;
    u.Rain = u.Depth / 3600.0;
    u.Evap = u.Depth / 86400.0;
    u.Volume = u.Length * u.Length * u.Length;
    return true;
  }
  return false;
}

}  // namespace nimb::engine
