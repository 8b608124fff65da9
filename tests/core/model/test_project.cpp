/*
 * Checks the project model: category predicates and their display names, the fixed pages a new
 * project starts with, ID name spaces that ignore letter case, automatic IDs, and what deleting or
 * renaming an object does to the current item and to references held as text elsewhere.
 * ProjectTest rebuilds the project before each TEST_F, so every test starts with no network
 * objects, default properties and fixed pages. Objects are added through the project's Add
 * methods. The free functions from Uupdate then act on the whole project, and their effect is read
 * back through Props, Lists, CurrentIndex and CategoryHasItems.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "model/Uglobals.h"
#include "model/Uproject.h"
#include "model/Uproptables.h"
#include "model/Uupdate.h"

using namespace nimb;

namespace {

// A project set up as New does it.
struct ProjectTest : ::testing::Test {
  // Default properties are set after ClearAll and before any test adds an object, because an
  // object copies the category defaults that are current when it is added (see
  // ChangedDefaultsApplyToLaterObjectsOnly in the records tests).
  void SetUp() override {
    ResetGlobals();
    p.ClearAll();
    p.SetDefaultProps();
    p.InitFixedPages();
  }
  // The tests keep the returned reference and read it after later additions and removals of other
  // objects.
  TNode& Junction(const std::string& id) { return p.AddNode(ocJunction, id); }
  TProject p;
};

}  // namespace

// Predicates sort object kinds into nodes, links, curves and visual objects. A time series is not
// a curve, a control curve is not visual, and neither control rules nor options accept added
// items.
TEST(Categories, GroupsAndNames) {
  EXPECT_TRUE(IsNode(ocJunction) && IsNode(ocStorage) && !IsNode(ocConduit) && !IsNode(ocSubcatch));
  EXPECT_TRUE(IsLink(ocConduit) && IsLink(ocOutlet) && !IsLink(ocMapLabel));
  EXPECT_TRUE(IsCurve(ocControlCurve) && IsCurve(ocTidalCurve) && !IsCurve(ocTimeSeries));
  EXPECT_TRUE(IsVisual(ocRainGage) && IsVisual(ocMapLabel) && !IsVisual(ocControlCurve));
  EXPECT_TRUE(CanAddItems(ocAquifer) && !CanAddItems(ocControlRule) && !CanAddItems(ocOptions));
  EXPECT_EQ(ObjectName(ocRainGage), "Pluviómetro");
  EXPECT_EQ(ObjectName(ocSnowpack), "Capa de nieve");
  EXPECT_EQ(ObjectName(ocTitle), "Titulo/ Notas");
}

// Categories that have fixed pages start with items and a current index of 0. Empty categories
// start at -1 with the flag cleared.
TEST_F(ProjectTest, FixedPagesAndCurrentItems) {
  EXPECT_EQ(p.Lists[ocOptions].Count(), 6);
  EXPECT_EQ(p.Lists[ocClimatology].Text(4), "Reducción de la cubierta");
  EXPECT_TRUE(p.CategoryHasItems[ocOptions]);
  EXPECT_FALSE(p.CategoryHasItems[ocJunction]);
  EXPECT_EQ(p.CurrentIndex[ocJunction], -1);
  EXPECT_EQ(p.CurrentIndex[ocOptions], 0);
}

// IDs are compared without letter case, within the name space of the category asked. Subcatchments
// share one name space with every node kind, all link kinds share another, and all curve kinds
// share a third that time series stay out of.
TEST_F(ProjectTest, IdNameSpacesIgnoreLetterCase) {
  Junction("J1");
  p.AddLink(ocConduit, "C1", nullptr, nullptr);
  p.AddDataObject<TTimeSeries>(ocTimeSeries, "TS");
  EXPECT_TRUE(p.IsIdTaken(ocSubcatch, "j1"));     // subcatchments and nodes share one
  EXPECT_TRUE(p.IsIdTaken(ocStorage, "J1"));
  EXPECT_TRUE(p.IsIdTaken(ocPump, "c1"));         // all link kinds share one
  EXPECT_FALSE(p.IsIdTaken(ocJunction, "C1"));
  EXPECT_FALSE(p.IsIdTaken(ocPumpCurve, "TS"));   // a time series and a curve can share
  p.AddDataObject<TCurve>(ocPumpCurve, "K1");
  EXPECT_TRUE(p.IsIdTaken(ocTidalCurve, "k1"));
  // FindNodeId reports the category it found through cat. On a miss, FindCurveId sets i to -1.
  int cat = 0, i = 0;
  EXPECT_TRUE(p.FindNodeId("J1", cat, i));
  EXPECT_EQ(cat, ocJunction);
  EXPECT_FALSE(p.FindCurveId("none", cat, i));
  EXPECT_EQ(i, -1);
}

// IsIdTakenByOther skips the object given by category and index, so J1 may be renamed to j1. A
// subcatchment in the shared node name space still blocks the name S1.
TEST_F(ProjectTest, RenameCheckExcludesTheObjectItself) {
  Junction("J1");
  p.AddSubcatch("S1");
  EXPECT_FALSE(p.IsIdTakenByOther("j1", ocJunction, 0));
  EXPECT_TRUE(p.IsIdTakenByOther("S1", ocJunction, 0));
  EXPECT_EQ(p.IdAt(ocJunction, 0), "J1");
}

TEST_F(ProjectTest, AutomaticIds) {
  // Defaults: junctions 1, 2, then a subcatchment 3 (shared name space).
  Junction(p.NextAutoId(ocJunction));
  // With no prefix and increment 1, the junctions get 1 and 2. The subcatchment draws on the same
  // name space, so it gets 3.
  Junction(p.NextAutoId(ocJunction));
  EXPECT_EQ(p.IdAt(ocJunction, 1), "2");
  EXPECT_EQ(p.NextAutoId(ocSubcatch), "3");

  // A text prefix with increment 5 after ClearAll: C5, C10, C15.
  p.IdIncrement = 5;
  // IdIncrement is set before ClearAll and still applies afterwards, so the three conduits step 5,
  // 10, 15.
  p.ClearAll();
  p.IdPrefix[ocConduit] = "C";
  for (int k = 0; k < 3; ++k) p.AddLink(ocConduit, p.NextAutoId(ocConduit), nullptr, nullptr);
  EXPECT_EQ(p.IdAt(ocConduit, 0), "C5");
  EXPECT_EQ(p.IdAt(ocConduit, 2), "C15");

  // After reading C5 and C10 the next is C15.
  p.ClearAll();
  // The next ID continues from C10 with the increment: 10 + 5 = 15.
  p.AddLink(ocConduit, "C5", nullptr, nullptr);
  p.AddLink(ocConduit, "C10", nullptr, nullptr);
  EXPECT_EQ(p.NextAutoId(ocConduit), "C15");

  // A numeric prefix is added, not prepended.
  p.IdIncrement = 1;
  p.ClearAll();
  // A numeric prefix is summed with the count: 1000 + 1 = 1001, then 1002.
  p.IdPrefix[ocJunction] = "1000";
  Junction(p.NextAutoId(ocJunction));
  Junction(p.NextAutoId(ocJunction));
  EXPECT_EQ(p.IdAt(ocJunction, 0), "1001");
  EXPECT_EQ(p.IdAt(ocJunction, 1), "1002");
  // A prefix beginning with $ is also taken as a number here, and it yields 17 for the first
  // storage unit.
  p.IdPrefix[ocStorage] = "$10";
  EXPECT_EQ(p.NextAutoId(ocStorage), "17");
}

TEST_F(ProjectTest, DeletionMovesTheCurrentItem) {
  for (const char* id : {"A", "B", "C"}) Junction(id);
  p.CurrentIndex[ocJunction] = 2;
  // Removing the current last item moves the current index down to 1, which is B.
  p.RemoveItem(ocJunction, 2);
  EXPECT_EQ(p.CurrentIndex[ocJunction], 1);
  // Removing an item before the current one shifts the index from 1 to 0, so it still marks B.
  p.RemoveItem(ocJunction, 0);
  EXPECT_EQ(p.CurrentIndex[ocJunction], 0);
  EXPECT_EQ(p.IdAt(ocJunction, 0), "B");
  // The flag is set by hand. Removing the only remaining item resets the index to -1 and clears
  // the flag.
  p.CategoryHasItems[ocJunction] = true;
  p.RemoveItem(ocJunction, 0);
  EXPECT_EQ(p.CurrentIndex[ocJunction], -1);
  EXPECT_FALSE(p.CategoryHasItems[ocJunction]);
  // Deleting from an empty category only clears the flag.
  p.CategoryHasItems[ocJunction] = true;
  p.RemoveItem(ocJunction, 0);
  EXPECT_FALSE(p.CategoryHasItems[ocJunction]);
}

TEST_F(ProjectTest, DeletingObjectsClearsReferences) {
  TRaingage& g = p.AddRaingage("G1");
  (void)g;
  TSubcatch& s = p.AddSubcatch("S1");
  // The gage reference is stored in lower case, so clearing it on deletion shows that the match
  // ignores letter case.
  s.Props.Set(SUBCATCH_RAINGAGE_INDEX, "g1");
  s.Props.Set(SUBCATCH_OUTLET_INDEX, "J1");
  s.GwParams = {"AQ1", "J1", "0.5"};
  TNode& j = Junction("J1");
  j.RdiiInflow = {"UH1", "10"};
  // A dry weather inflow entry is a set of \r-separated fields: a value followed by pattern names.
  j.DryWeatherInflows = {"FLOW=1.5\rPAT1\rPAT2"};
  p.AddDataObject<THydrograph>(ocUnitHydrograph, "UH1");
  p.AddDataObject<TPattern>(ocPattern, "PAT1");
  p.AddDataObject<TAquifer>(ocAquifer, "AQ1");
  p.ReportSelection.All[rkNode] = false;
  p.ReportSelection.Ids[rkNode] = {"J1", "J2"};

  p.RemoveItem(ocRainGage, 0);
  EXPECT_EQ(s.Props[SUBCATCH_RAINGAGE_INDEX], "*");
  p.RemoveItem(ocUnitHydrograph, 0);
  // An RDII entry that names the deleted unit hydrograph is dropped whole, not just blanked.
  EXPECT_TRUE(j.RdiiInflow.empty());
  p.RemoveItem(ocPattern, 0);
  // Only the PAT1 field is emptied. Both separators stay, so PAT2 keeps its field position.
  EXPECT_EQ(j.DryWeatherInflows[0], "FLOW=1.5\r\rPAT2");
  p.RemoveItem(ocAquifer, 0);
  EXPECT_TRUE(s.GwParams.empty());

  // These groundwater parameters name an aquifer that does not exist, so they survive. Field 1
  // holds the node that the junction deletion rewrites to *.
  s.GwParams = {"AQ2", "J1"};
  p.DetachOutletNode(&j);
  p.RemoveItem(ocJunction, 0);
  EXPECT_EQ(s.Props[SUBCATCH_OUTLET_INDEX], "*");
  EXPECT_EQ(s.GwParams[1], "*");
  // The node list of the report selection loses only the deleted ID.
  EXPECT_EQ(p.ReportSelection.Ids[rkNode], std::vector<std::string>{"J2"});
}

TEST_F(ProjectTest, DeletingAPollutantRemovesItsSources) {
  p.AddDataObject<TPollutant>(ocPollutant, "TSS");
  TPollutant& bod = p.AddDataObject<TPollutant>(ocPollutant, "BOD");
  // BOD refers to TSS through props 7 and 8. Deleting TSS empties both.
  bod.Props[7] = "TSS";
  bod.Props[8] = "0.2";
  TLanduse& lu = p.AddDataObject<TLanduse>(ocLanduse, "Residencial");
  lu.Sources.Add("TSS", std::make_unique<TNonpointSource>());
  lu.Sources.Add("BOD", std::make_unique<TNonpointSource>());
  TNode& j = Junction("J1");
  j.Treatments = {"TSS=R = 0.5", "BOD=C = 1"};
  TSubcatch& s = p.AddSubcatch("S1");
  // The lower-case tss loading still matches the deleted pollutant, so the whole list is cleared.
  s.InitLoadings = {"tss=3"};

  p.RemoveItem(ocPollutant, 0);
  // ASSERT stops the test here, so Text(0) is never read from a list of the wrong size.
  ASSERT_EQ(lu.Sources.Count(), 1);
  EXPECT_EQ(lu.Sources.Text(0), "BOD");
  EXPECT_EQ(bod.Props[7], "");
  EXPECT_EQ(bod.Props[8], "");
  EXPECT_EQ(j.Treatments, std::vector<std::string>{"BOD=C = 1"});
  EXPECT_TRUE(s.InitLoadings.empty());
}

TEST_F(ProjectTest, RenamingRewritesOnlyExactReferences) {
  TNode& j = Junction("J1");
  j.DirectInflows = {"FLOW=TS1\rFLOW\r1.0\r1.0\r\r", "TSS=TS10\rCONCEN\r1.0\r1.0\r\r"};
  TRaingage& g = p.AddRaingage("G1");
  g.Props.Set(GAGE_SERIES_NAME, "ts1");
  // Only whole field values are rewritten: TS10 contains TS1 but stays as it is. The gage's ts1
  // matches regardless of letter case.
  RenameReferences(p, ocTimeSeries, "TS1", "LLUVIA");
  EXPECT_EQ(j.DirectInflows[0], "FLOW=LLUVIA\rFLOW\r1.0\r1.0\r\r");
  EXPECT_EQ(j.DirectInflows[1], "TSS=TS10\rCONCEN\r1.0\r1.0\r\r");
  EXPECT_EQ(g.Props[GAGE_SERIES_NAME], "LLUVIA");
}

TEST_F(ProjectTest, RuleNames) {
  // A rule name comes from a line whose first word is RULE in any letter case. Leading blanks, the
  // run of blanks after the keyword, and trailing blanks are dropped, which turns "  rule    Regla
  // Dos  " into "Regla Dos".
  p.RuleText = {"RULE R1", "IF NODE J1 DEPTH > 1", "  rule    Regla Dos  ", "THEN PUMP P1 STATUS = ON"};
  p.RebuildRuleNames();
  ASSERT_EQ(p.Lists[ocControlRule].Count(), 2);
  EXPECT_EQ(p.IdAt(ocControlRule, 0), "R1");
  EXPECT_EQ(p.IdAt(ocControlRule, 1), "Regla Dos");
  EXPECT_TRUE(p.CategoryHasItems[ocControlRule]);
  p.RuleText.clear();
  // With no rule text the list empties, so the current index goes to -1 and the flag is cleared.
  p.RebuildRuleNames();
  EXPECT_EQ(p.CurrentIndex[ocControlRule], -1);
  EXPECT_FALSE(p.CategoryHasItems[ocControlRule]);
}

TEST_F(ProjectTest, FindTwoNodesTakesTheLastOnes) {
  TNode* a = nullptr;
  TNode* b = nullptr;
  Junction("J1");
  // A single node is not enough, and the call fails.
  EXPECT_FALSE(p.FindTwoNodes(a, b));
  Junction("J2");
  p.AddNode(ocOutfall, "O1");
  // Nodes J1, J2 and outfall O1 exist. The pair comes back as J2 then J1, so the outfall is not
  // picked here.
  EXPECT_TRUE(p.FindTwoNodes(a, b));
  EXPECT_EQ(a->ID, "J2");
  EXPECT_EQ(b->ID, "J1");
}

TEST_F(ProjectTest, TransectDepthGoesToItsConduits) {
  TLink& c = p.AddLink(ocConduit, "C1", nullptr, nullptr);
  c.Props.Set(CONDUIT_TSECT_INDEX, "rio");
  p.AddLink(ocConduit, "C2", nullptr, nullptr);
  // The transect name matches without letter case (rio against RIO), so only C1 gets the depth as
  // Geom1. C2 keeps its default of 1.
  ApplyTransectDepth(p, "RIO", "4.75");
  EXPECT_EQ(c.Props[CONDUIT_GEOM1_INDEX], "4.75");
  EXPECT_EQ(p.LinkAt(ocConduit, 1)->Props[CONDUIT_GEOM1_INDEX], "1");
}

TEST_F(ProjectTest, OffsetConventionTextsAndConversion) {
  TNode& a = Junction("A");
  a.Props.Set(NODE_INVERT_INDEX, "100");
  TNode& b = Junction("B");
  b.Props.Set(NODE_INVERT_INDEX, "100");
  TLink& c = p.AddLink(ocConduit, "C1", &a, &b);
  c.Props.Set(CONDUIT_INLET_HT_INDEX, "0");
  c.Props.Set(CONDUIT_OUTLET_HT_INDEX, "1.5");
  p.Options.Props[LINK_OFFSETS_INDEX] = "elevation";
  // The option text is upper-cased. In ELEVATION mode the conduit's default inlet offset becomes *
  // and the weir crest hint speaks of elevations.
  UpdateOffsetTexts(p);
  EXPECT_EQ(p.Options.Props[LINK_OFFSETS_INDEX], "ELEVATION");
  EXPECT_EQ(p.DefProps[ocConduit].Values[CONDUIT_INLET_HT_INDEX], "*");
  EXPECT_EQ(PropRows(ocWeir)[WEIR_CREST_INDEX].Hint,
            "Cota de la cresta del vertedero (introduzca * si coincide con la base del nudo de inicial)");
  // Both inverts are 100. The outlet depth 1.5 becomes the elevation 100 + 1.5 = 101.500, and the
  // inlet depth 0 becomes *, meaning the node invert.
  ConvertOffsets(p, true);
  EXPECT_EQ(c.Props[CONDUIT_INLET_HT_INDEX], "*");
  EXPECT_EQ(c.Props[CONDUIT_OUTLET_HT_INDEX], "101.500");
  c.Props.Set(CONDUIT_OUTLET_HT_INDEX, "99");
  // Converting back, * gives 0. The elevation 99 lies below the invert of 100 and also comes out
  // as 0.
  ConvertOffsets(p, false);
  EXPECT_EQ(c.Props[CONDUIT_INLET_HT_INDEX], "0");
  EXPECT_EQ(c.Props[CONDUIT_OUTLET_HT_INDEX], "0");
  p.Options.Props[LINK_OFFSETS_INDEX] = "anything";
  // Any option text other than ELEVATION falls back to DEPTH, and the weir crest default returns
  // to 0.
  UpdateOffsetTexts(p);
  EXPECT_EQ(p.Options.Props[LINK_OFFSETS_INDEX], "DEPTH");
  EXPECT_EQ(p.DefProps[ocWeir].Values[WEIR_CREST_INDEX], "0");
}
