// Writing and reading back: a project read, saved and read again is the
// same project, and a second save gives the same bytes, with either field
// delimiter, for a full project and for an empty one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Recorder.h"
#include "model/Uglobals.h"
#include "model/Uprefs.h"
#include "ProjectCompare.h"
#include "model/Uutils.h"
#include "test_export_support.h"

using namespace nimb;
using namespace nimb::test;

namespace {

// The tokens of a line joined by single blanks.
std::string Join(const std::vector<std::string>& tokens) {
  // Puts one blank before every token but the first, so a saved line, tokenized and joined, can be
  // compared with the blank-separated literals below whichever delimiter the run saved with.
  std::string r;
  for (const std::string& t : tokens) r += (r.empty() ? "" : " ") + t;
  return r;
}

std::string Joined(const std::vector<std::string>& differences) {
  std::string r;
  for (const std::string& d : differences) r += d + "\n";
  return r;
}

// Each test runs once with the parameter false and once with true; SetUp copies it into
// TabDelimited, which sets the field delimiter of every save in the test.
class ExportRoundTrip : public ::testing::TestWithParam<bool> {
 protected:
  // Globals and preferences are reset before the parameter is applied, so the reset cannot undo
  // the delimiter choice.
  void SetUp() override {
    ResetGlobals();
    ResetPrefs();
    TabDelimited = GetParam();
    // Every file of the test lives in this fresh folder, which also serves as the project folder
    // the reader and writer see.
    Folder = ScratchFolder();
    ProjectFolder = Folder;
  }
  void TearDown() override {
    ResetGlobals();
    ResetPrefs();
  }
  std::string Folder;
};

// The first save may lay out the fixture's text differently; after that, reading and saving must
// be a fixed point, checked both as objects and as bytes.
TEST_P(ExportRoundTrip, FullProjectReadsBackTheSameAndSavesTheSameBytes) {
  TRecorder recorder;
  TReadReport report;
  // The fixture is copied so the saves, written next to it, never touch the one in the data
  // folder.
  auto original = ReadProject(CopyFixture("full.inp", Folder), report);
  // The one logged line is the header of the section this program does not know.
  ASSERT_EQ(report.ErrorCount, 1) << Joined(report.ErrorLines);
  ASSERT_EQ(original->UnknownSections.size(), 1u);
  // The fixture holds objects of every category, so every writer is exercised.
  for (int cat = ocTitle; cat < CATEGORY_COUNT; ++cat) {
    if (cat == ocOptions || cat == ocClimatology) continue;
    EXPECT_FALSE(original->Lists[cat].Empty()) << "category " << cat;
  }

  std::string first = Folder + "saved1.inp";
  ASSERT_TRUE(WriteProjectFile(*original, first));
  auto reread = ReadProject(first, report);
  // The same one error as the first read: the unknown section was written back and is reported
  // again.
  EXPECT_EQ(report.ErrorCount, 1) << Joined(report.ErrorLines);
  // ProjectDifferences gives one text per differing item; comparing with an empty vector prints
  // every difference on failure.
  EXPECT_EQ(ProjectDifferences(*original, *reread), std::vector<std::string>{});

  std::string second = Folder + "saved2.inp";
  ASSERT_TRUE(WriteProjectFile(*reread, second));
  // Equal bytes show the writer's output depends only on the project, not on how the text it was
  // read from was laid out.
  EXPECT_EQ(FileBytes(first), FileBytes(second));
  EXPECT_TRUE(recorder.Messages.empty()) << recorder.LastText();
}

TEST_P(ExportRoundTrip, EmptyProjectSavesTheSameBytesTwice) {
  // A new project gets its dates as the program's New command gives them.
  TProject empty;
  // ReadProject settles the dates of what it reads, so settling them here too gives the saved and
  // the reread project the same dates and lets the bytes match.
  NormaliseProjectDates(empty);
  std::string first = Folder + "empty1.inp";
  ASSERT_TRUE(WriteProjectFile(empty, first));
  TReadReport report;
  auto reread = ReadProject(first, report);
  EXPECT_EQ(report.ErrorCount, 0) << Joined(report.ErrorLines);
  std::string second = Folder + "empty2.inp";
  ASSERT_TRUE(WriteProjectFile(*reread, second));
  EXPECT_EQ(FileBytes(first), FileBytes(second));
}

TEST_P(ExportRoundTrip, SampleProjectsSaveTheSameBytesAfterTheFirstSave) {
  TRecorder recorder;
  int samples = 0;
  for (const auto& entry : std::filesystem::directory_iterator(NIMB_EXAMPLES)) {
    if (entry.path().extension() != ".inp") continue;
    ++samples;
    std::string name = entry.path().filename().string();
    std::string source = Folder + name;
    std::filesystem::copy_file(entry.path(), source);
    ProjectFolder = Folder;
    TReadReport report;
    auto original = ReadProject(source, report);
    EXPECT_EQ(report.ErrorCount, 0) << name << "\n" << Joined(report.ErrorLines);
    std::string first = Folder + "first_" + name;
    ASSERT_TRUE(WriteProjectFile(*original, first));
    auto reread = ReadProject(first, report);
    EXPECT_EQ(ProjectDifferences(*original, *reread), std::vector<std::string>{}) << name;
    std::string second = Folder + "second_" + name;
    ASSERT_TRUE(WriteProjectFile(*reread, second));
    EXPECT_EQ(FileBytes(first), FileBytes(second)) << name;
  }
  // Fails when the folder held no sample, where the loop would otherwise pass without checking
  // anything.
  EXPECT_GT(samples, 0) << "no sample project in " << NIMB_EXAMPLES;
}

// IDs with blanks are written between double quotes and empty fields that
// hold a place as two double quotes, the way the reader reads them.
TEST_P(ExportRoundTrip, IdsWithBlanksAndEmptyFieldsReadBack) {
  TRecorder recorder;
  std::string source = Folder + "comillas.inp";
  // Binary mode keeps bare newline endings; the saved file read later ends its lines in CR LF, so
  // both kinds must read without errors.
  std::ofstream(source, std::ios::binary)
      << "[RAINGAGES]\n\"Pluvio 1\" INTENSITY 1:00 1.0 TIMESERIES \"Serie A\"\n"
         "[SUBCATCHMENTS]\nS1 \"\" \"Pozo 8\" 1 25 100 0.5 0\n\"Sub 2\" \"Pluvio 1\" \"Pozo 8\" 1 25 100 0.5 0\n"
         "[JUNCTIONS]\n\"Pozo 8\" 100 \"\" 1\nJ2 99\n[OUTFALLS]\nO1 90 FIXED \"\" YES\n"
         "[CONDUITS]\n\"C 1\" \"Pozo 8\" J2 100 0.013 0 0\nC2 J2 O1 100 0.013 0 0\n"
         "[XSECTIONS]\n\"C 1\" CIRCULAR 1 0 0 0\n[TAGS]\nNode \"Pozo 8\" \"Pozo de registro\"\n"
         "[MAP]\nDIMENSIONS 0 0 10 10\n[COORDINATES]\n\"Pozo 8\" 1 2\n";
  TReadReport report;
  auto original = ReadProject(source, report);
  ASSERT_EQ(report.ErrorCount, 0) << Joined(report.ErrorLines);
  std::string first = Folder + "comillas1.inp";
  ASSERT_TRUE(WriteProjectFile(*original, first));
  auto reread = ReadProject(first, report);
  EXPECT_EQ(report.ErrorCount, 0) << Joined(report.ErrorLines);
  EXPECT_EQ(ProjectDifferences(*original, *reread), std::vector<std::string>{});
  // Both subcatchments come back: S1, whose rain gage field is the empty placeholder, and the one
  // whose ID has a blank.
  EXPECT_EQ(reread->Lists[ocSubcatch].Count(), 2);
  // The quotes belong to the file only: in memory the node's ID is the two words with their blank.
  EXPECT_EQ(reread->LinkAt(ocConduit, 0)->FromNode->ID, "Pozo 8");
  // The placeholder held its place: YES is still in the tide gate field, not shifted into the
  // field before it.
  EXPECT_EQ(reread->NodeAt(ocOutfall, 0)->Props[OUTFALL_TIDE_GATE_INDEX], "YES");
  std::string second = Folder + "comillas2.inp";
  ASSERT_TRUE(WriteProjectFile(*reread, second));
  EXPECT_EQ(FileBytes(first), FileBytes(second));
}

TEST_P(ExportRoundTrip, NewerOptionsInfiltrationAndStorageShapesKeepTheirValues) {
  std::string source = Folder + "nuevo.inp";
  std::ofstream(source, std::ios::binary)
      << "[OPTIONS]\nFLOW_UNITS CMS\nINFILTRATION MODIFIED_HORTON\nFLOW_ROUTING DYNWAVE\n"
         "START_DATE 01/01/2025\nEND_DATE 01/01/2025\nEND_TIME 06:00:00\nMAX_TRIALS 12\nHEAD_TOLERANCE 0.0015\n"
         "MINIMUM_STEP 0.25\nSYS_FLOW_TOL 2\nLAT_FLOW_TOL 3\nTHREADS 2\nRULE_STEP 00:00:10\n"
         "[SUBCATCHMENTS]\nS1 * J1 1.5 40 100 0.5 0\n[INFILTRATION]\nS1 76.2 12.7 4 7 0\n"
         "[JUNCTIONS]\nJ1 10 3\n"
         "[STORAGE]\nT1 5 4 0 cylindrical 20 10 0.0 0 0\nT2 5 4 0 CONICAL 20 10 2 0 0\n"
         "T3 5 4 0 Paraboloid 20 10 4.00 0 0\nT4 5 4 0 PYRAMIDAL 20 10 0.5 0 0\n";
  TReadReport report;
  auto original = ReadProject(source, report);
  ASSERT_EQ(report.ErrorCount, 0) << Joined(report.ErrorLines);
  const std::pair<int, const char*> options[] = {{MAX_TRIALS_INDEX, "12"},   {HEAD_TOLERANCE_INDEX, "0.0015"},
                                                 {MINIMUM_STEP_INDEX, "0.25"}, {SYS_FLOW_TOL_INDEX, "2"},
                                                 {LAT_FLOW_TOL_INDEX, "3"},    {THREADS_INDEX, "2"},
                                                 {RULE_STEP_INDEX, "00:00:10"}};
  for (auto [index, value] : options) EXPECT_EQ(original->Options.Props[index], value) << OptionKeywords[index];
  const TNode* t1 = original->NodeAt(ocStorage, 0);
  EXPECT_EQ(t1->Props[STORAGE_GEOMETRY_INDEX], "CYLINDRICAL");
  EXPECT_EQ(original->NodeAt(ocStorage, 2)->Props[STORAGE_GEOMETRY_INDEX], "PARABOLOID");
  // Numbers are kept as their text: 4.00 is not shortened to 4.
  EXPECT_EQ(original->NodeAt(ocStorage, 2)->Props[STORAGE_CONSTANT_INDEX], "4.00");

  std::string first = Folder + "nuevo1.inp";
  ASSERT_TRUE(WriteProjectFile(*original, first));
  std::vector<std::string> lines;
  // Splits the saved text at each CR LF. For "A\r\nB" the first pass takes A and leaves B; the
  // second finds no CR LF, takes B whole and empties the text, so a trailing CR LF adds no empty
  // line.
  for (std::string_view text = FileBytes(first); !text.empty();) {
    std::size_t end = text.find("\r\n");
    lines.push_back(Join(Tokenize(text.substr(0, end))));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 2);
  }
  // Each line must appear somewhere in the save: the options as read, the infiltration line, and
  // the shapes written upper-case with their numbers kept as read.
  for (const char* line : {"MAX_TRIALS 12", "HEAD_TOLERANCE 0.0015", "MINIMUM_STEP 0.25", "SYS_FLOW_TOL 2",
                           "LAT_FLOW_TOL 3", "THREADS 2", "RULE_STEP 00:00:10", "S1 76.2 12.7 4 7 0",
                           "T1 5 4 0 CYLINDRICAL 20 10 0.0 0 0", "T2 5 4 0 CONICAL 20 10 2 0 0",
                           "T3 5 4 0 PARABOLOID 20 10 4.00 0 0", "T4 5 4 0 PYRAMIDAL 20 10 0.5 0 0"})
    EXPECT_GE(LineIndex(lines, line), 0) << line;
  auto reread = ReadProject(first, report);
  EXPECT_EQ(report.ErrorCount, 0) << Joined(report.ErrorLines);
  EXPECT_EQ(ProjectDifferences(*original, *reread), std::vector<std::string>{});
  std::string second = Folder + "nuevo2.inp";
  ASSERT_TRUE(WriteProjectFile(*reread, second));
  EXPECT_EQ(FileBytes(first), FileBytes(second));
}

