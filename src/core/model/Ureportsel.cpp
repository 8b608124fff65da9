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

}  // namespace nimb
