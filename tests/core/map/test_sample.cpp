/*
 * Loads the example project from NIMB_EXAMPLES before each test, through ReaderTest's Project and
 * Report, and checks it. The checks cover object counts and options, text with accented
 * characters, and each object's place inside the map extent. They also check that the stored
 * lengths, areas and slopes agree with the map geometry and inverts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../inputfile/ReaderTest.h"
#include "map/Ucoords.h"
#include "model/Utext.h"

using namespace nimb;

namespace {

// The sample project shipped with the program.
struct SampleProjectTest : nimb::test::ReaderTest {
  void SetUp() override {
    ReaderTest::SetUp();
    // ASSERT in SetUp stops the test if the file fails to read, so no test body runs on a
    // half-loaded project.
    ASSERT_TRUE(ReadInputFile(Project, std::string(NIMB_EXAMPLES) + "cuenca-urbana.inp", Report));
  }
  double Number(std::string_view text) const {
    double v = 0.0;
    // A text that fails to parse fails the test and yields 0.0.
    EXPECT_TRUE(ParseDouble(text, v)) << text;
    return v;
  }
  const TMapDimensions& Dims() const { return Project.MapDimensions; }
};

}  // namespace

TEST_F(SampleProjectTest, LoadsWithAnEmptyErrorReport) {
  EXPECT_EQ(Report.ErrorCount, 0);
  // gtest streams the message only on failure, so front() is only reached when ErrorLines has
  // entries.
  EXPECT_TRUE(Report.ErrorLines.empty()) << Report.ErrorLines.front();
  EXPECT_EQ(Project.Lists[ocRainGage].Count(), 1);
  EXPECT_EQ(Project.Lists[ocSubcatch].Count(), 6);
  EXPECT_EQ(Project.Lists[ocJunction].Count(), 7);
  EXPECT_EQ(Project.Lists[ocOutfall].Count(), 1);
  EXPECT_EQ(Project.Lists[ocDivider].Count(), 1);
  EXPECT_EQ(Project.Lists[ocStorage].Count(), 1);
  EXPECT_EQ(Project.Lists[ocConduit].Count(), 9);
  EXPECT_EQ(Project.Lists[ocOrifice].Count(), 1);
  EXPECT_EQ(Project.Lists[ocTimeSeries].Count(), 1);
  EXPECT_EQ(Project.Lists[ocMapLabel].Count(), 3);
  EXPECT_EQ(Project.Options.Props[FLOW_UNITS_INDEX], "LPS");
  EXPECT_EQ(Project.Options.Props[ROUTING_MODEL_INDEX], "KINWAVE");
  EXPECT_EQ(Dims().Units, muMeters);
}

TEST_F(SampleProjectTest, DescriptionsAndAccentsSurviveTheCodePage) {
  TNode* storage = Project.NodeAt(ocStorage, 0);
  EXPECT_EQ(storage->Props[COMMENT_INDEX], "Depósito de retención enterrado de 600 m2 de planta");
  EXPECT_NE(Project.Lists[ocMapLabel].IndexOf("Depósito de retención"), -1);
  EXPECT_EQ(Project.LabelAt(1)->Anchor, Project.NodeAt(ocOutfall, 0));
}

TEST_F(SampleProjectTest, EveryObjectIsOnTheMapInsideItsExtent) {
  const TMapDimensions& d = Dims();
  auto inside = [&](double x, double y) {
    // The comparisons are strict: an object lying exactly on the extent's border counts as
    // outside.
    return x > d.LowerLeft.X && x < d.UpperRight.X && y > d.LowerLeft.Y && y < d.UpperRight.Y;
  };
  for (int cat = ocJunction; cat <= ocStorage; ++cat)
    for (int i = 0; i < Project.Lists[cat].Count(); ++i)
      EXPECT_TRUE(inside(Project.NodeAt(cat, i)->X, Project.NodeAt(cat, i)->Y)) << Project.IdAt(cat, i);
  for (int i = 0; i < Project.Lists[ocSubcatch].Count(); ++i)
    EXPECT_TRUE(inside(Project.SubcatchAt(ocSubcatch, i)->X, Project.SubcatchAt(ocSubcatch, i)->Y));
  EXPECT_TRUE(inside(Project.GageAt(0)->X, Project.GageAt(0)->Y));
  for (int i = 0; i < Project.Lists[ocMapLabel].Count(); ++i)
    EXPECT_TRUE(inside(Project.LabelAt(i)->X, Project.LabelAt(i)->Y));
}

// Lengths and areas typed in the file agree with the map, and the conduits
// fall gently from inlet to outlet.
TEST_F(SampleProjectTest, IsGeometricallyAndHydraulicallyConsistent) {
  for (int i = 0; i < Project.Lists[ocSubcatch].Count(); ++i) {
    const TSubcatch* s = Project.SubcatchAt(ocSubcatch, i);
    // The area text derived from the outline must equal the area typed in the file character for
    // character.
    EXPECT_EQ(SubcatchAreaText(Dims(), *s), s->Props[SUBCATCH_AREA_INDEX]) << s->ID;
    EXPECT_NE(s->OutletNode, nullptr) << s->ID;
  }
  for (int i = 0; i < Project.Lists[ocConduit].Count(); ++i) {
    const TLink* c = Project.LinkAt(ocConduit, i);
    const double length = Number(c->Props[CONDUIT_LENGTH_INDEX]);
    EXPECT_NEAR(LinkLength(Dims(), *c), length, 0.05) << c->ID;
    const double inlet = Number(c->FromNode->Props[NODE_INVERT_INDEX]) + Number(c->Props[CONDUIT_INLET_HT_INDEX]);
    const double outlet = Number(c->ToNode->Props[NODE_INVERT_INDEX]) + Number(c->Props[CONDUIT_OUTLET_HT_INDEX]);
    // Rise over run from the inlet's invert plus offset to the outlet's; for example, 10.00 and
    // 9.50 over 50 give 0.01, inside the allowed 0.005..0.02.
    const double slope = (inlet - outlet) / length;
    // The 1e-9 lets a slope of exactly 0.005 pass despite rounding error.
    EXPECT_GE(slope, 0.005 - 1e-9) << c->ID;
    EXPECT_LE(slope, 0.02) << c->ID;
  }
}
