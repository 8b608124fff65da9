// An enhanced metafile built record by record: the header, the drawing
// records a map needs (pens, brushes, fonts, polylines, polygons,
// ellipses, rectangles, texts, clipping, pictures) and the end record.
// Positions are in logical units of one pixel.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace nimb {

struct TEmfPoint {
  int X = 0;
  int Y = 0;
};

struct TEmfRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
};

// Pen styles, brush styles and hatches of the metafile.
enum : int { EMF_PS_SOLID = 0, EMF_PS_DASH = 1, EMF_PS_DOT = 2, EMF_PS_DASHDOT = 3, EMF_PS_DASHDOTDOT = 4,
             EMF_PS_NULL = 5 };
enum : int { EMF_BS_SOLID = 0, EMF_BS_NULL = 1, EMF_BS_HATCHED = 2 };

// Stock objects that need no creating.
constexpr std::uint32_t EMF_NULL_BRUSH = 0x80000005u;
constexpr std::uint32_t EMF_NULL_PEN = 0x80000008u;

// The record types written.
enum : std::uint32_t {
  EMR_HEADER = 1, EMR_POLYGON = 3, EMR_POLYLINE = 4, EMR_POLYPOLYGON = 8, EMR_EOF = 14, EMR_SETMAPMODE = 17,
  EMR_SETBKMODE = 18, EMR_SETPOLYFILLMODE = 19, EMR_SETTEXTALIGN = 22, EMR_SETTEXTCOLOR = 24,
  EMR_INTERSECTCLIPRECT = 30, EMR_SAVEDC = 33, EMR_RESTOREDC = 34, EMR_SELECTOBJECT = 37, EMR_CREATEPEN = 38,
  EMR_CREATEBRUSHINDIRECT = 39, EMR_DELETEOBJECT = 40, EMR_ELLIPSE = 42, EMR_RECTANGLE = 43,
  EMR_STRETCHDIBITS = 81, EMR_EXTCREATEFONTINDIRECTW = 82, EMR_EXTTEXTOUTW = 84
};

class TEmfWriter {
 public:
  // A picture of width x height pixels whose physical size is given in
  // hundredths of a millimetre; the reference device's size in pixels and
  // millimetres.
  TEmfWriter(int width, int height, int frameWidth, int frameHeight, int deviceWidth, int deviceHeight,
             int deviceWidthMm, int deviceHeightMm);

  // Colours are 0x00BBGGRR. Each create gives the object's handle.
  std::uint32_t CreatePen(int style, int width, std::uint32_t color);
  std::uint32_t CreateBrush(int style, std::uint32_t color, int hatch = 0);
  // A font of a height in pixels (negative: the character height).
  std::uint32_t CreateFont(const std::u16string& face, int height, bool bold, bool italic);
  void Select(std::uint32_t handle);
  void Delete(std::uint32_t handle);

  void SetBkModeTransparent();
  void SetTextColor(std::uint32_t color);
  // Texts are placed by the left end of their base line.
  void SetTextAlignBaseline();
  void SetPolyFillMode(bool winding);
  void IntersectClip(const TEmfRect& rect);
  void SaveDC();
  void RestoreDC();

  void Polyline(const std::vector<TEmfPoint>& points);
  void Polygon(const std::vector<TEmfPoint>& points);
  void PolyPolygon(const std::vector<std::vector<TEmfPoint>>& polygons);
  void Ellipse(const TEmfRect& box);
  void Rectangle(const TEmfRect& box);
  // A text whose base line starts at the point; advances: each
  // character's width in pixels.
  void TextOut(TEmfPoint at, const std::u16string& text, const std::vector<int>& advances);
  // A picture of 32-bit pixels (0xAARRGGBB, top row first) stretched into
  // the rectangle.
  void StretchPicture(const TEmfRect& dest, int width, int height, const std::uint32_t* pixels);

  int Records() const { return RecordCount; }
  // Ends the metafile (the end record, the header's size, record and
  // handle counts) and gives its bytes.
  std::string Finish();

 private:
  void Begin(std::uint32_t type);
  void End();
  void Int(std::int32_t v);
  void UInt(std::uint32_t v);
  void Float(float v);
  void Rect(const TEmfRect& r);
  void Bounds(const std::vector<TEmfPoint>& points);
  void PutAt(std::size_t offset, std::uint32_t v);
  std::uint32_t NewHandle();

  std::string Data;
  std::size_t RecordStart = 0;
  int RecordCount = 0;
  std::vector<bool> Handles{true};  // index 0 is reserved
  TEmfRect PictureBounds;
  bool Finished = false;
};

}  // namespace nimb
