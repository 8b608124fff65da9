// Drawing straight into the map's off-screen RGB32 image, for the shapes a
// large network has by the hundred thousand: small symbols drawn once into
// a stamp and copied pixel by pixel wherever an object with the same look
// stands, and thin lines. Each costs a few memory writes instead of a pass
// through the general painter.
#pragma once

#include <QBrush>
#include <QImage>
#include <QRgb>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "map/Umap.h"

class QPainter;

namespace nimb {

class TSymbolStamp {
 public:
  TSymbolStamp() = default;
  // draw paints the symbol centred on (0, 0); the symbol must fit within
  // `radius` pixels of the centre. It is drawn without antialiasing, so a
  // pixel is either covered or not.
  TSymbolStamp(int radius, const std::function<void(QPainter&)>& draw);

  // Copies the covered pixels centred on (x, y) into an RGB32 image,
  // leaving out what falls outside the clip rectangle.
  void StampAt(QImage& target, const TPixelRect& clip, int x, int y) const;

 private:
  struct TRun {
    int Dy = 0;      // row relative to the centre
    int Dx = 0;      // first column relative to the centre
    int Length = 0;  // covered pixels in the run
    int First = 0;   // index of its first pixel in Pixels
  };
  std::vector<TRun> Runs;
  std::vector<QRgb> Pixels;
};

// True when drawing on the painter can go straight into an RGB32 image
// with pixel coordinates (no transformation).
bool CanDrawDirect(const QPainter& painter);

// A 1-pixel line from a to b, both ends included, clipped to the rectangle;
// a dotted line sets every other pixel. The pixels are the same whatever
// the clip rectangle.
void DirectLine(QImage& target, const TPixelRect& clip, TPixelPoint a, TPixelPoint b, QRgb color, bool dotted);

// The pixels of an 8 x 8 tile, aligned with the image's origin, that a
// brush style covers: bit x of row y.
using TFillPattern = std::array<std::uint8_t, 8>;
TFillPattern FillPatternOf(Qt::BrushStyle style);

// Fills the polygon through the points (closed back to the first, odd-even
// rule, pixel centres inside) with the pattern, clipped to the rectangle.
void DirectPolygon(QImage& target, const TPixelRect& clip, const std::vector<TPixelPoint>& points, QRgb color,
                   const TFillPattern& pattern);

}  // namespace nimb
