/*
 * Tests reading graph data from the results the fixture writes. ReadTimeSeriesGraph gives one
 * point list per object, or per variable for the system, over the periods of the chosen dates, and
 * drops missing values. ReadScatterGraph pairs two objects' values period by period. Expected
 * values come from GetValue or from GraphValue, which encodes kind, index, code and period. A last
 * test checks the column text that ChartDataLines writes.
 */
#include <gtest/gtest.h>

#include "inputfile/Uexport.h"
#include "results/Ugraphdata.h"
#include "results/Uperiods.h"
#include "results/Uviewvars.h"
#include "test_graph_fixture.h"

using namespace nimb;
using namespace nimb::test;

namespace {

constexpr float MISSING_VALUE = static_cast<float>(MISSING);

// g runs the results before each test, and recorder catches the status texts and progress the
// reads report.
struct GraphSeriesTest : ::testing::Test {
  void SetUp() override { ASSERT_TRUE(g.Run()); }
  TReportRequest TimeSeries(int kind, std::vector<std::string> items, std::vector<int> vars, bool dates = false) {
    TReportRequest r;
    r.ObjectType = kind;
    r.Items = std::move(items);
    r.Variables = std::move(vars);
    // The end date index is the number of dates, so the whole run is covered.
    r.EndDateIndex = static_cast<int>(ResultDates(ResultsFile().Header()).size());
    r.DateTimeDisplay = dates;
    return r;
  }
  std::vector<TPointList> Read(const TReportRequest& r) {
    TGraphSpan span = GraphSpan(ResultsFile().Header(), r.StartDateIndex, r.EndDateIndex);
    return ReadTimeSeriesGraph(g.Project, r, span, GraphTimeAxis(span, r.DateTimeDisplay, ""));
  }
  TRecorder recorder;
  TGraphProject g;
};

}  // namespace

TEST_F(GraphSeriesTest, NodeDepthHasOnePointPerPeriodWithTheResultsValues) {
  const TResultsHeader& h = ResultsFile().Header();
  std::vector<TPointList> series = Read(TimeSeries(NODES, {"J1"}, {NODEOUTVAR}));
  ASSERT_EQ(series.size(), 1u);
  ASSERT_EQ(static_cast<int>(series[0].size()), h.Nperiods);
  const TMapObject* j1 = g.Object(ocJunction, "J1");
  for (int k = 0; k < h.Nperiods; ++k) {
    // Forty-eight hourly periods span two days, within the seven-day limit, so X is elapsed hours.
    EXPECT_EQ(series[0][k].Y, GetValue(NODES, 0, k, j1)) << k;
    // Two days of hourly reports: the axis counts hours from the start.
    EXPECT_NEAR(series[0][k].X, h.ElapsedTime(k) * 24.0, 1e-9) << k;
  }
  EXPECT_EQ(recorder.StatusTexts.front(), "Recuperando series de datos 1... ");
  EXPECT_EQ(recorder.Progress.back(), 100);
}

TEST_F(GraphSeriesTest, SeriesFollowTheirObjectsAndSkipMissingValues) {
  // "o1" resolves to O1 here although its case differs, unlike calibration locations. J2 lacks
  // period 3, so its point 3 is period 4, with X at that period's date and Y equal to GraphValue
  // of node 1, code 1, period 4.
  std::vector<TPointList> series = Read(TimeSeries(NODES, {"J2", "J3", "nobody", "o1"}, {NODEOUTVAR + 1}, true));
  ASSERT_EQ(series.size(), 4u);
  const TResultsHeader& h = ResultsFile().Header();
  // J2 has no value in period 3; J3 is not reported; "nobody" does not exist.
  ASSERT_EQ(static_cast<int>(series[0].size()), h.Nperiods - 1);
  EXPECT_NEAR(series[0][3].X, h.PeriodTime(4), 1e-9);
  EXPECT_EQ(series[0][3].Y, GraphValue(1, 1, 1, 4));
  EXPECT_TRUE(series[1].empty());
  EXPECT_TRUE(series[2].empty());
  ASSERT_EQ(static_cast<int>(series[3].size()), h.Nperiods);
  EXPECT_EQ(series[3][0].Y, GraphValue(1, 2, 1, 0));
  EXPECT_EQ(recorder.StatusTexts.back(), "Recuperando series de datos 4... ");
}

