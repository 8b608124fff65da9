// The time-series table: its check, the series rebuilt from it and the
// points of its preview.
#include <gtest/gtest.h>

#include "editing/Utseriesdata.h"
#include "model/Uoptions.h"

using namespace nimb;

namespace {
// A global encoded while the test program starts.
const TDateTime START = EncodeDate(2008, 3, 1);
}

TEST(SeriesTable, FirstRowDateSetsTheOrigin) {
  const std::vector<TSeriesRow> rows = {{"01/15/2008", "0", "1.0"}, {"", "2", "3.5"}, {"", "2:30", "0"}};
  EXPECT_FALSE(CheckSeriesRows(rows, START).Found());
  const TPointList points = SeriesPlotPoints(rows, START);
  ASSERT_EQ(points.size(), 3u);
  EXPECT_DOUBLE_EQ(points[0].X, 0.0);
  EXPECT_DOUBLE_EQ(points[1].X, 2.0);
  EXPECT_DOUBLE_EQ(points[2].X, 2.5);
  EXPECT_DOUBLE_EQ(points[1].Y, 3.5);
}

TEST(SeriesTable, Faults) {
  struct Case {
    std::vector<TSeriesRow> rows;
    int row;
    int column;
    const char* message;
  };
  const char* order = "Los valores temporales no están en orden.";
  const char* number = "Valor númérico no válido.";
  const Case cases[] = {
      // Undated rows count from the start; later dates long before it go back in time.
      {{{"", "0", "1"}, {"", "1", "2"}, {"01/01/2000", "0", "3"}}, 2, SERIES_TIME_COL, order},
      {{{"", "1", "1"}, {"", "1:00", "2"}}, 1, SERIES_TIME_COL, order},
      {{{"", "1", "1"}, {"", "2", "x"}}, 1, SERIES_VALUE_COL, number},
      // A dated row holds for the rows below it.
      {{{"03/02/2008", "0", "1"}, {"", "1", "1"}, {"03/01/2008", "23", "1"}}, 2, SERIES_TIME_COL, order},
  };
  for (const Case& c : cases) {
    const TCellFault fault = CheckSeriesRows(c.rows, START);
    EXPECT_EQ(fault.Row, c.row);
    EXPECT_EQ(fault.Column, c.column);
    EXPECT_EQ(fault.Message, c.message);
  }
}

TEST(SeriesTable, SkippedRows) {
  // A time without a value, a bad date and a bad time are passed over.
  const std::vector<TSeriesRow> rows = {{"", "5", ""},   {"", "1", "1"}, {"13/45/2008", "0", "7"},
                                        {"", "x", "9"},  {"", "2", "2"}, {"", "", "4"}};
  EXPECT_FALSE(CheckSeriesRows(rows, START).Found());
  EXPECT_EQ(SeriesPlotPoints(rows, START).size(), 2u);
  // Only rows with both a time and a value are kept.
  TTimeSeries series;
  series.Dates = {"old"};
  StoreSeriesRows(rows, series);
  EXPECT_EQ(series.Times, (std::vector<std::string>{"1", "0", "x", "2"}));
  EXPECT_EQ(series.Readings, (std::vector<std::string>{"1", "7", "9", "2"}));
  EXPECT_EQ(series.Dates, (std::vector<std::string>{"", "13/45/2008", "", ""}));
}

TEST(SeriesTable, RowsRoundTrip) {
  TTimeSeries series;
  series.Dates = {"01/01/2008", ""};
  series.Times = {"0:00", "1:00"};
  series.Readings = {"0.5", "1.25"};
  TTimeSeries copy = series;
  StoreSeriesRows(SeriesRows(series), copy);
  EXPECT_EQ(copy.Dates, series.Dates);
  EXPECT_EQ(copy.Times, series.Times);
  EXPECT_EQ(copy.Readings, series.Readings);
}

TEST(SeriesTable, StartDateFromTheOptions) {
  TOptions options;
  options.Props[START_DATE_INDEX] = "06/30/2010";
  EXPECT_DOUBLE_EQ(AnalysisStartDate(options), EncodeDate(2010, 6, 30));
  options.Props[START_DATE_INDEX] = "ayer";
  EXPECT_DOUBLE_EQ(AnalysisStartDate(options), Today());
}
