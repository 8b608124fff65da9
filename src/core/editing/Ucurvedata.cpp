/*
 * Holds the curve dialog's logic without any window code. A table indexed by category supplies
 * each kind's caption word, stored type and column headings. Table rows are parsed into points for
 * storing, file input and output, and the preview outlines. Outlines are built as half-widths and
 * mirrored around the vertical axis. ShapeAxisRanges then fits such an outline to the chart's
 * aspect ratio.
 */
#include "editing/Ucurvedata.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "inputfile/Uexport.h"
#include "model/Ucategories.h"
#include "model/Ucodepage.h"
#include "model/Utext.h"
#include "model/Uutils.h"

namespace nimb {

namespace {

// A column heading: a word and a unit; no units means the flow units.
struct THeading {
  const char* Word;
  const char* UnitUS;
  const char* UnitSI;
};

struct TCurveKind {
  std::string Word;
  const char* Stored;
  THeading X;
  THeading Y;
};

// Null units make HeadingText use the project's flow units, e.g. "Caudal\r(CFS)".
constexpr THeading Flow(const char* word) { return {word, nullptr, nullptr}; }

const std::array<TCurveKind, 7>& CurveKinds() {
  // Kind indexes this table by cat - ocControlCurve, so the entries must follow the category order
  // from ocControlCurve to ocTidalCurve.
  static const std::array<TCurveKind, 7> kinds = {{
      {"control", "Control", {"Variable", "Valor", "Valor"}, {"Control", "Posición", "Posición"}},
      {"división", "Diversion", Flow("Caudal"), Flow("Caudal Salida")},
      {"bomba", "Pump", {"Volumen", "(pie^3)", "(m3)"}, Flow("Caudal")},
      {"descarga", "Rating", {"Altura", "(pie)", "(m)"}, Flow("Caudal Salida")},
      {"geometría", "Shape", {"Nivel /", "Nivel Lleno", "Nivel Lleno"}, {"Ancho /", "Nivel Lleno", "Nivel Lleno"}},
      {"almacenamiento", "Storage", {"Nivel", "(pie)", "(m)"}, {"Área", "(pie^2)", "(m2)"}},
      {"marea", "Tidal", {"Hora", "del día", "del día"}, {"Nivel Marea", "(pie)", "(m)"}},
  }};
  return kinds;
}

// Indexed by pump type minus one, for types 1 to 4.
constexpr std::array<THeading, 4> PumpXHeadings = {{
    {"Volumen", "(pie^3)", "(m3)"},
    {"Nivel", "(pie)", "(m)"},
    {"Altura", "(pie)", "(m)"},
    {"Nivel", "(pie)", "(m)"},
}};

// The unary plus gives clamp a single int type; an out-of-range category is clamped to the first
// or last kind.
const TCurveKind& Kind(int cat) { return CurveKinds()[std::clamp(cat, +ocControlCurve, +ocTidalCurve) - ocControlCurve]; }

std::string HeadingText(const THeading& h, const std::string& flowUnits, int unitSystem) {
  // Any unit system other than 1 gets US units: a storage X heading in SI reads "Nivel\r(m)".
  std::string unit = !h.UnitUS ? "(" + flowUnits + ")" : unitSystem == 1 ? h.UnitSI : h.UnitUS;
  return std::string(h.Word) + "\r" + unit;
}

// The rows whose X and Y both read as numbers.
TPointList NumberRows(const std::vector<TPointRow>& rows) {
  TPointList points;
  for (const TPointRow& row : rows) {
    double x = 0.0, y = 0.0;
    // A row is dropped when either of its values fails to parse.
    if (ParseDouble(row.X, x) && ParseDouble(row.Y, y)) points.push_back({x, y});
  }
  return points;
}

// Both sides of an upright outline given as (half width, height) points:
// up the left side from the last point to the first, through the bottom
// of the axis when the first point is above it, and down the right side.
TPointList BothSides(const TPointList& halves) {
  TPointList outline;
  for (auto p = halves.rbegin(); p != halves.rend(); ++p) outline.push_back({-p->X, p->Y});
  // Halves (1,0.5),(2,1) give (-2,1),(-1,0.5),(0,0),(1,0.5),(2,1); the (0,0) is added because the
  // first Y is not zero.
  if (!halves.empty() && halves.front().Y != 0.0) outline.push_back({0.0, 0.0});
  for (const TGraphPoint& p : halves) outline.push_back(p);
  return outline;
}

}  // namespace

const std::string& CurveKindWord(int cat) { return Kind(cat).Word; }

std::string CurveStoredType(int cat, int pumpType) {
  std::string type = Kind(cat).Stored;
  // The pump type is clamped to 1–4, so 7 gives "Pump4".
  if (cat == ocPumpCurve) type += IntToStr(std::clamp(pumpType, 1, 4));
  return type;
}

std::string CurveXHeading(int cat, int pumpType, const std::string& flowUnits, int unitSystem) {
  const THeading& h = cat == ocPumpCurve ? PumpXHeadings[std::clamp(pumpType, 1, 4) - 1] : Kind(cat).X;
  return HeadingText(h, flowUnits, unitSystem);
}

std::string CurveYHeading(int cat, const std::string& flowUnits, int unitSystem) {
  return HeadingText(Kind(cat).Y, flowUnits, unitSystem);
}

TNumEditStyle CurveCellStyle(int cat) { return cat == ocTidalCurve ? esNumber : esPosNumber; }

int FirstUnorderedRow(const std::vector<TPointRow>& rows) {
  // Because the largest X starts at 0, a negative X in the first numeric row is reported as
  // unordered.
  double largest = 0.0;
  for (std::size_t k = 0; k < rows.size(); ++k) {
    double x = 0.0;
    if (!ParseDouble(rows[k].X, x)) continue;
    // Equal X values count as ordered; only a decrease is reported.
    if (x < largest) return static_cast<int>(k);
    largest = x;
  }
  return -1;
}

std::string UnorderedQuestion(const std::string& xHeading) {
  // Only the word before the carriage return is used, so the unit is left out of the question.
  return " Los valores de " + xHeading.substr(0, xHeading.find('\r')) +
         " no están en orden ascendente. ¿Aceptar los datos en cualquier caso?";
}

void StoreCurveRows(const std::vector<TPointRow>& rows, int cat, int pumpType, TCurve& curve) {
  curve.CurveType = CurveStoredType(cat, pumpType);
  curve.PumpType = cat == ocPumpCurve ? std::clamp(pumpType, 1, 4) : 0;
  StorePointRows(rows, curve.XValues, curve.YValues);
}

const std::string CurveFileHeader = "NIMB 5 vE - Datos de curvas";

bool ReadCurveFile(const std::string& fileName, std::size_t maxRows, std::string& description,
                   std::vector<TPointRow>& rows) {
  std::string bytes;
  if (!ReadFileBytes(fileName, bytes)) return false;
  std::vector<std::string> lines = SplitText(DecodeFileText(std::move(bytes)), '\n');
  // The trailing '\r' is stripped after splitting on '\n', so CRLF files give the same rows as LF
  // files.
  for (std::string& line : lines)
    if (!line.empty() && line.back() == '\r') line.pop_back();
  description = lines.size() > 1 ? lines[1] : std::string();
  rows.clear();
  for (std::size_t k = 2; k < lines.size() && rows.size() < maxRows; ++k) {
    const std::string line = Trim(lines[k]);
    // A line is split at its first blank or tab: "1  2.5" gives X "1" and Y "2.5"; a line without
    // a blank, such as "12", is skipped.
    const std::size_t blank = line.find_first_of(" \t");
    if (blank == std::string::npos) continue;
    rows.push_back({Trim(line.substr(0, blank)), Trim(line.substr(blank + 1))});
  }
  return true;
}

bool WriteCurveFile(const std::string& fileName, const std::string& description, const std::vector<TPointRow>& rows) {
  TLineList lines;
  lines.Add(CurveFileHeader);
  lines.Add(description);
  for (const TPointRow& row : rows) {
    const std::string x = Trim(row.X), y = Trim(row.Y);
    // The two spaces match the blank that ReadCurveFile splits on.
    if (!x.empty() && !y.empty()) lines.Add(x + "  " + y);
  }
  return SaveLines(lines, fileName);
}

TPointList CurvePlotPoints(const std::vector<TPointRow>& rows, int pumpType) {
  TPointList points = NumberRows(rows);
  if (pumpType == 3)
    for (TGraphPoint& p : points) std::swap(p.X, p.Y);
  // Each point becomes a step: (2,10),(5,20) become (0,10),(2,10),(2,20),(5,20).
  if (pumpType != 1 && pumpType != 2) return points;
  TPointList steps;
  double from = 0.0;
  for (const TGraphPoint& p : points) {
    steps.push_back({from, p.Y});
    steps.push_back(p);
    from = p.X;
  }
  return steps;
}

TPointList StorageOutline(const std::vector<TPointRow>& rows) {
  TPointList halves;
  // The radius is sqrt(area/π), with negative areas taken as 0: an area of π gives radius 1 at the
  // row's depth.
  for (const TGraphPoint& p : NumberRows(rows)) halves.push_back({std::sqrt(std::max(p.Y, 0.0) / std::numbers::pi), p.X});
  return BothSides(halves);
}

TPointList ShapeOutline(const std::vector<TPointRow>& rows) {
  TPointList halves;
  // The half-width is Y/2, placed at depth ratio X.
  for (const TGraphPoint& p : NumberRows(rows)) halves.push_back({p.Y / 2.0, p.X});
  TPointList outline = BothSides(halves);
  if (halves.empty()) return outline;
  const TGraphPoint& top = halves.back();
  // When the top point lies below depth 1, the outline passes through (0,1) before returning to
  // the left top, which closes the shape.
  if (top.Y < 1.0) outline.push_back({0.0, 1.0});
  outline.push_back({-top.X, top.Y});
  return outline;
}

TShapeAxes ShapeAxisRanges(const TPointList& outline, double chartWidth, double chartHeight) {
  TShapeAxes axes;
  double lo = 0.0, hi = 0.0;
  for (const TGraphPoint& p : outline) {
    lo = std::min(lo, p.X);
    hi = std::max(hi, p.X);
  }
  // s is the widest X span that keeps proportion; a non-positive chart height uses 1.
  const double s = chartHeight > 0.0 ? chartWidth / (0.8 * chartHeight) : 1.0;
  const double w = hi - lo;
  if (w > s) {
    // With width 3 and s 1.5, g = (3/1.5 - 1)/2 = 0.5, so Y runs from -0.5 to 1.5 and X keeps the
    // outline's own range.
    const double g = std::max((w / s - 1.0) / 2.0, 0.025);
    axes = {lo, hi, -g, 1.0 + g};
  } else {
    // A narrow outline gets an X range of width s, centred on the axis.
    axes = {-s / 2.0, s / 2.0, -0.025, 1.025};
  }
  return axes;
}

}  // namespace nimb
