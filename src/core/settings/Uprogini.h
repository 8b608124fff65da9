// The program settings file "NIMB5vE.ini" in the settings folder: one per
// user, read at start-up and written at exit. This unit keeps the recent
// files, the folders and the preferences, and has the owners of the look of
// charts, profile plots and the display precision of results write their
// sections; the main window adds its own placement and its browser panel to
// the same file object. Sections and keys this program does not handle are
// left in the file as they were.
#pragma once

#include <string>

namespace nimb {

class TIniFile;

// SettingsFolder followed by the settings file name.
std::string ProgramSettingsFileName();

void WriteProgramSettings(TIniFile& ini);
// Missing keys keep the values held before the read.
void ReadProgramSettings(const TIniFile& ini);

}  // namespace nimb
