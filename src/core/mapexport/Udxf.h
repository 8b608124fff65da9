// The map as a DXF drawing: links as polylines (with their flow arrows
// while results are shown), nodes as circles, discs or squares, map labels
// as texts, coloured by the legend colours of the map's themes and placed
// at their world coordinates.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "map/Ulegend.h"
#include "map/Umapoptions.h"
#include "map/Umaptheme.h"

namespace nimb {

class TProject;
struct TMapLabel;

// How junctions are drawn.
enum TDxfJunctions : int { djOpenCircles = 0, djFilledCircles = 1, djFilledSquares = 2 };

struct TDxfStyle {
  TMapOptions Options;
  // Legend colours of each kind, and whether the kind has a theme.
  std::array<TLegendColors, MAP_KINDS> Colors{DefaultLegendColors, DefaultLegendColors, DefaultLegendColors};
  std::array<bool, MAP_KINDS> Themed{};
  // World units per pixel of the map: turns symbol sizes into drawing sizes.
  double WorldPerPixel = 1.0;
  int Junctions = djOpenCircles;
  // Flow arrows are drawn only while results are shown.
  bool ResultsShown = false;
  // Height in pixels of a label's text in its own font and size.
  std::function<double(const TMapLabel&)> LabelPixelHeight;
};

// The AutoCAD colour number (1 red .. 7 black) nearest to a colour given as
// 0xRRGGBB, compared as 0x00BBGGRR integers (the first on a tie).
int DxfColorNumber(TColor color);
// A real number as the drawing writes it: 23 characters of scientific
// notation with 14 decimals and a four-digit exponent.
std::string DxfReal(double value);

// The whole drawing as text (one line per group code and per value).
std::string DxfText(const TProject& project, const TDxfStyle& style);
// Writes the drawing; false (and nothing written) when the file cannot be created.
bool ExportDxf(const TProject& project, const TDxfStyle& style, const std::string& fileName);

}  // namespace nimb
