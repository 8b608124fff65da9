// Start-up logic that needs no window: where the program keeps its files
// and what the command line asks for.
#pragma once

#include <string>
#include <vector>

namespace nimb {

struct TCommandLine {
  std::string SettingsFolder;  // empty when not given or not an existing folder
  std::string ProjectFile;     // empty when not given or not an existing file
};

// Reads "/s folder" and "/f file" pairs from the arguments (program name
// excluded). Switches ignore letter case; anything else is skipped.
TCommandLine ParseCommandLine(const std::vector<std::string>& args, const std::string& currentFolder);

// Sets ProgramFolder, ProjectFolder, HelpFile, TempFolder and SettingsFolder
// from the program's folder and the environment, and moves old settings
// files into the settings folder.
void SetupFolders(const std::string& programFolder);

}  // namespace nimb
