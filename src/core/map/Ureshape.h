// Editing the shape of links and subcatchment outlines: inserting a bend
// point on the segment after the cursor vertex, and reversing a link.
#pragma once

#include "map/Uvertex.h"

namespace nimb {

struct TLink;
struct TSubcatch;

// Inserts, after the outline's cursor vertex, the midpoint of the edge
// from it to its successor (the first vertex after the last, since the
// outline is closed) and returns it; nullptr when there is no cursor.
TVertex* SplitOutlineEdge(TSubcatch& subcatch);

// Inserts the midpoint of the link segment that follows the cursor vertex
// (from the last vertex the segment ends at the second end node; a link
// without bend points is split between its end nodes) and returns it;
// nullptr when an end node needed has no map position.
TVertex* SplitLinkSegment(TLink& link);

// Swaps the end nodes, reverses the bend points and, for a conduit, swaps
// the inlet and outlet offsets.
void ReverseLink(TLink& link);

}  // namespace nimb
