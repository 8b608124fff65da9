// A node's inflows and treatment as their dialogs hold them: load and
// store without change, the rules of what is kept, the lists written to
// and read back from the project file, and the undoable edit.
#include <gtest/gtest.h>

#include <fstream>

#include "EditTestSupport.h"
#include "editing/Uinflowsdata.h"

using namespace nimb;
using namespace nimb::test;

namespace {

// A network with two pollutants and every kind of inflow, in the form the
// program writes it.
const char* const InflowProject =
    "[OPTIONS]\nFLOW_UNITS LPS\n"
    "[JUNCTIONS]\nJ1 10 2\nJ2 9 2\nJ3 8 2\n"
    "[OUTFALLS]\nO1 7 FREE\n"
    "[CONDUITS]\nC1 J1 J2 100 0.01 0 0\nC2 J2 J3 100 0.01 0 0\nC3 J3 O1 100 0.01 0 0\n"
    "[XSECTIONS]\nC1 CIRCULAR 1 0 0 0\nC2 CIRCULAR 1 0 0 0\nC3 CIRCULAR 1 0 0 0\n"
    "[POLLUTANTS]\nTSS MG/L 0 0 0 0\nBOD MG/L 0 0 0 0\n"
    "[PATTERNS]\nDiario DAILY 1 1 1 1 1 1 1\nHorario HOURLY 1\n"
    "[TIMESERIES]\nHidro 0:00 0\nHidro 1:00 50\n"
    "[INFLOWS]\nJ1 FLOW Hidro FLOW 1.0 2 0.5 Diario\nJ1 TSS \"\" MASS 2.5 1.0 4\n"
    "[DWF]\nJ2 FLOW 0.03 \"Diario\" \"Horario\"\nJ2 BOD 5\n"
    "[RDII]\nJ3 UH1 12.5\n"
    "[TREATMENT]\nJ2 TSS C = TSS * (1 - 0.5)\n";

// Each test starts from InflowProject. Read clears the project, writes the text to a scratch file
// and reads it back with no errors allowed, then calls InitFixedPages. The same routine reads the
// saved text into a second project.
struct InflowsTest : ::testing::Test {
  void SetUp() override {
    ResetGlobals();
    ASSERT_TRUE(Read(Project, InflowProject));
  }
  static bool Read(TProject& project, const std::string& text) {
    project.ClearAll();
    project.SetDefaultProps();
    const std::string file = ScratchFolder() + "aportes.inp";
    std::ofstream(file, std::ios::binary) << text;
    TReadReport report;
    bool ok = ReadInputFile(project, file, report);
    EXPECT_EQ(report.ErrorCount, 0) << (report.ErrorLines.empty() ? "" : report.ErrorLines[0]);
    project.InitFixedPages();
    return ok;
  }
  TNode& Node(const std::string& id) { return *Project.FindNode(id); }

  TRecorder Recorder;
  TProject Project;
  // History is built from Project, so Project must be declared above it to be constructed first.
  TEditHistory History{Project};
};

}  // namespace

