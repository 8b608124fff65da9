/*
 * Keeps named chains of link IDs in two parallel project lists: the names, and the IDs joined by
 * carriage returns. Dialogs edit a TSavedProfiles copy, and SaveProfile or ReplaceSavedProfiles
 * then writes it back as one transaction that is flagged as leaving results unaffected.
 */
#include "editing/Uprofiles.h"

#include "editing/Uundo.h"
#include "model/Uproject.h"
#include "model/Utext.h"

namespace nimb {

namespace {

constexpr char LINK_SEPARATOR = '\r';

// Records the profile lists before they change.
void KeepProfiles(TEditTransaction& tx) {
  TProject& p = tx.Project();
  tx.Keep(p.ProfileNames);
  tx.Keep(p.ProfileLinks);
  tx.SetAffectsResults(false);
}

}  // namespace

TSavedProfiles SavedProfiles(const TProject& project) {
  TSavedProfiles profiles{project.ProfileNames, project.ProfileLinks};
  // Padding or trimming Links to the number of names keeps index i of both lists on the same
  // profile.
  profiles.Links.resize(profiles.Names.size());
  return profiles;
}

int FindSavedProfile(const TSavedProfiles& profiles, const std::string& name) {
  for (std::size_t i = 0; i < profiles.Names.size(); ++i)
    if (SameText(profiles.Names[i], name)) return static_cast<int>(i);
  return -1;
}

std::vector<std::string> SavedProfileLinks(const TSavedProfiles& profiles, int index) {
  std::vector<std::string> links;
  if (index < 0 || index >= static_cast<int>(profiles.Links.size())) return links;
  // Blank IDs between separators are dropped, and each kept ID is trimmed.
  for (std::string& id : SplitText(profiles.Links[index], LINK_SEPARATOR))
    if (!Trim(id).empty()) links.push_back(Trim(id));
  return links;
}

std::string RenameSavedProfile(TSavedProfiles& profiles, int index, const std::string& name) {
  std::string trimmed = Trim(name);
  if (trimmed.empty() || index < 0 || index >= static_cast<int>(profiles.Names.size())) return {};
  int other = FindSavedProfile(profiles, trimmed);
  // A match at the profile's own index is allowed, so a change of letter case alone goes through.
  if (other >= 0 && other != index) return "Ya existe un perfil con ese nombre.";
  profiles.Names[index] = trimmed;
  return {};
}

void RemoveSavedProfile(TSavedProfiles& profiles, int index) {
  if (index < 0 || index >= static_cast<int>(profiles.Names.size())) return;
  profiles.Names.erase(profiles.Names.begin() + index);
  // Links may be shorter than Names, hence its own bound check.
  if (index < static_cast<int>(profiles.Links.size())) profiles.Links.erase(profiles.Links.begin() + index);
}

bool SaveProfile(TEditHistory& history, const std::string& name, const std::vector<std::string>& links,
                 std::string& message) {
  message.clear();
  std::string trimmed = Trim(name);
  if (trimmed.empty() || links.empty()) return false;
  TProject& p = history.Project();
  if (FindSavedProfile(SavedProfiles(p), trimmed) >= 0) {
    message = "Ya existe un perfil con el mismo nombre.";
    return false;
  }
  TEditTransaction tx(history, "Guardar Perfil " + trimmed);
  KeepProfiles(tx);
  // Padded before the push, so the new name and its links end up at the same index.
  p.ProfileLinks.resize(p.ProfileNames.size());
  p.ProfileNames.push_back(trimmed);
  p.ProfileLinks.push_back(JoinText(links, std::string(1, LINK_SEPARATOR)));
  tx.Commit();
  return true;
}

bool ReplaceSavedProfiles(TEditHistory& history, const TSavedProfiles& profiles) {
  TProject& p = history.Project();
  // Comparing against a padded copy of the project lists means an unchanged dialog records
  // nothing.
  if (profiles == SavedProfiles(p)) return false;
  TEditTransaction tx(history, "Editar Perfiles Guardados");
  KeepProfiles(tx);
  p.ProfileNames = profiles.Names;
  p.ProfileLinks = profiles.Links;
  tx.Commit();
  return true;
}

}  // namespace nimb
