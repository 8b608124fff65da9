/*
 * Serialises an enhanced metafile into a little-endian byte string, one record at a time. The
 * constructor writes the header with its size, record and handle fields left zero, then a map-mode
 * record. Each drawing call wraps its fields between Begin, which notes the record start and
 * reserves the size word, and End, which pads to four bytes, patches that size and counts the
 * record. Object creators take handles from a slot table that Delete frees for reuse. Finish
 * appends the end record and patches the three header totals, so it comes last.
 */
#include "mapexport/Uemf.h"

#include <algorithm>
#include <cstring>

namespace nimb {

namespace {
// Header fields whose values are known only at the end.
constexpr std::size_t kBytesField = 48;
// These are header byte offsets. Type, size, the 16-byte bounds and frame, the signature and the
// version come first, so the byte total sits at 48 and these two follow it.
constexpr std::size_t kRecordsField = 52;
constexpr std::size_t kHandlesField = 56;
}  // namespace

TEmfWriter::TEmfWriter(int width, int height, int frameWidth, int frameHeight, int deviceWidth, int deviceHeight,
                       int deviceWidthMm, int deviceHeightMm) {
  // A zero or negative width still gives a valid inclusive box of one pixel, from 0 to 0.
  PictureBounds = {0, 0, std::max(1, width) - 1, std::max(1, height) - 1};
  Begin(EMR_HEADER);
  Rect(PictureBounds);                                        // bounds, in pixels
  Rect({0, 0, std::max(1, frameWidth) - 1, std::max(1, frameHeight) - 1});  // frame, in 0.01 mm
  UInt(0x464D4520u);                                          // " EMF"
  UInt(0x00010000u);                                          // version
  UInt(0);                                                    // bytes: at the end
  UInt(0);                                                    // records: at the end
  UInt(0);                                                    // handles (16 bits) and reserved: at the end
  UInt(0);                                                    // description length
  UInt(0);                                                    // description offset
  UInt(0);                                                    // palette entries
  Int(deviceWidth);
  Int(deviceHeight);
  Int(deviceWidthMm);
  Int(deviceHeightMm);
  UInt(0);                                                    // pixel format size
  UInt(0);                                                    // pixel format offset
  UInt(0);                                                    // not OpenGL
  // The device size again, in micrometres.
  Int(deviceWidthMm * 1000);
  Int(deviceHeightMm * 1000);
  End();
  Begin(EMR_SETMAPMODE);
  UInt(1);  // one logical unit per pixel
  End();
}

void TEmfWriter::Begin(std::uint32_t type) {
  // Records cannot nest: a second Begin before End would overwrite RecordStart.
  RecordStart = Data.size();
  UInt(type);
  UInt(0);
}

void TEmfWriter::End() {
  // Every record is a whole number of 32-bit words.
  while (Data.size() % 4 != 0) Data.push_back('\0');
  // The size counts the type word, the size word and the padding; an empty record such as SaveDC
  // is 8 bytes.
  PutAt(RecordStart + 4, static_cast<std::uint32_t>(Data.size() - RecordStart));
  ++RecordCount;
}

void TEmfWriter::UInt(std::uint32_t v) {
  for (int k = 0; k < 4; ++k) Data.push_back(static_cast<char>((v >> (8 * k)) & 0xFF));
}

void TEmfWriter::Int(std::int32_t v) { UInt(static_cast<std::uint32_t>(v)); }

void TEmfWriter::Float(float v) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  UInt(bits);
}

void TEmfWriter::Rect(const TEmfRect& r) {
  Int(r.Left);
  Int(r.Top);
  Int(r.Right);
  Int(r.Bottom);
}

void TEmfWriter::PutAt(std::size_t offset, std::uint32_t v) {
  for (int k = 0; k < 4; ++k) Data[offset + static_cast<std::size_t>(k)] = static_cast<char>((v >> (8 * k)) & 0xFF);
}

void TEmfWriter::Bounds(const std::vector<TEmfPoint>& points) {
  TEmfRect r{0, 0, -1, -1};
  if (!points.empty()) {
    r = {points[0].X, points[0].Y, points[0].X, points[0].Y};
    for (const TEmfPoint& p : points) {
      r.Left = std::min(r.Left, p.X);
      r.Top = std::min(r.Top, p.Y);
      r.Right = std::max(r.Right, p.X);
      r.Bottom = std::max(r.Bottom, p.Y);
    }
  }
  Rect(r);
}

std::uint32_t TEmfWriter::NewHandle() {
  // Searches from 1, since index 0 is reserved, and reuses the lowest slot that Delete freed,
  // otherwise adding a new slot. After creating handles 1 and 2 and deleting 1, the next create
  // gets 1 again.
  for (std::size_t k = 1; k < Handles.size(); ++k)
    if (!Handles[k]) {
      Handles[k] = true;
      return static_cast<std::uint32_t>(k);
    }
  Handles.push_back(true);
  return static_cast<std::uint32_t>(Handles.size() - 1);
}

