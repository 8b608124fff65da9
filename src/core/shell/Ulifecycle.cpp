/*
 * Keeps the project's changed flags, the recent-files list, and the names and backup copy derived
 * from a project file, working only on globals and file names.
 */
#include "shell/Ulifecycle.h"

#include <algorithm>
#include <filesystem>

#include "model/Umessages.h"
#include "model/Utext.h"
#include "model/Uutils.h"

namespace nimb {

void MarkProjectChanged() {
  ProjectChanged = true;
  UnsavedOtherChange = true;
  // Results are marked out of date only when some are available, and the interface is told after
  // the flags change.
  if (ResultsAvailable && !ResultsOutOfDate) ResultsOutOfDate = true;
  UserInterface().ProjectStateChanged();
}

void MarkProjectSettingsChanged() {
  ProjectChanged = true;
  UnsavedOtherChange = true;
  UserInterface().ProjectStateChanged();
}

void AddRecentFile(std::array<std::string, MAXRECENTFILES>& recent, const std::string& file) {
  std::vector<std::string> kept;
  for (const std::string& entry : recent)
    if (entry != file) kept.push_back(entry);
  // The file's old copies are removed first, then the list is cut to nine entries to make room for
  // the new head. A full list without the file loses its last entry, and a file already listed
  // moves to the front.
  kept.resize(MAXRECENTFILES - 1);
  recent[0] = file;
  std::copy(kept.begin(), kept.end(), recent.begin() + 1);
}

std::string ProjectSettingsFileName(const std::string& projectFile) {
  std::string name = ChangeFileExt(projectFile, ".ini");
  // SameText makes the check case-insensitive, so "Plan.INI" also gives an empty name.
  return SameText(name, projectFile) ? std::string() : name;
}

std::string ProjectFileNameForSave(const std::string& name) {
  std::string file = ExtractFileName(name);
  // Only the file part is checked, so a dot in a folder name does not count: "C:\a.b\plan" becomes
  // "C:\a.b\plan.inp".
  return file.find('.') == std::string::npos ? name + ".inp" : name;
}

bool MakeBackupCopy(const std::string& projectFile) {
  std::error_code ec;
  // An existing ".bak" file is overwritten, and errors come back through ec rather than as an
  // exception.
  std::filesystem::copy_file(projectFile, ChangeFileExt(projectFile, ".bak"),
                             std::filesystem::copy_options::overwrite_existing, ec);
  return !ec;
}

}  // namespace nimb
