// Editing the shape of a link or a subcatchment outline: moving,
// inserting and deleting its vertices, and reversing a link. A
// subcatchment's centroid follows its outline, and with automatic lengths
// on a conduit's length or a subcatchment's area follows too.
#pragma once

namespace nimb {

class TEditHistory;
class TEditTransaction;
class TProject;

// The vertex list of a link or subcatchment has `vertex`.
bool HasVertex(const TProject& project, int cat, int index, int vertex);
// Moves a vertex to a world point.
void MoveVertex(TEditTransaction& tx, int cat, int index, int vertex, double x, double y);
// Inserts a vertex after vertex `after`: halfway along the edge that
// follows it (a subcatchment outline is closed; after a link's last
// vertex the edge ends at its second node; a link without vertices is
// split between its nodes, `after` being -1). Returns the new vertex's
// position, -1 when nothing can be inserted.
int InsertVertex(TEditHistory& history, int cat, int index, int after);
// Whether the vertex may be deleted: a subcatchment outline keeps at least
// three vertices.
bool CanDeleteVertex(const TProject& project, int cat, int index, int vertex);
// Deletes a vertex and returns the position of the vertex selected
// afterwards (the one before it, or the new first one), -1 when none is left.
int DeleteVertex(TEditHistory& history, int cat, int index, int vertex);
// Swaps a link's end nodes, reverses its bend points and, for a conduit,
// swaps its inlet and outlet offsets.
void ReverseLinkEdit(TEditHistory& history, int cat, int index);

}  // namespace nimb
