// Project-wide updates that follow an edit: rewriting the references to a
// renamed or deleted object, the texts and defaults of the link offset
// convention, offset conversion, and the unit system of the flow units.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace nimb {

class TProject;
class TEditTransaction;

// Tells whether a reference names the object (or one of the objects) concerned.
using TIdMatch = std::function<bool(std::string_view)>;

// The references rewritten go through the transaction when one is given,
// so that the edit undoes them too.
void RenameReferences(TProject& project, int cat, const std::string& oldId, const std::string& newId,
                      TEditTransaction* tx = nullptr);
// Called after an object left its list.
void RemoveReferences(TProject& project, int cat, const std::string& id, TEditTransaction* tx = nullptr);
// The same for many objects of one category deleted at once.
void RemoveReferences(TProject& project, int cat, const TIdMatch& deleted, TEditTransaction* tx = nullptr);

// Every conduit whose transect is the given one takes its depth as its
// full depth.
void ApplyTransectDepth(TProject& project, const std::string& transectId, const std::string& depth,
                        TEditTransaction* tx = nullptr);

// True when the link offset option says ELEVATION (letter case ignored).
bool OffsetsAreElevations(const TProject& project);
// The offset rows' hints and keystroke filters for the project's offset
// convention.
void ShowOffsetConvention(const TProject& project);
// Sets the offset rows' hints and defaults for the project's offset
// convention and rewrites the option as exactly "ELEVATION" or "DEPTH".
void UpdateOffsetTexts(TProject& project);
// A new offset convention chosen by the user: the option, the project's
// default options, the texts and defaults of the offset rows, and, when
// the project has links and the user agrees, every offset converted.
void SwitchOffsetConvention(TEditTransaction& tx, bool toElevation);
// What follows from the project's data without being data itself (the unit
// system, the offset rows' hints, the names of the control rules), set
// again after an undo or redo changed the project-wide data.
void RefreshDerivedState(TProject& project);
// Converts every link offset to elevations (true) or depths (false).
void ConvertOffsets(TProject& project, bool toElevation, TEditTransaction* tx = nullptr);
// Copies the flow units, infiltration, routing, force main and offset
// options into the project's default options, as after reading a project.
void RecordDefaultOptions(TProject& project);
// Sets MeasurementSystem from the project's flow units.
void ApplyFlowUnits(const TProject& project);

}  // namespace nimb
