// The general settings and hydrology sections land in the right places.
#include "ReaderTest.h"

using namespace nimb;
using namespace nimb::test;

namespace {

// Fixture that reads general.inp after the base SetUp, so each test below starts from the project
// as loaded from that file and only inspects the result.
struct GeneralSections : ReaderTest {
  void SetUp() override {
    ReaderTest::SetUp();
    ReadCleanFixture("general.inp");
  }
  // Reads an option through Project.Options.Props using one of the *_INDEX constants, so a test
  // can compare it to the expected text without naming the container.
  const std::string& Option(int index) const { return Project.Options.Props[index]; }
};

}  // namespace

TEST_F(GeneralSections, TitleKeepsLinesWithTheirComments) {
  ASSERT_EQ(Project.Lists[ocTitle].Count(), 2);
  // A semicolon inside a title line is not taken as a comment: the text after ';' stays in
  // TitleLine.
  EXPECT_EQ(Project.TitleLine, "Proyecto de prueba ; con nota");
  EXPECT_EQ(Project.Lists[ocTitle].Text(1), "Segunda línea");
  EXPECT_TRUE(Project.CategoryHasItems[ocTitle]);
}

TEST_F(GeneralSections, OptionsAreCheckedAndRewritten) {
  const std::pair<int, const char*> expected[] = {
      {FLOW_UNITS_INDEX, "CMS"},           {INFILTRATION_INDEX, "GREEN_AMPT"},
      {ROUTING_MODEL_INDEX, "KINWAVE"},     {START_DATE_INDEX, "1/15/2021"},
      {START_TIME_INDEX, "6:30"},           {REPORT_STEP_INDEX, "0:05:00"},
      {ROUTING_STEP_INDEX, "30"},           {INERTIAL_DAMPING_INDEX, "PARTIAL"},
      {VARIABLE_STEP_INDEX, "75"},          {LENGTHEN_STEP_INDEX, "0"},
      {MIN_SURFAREA_INDEX, "1.5"},          {NORMAL_FLOW_LIMITED_INDEX, "FROUDE"},
      {COMPATIBILITY_INDEX, "4"},           {FORCE_MAIN_EQN_INDEX, "H-W"},
      {LINK_OFFSETS_INDEX, "ELEVATION"},    {IGNORE_SNOWMELT_INDEX, "YES"},
      {SWEEP_START_INDEX, "03/15"},         {SKIP_STEADY_STATE_INDEX, "YES"},
      {REPORT_INPUT_INDEX, "YES"},          {REPORT_CONTROLS_INDEX, "NO"},
  };
  // Each pair is checked on its own. The keyword from OptionKeywords names the option in the
  // failure message, so one wrong value does not hide the others.
  for (auto [index, value] : expected) EXPECT_EQ(Option(index), value) << OptionKeywords[index];
}

TEST_F(GeneralSections, ReportLinesFillTheSelection) {
  const TReportSelection& sel = Project.ReportSelection;
  // All and Ids are separate per kind. Subcatchments are selected as a whole, nodes by a list of
  // three IDs, and links by neither, with All false and an empty list.
  EXPECT_TRUE(sel.All[rkSubcatch]);
  EXPECT_FALSE(sel.All[rkNode]);
  EXPECT_EQ(sel.Ids[rkNode], (std::vector<std::string>{"J1", "J2", "J3"}));
  EXPECT_FALSE(sel.All[rkLink]);
  EXPECT_TRUE(sel.Ids[rkLink].empty());
}

TEST_F(GeneralSections, InterfaceFilesGetTheProjectFolder) {
  std::string folder = DataFile("inputfile/");
  // A relative interface file name gets the fixture folder put in front and stays inside quotes.
  // The absolute path is kept exactly as written.
  EXPECT_EQ(Project.IfaceFiles, (std::vector<std::string>{"USE RAINFALL \"" + folder + "lluvia.rff\"",
                                                          "SAVE HOTSTART \"/datos/arranque.hsf\""}));
}

