// The commands of the reporting options window, each one undoable step on
// the project's report selection: which subcatchments, nodes and links get
// detailed results.
#pragma once

#include <string>

namespace nimb {

class TEditHistory;

// The kind of objects (rkSubcatch, rkNode, rkLink) a category belongs to;
// -1 for other categories.
int ReportKindOf(int cat);

// The message when an object of category `cat` cannot be added to the list
// of `kind` ("Debe seleccionar un nudo."...); empty when it can.
std::string CheckReportObject(int kind, int cat);

// Turns the "all" flag of a kind on or off.
bool SetReportAll(TEditHistory& history, int kind, bool all);
// Appends an ID to a kind's list (an ID already there is added again).
void AddReportId(TEditHistory& history, int kind, const std::string& id);
// Removes the entry at `position` of a kind's list.
void DeleteReportId(TEditHistory& history, int kind, int position);
// Empties a kind's list.
void ClearReportIds(TEditHistory& history, int kind);

}  // namespace nimb
