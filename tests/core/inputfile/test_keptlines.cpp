// Lines the reader cannot take whole: where a save puts them back, when an
// object's kept line stands for it and when it gives way to an edit, and
// what the error report says of them.
#include <gtest/gtest.h>

#include <algorithm>

#include "ReaderTest.h"
#include "inputfile/Uexport.h"
#include "model/Utext.h"
#include "model/Uutils.h"
#include "test_export_support.h"

using namespace nimb;
using namespace nimb::test;

namespace {

const char* const Network =
    "[OPTIONS]\n"
    "FLOW_UNITS LPS\n"
    "[JUNCTIONS]\n"
    "J1 100 2\n"
    "J2 99 2\n"
    "[OUTFALLS]\n"
    "O1 96 FREE NO\n"
    "[STORAGE]\n"
    "SU1 95 3 0 ELIPSOIDAL 10 20 0.5 0.0 0.0\n"
    "[CONDUITS]\n"
    "C1 J1 J2 100 0.013 0 0\n"
    "C2 J2 O1 100 0.013 0 0\n"
    "[XSECTIONS]\n"
    "C1 CIRCULAR 0.6 0 0 0 1\n"
    "C2 HEXAGONAL 1 2\n";

// The lines of a save that begin with the token.
std::vector<std::string> LinesOf(const std::vector<std::string>& lines, const std::string& first) {
  std::vector<std::string> found;
  for (const std::string& line : lines) {
    TStringVec tokens = Tokenize(line);
    if (!tokens.empty() && tokens[0] == first) found.push_back(line);
  }
  return found;
}

struct KeptLineTest : ReaderTest {};

TEST_F(KeptLineTest, AnObjectsKeptLineStandsForItUntilTheObjectIsEdited) {
  ASSERT_TRUE(ReadText(Network));
  // A shape no version knows: the storage line is kept for the node.
  ASSERT_EQ(Project.KeptLines.size(), 2u);
  EXPECT_EQ(Project.KeptLines[0].Text, "SU1 95 3 0 ELIPSOIDAL 10 20 0.5 0.0 0.0");
  EXPECT_EQ(Project.KeptLines[0].Owner, Node(ocStorage, "SU1"));
  EXPECT_FALSE(Project.KeptLines[0].Refused);
  EXPECT_EQ(LinesOf(SavedLines(Project), "SU1"), std::vector<std::string>{"SU1 95 3 0 ELIPSOIDAL 10 20 0.5 0.0 0.0"});

  // Edited, the node writes its own line and the kept one is dropped: never two definitions.
  Node(ocStorage, "SU1")->Props.Set(NODE_INVERT_INDEX, "94");
  std::vector<std::string> su1 = LinesOf(SavedLines(Project), "SU1");
  ASSERT_EQ(su1.size(), 1u);
  EXPECT_EQ(Tokenize(su1[0])[1], "94");

  // A deleted node takes its kept line with it.
  Project.RemoveItem(ocStorage, 0);
  EXPECT_TRUE(LinesOf(SavedLines(Project), "SU1").empty());
}

TEST_F(KeptLineTest, ARefusedLineGoesBackAtTheEndOfItsSectionAndIsRefusedAgain) {
  ASSERT_TRUE(ReadText(Network));
  std::vector<std::string> lines = SavedLines(Project);
  int header = LineIndex(lines, "[XSECTIONS]");
  int refused = LineIndex(lines, "C2 HEXAGONAL 1 2");
  ASSERT_GT(header, 0);
  ASSERT_GT(refused, header);
  // After the section's own lines, before the next section.
  EXPECT_EQ(LinesOf(lines, "C2").size(), 3u);  // conduit, its cross section, the kept line
  EXPECT_TRUE(refused + 1 == static_cast<int>(lines.size()) || lines[refused + 1].empty());
  EXPECT_EQ(Tokenize(lines[refused - 1])[0], "C2");
}

TEST_F(KeptLineTest, KeptLinesOfASectionWithoutObjectsOpenTheSection) {
  ASSERT_TRUE(ReadText("[OPTIONS]\nFLOW_UNITS CMS\n[INFILTRATION]\nS9 3 0.5 4\n[PATTERNS]\nP1 YEARLY 1 2\nP1 3 4\n"));
  std::vector<std::string> lines = SavedLines(Project);
  int header = LineIndex(lines, "[INFILTRATION]");
  ASSERT_GE(header, 0);
  EXPECT_EQ(lines[header + 1], "S9 3 0.5 4");
  // A pattern made by a refused line: its lines stand for it, the pattern stays.
  EXPECT_EQ(LinesOf(lines, "P1"), (std::vector<std::string>{"P1 YEARLY 1 2", "P1 3 4"}));
  EXPECT_EQ(Project.Lists[ocPattern].Count(), 1);
}

TEST_F(KeptLineTest, TheErrorReportListsEveryKeptLine) {
  ASSERT_TRUE(ReadText("[OPTIONS]\nSURCHARGE_METHOD SLOT\nTHREADS\n[JUNCTIONS]\nJ1 100 2 0 0 0 7\n[REPORT]\nAVERAGES YES\n"));
  EXPECT_EQ(Report.ErrorCount, 1);
  EXPECT_EQ(Report.ErrorLines,
            (std::vector<std::string>{"Palabra clave no reconocida (SURCHARGE_METHOD) en la línea 2:", "[OPTION]", "SURCHARGE_METHOD SLOT", "",
                                      "Datos no utilizados (THREADS) en la línea 3:", "[OPTION]", "THREADS", "",
                                      "Datos no utilizados (7) en la línea 5:", "[JUNCTION]", "J1 100 2 0 0 0 7", "",
                                      "Datos no utilizados (AVERAGES) en la línea 7:", "[REPORT]", "AVERAGES YES", ""}));
  EXPECT_EQ(Project.KeptLines.size(), 4u);
}

TEST_F(KeptLineTest, TheSampleProjectIsReadWhole) {
  ASSERT_TRUE(ReadInputFile(Project, std::string(NIMB_EXAMPLES) + "cuenca-urbana.inp", Report));
  EXPECT_TRUE(Report.ErrorLines.empty());
  EXPECT_TRUE(Project.KeptLines.empty());
}

}  // namespace
