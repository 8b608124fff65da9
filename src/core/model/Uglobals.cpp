/*
 * Sets every variable declared in Uglobals.h back to its initial value, except the two constant
 * settings names.
 */
#include "model/Uglobals.h"

namespace nimb {

void ResetGlobals() {
  ProgramFolder.clear();
  SettingsFolder.clear();
  TempFolder.clear();
  ProjectFolder.clear();
  ProjectFile.clear();
  ProjectReadOnly = false;
  ProjectChanged = false;
  UnsavedOtherChange = false;
  RecentFiles.fill(std::string());
  HelpFile.clear();
  RunState = runNotDone;
  ResultsAvailable = false;
  ResultsOutOfDate = false;
  ResultsSaved = false;
  RunInputFile.clear();
  RunReportFile.clear();
  RunResultsFile.clear();
  MeasurementSystem = SI;
  AutoLengthOn = false;
  EditedCategory = -1;
  EditedIndex = -1;
  // These must match the initial values in the header.
  InfilDefaults = {"75", "10", "4", "7", "0", ""};
}

}  // namespace nimb
