// Project-wide updates that follow an edit: rewriting the references to a
// renamed or deleted object, the texts and defaults of the link offset
// convention, offset conversion, and the unit system of the flow units.
#pragma once

#include <string>

namespace nimb {

class TProject;

void RenameReferences(TProject& project, int cat, const std::string& oldId, const std::string& newId);
// Called after an object left its list.
void RemoveReferences(TProject& project, int cat, const std::string& id);

// True when the link offset option says ELEVATION (letter case ignored).
bool OffsetsAreElevations(const TProject& project);
// Sets the offset rows' hints and defaults for the project's offset
// convention and rewrites the option as exactly "ELEVATION" or "DEPTH".
void UpdateOffsetTexts(TProject& project);
// Converts every link offset to elevations (true) or depths (false).
void ConvertOffsets(TProject& project, bool toElevation);
// Sets MeasurementSystem from the project's flow units.
void ApplyFlowUnits(const TProject& project);

}  // namespace nimb
