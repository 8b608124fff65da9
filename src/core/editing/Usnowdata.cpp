/*
 * The snow pack's flat Props list is mapped to and from the dialog's fields by fixed positions,
 * with Entry laying out the table column by column. LoadSnowpack and StoreSnowpack are the two
 * directions of that mapping. CheckSnowpack reports only the first fault, in the order name,
 * table, plowable fraction, removal.
 */
#include "editing/Usnowdata.h"

#include "editing/Uobjname.h"
#include "model/Uproject.h"
#include "model/Utext.h"
#include "model/Uutils.h"

namespace nimb {

const std::array<std::string, SNOW_ROWS> SnowRowCaptions = {
    "Coef. Mín. Deshielo",     "Coef. Máx. Deshielo",         "Temperatura Base",
    "Capacidad de agua líquida (Fracción)", "Espesor de nieve inicial", "Agua líquida inicial",
    "Espesor para una cubierta del 100%"};

namespace {

constexpr int PLOWABLE_ENTRY = 1;
constexpr int REMOVAL_ENTRY = 23;
constexpr int SUBCATCH_ENTRY = 29;
constexpr int BASE_TEMPERATURE_ROW = 2;
constexpr int LIQUID_CAPACITY_ROW = 3;

// Seven entries per column after two leading ones: Entry(0, 0) = 2, Entry(1, 0) = 9 and Entry(2,
// 6) = 22, which ends just below REMOVAL_ENTRY.
std::size_t Entry(int column, int row) { return static_cast<std::size_t>(7 * column + row + 2); }

// Blank cells are stored as "0.0", so no property is left empty.
std::string OrZero(const std::string& text) { return Trim(text).empty() ? "0.0" : Trim(text); }

bool Number(const std::string& text, double& v) { return TextToExtended(Trim(text), v); }

}  // namespace

TSnowpackData LoadSnowpack(const std::string& name, const TSnowpack& pack) {
  TSnowpackData d;
  d.Name = name;
  for (int c = 0; c < SNOW_COLUMNS; ++c)
    for (int r = 0; r < SNOW_ROWS; ++r) d.Cells[c][r] = pack.Props[Entry(c, r)];
  // Entry(0, 6) = 8 is read like the others but cleared for the dialog, and StoreSnowpack writes
  // it back as "0.0".
  d.Cells[0][SNOW_ROWS - 1].clear();
  d.Plowable = pack.Props[PLOWABLE_ENTRY];
  for (int k = 0; k < SNOW_REMOVALS; ++k) d.Removal[k] = pack.Props[REMOVAL_ENTRY + k];
  d.Subcatch = pack.Props[SUBCATCH_ENTRY];
  return d;
}

void StoreSnowpack(const TSnowpackData& d, TSnowpack& pack) {
  for (int c = 0; c < SNOW_COLUMNS; ++c)
    for (int r = 0; r < SNOW_ROWS; ++r) pack.Props[Entry(c, r)] = OrZero(d.Cells[c][r]);
  pack.Props[PLOWABLE_ENTRY] = OrZero(d.Plowable);
  for (int k = 0; k < SNOW_REMOVALS; ++k) pack.Props[REMOVAL_ENTRY + k] = OrZero(d.Removal[k]);
  pack.Props[SUBCATCH_ENTRY] = d.Subcatch;
}

TSnowCheck CheckSnowpack(const TProject& project, int index, const TSnowpackData& d) {
  switch (CheckObjectName(project, ocSnowpack, index, Trim(d.Name))) {
    case TNameCheck::ncInvalid:
      return {TSnowFault::sfName, "Nombre de la capa de nieve no válido."};
    case TNameCheck::ncTaken:
      return {TSnowFault::sfName, "Nombre de la capa de nieve duplicado."};
    case TNameCheck::ncOk:
      break;
  }
  for (int c = 0; c < SNOW_COLUMNS; ++c) {
    std::array<double, SNOW_ROWS> v{};
    std::array<bool, SNOW_ROWS> given{};
    for (int r = 0; r < SNOW_ROWS; ++r) {
      given[r] = Number(d.Cells[c][r], v[r]);
      // A blank or unreadable cell counts as not given and skips every test; only the base
      // temperature may be negative.
      if (given[r] && r != BASE_TEMPERATURE_ROW && v[r] < 0.0)
        return {TSnowFault::sfTable, SnowRowCaptions[r] + " no puede ser negativo.", c, r};
    }
    if (given[0] && given[1] && v[0] > v[1])
      return {TSnowFault::sfTable, SnowRowCaptions[0] + " no puede ser mayor que " + SnowRowCaptions[1], c, 0};
    if (given[LIQUID_CAPACITY_ROW] && v[LIQUID_CAPACITY_ROW] > 1.0)
      return {TSnowFault::sfTable, SnowRowCaptions[LIQUID_CAPACITY_ROW] + " no puede ser mayor que 1.0", c,
              LIQUID_CAPACITY_ROW};
  }
  double plowable = 0.0;
  // Unlike the table cells, a blank plowable fraction fails, because it must read as a number from
  // 0 to 1.
  if (!Number(d.Plowable, plowable) || plowable < 0.0 || plowable > 1.0)
    return {TSnowFault::sfPlowable, "Fracción de área limpiable con quitanieves no válida."};
  double sum = 0.0;
  // Starting at 1 leaves the depth out. Blank fractions are passed over, and the running sum is
  // tested at each fraction: 0.5, 0.4, 0.2 fails at the third, with 1.1 above the 1.01 limit.
  for (int k = 1; k < SNOW_REMOVALS; ++k) {
    double v = 0.0;
    if (!Number(d.Removal[k], v)) continue;
    sum += v;
    if (v < 0.0 || v > 1.0 || sum > 1.01) return {TSnowFault::sfRemoval, "Fracciones de retirada de nieve no válida."};
  }
  return {};
}

}  // namespace nimb
