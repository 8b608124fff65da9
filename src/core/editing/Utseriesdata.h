// The table of the time-series dialog: its rows, the check of dates,
// times and values, the series rebuilt from it and the points of its
// preview plot.
#pragma once

#include <string>
#include <vector>

#include "editing/Utablecells.h"
#include "model/Udataobjects.h"
#include "model/Udates.h"
#include "results/Ugraphdata.h"

namespace nimb {

struct TOptions;

enum : int { SERIES_DATE_COL = 0, SERIES_TIME_COL = 1, SERIES_VALUE_COL = 2 };

struct TSeriesRow {
  std::string Date;
  std::string Time;
  std::string Value;
};

std::vector<TSeriesRow> SeriesRows(const TTimeSeries& series);
// Rebuilds the three lists from the rows with a time and a value (the
// date may be empty), trimmed, in row order.
void StoreSeriesRows(const std::vector<TSeriesRow>& rows, TTimeSeries& series);

// The analysis start date; today when the option is not a date.
TDateTime AnalysisStartDate(const TOptions& options);

// Times must increase down the table: a date in a row holds for the rows
// below it, and the first row's date replaces the start date as the
// origin. Rows without a value, with a bad date or a bad time are skipped.
// The first time not after the one before, or the first value that is not
// a number, is the fault.
TCellFault CheckSeriesRows(const std::vector<TSeriesRow>& rows, TDateTime startDate);

// The points of the preview: hours from the origin and the value, for the
// rows the check reads whose value is a number.
TPointList SeriesPlotPoints(const std::vector<TSeriesRow>& rows, TDateTime startDate);

}  // namespace nimb
