// The transect dialog's logic: the rows of its property grid, the check
// of its station and elevation table, the transect rebuilt from the
// dialog, and the points and bank rows of its preview plot.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "editing/Utablecells.h"
#include "model/Udataobjects.h"
#include "model/Uproptables.h"
#include "results/Ugraphdata.h"

namespace nimb {

// The transect table holds at most this many points.
constexpr std::size_t MAXTRANSECTPOINTS = 1500;
// Row of the property grid holding the main channel's roughness.
constexpr int TRANSECT_CHANNEL_ROW = 3;

// The eleven rows of the property grid: roughness, bank stations and
// modifiers under three headings.
const std::vector<TPropRecord>& TransectPropRecords();
// The grid's values from the transect's properties (headings empty).
std::vector<std::string> TransectGridValues(const TTransect& transect);
// The properties from the grid's values; an empty value becomes "0.0".
void StoreTransectGridValues(const std::vector<std::string>& values, TTransect& transect);

// Stations and elevations must be numbers and stations must not
// decrease. Rows with neither are passed over.
TCellFault CheckTransectRows(const std::vector<TPointRow>& rows);

// The preview: the rows from `first` to `last` whose numbers read, at
// (m × station, e + elevation) with the station modifier m (1 when not a
// number or 0) and the elevation modifier e (0 when not a number).
TPointList TransectPlotPoints(const std::vector<TPointRow>& rows, const TTransect& transect, int first, int last);
// The rows of the left and right banks: the first row whose station text
// equals the bank's station text, letter case ignored; the first row and
// the last row when not found.
std::pair<int, int> TransectBankRows(const std::vector<TPointRow>& rows, const TTransect& transect);

}  // namespace nimb
