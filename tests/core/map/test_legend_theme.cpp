/*
 * Checks how map themes colour objects from input values and from run results, using two
 * subcatchments, two junctions and one conduit. OpenRun writes a results file in which the link
 * flow cycles through forward, backward and near zero, opens it and sets ResultsAvailable. Each
 * test then calls RecolorAll, RecolorKind or RecolorForPeriod and reads the objects' LegendIndex,
 * where -1 means no colour.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../results/ResultsFixture.h"
#include "map/Umaptheme.h"
#include "model/Udates.h"
#include "model/Uglobals.h"
#include "model/Uproject.h"
#include "results/Uoutput.h"

using namespace nimb;
using namespace nimb::test;

namespace {

// Link flow of each period: forward, backward, standing still.
constexpr float PeriodFlows[] = {12.0f, -3.0f, 0.002f};

float ThemeValue(int kind, int index, int code, int period) {
  // Only link variable 0 is replaced, so that flow direction can be tested. All other values come
  // from the shared fixture's PlaceValue.
  if (kind == LINKS && code == 0) return PeriodFlows[period % 3];
  return PlaceValue(kind, index, code, period);
}

// Two subcatchments of 10 and 60 area units, two junctions joined by a
// conduit of depth 1.5, all reported.
struct ThemeTest : ::testing::Test {
  void SetUp() override {
    ResetGlobals();
    p.ClearAll();
    p.SetDefaultProps();
    p.AddSubcatch("S1").Props.Set(SUBCATCH_AREA_INDEX, "10");
    p.AddSubcatch("S2").Props.Set(SUBCATCH_AREA_INDEX, "60");
    TNode& a = p.AddNode(ocJunction, "J1");
    TNode& b = p.AddNode(ocJunction, "J2");
    p.AddLink(ocConduit, "C1", &a, &b).Props.Set(CONDUIT_GEOM1_INDEX, "1.5");
    p.ReportSelection.All = {true, true, true};
  }
  void TearDown() override { CloseResults(p); }

  void OpenRun(int periods) {
    bench::TResultsShape shape;
    shape.Count = {2, 2, 1};
    shape.Nperiods = periods;
    shape.StartDate = EncodeDate(2023, 6, 15);
    shape.StepSeconds = 300;
    ASSERT_EQ(CheckResultsFile(WriteResults("theme.out", shape, ThemeValue)), runOk);
    ASSERT_TRUE(OpenResults(p));
    ResultsAvailable = true;
  }
  int Index(int cat, int i) { return p.Lists[cat].ObjectAs<TMapObject>(i)->LegendIndex; }
  TLink& Link() { return *p.LinkAt(ocConduit, 0); }

  TProject p;
  TMapThemes themes;
};

}  // namespace

TEST_F(ThemeTest, InputThemesColourWithoutResults) {
  themes.ViewVar = {1, 0, 1};  // area; no node theme; depth
  RecolorAll(p, themes);
  EXPECT_TRUE(ThemeActive(themes, SUBCATCHMENTS));
  EXPECT_FALSE(ThemeActive(themes, NODES));
  // Areas 10 and 60 against the default breaks 25, 50, 75, 100 give indexes 0 and 2.
  EXPECT_EQ(Index(ocSubcatch, 0), 0);
  EXPECT_EQ(Index(ocSubcatch, 1), 2);
  EXPECT_EQ(Index(ocJunction, 0), -1);
  EXPECT_EQ(Index(ocConduit, 0), 2);

  // An edited legend recolours with its new breaks.
  themes.Legend(SUBCATCHMENTS).Intervals[0] = 5.0f;
  RecolorKind(p, themes, SUBCATCHMENTS);
  // With the first break lowered to 5, area 10 now reaches one break.
  EXPECT_EQ(Index(ocSubcatch, 0), 1);
}

TEST_F(ThemeTest, ResultsThemesNeedResults) {
  themes.ViewVar = {8, 2, 4};  // runoff, head, flow
  RecolorAll(p, themes);
  // Results variables stay inactive until a run is open, and their objects keep index -1.
  for (int kind : {SUBCATCHMENTS, NODES, LINKS}) EXPECT_FALSE(ThemeActive(themes, kind)) << kind;
  EXPECT_EQ(Index(ocSubcatch, 1), -1);
  EXPECT_EQ(Index(ocConduit, 0), -1);
  EXPECT_TRUE(TimeLegendText(0).empty());

  OpenRun(3);
  RecolorAll(p, themes);
  for (int kind : {SUBCATCHMENTS, NODES, LINKS}) EXPECT_TRUE(ThemeActive(themes, kind)) << kind;
  EXPECT_EQ(Index(ocConduit, 0), 0) << "flow 12 lies below the first break 25";
  // A positive flow gives direction 1.
  EXPECT_EQ(LinkFlowDirection(Link()), 1);
}

TEST_F(ThemeTest, PeriodChangeRecoloursResultsThemesAndFlowDirections) {
  OpenRun(3);
  themes.ViewVar = {1, 0, 4};  // area (input), none, flow
  themes.Legend(LINKS).Intervals = {1.0f, 2.0f, 5.0f, 10.0f};
  RecolorAll(p, themes);
  // Flow 12 reaches all four breaks 1, 2, 5 and 10.
  EXPECT_EQ(Index(ocConduit, 0), 4);
  const std::vector<std::pair<int, int>> expected = {{1, 2}, {2, 0}, {0, 1}};  // period, direction
  // Period 1 carries -3 (direction 2), period 2 carries 0.002 (direction 0) and period 0 carries
  // 12 (direction 1).
  for (auto [period, direction] : expected) {
    themes.Period = period;
    RecolorForPeriod(p, themes);
    EXPECT_EQ(LinkFlowDirection(Link()), direction) << "period " << period;
  }
  themes.Period = 1;
  RecolorForPeriod(p, themes);
  EXPECT_EQ(Index(ocConduit, 0), 2) << "|-3| lies between the breaks 2 and 5";
  EXPECT_EQ(Index(ocSubcatch, 1), 2) << "the input theme keeps its colours";
}

TEST_F(ThemeTest, TimeLegendShowsThePeriodsEnd) {
  // 288 periods of 300 seconds span one day, and each text shows the end of its period. Period 143
  // ends at 144 × 300 = 43200 s, which is noon, and period 288 lies past the run and gives an
  // empty text.
  OpenRun(288);
  EXPECT_EQ(TimeLegendText(0), "06/15/2023 00:05:00");
  EXPECT_EQ(TimeLegendText(143), "06/15/2023 12:00:00");
  EXPECT_EQ(TimeLegendText(287), "06/16/2023 00:00:00");
  EXPECT_TRUE(TimeLegendText(288).empty());
}
