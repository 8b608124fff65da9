// The commands of the reporting options window: each one undoable step on
// the report selection, which the project file keeps.
#include <gtest/gtest.h>

#include "EditTestSupport.h"
#include "editing/Ureporting.h"
#include "model/Uutils.h"

using namespace nimb;
using namespace nimb::test;

namespace {

// The report section's lines of a saved project.
std::vector<std::string> ReportLines(const TProject& project) {
  // Lines are split on '\n' with any trailing '\r' removed. Any line starting with '[' opens or
  // closes the section. Kept lines are re-tokenized and joined with single spaces, so the
  // comparisons do not depend on column spacing.
  std::vector<std::string> lines = SplitText(SavedText(project), '\n');
  std::vector<std::string> section;
  bool in = false;
  for (std::string line : lines) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind('[', 0) == 0) in = line == "[REPORT]";
    else if (in && !line.empty()) section.push_back(JoinText(Tokenize(line), " "));
  }
  return section;
}

}  // namespace

// Storage units map to nodes and outlets to links. Rain gages belong to no kind and give -1.
TEST(ReportingCommands, ObjectsMustFitThePage) {
  EXPECT_EQ(ReportKindOf(ocSubcatch), rkSubcatch);
  EXPECT_EQ(ReportKindOf(ocStorage), rkNode);
  EXPECT_EQ(ReportKindOf(ocOutlet), rkLink);
  EXPECT_EQ(ReportKindOf(ocRainGage), -1);
  EXPECT_EQ(CheckReportObject(rkNode, ocDivider), "");
  EXPECT_EQ(CheckReportObject(rkSubcatch, ocJunction), "Debe seleccionar una subcuenca.");
  EXPECT_EQ(CheckReportObject(rkNode, ocConduit), "Debe seleccionar un nudo.");
  EXPECT_EQ(CheckReportObject(rkLink, ocOptions), "Debe seleccionar una línea.");
}

TEST_F(EditTest, ReportingCommandsAreUndoableAndReachTheFile) {
  TReportSelection& s = Project.ReportSelection;
  ASSERT_TRUE(s.All[rkNode]);
  // The second call changes nothing, so it returns false and records no step.
  EXPECT_TRUE(SetReportAll(History, rkNode, false));
  EXPECT_FALSE(SetReportAll(History, rkNode, false));
  // The repeated "Pozo1" is added too, making 6 steps. Deleting index 2 removes that duplicate, so
  // the count is 1 + 6 + 1 = 8.
  for (const char* id : {"Pozo1", "Pozo2", "Pozo1", "Pozo3", "Pozo4", "Pozo5"}) AddReportId(History, rkNode, id);
  DeleteReportId(History, rkNode, 2);
  EXPECT_EQ(s.Ids[rkNode], (std::vector<std::string>{"Pozo1", "Pozo2", "Pozo3", "Pozo4", "Pozo5"}));
  EXPECT_EQ(History.Count(), 8);
  EXPECT_EQ(History.UndoText(), "Opciones del Informe");
  EXPECT_TRUE(ProjectChanged);
  // The saved section puts at most four ids on each NODES line, so "Pozo5" starts a second line.
  EXPECT_EQ(ReportLines(Project), (std::vector<std::string>{"INPUT NO", "CONTROLS NO", "SUBCATCHMENTS ALL",
                                                            "NODES Pozo1 Pozo2 Pozo3 Pozo4", "NODES Pozo5",
                                                            "LINKS ALL"}));
  ClearReportIds(History, rkNode);
  // With All cleared and no ids left, the kind is written as "NODES NONE".
  EXPECT_EQ(ReportLines(Project)[3], "NODES NONE");
  History.Undo();
  EXPECT_EQ(s.Ids[rkNode].size(), 5u);
  while (History.CanUndo()) History.Undo();
  EXPECT_TRUE(s.All[rkNode]);
  EXPECT_TRUE(s.Ids[rkNode].empty());
  EXPECT_FALSE(ProjectChanged);
}

TEST(ReportSection, LinesOfAKindAddUp) {
  TReportSelection s;
  // Lines of one kind add up, with the keyword read in any letter case. A later "ALL" sets All
  // again.
  s.ReadLine(Tokenize("NODES J1 J2"));
  s.ReadLine(Tokenize("nodes J3"));
  EXPECT_FALSE(s.All[rkNode]);
  EXPECT_EQ(s.Ids[rkNode], (std::vector<std::string>{"J1", "J2", "J3"}));
  TProject project;
  project.ReportSelection = s;
  EXPECT_EQ(ReportLines(project)[3], "NODES J1 J2 J3");
  s.ReadLine(Tokenize("NODES ALL"));
  EXPECT_TRUE(s.All[rkNode]);
}
