/*
 * Builds and tests map regions and collects the objects inside one. A region is either a polygon
 * outline or the whole map, and Contains tests a point by ray crossing, with the outline itself
 * counting as inside. For the whole map, ObjectsInRegion takes every object. Otherwise it scans
 * categories outside the spatial index one object at a time. For indexed categories it asks the
 * index for candidates within the outline's box and then tests each one exactly.
 */
#include "map/Uregion.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "model/Uproject.h"

namespace nimb {

TMapRegion TMapRegion::Polygon(std::vector<TWorldPoint> outline) {
  TMapRegion region;
  region.Outline = std::move(outline);
  return region;
}

TMapRegion TMapRegion::Everything() {
  TMapRegion region;
  region.Whole = true;
  return region;
}

TWorldBox TMapRegion::Box() const {
  TWorldBox box;
  if (!Whole)
    for (const TWorldPoint& p : Outline) box.Include(p.X, p.Y);
  return box;
}

namespace {

// Whether p lies on the segment a-b, within a tolerance relative to the
// size of the coordinates (round-off of points digitised on the segment).
bool OnSegment(TWorldPoint a, TWorldPoint b, double x, double y) {
  // The tolerance scales with the largest coordinate but is never below 1e-9; coordinates near 1e6
  // give a tolerance of 1e-3.
  const double scale = std::max({std::fabs(a.X), std::fabs(a.Y), std::fabs(b.X), std::fabs(b.Y), 1.0});
  const double eps = 1.0e-9 * scale;
  if (x < std::min(a.X, b.X) - eps || x > std::max(a.X, b.X) + eps || y < std::min(a.Y, b.Y) - eps ||
      y > std::max(a.Y, b.Y) + eps)
    return false;
  const double length = std::hypot(b.X - a.X, b.Y - a.Y);
  // The cross product is twice the area of triangle a-b-p, so comparing it with eps times the
  // length limits the point's distance from the line to eps.
  const double cross = (b.X - a.X) * (y - a.Y) - (b.Y - a.Y) * (x - a.X);
  return std::fabs(cross) <= eps * std::max(length, 1.0);
}

}  // namespace

bool TMapRegion::Contains(double x, double y) const {
  if (Whole) return true;
  // A point without a position is outside every polygon.
  if (Outline.size() < 3 || x == MISSING || y == MISSING) return false;
  bool inside = false;
  for (std::size_t i = 0, j = Outline.size() - 1; i < Outline.size(); j = i++) {
    const TWorldPoint& a = Outline[j];
    const TWorldPoint& b = Outline[i];
    if (OnSegment(a, b, x, y)) return true;
    // Each edge crossed by a rightward ray from the point flips inside; the first test guarantees
    // that a.Y differs from b.Y, so the division never divides by zero.
    if ((a.Y > y) != (b.Y > y) && x < a.X + (y - a.Y) * (b.X - a.X) / (b.Y - a.Y)) inside = !inside;
  }
  return inside;
}

namespace {

// Whether object i of the category lies in the region.
bool InRegion(const TProject& project, const TMapRegion& region, int cat, int i) {
  if (cat == ocRainGage) return region.Contains(project.GageAt(i)->X, project.GageAt(i)->Y);
  if (IsSubcatch(cat)) return region.Contains(project.SubcatchAt(cat, i)->X, project.SubcatchAt(cat, i)->Y);
  if (IsNode(cat)) return region.Contains(project.NodeAt(cat, i)->X, project.NodeAt(cat, i)->Y);
  if (IsLink(cat)) {
    const TLink& link = *project.LinkAt(cat, i);
    // A link counts only when both end nodes are assigned and both lie inside.
    return link.FromNode && link.ToNode && region.Contains(link.FromNode->X, link.FromNode->Y) &&
           region.Contains(link.ToNode->X, link.ToNode->Y);
  }
  if (cat == ocMapLabel) return region.Contains(project.LabelAt(i)->X, project.LabelAt(i)->Y);
  return false;
}

}  // namespace

TRegionObjects ObjectsInRegion(const TProject& project, TMapIndex& index, const TMapRegion& region,
                               const std::vector<int>& cats) {
  TRegionObjects inside;
  if (!region.IsSet()) return inside;
  std::array<bool, CATEGORY_COUNT> wanted{};
  bool indexed = false;
  for (int cat : cats) {
    const int count = project.Lists[cat].Count();
    if (region.IsWhole()) {
      // The whole map takes positions 0 to count-1 without looking at coordinates.
      inside[cat].resize(static_cast<std::size_t>(count));
      std::iota(inside[cat].begin(), inside[cat].end(), 0);
    } else if (cat < FIRST_INDEXED_CAT || cat > LAST_INDEXED_CAT) {
      for (int i = 0; i < count; ++i)
        if (InRegion(project, region, cat, i)) inside[cat].push_back(i);
    } else {
      wanted[cat] = true;
      indexed = true;
    }
  }
  if (!indexed) return inside;
  index.Ensure(project);
  std::vector<TMapItem> candidates;
  // The index returns items whose box meets the outline's box; each one is then tested exactly,
  // and only the categories marked as wanted are kept.
  index.Query(region.Box(), candidates);
  // The candidates come in list order.
  for (const TMapItem& item : candidates)
    if (wanted[item.Cat] && InRegion(project, region, item.Cat, item.Index)) inside[item.Cat].push_back(item.Index);
  return inside;
}

}  // namespace nimb
