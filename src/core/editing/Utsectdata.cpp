/*
 * RowEntry links the transect's Props to the eleven-row grid, with -1 for the three headings. The
 * plot reads its modifiers and bank stations from the transect's properties, not from the grid.
 * Grid edits therefore reach the plot only after StoreTransectGridValues.
 */
#include "editing/Utsectdata.h"

#include <algorithm>

#include "model/Utext.h"

namespace nimb {

namespace {
// Property entry of each grid row; -1 for the headings.
constexpr int RowEntry[] = {-1, 0, 1, 2, -1, 3, 4, -1, 5, 6, 7};
// Eleven rows: grid row 3, the main channel, maps to entry 2, and row 5, the left bank, maps to
// entry 3.
constexpr int TRANSECT_ROWS = sizeof(RowEntry) / sizeof(RowEntry[0]);
enum : int { LEFT_BANK_ENTRY = 3, RIGHT_BANK_ENTRY = 4, STATION_MOD_ENTRY = 5, ELEVATION_MOD_ENTRY = 6 };
}  // namespace

const std::vector<TPropRecord>& TransectPropRecords() {
  static const std::vector<TPropRecord> rows = {
      {"Coef. Manning:", psHeading, pmNone, 0, ""},
      {"  Margen izquierdo", psEdit, pmNonNegative, 0, ""},
      {"  Margen derecho", psEdit, pmNonNegative, 0, ""},
      {"  Cauce principal", psEdit, pmNonNegative, 0, ""},
      {"Posición márgenes:", psHeading, pmNone, 0, ""},
      {"  Izquierdo", psEdit, pmNumber, 0, ""},
      {"  Derecho", psEdit, pmNumber, 0, ""},
      {"Modificadores:", psHeading, pmNone, 0, ""},
      {"  Posiciones", psEdit, pmNonNegative, 0, ""},
      {"  Alturas", psEdit, pmNumber, 0, ""},
      {"  Meandro", psEdit, pmNonNegative, 0, ""},
  };
  return rows;
}

std::vector<std::string> TransectGridValues(const TTransect& transect) {
  std::vector<std::string> values(TRANSECT_ROWS);
  for (int r = 0; r < TRANSECT_ROWS; ++r)
    if (RowEntry[r] >= 0) values[r] = transect.Props[RowEntry[r]];
  return values;
}

void StoreTransectGridValues(const std::vector<std::string>& values, TTransect& transect) {
  // Bounded by both sizes, so a short values list leaves the later properties unchanged.
  for (int r = 0; r < TRANSECT_ROWS && r < static_cast<int>(values.size()); ++r) {
    if (RowEntry[r] < 0) continue;
    const std::string value = Trim(values[r]);
    transect.Props[RowEntry[r]] = value.empty() ? "0.0" : value;
  }
}

TCellFault CheckTransectRows(const std::vector<TPointRow>& rows) {
  bool any = false;
  double largest = 0.0;
  for (std::size_t k = 0; k < rows.size(); ++k) {
    // A row with one cell filled still has both cells parsed, the station first, so the station
    // cell is selected when both fail.
    if (Trim(rows[k].X).empty() && Trim(rows[k].Y).empty()) continue;
    const int row = static_cast<int>(k);
    double station = 0.0, elevation = 0.0;
    if (!ParseDouble(rows[k].X, station)) return {row, 0, "Valor no válido de la posición."};
    if (!ParseDouble(rows[k].Y, elevation)) return {row, 1, "Valor no válido de la altura."};
    // An equal station passes, so stations 0, 5, 5, 4 fail at row 3, column 0.
    if (any && station < largest) return {row, 0, "Las posiciones introducidas están desordenadas."};
    if (!any || station > largest) largest = station;
    any = true;
  }
  return {};
}

TPointList TransectPlotPoints(const std::vector<TPointRow>& rows, const TTransect& transect, int first, int last) {
  double m = 1.0, e = 0.0;
  // A zero station modifier becomes 1. With m = 2 and e = 1, station 3 and elevation 4 plot at (6,
  // 5).
  if (!ParseDouble(transect.Props[STATION_MOD_ENTRY], m) || m == 0.0) m = 1.0;
  if (!ParseDouble(transect.Props[ELEVATION_MOD_ENTRY], e)) e = 0.0;
  TPointList points;
  // Rows that do not parse are left out, so there may be fewer points than rows.
  for (int k = std::max(first, 0); k <= last && k < static_cast<int>(rows.size()); ++k) {
    double station = 0.0, elevation = 0.0;
    if (ParseDouble(rows[k].X, station) && ParseDouble(rows[k].Y, elevation))
      points.push_back({m * station, e + elevation});
  }
  return points;
}

std::pair<int, int> TransectBankRows(const std::vector<TPointRow>& rows, const TTransect& transect) {
  auto find = [&](const std::string& station) {
    for (std::size_t k = 0; k < rows.size(); ++k)
      if (SameText(Trim(rows[k].X), Trim(station))) return static_cast<int>(k);
    return -1;
  };
  int left = find(transect.Props[LEFT_BANK_ENTRY]);
  int right = find(transect.Props[RIGHT_BANK_ENTRY]);
  if (left < 0) left = 0;
  // With no rows, the right bank comes back as -1.
  if (right < 0) right = static_cast<int>(rows.size()) - 1;
  return {left, right};
}

}  // namespace nimb