TEST_F(GeneralSections, RainGagesInBothLayouts) {
  TRaingage* g1 = Project.GageAt(0);
  EXPECT_EQ(g1->Props[COMMENT_INDEX], "Pluviómetro principal");
  EXPECT_EQ(g1->Props[GAGE_DATA_FORMAT], "INTENSITY");
  EXPECT_EQ(g1->Props[GAGE_DATA_FREQ], "0:05");
  EXPECT_EQ(g1->Props[GAGE_DATA_SOURCE], "TIMESERIES");
  EXPECT_EQ(g1->Props[GAGE_SERIES_NAME], "Lluvia");
  // No coordinates are read for this gage, so X keeps MISSING.
  EXPECT_EQ(g1->X, MISSING);

  TRaingage* g2 = Project.GageAt(1);
  EXPECT_EQ(g2->Props[COMMENT_INDEX], "");
  EXPECT_EQ(g2->Props[GAGE_SNOW_CATCH], "1.1");
  EXPECT_EQ(g2->Props[GAGE_DATA_SOURCE], "FILE");
  // In the newer layout a relative data file name is resolved against the folder of the input
  // file.
  EXPECT_EQ(g2->Props[GAGE_FILE_NAME], DataFile("inputfile/datos.dat"));
  EXPECT_EQ(g2->Props[GAGE_STATION_NAME], "EST1");
  EXPECT_EQ(g2->Props[GAGE_RAIN_UNITS], "IN");

  TRaingage* g3 = Project.GageAt(2);
  EXPECT_EQ(g3->Props[GAGE_SERIES_NAME], "Serie2");
  EXPECT_EQ(g3->Props[GAGE_DATA_FORMAT], "CUMULATIVE");
  EXPECT_EQ(g3->Props[GAGE_DATA_FREQ], "0:15");

  TRaingage* g4 = Project.GageAt(3);
  EXPECT_EQ(g4->Props[GAGE_DATA_SOURCE], "FILE");
  EXPECT_EQ(g4->Props[GAGE_FILE_NAME], "viejo.dat");  // the old layout takes the name as written
  EXPECT_EQ(g4->Props[GAGE_STATION_NAME], "EST9");
  EXPECT_EQ(g4->Props[GAGE_DATA_FORMAT], "INTENSITY");
}

TEST_F(GeneralSections, Climate) {
  const TClimatology& c = Project.Climatology;
  // A monthly evaporation line fills all twelve rates, from index 0 ("1") to index 11 ("12").
  EXPECT_EQ(c.EvapType, EVAP_MONTHLY);
  EXPECT_EQ(c.EvapRates[0], "1");
  EXPECT_EQ(c.EvapRates[11], "12");
  EXPECT_EQ(c.RecoveryPattern, "Recup");
  EXPECT_EQ(c.TempSource, 2);
  EXPECT_EQ(c.TempFile, DataFile("inputfile/clima.dat"));
  EXPECT_EQ(c.TempFileStart, "01/01/2000");
  EXPECT_EQ(c.WindType, 1);
  EXPECT_EQ(c.WindSpeeds[11], "12");
  EXPECT_EQ(c.SnowMelt, (std::array<std::string, 6>{"32", "0.6", "0.7", "100", "45", "-10"}));
  EXPECT_EQ(c.AdcPerv[0], "0.1");
  EXPECT_EQ(c.AdcPerv[9], "1.0");
  EXPECT_EQ(c.AdcImperv[0], "1.0");
}

