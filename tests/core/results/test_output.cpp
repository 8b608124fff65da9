/*
 * Tests the project-level results layer. OpenResults maps reported project objects to their
 * positions in a results file, GetValue and GetValueText read values by view variable, and the
 * label, range, colour-index and flow-direction helpers build on those reads. The fixture adds
 * objects out of file order, reports some nodes and subcatchments only by name, and writes a
 * three-period file whose link flows come from a signed table. It opens that file as a finished
 * run does. Later tests judge a run from its report and results files, and keep those files beside
 * a project or take them up again, through globals that CloseResults resets.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ResultsFixture.h"
#include "model/Uglobals.h"
#include "model/Uproject.h"
#include "model/Uutils.h"
#include "results/Uoutput.h"

using namespace nimb;
using namespace nimb::test;

namespace {

// MISSING converted once so float results can be compared with it exactly.
constexpr float MISSING_VALUE = static_cast<float>(MISSING);

// Link flows of period 0 by file position (later periods scale them).
constexpr float Flows[] = {-5.0f, 0.001f, 3.0f, -0.004f, 120.0f, 0.0f};

// Link flows (code 0) come from Flows scaled by period + 1, so C1 gives -5 in period 0 and -10 in
// period 1. The other expected numbers in these tests fit 10000 × kind + 100 × index + code +
// period / 4.
float ProjectValue(int kind, int index, int code, int period) {
  if (kind == LINKS && code == 0) return Flows[index] * (period + 1);
  return PlaceValue(kind, index, code, period);
}

// An object and what a test expects of it.
struct TObjectCase {
  int cat;
  const char* id;
  // A file index, legend index or flow direction, depending on the test.
  int expected;
};

void WriteText(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A project whose objects were added out of file order, with some nodes
// and subcatchments left out of the report.
struct ResultsTest : ::testing::Test {
  void SetUp() override {
    ResetGlobals();
    for (const char* id : {"S1", "S2", "S3"}) p.AddSubcatch(id);
    TNode& t1 = p.AddNode(ocStorage, "T1");
    TNode& j1 = p.AddNode(ocJunction, "J1");
    p.AddNode(ocOutfall, "O1");
    TNode& j2 = p.AddNode(ocJunction, "J2");
    p.AddNode(ocDivider, "D1");
    TNode& j3 = p.AddNode(ocJunction, "J3");
    p.AddLink(ocPump, "P1", &j1, &j2);
    p.AddLink(ocConduit, "C1", &j1, &j2);
    p.AddLink(ocWeir, "W1", &j2, &t1);
    p.AddLink(ocConduit, "C2", &j3, &j2);
    p.AddLink(ocOutlet, "X1", &t1, &j3);
    p.AddLink(ocOrifice, "R1", &j3, &t1);
    // Links are reported in full, subcatchments and nodes only by name. The numbering test shows
    // names match regardless of case ("s1", "j3") and that an unknown name is ignored.
    p.ReportSelection.All = {false, false, true};
    p.ReportSelection.Ids[rkSubcatch] = {"S3", "s1"};
    p.ReportSelection.Ids[rkNode] = {"T1", "j3", "O1", "J1", "nobody"};
  }
  // Closing after each test clears object file indices and result flags before the next.
  void TearDown() override { CloseResults(p); }

  static bench::TResultsShape Shape() {
    bench::TResultsShape shape;
    // Two reported subcatchments, four reported nodes and six links; nodes have six fixed
    // variables and links five, each followed by one pollutant variable.
    shape.Count = {2, 4, 6};
    shape.Vars = {7, 7, 6, 14};
    shape.Npolluts = 1;
    shape.Nperiods = 3;
    return shape;
  }
  // What the run command does after a successful run.
  void OpenRun(const bench::TResultsShape& shape = Shape()) {
    // ResultsAvailable is set before OpenResults, which clears it again if the file is refused.
    ASSERT_EQ(CheckResultsFile(WriteResults("run.out", shape, ProjectValue)), runOk);
    ResultsAvailable = true;
    ASSERT_TRUE(OpenResults(p));
  }
  TMapObject* Object(int cat, const std::string& id) {
    return p.Lists[cat].ObjectAs<TMapObject>(p.Lists[cat].IndexOf(id));
  }
  int Index(int cat, const std::string& id) { return p.Lists[cat].IndexOf(id); }
  std::string Text(int viewVar, int period, int cat, const std::string& id) {
    return GetValueText(p, viewVar, period, cat, Index(cat, id));
  }
  // Sets the property on whichever object type the category belongs to.
  void SetProp(int cat, const std::string& id, int prop, const std::string& text) {
    int i = Index(cat, id);
    if (IsSubcatch(cat)) p.SubcatchAt(cat, i)->Props.Set(prop, text);
    if (IsNode(cat)) p.NodeAt(cat, i)->Props.Set(prop, text);
    if (IsLink(cat)) p.LinkAt(cat, i)->Props.Set(prop, text);
  }
  int Legend(int cat, const std::string& id) { return Object(cat, id)->LegendIndex; }

  TProject p;
};

}  // namespace

TEST_F(ResultsTest, ReportedObjectsAreNumberedInFileOrder) {
  OpenRun();
  // Whatever order they were added in, links are numbered as conduits, pumps, orifices, weirs and
  // outlets, and reported nodes as junctions, the outfall and then storage; unreported objects get
  // -1.
  const TObjectCase cases[] = {
      {ocSubcatch, "S1", 0},  {ocSubcatch, "S2", -1}, {ocSubcatch, "S3", 1},
      {ocJunction, "J1", 0},  {ocJunction, "J2", -1}, {ocJunction, "J3", 1},
      {ocOutfall, "O1", 2},   {ocDivider, "D1", -1},  {ocStorage, "T1", 3},
      {ocConduit, "C1", 0},   {ocConduit, "C2", 1},   {ocPump, "P1", 2},
      {ocOrifice, "R1", 3},   {ocWeir, "W1", 4},      {ocOutlet, "X1", 5},
  };
  for (const auto& c : cases) EXPECT_EQ(Object(c.cat, c.id)->OutFileIndex, c.expected) << c.id;
}

TEST_F(ResultsTest, ClosingForgetsPositionsAndFlags) {
  OpenRun();
  // Set so the test can see that closing clears it.
  ResultsOutOfDate = true;
  CloseResults(p);
  EXPECT_EQ(Object(ocJunction, "J1")->OutFileIndex, -1);
  EXPECT_EQ(Object(ocOutlet, "X1")->OutFileIndex, -1);
  EXPECT_EQ(Object(ocSubcatch, "S1")->OutFileIndex, -1);
  EXPECT_FALSE(ResultsFile().IsOpen());
  EXPECT_FALSE(ResultsAvailable);
  EXPECT_FALSE(ResultsOutOfDate);
  EXPECT_EQ(RunState, runNotDone);
  // With nothing open, even the system value is missing.
  EXPECT_EQ(GetValue(SYS, 0, 0, nullptr), MISSING_VALUE);
}

TEST_F(ResultsTest, FileNotMatchingTheReportedObjectsIsNotOpened) {
  // Three subcatchments are now reported, but the file holds two, so the counts disagree.
  p.ReportSelection.All[rkSubcatch] = true;  // three reported, two in the file
  ASSERT_EQ(CheckResultsFile(WriteResults("run.out", Shape(), ProjectValue)), runOk);
  ResultsAvailable = true;
  EXPECT_FALSE(OpenResults(p));
  // A refused file also clears the availability flag and leaves every object unnumbered.
  EXPECT_FALSE(ResultsAvailable);
  EXPECT_FALSE(ResultsFile().IsOpen());
  EXPECT_EQ(Object(ocSubcatch, "S1")->OutFileIndex, -1);
  EXPECT_EQ(Object(ocJunction, "J1")->OutFileIndex, -1);
}

TEST_F(ResultsTest, ValuesAndTheirTexts) {
  OpenRun();
  // Node J3 is the second reported node: 10000 + 100 + code 0 + period 2 / 4.
  EXPECT_EQ(GetValue(NODES, 0, 2, Object(ocJunction, "J3")), 10100.5f);
  EXPECT_EQ(Text(2, 2, ocJunction, "J3"), "10100.50");
  // View variable 3 reads code 1: T1 is the fourth reported node, so 10000 + 300 + 1 + 1 / 4.
  EXPECT_EQ(Text(3, 1, ocStorage, "T1"), "10301.25");
  // Subcatchment view variable 6 reads code 1 of S3, the second reported subcatchment: 100 + 1.
  EXPECT_EQ(Text(6, 0, ocSubcatch, "S3"), "101.00");
  // Link view variable 4 is the flow: -5 × (1 + 1) for C1 in period 1.
  EXPECT_EQ(Text(4, 1, ocConduit, "C1"), "-10.00");
  EXPECT_EQ(GetValue(SYS, 3, 1, nullptr), 30003.25f);
  // The first pollutant follows the fixed variables; a second one is not in the file.
  EXPECT_EQ(Text(8, 0, ocJunction, "J1"), "10006.00");
  EXPECT_EQ(Text(9, 0, ocJunction, "J1"), "#N/A");
  // For links, view variable 9 is the first pollutant at code 5, after five fixed variables: 20000
  // + 100 + 5.
  EXPECT_EQ(Text(9, 0, ocConduit, "C2"), "20105.00");

  // Unreported objects, periods outside the run and no variable.
  EXPECT_EQ(GetValue(NODES, 0, 0, Object(ocJunction, "J2")), MISSING_VALUE);
  EXPECT_EQ(GetValue(NODES, 0, 0, nullptr), MISSING_VALUE);
  // 5 is not an object kind.
  EXPECT_EQ(GetValue(5, 0, 0, Object(ocJunction, "J1")), MISSING_VALUE);
  EXPECT_EQ(Text(2, 0, ocJunction, "J2"), "#N/A");
  EXPECT_EQ(Text(2, 0, ocDivider, "D1"), "#N/A");
  EXPECT_EQ(Text(5, 0, ocSubcatch, "S2"), "#N/A");
  EXPECT_EQ(Text(2, 3, ocJunction, "J1"), "#N/A");
  EXPECT_EQ(Text(2, -1, ocJunction, "J1"), "#N/A");
  // View variable 0 selects no variable.
  EXPECT_EQ(Text(0, 0, ocJunction, "J1"), "#N/A");
  ResultsAvailable = false;
  // Without available results, every output text is #N/A.
  EXPECT_EQ(Text(2, 0, ocJunction, "J1"), "#N/A");
}

TEST_F(ResultsTest, InputVariablesNeedNoResults) {
  // No results file is opened here; input view variables read object properties only.
  SetProp(ocSubcatch, "S2", SUBCATCH_AREA_INDEX, "12.50");
  SetProp(ocJunction, "J2", NODE_INVERT_INDEX, "9");
  SetProp(ocJunction, "J1", NODE_INVERT_INDEX, "10");
  SetProp(ocConduit, "C1", CONDUIT_GEOM1_INDEX, "1.5");
  SetProp(ocConduit, "C1", CONDUIT_INLET_HT_INDEX, "0.5");
  SetProp(ocConduit, "C1", CONDUIT_OUTLET_HT_INDEX, "0");
  SetProp(ocConduit, "C1", CONDUIT_LENGTH_INDEX, "100");
  EXPECT_EQ(Text(1, 0, ocSubcatch, "S2"), "12.50");  // the text as it stands
  EXPECT_EQ(Text(1, 0, ocJunction, "J2"), "9");
  EXPECT_EQ(Text(1, 0, ocConduit, "C1"), "1.5");
  EXPECT_EQ(Text(1, 0, ocPump, "P1"), "#N/A");      // only conduits have link input values
  EXPECT_EQ(Text(3, 0, ocWeir, "W1"), "#N/A");

  struct Case {
    const char* length;
    const char* text;
  } slopes[] = {
      {"100", "1.50"},   // drop 1.5 over the horizontal run of a 100 long conduit
      {"1", "150.00"},   // a length not above the drop is taken as the run
      {"0", "0.00"},
      {"long", "0.00"},
  };
  // The slope takes the drop between conduit ends, invert plus offset: (10 + 0.5) - (9 + 0) = 1.5,
  // as a percentage. A length of 100 gives 1.50 and a length of 1 gives 150.00; zero or
  // non-numeric lengths give 0.00.
  for (const auto& c : slopes) {
    SetProp(ocConduit, "C1", CONDUIT_LENGTH_INDEX, c.length);
    EXPECT_EQ(Text(3, 0, ocConduit, "C1"), c.text) << c.length;
  }
}

TEST_F(ResultsTest, ObjectValueLabels) {
  OpenRun();
  SetProp(ocSubcatch, "S2", SUBCATCH_AREA_INDEX, "12.50");
  TPollutant& tss = p.AddDataObject<TPollutant>(ocPollutant, "TSS");
  // Props[0] supplies the unit shown after a pollutant value.
  tss.Props[0] = "UG/L";
  struct Case {
    std::string flowUnits;
    int cat;
    const char* id;
    int viewVar;
    const char* title;
    const char* value;
  } cases[] = {
      {"LPS", ocJunction, "J1", 2, " Nudo J1 ", "10000.00 m"},
      {"CFS", ocJunction, "J1", 2, " Nudo J1 ", "10000.00 ft"},
      {"CFS", ocJunction, "J1", 5, " Nudo J1 ", "10003.00 CFS"},
      {"LPS", ocJunction, "J1", 8, " Nudo J1 ", "10006.00 UG/L"},
      {"LPS", ocJunction, "J2", 2, " Nudo J2 ", "#N/A m"},
      {"mld", ocSubcatch, "S2", 1, " Cuenca S2 ", "12.50 ha"},
      {"MGD", ocSubcatch, "S2", 1, " Cuenca S2 ", "12.50 ac"},
      {"LPS", ocConduit, "C1", 7, " Conducto C1 ", "20003.00 "},
      {"LPS", ocStorage, "T1", 0, " Depósito T1 ", ""},
  };
  // LPS and mld give metres and hectares, CFS and MGD feet and acres. Node view variable 5 takes
  // the flow units themselves, an unreported node keeps its unit after #N/A, a link variable
  // without a unit leaves a trailing space, and view variable 0 gives an empty value.
  for (const Case& c : cases) {
    p.Options.Props[FLOW_UNITS_INDEX] = c.flowUnits;
    TValueLabel label = GetObjectValueLabel(p, c.cat, Index(c.cat, c.id), c.viewVar, 0);
    EXPECT_EQ(label.Title, c.title);
    EXPECT_EQ(label.Value, c.value) << c.id << " " << c.viewVar;
  }
}

TEST_F(ResultsTest, PeriodValuesOfAnOutputVariable) {
  OpenRun();
  std::vector<float> values = {42.0f};
  // The vector is resized to the four reported nodes and filled with code 1 of period 1.
  ASSERT_TRUE(GetPeriodValues(NODES, 3, 1, values));
  ASSERT_EQ(values.size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(values[i], PlaceValue(NODES, i, 1, 1));
  values = {42.0f};
  // Each failing call here and below leaves the vector as it was: no variable, an input variable,
  // a period past the run, the system kind.
  EXPECT_FALSE(GetPeriodValues(NODES, 0, 1, values));
  EXPECT_FALSE(GetPeriodValues(NODES, 1, 1, values));  // an input variable
  EXPECT_FALSE(GetPeriodValues(NODES, 3, 3, values));
  EXPECT_FALSE(GetPeriodValues(SYS, 3, 0, values));
  EXPECT_EQ(values, std::vector<float>{42.0f});
}

TEST_F(ResultsTest, VariableRanges) {
  OpenRun();
  SetProp(ocJunction, "J1", NODE_INVERT_INDEX, "10");
  SetProp(ocJunction, "J2", NODE_INVERT_INDEX, "9");
  SetProp(ocJunction, "J3", NODE_INVERT_INDEX, "-30");
  SetProp(ocDivider, "D1", NODE_INVERT_INDEX, "abc");
  SetProp(ocStorage, "T1", NODE_INVERT_INDEX, "");
  SetProp(ocOutfall, "O1", NODE_INVERT_INDEX, "5");
  SetProp(ocConduit, "C1", CONDUIT_GEOM1_INDEX, "-2");
  SetProp(ocConduit, "C2", CONDUIT_GEOM1_INDEX, "3");
  SetProp(ocPump, "P1", CONDUIT_GEOM1_INDEX, "50");  // pumps are not scanned
  // Node view variable 2 runs from J1 (10000) to T1 (10300), plus period / 4. Absolute flows 5,
  // 0.001, 3, 0.004, 120 and 0 give 0 to 120, doubled in period 1. Inverts 10, 9, 30 and 5 give 5
  // to 30, skipping "abc" and the empty text, and conduit values -2 and 3 keep their sign.
  struct Case {
    int kind, viewVar, period;
    float min, max;
  } cases[] = {
      {NODES, 2, 0, 10000.0f, 10300.0f},
      {NODES, 2, 2, 10000.5f, 10300.5f},
      {LINKS, 4, 0, 0.0f, 120.0f},     // flows taken as absolute values
      {LINKS, 4, 1, 0.0f, 240.0f},
      {NODES, 1, 0, 5.0f, 30.0f},      // node inputs as absolute values, non-numbers skipped
      {LINKS, 1, 0, -2.0f, 3.0f},      // conduit inputs as they are
  };
  for (const Case& c : cases) {
    TValueRange r = GetVariableRange(p, c.kind, c.viewVar, c.period);
    EXPECT_EQ(r.Min, c.min) << c.kind << " " << c.viewVar << " " << c.period;
    EXPECT_EQ(r.Max, c.max) << c.kind << " " << c.viewVar << " " << c.period;
  }
  // A period past the run, or view variable 0, leaves Max at MISSING.
  EXPECT_EQ(GetVariableRange(p, NODES, 2, 3).Max, MISSING_VALUE);
  EXPECT_EQ(GetVariableRange(p, SUBCATCHMENTS, 0, 0).Max, MISSING_VALUE);
}

TEST_F(ResultsTest, ColourIndicesOfInputVariables) {
  TMapLegend quarters = DefaultLegend(SUBCATCHMENTS, 1);  // 25, 50, 75, 100
  for (auto [id, area] : {std::pair{"S1", "10"}, {"S2", "-25"}, {"S3", "100"}})
    SetProp(ocSubcatch, id, SUBCATCH_AREA_INDEX, area);
  // The index is the number of breaks not above the value: S1 at 10 passes none (0), S2 at |-25| =
  // 25 passes one (1), S3 at 100 passes all four (4).
  SetColorIndices(p, SUBCATCHMENTS, 1, 0, quarters);
  EXPECT_EQ(Legend(ocSubcatch, "S1"), 0);
  EXPECT_EQ(Legend(ocSubcatch, "S2"), 1);  // subcatchment values as absolute values
  EXPECT_EQ(Legend(ocSubcatch, "S3"), 4);

  TMapLegend signedBreaks;
  signedBreaks.Intervals = {-40, -20, 0, 10};
  signedBreaks.Nintervals = 4;
  SetProp(ocJunction, "J1", NODE_INVERT_INDEX, "10");
  SetProp(ocJunction, "J2", NODE_INVERT_INDEX, "9");
  SetProp(ocJunction, "J3", NODE_INVERT_INDEX, "-30");
  SetProp(ocDivider, "D1", NODE_INVERT_INDEX, "abc");
  // J3 at -30 passes only -40 (1), J1 at 10 passes all four (4), and a non-numeric invert gets -1.
  SetColorIndices(p, NODES, 1, 0, signedBreaks);
  EXPECT_EQ(Legend(ocJunction, "J3"), 1);  // node values keep their sign
  EXPECT_EQ(Legend(ocJunction, "J1"), 4);
  EXPECT_EQ(Legend(ocDivider, "D1"), -1);

  // C1 falls 1.5 over 100; C2 rises 39 from J3 to J2.
  SetProp(ocConduit, "C1", CONDUIT_INLET_HT_INDEX, "0.5");
  SetProp(ocConduit, "C1", CONDUIT_LENGTH_INDEX, "100");
  SetProp(ocConduit, "C2", CONDUIT_LENGTH_INDEX, "100");
  TMapLegend slopes;
  slopes.Intervals = {-1, 0, 1, 2};
  slopes.Nintervals = 4;
  // C1's slope of 1.5 passes -1, 0 and 1 (3); C2's negative slope lies below every break (0).
  SetColorIndices(p, LINKS, 3, 0, slopes);
  EXPECT_EQ(Legend(ocConduit, "C1"), 3);
  EXPECT_EQ(Legend(ocConduit, "C2"), 0);  // the slope keeps its sign
  EXPECT_EQ(Legend(ocPump, "P1"), -1);    // only conduits have input values

  // View variable 0 sets the index to -1.
  SetColorIndices(p, LINKS, 0, 0, slopes);
  EXPECT_EQ(Legend(ocConduit, "C1"), -1);
}

TEST_F(ResultsTest, ColourIndicesOfResults) {
  OpenRun();
  TMapLegend flows;
  flows.Intervals = {1, 2, 4, 100};
  flows.Nintervals = 4;
  // Absolute period-0 flows 5, 0.001, 3, 0.004, 120 and 0 against breaks 1, 2, 4, 100 give 3, 0,
  // 2, 0, 4, 0.
  SetColorIndices(p, LINKS, 4, 0, flows);
  const TObjectCase cases[] = {{ocConduit, "C1", 3}, {ocConduit, "C2", 0}, {ocPump, "P1", 2},
               {ocOrifice, "R1", 0}, {ocWeir, "W1", 4},    {ocOutlet, "X1", 0}};
  for (const auto& c : cases) EXPECT_EQ(Legend(c.cat, c.id), c.expected) << c.id;

  SetColorIndices(p, NODES, 2, 0, DefaultLegend(NODES, 2));
  EXPECT_EQ(Legend(ocJunction, "J1"), 4);
  EXPECT_EQ(Legend(ocJunction, "J2"), -1);  // not reported
  EXPECT_EQ(Legend(ocDivider, "D1"), -1);

  // A query: absolute flows below 1, so the flow of -5 does not match.
  TQueryTest below{qrBelow, 1.0f};
  // Under a query the index becomes 1 for objects that satisfy it and -1 for the rest; C2, R1 and
  // X1 have absolute flows below 1.
  SetColorIndices(p, LINKS, 4, 0, flows, &below);
  const int matches[] = {-1, 1, -1, 1, -1, 1};
  for (std::size_t k = 0; k < std::size(cases); ++k) EXPECT_EQ(Legend(cases[k].cat, cases[k].id), matches[k]);
  TQueryTest equal{qrEqual, 3.0f};
  // Only P1's flow of 3 is equal to 3.
  SetColorIndices(p, LINKS, 4, 0, flows, &equal);
  EXPECT_EQ(Legend(ocPump, "P1"), 1);
  EXPECT_EQ(Legend(ocConduit, "C1"), -1);

  // A period outside the run, and results no longer available.
  SetColorIndices(p, LINKS, 4, 3, flows);
  EXPECT_EQ(Legend(ocWeir, "W1"), -1);
  ResultsAvailable = false;
  SetColorIndices(p, NODES, 2, 0, DefaultLegend(NODES, 2));
  EXPECT_EQ(Legend(ocJunction, "J1"), -1);
}

TEST_F(ResultsTest, FlowDirections) {
  OpenRun();
  // For period-0 flows, C1's -5 gives 2, the positive flows of P1 and W1 give 1, and flows of
  // magnitude 0.004 or less give 0.
  SetLinkDirections(4, 0);
  const TObjectCase cases[] = {{ocConduit, "C1", 2}, {ocConduit, "C2", 0}, {ocPump, "P1", 1},
               {ocOrifice, "R1", 0}, {ocWeir, "W1", 1},    {ocOutlet, "X1", 0}};
  auto direction = [&](int cat, const char* id) { return LinkFlowDirection(*p.LinkAt(cat, Index(cat, id))); };
  for (const auto& c : cases) EXPECT_EQ(direction(c.cat, c.id), c.expected) << c.id;
  // With no variable every link gets 1, and after closing the results C1 does too.
  SetLinkDirections(0, 0);
  for (const auto& c : cases) EXPECT_EQ(direction(c.cat, c.id), 1) << c.id;
  SetLinkDirections(4, 0);
  CloseResults(p);
  EXPECT_EQ(direction(ocConduit, "C1"), 1);
}

TEST(RunOutcome, JudgedFromTheReportAndResultsFiles) {
  std::string folder = ScratchFolder();
  bench::TResultsShape good;
  good.Count = {1, 1, 1};
  std::string goodResults = WriteResults("good.out", good);
  good.ErrorCode = 1;
  std::string failedResults = WriteResults("failed.out", good);
  good.ErrorCode = 0;
  good.Version = 50019;
  std::string newerResults = WriteResults("newer.out", good);
  WriteText(folder + "report.rpt", "Informe\n");
  WriteText(folder + "empty.rpt", "");
  struct Case {
    std::string report, results;
    TRunState expected;
  } cases[] = {
      {folder + "report.rpt", goodResults, runOk},
      {folder + "report.rpt", failedResults, runFailed},
      {folder + "report.rpt", newerResults, runBadVersion},
      {folder + "report.rpt", folder + "absent.out", runFailed},
      {folder + "absent.rpt", goodResults, runSystemError},
      {folder + "empty.rpt", goodResults, runSystemError},
      {"", goodResults, runSystemError},
  };
  // A missing, empty or unnamed report gives runSystemError even beside good results. Otherwise
  // the verdict is the results file's own.
  for (const Case& c : cases) {
    ResetGlobals();
    // Starting from another state shows that CheckRunOutcome overwrites RunState.
    RunState = runStopRequested;
    RunReportFile = c.report;
    RunResultsFile = c.results;
    EXPECT_EQ(CheckRunOutcome(), c.expected) << c.report << " " << c.results;
    EXPECT_EQ(RunState, c.expected);
    EXPECT_EQ(ResultsFile().IsOpen(), c.expected == runOk);
  }
  // Closes the results file that the runOk case left open.
  TProject project;
  CloseResults(project);
}

namespace {

// A run's files in the temporary folder and a project folder to keep them in.
struct KeepTest : ResultsTest {
  // Run files with temporary names are judged and opened as after a real run, so each test starts
  // with open results outside the project folder.
  void SetUp() override {
    ResultsTest::SetUp();
    std::string temp = ScratchFolder();
    project = ScratchFolder() + "plan.inp";
    RunReportFile = temp + "nimb1";
    RunResultsFile = temp + "nimb2";
    WriteText(RunReportFile, "Informe de la simulación\n");
    std::filesystem::copy_file(WriteResults("run.out", Shape(), ProjectValue), RunResultsFile);
    ASSERT_EQ(CheckRunOutcome(), runOk);
    ResultsAvailable = true;
    ASSERT_TRUE(OpenResults(p));
  }
  std::string project;
};

}  // namespace

TEST_F(KeepTest, ResultsMoveBesideTheProjectAndStayReadable) {
  std::string tempReport = RunReportFile, tempResults = RunResultsFile;
  // Keeping moves both files to the project's name with .rpt and .out, removes the temporary ones
  // and repoints the open results file, so values still read.
  ASSERT_TRUE(KeepResults(project));
  EXPECT_TRUE(ResultsSaved);
  EXPECT_EQ(RunReportFile, ChangeFileExt(project, ".rpt"));
  EXPECT_EQ(RunResultsFile, ChangeFileExt(project, ".out"));
  EXPECT_FALSE(FileExists(tempReport));
  EXPECT_FALSE(FileExists(tempResults));
  EXPECT_EQ(ReadText(RunReportFile), "Informe de la simulación\n");
  EXPECT_EQ(ResultsFile().Path(), RunResultsFile);
  EXPECT_EQ(Text(2, 2, ocJunction, "J3"), "10100.50");

  // Keeping again finds the files already in place and moves nothing.
  auto written = std::filesystem::last_write_time(RunResultsFile);
  ASSERT_TRUE(KeepResults(project));
  EXPECT_TRUE(ResultsSaved);
  // An unchanged modification time shows the results file was not rewritten.
  EXPECT_EQ(std::filesystem::last_write_time(RunResultsFile), written);
  EXPECT_EQ(ReadText(RunReportFile), "Informe de la simulación\n");
}

TEST_F(KeepTest, KeptResultsAreTakenUpAgain) {
  ASSERT_TRUE(KeepResults(project));
  CloseResults(p);
  RunReportFile.clear();
  RunResultsFile.clear();
  // Clears all that keeping set, so UseKeptResults alone has to restore it.
  ResultsSaved = false;

  ASSERT_TRUE(UseKeptResults(project));
  EXPECT_EQ(RunState, runOk);
  EXPECT_TRUE(ResultsSaved);
  EXPECT_EQ(RunReportFile, ChangeFileExt(project, ".rpt"));
  EXPECT_EQ(RunResultsFile, ChangeFileExt(project, ".out"));
  // Taking up kept files restores the run state and file names but does not open the results; that
  // still needs the flag and OpenResults.
  ResultsAvailable = true;
  ASSERT_TRUE(OpenResults(p));
  EXPECT_EQ(Text(2, 2, ocJunction, "J3"), "10100.50");
}

TEST_F(KeepTest, IncompleteKeptResultsAreNotTakenUp) {
  ASSERT_TRUE(KeepResults(project));
  CloseResults(p);
  // A 100-byte results file fails the check, so the run is marked failed and nothing is taken up.
  std::filesystem::resize_file(ChangeFileExt(project, ".out"), 100);
  EXPECT_FALSE(UseKeptResults(project));
  EXPECT_FALSE(ResultsSaved);
  EXPECT_EQ(RunState, runFailed);

  std::filesystem::remove(ChangeFileExt(project, ".rpt"));
  RunState = runNotDone;
  // Without the report the call fails and leaves RunState as it was.
  EXPECT_FALSE(UseKeptResults(project));
  EXPECT_EQ(RunState, runNotDone);
}

TEST_F(KeepTest, ProjectNamedLikeItsResultsKeepsNothing) {
  // Complete kept files lie beside the project, under the names a project
  // called "plan.out" or "plan.rpt" would derive.
  ASSERT_TRUE(KeepResults(project));
  // Each name is the project's name with a results extension, in either case. Keeping or taking up
  // under it fails and clears ResultsSaved, and the kept files stay in place.
  for (const char* name : {"plan.out", "PLAN.OUT", "plan.rpt"}) {
    std::string file = ExtractFileDir(project) + name;
    ResultsSaved = true;
    EXPECT_FALSE(KeepResults(file)) << name;
    EXPECT_FALSE(ResultsSaved);
    ResultsSaved = true;
    EXPECT_FALSE(UseKeptResults(file)) << name;
    EXPECT_FALSE(ResultsSaved);
  }
  EXPECT_TRUE(FileExists(ChangeFileExt(project, ".rpt")));
  EXPECT_TRUE(FileExists(ChangeFileExt(project, ".out")));
}
