/*
 * The report selection's per-kind all flags and ID lists; ReadLine fills them from report lines,
 * while RenameId and RemoveId keep the ID lists in step with object edits, ignoring letter case.
 */
#include "model/Ureportsel.h"

#include <algorithm>

#include "model/Utext.h"

namespace nimb {

void TReportSelection::Clear() {
  All = {true, true, true};
  for (auto& ids : Ids) ids.clear();
}

void TReportSelection::RenameId(int kind, const std::string& oldId, const std::string& newId) {
  for (std::string& id : Ids[kind])
    if (SameText(id, oldId)) id = newId;
}

void TReportSelection::RemoveId(int kind, const std::string& id) {
  auto& ids = Ids[kind];
  ids.erase(std::remove_if(ids.begin(), ids.end(), [&](const std::string& s) { return SameText(s, id); }),
            ids.end());
}

bool TReportSelection::ReadLine(const std::vector<std::string>& tokens) {
  static const char* const keywords[3] = {"SUBCATCH", "NODE", "LINK"};
  if (tokens.empty()) return false;
  int kind = -1;
  for (int k = 0; k < 3 && kind < 0; ++k)
    if (StartsText(keywords[k], tokens[0])) kind = k;
  if (kind < 0 || tokens.size() < 2) return false;
  if (SameText(tokens[1], "ALL")) {
    All[kind] = true;
  } else if (SameText(tokens[1], "NONE")) {
    All[kind] = false;
  } else {
    // IDs add up across lines, and listing any turns the all flag off.
    Ids[kind].insert(Ids[kind].end(), tokens.begin() + 1, tokens.end());
    All[kind] = false;
  }
  return true;
}

}  // namespace nimb
