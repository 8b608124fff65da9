/*
 * Each command is one undoable step named "Opciones del Informe" on the project's report
 * selection. The commands that can change nothing check the current selection first and return
 * before opening a transaction, so an unchanged selection opens no step.
 */
#include "editing/Ureporting.h"

#include <functional>

#include "editing/Uundo.h"
#include "model/Ucategories.h"
#include "model/Uproject.h"

namespace nimb {

namespace {

// One step that changes the report selection.
void EditSelection(TEditHistory& history, const std::function<void(TReportSelection&)>& change) {
  TProject& p = history.Project();
  TEditTransaction tx(history, "Opciones del Informe");
  // Keep comes before the change, so it is given the selection as it stood before the step.
  tx.Keep(p.ReportSelection);
  change(p.ReportSelection);
  tx.Commit();
}

}  // namespace

int ReportKindOf(int cat) {
  if (IsSubcatch(cat)) return rkSubcatch;
  if (IsNode(cat)) return rkNode;
  return IsLink(cat) ? rkLink : -1;
}

std::string CheckReportObject(int kind, int cat) {
  if (ReportKindOf(cat) == kind) return {};
  // `kind` indexes these messages, so it must be 0, 1 or 2, in the order subcatchment, node, link.
  static const char* const messages[3] = {"Debe seleccionar una subcuenca.", "Debe seleccionar un nudo.",
                                          "Debe seleccionar una línea."};
  return messages[kind];
}

bool SetReportAll(TEditHistory& history, int kind, bool all) {
  // Returns false when the flag already has this value, so callers can tell whether anything
  // changed.
  if (history.Project().ReportSelection.All[kind] == all) return false;
  EditSelection(history, [&](TReportSelection& s) { s.All[kind] = all; });
  return true;
}

void AddReportId(TEditHistory& history, int kind, const std::string& id) {
  EditSelection(history, [&](TReportSelection& s) { s.Ids[kind].push_back(id); });
}

void DeleteReportId(TEditHistory& history, int kind, int position) {
  const auto& ids = history.Project().ReportSelection.Ids[kind];
  if (position < 0 || position >= static_cast<int>(ids.size())) return;
  EditSelection(history, [&](TReportSelection& s) { s.Ids[kind].erase(s.Ids[kind].begin() + position); });
}

void ClearReportIds(TEditHistory& history, int kind) {
  if (history.Project().ReportSelection.Ids[kind].empty()) return;
  EditSelection(history, [&](TReportSelection& s) { s.Ids[kind].clear(); });
}

}  // namespace nimb
