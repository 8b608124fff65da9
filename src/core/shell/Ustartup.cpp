#include "shell/Ustartup.h"

#include <cstdio>
#include <filesystem>

#include "model/Uglobals.h"
#include "model/Utext.h"
#include "model/Uutils.h"

namespace nimb {

TCommandLine ParseCommandLine(const std::vector<std::string>& args, const std::string& currentFolder) {
  TCommandLine result;
  std::size_t i = 0;
  while (i + 1 < args.size()) {
    const std::string& sw = args[i];
    const std::string& value = args[i + 1];
    if (SameText(sw, "/s")) {
      if (DirectoryExists(value)) result.SettingsFolder = value;
      i += 2;
    } else if (SameText(sw, "/f")) {
      // A relative name, with or without folders, is taken from the current
      // folder: opening a project makes its own folder the current one.
      std::string name =
          std::filesystem::path(value).is_absolute() ? value : IncludeTrailingDelimiter(currentFolder) + value;
      if (FileExists(name)) result.ProjectFile = name;
      i += 2;
    } else {
      i += 1;
    }
  }
  return result;
}

void SetupFolders(const std::string& programFolder) {
  ProgramFolder = IncludeTrailingDelimiter(programFolder);
  ProjectFolder = ProgramFolder;
  HelpFile = ProgramFolder + "NIMB5vE.chm";
  TempFolder = TempDirectory();
  if (TempFolder.empty()) TempFolder = ProgramFolder;
  SettingsFolder = AppDataFolder(SettingsSubfolder, ProgramFolder);
  // Settings left by older versions beside the program or in the profile
  // folder move into the settings folder; an existing file there wins.
  for (const std::string& oldFolder : {ProgramFolder, UserProfileFolder()}) {
    std::string from = oldFolder + SettingsFileName;
    std::string to = SettingsFolder + SettingsFileName;
    if (oldFolder.empty() || from == to || !FileExists(from) || FileExists(to)) continue;
    std::rename(from.c_str(), to.c_str());
  }
}

}  // namespace nimb
