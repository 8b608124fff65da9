#include <gtest/gtest.h>

#include "results/Ugraphopts.h"

using namespace nimb;

// The defaults are the values the program settings file holds when it has
// no "Graph" section; series entry 5 draws measured data as markers only.
TEST(GraphOptions, DefaultsMatchTheSettingsFileDefaults) {
  GraphOptions.LegendVisible = true;
  GraphOptions.Series[2].LineWidth = 7;
  RptElapsedTime = false;
  ResetGraphOptions();
  const TGraphOptions& o = GraphOptions;
  EXPECT_EQ(o.PanelColor, -16777201);
  EXPECT_TRUE(IsSystemColor(o.PanelColor));
  EXPECT_EQ(o.BackColor, 16777215);
  EXPECT_EQ(o.LegendPosition, 2);
  EXPECT_FALSE(o.LegendVisible);
  EXPECT_TRUE(o.LegendFramed);
  EXPECT_EQ(o.TitleFontColor, 16711680);
  EXPECT_EQ(o.LabelsBackColor, 65535);
  EXPECT_TRUE(RptElapsedTime);
  const TColorCode colors[] = {255, 32768, 16711935, 16711680, 8421504, 65280};
  for (int i = 0; i < MAXSERIESSTYLES; ++i) {
    const TSeriesStyle& s = o.Series[i];
    EXPECT_EQ(s.LineColor, colors[i]) << i;
    EXPECT_EQ(s.PointColor, colors[i]) << i;
    EXPECT_EQ(s.LineVisible, i != OBSERVEDSTYLE) << i;
    EXPECT_EQ(s.PointVisible, i == OBSERVEDSTYLE) << i;
    EXPECT_EQ(s.LineWidth, 2) << i;
    EXPECT_EQ(s.PointSize, 3) << i;
    EXPECT_FALSE(IsSystemColor(s.LineColor)) << i;
  }
}
