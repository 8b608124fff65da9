// The project's saved profiles: named chains of link IDs that the profile
// page of the report selection offers again, kept in the project file.
// Saving a profile and the renames and deletions of the saved-profile
// dialog are undoable edits that change nothing a run reads.
#pragma once

#include <string>
#include <vector>

#include "model/Urecords.h"

namespace nimb {

class TProject;
class TEditHistory;

// A copy of the saved profiles, for a dialog to edit: the names (unique
// without regard to letter case) and, for each, its link IDs joined by
// carriage returns.
struct TSavedProfiles {
  TStringList Names;
  TStringList Links;
  bool operator==(const TSavedProfiles&) const = default;
};
TSavedProfiles SavedProfiles(const TProject& project);

// The position of a name among the saved profiles (letter case ignored); -1 when none.
int FindSavedProfile(const TSavedProfiles& profiles, const std::string& name);
// The link IDs of a saved profile, in path order.
std::vector<std::string> SavedProfileLinks(const TSavedProfiles& profiles, int index);

// Gives a saved profile of the copy another name. A blank name changes
// nothing; a name that another profile has gives the message to show. The
// result is the message, empty when nothing is to be told.
std::string RenameSavedProfile(TSavedProfiles& profiles, int index, const std::string& name);
void RemoveSavedProfile(TSavedProfiles& profiles, int index);

// Saves a chain of links under a name as one edit ("Guardar Perfil ...").
// A blank name saves nothing; a name already used is refused with the
// message to show. True when the profile was saved.
bool SaveProfile(TEditHistory& history, const std::string& name, const std::vector<std::string>& links,
                 std::string& message);
// Puts an edited copy in place of the saved profiles as one edit; false,
// with nothing recorded, when the copy is the same.
bool ReplaceSavedProfiles(TEditHistory& history, const TSavedProfiles& profiles);

}  // namespace nimb
