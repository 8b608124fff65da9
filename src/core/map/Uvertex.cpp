/*
 * Keeps an ordered vector of points plus a cursor index, CurrentPos, which is -1 when there is
 * none; traversal, insertion, deletion and search all read or move it. Add inserts after the
 * cursor and advances it, so repeated calls build the list in call order. Delete steps the cursor
 * back to the predecessor.
 */
#include "map/Uvertex.h"

#include <algorithm>
#include <functional>

namespace nimb {

void TVertexList::Clear() {
  Points.clear();
  CurrentPos = -1;
}

TVertex* TVertexList::First() {
  CurrentPos = Points.empty() ? -1 : 0;
  return Current();
}

TVertex* TVertexList::Next() {
  // Stops at the last point without moving the cursor, so First followed by Next until nullptr
  // visits each point once.
  if (Points.empty() || CurrentPos < 0 || CurrentPos + 1 >= Count()) return nullptr;
  ++CurrentPos;
  return &Points[CurrentPos];
}

TVertex* TVertexList::Current() { return CurrentPos >= 0 && CurrentPos < Count() ? &Points[CurrentPos] : nullptr; }

TVertex* TVertexList::CurrentSuccessorClosed() {
  if (!Current()) return nullptr;
  // The modulo wraps the last point back to the head, treating the list as a closed outline; with
  // one point this returns that same point.
  return &Points[(CurrentPos + 1) % Count()];
}

TVertex* TVertexList::CurrentSuccessor() {
  if (!Current() || CurrentPos + 1 >= Count()) return nullptr;
  return &Points[CurrentPos + 1];
}

namespace {
// Room made at a list's first point: outlines of a few points, the most
// common, are then built without moving their points again.
constexpr std::size_t FIRST_ROOM = 4;
}  // namespace

TVertex* TVertexList::Add(double x, double y) {
  if (Points.empty()) {
    Points.reserve(FIRST_ROOM);
    Points.push_back({x, y});
    CurrentPos = 0;
  } else {
    if (CurrentPos < 0) CurrentPos = 0;
    // Appending at the end shifts nothing; inserting mid-list moves the later points and may
    // reallocate, which invalidates pointers already handed out.
    if (CurrentPos + 1 == Count())
      Points.push_back({x, y});
    else
      Points.insert(Points.begin() + CurrentPos + 1, TVertex{x, y});
    ++CurrentPos;
  }
  return &Points[CurrentPos];
}

int TVertexList::IndexOf(const TVertex* v) const {
  std::less<const TVertex*> before;
  const TVertex* head = Points.data();
  // std::less gives a total order even for pointers outside the vector, so a pointer from another
  // list is rejected rather than compared with an unspecified result.
  if (!v || Points.empty() || before(v, head) || !before(v, head + Points.size())) return -1;
  return static_cast<int>(v - Points.data());
}

TVertex* TVertexList::Delete(const TVertex* v) {
  if (!v) return nullptr;
  int index = IndexOf(v);
  if (index < 0) return Current();
  Points.erase(Points.begin() + index);
  if (index == 0)
    CurrentPos = Points.empty() ? -1 : 0;
  else
    CurrentPos = index - 1;
  return Current();
}

TVertex* TVertexList::FindVertex(double xmin, double xmax, double ymin, double ymax) {
  for (int i = 0; i < Count(); ++i) {
    const TVertex& v = Points[i];
    if (v.X >= xmin && v.X <= xmax && v.Y >= ymin && v.Y <= ymax) {
      CurrentPos = i;
      return &Points[i];
    }
  }
  return nullptr;
}

void TVertexList::Reverse() {
  std::reverse(Points.begin(), Points.end());
  if (CurrentPos >= 0) CurrentPos = Count() - 1 - CurrentPos;
}

void TVertexList::Move(double dx, double dy) {
  for (TVertex& v : Points) {
    v.X += dx;
    v.Y += dy;
  }
}

void TVertexList::Assign(const TVertexList& other) {
  if (this == &other) return;
  Points = other.Points;
  CurrentPos = Points.empty() ? -1 : Count() - 1;
}

}  // namespace nimb
