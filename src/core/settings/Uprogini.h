// The program settings file "NIMB5vE.ini" in the settings folder: one per
// user, read at start-up and written at exit. This unit keeps the recent
// files, the folders, the preferences and the default look of charts; the
// main window adds its own placement to the same file object. Sections and
// keys this program does not handle are left in the file as they were.
#pragma once

#include <string>

namespace nimb {

class TIniFile;

// SettingsFolder followed by the settings file name.
std::string ProgramSettingsFileName();

void WriteProgramSettings(TIniFile& ini);
// Missing keys keep the values held before the read; out-of-range numbers
// are brought into range.
void ReadProgramSettings(const TIniFile& ini);

}  // namespace nimb