// Objects of an ID read before are refused and kept as read: every save
// gives the same file.
TEST_P(ExportRoundTrip, DuplicateIdsSaveTheSameBytesEveryTime) {
  TRecorder recorder;
  std::string source = Folder + "duplicados.inp";
  std::ofstream(source, std::ios::binary)
      << "[JUNCTIONS]\nJ1 100\nJ2 99\nJ2 98\n[OUTFALLS]\nO1 90 FREE\n"
         "[CONDUITS]\nC1 J1 J2 100 0.013 0 0\nC2 J2 O1 100 0.013 0 0\nC2 J2 O1 50 0.013 0 0\n"
         "[XSECTIONS]\nC1 CIRCULAR 1 0 0 0\nC2 CIRCULAR 1 0 0 0\nC2 RECT_OPEN 2 3 0 0\n"
         "[VERTICES]\nC2 1 1\nC2 2 2\n";
  TReadReport report;
  auto project = ReadProject(source, report);
  EXPECT_EQ(report.ErrorCount, 2) << Joined(report.ErrorLines);
  std::string previous;
  // Each pass saves the project, compares the file with the previous save from the second pass on,
  // and reads its own file back as the next project, so a refused line must come back refused and
  // unchanged every time.
  for (int save = 0; save < 3; ++save) {
    std::string file = Folder + "duplicados" + std::to_string(save) + ".inp";
    ASSERT_TRUE(WriteProjectFile(*project, file));
    if (save > 0) {
      EXPECT_EQ(FileBytes(file), previous) << "save " << save;
    }
    previous = FileBytes(file);
    project = ReadProject(file, report);
    // C2 is the second conduit, the one kept from its first line, and both vertex lines stay with
    // it through every save.
    EXPECT_EQ(project->LinkAt(ocConduit, 1)->Vertices.Count(), 2);
  }
}

INSTANTIATE_TEST_SUITE_P(Delimiters, ExportRoundTrip, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Tab" : "Blank"; });

}  // namespace
