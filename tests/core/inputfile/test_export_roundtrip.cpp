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
#include "test_export_support.h"

using namespace nimb;
using namespace nimb::test;

namespace {

std::string Joined(const std::vector<std::string>& differences) {
  std::string r;
  for (const std::string& d : differences) r += d + "\n";
  return r;
}

class ExportRoundTrip : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    ResetGlobals();
    ResetPrefs();
    TabDelimited = GetParam();
    Folder = ScratchFolder();
    ProjectFolder = Folder;
  }
  void TearDown() override {
    ResetGlobals();
    ResetPrefs();
  }
  std::string Folder;
};

TEST_P(ExportRoundTrip, FullProjectReadsBackTheSameAndSavesTheSameBytes) {
  TRecorder recorder;
  TReadReport report;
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
  EXPECT_EQ(report.ErrorCount, 1) << Joined(report.ErrorLines);
  EXPECT_EQ(ProjectDifferences(*original, *reread), std::vector<std::string>{});

  std::string second = Folder + "saved2.inp";
  ASSERT_TRUE(WriteProjectFile(*reread, second));
  EXPECT_EQ(FileBytes(first), FileBytes(second));
  EXPECT_TRUE(recorder.Messages.empty()) << recorder.LastText();
}

TEST_P(ExportRoundTrip, EmptyProjectSavesTheSameBytesTwice) {
  // A new project gets its dates as the program's New command gives them.
  TProject empty;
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
  EXPECT_GT(samples, 0) << "no sample project in " << NIMB_EXAMPLES;
}

// IDs with blanks are written between double quotes and empty fields that
// hold a place as two double quotes, the way the reader reads them.
TEST_P(ExportRoundTrip, IdsWithBlanksAndEmptyFieldsReadBack) {
  TRecorder recorder;
  std::string source = Folder + "comillas.inp";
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
  EXPECT_EQ(reread->Lists[ocSubcatch].Count(), 2);
  EXPECT_EQ(reread->LinkAt(ocConduit, 0)->FromNode->ID, "Pozo 8");
  EXPECT_EQ(reread->NodeAt(ocOutfall, 0)->Props[OUTFALL_TIDE_GATE_INDEX], "YES");
  std::string second = Folder + "comillas2.inp";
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
  for (int save = 0; save < 3; ++save) {
    std::string file = Folder + "duplicados" + std::to_string(save) + ".inp";
    ASSERT_TRUE(WriteProjectFile(*project, file));
    if (save > 0) {
      EXPECT_EQ(FileBytes(file), previous) << "save " << save;
    }
    previous = FileBytes(file);
    project = ReadProject(file, report);
    EXPECT_EQ(project->LinkAt(ocConduit, 1)->Vertices.Count(), 2);
  }
}

INSTANTIATE_TEST_SUITE_P(Delimiters, ExportRoundTrip, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Tab" : "Blank"; });

}  // namespace
