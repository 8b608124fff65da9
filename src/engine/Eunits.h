// Unit conversions between the project's units (US or SI, chosen by the flow
// units) and the engine's internal units: metres, seconds, cubic metres per
// second.
#pragma once

#include <string>

namespace nimb::engine {

constexpr double GRAVITY = 9.80665;  // m/s2
constexpr double FT = 0.3048;        // m per ft

enum TFlowUnits : int { fuCFS = 0, fuGPM, fuMGD, fuCMS, fuLPS, fuMLD };

struct TUnits {
  int FlowCode = fuCFS;
  bool SI = false;
  double Flow = 1.0;      // project flow unit -> m3/s
  double Length = 1.0;    // ft or m -> m
  double Area = 1.0;      // ac or ha -> m2 (subcatchment areas)
  double SurfArea = 1.0;  // ft2 or m2 -> m2 (node areas)
  double Rain = 1.0;      // in/h or mm/h -> m/s
  double Depth = 1.0;     // in or mm -> m
  double Evap = 1.0;      // in/day or mm/day -> m/s
  double Volume = 1.0;    // ft3 or m3 -> m3

  std::string FlowName() const;
  const char* LengthName() const { return SI ? "m" : "ft"; }
  const char* DepthName() const { return SI ? "mm" : "in"; }
  const char* AreaName() const { return SI ? "ha" : "ac"; }
  const char* RainName() const { return SI ? "mm/h" : "in/h"; }
  const char* VolumeName() const { return SI ? "m3" : "ft3"; }
  // Large volumes in the continuity tables: hectare-metres or acre-feet.
  const char* BigVolumeName() const { return SI ? "ha·m" : "ac·ft"; }
  double BigVolume() const { return SI ? 10000.0 : 43560.0 * FT * FT * FT; }
  // Water volumes in the summaries: 10^6 litres or 10^6 gallons.
  const char* MegaVolumeName() const { return SI ? "10^6 ltr" : "10^6 gal"; }
  double MegaVolume() const { return SI ? 1000.0 : 3785.411784; }
};

// Units of a flow-units keyword (letter case ignored); unknown keywords
// give false and leave the units unchanged.
bool SetUnits(const std::string& flowUnits, TUnits& units);

}  // namespace nimb::engine
