/*
 * Describes the variables that can be viewed for subcatchments, nodes, links and the system. Each
 * kind has one table, and a variable number v picks a row holding its name, source, four interval
 * values and its US and SI units. For the three map kinds, properties come first and results
 * follow from FirstOutputVar on. Every v at or past a kind's quality row stands for a pollutant: v
 * minus that row gives the pollutant's index, and it shares that row's description. The decimals
 * shown per row are module state that can be set, reset, saved to an ini section and read back,
 * and FormatFloatFixed does the rounding.
 */
#include "results/Uviewvars.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "model/Uoptions.h"
#include "model/Uproject.h"
#include "model/Utext.h"
#include "settings/Uinifile.h"

namespace nimb {

namespace {

using enum TViewSource;

// Prop rows read an object property by index, and Code rows read a result by code. Flow rows are
// results whose unit is the project's flow unit rather than a fixed US or SI unit.
constexpr TViewVariable Prop(std::string_view name, int index, std::array<float, 4> intervals,
                             std::string_view us = {}, std::string_view si = {}) {
  return {name, vsProperty, index, intervals, us, si};
}

constexpr TViewVariable Code(std::string_view name, int code, std::array<float, 4> intervals,
                             std::string_view us = {}, std::string_view si = {}) {
  return {name, vsResult, code, intervals, us, si};
}

constexpr TViewVariable Flow(std::string_view name, int code, std::array<float, 4> intervals) {
  return {name, vsResult, code, intervals, {}, {}, true};
}

constexpr TViewVariable NoneRow{"Ninguna", vsNone, 0, {}, {}, {}};

constexpr std::array<float, 4> Small = {0.01f, 0.05f, 0.1f, 0.5f};
constexpr std::array<float, 4> Quarters = {25, 50, 75, 100};
constexpr std::array<float, 4> Fractions = {0.25f, 0.5f, 0.75f, 1};

const std::array<TViewVariable, 12> SubcatchVariables = {
    NoneRow,
    Prop("Area", 7, Quarters, "ac", "ha"),
    Prop("Ancho", 8, Quarters, "ft", "m"),
    Prop("Pendiente", 9, {0.5f, 1, 5, 10}, "%", "%"),
    Prop("Impermeabilidad", 10, {20, 40, 60, 80}, "%", "%"),
    Code("Lluvia", 0, Small, "in/hr", "mm/h"),
    Code("Espesor de nieve", 1, {0.5f, 1, 3, 6}, "in", "mm"),
    Code("Pérdidas", 2, Small, "in/hr", "mm/h"),
    Flow("Escorrentía", 3, Small),
    Flow("Caudal Subterráneo", 4, Small),
    Code("Nivel freático", 5, Quarters, "ft", "m"),
    Code("Arrastre", 6, Fractions, "mg/L", "mg/L"),
};

const std::array<TViewVariable, 9> NodeVariables = {
    NoneRow,
    Prop("Cota", 7, Quarters, "ft", "m"),
    Code("Nivel", 0, {1, 5, 10, 20}, "ft", "m"),
    Code("Altura", 1, Quarters, "ft", "m"),
    Code("Volumen", 2, {100, 1000, 10000, 100000}, "ft3", "m3"),
    Flow("Aporte lateral", 3, Quarters),
    Flow("Aporte total", 4, Quarters),
    Flow("Inundación", 5, Quarters),
    Code("Calidad", 6, Fractions, "mg/L", "mg/L"),
};

const std::array<TViewVariable, 10> LinkVariables = {
    NoneRow,
    Prop("Profundidad", 6, {0.5f, 1, 2, 4}, "ft", "m"),
    Prop("Coef. Manning", 8, {0.001f, 0.005f, 0.01f, 0.1f}),
    {"Pendiente", vsSlope, 0, {0.5f, 1, 5, 10}, "%", "%"},
    Flow("Caudal", 0, Quarters),
    Code("Nivel", 1, {0.5f, 1, 2, 4}, "ft", "m"),
    Code("Velocidad", 2, {0.01f, 0.1f, 1, 2}, "fps", "m/s"),
    Code("Nº Froude", 3, {0.01f, 0.1f, 0.5f, 1}),
    Code("Capacidad", 4, Fractions),
    Code("Calidad", 5, Fractions, "mg/L", "mg/L"),
};

const std::array<TViewVariable, SYSVIEWS> SysVariables = {
    Code("Temperatura", 0, {}, "ºF", "ºC"),
    Code("Precipitación", 1, {}, "in/hr", "mm/h"),
    Code("Espesor de nieve", 2, {}, "in", "mm"),
    Code("Pérdidas", 3, {}, "in/hr", "mm/h"),
    Flow("Escorrentía", 4, {}),
    Flow("Caudal Ag. Residuales", 5, {}),
    Flow("Caudal Flujo Subt.", 6, {}),
    Flow("Caudal H.U.", 7, {}),
    Flow("Aporte Directo", 8, {}),
    Flow("Aporte Total", 9, {}),
    Flow("Inundación", 10, {}),
    Flow("Caudal Vertido", 11, {}),
    Code("Alamacenamiento", 12, {}, "ft3", "m3"),
    Code("Evaporación", 13, {}, "in/día", "mm/día"),
};

int QualRow(int kind) {
  switch (kind) {
    case SUBCATCHMENTS: return SUBCATCHQUAL;
    case NODES: return NODEQUAL;
    case LINKS: return LINKQUAL;
    default: return -1;
  }
}

// Decimals of every row of the three map kinds.
using TKindDecimals = std::array<int, SUBCATCHQUAL + 1>;
// Each map kind, indexed by kind, has one decimals slot per row up to its quality row; all
// pollutant rows share the quality row's slot.
std::array<TKindDecimals, 3> DisplayDecimals = [] {
  std::array<TKindDecimals, 3> d;
  for (TKindDecimals& kind : d) kind.fill(DEFAULT_DECIMALS);
  return d;
}();

// Clamps v into 0..QualRow(kind); e.g. the third pollutant, QualRow + 2, uses the slot of QualRow.
int DecimalsRow(int kind, int v) { return std::clamp(v, 0, QualRow(kind)); }

const std::string DISPLAY_PRECISION = "Display Precision";

}  // namespace

int ViewVarDecimals(int kind, int v) {
  if (kind < SUBCATCHMENTS || kind > LINKS) return DEFAULT_DECIMALS;
  return DisplayDecimals[kind][DecimalsRow(kind, v)];
}

void SetViewVarDecimals(int kind, int v, int decimals) {
  if (kind < SUBCATCHMENTS || kind > LINKS || decimals < 0 || decimals > MAX_DECIMALS) return;
  DisplayDecimals[kind][DecimalsRow(kind, v)] = decimals;
}

void ResetDisplayPrecision() {
  for (TKindDecimals& kind : DisplayDecimals) kind.fill(DEFAULT_DECIMALS);
}

void WriteDisplayPrecision(TIniFile& ini) {
  // Only result rows up to the quality row are saved, each keyed by its variable name.
  for (int kind = SUBCATCHMENTS; kind <= LINKS; ++kind)
    for (int v = FirstOutputVar(kind); v <= QualRow(kind); ++v)
      ini.WriteInteger(DISPLAY_PRECISION, std::string(ViewVariable(kind, v).Name), ViewVarDecimals(kind, v));
}

void ReadDisplayPrecision(const TIniFile& ini) {
  for (int kind = SUBCATCHMENTS; kind <= LINKS; ++kind)
    for (int v = FirstOutputVar(kind); v <= QualRow(kind); ++v) {
      // A missing key keeps the current value, but a stored value outside 0..MAX_DECIMALS falls
      // back to DEFAULT_DECIMALS.
      int decimals = ini.ReadInteger(DISPLAY_PRECISION, std::string(ViewVariable(kind, v).Name), ViewVarDecimals(kind, v));
      if (decimals < 0 || decimals > MAX_DECIMALS) decimals = DEFAULT_DECIMALS;
      DisplayDecimals[kind][DecimalsRow(kind, v)] = decimals;
    }
}

int ViewVarRows(int kind) {
  switch (kind) {
    case SUBCATCHMENTS: return static_cast<int>(SubcatchVariables.size());
    case NODES: return static_cast<int>(NodeVariables.size());
    case LINKS: return static_cast<int>(LinkVariables.size());
    case SYS: return static_cast<int>(SysVariables.size());
    default: return 0;
  }
}

const TViewVariable& ViewVariable(int kind, int v) {
  if (v < 0) return NoneRow;
  // For map kinds, any v past the quality row is clamped to it, so every pollutant gets its
  // description; unknown kinds get NoneRow.
  if (kind != SYS) {
    int qual = QualRow(kind);
    if (qual < 0) return NoneRow;
    if (v > qual) v = qual;
  }
  switch (kind) {
    case SUBCATCHMENTS: return SubcatchVariables[v];
    case NODES: return NodeVariables[v];
    case LINKS: return LinkVariables[v];
    case SYS: return v < SYSVIEWS ? SysVariables[v] : NoneRow;
    default: return NoneRow;
  }
}

int FirstOutputVar(int kind) {
  switch (kind) {
    case SUBCATCHMENTS: return SUBCATCHOUTVAR;
    case NODES: return NODEOUTVAR;
    case LINKS: return LINKOUTVAR;
    default: return 0;
  }
}

bool IsOutputVar(int kind, int v) {
  // Every non-negative system variable is a result; for map kinds only the rows from
  // FirstOutputVar on are, and for other kinds none are.
  if (kind == SYS) return v >= 0;
  return kind >= SUBCATCHMENTS && kind <= LINKS && v >= FirstOutputVar(kind);
}

int ViewVarCode(int kind, int v) { return IsOutputVar(kind, v) ? v - FirstOutputVar(kind) : -1; }

int PollutantOf(int kind, int v) {
  int qual = QualRow(kind);
  return qual >= 0 && v >= qual ? v - qual : -1;
}

std::string ViewVarName(const TProject& project, int kind, int v) {
  int k = PollutantOf(kind, v);
  if (k < 0) return std::string(ViewVariable(kind, v).Name);
  const TItemList& pollutants = project.Lists[ocPollutant];
  // A pollutant row past the project's pollutant count gets an empty name.
  return k < pollutants.Count() ? pollutants.Text(k) : std::string();
}

std::string ViewVarUnits(const TProject& project, int kind, int v) {
  int k = PollutantOf(kind, v);
  if (k >= 0) {
    const TItemList& pollutants = project.Lists[ocPollutant];
    return k < pollutants.Count() ? pollutants.ObjectAs<TPollutant>(k)->Props[0] : std::string();
  }
  const TViewVariable& var = ViewVariable(kind, v);
  const std::string& flowUnits = project.Options.Props[FLOW_UNITS_INDEX];
  if (var.FlowUnits) return flowUnits;
  // The unit follows the measurement system of the chosen flow unit: SI when MeasurementSystemOf
  // gives 1, US otherwise.
  return std::string(MeasurementSystemOf(flowUnits) == 1 ? var.UnitsSI : var.UnitsUS);
}

std::string FormatFloatFixed(double value, int precision, int decimals) {
  if (!std::isfinite(value)) return FormatGeneral(value);
  // The value's first 17 significant digits, then rounded half away from
  // zero to the digits the precision and the decimals leave.
  char buf[64];
  // %.16e of the magnitude yields one digit, a point, sixteen digits and the exponent. The first
  // digit plus the next sixteen make 17 significant digits, and the exponent places the point.
  std::snprintf(buf, sizeof buf, "%.16e", std::fabs(value));
  std::string digits;
  digits += buf[0];
  digits.append(buf + 2, 16);
  int exponent = std::atoi(std::strchr(buf, 'e') + 1);
  int whole = exponent + 1;  // digits before the point
  // When there are more digits before the point than the precision allows, scientific notation is
  // used; e.g. 12345678 at precision 7 gives 1.234568E+07.
  if (whole > precision) {
    std::snprintf(buf, sizeof buf, "%.*E", precision - 1, value);
    return buf;
  }
  // keep counts the significant digits that survive; e.g. 0.125 with 2 decimals has whole 0, keep
  // 2 and kept "12", and the next digit, 5, rounds it up to "13".
  int keep = std::min(precision, whole + decimals);
  // A value far below the last decimal, such as 0.0001 with 2 decimals (keep -1), shows as zero.
  if (keep < 0) return FormatFixed(0.0, decimals);
  std::string kept = digits.substr(0, keep);
  if (digits[keep] >= '5') {
    int i = keep - 1;
    while (i >= 0 && kept[i] == '9') kept[i--] = '0';
    if (i >= 0) {
      ++kept[i];
    } else {
      kept.insert(kept.begin(), '1');
      ++whole;
    }
  }
  // When keep is 0 and the next digit is below 5, nothing is kept and the value is zero. With 5 or
  // more, as for 0.006 at 2 decimals, the carry inserts a 1 and gives 0.01.
  if (kept.empty()) return FormatFixed(0.0, decimals);
  int scale = whole - static_cast<int>(kept.size());
  // The kept digits and a decimal exponent rebuild the rounded magnitude, e.g. "13" and -2 give
  // 0.13. The sign is put back after rounding, so halves round away from zero.
  double rounded = std::strtod((kept + "e" + std::to_string(scale)).c_str(), nullptr);
  return FormatFixed(value < 0 ? -rounded : rounded, decimals);
}

std::string FormatViewValue(double value, int decimals) { return FormatFloatFixed(value, 7, decimals); }

}  // namespace nimb
