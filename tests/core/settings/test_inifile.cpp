/*
 * Checks TIniFile parsing CRLF text with comments, case-insensitive section and key lookup, typed
 * reads that fall back to the default, typed writes, saving and reloading, erasing a section, and
 * failure on an impossible path.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "Recorder.h"
#include "settings/Uinifile.h"

using namespace nimb;

TEST(IniFile, ReadsWritesAndDefaults) {
  TIniFile ini;
  ini.SetText("; comentario\r\n[Graph]\r\nView3D=1\r\nPercent3D=abc\r\n\r\n[labels]\r\nPluviómetro = G\r\n");
  EXPECT_TRUE(ini.ReadBool("GRAPH", "view3d", false));
  EXPECT_EQ(ini.ReadInteger("Graph", "Percent3D", 25), 25);  // not a number: the default
  // The key matches without the blank before "=", but the value keeps its leading blank; case
  // folding also covers the accented letter.
  EXPECT_EQ(ini.ReadString("Labels", "Pluviómetro", ""), " G");
  EXPECT_EQ(ini.ReadString("Labels", "PLUVIÓMETRO", ""), " G");
  EXPECT_EQ(ini.ReadInteger("Missing", "Key", 7), 7);
  ini.WriteInteger("Graph", "Percent3D", 40);
  ini.WriteFloat("Page", "TopMargin", 1.5);
  ini.WriteBool("Results", "Saved", true);
  std::string name = test::ScratchFolder() + "p.ini";
  ASSERT_TRUE(ini.Save(name));
  TIniFile back(name);
  EXPECT_EQ(back.ReadInteger("Graph", "Percent3D", 0), 40);
  EXPECT_DOUBLE_EQ(back.ReadFloat("Page", "TopMargin", 0), 1.5);
  EXPECT_TRUE(back.ReadBool("Results", "Saved", false));
  back.EraseSection("graph");
  EXPECT_FALSE(back.ValueExists("Graph", "View3D"));
  // An unreadable file gives an empty set, and a save that cannot write returns false.
  EXPECT_FALSE(TIniFile("/no/such/dir/x.ini").ValueExists("A", "B"));
  EXPECT_FALSE(ini.Save("/no/such/dir/x.ini"));
}
