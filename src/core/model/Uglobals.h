// Program-wide state shared by every subsystem: folders, the current
// project file and its flags, the run state and results flags, and the
// defaults that outlive a project. ResetGlobals() restores them all.
#pragma once

#include <array>
#include <string>

#include "model/Urecords.h"

namespace nimb {

enum TRunState { runOk, runFailed, runBadVersion, runSystemError, runStopRequested, runNotDone };

constexpr int MAXRECENTFILES = 10;
constexpr int US = 0;
constexpr int SI = 1;

inline std::string ProgramFolder;
inline std::string SettingsFolder;
inline std::string TempFolder;
inline std::string ProjectFolder;
inline std::string ProjectFile;
inline bool ProjectReadOnly = false;
inline bool ProjectChanged = false;
// A change that must be saved but was not made through the undo history
// (the look of the map kept with the project); cleared when it is saved.
inline bool UnsavedOtherChange = false;
inline std::array<std::string, MAXRECENTFILES> RecentFiles;
inline std::string HelpFile;

inline TRunState RunState = runNotDone;
inline bool ResultsAvailable = false;
inline bool ResultsOutOfDate = false;
inline bool ResultsSaved = false;
inline std::string RunInputFile;
inline std::string RunReportFile;
inline std::string RunResultsFile;

inline int MeasurementSystem = SI;
inline bool AutoLengthOn = false;
inline int EditedCategory = -1;
inline int EditedIndex = -1;

// Infiltration parameters copied into every new subcatchment.
inline TInfilParams InfilDefaults = {"75", "10", "4", "7", "0", ""};

// The program settings file name, kept in SettingsFolder.
inline const std::string SettingsFileName = "NIMB5vE.ini";
// The subfolder of the user's settings base folder that holds it.
inline const std::string SettingsSubfolder = "OKRNIMB";

void ResetGlobals();

}  // namespace nimb
