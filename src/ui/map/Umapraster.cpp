/*
 * Writes pixels straight into 32-bit image memory. It records a symbol once as runs of opaque
 * pixels and copies them into place, draws Bresenham lines that are cut to the whole image and
 * then clipped per pixel, and fills polygons by scanlines through an 8×8 bit pattern.
 * CanDrawDirect tells whether a painter's device allows this. Clip rectangles treat Right and
 * Bottom as exclusive.
 */
#include "map/Umapraster.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace nimb {

// An odd size puts the centre at pixel (radius, radius). For example, radius 3 gives a 7×7 image,
// and the symbol drawn around (0, 0) lands centred after the translate.
TSymbolStamp::TSymbolStamp(int radius, const std::function<void(QPainter&)>& draw) {
  const int size = 2 * radius + 1;
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    painter.translate(radius, radius);
    draw(painter);
  }
  // The painter was destroyed at the end of the block, so its drawing is finished before the
  // pixels are scanned.
  for (int y = 0; y < size; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    int x = 0;
    while (x < size) {
      if (qAlpha(line[x]) == 0) {
        ++x;
        continue;
      }
      // A run is a horizontal stretch of non-transparent pixels with offsets from the centre. Its
      // colours are stored with alpha forced to 255, so copying them into an RGB32 target needs no
      // blending.
      TRun run;
      run.Dy = y - radius;
      run.Dx = x - radius;
      run.First = static_cast<int>(Pixels.size());
      while (x < size && qAlpha(line[x]) != 0) Pixels.push_back(line[x++] | 0xFF000000u);
      run.Length = static_cast<int>(Pixels.size()) - run.First;
      Runs.push_back(run);
    }
  }
}

// Runs are copied with memcpy and nothing is blended. Example: a run with Dx -3 and Length 7
// stamped at x 10 covers 7..13; with clip.Left 9 it copies from source offset 9-10+3 = 2.
void TSymbolStamp::StampAt(QImage& target, const TPixelRect& clip, int x, int y) const {
  const int stride = static_cast<int>(target.bytesPerLine() / sizeof(QRgb));
  auto* bits = reinterpret_cast<QRgb*>(target.bits());
  for (const TRun& run : Runs) {
    const int row = y + run.Dy;
    if (row < clip.Top || row >= clip.Bottom) continue;
    const int from = std::max(x + run.Dx, clip.Left);
    const int to = std::min(x + run.Dx + run.Length, clip.Right);
    if (from >= to) continue;
    std::memcpy(bits + static_cast<std::ptrdiff_t>(row) * stride + from,
                Pixels.data() + run.First + (from - x - run.Dx), static_cast<std::size_t>(to - from) * sizeof(QRgb));
  }
}

// Direct writes need an RGB32 image and no transform, so map coordinates equal pixel indices.
bool CanDrawDirect(const QPainter& painter) {
  const QPaintDevice* device = painter.device();
  return device && device->devType() == QInternal::Image &&
         static_cast<const QImage*>(device)->format() == QImage::Format_RGB32 &&
         painter.combinedTransform().isIdentity();
}

namespace {

// Cuts the segment to the rectangle (Liang-Barsky); false when it misses.
bool ClipSegment(const TPixelRect& clip, double& x0, double& y0, double& x1, double& y1) {
  // The edges are Right-1 and Bottom-1 because points are inclusive pixel positions. A zero p
  // means the segment runs parallel to that edge and misses if q is negative. Example: x from -10
  // to 10 against Left 0 gives t = -10 / -20 = 0.5, so x0 becomes 0.
  double t0 = 0.0, t1 = 1.0;
  const double dx = x1 - x0, dy = y1 - y0;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x0 - clip.Left, clip.Right - 1 - x0, y0 - clip.Top, clip.Bottom - 1 - y0};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0.0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  // The start is kept because x0 and y0 are overwritten before the end point is computed from
  // them.
  const double sx = x0, sy = y0;
  x0 = sx + t0 * dx;
  y0 = sy + t0 * dy;
  x1 = sx + t1 * dx;
  y1 = sy + t1 * dy;
  return true;
}

bool Inside(const TPixelRect& clip, TPixelPoint p) {
  return p.X >= clip.Left && p.X < clip.Right && p.Y >= clip.Top && p.Y < clip.Bottom;
}

}  // namespace

