// The map's extent and unit-conversion record and the backdrop record: the
// map data a project carries, stored in the input file's map and backdrop
// sections.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "map/Uvertex.h"

namespace nimb {

// Map units (TMapDimensions::Units).
enum : int { muFeet = 0, muMeters = 1, muDegrees = 2, muNone = 3 };

// The words of the map units in the input file, in unit order.
inline constexpr std::array<std::string_view, 4> MapUnitWords = {"Pies", "Metros", "Grados", "Ninguno"};

// Index of the unit word the text begins with (its first letter counts,
// any case); -1 when none.
int FindMapUnits(std::string_view text);

constexpr double DEFAULT_METERS_PER_DEGREE = 111195.0;
constexpr double DEFAULT_MAP_SIZE = 10000.0;

struct TMapDimensions {
  TWorldPoint LowerLeft{0.0, 0.0};
  TWorldPoint UpperRight{DEFAULT_MAP_SIZE, DEFAULT_MAP_SIZE};
  double MetersPerDegX = DEFAULT_METERS_PER_DEGREE;
  double MetersPerDegY = DEFAULT_METERS_PER_DEGREE;
  // Map length (after the degree conversion) to the project's length unit.
  double LengthUCF = 1.0;
  // Map area to the project's area unit.
  double AreaUCF = 1.0 / 43560.0;
  int Units = muNone;
  // Decimals with which coordinates are shown and written.
  int Digits = 3;
};

// Recomputes the conversion factors and Digits from the map units and the
// project's unit system (US or SI of Uglobals).
void UpdateMapUnits(TMapDimensions& dims, int measurementSystem);

// Decimals of coordinates for the map units: 6 for degrees, else 3.
int DigitsForUnits(int units);

struct TMapBackDrop {
  // Full path of the picture; empty means no backdrop.
  std::string FileName;
  TWorldPoint LowerLeft{0.0, 0.0};
  // Equal X of both corners means that the picture is not yet placed.
  TWorldPoint UpperRight{0.0, 0.0};
  bool Watermark = false;
  bool Visible = false;

  bool Placed() const { return LowerLeft.X != UpperRight.X; }
};

}  // namespace nimb