TEST_F(GeneralSections, SubcatchmentsAndTheirData) {
  TSubcatch* s1 = Project.SubcatchAt(ocSubcatch, 0);
  // A comment that spans two lines is stored as one string with the lines joined by '\r'.
  EXPECT_EQ(s1->Props[COMMENT_INDEX], "Cuenca alta\rsegunda línea");
  // Indices 11, 15, 16 and 17 have no named constants here. The index is streamed with each
  // failure so the failing property can be found.
  const std::pair<int, const char*> props[] = {
      {SUBCATCH_RAINGAGE_INDEX, "G1"}, {SUBCATCH_OUTLET_INDEX, "J1"}, {SUBCATCH_AREA_INDEX, "4.5"},
      {SUBCATCH_IMPERV_INDEX, "40"},   {SUBCATCH_WIDTH_INDEX, "300"}, {SUBCATCH_SLOPE_INDEX, "1.5"},
      {SUBCATCH_CURBLENGTH_INDEX, "10"}, {SUBCATCH_SNOWPACK_INDEX, "NieveA"}, {11, "0.015"},
      {15, "30"}, {16, "PERVIOUS"}, {17, "80"}, {SUBCATCH_GWATER_INDEX, "YES"}};
  for (auto [k, value] : props) EXPECT_EQ(s1->Props[k], value) << k;
  EXPECT_EQ(s1->InfilParams[0], "3.0");
  EXPECT_EQ(s1->InfilParams[2], "4");
  EXPECT_EQ(s1->InfilParams[3], "7");  // not given: the default set stays
  // Groundwater parameters are kept as ten texts, starting with the aquifer name "A1". The lateral
  // and deep flow expressions are stored apart from them, in GwLateralExpr and GwDeepExpr.
  EXPECT_EQ(s1->GwParams.size(), 10u);
  EXPECT_EQ(s1->GwParams[0], "A1");
  EXPECT_EQ(s1->GwParams[9], "6");
  EXPECT_EQ(s1->GwLateralExpr, "0.001 * (Hgw - Hcb) ^ 2");
  EXPECT_EQ(s1->GwDeepExpr, "0.0005*Hgw");

  TSubcatch* s2 = Project.SubcatchAt(ocSubcatch, 1);
  EXPECT_EQ(s2->Props[17], "100");  // routed to OUTLET: the percent keeps its default
  EXPECT_EQ(s2->Props[SUBCATCH_SNOWPACK_INDEX], "");
  EXPECT_EQ(s2->InfilParams[4], "5");
  // Only five infiltration values are taken from a line. A sixth value on the line leaves
  // InfilParams[5] empty.
  EXPECT_EQ(s2->InfilParams[5], "");  // a sixth parameter is not read
  EXPECT_EQ(s2->Props[SUBCATCH_GWATER_INDEX], "NO");
}

TEST_F(GeneralSections, OutletsAreSettledAfterReading) {
  TSubcatch* s1 = Project.SubcatchAt(ocSubcatch, 0);
  TSubcatch* s2 = Project.SubcatchAt(ocSubcatch, 1);
  // Outlet names are resolved to objects after the whole file is read. A subcatchment drains
  // either to a node or to another subcatchment, and the other pointer stays null.
  EXPECT_EQ(s1->OutletNode, Project.NodeAt(ocJunction, 0));
  EXPECT_EQ(s1->OutletSubcatch, nullptr);
  EXPECT_EQ(s2->OutletSubcatch, s1);
  EXPECT_EQ(s2->OutletNode, nullptr);
}

