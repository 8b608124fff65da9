// Which map object lies under a point of the map window. Objects are
// tested in a fixed order and the first one hit wins: nodes (storage
// units, dividers, outfalls, junctions), map labels, links (conduits,
// pumps, orifices, weirs, outlets), subcatchment centroids, rain gages;
// within a category the first in list order. Only the few objects the
// spatial index finds near the point are tested.
#pragma once

#include <functional>

#include "map/Umap.h"
#include "map/Umapindex.h"
#include "map/Umapoptions.h"

namespace nimb {

class TProject;

// How far from a link, across it, a click still hits it, in pixels.
constexpr int LINK_HIT_TOLERANCE = 5;

// True when p lies within t pixels of the line through a and b, measured
// across the segment's main axis, and within the segment's span along
// that axis. A segment of zero length is never hit.
bool SegmentHit(TPixelPoint a, TPixelPoint b, TPixelPoint p, int t);

// The pixel rectangle of map label `index` (the window measures its text).
using TLabelRectFn = std::function<TPixelRect(int index)>;

class TMapHitTest {
 public:
  TMapHitTest(const TProject& project, const TMapView& view, const TMapOptions& options, TMapIndex& index,
              TLabelRectFn labelRect);

  // The first object hit at p; an invalid item when none. Only kinds
  // that are shown count, in every search.
  TMapItem ObjectAt(TPixelPoint p) const;
  // The first node hit at p (the ends of a link being drawn).
  TMapItem NodeAt(TPixelPoint p) const;
  // The first link or subcatchment centroid hit at p (the shapes whose
  // vertices can be edited).
  TMapItem ShapeAt(TPixelPoint p) const;
  // Whether the object is hit at p.
  bool Hits(TMapItem item, TPixelPoint p) const;

 private:
  bool Shown(int cat) const;
  TMapItem FirstHit(TPixelPoint p, const std::function<bool(int)>& wanted) const;

  const TProject& Project;
  const TMapView& View;
  const TMapOptions& Options;
  TMapIndex& Index;
  TLabelRectFn LabelRect;
};

}  // namespace nimb
