// Changing the map's extent and units as one undoable step, with the
// lengths of conduits and the areas of subcatchments computed again from
// the map when asked.
#pragma once

#include "map/Umapdims.h"

namespace nimb {

class TEditHistory;
class TProject;

// Stores the extent and units of `dims` (the conversion factors follow the
// units and the project's unit system). With `recompute`, every conduit's
// length and every subcatchment's area is set from its drawn shape.
void SetMapDimensions(TEditHistory& history, const TMapDimensions& dims, bool recompute);

// The extent the "automatic dimensions" command offers: the extent of the
// data widened to a placed backdrop picture; the default extent when
// nothing is placed.
void AutomaticDimensions(const TProject& project, TWorldPoint& lowerLeft, TWorldPoint& upperRight);

}  // namespace nimb
