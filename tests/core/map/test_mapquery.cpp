// The map query on input values and node inflows: which objects are
// marked, the count, and the themes that come back when the query ends.
#include <gtest/gtest.h>

#include "../inputfile/ReaderTest.h"
#include "map/Umapquery.h"
#include "map/Umaptheme.h"
#include "model/Utext.h"

using namespace nimb;

namespace {

// Reads the sample project. The value query test relies on it having nodes with inverts below, at
// and above 108.4.
struct MapQueryTest : nimb::test::ReaderTest {
  void SetUp() override {
    nimb::test::ReaderTest::SetUp();
    ASSERT_TRUE(ReadInputFile(Project, NIMB_EXAMPLES "cuenca-urbana.inp", Report));
  }
  // The nodes marked by the query, by ID.
  std::vector<std::string> Marked() const {
    std::vector<std::string> ids;
    for (int cat = ocJunction; cat <= ocStorage; ++cat)
      for (int i = 0; i < Project.Lists[cat].Count(); ++i)
        if (Project.NodeAt(cat, i)->LegendIndex > 0) ids.push_back(Project.IdAt(cat, i));
    return ids;
  }
  TMapThemes Themes;
  TQuerySaved Saved;
};

}  // namespace

TEST_F(MapQueryTest, NodesAboveAnInvertAreMarkedAndCounted) {
  Themes.ViewVar = {4, 0, 1};
  for (int relation : {qrBelow, qrEqual, qrAbove}) {
    SCOPED_TRACE(relation);
    const TQueryTest test{relation, 108.4f};
    const int count = RunValueQuery(Project, Themes, Saved, NODES, 1, test);
    std::vector<std::string> expected;
    for (int cat = ocJunction; cat <= ocStorage; ++cat)
      for (int i = 0; i < Project.Lists[cat].Count(); ++i) {
        double invert = 0;
        // The invert is property 7. It is narrowed to float so that equality is judged at the same
        // single precision as the query value.
        ASSERT_TRUE(ParseDouble(Project.NodeAt(cat, i)->Props[7], invert));
        const float v = static_cast<float>(invert);
        if (relation == qrBelow ? v < test.Value : relation == qrEqual ? v == test.Value : v > test.Value)
          expected.push_back(Project.IdAt(cat, i));
      }
    // Each relation must match at least one node, or the comparison would pass on two empty lists.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(Marked(), expected);
    EXPECT_EQ(count, static_cast<int>(expected.size()));
    EXPECT_TRUE(Themes.QueryOn);
    // The queried kind shows the query variable and the other kinds get 0.
    EXPECT_EQ(Themes.ViewVar, (std::array<int, 3>{0, 1, 0})) << "the other kinds lose their themes";
  }
  // The themes in force before the first of the queries come back.
  EndQuery(Project, Themes, Saved);
  EXPECT_FALSE(Themes.QueryOn);
  EXPECT_EQ(Themes.ViewVar, (std::array<int, 3>{4, 0, 1}));
  EXPECT_FALSE(Saved.Saved());
}

// A subcatchment at SUBCATCHOUTVAR and a node at NODEOUTVAR + 1 count as results themes. With no
// results they come back as 0, while the link input theme 2 is restored.
TEST_F(MapQueryTest, WithoutResultsASavedResultsThemeComesBackAsNone) {
  ResultsAvailable = false;
  Themes.ViewVar = {SUBCATCHOUTVAR, NODEOUTVAR + 1, 2};
  RunValueQuery(Project, Themes, Saved, SUBCATCHMENTS, 4, {qrAbove, 50.0f});
  EndQuery(Project, Themes, Saved);
  EXPECT_EQ(Themes.ViewVar, (std::array<int, 3>{0, 0, 2}));
}

TEST_F(MapQueryTest, NodeInflowsOfEachKind) {
  Project.FindNode("Pozo3")->DirectInflows = {"FLOW Serie 1 1"};
  Project.FindNode("Pozo5")->DryWeatherInflows = {"FLOW 0.01"};
  Project.FindNode("Pozo6")->RdiiInflow = {"HU1 20"};
  TSubcatch* sub = Project.SubcatchAt(ocSubcatch, 0);
  sub->GwParams = {"Acuifero1", "Pozo7", "0"};
  // A groundwater entry without a node name marks nothing, so each count stays 1.
  Project.SubcatchAt(ocSubcatch, 1)->GwParams = {"Acuifero1"};  // no node named
  const std::pair<int, std::vector<std::string>> cases[] = {
      {ikDirect, {"Pozo3"}}, {ikDryWeather, {"Pozo5"}}, {ikRdii, {"Pozo6"}}, {ikGroundwater, {"Pozo7"}}};
  for (const auto& [kind, ids] : cases) {
    EXPECT_EQ(RunInflowQuery(Project, Themes, Saved, kind), 1) << kind;
    EXPECT_EQ(Marked(), ids) << kind;
    // The node theme becomes the inflow kind plus one.
    EXPECT_EQ(Themes.ViewVar[NODES], kind + 1);
    // A new period recolours the nodes by their inflows, not as a value query.
    RecolorForPeriod(Project, Themes);
    RecolorKind(Project, Themes, NODES);
    EXPECT_EQ(Marked(), ids) << kind;
  }
  // The themes before the first query were the defaults, all 0.
  EndQuery(Project, Themes, Saved);
  EXPECT_EQ(Themes.ViewVar, (std::array<int, 3>{0, 0, 0}));
}
