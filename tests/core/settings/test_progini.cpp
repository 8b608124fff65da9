/*
 * Checks WriteProgramSettings and ReadProgramSettings, which move global preferences, recent
 * files, folders, graph and profile options and display precision to and from INI sections. Each
 * test first calls ResetAll, because these settings are process-wide globals that other tests
 * change. Tests cover a full round trip and values out of range or missing. They also cover
 * folders that no longer exist, keys shared by several variables, and unknown sections or keys,
 * which must survive a write.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Recorder.h"
#include "model/Uglobals.h"
#include "model/Uprefs.h"
#include "results/Ugraphopts.h"
#include "results/Uprofileopts.h"
#include "results/Uviewvars.h"
#include "settings/Uinifile.h"
#include "settings/Uprogini.h"

using namespace nimb;

namespace {
// Puts every global group the settings touch back to its default, so no test sees values left by
// another.
void ResetAll() {
  ResetGlobals();
  ResetPrefs();
  ResetGraphOptions();
  ResetProfileOptions();
  ResetDisplayPrecision();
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
  FlyOvers = false;
  ProjectFolder = dir;
  // Only series 2's color changes; the LineColor0 check below reads series 0, which keeps its
  // default, written as 255.
  GraphOptions.Series[2].LineColor = 0x123456;
  GraphOptions.TitleFontName = "DejaVu Sans";
  GraphOptions.LegendVisible = true;
  // A section this program does not handle stays in the file.
  TIniFile ini;
  ini.SetText("[Property Editor]\nLeft=40\n");
  // Writing into a file that already holds text keeps its sections.
  WriteProgramSettings(ini);

  EXPECT_EQ(ini.ReadString("MRU", "0", ""), dir + "uno.inp");
  // Slot 9 is written although only two recent files are set.
  EXPECT_TRUE(ini.ValueExists("MRU", "9"));
  EXPECT_EQ(ini.ReadString("Graph", "LineColor0", ""), "255");
  EXPECT_EQ(ini.ReadString("Graph", "X-AxisGrid", ""), "2");
  EXPECT_EQ(ini.ReadString("Preferences", "AutoBackup", ""), "1");
  EXPECT_EQ(ini.ReadString("Preferences", "Blinking", ""), "1");
  EXPECT_EQ(ini.ReadString("Preferences", "FlyOvers", ""), "0");
  EXPECT_EQ(ini.ReadInteger("Property Editor", "Left", 0), 40);

  // Reset before reading, so each check below passes only if its value came through the file.
  ResetAll();
  ReadProgramSettings(ini);
  EXPECT_EQ(RecentFiles[0], dir + "uno.inp");
  EXPECT_EQ(RecentFiles[1], "/otra/carpeta/dos.inp");
  EXPECT_EQ(RecentFiles[2], "");
  EXPECT_TRUE(AutoBackup);
  EXPECT_TRUE(TabDelimited);
  // AutoSave was never set, so it comes back false after the reset.
  EXPECT_FALSE(AutoSave);
  EXPECT_FALSE(RptElapsedTime);
  EXPECT_FALSE(FlyOvers);
  EXPECT_TRUE(Blinking);
  EXPECT_EQ(ProjectFolder, dir);
  EXPECT_EQ(GraphOptions.Series[2].LineColor, 0x123456);
  EXPECT_EQ(GraphOptions.TitleFontName, "DejaVu Sans");
  EXPECT_TRUE(GraphOptions.LegendVisible);
}

TEST(ProgramSettings, MissingVanishedAndOutOfRangeValues) {
  ResetAll();
  std::string dir = test::ScratchFolder();
  ProjectFolder = dir;
  // TempFolder is a global, so it is saved here and put back at the end.
  std::string temp = TempFolder;
  TIniFile ini;
  ini.SetText(
      "[Directories]\nDataDir=/no/existe/carpeta\nTempDir=" + dir.substr(0, dir.size() - 1) +
      "\n[Graph]\nLineWidth1=0\nPointStyle3=42\nLineStyle0=-3\nPercent3D=400\n[MRU]\n0=a.inp\n");
  ReadProgramSettings(ini);
  EXPECT_EQ(ProjectFolder, dir) << "a folder that no longer exists is not taken";
  EXPECT_EQ(TempFolder, dir) << "a path delimiter is appended";
  EXPECT_EQ(GraphOptions.Series[1].LineWidth, 2) << "out of range: the default";
  EXPECT_EQ(GraphOptions.Series[3].PointStyle, 0);
  EXPECT_EQ(GraphOptions.Series[0].LineStyle, 0);
  EXPECT_EQ(GraphOptions.Percent3D, 25);
  EXPECT_EQ(GraphOptions.AxisFontSize, 8) << "missing keys keep their values";
  EXPECT_EQ(RecentFiles[0], "a.inp");
  // Only the slots present in the file are filled.
  EXPECT_EQ(RecentFiles[1], "");
  TempFolder = temp;
}

TEST(ProgramSettings, UndoLevelsKeptAndOutOfRangeTakesTheDefault) {
  ResetAll();
  // 250 is in range and round-trips; the loop then tries values that must give the default.
  UndoLevels = 250;
  TIniFile ini;
  WriteProgramSettings(ini);
  ResetAll();
  ReadProgramSettings(ini);
  EXPECT_EQ(UndoLevels, 250);
  for (const char* bad : {"0", "-4", "20000"}) {
    // SetText replaces the earlier contents, so each bad value is the only key read.
    ini.SetText(std::string("[Preferences]\nUndoLevels=") + bad + "\n");
    ReadProgramSettings(ini);
    EXPECT_EQ(UndoLevels, DEFAULT_UNDO_LEVELS) << bad;
  }
}

TEST(ProgramSettings, GraphValuesOutOfRangeTakeTheirDefaults) {
  struct TCase {
    const char* key;
    const char* value;
    // Pointer to the TSeriesStyle field a case checks, so one loop covers widths, styles and
    // sizes.
    int TSeriesStyle::*field;
    int series;
    int expected;
  } cases[] = {
      {"LineWidth1", "0", &TSeriesStyle::LineWidth, 1, 2},
      {"LineWidth2", "-4", &TSeriesStyle::LineWidth, 2, 2},
      {"LineWidth3", "5", &TSeriesStyle::LineWidth, 3, 5},
      {"LineStyle0", "7", &TSeriesStyle::LineStyle, 0, 0},
      {"LineStyle1", "-3", &TSeriesStyle::LineStyle, 1, 0},
      {"LineStyle2", "4", &TSeriesStyle::LineStyle, 2, 4},
      {"PointStyle3", "42", &TSeriesStyle::PointStyle, 3, 0},
      {"PointStyle4", "8", &TSeriesStyle::PointStyle, 4, 8},
      {"PointSize5", "0", &TSeriesStyle::PointSize, 5, 3},
      {"PointSize0", "1", &TSeriesStyle::PointSize, 0, 1},
  };
  for (const TCase& c : cases) {
    ResetAll();
    TIniFile ini;
    ini.SetText(std::string("[Graph]\n") + c.key + "=" + c.value + "\n");
    ReadProgramSettings(ini);
    // LineWidth 0 and -4 give 2, LineStyle 7 and -3 give 0, PointStyle 42 gives 0 and PointSize 0
    // gives 3, while 5, 4, 8 and 1 are kept.
    EXPECT_EQ(GraphOptions.Series[c.series].*c.field, c.expected) << c.key << "=" << c.value;
  }

  ResetAll();
  TIniFile ini;
  ini.SetText(
      "[Graph]\nPercent3D=400\nLegendPosition=9\nTitleFontSize=0\n"
      "LineVisible0=0\nPointVisible0=0\nLineVisible5=0\nPointVisible5=0\nLineVisible1=0\nPointVisible1=1\n");
  ReadProgramSettings(ini);
  EXPECT_EQ(GraphOptions.Percent3D, 25);
  EXPECT_EQ(GraphOptions.LegendPosition, lpTop);
  EXPECT_EQ(GraphOptions.TitleFontSize, 12);
  // A series drawn with neither line nor points would be invisible.
  EXPECT_TRUE(GraphOptions.Series[0].LineVisible);
  // Which flag comes back on differs: the line for series 0, the points for series 5.
  EXPECT_FALSE(GraphOptions.Series[0].PointVisible);
  EXPECT_FALSE(GraphOptions.Series[5].LineVisible);
  EXPECT_TRUE(GraphOptions.Series[5].PointVisible);
  // Points only is a choice of its own.
  EXPECT_FALSE(GraphOptions.Series[1].LineVisible);
  EXPECT_TRUE(GraphOptions.Series[1].PointVisible);
}

TEST(ProgramSettings, PreferencesProfileLookAndPrecisionReadBackEqual) {
  ResetAll();
  LargeFonts = true;
  BoldFonts = true;
  Blinking = false;
  FlyOvers = false;
  ConfirmDelete = false;
  AutoSave = true;
  // Conduit color, water color, labels on axis, labels on plot and arrow length, as the read-back
  // checks below confirm.
  ProfileOptions = {0x123456, SYSCOLOR_BTNFACE, false, true, 25};
  SetViewVarDecimals(SUBCATCHMENTS, 8, 4);   // Escorrentía
  SetViewVarDecimals(SUBCATCHMENTS, 11, 1);  // Arrastre
  SetViewVarDecimals(NODES, 4, 0);           // Volumen
  SetViewVarDecimals(LINKS, 4, 3);           // Caudal
  SetViewVarDecimals(LINKS, 12, 6);          // a pollutant: the link quality row
  TIniFile ini;
  WriteProgramSettings(ini);
  // The system color constant is written as a signed number; 1193046 is 0x123456 in decimal.
  EXPECT_EQ(ini.ReadString("ProfilePlot", "WaterColor", ""), "-16777201");
  EXPECT_EQ(ini.ReadString("ProfilePlot", "ConduitColor", ""), "1193046");
  EXPECT_EQ(ini.ReadString("Preferences", "FlyOvers", ""), "0");
  EXPECT_EQ(ini.ReadString("Display Precision", "Escorrentía", ""), "4");
  // Link quality precision is stored under the key Calidad; Lluvia was not changed, so it writes
  // its default 2.
  EXPECT_EQ(ini.ReadString("Display Precision", "Calidad", ""), "6");
  EXPECT_EQ(ini.ReadString("Display Precision", "Lluvia", ""), "2");

  ResetAll();
  ReadProgramSettings(ini);
  EXPECT_TRUE(LargeFonts);
  EXPECT_TRUE(BoldFonts);
  EXPECT_FALSE(Blinking);
  EXPECT_FALSE(FlyOvers);
  EXPECT_FALSE(ConfirmDelete);
  EXPECT_TRUE(AutoSave);
  EXPECT_EQ(ProfileOptions.ConduitColor, 0x123456);
  EXPECT_EQ(ProfileOptions.WaterColor, SYSCOLOR_BTNFACE);
  EXPECT_FALSE(ProfileOptions.LabelsOnAxis);
  EXPECT_TRUE(ProfileOptions.LabelsOnPlot);
  EXPECT_EQ(ProfileOptions.LabelsArrowLength, 25);
  EXPECT_EQ(ViewVarDecimals(SUBCATCHMENTS, 8), 4);
  EXPECT_EQ(ViewVarDecimals(SUBCATCHMENTS, 11), 1);
  EXPECT_EQ(ViewVarDecimals(SUBCATCHMENTS, 13), 1) << "pollutants share the quality row";
  EXPECT_EQ(ViewVarDecimals(NODES, 4), 0);
  EXPECT_EQ(ViewVarDecimals(LINKS, 4), 3);
  EXPECT_EQ(ViewVarDecimals(LINKS, 9), 6);
  EXPECT_EQ(ViewVarDecimals(NODES, 8), 6) << "node and link quality share one key";
  EXPECT_EQ(ViewVarDecimals(SUBCATCHMENTS, 5), DEFAULT_DECIMALS);
  ResetAll();
}

TEST(ProgramSettings, SharedPrecisionKeyKeepsTheLinkValue) {
  ResetAll();
  // Nodes and links both save level precision under Nivel. The link value wins with 5, and on
  // reading both get it.
  SetViewVarDecimals(NODES, 2, 1);  // Nivel of nodes
  SetViewVarDecimals(LINKS, 5, 5);  // Nivel of links
  TIniFile ini;
  WriteProgramSettings(ini);
  EXPECT_EQ(ini.ReadInteger("Display Precision", "Nivel", -1), 5);
  ResetAll();
  ReadProgramSettings(ini);
  EXPECT_EQ(ViewVarDecimals(NODES, 2), 5);
  EXPECT_EQ(ViewVarDecimals(LINKS, 5), 5);
  ResetAll();
}

TEST(ProgramSettings, OutOfRangeValuesTakeTheDefaultNotTheNearestValue) {
  struct TCase {
    const char* text;
    std::function<bool()> isDefault;
  } cases[] = {
      {"[Display Precision]\nLluvia=7\n", [] { return ViewVarDecimals(SUBCATCHMENTS, 5) == 2; }},
      {"[Display Precision]\nCaudal=-1\n", [] { return ViewVarDecimals(LINKS, 4) == 2; }},
      {"[ProfilePlot]\nLabelsArrowLength=-3\n", [] { return ProfileOptions.LabelsArrowLength == 10; }},
      {"[ProfilePlot]\nLabelsArrowLength=101\n", [] { return ProfileOptions.LabelsArrowLength == 10; }},
      {"[ProfilePlot]\nConduitColor=33554432\n", [] { return ProfileOptions.ConduitColor == 0xFFFFFF; }},
      {"[ProfilePlot]\nWaterColor=-5\n", [] { return ProfileOptions.WaterColor == 0xFFFF00; }},
  };
  for (const TCase& c : cases) {
    ResetAll();
    // Held values far from the defaults: a clamp or a kept value would show.
    SetViewVarDecimals(SUBCATCHMENTS, 5, 5);
    SetViewVarDecimals(LINKS, 4, 0);
    ProfileOptions = {0x010203, 0x040506, true, false, 99};
    TIniFile ini;
    ini.SetText(c.text);
    ReadProgramSettings(ini);
    // Lluvia 7 and Caudal -1 fall back to 2, arrow lengths -3 and 101 to 10, and the two colors to
    // their own defaults.
    EXPECT_TRUE(c.isDefault()) << c.text;
  }
  ResetAll();
}

TEST(ProgramSettings, UnknownSectionsAndKeysSurvive) {
  ResetAll();
  TIniFile ini;
  ini.SetText(
      "[Futuro]\nClave=valor\n[Preferences]\nNuevaPreferencia=7\n[ProfilePlot]\nOtraClave=x\n"
      "[Display Precision]\nCaudal Futuro=4\n");
  // Reading must leave unknown keys in the file, even inside sections the program writes, such as
  // Preferences and Display Precision.
  ReadProgramSettings(ini);
  WriteProgramSettings(ini);
  TIniFile back;
  // Parsing the written text again shows what a saved file would hold.
  back.SetText(ini.Text());
  EXPECT_EQ(back.ReadString("Futuro", "Clave", ""), "valor");
  EXPECT_EQ(back.ReadString("Preferences", "NuevaPreferencia", ""), "7");
  EXPECT_EQ(back.ReadString("ProfilePlot", "OtraClave", ""), "x");
  EXPECT_EQ(back.ReadString("Display Precision", "Caudal Futuro", ""), "4");
  // Known keys are written alongside the unknown ones that were kept.
  EXPECT_EQ(back.ReadString("Preferences", "Blinking", ""), "1");
}
