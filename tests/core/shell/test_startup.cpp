/*
 * Checks the start-up helpers. ParseCommandLine takes /f and /s switches, each with the argument
 * after it; /f also works in upper case. It resolves relative paths against the given current
 * folder and drops targets that do not exist. SetupFolders fills the folder globals from the
 * program's folder and the APPDATA variable, and moves an old settings file into the settings
 * folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Recorder.h"
#include "model/Uglobals.h"
#include "shell/Ustartup.h"

using namespace nimb;

TEST(CommandLine, PairsOfSwitches) {
  std::string dir = test::ScratchFolder();
  std::ofstream(dir + "red.inp") << "[TITLE]\r\n";
  std::filesystem::create_directory(dir + "sub");
  std::ofstream(dir + "sub/red.inp") << "[TITLE]\r\n";
  struct Case {
    std::vector<std::string> args;
    std::string settings;
    std::string project;
  } cases[] = {
      {{"/f", dir + "red.inp"}, "", dir + "red.inp"},
      {{"/F", "red.inp"}, "", dir + "red.inp"},           // no folder: the current one
      {{"/f", "sub/red.inp"}, "", dir + "sub/red.inp"},   // relative folder: from the current one
      {{dir + "red.inp"}, "", ""},                        // a lone argument is never read
      {{"/s", dir}, dir, ""},
      {{"/s", dir + "nowhere/"}, "", ""},                 // missing folder is ignored
      {{"/f", dir + "none.inp"}, "", ""},
      {{"junk", "/s", dir, "/f", dir + "red.inp"}, dir, dir + "red.inp"},
      {{"/s"}, "", ""},
  };
  // Each case parses with dir as the current folder, and a switch with no value after it or a lone
  // argument sets nothing.
  for (const Case& c : cases) {
    TCommandLine cl = ParseCommandLine(c.args, dir);
    EXPECT_EQ(cl.SettingsFolder, c.settings);
    EXPECT_EQ(cl.ProjectFile, c.project);
  }
}

TEST(Startup, FoldersAndOldSettingsMove) {
  ResetGlobals();
  std::string program = test::ScratchFolder();
  std::string appdata = test::ScratchFolder();
  std::ofstream(program + "NIMB5vE.ini") << "[Old]\n";
  setenv("APPDATA", appdata.c_str(), 1);
  // The program folder is given without its trailing slash, and the folder globals checked come
  // back with one.
  SetupFolders(program.substr(0, program.size() - 1));
  EXPECT_EQ(ProgramFolder, program);
  EXPECT_EQ(ProjectFolder, program);
  EXPECT_EQ(SettingsFolder, appdata + "OKRNIMB/");
  EXPECT_EQ(HelpFile, program + "NIMB5vE.chm");
  EXPECT_FALSE(TempFolder.empty());
  EXPECT_TRUE(std::ifstream(SettingsFolder + "NIMB5vE.ini").good());
  // The old file is moved, not copied: it is gone from the program folder.
  EXPECT_FALSE(std::ifstream(program + "NIMB5vE.ini").good());
  // Unset so the variable does not carry into other tests.
  unsetenv("APPDATA");
}
