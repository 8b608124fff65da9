// Pixel geometry of the map's symbols that needs no drawing library: where
// a link's symbol, arrow and labels go, the points of arrows and of the pump
// and flow-control symbols, and the rectangles used to clip objects.
#pragma once

#include <array>
#include <vector>

#include "map/Umap.h"

namespace nimb {

// The segment in the middle of a link's path, on which its symbol, arrow
// and labels are placed.
struct TSegment {
  TPixelPoint P1;
  TPixelPoint P2;
};
// path: the first end node, the bend points in order, the second end node.
TSegment MiddleSegment(const std::vector<TPixelPoint>& path);
TPixelPoint Midpoint(const TSegment& segment);

// Direction of a segment in pixel coordinates (Y downward).
struct TDirection {
  double C = 1.0;  // cosine
  double S = 0.0;  // sine
};
TDirection DirectionOf(TPixelPoint from, TPixelPoint to);

// The two barbs of an arrow of size n whose tip is at `tip`, pointing along
// the direction; f sets how wide the barbs spread.
struct TArrowHead {
  TPixelPoint Tip;
  TPixelPoint B1;
  TPixelPoint B2;
};
TArrowHead ArrowHead(TPixelPoint tip, TDirection d, int n, double f);
// The point ahead of the tip that turns an arrow head into the fancy style.
TPixelPoint FancyArrowPoint(TPixelPoint tip, TDirection d, int n);

// The rectangle of the pump symbol: 2e long along the segment, e wide on
// one side of it, starting at the middle point m.
std::array<TPixelPoint, 4> PumpBody(TPixelPoint m, const TSegment& segment, int e);

// Top-left corner of a link's ID or value text of the given width, beside
// the middle of the segment at a distance `offset`; th is the text height.
TPixelPoint LinkIdPosition(const TSegment& segment, int offset, int textWidth, int th);
TPixelPoint LinkValuePosition(const TSegment& segment, int offset, int textWidth, int th);

// The bounding rectangle of a node symbol with margin a.
TPixelRect NodeBounds(TPixelPoint p, int a);
// Side of the rain gage picture in pixels, and its rectangle around the
// gage's point.
constexpr int GAGE_GLYPH_SIZE = 18;
TPixelRect GageRect(TPixelPoint p);
// The box spanned by points, moved by -a and widened by 2a on every side.
TPixelRect SpanBounds(const std::vector<TPixelPoint>& points, int a);
bool Intersects(const TPixelRect& a, const TPixelRect& b);

}  // namespace nimb
