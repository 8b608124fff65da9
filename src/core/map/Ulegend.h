// The legends of the map themes: for every view variable of a kind up to
// four break values that divide its values into the intervals the map
// colours. All pollutant variables of a kind share the kind's last legend.
// Also the legend colours and colour ramps, the automatic breaks and the
// checks of the legend editor, and where the legend boxes sit on the map.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace nimb {

constexpr int MAXINTERVALS = 4;
constexpr int SUBCATCH_LEGENDS = 12;
constexpr int NODE_LEGENDS = 9;
constexpr int LINK_LEGENDS = 10;

struct TMapLegend {
  // Break values in ascending order; unused entries hold MISSING.
  std::array<float, MAXINTERVALS> Intervals{};
  int Nintervals = 0;
  int Ltype = 0;    // object kind: 0 subcatchments, 1 nodes, 2 links
  int ViewVar = 0;  // the variable the legend belongs to
};

// The legend of a kind's view variable as the start-up defaults give it:
// four breaks from the variable's default intervals.
TMapLegend DefaultLegend(int kind, int viewVar);

// Interval of a value: the highest i from Nintervals down to 1 whose break
// the value reaches, else 0.
int LegendIntervalIndex(const TMapLegend& legend, float value);

// Every legend of the three map kinds.
struct TMapLegends {
  TMapLegends();
  std::array<TMapLegend, SUBCATCH_LEGENDS> Subcatch;
  std::array<TMapLegend, NODE_LEGENDS> Node;
  std::array<TMapLegend, LINK_LEGENDS> Link;

  void SetDefaults();
  // The legend a kind's view variable uses (pollutants share the last one).
  TMapLegend& For(int kind, int viewVar);
  const TMapLegend& For(int kind, int viewVar) const;
};

// A colour as 0xRRGGBB.
using TColor = std::uint32_t;
constexpr int MAXLEGENDCOLORS = MAXINTERVALS + 1;
// Colour i belongs to the values of interval i.
using TLegendColors = std::array<TColor, MAXLEGENDCOLORS>;

// Blue, cyan, green, yellow, red: every kind's colours by default.
inline constexpr TLegendColors DefaultLegendColors = {0x0000FF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFF0000};

struct TColorRamp {
  std::string_view Name;
  TLegendColors Colors;
};
constexpr int COLOR_RAMP_COUNT = 9;
// The ramps the colour-ramp chooser offers, the rainbow first.
extern const std::array<TColorRamp, COLOR_RAMP_COUNT> ColorRamps;

// Automatic break values for values from min to max: the range rounded out
// to tens (to whole units below 10) and cut into five equal intervals.
// False when there is no value (max is MISSING) or the range gives no
// usable breaks.
bool AutoScaleBreaks(float min, float max, std::array<double, MAXINTERVALS>& breaks);

// What the legend editor holds: the four break fields and the five box
// colours.
struct TLegendFields {
  std::array<std::string, MAXINTERVALS> Texts;
  TLegendColors Colors = DefaultLegendColors;
};

// Fills the editor's fields from a legend (unused breaks empty).
TLegendFields LegendToFields(const TMapLegend& legend, const TLegendColors& colors, int decimals);

enum class TLegendCheck { lcOk, lcNotANumber, lcNoInterval };
struct TLegendCheckResult {
  TLegendCheck Check = TLegendCheck::lcOk;
  int Field = -1;  // index (0..3) of the field the focus goes to
};
// Every non-empty field must be a number and at least one must be filled.
TLegendCheckResult CheckLegendFields(const TLegendFields& fields);

// Rebuilds a legend and its colours from checked fields: each non-empty
// field gives the next break and, as the colour below it, the colour of the
// box above the field; the colour above the last break is that of the box
// below the last non-empty field. Colours past the last interval keep
// their values.
void FieldsToLegend(const TLegendFields& fields, TMapLegend& legend, TLegendColors& colors);

// Legend boxes on the map: a position as fractions of the map window's
// client width and height. For the time legend X refers to its right edge.
struct TLegendPlace {
  double X = 0.0;
  double Y = 0.0;
};
enum : int { lbSubcatch = 0, lbNode = 1, lbLink = 2, lbTime = 3, LEGEND_BOX_COUNT = 4 };
using TLegendPlaces = std::array<TLegendPlace, LEGEND_BOX_COUNT>;

// The theme legends stacked along the left edge, the time legend in the
// top-right corner. A theme legend that would pass the bottom edge starts
// a new column to the right of the others, so that none overlap.
TLegendPlaces DefaultLegendPlaces(int boxWidth, int boxHeight, int clientWidth, int clientHeight);

struct TBoxRect {
  int Left = 0;
  int Top = 0;
};
// The top-left corner of a legend box of the given size, kept inside the
// client area.
TBoxRect LegendBoxPosition(int box, const TLegendPlace& place, int width, int height, int clientWidth,
                           int clientHeight);
// The place stored after a box was moved to (left, top).
TLegendPlace LegendPlaceOf(int box, int left, int top, int width, int clientWidth, int clientHeight);

}  // namespace nimb
