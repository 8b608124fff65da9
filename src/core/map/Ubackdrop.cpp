/*
 * Places a backdrop picture in world coordinates. It can be placed from a world file's six
 * numbers, by fitting its pixel size at a scale into an area around a centre, or at the map's
 * upper-left corner within the window. The fitting and default placements bound the size with
 * ShrinkToFit. LiesOutsideMap, WidenExtent and SameBackdrop then compare the resulting rectangle
 * with the map extent or another backdrop.
 */
#include "map/Ubackdrop.h"

#include <algorithm>

#include "model/Utext.h"

namespace nimb {

bool ParseWorldFile(std::string_view text, TWorldFile& world) {
  double values[6] = {};
  int found = 0;
  std::size_t pos = 0;
  // pos may equal the size, so a last line without a newline is still read. An empty text counts
  // as one empty line.
  while (found < 6 && pos <= text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    double v = 0.0;
    if (ParseDouble(line, v)) values[found++] = v;
    pos = end + 1;
  }
  if (found < 6 || values[0] == 0.0 || values[3] == 0.0) return false;
  world = {values[0], values[1], values[2], values[3], values[4], values[5]};
  return true;
}

void PlaceByWorldFile(const TWorldFile& world, int w, int h, TWorldPoint& lowerLeft, TWorldPoint& upperRight) {
  lowerLeft.X = world.C;
  upperRight.Y = world.F;
  upperRight.X = world.C + w * world.A;
  // With E negative, -E is the pixel height, so the bottom lies h pixels below F. For example, A
  // 2, E -2, C 100, F 500 and 10 x 20 pixels give (100, 460) and (120, 500).
  lowerLeft.Y = world.F - h * (-world.E);
}

bool LiesOutsideMap(TWorldPoint lowerLeft, TWorldPoint upperRight, const TMapDimensions& dims) {
  // The comparisons are strict, so a rectangle that only touches an edge counts as inside.
  return lowerLeft.X > dims.UpperRight.X || upperRight.X < dims.LowerLeft.X || upperRight.Y < dims.LowerLeft.Y ||
         lowerLeft.Y > dims.UpperRight.Y;
}

namespace {
// Shrinks a width and height in proportion so that both fit.
void ShrinkToFit(double& width, double& height, double areaWidth, double areaHeight) {
  if (width > areaWidth) {
    height *= areaWidth / width;
    width = areaWidth;
  }
  if (height > areaHeight) {
    width *= areaHeight / height;
    height = areaHeight;
  }
}
}  // namespace

void FitPicture(int w, int h, double s, double areaWidth, double areaHeight, TWorldPoint centre,
                TWorldPoint& lowerLeft, TWorldPoint& upperRight) {
  double width = w * s;
  double height = h * s;
  if (width > 0.0 && height > 0.0) {
    // k is the factor at which the tighter side just fills the area, and the picture grows only
    // when k is above 1. For example, 100 x 50 pixels at s 1 in a 400 x 400 area give k 4 and 400
    // x 200.
    const double k = std::min(areaHeight / height, areaWidth / width);
    if (k > 1.0) {
      width *= k;
      height *= k;
    }
  }
  // This matters when the picture was already larger than the area or has a zero side.
  ShrinkToFit(width, height, areaWidth, areaHeight);
  lowerLeft = {centre.X - width / 2.0, centre.Y - height / 2.0};
  upperRight = {centre.X + width / 2.0, centre.Y + height / 2.0};
}

void DefaultPlacement(int w, int h, double s, int windowWidth, int windowHeight, const TMapDimensions& dims,
                      TWorldPoint& lowerLeft, TWorldPoint& upperRight) {
  double width = w * s;
  double height = h * s;
  ShrinkToFit(width, height, windowWidth * s, windowHeight * s);
  lowerLeft.X = dims.LowerLeft.X;
  upperRight.X = dims.LowerLeft.X + width;
  upperRight.Y = dims.UpperRight.Y;
  lowerLeft.Y = dims.UpperRight.Y - height;
}

bool SameBackdrop(const TMapBackDrop& a, const TMapBackDrop& b) {
  return a.FileName == b.FileName && SamePoint(a.LowerLeft, b.LowerLeft) && SamePoint(a.UpperRight, b.UpperRight) &&
         a.Watermark == b.Watermark && a.Visible == b.Visible;
}

void WidenExtent(TMapDimensions& dims, TWorldPoint lowerLeft, TWorldPoint upperRight) {
  dims.LowerLeft.X = std::min(dims.LowerLeft.X, lowerLeft.X);
  dims.LowerLeft.Y = std::min(dims.LowerLeft.Y, lowerLeft.Y);
  dims.UpperRight.X = std::max(dims.UpperRight.X, upperRight.X);
  dims.UpperRight.Y = std::max(dims.UpperRight.Y, upperRight.Y);
}

}  // namespace nimb
