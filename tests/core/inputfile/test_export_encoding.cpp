// A project is saved in the encoding its file had: UTF-8 stays UTF-8,
// Windows-1252 stays Windows-1252, and a project that holds a character
// Windows-1252 lacks is saved in UTF-8 rather than losing it.
#include <gtest/gtest.h>

#include <fstream>

#include "ProjectCompare.h"
#include "Recorder.h"
#include "inputfile/Uexport.h"
#include "inputfile/Uimport.h"
#include "model/Uglobals.h"
#include "model/Uprefs.h"
#include "model/Uutils.h"
#include "test_export_support.h"

using namespace nimb;
using namespace nimb::test;

namespace {

class Encoding : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGlobals();
    ResetPrefs();
    Folder = ScratchFolder();
    ProjectFolder = Folder;
  }
  void TearDown() override { ResetGlobals(); }

  std::string Write(const std::string& name, const std::string& bytes) {
    std::string file = Folder + name;
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  }
  // Reads the file, saves it and reads the save: the two projects must be the same.
  std::string SaveAndReread(const std::string& file, TFileEncoding expected) {
    TReadReport report;
    auto original = ReadProject(file, report);
    EXPECT_EQ(original->FileEncoding, expected);
    std::string saved = Folder + "guardado_" + ExtractFileName(file);
    EXPECT_TRUE(WriteProjectFile(*original, saved));
    auto reread = ReadProject(saved, report);
    EXPECT_EQ(ProjectDifferences(*original, *reread), std::vector<std::string>{});
    return FileBytes(saved);
  }

  std::string Folder;
  TRecorder Recorder;
};

const std::string Junctions = "[JUNCTIONS]\r\nPozo_Ñandú 100 2\r\n";

TEST_F(Encoding, Utf8InUtf8Out) {
  std::string saved = SaveAndReread(Write("utf8.inp", Junctions + "Ł1 99 2\r\n"), TFileEncoding::Utf8);
  EXPECT_NE(saved.find("Pozo_Ñandú"), std::string::npos);
  EXPECT_NE(saved.find("Ł1"), std::string::npos);
  EXPECT_FALSE(saved.starts_with(Utf8Mark));
  // With a byte order mark the save has one too.
  saved = SaveAndReread(Write("mark.inp", std::string(Utf8Mark) + Junctions), TFileEncoding::Utf8WithMark);
  EXPECT_TRUE(saved.starts_with(Utf8Mark));
  EXPECT_NE(saved.find("Pozo_Ñandú"), std::string::npos);
}

TEST_F(Encoding, Windows1252InWindows1252Out) {
  std::string saved = SaveAndReread(Write("cp1252.inp", Utf8ToWindows1252(Junctions)), TFileEncoding::Windows1252);
  EXPECT_NE(saved.find("Pozo_\xD1" "and\xFA"), std::string::npos);
  EXPECT_EQ(saved.find("Pozo_Ñandú"), std::string::npos);
  // The writer's own accented header lines are in the code page too.
  EXPECT_NE(saved.find("M\xE1xima"), std::string::npos);
}

TEST_F(Encoding, ANewProjectWithACharacterWindows1252LacksIsSavedInUtf8) {
  // Two IDs that the code page would both turn into "?1".
  TProject project;
  NormaliseProjectDates(project);
  TNode& a = project.AddNode(ocJunction, "Ł1");
  TNode& b = project.AddNode(ocJunction, "Ś1");
  project.AddLink(ocConduit, "C1", &a, &b);
  std::string file = Folder + "nuevo.inp";
  ASSERT_TRUE(WriteProjectFile(project, file));
  std::string saved = FileBytes(file);
  EXPECT_TRUE(IsValidUtf8(saved));
  EXPECT_NE(saved.find("Ł1"), std::string::npos);
  EXPECT_EQ(saved.find("?1"), std::string::npos);
  TReadReport report;
  auto reread = ReadProject(file, report);
  EXPECT_EQ(report.ErrorCount, 0);
  EXPECT_EQ(reread->FileEncoding, TFileEncoding::Utf8);
  EXPECT_EQ(reread->Lists[ocJunction].Texts(), (std::vector<std::string>{"Ł1", "Ś1"}));
  ASSERT_EQ(reread->Lists[ocConduit].Count(), 1);
  const TLink* link = reread->LinkAt(ocConduit, 0);
  EXPECT_EQ(link->FromNode->ID, "Ł1");
  EXPECT_EQ(link->ToNode->ID, "Ś1");
}

}  // namespace
