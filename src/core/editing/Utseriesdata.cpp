/*
 * Converts a time series between its three parallel lists (dates, times, readings) and the rows of
 * an editable table, and reads those rows back for checking and for a preview plot. SeriesRows and
 * StoreSeriesRows move data between the series and the rows. CheckSeriesRows and SeriesPlotPoints
 * both go through the one shared walker, so the rows the check reads are the same rows the plot
 * draws. AnalysisStartDate gives the walker its origin when the first row has no date.
 */
#include "editing/Utseriesdata.h"

#include <functional>

#include "model/Uoptions.h"
#include "model/Utext.h"
#include "model/Uutils.h"

namespace nimb {

std::vector<TSeriesRow> SeriesRows(const TTimeSeries& series) {
  // The reading list sets the row count; a date or time list shorter than it leaves the extra
  // rows' date or time empty.
  std::vector<TSeriesRow> rows(series.Readings.size());
  for (std::size_t k = 0; k < rows.size(); ++k) {
    if (k < series.Dates.size()) rows[k].Date = series.Dates[k];
    if (k < series.Times.size()) rows[k].Time = series.Times[k];
    rows[k].Value = series.Readings[k];
  }
  return rows;
}

void StoreSeriesRows(const std::vector<TSeriesRow>& rows, TTimeSeries& series) {
  series.Dates.clear();
  series.Times.clear();
  series.Readings.clear();
  for (const TSeriesRow& row : rows) {
    std::string time = Trim(row.Time), value = Trim(row.Value);
    // A row missing its time or value is dropped, which keeps the three lists the same length; a
    // blank date is still stored as an empty entry.
    if (time.empty() || value.empty()) continue;
    series.Dates.push_back(Trim(row.Date));
    series.Times.push_back(std::move(time));
    series.Readings.push_back(std::move(value));
  }
}

TDateTime AnalysisStartDate(const TOptions& options) {
  TDateTime date = 0.0;
  // If the option text does not parse as a date, today's date is used.
  return StrToDate(Trim(options.Props[START_DATE_INDEX]), date) ? date : Today();
}

namespace {

// Walks the rows the way the check and the plot read them, giving each
// row that has a value, a readable date and time its index and its time
// in days from the origin. The visitor returns false to stop.
void WalkSeriesRows(const std::vector<TSeriesRow>& rows, TDateTime startDate,
                    const std::function<bool(std::size_t, double)>& visit) {
  // origin stays the start date unless row 0 carries a date; day is the date in force, carried
  // down to later rows that leave their date blank.
  TDateTime origin = startDate;
  TDateTime day = startDate;
  for (std::size_t k = 0; k < rows.size(); ++k) {
    if (Trim(rows[k].Value).empty()) continue;
    const std::string date = Trim(rows[k].Date);
    if (!date.empty()) {
      TDateTime d = 0.0;
      if (!StrToDate(date, d)) continue;
      day = d;
      // Only a date on row 0 moves the origin; a dated row that follows skipped rows sets the day
      // but not the origin.
      if (k == 0) origin = d;
    }
    const double time = HoursFromText(Trim(rows[k].Time));
    if (time < 0.0) continue;
    // The offset is the whole days between the date in force and the origin, plus the row's parsed
    // time. A negative time marks unreadable text, so that row is skipped without stopping the
    // walk.
    if (!visit(k, (day - origin) + time)) return;
  }
}

}  // namespace

TCellFault CheckSeriesRows(const std::vector<TSeriesRow>& rows, TDateTime startDate) {
  TCellFault fault;
  double previous = -1.0;
  WalkSeriesRows(rows, startDate, [&](std::size_t k, double t) {
    const int row = static_cast<int>(k);
    // Equal times are a fault too, so times must strictly increase; previous starts at -1 so a
    // first row at offset 0 passes.
    if (t <= previous) {
      fault = {row, SERIES_TIME_COL, "Los valores temporales no están en orden."};
      return false;
    }
    previous = t;
    double value = 0.0;
    if (!ParseDouble(rows[k].Value, value)) {
      fault = {row, SERIES_VALUE_COL, "Valor númérico no válido."};
      return false;
    }
    return true;
  });
  return fault;
}

TPointList SeriesPlotPoints(const std::vector<TSeriesRow>& rows, TDateTime startDate) {
  TPointList points;
  WalkSeriesRows(rows, startDate, [&](std::size_t k, double t) {
    double value = 0.0;
    // 24.0 turns the offset in days into hours for the x axis; a value that does not parse is left
    // out and the walk goes on.
    if (ParseDouble(rows[k].Value, value)) points.push_back({24.0 * t, value});
    return true;
  });
  return points;
}

}  // namespace nimb
