// Project life-cycle logic that needs no window: the changed flag, the list
// of recent files, the project settings file and the backup copy.
#pragma once

#include <array>
#include <string>

#include "model/Uglobals.h"

namespace nimb {

class TProject;

// A change made outside the undo history (edits of the data go through
// TEditHistory): the project becomes changed and results on show become out
// of date.
void MarkProjectChanged();
// A change of the project's settings or look (not of its data, e.g. a
// legend): the project must be saved, but results on show stay current.
void MarkProjectSettingsChanged();

// Puts a file at the head of the recent-files list (no duplicates, ten entries).
void AddRecentFile(std::array<std::string, MAXRECENTFILES>& recent, const std::string& file);

// The project settings file beside a project file; empty when the project
// file itself has the extension ".ini".
std::string ProjectSettingsFileName(const std::string& projectFile);

// The project file name a save should use: ".inp" added when it has no extension.
std::string ProjectFileNameForSave(const std::string& name);

// Copies the project file to the same name with ".bak"; false on failure.
bool MakeBackupCopy(const std::string& projectFile);

}  // namespace nimb
