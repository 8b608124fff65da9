/*
 * Holds and edits the map's theme legends. Each legend has up to four break values, and
 * LegendIntervalIndex turns a value into the interval that picks its colour. TMapLegends stores
 * one legend per view variable of subcatchments, nodes and links. The legend editor goes
 * LegendToFields, then CheckLegendFields, then FieldsToLegend, and AutoScaleBreaks fills the break
 * fields automatically. DefaultLegendPlaces, LegendBoxPosition and LegendPlaceOf convert box
 * positions between window-relative fractions and pixels.
 */
#include "map/Ulegend.h"

#include <algorithm>
#include <cmath>

#include "model/Urecords.h"
#include "model/Utext.h"
#include "results/Uviewvars.h"

namespace nimb {

TMapLegend DefaultLegend(int kind, int viewVar) {
  TMapLegend legend;
  legend.Intervals = ViewVariable(kind, viewVar).DefIntervals;
  legend.Nintervals = MAXINTERVALS;
  legend.Ltype = kind;
  legend.ViewVar = viewVar;
  return legend;
}

int LegendIntervalIndex(const TMapLegend& legend, float value) {
  // The clamp keeps a corrupt count inside the array.
  int n = std::clamp(legend.Nintervals, 0, MAXINTERVALS);
  // With breaks 10, 20, 30, 40, the value 25 first reaches break 20 and gets interval 2. The value
  // 5 reaches none and gets 0.
  for (int i = n; i >= 1; --i)
    if (value >= legend.Intervals[i - 1]) return i;
  return 0;
}

TMapLegends::TMapLegends() { SetDefaults(); }

void TMapLegends::SetDefaults() {
  for (int v = 0; v < SUBCATCH_LEGENDS; ++v) Subcatch[v] = DefaultLegend(SUBCATCHMENTS, v);
  for (int v = 0; v < NODE_LEGENDS; ++v) Node[v] = DefaultLegend(NODES, v);
  for (int v = 0; v < LINK_LEGENDS; ++v) Link[v] = DefaultLegend(LINKS, v);
}

const TMapLegend& TMapLegends::For(int kind, int viewVar) const {
  // A negative viewVar is treated as 0. One past the end clamps to the last legend, which every
  // pollutant variable shares.
  int v = std::max(viewVar, 0);
  switch (kind) {
    case NODES: return Node[std::min(v, NODE_LEGENDS - 1)];
    case LINKS: return Link[std::min(v, LINK_LEGENDS - 1)];
    default: return Subcatch[std::min(v, SUBCATCH_LEGENDS - 1)];
  }
}

TMapLegend& TMapLegends::For(int kind, int viewVar) {
  // The non-const overload reuses the const lookup. Casting constness away is valid because *this
  // is not const here.
  return const_cast<TMapLegend&>(static_cast<const TMapLegends&>(*this).For(kind, viewVar));
}

const std::array<TColorRamp, COLOR_RAMP_COUNT> ColorRamps = {{
    {"Arco iris", DefaultLegendColors},
    {"Rojo", {0xEAEAEA, 0xFF8080, 0xFF0000, 0x990000, 0x660000}},
    {"Naranja", {0xFFFBF0, 0xFFCC99, 0xFF9933, 0xCC6600, 0x993300}},
    {"Amarillo", {0xFFFBF0, 0xFFFF99, 0xFFCC33, 0xCC9900, 0x808000}},
    {"Verde", {0xF1F1F1, 0x99FF99, 0x00FF00, 0x009900, 0x006600}},
    {"Azul", {0xEAEAEA, 0x9999FF, 0x3333FF, 0x0000CC, 0x000080}},
    {"Morado", {0xFFCCFF, 0xFF99FF, 0xCC00FF, 0x9900CC, 0x660066}},
    {"Magenta", {0xF1F1F1, 0xFF99CC, 0xFF33CC, 0xCC0099, 0x990066}},
    {"Gris", {0xF8F8F8, 0xC0C0C0, 0x808080, 0x424242, 0x000000}},
}};

bool AutoScaleBreaks(float min, float max, std::array<double, MAXINTERVALS>& breaks) {
  if (max == static_cast<float>(MISSING) || min > max) return false;
  const double lo = std::trunc(min / 10.0) * 10.0;
  // min 3 and max 47 give lo 0 and hi 50. Below 10, max 7.4 gives hi 8.
  const double hi = max >= 10.0f ? std::trunc(max / 10.0) * 10.0 + 10.0 : std::trunc(static_cast<double>(max)) + 1.0;
  // With lo 0 and hi 50 the step is 10, and the loop below writes breaks 10, 20, 30 and 40.
  const double step = (hi - lo) / 5.0;
  // Values so large that single precision cannot tell the breaks apart.
  if (!std::isfinite(lo) || !std::isfinite(hi) || !(step > 0.0) ||
      static_cast<float>(lo + step) == static_cast<float>(lo))
    return false;
  for (int k = 1; k <= MAXINTERVALS; ++k) breaks[k - 1] = lo + k * step;
  return true;
}

TLegendFields LegendToFields(const TMapLegend& legend, const TLegendColors& colors, int decimals) {
  TLegendFields fields;
  fields.Colors = colors;
  int n = std::clamp(legend.Nintervals, 0, MAXINTERVALS);
  for (int i = 0; i < n; ++i) fields.Texts[i] = FormatViewValue(legend.Intervals[i], decimals);
  return fields;
}

TLegendCheckResult CheckLegendFields(const TLegendFields& fields) {
  bool any = false;
  for (int i = 0; i < MAXINTERVALS; ++i) {
    std::string text = Trim(fields.Texts[i]);
    if (text.empty()) continue;
    double value = 0.0;
    // The first field that does not parse stops the check, and its index goes back so the focus
    // can move there.
    if (!ParseDouble(text, value)) return {TLegendCheck::lcNotANumber, i};
    any = true;
  }
  if (!any) return {TLegendCheck::lcNoInterval, 0};
  return {};
}

void FieldsToLegend(const TLegendFields& fields, TMapLegend& legend, TLegendColors& colors) {
  int n = 0;
  int lastField = -1;
  TLegendColors result = colors;
  std::array<float, MAXINTERVALS> breaks;
  breaks.fill(static_cast<float>(MISSING));
  for (int k = 0; k < MAXINTERVALS; ++k) {
    double value = 0.0;
    // Fields that do not parse are skipped, and the remaining breaks are packed to the front.
    if (!ParseDouble(Trim(fields.Texts[k]), value)) continue;
    breaks[n] = static_cast<float>(value);
    result[n] = fields.Colors[k];
    lastField = k;
    ++n;
  }
  // Example: with only fields 0 and 2 filled, breaks become those two values, colours 0 and 1 take
  // box colours 0 and 2, and colour 2 takes box 3. Colours 3 and 4 keep their old values.
  if (lastField >= 0) result[n] = fields.Colors[lastField + 1];
  legend.Intervals = breaks;
  legend.Nintervals = n;
  colors = result;
}

TLegendPlaces DefaultLegendPlaces(int boxWidth, int boxHeight, int clientWidth, int clientHeight) {
  TLegendPlaces places{};
  places[lbTime] = {1.0, 0.0};
  int left = 0;
  int top = 0;
  for (int box : {lbSubcatch, lbNode, lbLink}) {
    // The top > 0 test keeps at least one box in each column, even when a box is taller than the
    // window.
    if (top > 0 && top + boxHeight > clientHeight) {
      left += boxWidth + 1;
      top = 0;
    }
    places[box] = {clientWidth > 0 ? left / static_cast<double>(clientWidth) : 0.0,
                   clientHeight > 0 ? top / static_cast<double>(clientHeight) : 0.0};
    // The +1 leaves a one-pixel gap between stacked boxes.
    top += boxHeight + 1;
  }
  return places;
}

TBoxRect LegendBoxPosition(int box, const TLegendPlace& place, int width, int height, int clientWidth,
                           int clientHeight) {
  TBoxRect r;
  r.Left = static_cast<int>(std::lround(clientWidth * place.X));
  r.Top = static_cast<int>(std::lround(clientHeight * place.Y));
  // The time legend's X is its right edge, so its width is subtracted to get the left edge.
  if (box == lbTime) r.Left -= width;
  if (r.Left + width > clientWidth) r.Left = clientWidth - width;
  if (r.Top + height > clientHeight) r.Top = clientHeight - height;
  // The clamps to zero come last, so a box larger than the window sits at the top-left.
  r.Left = std::max(r.Left, 0);
  r.Top = std::max(r.Top, 0);
  return r;
}

TLegendPlace LegendPlaceOf(int box, int left, int top, int width, int clientWidth, int clientHeight) {
  TLegendPlace place;
  // This inverts LegendBoxPosition: the time legend stores its right edge. A zero client size
  // leaves that coordinate at 0.
  if (clientWidth > 0) place.X = (box == lbTime ? left + width : left) / static_cast<double>(clientWidth);
  if (clientHeight > 0) place.Y = top / static_cast<double>(clientHeight);
  return place;
}

}  // namespace nimb
