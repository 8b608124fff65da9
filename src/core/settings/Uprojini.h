// The project settings file kept beside each saved project: ID labels and
// counters, the project's defaults, the calibration files and whether
// results were kept with it, together with what the owners of the project's
// look keep there: the map's display options, backdrop state and legends,
// the page setup and the date format of graphs.
#pragma once

#include <string>

namespace nimb {

class TProject;
class TIniFile;
struct TMapOptions;
struct TMapThemes;

// The map's look, held by the map window, kept with the project.
struct TMapLook {
  TMapOptions& Options;
  TMapThemes& Themes;
};

// Writes the sections this program keeps for a project into the ini
// object (other units add their own sections to the same object).
void WriteProjectLabels(const TProject& project, TIniFile& ini);
void WriteProjectDefaults(const TProject& project, TIniFile& ini);
void WriteResultsState(TIniFile& ini);
void WriteCalibFiles(const TProject& project, TIniFile& ini);

void ReadProjectLabels(TProject& project, const TIniFile& ini);
void ReadProjectDefaults(TProject& project, const TIniFile& ini);
// The "Labels" (increment and prefixes) and "Defaults" sections of the
// program settings file: what every new project starts from.
void ReadNewProjectDefaults(TProject& project, const TIniFile& ini);
void WriteNewProjectDefaults(const TProject& project, TIniFile& ini);

// Sets ResultsSaved and ResultsOutOfDate from the "Results" section.
void ReadResultsState(const TIniFile& ini);
// The calibration file names; their location lists are read once the
// project itself is (RebuildCalibLocations).
void ReadCalibFiles(TProject& project, const TIniFile& ini);

// The whole project settings file of a project file; nothing happens when
// the project file has the extension ".ini". Writing returns false when
// the file cannot be written. Reading sets the project's backdrop state
// and the map's look. A project saved under a new name gives the name it
// had as `previousFile`: the settings file of that name is carried over,
// with the sections of this program rewritten.
bool WriteProjectSettings(const TProject& project, const TMapLook& look, const std::string& projectFile,
                          const std::string& previousFile = {});
void ReadProjectSettings(TProject& project, const TMapLook& look, const std::string& projectFile);

}  // namespace nimb
