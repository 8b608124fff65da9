/*
 * Finds the map-unit word of input text and derives, from the map units and the project's unit
 * system, the factors that turn map lengths and areas into the project's units and the number of
 * coordinate decimals. For degree maps it also sets the east-west metres per degree from the map's
 * middle latitude.
 */
#include "map/Umapdims.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "model/Uglobals.h"
#include "model/Uutils.h"

namespace nimb {

int FindMapUnits(std::string_view text) {
  static const std::vector<std::string_view> words(MapUnitWords.begin(), MapUnitWords.end());
  return FindKeyword(text, words, 1);
}

int DigitsForUnits(int units) { return units == muDegrees ? 6 : 3; }

void UpdateMapUnits(TMapDimensions& dims, int measurementSystem) {
  const bool metricMap = dims.Units == muMeters || dims.Units == muDegrees;
  dims.LengthUCF = 1.0;
  if (measurementSystem == US) {
    if (metricMap) {
      dims.LengthUCF = 3.281;
      dims.AreaUCF = 2.471e-4;
    } else {
      dims.AreaUCF = 2.2956e-5;
    }
  } else if (dims.Units == muFeet) {
    dims.LengthUCF = 0.3048;
    dims.AreaUCF = 9.2903e-6;
  } else {
    dims.AreaUCF = 1.0e-4;
  }
  dims.Digits = DigitsForUnits(dims.Units);
  if (dims.Units == muDegrees) {
    // For a map spanning latitudes 50 to 70 the middle is 60 degrees, so MetersPerDegX becomes
    // cos(60°) × 111195 = 55597.5.
    double latitude = (dims.LowerLeft.Y + dims.UpperRight.Y) / 2.0 * std::numbers::pi / 180.0;
    dims.MetersPerDegX = std::cos(latitude) * dims.MetersPerDegY;
  }
}

}  // namespace nimb
