/*
 * Computes integer pixel positions for link symbols, arrows, labels and bounding boxes from screen
 * points, with no drawing calls. A link's path gives its middle segment, and the segment gives a
 * direction and a midpoint. Those feed the arrow, pump and label placements, while the rectangle
 * helpers serve clipping tests.
 */
#include "map/Umapsymbols.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace nimb {

namespace {
int Round(double v) { return static_cast<int>(std::lround(v)); }
}  // namespace

TSegment MiddleSegment(const std::vector<TPixelPoint>& path) {
  // With fewer than two points there is no segment, and a default TSegment is returned.
  if (path.size() < 2) return {};
  const std::size_t vertices = path.size() - 2;
  // Example: five points (three bends) give first = 1, the segment from point 1 to point 2; two
  // points give the segment between the end nodes.
  const std::size_t first = vertices / 2;
  return {path[first], path[first + 1]};
}

TPixelPoint Midpoint(const TSegment& segment) {
  return {(segment.P1.X + segment.P2.X) / 2, (segment.P1.Y + segment.P2.Y) / 2};
}

TDirection DirectionOf(TPixelPoint from, TPixelPoint to) {
  const double theta = std::atan2(static_cast<double>(to.Y - from.Y), static_cast<double>(to.X - from.X));
  return {std::cos(theta), std::sin(theta)};
}

TArrowHead ArrowHead(TPixelPoint tip, TDirection d, int n, double f) {
  // Example: d = (1, 0), n = 10 and f = 0.5 give barbs at tip + (-10, -5) and tip + (-10, +5),
  // behind the tip on both sides.
  return {tip,
          {tip.X + Round(n * (f * d.S - d.C)), tip.Y - Round(n * (d.S + f * d.C))},
          {tip.X + Round(n * (-d.C - f * d.S)), tip.Y - Round(n * (d.S - f * d.C))}};
}

TPixelPoint FancyArrowPoint(TPixelPoint tip, TDirection d, int n) {
  return {tip.X + Round(0.67 * n * d.C), tip.Y + Round(0.67 * n * d.S)};
}

std::array<TPixelPoint, 4> PumpBody(TPixelPoint m, const TSegment& segment, int e) {
  const TDirection d = DirectionOf(segment.P1, segment.P2);
  // The side flips with the segment's horizontal sense, so the body of a horizontal segment lies
  // above it in either direction: rightward with e = 4, the corners are m, m+(8,0), m+(8,-4) and
  // m+(0,-4).
  const double side = segment.P2.X >= segment.P1.X ? 1.0 : -1.0;
  const double f = 2.0 * e;
  return {m,
          TPixelPoint{m.X + Round(f * d.C), m.Y + Round(f * d.S)},
          TPixelPoint{m.X + Round(f * (d.C + 0.5 * d.S * side)), m.Y + Round(f * (d.S - 0.5 * d.C * side))},
          TPixelPoint{m.X + Round(0.5 * f * d.S * side), m.Y + Round(-0.5 * f * d.C * side)}};
}

namespace {
// P1 lies both left of and above P2.
bool DescendsRight(const TSegment& s) { return s.P1.X < s.P2.X && s.P1.Y < s.P2.Y; }
bool NearlyHorizontal(const TSegment& s, int offset) { return std::abs(s.P2.Y - s.P1.Y) < offset; }
}  // namespace

TPixelPoint LinkIdPosition(const TSegment& segment, int offset, int textWidth, int th) {
  const TPixelPoint m = Midpoint(segment);
  // A segment whose height is under offset counts as flat, and its text is centred above it;
  // otherwise the ID goes left of the midpoint, below it when the segment runs down to the right
  // and above it in other cases.
  if (NearlyHorizontal(segment, offset)) return {m.X - textWidth / 2, m.Y - offset - th};
  return {m.X - textWidth - offset, DescendsRight(segment) ? m.Y + offset : m.Y - offset - th};
}

TPixelPoint LinkValuePosition(const TSegment& segment, int offset, int textWidth, int th) {
  const TPixelPoint m = Midpoint(segment);
  // In each case the value takes the side opposite the ID.
  if (NearlyHorizontal(segment, offset)) return {m.X - textWidth / 2, m.Y + offset};
  return {m.X + offset, DescendsRight(segment) ? m.Y - offset - th : m.Y + offset};
}

// Right and bottom lie one past the last pixel, and Intersects compares strictly, so rectangles
// that only touch do not intersect.
TPixelRect NodeBounds(TPixelPoint p, int a) { return {p.X - a, p.Y - a, p.X + a + 1, p.Y + a + 1}; }

TPixelRect GageRect(TPixelPoint p) {
  const int left = p.X - GAGE_GLYPH_SIZE / 2 - 1;
  const int top = p.Y - GAGE_GLYPH_SIZE / 2 - 1;
  return {left, top, left + GAGE_GLYPH_SIZE + 1, top + GAGE_GLYPH_SIZE + 1};
}

TPixelRect SpanBounds(const std::vector<TPixelPoint>& points, int a) {
  if (points.empty()) return {NULL_POINT.X, NULL_POINT.Y, NULL_POINT.X, NULL_POINT.Y};
  TPixelRect r{points[0].X, points[0].Y, points[0].X, points[0].Y};
  for (const TPixelPoint& p : points) {
    r.Left = std::min(r.Left, p.X);
    r.Top = std::min(r.Top, p.Y);
    r.Right = std::max(r.Right, p.X);
    r.Bottom = std::max(r.Bottom, p.Y);
  }
  // The box grows by 3a on the left and top and by a on the right and bottom; with no points the
  // box collapses at NULL_POINT.
  return {r.Left - 3 * a, r.Top - 3 * a, r.Right + a, r.Bottom + a};
}

bool Intersects(const TPixelRect& a, const TPixelRect& b) {
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

}  // namespace nimb
