/*
 * Edits link and outline geometry. Each split adds the midpoint of one segment as a new vertex
 * through the vertex list. Reversal flips a link's direction along with its end-specific data.
 */
#include "map/Ureshape.h"

#include <utility>

#include "model/Ucategories.h"
#include "model/Urecords.h"

namespace nimb {

namespace {

TVertex* InsertMidpoint(TVertexList& list, TWorldPoint a, TWorldPoint b) {
  return list.Add((a.X + b.X) / 2.0, (a.Y + b.Y) / 2.0);
}

// A node with either coordinate MISSING has no place on the map and cannot end a segment.
bool NodePlaced(const TNode* node) { return node && node->X != MISSING && node->Y != MISSING; }

}  // namespace

TVertex* SplitOutlineEdge(TSubcatch& subcatch) {
  TVertexList& outline = subcatch.Outline;
  const TVertex* current = outline.Current();
  if (!current) return nullptr;
  // The closed successor wraps from the last vertex back to the first.
  return InsertMidpoint(outline, *current, *outline.CurrentSuccessorClosed());
}

TVertex* SplitLinkSegment(TLink& link) {
  TVertexList& vertices = link.Vertices;
  if (vertices.Empty()) {
    if (!NodePlaced(link.FromNode) || !NodePlaced(link.ToNode)) return nullptr;
    return InsertMidpoint(vertices, {link.FromNode->X, link.FromNode->Y}, {link.ToNode->X, link.ToNode->Y});
  }
  // With no cursor, the segment after the first bend point is split.
  const TVertex* current = vertices.Current() ? vertices.Current() : vertices.First();
  if (const TVertex* next = vertices.CurrentSuccessor()) return InsertMidpoint(vertices, *current, *next);
  // Past the last bend point, the segment runs to the second end node.
  if (!NodePlaced(link.ToNode)) return nullptr;
  return InsertMidpoint(vertices, *current, {link.ToNode->X, link.ToNode->Y});
}

void ReverseLink(TLink& link) {
  std::swap(link.FromNode, link.ToNode);
  link.Vertices.Reverse();
  if (link.Kind == ocConduit) {
    // The inlet value is copied first because the next Set overwrites it.
    std::string inlet(link.Props[CONDUIT_INLET_HT_INDEX]);
    link.Props.Set(CONDUIT_INLET_HT_INDEX, link.Props[CONDUIT_OUTLET_HT_INDEX]);
    link.Props.Set(CONDUIT_OUTLET_HT_INDEX, inlet);
  }
}

}  // namespace nimb