std::uint32_t TEmfWriter::CreatePen(int style, int width, std::uint32_t color) {
  const std::uint32_t h = NewHandle();
  Begin(EMR_CREATEPEN);
  UInt(h);
  UInt(static_cast<std::uint32_t>(style));
  // Negative widths are written as 0. The pen width is stored as the x of a point whose y is 0.
  Int(std::max(0, width));
  Int(0);
  UInt(color);
  End();
  return h;
}

std::uint32_t TEmfWriter::CreateBrush(int style, std::uint32_t color, int hatch) {
  const std::uint32_t h = NewHandle();
  Begin(EMR_CREATEBRUSHINDIRECT);
  UInt(h);
  UInt(static_cast<std::uint32_t>(style));
  UInt(color);
  UInt(static_cast<std::uint32_t>(hatch));
  End();
  return h;
}

std::uint32_t TEmfWriter::CreateFont(const std::u16string& face, int height, bool bold, bool italic) {
  const std::uint32_t h = NewHandle();
  Begin(EMR_EXTCREATEFONTINDIRECTW);
  UInt(h);
  Int(height);
  Int(0);                   // width
  Int(0);                   // escapement
  Int(0);                   // orientation
  Int(bold ? 700 : 400);    // weight
  Data.push_back(italic ? 1 : 0);
  Data.push_back(0);        // underline
  Data.push_back(0);        // strike out
  Data.push_back(1);        // default character set
  Data.push_back(0);        // output precision
  Data.push_back(0);        // clip precision
  Data.push_back(4);        // antialiased quality
  Data.push_back(0);        // pitch and family
  for (std::size_t k = 0; k < 32; ++k) {
    // The face-name field holds 32 UTF-16 units. At most 31 are copied, so a terminating zero
    // always follows and longer names are cut.
    const char16_t c = k < face.size() && k < 31 ? face[k] : u'\0';
    Data.push_back(static_cast<char>(c & 0xFF));
    Data.push_back(static_cast<char>(c >> 8));
  }
  End();
  return h;
}

void TEmfWriter::Select(std::uint32_t handle) {
  Begin(EMR_SELECTOBJECT);
  UInt(handle);
  End();
}

void TEmfWriter::Delete(std::uint32_t handle) {
  Begin(EMR_DELETEOBJECT);
  UInt(handle);
  End();
  // Freeing the slot after writing the record lets the next create reuse the number; an unknown
  // handle only writes the record.
  if (handle < Handles.size()) Handles[handle] = false;
}

void TEmfWriter::SetBkModeTransparent() {
  Begin(EMR_SETBKMODE);
  UInt(1);
  End();
}

void TEmfWriter::SetTextColor(std::uint32_t color) {
  Begin(EMR_SETTEXTCOLOR);
  UInt(color);
  End();
}

void TEmfWriter::SetTextAlignBaseline() {
  Begin(EMR_SETTEXTALIGN);
  UInt(24);  // left and base line
  End();
}

void TEmfWriter::SetPolyFillMode(bool winding) {
  Begin(EMR_SETPOLYFILLMODE);
  UInt(winding ? 2 : 1);
  End();
}

void TEmfWriter::IntersectClip(const TEmfRect& rect) {
  Begin(EMR_INTERSECTCLIPRECT);
  Rect(rect);
  End();
}

void TEmfWriter::SaveDC() {
  Begin(EMR_SAVEDC);
  End();
}

void TEmfWriter::RestoreDC() {
  Begin(EMR_RESTOREDC);
  Int(-1);
  End();
}

void TEmfWriter::Polyline(const std::vector<TEmfPoint>& points) {
  // Fewer than two points draw nothing and write no record.
  if (points.size() < 2) return;
  Begin(EMR_POLYLINE);
  Bounds(points);
  UInt(static_cast<std::uint32_t>(points.size()));
  for (const TEmfPoint& p : points) {
    Int(p.X);
    Int(p.Y);
  }
  End();
}

void TEmfWriter::Polygon(const std::vector<TEmfPoint>& points) {
  if (points.size() < 3) return;
  Begin(EMR_POLYGON);
  Bounds(points);
  UInt(static_cast<std::uint32_t>(points.size()));
  for (const TEmfPoint& p : points) {
    Int(p.X);
    Int(p.Y);
  }
  End();
}

void TEmfWriter::PolyPolygon(const std::vector<std::vector<TEmfPoint>>& polygons) {
  std::vector<TEmfPoint> all;
  std::vector<std::uint32_t> counts;
  // Polygons with fewer than three points are dropped before counting, so the counts and the point
  // total match the points written.
  for (const auto& polygon : polygons)
    if (polygon.size() >= 3) {
      counts.push_back(static_cast<std::uint32_t>(polygon.size()));
      all.insert(all.end(), polygon.begin(), polygon.end());
    }
  if (counts.empty()) return;
  Begin(EMR_POLYPOLYGON);
  // One bounding box covers the points of all the kept polygons.
  Bounds(all);
  UInt(static_cast<std::uint32_t>(counts.size()));
  UInt(static_cast<std::uint32_t>(all.size()));
  for (std::uint32_t n : counts) UInt(n);
  for (const TEmfPoint& p : all) {
    Int(p.X);
    Int(p.Y);
  }
  End();
}