// Constituents are FLOW followed by the pollutants in file order. Every node gets one direct and
// one dry-weather slot per constituent, even with no inflows, and load then store leaves the lists
// and the YES/NO flags unchanged.
TEST_F(InflowsTest, LoadShowsEveryConstituentAndStoreGivesTheListsBack) {
  for (const char* id : {"J1", "J2", "J3", "O1"}) {
    TNode& node = Node(id);
    const TNode before = node;
    const TNodeInflows in = LoadNodeInflows(Project, node);
    ASSERT_EQ(in.Constituents, (std::vector<std::string>{"FLOW", "TSS", "BOD"}));
    ASSERT_EQ(in.Direct.size(), 3u);
    ASSERT_EQ(in.DryWeather.size(), 3u);
    StoreNodeInflows(in, node);
    EXPECT_EQ(node.DirectInflows, before.DirectInflows) << id;
    EXPECT_EQ(node.DryWeatherInflows, before.DryWeatherInflows) << id;
    EXPECT_EQ(node.RdiiInflow, before.RdiiInflow) << id;
    EXPECT_EQ(node.Props[NODE_INFLOWS_INDEX], before.Props[NODE_INFLOWS_INDEX]) << id;
    StoreTreatments(Project, LoadTreatments(Project, node), node);
    EXPECT_EQ(node.Treatments, before.Treatments) << id;
    EXPECT_EQ(node.Props[NODE_TREAT_INDEX], before.Props[NODE_TREAT_INDEX]) << id;
  }
  const TNodeInflows j1 = LoadNodeInflows(Project, Node("J1"));
  EXPECT_EQ(j1.Direct[0].Series, "Hidro");
  EXPECT_EQ(j1.Direct[0].Pattern, "Diario");
  EXPECT_EQ(j1.Direct[1].Type, "MASS");
  EXPECT_EQ(InflowTypeIndex(j1.Direct[1].Type), 1);
  EXPECT_EQ(j1.Direct[1].Baseline, "4");
  // A constituent without a direct inflow has the defaults.
  EXPECT_EQ(j1.Direct[2].Type, "CONCEN");
  EXPECT_EQ(j1.Direct[2].ScaleFactor, "1.0");
  EXPECT_EQ(j1.Direct[2].MassFactor, "1.0");
  const TNodeInflows j2 = LoadNodeInflows(Project, Node("J2"));
  EXPECT_EQ(j2.DryWeather[0].Average, "0.03");
  EXPECT_EQ(j2.DryWeather[0].Patterns[1], "Horario");
  EXPECT_EQ(j2.DryWeather[2].Average, "5");
  // There is one treatment expression per pollutant, blank where none is given.
  EXPECT_EQ(LoadTreatments(Project, Node("J2")), (std::vector<std::string>{"C = TSS * (1 - 0.5)", ""}));
  const TNodeInflows j3 = LoadNodeInflows(Project, Node("J3"));
  EXPECT_EQ(j3.UnitHydrograph, "UH1");
  EXPECT_EQ(j3.SewershedArea, "12.5");
}

TEST_F(InflowsTest, WhatIsKept) {
  TNode& j1 = Node("J1");
  TNodeInflows in = LoadNodeInflows(Project, j1);
  // A series without a baseline loses the baseline pattern.
  in.Direct[0].Baseline = " ";
  // No series and no baseline: the inflow goes, whatever its factors.
  in.Direct[1].Baseline = "";
  in.Direct[1].ScaleFactor = "7";
  // An average of 0 is kept; an empty one removes the entry.
  in.DryWeather[0].Average = "0";
  in.DryWeather[0].Patterns[2] = " Horario ";
  in.DryWeather[1].Average = "";
  in.DryWeather[1].Patterns[0] = "Diario";
  StoreNodeInflows(in, j1);
  // Stored entries are "constituent=" followed by fields joined by "\r". The blank baseline leaves
  // its own field and the pattern field empty. The pattern is trimmed, and the dry-weather entry
  // with no average goes despite its pattern.
  EXPECT_EQ(j1.DirectInflows, (std::vector<std::string>{"FLOW=Hidro\rFLOW\r1.0\r2\r\r"}));
  EXPECT_EQ(j1.DryWeatherInflows, (std::vector<std::string>{"FLOW=0\r\r\rHorario"}));

  // Clearing the unit hydrograph group removes the last inflow of J3.
  TNode& j3 = Node("J3");
  in = LoadNodeInflows(Project, j3);
  in.UnitHydrograph = "  ";
  StoreNodeInflows(in, j3);
  EXPECT_TRUE(j3.RdiiInflow.empty());
  EXPECT_EQ(j3.Props[NODE_INFLOWS_INDEX], "NO");

  // Blank expressions are dropped; others are kept as typed.
  TNode& j2 = Node("J2");
  // Expressions pair with pollutants by position, so the blank first one, TSS, is dropped and BOD
  // keeps its text with the leading space. The node's treatment flag is YES while any expression
  // remains.
  StoreTreatments(Project, {"   ", " R = 0.75 * R_TSS"}, j2);
  EXPECT_EQ(j2.Treatments, (std::vector<std::string>{"BOD= R = 0.75 * R_TSS"}));
  EXPECT_EQ(j2.Props[NODE_TREAT_INDEX], "YES");
  StoreTreatments(Project, {"", ""}, j2);
  EXPECT_EQ(j2.Props[NODE_TREAT_INDEX], "NO");
}