// A segment whose bounding box misses the clip is rejected without any arithmetic.
void DirectLine(QImage& target, const TPixelRect& clip, TPixelPoint a, TPixelPoint b, QRgb color, bool dotted) {
  if (std::max(a.X, b.X) < clip.Left || std::min(a.X, b.X) >= clip.Right || std::max(a.Y, b.Y) < clip.Top ||
      std::min(a.Y, b.Y) >= clip.Bottom)
    return;
  // The line's pixels do not depend on the clip rectangle: a segment is cut
  // to the whole image, then only the pixels inside the clip are set. A
  // partial redraw then sets exactly the pixels a full one does.
  const TPixelRect image{0, 0, target.width(), target.height()};
  // Only lines leaving the image are cut, so lines inside it keep their exact integer endpoints.
  if (!Inside(image, a) || !Inside(image, b)) {
    double x0 = a.X, y0 = a.Y, x1 = b.X, y1 = b.Y;
    if (!ClipSegment(image, x0, y0, x1, y1)) return;
    a = {static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0))};
    b = {static_cast<int>(std::lround(x1)), static_cast<int>(std::lround(y1))};
  }
  const int stride = static_cast<int>(target.bytesPerLine() / sizeof(QRgb));
  auto* bits = reinterpret_cast<QRgb*>(target.bits());
  // This is the all-octant Bresenham form: dy is held negative and err starts at dx+dy.
  const int dx = std::abs(b.X - a.X), sx = a.X < b.X ? 1 : -1;
  const int dy = -std::abs(b.Y - a.Y), sy = a.Y < b.Y ? 1 : -1;
  int err = dx + dy;
  int x = a.X, y = a.Y;
  for (int step = 0;; ++step) {
    // Dots are counted from a, not from the clip edge, so a partial redraw repeats the same dot
    // phase.
    if ((!dotted || step % 2 == 0) && x >= clip.Left && x < clip.Right && y >= clip.Top && y < clip.Bottom)
      bits[static_cast<std::ptrdiff_t>(y) * stride + x] = color;
    // The test comes after plotting, so both endpoints are drawn.
    if (x == b.X && y == b.Y) break;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

// Bit x of byte y is set where the brush style paints the 8×8 tile. For example, a solid brush
// gives every byte 0xFF.
TFillPattern FillPatternOf(Qt::BrushStyle style) {
  QImage tile(8, 8, QImage::Format_ARGB32_Premultiplied);
  tile.fill(Qt::transparent);
  {
    QPainter painter(&tile);
    painter.fillRect(tile.rect(), QBrush(Qt::black, style));
  }
  TFillPattern pattern{};
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      if (qAlpha(tile.pixel(x, y)) != 0) pattern[y] |= static_cast<std::uint8_t>(1u << x);
  return pattern;
}

void DirectPolygon(QImage& target, const TPixelRect& clip, const std::vector<TPixelPoint>& points, QRgb color,
                   const TFillPattern& pattern) {
  // Fewer than three points enclose no area.
  if (points.size() < 3) return;
  int top = points[0].Y, bottom = points[0].Y;
  for (const TPixelPoint& p : points) {
    top = std::min(top, p.Y);
    bottom = std::max(bottom, p.Y);
  }
  // Rows are limited to the clip; a polygon wholly outside it leaves top above bottom and no row
  // runs.
  top = std::max(top, clip.Top);
  bottom = std::min(bottom, clip.Bottom - 1);
  const int stride = static_cast<int>(target.bytesPerLine() / sizeof(QRgb));
  auto* bits = reinterpret_cast<QRgb*>(target.bits());
  // A row crosses at most one edge per point; small polygons, the common
  // case, keep their crossings on the stack.
  constexpr std::size_t SMALL = 64;
  double small[SMALL];
  std::vector<double> large(points.size() > SMALL ? points.size() : 0);
  double* const crossings = points.size() > SMALL ? large.data() : small;
  for (int y = top; y <= bottom; ++y) {
    // The pattern row comes from the image y, so tiles line up across separate redraws. Empty rows
    // are skipped.
    const std::uint8_t rowPattern = pattern[static_cast<unsigned>(y) & 7u];
    if (rowPattern == 0) continue;
    // Rows are sampled at pixel centres. An edge counts only when its ends lie on different sides,
    // so horizontal edges never count and a shared vertex is not counted twice.
    const double cy = y + 0.5;
    std::size_t n = 0;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      const TPixelPoint& a = points[j];
      const TPixelPoint& b = points[i];
      if ((a.Y <= cy) == (b.Y <= cy)) continue;
      crossings[n++] = a.X + (cy - a.Y) * (b.X - a.X) / static_cast<double>(b.Y - a.Y);
    }
    // Sorted crossings pair up as inside spans by the even-odd rule.
    std::sort(crossings, crossings + n);
    QRgb* row = bits + static_cast<std::ptrdiff_t>(y) * stride;
    for (std::size_t k = 0; k + 1 < n; k += 2) {
      // A pixel is filled when its centre lies in the span. Example: crossings 2.3 and 5.5 give
      // from ceil(1.8) = 2 and to ceil(5.0) = 5, filling pixels 2, 3 and 4.
      const int from = std::max(static_cast<int>(std::ceil(crossings[k] - 0.5)), clip.Left);
      const int to = std::min(static_cast<int>(std::ceil(crossings[k + 1] - 0.5)), clip.Right);
      for (int x = from; x < to; ++x)
        if (rowPattern & (1u << (static_cast<unsigned>(x) & 7u))) row[x] = color;
    }
  }
}

}  // namespace nimb
