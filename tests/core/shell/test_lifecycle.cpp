/*
 * Checks the project lifecycle helpers: the recent-files list, the names derived for settings and
 * save files, the flags set when the project or only its settings change, and the .bak copy made
 * of a project file.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "Recorder.h"
#include "model/Uglobals.h"
#include "shell/Ulifecycle.h"

using namespace nimb;

TEST(Lifecycle, RecentFilesKeepOneEntryPerFile) {
  std::array<std::string, MAXRECENTFILES> recent{};
  AddRecentFile(recent, "/a.inp");
  AddRecentFile(recent, "/b.inp");
  AddRecentFile(recent, "/a.inp");
  EXPECT_EQ(recent[0], "/a.inp");
  EXPECT_EQ(recent[1], "/b.inp");
  EXPECT_EQ(recent[2], "");
  // Twelve more files go in newest first, leaving f11 down to f2 in slots 0 to 9.
  for (int k = 0; k < 12; ++k) AddRecentFile(recent, "/f" + std::to_string(k) + ".inp");
  EXPECT_EQ(recent[0], "/f11.inp");
  EXPECT_EQ(recent[9], "/f2.inp");
  // The comparison is exact: another letter case is another entry.
  AddRecentFile(recent, "/F11.inp");
  EXPECT_EQ(recent[1], "/f11.inp");
}

TEST(Lifecycle, FileNames) {
  EXPECT_EQ(ProjectSettingsFileName("/p/plan.inp"), "/p/plan.ini");
  // A project already named .ini has no settings file name, here with an upper-case extension.
  EXPECT_EQ(ProjectSettingsFileName("/p/plan.INI"), "");
  EXPECT_EQ(ProjectFileNameForSave("/p/plan"), "/p/plan.inp");
  // A dot in a folder name is not taken as the file's extension.
  EXPECT_EQ(ProjectFileNameForSave("/p.d/plan"), "/p.d/plan.inp");
  EXPECT_EQ(ProjectFileNameForSave("/p/plan.txt"), "/p/plan.txt");
}

TEST(Lifecycle, MarkingChangesMakesResultsOutOfDate) {
  ResetGlobals();
  MarkProjectChanged();
  EXPECT_TRUE(ProjectChanged);
  // Without available results there is nothing to mark out of date.
  EXPECT_FALSE(ResultsOutOfDate);
  ResultsAvailable = true;
  MarkProjectChanged();
  EXPECT_TRUE(ResultsOutOfDate);
  ResetGlobals();
}

TEST(Lifecycle, ChangedSettingsKeepResultsCurrent) {
  ResetGlobals();
  ResultsAvailable = true;
  MarkProjectSettingsChanged();
  EXPECT_TRUE(ProjectChanged);
  EXPECT_FALSE(ResultsOutOfDate);
  ResetGlobals();
}

TEST(Lifecycle, BackupCopy) {
  std::string dir = test::ScratchFolder();
  std::ofstream(dir + "x.inp") << "[TITLE]\n";
  EXPECT_TRUE(MakeBackupCopy(dir + "x.inp"));
  std::ifstream bak(dir + "x.bak");
  std::string line;
  std::getline(bak, line);
  EXPECT_EQ(line, "[TITLE]");
  // A missing source gives false.
  EXPECT_FALSE(MakeBackupCopy(dir + "missing.inp"));
}