TEST_F(InflowsTest, InflowsWrittenToTheFileReadBackTheSame) {
  TNode& j3 = Node("J3");
  TNodeInflows in = LoadNodeInflows(Project, j3);
  in.Direct[0] = {"Hidro", "FLOW", "1.0", "0.5", "2", "Horario"};
  in.Direct[2] = {"", "MASS", "3", "1.0", "0.1", ""};
  in.DryWeather[1] = {"12", {"", "Diario", "", ""}};
  in.UnitHydrograph = "UH2";
  in.SewershedArea = "3.5";
  // Nodes are addressed by class and list position, hence IndexOf.
  ASSERT_TRUE(ApplyNodeInflows(History, ocJunction, Project.Lists[ocJunction].IndexOf("J3"), in));
  ASSERT_TRUE(ApplyTreatments(History, ocJunction, Project.Lists[ocJunction].IndexOf("J3"), {"", "R = 0.2"}));

  TProject back;
  ASSERT_TRUE(Read(back, SavedText(Project)));
  // Saving and reading back into a second project gives the same lists and flags for every
  // junction.
  for (const char* id : {"J1", "J2", "J3"}) {
    const TNode& a = Node(id);
    const TNode& b = *back.FindNode(id);
    EXPECT_EQ(b.DirectInflows, a.DirectInflows) << id;
    EXPECT_EQ(b.DryWeatherInflows, a.DryWeatherInflows) << id;
    EXPECT_EQ(b.RdiiInflow, a.RdiiInflow) << id;
    EXPECT_EQ(b.Treatments, a.Treatments) << id;
    EXPECT_EQ(b.Props[NODE_INFLOWS_INDEX], a.Props[NODE_INFLOWS_INDEX]) << id;
    EXPECT_EQ(b.Props[NODE_TREAT_INDEX], a.Props[NODE_TREAT_INDEX]) << id;
  }
  const TNodeInflows read = LoadNodeInflows(back, *back.FindNode("J3"));
  EXPECT_EQ(read.Direct[0].Pattern, "Horario");
  EXPECT_EQ(read.Direct[2].Type, "MASS");
  EXPECT_EQ(read.DryWeather[1].Patterns[1], "Diario");
  EXPECT_EQ(read.UnitHydrograph, "UH2");
}

TEST_F(InflowsTest, OneUndoableEditPerDialog) {
  const int j1 = Project.Lists[ocJunction].IndexOf("J1");
  const TNode before = Node("J1");
  TNodeInflows in = LoadNodeInflows(Project, Node("J1"));
  // Applying unchanged data returns false and records no step.
  EXPECT_FALSE(ApplyNodeInflows(History, ocJunction, j1, in));
  EXPECT_FALSE(ApplyTreatments(History, ocJunction, j1, LoadTreatments(Project, Node("J1"))));
  EXPECT_EQ(History.Count(), 0);

  // Clearing both direct inflows leaves J1 with none, as it has no other inflows, so its flag
  // becomes NO. One step is recorded, and Undo restores the list and "YES".
  in.Direct[0].Series = "";
  in.Direct[0].Baseline = "";
  in.Direct[1].Baseline = "";
  ASSERT_TRUE(ApplyNodeInflows(History, ocJunction, j1, in));
  EXPECT_EQ(History.Count(), 1);
  EXPECT_EQ(Node("J1").Props[NODE_INFLOWS_INDEX], "NO");
  EXPECT_TRUE(Node("J1").DirectInflows.empty());
  History.Undo();
  EXPECT_EQ(Node("J1").DirectInflows, before.DirectInflows);
  EXPECT_EQ(Node("J1").Props[NODE_INFLOWS_INDEX], "YES");
}
