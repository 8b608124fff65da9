// Writing and reading back: a project read, saved and read again is the
// same project, and a second save gives the same bytes, with either field
// delimiter, for a full project and for an empty one.
#include <gtest/gtest.h>

#include <filesystem>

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

INSTANTIATE_TEST_SUITE_P(Delimiters, ExportRoundTrip, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Tab" : "Blank"; });

}  // namespace