TEST_F(GeneralSections, AquifersSnowPacksAndHydrographs) {
  TAquifer* a = Object<TAquifer>(ocAquifer, "A1");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->Props[0], "0.5");
  EXPECT_EQ(a->Props[11], "0.25");

  ASSERT_EQ(Project.Lists[ocSnowpack].Count(), 1);
  TSnowpack* sp = Object<TSnowpack>(ocSnowpack, "NieveA");
  EXPECT_EQ(sp->Props[1], "0.4");
  EXPECT_EQ(sp->Props[2], "0.002");
  EXPECT_EQ(sp->Props[7], "0.5");
  EXPECT_EQ(sp->Props[9], "0.004");
  EXPECT_EQ(sp->Props[15], "0.7");
  EXPECT_EQ(sp->Props[16], "0.006");
  EXPECT_EQ(sp->Props[22], "0.9");
  EXPECT_EQ(sp->Props[23], "1.5");
  // The spot checks cover each block of snow pack parameters, up to the last text value, "S2", at
  // index 29.
  EXPECT_EQ(sp->Props[28], "0.0");
  EXPECT_EQ(sp->Props[29], "S2");

  ASSERT_EQ(Project.Lists[ocUnitHydrograph].Count(), 1);
  THydrograph* uh = Object<THydrograph>(ocUnitHydrograph, "UH1");
  EXPECT_EQ(uh->RainGage, "G1");
  EXPECT_EQ(uh->UhParams[0][0], (std::array<std::string, 3>{"0.1", "1", "2"}));
  EXPECT_EQ(uh->IaParams[0][0], (std::array<std::string, 3>{"0.5", "0.6", "0.7"}));
  EXPECT_EQ(uh->UhParams[6][2], (std::array<std::string, 3>{"0.3", "6", "4"}));
  // Month 6, response 2 got only its response values, so its initial abstraction triple stays
  // empty.
  EXPECT_EQ(uh->IaParams[6][2], (std::array<std::string, 3>{"", "", ""}));
  // The old layout: three responses on one line, one abstraction set for all.
  EXPECT_EQ(uh->UhParams[3][1], (std::array<std::string, 3>{"0.2", "3", "4"}));
  EXPECT_EQ(uh->UhParams[3][2], (std::array<std::string, 3>{"0.3", "5", "6"}));
  for (int r = 0; r < 3; ++r) EXPECT_EQ(uh->IaParams[3][r], (std::array<std::string, 3>{"9", "", ""}));
}

// FLOW_ROUTING NONE does not overwrite the routing model. DYNWAVE stays, and only IGNORE_ROUTING
// becomes YES. NORMAL_FLOW_LIMITED given as "no" is stored as "SLOPE".
TEST_F(ReaderTest, FlowRoutingNoneOnlySetsIgnoreRouting) {
  ASSERT_TRUE(ReadText("[OPTIONS]\nFLOW_ROUTING DYNWAVE\nFLOW_ROUTING NONE\nNORMAL_FLOW_LIMITED no\n"));
  EXPECT_EQ(Project.Options.Props[ROUTING_MODEL_INDEX], "DYNWAVE");
  EXPECT_EQ(Project.Options.Props[IGNORE_ROUTING_INDEX], "YES");
  EXPECT_EQ(Project.Options.Props[NORMAL_FLOW_LIMITED_INDEX], "SLOPE");
}

// Month index 0 holds "All". The line naming month "Foo" counts one error and writes nothing, so
// months 1 to 12 stay empty.
TEST_F(ReaderTest, HydrographLineWithUnknownMonthChangesNothing) {
  ASSERT_TRUE(ReadText("[HYDROGRAPHS]\nUH1 G1\nUH1 All Short 0.1 1 2\nUH1 Foo Short 0.5 5 5\n"));
  EXPECT_EQ(Report.ErrorCount, 1);
  THydrograph* uh = Object<THydrograph>(ocUnitHydrograph, "UH1");
  for (int m = 1; m <= 12; ++m)
    for (int r = 0; r < 3; ++r) EXPECT_EQ(uh->UhParams[m][r][0], "");
  EXPECT_EQ(uh->UhParams[0][0][0], "0.1");
}

// Even though the only line of SP1 fails, with one error, the snow pack object is still created.
TEST_F(ReaderTest, SnowPackIsCreatedByAFailingFirstLine) {
  ASSERT_TRUE(ReadText("[SNOWPACKS]\nSP1 IMPERVIOUS 1 2 3 4 5 6\n"));
  EXPECT_EQ(Report.ErrorCount, 1);
  EXPECT_NE(Object<TSnowpack>(ocSnowpack, "SP1"), nullptr);
}
