/*
 * Converts between world coordinates and window pixels for the map view, and keeps a stack of zoom
 * entries. Entry 0 shows the full extent, and each deeper entry stores a zoom factor and a world
 * centre. Rescale derives BaseScale, the world units per pixel that fit the extent into the
 * window. ApplyZoomEntry turns the current entry into ScaleX/ScaleY and offsets, which all pixel
 * conversions use. Any change to dimensions, window size or zoom index must end in one of these
 * two calls. Labels anchored to a node or subcatchment keep a fixed pixel offset from their anchor
 * while zoomed in.
 */
#include "map/Umap.h"

#include <algorithm>
#include <cmath>

#include "map/Ucoords.h"
#include "model/Urecords.h"

namespace nimb {

namespace {

// Pixel coordinates far outside any window are clamped so that the
// conversion to int stays defined.
int ToPixel(double v) {
  constexpr double LIMIT = 1.0e9;
  if (!std::isfinite(v)) return v < 0 ? static_cast<int>(-LIMIT) : static_cast<int>(LIMIT);
  // The cast to int is only defined inside int's range, so values are clamped to plus or minus one
  // billion first.
  return static_cast<int>(std::round(std::clamp(v, -LIMIT, LIMIT)));
}

}  // namespace

TMapView::TMapView() { Rescale(); }

void TMapView::SetDimensions(const TMapDimensions& dims) {
  Dims = dims;
  Rescale();
}

void TMapView::Resize(const TPixelRect& window) {
  Win = window;
  W = std::max(1, window.Width());
  H = std::max(1, window.Height());
  Rescale();
}

void TMapView::Rescale() {
  const double dx = Dims.UpperRight.X - Dims.LowerLeft.X;
  const double dy = Dims.UpperRight.Y - Dims.LowerLeft.Y;
  // The larger ratio makes the whole extent fit. A 1000 by 500 extent in a 500 by 500 window gives
  // max(2, 1) = 2 world units per pixel.
  BaseScale = std::max(std::fabs(dx) / W, std::fabs(dy) / H);
  // A degenerate extent (one point) gets one world unit per pixel, so the
  // view still centres on it.
  if (!(BaseScale > 0.0) || !std::isfinite(BaseScale)) BaseScale = 1.0;
  ZoomState[0].ZoomFactor = 1.0;
  ZoomState[0].Xcenter = Dims.LowerLeft.X + dx / 2.0;
  ZoomState[0].Ycenter = Dims.LowerLeft.Y + dy / 2.0;
  // Entry 0's centre is recomputed here, but the current entry applied may be a deeper one.
  ApplyZoomEntry();
}

void TMapView::ApplyZoomEntry() {
  const TZoomState& zoom = ZoomState[ZoomIndex];
  ScaleX = BaseScale * zoom.ZoomFactor;
  // Equal scales keep world distances the same on both axes.
  ScaleY = ScaleX;
  OffsetX = zoom.Xcenter - (W / 2.0) * ScaleX;
  OffsetY = zoom.Ycenter - (H / 2.0) * ScaleY;
  // ZoomLevel is a percentage: factor 0.5 gives 200, and full extent gives 100.
  ZoomLevel = static_cast<int>(std::lround(std::min(100.0 / zoom.ZoomFactor, 1.0e9)));
}

int TMapView::GetX(double x) const { return ToPixel((x - OffsetX) / ScaleX) + Win.Left; }

// Window Y grows downwards while world Y grows upwards, so Y is measured up from the window's
// bottom edge.
int TMapView::GetY(double y) const { return Win.Bottom - ToPixel((y - OffsetY) / ScaleY); }

double TMapView::GetXcoord(int x) const { return (x - Win.Left) * ScaleX + OffsetX; }

double TMapView::GetYcoord(int y) const { return (Win.Bottom - y) * ScaleY + OffsetY; }

TPixelPoint TMapView::PointOf(double x, double y) const {
  if (x == MISSING || y == MISSING) return NULL_POINT;
  return {GetX(x), GetY(y)};
}

void TMapView::ZoomIn(TPixelRect rect) {
  if (!CanZoomIn()) return;
  if (rect.Left > rect.Right) std::swap(rect.Left, rect.Right);
  if (rect.Top > rect.Bottom) std::swap(rect.Top, rect.Bottom);
  // A click or flat drag becomes a half-window rectangle centred on it. With W 800 and H 600 that
  // is 400 by 300, which halves the factor.
  if (rect.Width() <= 0 || rect.Height() <= 0) {
    const int left = rect.Left - W / 4;
    const int top = rect.Top - H / 4;
    rect = {left, top, left + W / 2, top + H / 2};
  }
  const double factor =
      std::max(static_cast<double>(rect.Width()) / W, static_cast<double>(rect.Height()) / H) *
      ZoomState[ZoomIndex].ZoomFactor;
  if (!(factor > 0.0)) return;
  TZoomState next;
  next.ZoomFactor = factor;
  next.Xcenter = GetXcoord((rect.Left + rect.Right) / 2);
  next.Ycenter = GetYcoord((rect.Top + rect.Bottom) / 2);
  // Any deeper entries left from earlier zooms are overwritten.
  ++ZoomIndex;
  ZoomState[ZoomIndex] = next;
  ApplyZoomEntry();
}

void TMapView::ZoomOut() {
  if (!CanZoomOut()) return;
  // The current window centre is saved into the previous entry, so panning carries over when
  // zooming out. Rescale then resets entry 0 to the extent centre.
  ZoomState[ZoomIndex - 1].Xcenter = GetXcoord(Win.Left + W / 2);
  ZoomState[ZoomIndex - 1].Ycenter = GetYcoord(Win.Top + H / 2);
  --ZoomIndex;
  Rescale();
}

void TMapView::ZoomAbout(int x, int y, bool in) {
  if (in ? !CanZoomIn() : !CanZoomOut()) return;
  const double px = GetXcoord(x), py = GetYcoord(y);
  const double cx = OffsetX + (W / 2.0) * ScaleX, cy = OffsetY + (H / 2.0) * ScaleY;
  const int target = in ? ZoomIndex + 1 : ZoomIndex - 1;
  const double factor = in ? ZoomState[ZoomIndex].ZoomFactor / 2.0 : ZoomState[target].ZoomFactor;
  // The centre moves towards the point in proportion to the change of scale.
  const double ratio = factor / ZoomState[ZoomIndex].ZoomFactor;
  ZoomState[target].ZoomFactor = factor;
  // The world point under (x, y) stays under it. Zooming in halves the factor (ratio 0.5), so the
  // centre moves halfway towards the point.
  ZoomState[target].Xcenter = px + (cx - px) * ratio;
  ZoomState[target].Ycenter = py + (cy - py) * ratio;
  ZoomIndex = target;
  if (ZoomIndex == 0) Rescale();
  else ApplyZoomEntry();
}

void TMapView::FullExtent() {
  ZoomIndex = 0;
  Rescale();
}

void TMapView::Pan(int dx, int dy) {
  // Only the offsets move; the zoom entry keeps its stored centre.
  OffsetX -= dx * ScaleX;
  OffsetY += dy * ScaleY;
}

std::vector<TWorldPoint> TMapView::ToWorld(const std::vector<TPixelPoint>& points) const {
  std::vector<TWorldPoint> world;
  world.reserve(points.size());
  for (const TPixelPoint& p : points) world.push_back({GetXcoord(p.X), GetYcoord(p.Y)});
  return world;
}

double TMapView::MeasuredLength(const std::vector<TPixelPoint>& points) const {
  return PolylineLength(Dims, ToWorld(points));
}

double TMapView::MeasuredArea(const std::vector<TPixelPoint>& points) const {
  return OpenPolygonArea(Dims, ToWorld(points));
}

bool TMapView::AnchorPoint(const TMapLabel& label, TWorldPoint& anchor) const {
  if (const auto* node = dynamic_cast<const TNode*>(label.Anchor))
    anchor = {node->X, node->Y};
  else if (const auto* subcatch = dynamic_cast<const TSubcatch*>(label.Anchor))
    anchor = {subcatch->X, subcatch->Y};
  else
    return false;
  return anchor.X != MISSING && anchor.Y != MISSING;
}

TPixelPoint TMapView::LabelPosition(const TMapLabel& label) const {
  TWorldPoint anchor;
  if (ZoomIndex == 0 || label.X == MISSING || label.Y == MISSING || !AnchorPoint(label, anchor))
    return PointOf(label.X, label.Y);
  // The label's world offset from its anchor is divided by BaseScale, not ScaleX, so it keeps the
  // pixel distance it has at full extent.
  return {GetX(anchor.X) + ToPixel((label.X - anchor.X) / BaseScale),
          GetY(anchor.Y) + ToPixel((anchor.Y - label.Y) / BaseScale)};
}

TWorldPoint TMapView::LabelPositionFromPixel(const TMapLabel& label, int left, int top) const {
  TWorldPoint anchor;
  if (ZoomIndex == 0 || !AnchorPoint(label, anchor)) return {GetXcoord(left), GetYcoord(top)};
  // This inverts LabelPosition: the pixel offset from the anchor becomes a world offset at
  // full-extent scale.
  return {(left - GetX(anchor.X)) * BaseScale + anchor.X, anchor.Y - (top - GetY(anchor.Y)) * BaseScale};
}

}  // namespace nimb
