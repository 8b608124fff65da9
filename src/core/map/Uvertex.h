// The bend points of a link and the outline of a subcatchment: an ordered
// list of world points with a cursor used by traversal, insertion and
// deletion (insertion goes after the cursor).
#pragma once

#include <vector>

namespace nimb {

// A point in the project's map units.
struct TWorldPoint {
  double X = 0.0;
  double Y = 0.0;
};

using TVertex = TWorldPoint;

// Vertex pointers handed out stay valid until the next Add, Delete, Clear
// or Assign of the same list.
class TVertexList {
 public:
  void Clear();
  int Count() const { return static_cast<int>(Points.size()); }
  bool Empty() const { return Points.empty(); }

  // Moves the cursor to the head and returns it (nullptr when empty).
  TVertex* First();
  // Moves the cursor to its successor; nullptr (cursor unchanged) at the end.
  TVertex* Next();
  TVertex* Current();
  int CurrentIndex() const { return CurrentPos; }
  // The vertex after the cursor, wrapping to the head after the last one;
  // nullptr when there is no cursor.
  TVertex* CurrentSuccessorClosed();
  // The vertex after the cursor, without wrapping; nullptr at the end.
  TVertex* CurrentSuccessor();

  // Inserts a vertex after the cursor (at the head of an empty list, after
  // the head when there is no cursor) and makes it the cursor. Repeated
  // calls append in call order.
  TVertex* Add(double x, double y);
  // Deletes the vertex; the cursor goes to its predecessor (to the new head
  // when the head was deleted). A vertex not in the list changes nothing.
  // Returns the cursor vertex (nullptr when v is nullptr).
  TVertex* Delete(const TVertex* v);
  // First vertex inside the box; it becomes the cursor. nullptr (cursor
  // unchanged) when none.
  TVertex* FindVertex(double xmin, double xmax, double ymin, double ymax);
  void Reverse();
  void Move(double dx, double dy);
  void Assign(const TVertexList& other);

  const TVertex& operator[](int i) const { return Points[i]; }
  TVertex& operator[](int i) { return Points[i]; }
  auto begin() const { return Points.begin(); }
  auto end() const { return Points.end(); }
  auto begin() { return Points.begin(); }
  auto end() { return Points.end(); }

 private:
  int IndexOf(const TVertex* v) const;

  std::vector<TVertex> Points;
  int CurrentPos = -1;
};

}  // namespace nimb
