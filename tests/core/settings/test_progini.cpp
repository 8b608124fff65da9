#include <gtest/gtest.h>

#include "Recorder.h"
#include "model/Uglobals.h"
#include "model/Uprefs.h"
#include "results/Ugraphopts.h"
#include "settings/Uinifile.h"
#include "settings/Uprogini.h"

using namespace nimb;

namespace {
void ResetAll() {
  ResetGlobals();
  ResetPrefs();
  ResetGraphOptions();
}
}  // namespace

TEST(ProgramSettings, WhatIsWrittenIsReadBackUnderItsKeys) {
  ResetAll();
  std::string dir = test::ScratchFolder();
  RecentFiles[0] = dir + "uno.inp";
  RecentFiles[1] = "/otra/carpeta/dos.inp";
  AutoBackup = true;
  TabDelimited = true;
  RptElapsedTime = false;
  ProjectFolder = dir;
  GraphOptions.Series[2].LineColor = 0x123456;
  GraphOptions.TitleFontName = "DejaVu Sans";
  GraphOptions.LegendVisible = true;
  // A section this program does not handle stays in the file.
  TIniFile ini;
  ini.SetText("[Property Editor]\nLeft=40\n");
  WriteProgramSettings(ini);

  EXPECT_EQ(ini.ReadString("MRU", "0", ""), dir + "uno.inp");
  EXPECT_TRUE(ini.ValueExists("MRU", "9"));
  EXPECT_EQ(ini.ReadString("Graph", "LineColor0", ""), "255");
  EXPECT_EQ(ini.ReadString("Graph", "X-AxisGrid", ""), "2");
  EXPECT_EQ(ini.ReadString("Preferences", "AutoBackup", ""), "1");
  EXPECT_EQ(ini.ReadInteger("Property Editor", "Left", 0), 40);

  ResetAll();
  ReadProgramSettings(ini);
  EXPECT_EQ(RecentFiles[0], dir + "uno.inp");
  EXPECT_EQ(RecentFiles[1], "/otra/carpeta/dos.inp");
  EXPECT_EQ(RecentFiles[2], "");
  EXPECT_TRUE(AutoBackup);
  EXPECT_TRUE(TabDelimited);
  EXPECT_FALSE(AutoSave);
  EXPECT_FALSE(RptElapsedTime);
  EXPECT_EQ(ProjectFolder, dir);
  EXPECT_EQ(GraphOptions.Series[2].LineColor, 0x123456);
  EXPECT_EQ(GraphOptions.TitleFontName, "DejaVu Sans");
  EXPECT_TRUE(GraphOptions.LegendVisible);
}

TEST(ProgramSettings, MissingVanishedAndOutOfRangeValues) {
  ResetAll();
  std::string dir = test::ScratchFolder();
  ProjectFolder = dir;
  std::string temp = TempFolder;
  TIniFile ini;
  ini.SetText(
      "[Directories]\nDataDir=/no/existe/carpeta\nTempDir=" + dir.substr(0, dir.size() - 1) +
      "\n[Graph]\nLineWidth1=0\nPointStyle3=42\nLineStyle0=-3\nPercent3D=400\n[MRU]\n0=a.inp\n");
  ReadProgramSettings(ini);
  EXPECT_EQ(ProjectFolder, dir) << "a folder that no longer exists is not taken";
  EXPECT_EQ(TempFolder, dir) << "a path delimiter is appended";
  EXPECT_EQ(GraphOptions.Series[1].LineWidth, 1);
  EXPECT_EQ(GraphOptions.Series[3].PointStyle, 8);
  EXPECT_EQ(GraphOptions.Series[0].LineStyle, 0);
  EXPECT_EQ(GraphOptions.Percent3D, 100);
  EXPECT_EQ(GraphOptions.AxisFontSize, 8) << "missing keys keep their values";
  EXPECT_EQ(RecentFiles[0], "a.inp");
  EXPECT_EQ(RecentFiles[1], "");
  TempFolder = temp;
}

TEST(ProgramSettings, UndoLevelsKeptAndOutOfRangeTakesTheDefault) {
  ResetAll();
  UndoLevels = 250;
  TIniFile ini;
  WriteProgramSettings(ini);
  ResetAll();
  ReadProgramSettings(ini);
  EXPECT_EQ(UndoLevels, 250);
  for (const char* bad : {"0", "-4", "20000"}) {
    ini.SetText(std::string("[Preferences]\nUndoLevels=") + bad + "\n");
    ReadProgramSettings(ini);
    EXPECT_EQ(UndoLevels, DEFAULT_UNDO_LEVELS) << bad;
  }
}