TEST_F(GraphSeriesTest, DateRangeLimitsThePeriods) {
  TReportRequest r = TimeSeries(LINKS, {"W1"}, {LINKOUTVAR});
  r.StartDateIndex = 1;
  // Dates 1 to 2 select periods 23 to 47, both midnights of 2 March, which gives 25 points for W1
  // (link index 2). Period 23 ends 24 h after the start.
  r.EndDateIndex = 2;  // 2 March, from midnight to midnight
  std::vector<TPointList> series = Read(r);
  ASSERT_EQ(series[0].size(), 25u);
  EXPECT_EQ(series[0].front().Y, GraphValue(2, 2, 0, 23));
  EXPECT_EQ(series[0].back().Y, GraphValue(2, 2, 0, 47));
  // One day spanned: elapsed hours, the first point at 24 h.
  EXPECT_NEAR(series[0].front().X, 24.0, 1e-9);
}

TEST_F(GraphSeriesTest, SystemGraphHasOneSeriesPerVariable) {
  // System variables 0 and 13 are read directly by code, and point 5 is period 5.
  std::vector<TPointList> series = Read(TimeSeries(SYS, {}, {0, 13}));
  ASSERT_EQ(series.size(), 2u);
  EXPECT_EQ(series[0][5].Y, GraphValue(3, 0, 0, 5));
  EXPECT_EQ(series[1][5].Y, GraphValue(3, 0, 13, 5));
}

TEST_F(GraphSeriesTest, ScatterPairsTheTwoObjectsPeriodByPeriod) {
  // Items[0], C2, is the X object and is read as a link through XObjectType; Items[1], J2, gives
  // Y.
  TReportRequest r = TimeSeries(NODES, {"C2", "J2"}, {LINKOUTVAR, NODEOUTVAR});
  r.ReportType = rtScatter;
  r.XObjectType = LINKS;
  TPointList points = ReadScatterGraph(g.Project, r, GraphSpan(ResultsFile().Header(), 0, r.EndDateIndex));
  const TResultsHeader& h = ResultsFile().Header();
  ASSERT_EQ(static_cast<int>(points.size()), h.Nperiods - 1);  // J2 has no value in period 3
  const TMapObject* c2 = g.Object(ocConduit, "C2");
  const TMapObject* j2 = g.Object(ocJunction, "J2");
  int k = 0;
  for (const TGraphPoint& p : points) {
    // Skip period 3, where J2 has no value and so no point was made.
    if (k == 3) ++k;
    EXPECT_EQ(p.X, GetValue(LINKS, 0, k, c2)) << k;
    EXPECT_EQ(p.Y, GetValue(NODES, 0, k, j2)) << k;
    ++k;
  }
  EXPECT_EQ(recorder.StatusTexts.back(), "Retrieving data... ");

  // An unreported Y object leaves nothing to pair.
  r.Items[1] = "J3";  // not reported
  EXPECT_TRUE(ReadScatterGraph(g.Project, r, GraphSpan(h, 0, r.EndDateIndex)).empty());
}

// Only the title's first line is kept. Every field is padded to 16 characters and tab-separated,
// numbers have four decimals, lines end in CRLF, and each point becomes a row named by its series.
TEST(GraphSeries, ChartDataIsWrittenAsColumns) {
  TLineList lines;
  ChartDataLines("Nudo J1 Nivel\nsegunda", "Tiempo transcurrido (horas)", "Nivel (m)",
                 {{"Calculado", {{1.0, 2.5}, {2.0, -0.125}}}, {"Observado", {{1.5, 3.0}}}}, lines);
  EXPECT_EQ(lines.Text(),
            "Nudo J1 Nivel\r\n"
            "Series          \tTiempo transcurrido (horas)\tNivel (m)       \r\n"
            "Calculado       \t1.0000          \t2.5000          \r\n"
            "Calculado       \t2.0000          \t-0.1250         \r\n"
            "Observado       \t1.5000          \t3.0000          \r\n");
}
