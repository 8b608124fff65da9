/*
 * Vertex edits find the vertex list through the project and keep the whole object in the
 * transaction before touching it. ShapeChanged then updates what depends on the shape. MoveVertex
 * works inside a transaction that the caller owns and commits, so several moves can form one step.
 * Insert, delete and reverse each open and commit their own step.
 */
#include "editing/Ureshapeedit.h"

#include "editing/Uedit.h"
#include "editing/Uundo.h"
#include "map/Ucoords.h"
#include "map/Ureshape.h"
#include "model/Uproject.h"

namespace nimb {

namespace {

// Null for an index outside the category's list, or for a category that is neither subcatchment
// nor link.
TVertexList* VerticesOf(const TProject& p, int cat, int index) {
  if (index < 0 || index >= p.Lists[cat].Count()) return nullptr;
  if (IsSubcatch(cat)) return &p.SubcatchAt(cat, index)->Outline;
  if (IsLink(cat)) return &p.LinkAt(cat, index)->Vertices;
  return nullptr;
}

// The shape changed: centroid, automatic length or area.
void ShapeChanged(TEditTransaction& tx, int cat, TObject& object) {
  // Only a subcatchment gets a new centroid; UpdateAutoLength is called for every category.
  if (IsSubcatch(cat)) UpdateCentroid(static_cast<TSubcatch&>(object));
  tx.MarkGeometry();
  UpdateAutoLength(tx, cat, object);
}

}  // namespace

bool HasVertex(const TProject& project, int cat, int index, int vertex) {
  const TVertexList* list = VerticesOf(project, cat, index);
  return list && vertex >= 0 && vertex < list->Count();
}

void MoveVertex(TEditTransaction& tx, int cat, int index, int vertex, double x, double y) {
  TProject& p = tx.Project();
  if (!HasVertex(p, cat, index, vertex)) return;
  TObject& object = *p.Lists[cat].Object(index);
  tx.KeepObject(cat, &object);
  TVertex& v = (*VerticesOf(p, cat, index))[vertex];
  v.X = x;
  v.Y = y;
  ShapeChanged(tx, cat, object);
}

int InsertVertex(TEditHistory& history, int cat, int index, int after) {
  TProject& p = history.Project();
  TVertexList* list = VerticesOf(p, cat, index);
  if (!list || after < -1 || after >= list->Count()) return -1;
  TEditTransaction tx(history, EditText("Añadir Vértice a", cat, p.IdAt(cat, index)));
  TObject& object = *p.Lists[cat].Object(index);
  tx.KeepObject(cat, &object);
  // The insertion goes after the list's cursor.
  if (after < 0 || list->Empty()) {
    list->First();
  } else {
    list->First();
    // Stepping `after` times from the first vertex leaves the cursor on vertex `after`: with after
    // = 2, First, Next, Next lands on index 2.
    for (int k = 0; k < after; ++k) list->Next();
  }
  const TVertex* added =
      IsSubcatch(cat) ? SplitOutlineEdge(*p.SubcatchAt(cat, index)) : SplitLinkSegment(*p.LinkAt(cat, index));
  if (!added) return -1;
  ShapeChanged(tx, cat, object);
  // The returned position is read from the list's cursor once the split and its updates are done.
  const int position = list->CurrentIndex();
  tx.Commit();
  return position;
}

bool CanDeleteVertex(const TProject& project, int cat, int index, int vertex) {
  if (!HasVertex(project, cat, index, vertex)) return false;
  // A link may lose any vertex; an outline needs more than three, so at least three remain after
  // the deletion.
  return !IsSubcatch(cat) || VerticesOf(project, cat, index)->Count() > 3;
}

int DeleteVertex(TEditHistory& history, int cat, int index, int vertex) {
  TProject& p = history.Project();
  if (!CanDeleteVertex(p, cat, index, vertex)) return -1;
  TVertexList& list = *VerticesOf(p, cat, index);
  TEditTransaction tx(history, EditText("Borrar Vértice de", cat, p.IdAt(cat, index)));
  TObject& object = *p.Lists[cat].Object(index);
  tx.KeepObject(cat, &object);
  list.Delete(&list[vertex]);
  ShapeChanged(tx, cat, object);
  // When the list is left empty the cursor is null and -1 is returned.
  const int position = list.Current() ? list.CurrentIndex() : -1;
  tx.Commit();
  return position;
}

void ReverseLinkEdit(TEditHistory& history, int cat, int index) {
  TProject& p = history.Project();
  if (!IsLink(cat) || index < 0 || index >= p.Lists[cat].Count()) return;
  TEditTransaction tx(history, EditText("Invertir", cat, p.IdAt(cat, index)));
  TLink& link = *p.LinkAt(cat, index);
  tx.KeepObject(cat, &link);
  ReverseLink(link);
  // ShapeChanged is not called here; only the geometry is marked.
  tx.MarkGeometry();
  tx.Commit();
}

}  // namespace nimb
