// The region of the map that group edits and group deletes act on: a
// polygon digitised on the map, kept in world coordinates, or the whole
// map after "select all". A point is inside by the even-odd rule, so an
// outline that runs into itself along a cut encloses a hole; a point on
// the outline counts as inside.
#pragma once

#include <array>
#include <vector>

#include "map/Umapindex.h"
#include "map/Uvertex.h"

namespace nimb {

class TProject;

class TMapRegion {
 public:
  // No region.
  TMapRegion() = default;
  // The polygon through the points, closed back to the first.
  static TMapRegion Polygon(std::vector<TWorldPoint> outline);
  // Every object, on screen or not.
  static TMapRegion Everything();

  bool IsSet() const { return Whole || Outline.size() >= 3; }
  bool IsWhole() const { return Whole; }
  const std::vector<TWorldPoint>& Points() const { return Outline; }
  // Whether a world point lies in the region; a point without a map
  // position is in the whole map only.
  bool Contains(double x, double y) const;
  // The box of the outline (empty for no region or the whole map).
  TWorldBox Box() const;

 private:
  std::vector<TWorldPoint> Outline;
  bool Whole = false;
};

// The objects of some categories inside the region: for each category
// asked for, the positions of its objects in list order. Rain gages, nodes
// and labels count by their position, subcatchments by their centroid,
// links by both end nodes. One pass over the objects the index finds.
using TRegionObjects = std::array<std::vector<int>, CATEGORY_COUNT>;
TRegionObjects ObjectsInRegion(const TProject& project, TMapIndex& index, const TMapRegion& region,
                               const std::vector<int>& cats);

}  // namespace nimb