void TEmfWriter::Ellipse(const TEmfRect& box) {
  Begin(EMR_ELLIPSE);
  Rect(box);
  End();
}

void TEmfWriter::Rectangle(const TEmfRect& box) {
  Begin(EMR_RECTANGLE);
  Rect(box);
  End();
}

void TEmfWriter::TextOut(TEmfPoint at, const std::u16string& text, const std::vector<int>& advances) {
  if (text.empty()) return;
  const std::size_t n = text.size();
  int width = 0;
  // The bounds width is the sum of the advances; characters beyond the advances list count as 0.
  for (std::size_t k = 0; k < n; ++k) width += k < advances.size() ? advances[k] : 0;
  Begin(EMR_EXTTEXTOUTW);
  Rect({at.X, at.Y, at.X + width, at.Y});  // bounds (advisory)
  UInt(1);                                 // compatible graphics mode
  Float(0.0f);
  Float(0.0f);
  // The text record: reference point, length, offsets from the record's start.
  const std::uint32_t stringOffset = 76;
  // The string takes two bytes per character, rounded up to four. Three characters give 6 bytes,
  // rounded to 8, so the advances start at 84.
  const std::uint32_t dxOffset = stringOffset + static_cast<std::uint32_t>((n * 2 + 3) / 4 * 4);
  Int(at.X);
  Int(at.Y);
  UInt(static_cast<std::uint32_t>(n));
  UInt(stringOffset);
  UInt(0);  // options
  Rect({0, 0, -1, -1});
  UInt(dxOffset);
  for (char16_t c : text) {
    Data.push_back(static_cast<char>(c & 0xFF));
    Data.push_back(static_cast<char>(c >> 8));
  }
  while ((Data.size() - RecordStart) % 4 != 0) Data.push_back('\0');
  for (std::size_t k = 0; k < n; ++k) Int(k < advances.size() ? advances[k] : 0);
  End();
}

void TEmfWriter::StretchPicture(const TEmfRect& dest, int width, int height, const std::uint32_t* pixels) {
  if (width <= 0 || height <= 0 || !pixels) return;
  const std::uint32_t bmiSize = 40;
  // Four bytes per pixel: a 10 by 5 picture takes 200 bytes.
  const std::uint32_t bitsSize = static_cast<std::uint32_t>(width) * static_cast<std::uint32_t>(height) * 4u;
  Begin(EMR_STRETCHDIBITS);
  Rect(dest);
  Int(dest.Left);
  Int(dest.Top);
  Int(0);
  Int(0);
  Int(width);
  Int(height);
  // The fixed fields end at byte 80, so the bitmap header starts there and the pixels follow its
  // 40 bytes, at 120.
  UInt(80);          // bitmap header offset
  UInt(bmiSize);
  UInt(80 + bmiSize);  // pixels offset
  UInt(bitsSize);
  UInt(0);           // RGB colours
  UInt(0x00CC0020u); // copy
  // The destination width and height are the differences of the rectangle's edges.
  Int(dest.Right - dest.Left);
  Int(dest.Bottom - dest.Top);
  // Bitmap header: 32 bits a pixel, rows from the bottom up.
  UInt(bmiSize);
  Int(width);
  // A positive height marks the rows as stored bottom up, which is why the loop below starts from
  // the last source row.
  Int(height);
  Data.push_back(1);
  Data.push_back(0);
  Data.push_back(32);
  Data.push_back(0);
  UInt(0);  // no compression
  UInt(bitsSize);
  Int(2835);
  Int(2835);
  UInt(0);
  UInt(0);
  for (int y = height - 1; y >= 0; --y)
    for (int x = 0; x < width; ++x) {
      const std::uint32_t argb = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                        static_cast<std::size_t>(x)];
      // Drops the alpha byte; the remaining bytes, least significant first, are blue, green and
      // red.
      UInt(argb & 0x00FFFFFFu);  // blue, green, red and a zero byte
    }
  End();
}

std::string TEmfWriter::Finish() {
  // Only the first call appends the end record and patches the header; later calls return the same
  // bytes.
  if (!Finished) {
    Begin(EMR_EOF);
    UInt(0);   // palette entries
    UInt(16);  // palette offset
    UInt(20);  // this record's size
    End();
    PutAt(kBytesField, static_cast<std::uint32_t>(Data.size()));
    PutAt(kRecordsField, static_cast<std::uint32_t>(RecordCount));
    // The handle count is the size of the slot table, including the reserved index 0.
    PutAt(kHandlesField, static_cast<std::uint32_t>(Handles.size()));
    Finished = true;
  }
  return Data;
}

}  // namespace nimb
