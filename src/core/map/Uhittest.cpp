/*
 * Finds the map object under a pixel. The search asks the spatial index for items within a small
 * box around the point, adds every map label, filters by a caller-given category test, and keeps
 * the hit with the lowest rank and, within a rank, the lowest list index. Hits does the exact
 * per-kind test: a glyph rectangle for gages, a square around the point for nodes and subcatchment
 * centroids, a segment walk for links, and the caller's LabelRect callback for labels. ObjectAt,
 * NodeAt and ShapeAt differ only in which categories they pass.
 */
#include "map/Uhittest.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "map/Ucoords.h"
#include "map/Umapsymbols.h"
#include "model/Uproject.h"

namespace nimb {

namespace {

// Order in which kinds are tested: the lowest rank wins.
int Rank(int cat) {
  // This reverses the category order, so storage ranks 0 and junction ranks 3.
  if (IsNode(cat)) return ocStorage - cat;        // storage 0 .. junction 3
  if (cat == ocMapLabel) return 4;
  if (IsLink(cat)) return 5 + (cat - ocConduit);  // conduit 5 .. outlet 9
  if (IsSubcatch(cat)) return 10;
  return 11;                                      // rain gage
}

bool InSquare(TPixelPoint centre, int s, TPixelPoint p) {
  // The square is inclusive on both sides: with s = 3 around x = 10, pixels 7 through 13 hit.
  // Centres at NULL_POINT never hit.
  return centre != NULL_POINT && p.X >= centre.X - s && p.X < centre.X + s + 1 && p.Y >= centre.Y - s &&
         p.Y < centre.Y + s + 1;
}

bool InRect(const TPixelRect& r, TPixelPoint p) {
  return p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom;
}

}  // namespace

bool SegmentHit(TPixelPoint a, TPixelPoint b, TPixelPoint p, int t) {
  const long long dx = b.X - a.X, dy = b.Y - a.Y;
  const long long px = p.X - a.X, py = p.Y - a.Y;
  // cross is the segment length along the main axis times the perpendicular distance of p from the
  // line. Coordinates are widened to 64 bits before multiplying.
  const long long cross = std::llabs(dx * py - dy * px);
  if (dx != 0 && std::llabs(dy) < std::llabs(dx))
    return dx * px >= 0 && std::llabs(px) <= std::llabs(dx) && cross <= t * std::llabs(dx);
  if (dy != 0) return dy * py >= 0 && std::llabs(py) <= std::llabs(dy) && cross <= t * std::llabs(dy);
  return false;
}

TMapHitTest::TMapHitTest(const TProject& project, const TMapView& view, const TMapOptions& options,
                         TMapIndex& index, TLabelRectFn labelRect)
    : Project(project), View(view), Options(options), Index(index), LabelRect(std::move(labelRect)) {}

bool TMapHitTest::Hits(TMapItem item, TPixelPoint p) const {
  const int cat = item.Cat;
  if (cat == ocRainGage) {
    const TRaingage& gage = *Project.GageAt(item.Index);
    const TPixelPoint g = View.PointOf(gage.X, gage.Y);
    return g != NULL_POINT && InRect(GageRect(g), p);
  }
  if (IsSubcatch(cat)) {
    const TSubcatch& subcatch = *Project.SubcatchAt(cat, item.Index);
    return InSquare(View.PointOf(subcatch.X, subcatch.Y), Options.SubcatchSize, p);
  }
  if (IsNode(cat)) {
    const TNode& node = *Project.NodeAt(cat, item.Index);
    return InSquare(View.PointOf(node.X, node.Y), Options.NodeSize, p);
  }
  if (IsLink(cat)) {
    const TLink& link = *Project.LinkAt(cat, item.Index);
    if (!LinkIsPlaced(link)) return false;
    TPixelPoint from = View.PointOf(link.FromNode->X, link.FromNode->Y);
    for (const TVertex& v : link.Vertices) {
      // Bend points go through GetX/GetY directly, so a MISSING bend point is not treated as
      // NULL_POINT here.
      const TPixelPoint to{View.GetX(v.X), View.GetY(v.Y)};
      if (SegmentHit(from, to, p, LINK_HIT_TOLERANCE)) return true;
      from = to;
    }
    return SegmentHit(from, View.PointOf(link.ToNode->X, link.ToNode->Y), p, LINK_HIT_TOLERANCE);
  }
  if (cat == ocMapLabel) {
    const TMapLabel& label = *Project.LabelAt(item.Index);
    // An empty LabelRect callback makes every label miss.
    return label.X != MISSING && label.Y != MISSING && LabelRect && InRect(LabelRect(item.Index), p);
  }
  return false;
}

TMapItem TMapHitTest::FirstHit(TPixelPoint p, const std::function<bool(int)>& wanted) const {
  // Far enough to reach every symbol that can cover p.
  const int reach = std::max({Options.NodeSize, Options.SubcatchSize, GAGE_GLYPH_SIZE / 2 + 1, LINK_HIT_TOLERANCE}) + 2;
  TWorldBox box;
  // Screen Y grows downwards, so p.Y + reach gives the lower world Y of the query box.
  box.Include(View.GetXcoord(p.X - reach), View.GetYcoord(p.Y + reach));
  box.Include(View.GetXcoord(p.X + reach), View.GetYcoord(p.Y - reach));
  Index.Ensure(Project);
  std::vector<TMapItem> candidates;
  Index.Query(box, candidates);
  if (wanted(ocMapLabel))
    for (int i = 0; i < Project.Lists[ocMapLabel].Count(); ++i) candidates.push_back({ocMapLabel, i});

  TMapItem best;
  for (const TMapItem& item : candidates) {
    if (!wanted(item.Cat)) continue;
    // Hits is skipped for items that could not beat the current best, which keeps the result
    // independent of the order the index returns.
    if (best.Valid() && (Rank(item.Cat) > Rank(best.Cat) ||
                         (Rank(item.Cat) == Rank(best.Cat) && item.Index > best.Index)))
      continue;
    if (Hits(item, p)) best = item;
  }
  return best;
}

bool TMapHitTest::Shown(int cat) const {
  if (IsNode(cat)) return Options.ShowNodes;
  if (IsLink(cat)) return Options.ShowLinks;
  if (IsSubcatch(cat)) return Options.ShowSubcatchs;
  if (cat == ocRainGage) return Options.ShowGages;
  if (cat == ocMapLabel) return Options.ShowLabels;
  return false;
}

TMapItem TMapHitTest::ObjectAt(TPixelPoint p) const {
  return FirstHit(p, [this](int cat) { return Shown(cat); });
}

TMapItem TMapHitTest::NodeAt(TPixelPoint p) const {
  return FirstHit(p, [this](int cat) { return IsNode(cat) && Shown(cat); });
}

TMapItem TMapHitTest::ShapeAt(TPixelPoint p) const {
  return FirstHit(p, [this](int cat) { return (IsLink(cat) || IsSubcatch(cat)) && Shown(cat); });
}

}  // namespace nimb
