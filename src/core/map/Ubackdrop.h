// Placing a backdrop picture on the map: reading a world file, the default
// placement of a picture that has none, fitting a picture to the window or
// to the map, and the watermark's wash toward white.
#pragma once

#include <string>
#include <string_view>

#include "map/Umapdims.h"

namespace nimb {

// The six numbers of a world file: pixel width A, rotation terms D and B,
// pixel height E (normally negative) and the world position (C, F) of the
// picture's upper-left corner.
struct TWorldFile {
  double A = 0.0;
  double D = 0.0;
  double B = 0.0;
  double E = 0.0;
  double C = 0.0;
  double F = 0.0;
};

// Takes the first six lines that read as numbers, skipping the others.
// False when fewer than six were found or A or E is zero.
bool ParseWorldFile(std::string_view text, TWorldFile& world);

// The corners of a w x h pixel picture placed by a world file; the
// rotation terms are ignored.
void PlaceByWorldFile(const TWorldFile& world, int w, int h, TWorldPoint& lowerLeft, TWorldPoint& upperRight);

// True when the rectangle lies entirely outside the map's extent.
bool LiesOutsideMap(TWorldPoint lowerLeft, TWorldPoint upperRight, const TMapDimensions& dims);

// How a newly loaded picture is placed.
enum TBackdropPlacement : int {
  bpGeoreferenced = 0,  // where its world file puts it
  bpFitWindow = 1,      // fitted to the window at full extent
  bpFitMap = 2,         // fitted within the map's extent
  bpScaleMap = 3        // the map is scaled to the picture
};

// The picture's world size at scale s (world units per pixel) is grown to
// fill the area when it is smaller, then shrunk so its width and then its
// height fit; the result is centred on the point.
void FitPicture(int w, int h, double s, double areaWidth, double areaHeight, TWorldPoint centre,
                TWorldPoint& lowerLeft, TWorldPoint& upperRight);

// A picture that has no place yet: its upper-left corner on the map's, its
// size at the full-extent scale s reduced to fit a window of W x H pixels.
void DefaultPlacement(int w, int h, double s, int windowWidth, int windowHeight, const TMapDimensions& dims,
                      TWorldPoint& lowerLeft, TWorldPoint& upperRight);

// The map extent widened to take in a rectangle.
void WidenExtent(TMapDimensions& dims, TWorldPoint lowerLeft, TWorldPoint upperRight);

// Whether two backdrop records are the same in every field.
bool SameBackdrop(const TMapBackDrop& a, const TMapBackDrop& b);
// Whether two points are the same.
inline bool SamePoint(TWorldPoint a, TWorldPoint b) { return a.X == b.X && a.Y == b.Y; }

// One colour component of a watermarked picture: 70 % of the way to white.
constexpr int WatermarkComponent(int c) { return c + (255 - c) * 70 / 100 > 255 ? 255 : c + (255 - c) * 70 / 100; }

}  // namespace nimb
