#include <gtest/gtest.h>

#include "Recorder.h"
#include "model/Uglobals.h"
#include "model/Uproject.h"
#include "settings/Uinifile.h"
#include "settings/Uprojini.h"

using namespace nimb;

TEST(ProjectSettings, LabelsDefaultsAndResultsSurviveASave) {
  ResetGlobals();
  std::string dir = test::ScratchFolder();
  TProject p;
  p.IdIncrement = 5;
  p.IdPrefix[ocJunction] = "P";
  p.NextIdNumber[ocJunction] = 35;
  p.DefProps[ocJunction].Values[NODE_INVERT_INDEX] = "12.5";
  p.DefProps[ocOptions].Values[INFILTRATION_INDEX] = "GREEN_AMPT";
  InfilDefaults = {"90", "10", "0.3", "", "", ""};
  ResultsSaved = true;
  ResultsOutOfDate = true;
  ASSERT_TRUE(WriteProjectSettings(p, dir + "plan.inp"));

  TIniFile ini(dir + "plan.ini");
  EXPECT_EQ(ini.ReadInteger("Labels", "Increment", 0), 5);
  EXPECT_EQ(ini.ReadInteger("Labels", "Nudo_NextID", 0), 35);
  EXPECT_EQ(ini.ReadInteger("Labels", "Pluviómetro_NextID", 0), 1);
  EXPECT_EQ(ini.ReadString("Labels", "Nudo", ""), "P");
  EXPECT_FALSE(ini.ReadBool("Results", "Current", true));

  ResetGlobals();
  TProject q;
  ReadProjectSettings(q, dir + "plan.inp");
  EXPECT_EQ(q.IdIncrement, 5);
  EXPECT_EQ(q.IdPrefix[ocJunction], "P");
  EXPECT_EQ(q.NextIdNumber[ocJunction], 35);
  // NODE_INVERT sets the invert default of all four node kinds.
  EXPECT_EQ(q.DefProps[ocOutfall].Values[NODE_INVERT_INDEX], "12.5");
  EXPECT_EQ(q.Options.Props[INFILTRATION_INDEX], "GREEN_AMPT");
  EXPECT_EQ(InfilDefaults[2], "0.3");
  EXPECT_TRUE(ResultsSaved);
  EXPECT_TRUE(ResultsOutOfDate);

  // A project file named .ini has no settings file.
  EXPECT_TRUE(WriteProjectSettings(p, dir + "raro.ini"));
  EXPECT_EQ(TIniFile(dir + "raro.ini").ReadInteger("Labels", "Increment", -1), -1);
  ResetGlobals();
}

TEST(ProjectSettings, CalibrationFilesAreKeptByKindOfMeasurement) {
  ResetGlobals();
  std::string dir = test::ScratchFolder();
  TProject p;
  p.CalibData[0].FileName = dir + "escorrentia.dat";
  p.CalibData[11].FileName = dir + "velocidades con blancos.dat";
  p.CalibData[11].Locations = {"C1"};
  ASSERT_TRUE(WriteProjectSettings(p, dir + "calib.inp"));
  TIniFile ini(dir + "calib.ini");
  EXPECT_EQ(ini.ReadString("Calibration", "File1", ""), dir + "escorrentia.dat");
  EXPECT_EQ(ini.ReadString("Calibration", "File12", ""), dir + "velocidades con blancos.dat");
  EXPECT_TRUE(ini.ValueExists("Calibration", "File5"));

  TProject q;
  q.CalibData[4].FileName = "anterior.dat";
  ReadProjectSettings(q, dir + "calib.inp");
  EXPECT_EQ(q.CalibData[0].FileName, dir + "escorrentia.dat");
  EXPECT_EQ(q.CalibData[11].FileName, dir + "velocidades con blancos.dat");
  EXPECT_EQ(q.CalibData[4].FileName, "");
  // Locations come from the files themselves, not from the settings.
  EXPECT_TRUE(q.CalibData[11].Locations.empty());
  q.ClearAll();
  EXPECT_EQ(q.CalibData[0].FileName, "");
  ResetGlobals();
}
