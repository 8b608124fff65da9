// The view of a map: the transform between world coordinates and window
// pixels, the zoom stack, panning, and the measurements taken on screen.
// The map window and the overview map each own one.
#pragma once

#include <array>
#include <vector>

#include "map/Umapdims.h"

namespace nimb {

struct TMapLabel;

struct TPixelPoint {
  int X = 0;
  int Y = 0;
  bool operator==(const TPixelPoint&) const = default;
};

struct TPixelRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
};

// The window position of an object without a map position.
inline constexpr TPixelPoint NULL_POINT{-10000000, -10000000};

struct TZoomState {
  // Fraction of the full-extent width shown.
  double ZoomFactor = 1.0;
  // World point at the window centre.
  double Xcenter = 0.0;
  double Ycenter = 0.0;
};

constexpr int MAXZOOMINDEX = 10;
constexpr int MAXZOOMLEVEL = 1000000;

class TMapView {
 public:
  TMapView();

  const TMapDimensions& Dimensions() const { return Dims; }
  // Takes new dimensions and rescales at the current zoom depth.
  void SetDimensions(const TMapDimensions& dims);

  // Stores the pixel rectangle drawn into and rescales.
  void Resize(const TPixelRect& window);
  // Recomputes the base scale, the full-extent centre and the current
  // scale and offsets.
  void Rescale();

  int GetX(double x) const;
  int GetY(double y) const;
  double GetXcoord(int x) const;
  double GetYcoord(int y) const;
  // Pixel position of a world point; NULL_POINT when either coordinate is MISSING.
  TPixelPoint PointOf(double x, double y) const;

  // Zooms to a pixel rectangle; a click (empty rectangle) doubles the
  // magnification around the click. Nothing happens at the deepest zoom.
  void ZoomIn(TPixelRect rect);
  // Returns to the previous zoom factor, keeping the current centre.
  void ZoomOut();
  void FullExtent();
  // Zooms in by a factor of two, or out to the previous zoom depth,
  // keeping the world point under pixel (x, y) where it is (the mouse wheel).
  void ZoomAbout(int x, int y, bool in);
  bool CanZoomIn() const { return ZoomLevel < MAXZOOMLEVEL && ZoomIndex != MAXZOOMINDEX; }
  bool CanZoomOut() const { return ZoomIndex > 0; }
  // Moves the view by a pixel distance without changing the stored centre.
  void Pan(int dx, int dy);

  // Length of the polyline through the pixel points, in the project's units.
  double MeasuredLength(const std::vector<TPixelPoint>& points) const;
  // Area of the polygon through the pixel points (the last point closes
  // it), in the project's units; 0 for fewer than 3 points.
  double MeasuredArea(const std::vector<TPixelPoint>& points) const;

  // Pixel position of a label's top-left corner: an anchored label keeps a
  // fixed pixel distance from its anchor below the full extent.
  TPixelPoint LabelPosition(const TMapLabel& label) const;
  // The world position to store for a label whose top-left corner was
  // moved to the given pixel.
  TWorldPoint LabelPositionFromPixel(const TMapLabel& label, int left, int top) const;

  const TPixelRect& Window() const { return Win; }
  int Width() const { return W; }
  int Height() const { return H; }
  double BaseScale = 1.0;
  double ScaleX = 1.0;
  double ScaleY = 1.0;
  double OffsetX = 0.0;
  double OffsetY = 0.0;
  std::array<TZoomState, MAXZOOMINDEX + 1> ZoomState{};
  int ZoomIndex = 0;
  int ZoomLevel = 100;

 private:
  void ApplyZoomEntry();
  std::vector<TWorldPoint> ToWorld(const std::vector<TPixelPoint>& points) const;
  // World position of a label's anchor; false when it has none on the map.
  bool AnchorPoint(const TMapLabel& label, TWorldPoint& anchor) const;

  TMapDimensions Dims;
  TPixelRect Win{0, 0, 1, 1};
  int W = 1;
  int H = 1;
};

}  // namespace nimb
