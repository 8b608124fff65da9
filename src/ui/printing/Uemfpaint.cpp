/*
 * Records QPainter drawing as EMF bytes. PaintToEmf hands out a painter on a private paint device,
 * whose engine turns each primitive into TEmfWriter records. The engine only stores pen, brush,
 * font and transform in updateState; each draw call maps its own points through that transform and
 * then selects the pen, brush or font it needs. Those objects are made once per distinct look,
 * kept in Objects under a string key, and deleted in end(). The painter must finish, and so call
 * end(), before the writer's Finish produces the bytes.
 */
#include "printing/Uemfpaint.h"

#include <QGuiApplication>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTextItem>
#include <cmath>
#include <map>

#include "mapexport/Uemf.h"

namespace nimb {

namespace {

// Packs red into the low byte, then green and blue, in Windows COLORREF order: QColor(255, 128, 0)
// gives 0x000080FF. Alpha is dropped.
std::uint32_t ColorRef(const QColor& c) {
  return static_cast<std::uint32_t>(c.red()) | (static_cast<std::uint32_t>(c.green()) << 8) |
         (static_cast<std::uint32_t>(c.blue()) << 16);
}

TEmfPoint Pt(const QPointF& p) {
  return {static_cast<int>(std::lround(p.x())), static_cast<int>(std::lround(p.y()))};
}

std::vector<TEmfPoint> Points(const QPolygonF& polygon) {
  std::vector<TEmfPoint> points;
  points.reserve(static_cast<std::size_t>(polygon.size()));
  for (const QPointF& p : polygon) points.push_back(Pt(p));
  return points;
}

std::u16string Utf16(const QString& text) {
  // QString stores UTF-16, so its code units, surrogate pairs included, are copied as they are.
  return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size()));
}

class TEmfEngine : public QPaintEngine {
 public:
  // AllFeatures includes primitive transforms, so the painter hands over untransformed coordinates
  // and every draw call below applies Transform itself.
  explicit TEmfEngine(TEmfWriter& writer) : QPaintEngine(QPaintEngine::AllFeatures), Writer(writer) {}

  bool begin(QPaintDevice* device) override {
    // Transparent background mode and baseline alignment place text at the baseline point Qt
    // passes; the clip keeps drawing inside the device size.
    Writer.SetBkModeTransparent();
    Writer.SetTextAlignBaseline();
    Writer.IntersectClip({0, 0, device->width(), device->height()});
    return true;
  }
  bool end() override {
    // The stock null pen and brush are selected first, so no cached object is still selected when
    // it is deleted.
    Writer.Select(EMF_NULL_PEN);
    Writer.Select(EMF_NULL_BRUSH);
    for (const auto& [key, handle] : Objects) Writer.Delete(handle);
    Objects.clear();
    return true;
  }
  Type type() const override { return QPaintEngine::User; }

  void updateState(const QPaintEngineState& state) override {
    // State is only recorded here; nothing reaches the writer until a draw call selects it.
    const QPaintEngine::DirtyFlags flags = state.state();
    if (flags & DirtyPen) Pen = state.pen();
    if (flags & DirtyBrush) Brush = state.brush();
    if (flags & DirtyFont) Font = state.font();
    if (flags & DirtyTransform) Transform = state.transform();
    if (flags & DirtyBrushOrigin) BrushOrigin = state.brushOrigin();
  }

  void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
    QPolygonF polygon;
    for (int k = 0; k < count; ++k) polygon << Transform.map(points[k]);
    // Polylines use only the pen; filled polygons select the brush too and choose winding or
    // odd-even filling from the mode.
    if (mode == PolylineMode) {
      SelectPen();
      Writer.Polyline(Points(polygon));
      return;
    }
    SelectPen();
    SelectBrush();
    Writer.SetPolyFillMode(mode == WindingMode);
    Writer.Polygon(Points(polygon));
  }

  void drawPath(const QPainterPath& path) override {
    // toSubpathPolygons flattens curves and applies Transform, giving one point list per subpath.
    const QList<QPolygonF> polygons = path.toSubpathPolygons(Transform);
    if (Brush.style() == Qt::NoBrush) {
      SelectPen();
      for (const QPolygonF& polygon : polygons) Writer.Polyline(Points(polygon));
      return;
    }
    // Filled subpaths go out as one poly-polygon, so holes follow the path's fill rule.
    std::vector<std::vector<TEmfPoint>> all;
    for (const QPolygonF& polygon : polygons) all.push_back(Points(polygon));
    SelectPen();
    SelectBrush();
    Writer.SetPolyFillMode(path.fillRule() == Qt::WindingFill);
    Writer.PolyPolygon(all);
  }

  void drawEllipse(const QRectF& rect) override {
    // A rotated ellipse is drawn as a flattened path; otherwise the mapped rectangle is the
    // ellipse's bounding box.
    if (Transform.isRotating()) {
      QPainterPath path;
      path.addEllipse(rect);
      drawPath(path);
      return;
    }
    const QRectF r = Transform.mapRect(rect);
    SelectPen();
    SelectBrush();
    Writer.Ellipse({Pt(r.topLeft()).X, Pt(r.topLeft()).Y, Pt(r.bottomRight()).X, Pt(r.bottomRight()).Y});
  }

  void drawRects(const QRectF* rects, int count) override {
    for (int k = 0; k < count; ++k) {
      const QRectF& rect = rects[k];
      const QPointF corners[4] = {rect.topLeft(), rect.topRight(), rect.bottomRight(), rect.bottomLeft()};
      // Going through drawPolygon applies the transform and uses both pen and brush; a plain
      // rectangle fills the same under either fill mode.
      drawPolygon(corners, 4, OddEvenMode);
    }
  }

  void drawTextItem(const QPointF& p, const QTextItem& item) override {
    const QString text = item.text();
    if (text.isEmpty()) return;
    const QFont font = item.font();
    // The square root of the determinant's size is the transform's overall scale: scaling by 2 on
    // both axes gives a determinant of 4 and a scale of 2.
    const double scale = std::sqrt(std::abs(Transform.determinant()));
    const QFontMetricsF metrics(font);
    // The font height is the metric height times that scale, at least 1, and negated. It is part
    // of the cache key, so each size gets its own font.
    const int height = -std::max(1, static_cast<int>(std::lround(metrics.height() * scale)));
    const auto key = FontKey(font, height);
    auto it = Objects.find(key);
    if (it == Objects.end())
      it = Objects.emplace(key, Writer.CreateFont(Utf16(font.family()), height, font.bold(), font.italic())).first;
    Writer.Select(it->second);
    Writer.SetTextColor(ColorRef(Pen.color()));
    std::vector<int> advances;
    // Advances measured with the unscaled font and multiplied by the scale give each character's
    // recorded spacing.
    for (const QChar c : text) advances.push_back(static_cast<int>(std::lround(metrics.horizontalAdvance(c) * scale)));
    Writer.TextOut(Pt(Transform.map(p)), Utf16(text), advances);
  }

  void drawPixmap(const QRectF& r, const QPixmap& pixmap, const QRectF& sr) override {
    drawImage(r, pixmap.toImage(), sr, Qt::AutoColor);
  }

  void drawImage(const QRectF& r, const QImage& image, const QRectF& sr, Qt::ImageConversionFlags) override {
    // The source part is converted to ARGB32, whose lines are exactly width times 4 bytes, so the
    // pixels pass as one run of 32-bit words.
    const QImage part = image.copy(sr.toAlignedRect()).convertToFormat(QImage::Format_ARGB32);
    const QRectF target = Transform.mapRect(r);
    const TEmfPoint a = Pt(target.topLeft());
    const TEmfPoint b = Pt(target.bottomRight());
    Writer.StretchPicture({a.X, a.Y, b.X, b.Y}, part.width(), part.height(),
                          reinterpret_cast<const std::uint32_t*>(part.constBits()));
  }

  // The pixmap is drawn once, cropped to the target size; the offset argument is not used.
  void drawTiledPixmap(const QRectF& r, const QPixmap& pixmap, const QPointF&) override {
    drawPixmap(r, pixmap, QRectF(QPointF(0, 0), QSizeF(std::min<double>(r.width(), pixmap.width()),
                                                        std::min<double>(r.height(), pixmap.height()))));
  }

 private:
  std::string FontKey(const QFont& font, int height) const {
    // The "F" prefix, like "P" for pens and "B" for brushes, keeps the three kinds apart in the
    // one map.
    return "F" + font.family().toStdString() + "/" + std::to_string(height) + (font.bold() ? "b" : "") +
           (font.italic() ? "i" : "");
  }

  void SelectPen() {
    std::string key = "N";
    int style = EMF_PS_NULL;
    int width = 1;
    if (Pen.style() != Qt::NoPen) {
      switch (Pen.style()) {
        case Qt::DashLine: style = EMF_PS_DASH; break;
        case Qt::DotLine: style = EMF_PS_DOT; break;
        case Qt::DashDotLine: style = EMF_PS_DASHDOT; break;
        case Qt::DashDotDotLine: style = EMF_PS_DASHDOTDOT; break;
        default: style = EMF_PS_SOLID; break;
      }
      const double scale = std::sqrt(std::abs(Transform.determinant()));
      // Cosmetic widths are taken as they are; other widths grow with the transform scale, so a
      // 0.5 pen under a 4x scale is 2 wide. Every width is at least 1.
      width = std::max(1, static_cast<int>(std::lround(Pen.widthF() * (Pen.isCosmetic() ? 1.0 : scale))));
      key = "P" + std::to_string(style) + "/" + std::to_string(width) + "/" + std::to_string(ColorRef(Pen.color()));
    }
    // No pen maps to the stock null pen, which is never cached.
    if (key == "N") {
      Writer.Select(EMF_NULL_PEN);
      return;
    }
    auto it = Objects.find(key);
    if (it == Objects.end()) it = Objects.emplace(key, Writer.CreatePen(style, width, ColorRef(Pen.color()))).first;
    Writer.Select(it->second);
  }

  void SelectBrush() {
    int style = EMF_BS_SOLID;
    int hatch = 0;
    switch (Brush.style()) {
      case Qt::NoBrush:
        Writer.Select(EMF_NULL_BRUSH);
        return;
      case Qt::HorPattern: style = EMF_BS_HATCHED; hatch = 0; break;
      case Qt::VerPattern: style = EMF_BS_HATCHED; hatch = 1; break;
      case Qt::FDiagPattern: style = EMF_BS_HATCHED; hatch = 2; break;
      case Qt::BDiagPattern: style = EMF_BS_HATCHED; hatch = 3; break;
      case Qt::CrossPattern: style = EMF_BS_HATCHED; hatch = 4; break;
      case Qt::DiagCrossPattern: style = EMF_BS_HATCHED; hatch = 5; break;
      // Any other style, including gradients and dense patterns, is drawn as a solid brush in the
      // brush colour.
      default: break;
    }
    const std::uint32_t color = ColorRef(Brush.color());
    const std::string key = "B" + std::to_string(style) + "/" + std::to_string(hatch) + "/" + std::to_string(color);
    auto it = Objects.find(key);
    if (it == Objects.end()) it = Objects.emplace(key, Writer.CreateBrush(style, color, hatch)).first;
    Writer.Select(it->second);
  }

  TEmfWriter& Writer;
  QPen Pen;
  QBrush Brush;
  QFont Font;
  QTransform Transform;
  QPointF BrushOrigin;
  // The pens, brushes and fonts made so far, by their look.
  std::map<std::string, std::uint32_t> Objects;
};

class TEmfDevice : public QPaintDevice {
 public:
  TEmfDevice(const QSize& size, TEmfWriter& writer) : Size(size), Engine(writer) {}
  // Engine is mutable because paintEngine is const yet must return an engine that can be written
  // to.
  QPaintEngine* paintEngine() const override { return &Engine; }

 protected:
  int metric(PaintDeviceMetric metric) const override {
    switch (metric) {
      case PdmWidth: return Size.width();
      case PdmHeight: return Size.height();
      // The device reports 96 dpi, so millimetres are pixels times 25.4 / 96, written as 254 /
      // 960: 960 pixels give 254 mm.
      case PdmWidthMM: return Size.width() * 254 / 960;
      case PdmHeightMM: return Size.height() * 254 / 960;
      case PdmNumColors: return 0x7fffffff;
      case PdmDepth: return 32;
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY: return 96;
      case PdmDevicePixelRatio: return 1;
      case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
      default: return 0;
    }
  }

 private:
  QSize Size;
  mutable TEmfEngine Engine;
};

}  // namespace

QByteArray PaintToEmf(const QSize& size, const std::function<void(QPainter&)>& paint) {
  // The physical size follows the screen: hundredths of a millimetre per pixel.
  int screenPx = 1920, screenPy = 1080, screenMx = 508, screenMy = 286;
  // When there is no screen, or it reports no physical size, the defaults above are kept.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QSizeF mm = screen->physicalSize();
    if (mm.width() > 0 && mm.height() > 0 && screen->size().width() > 0) {
      screenPx = screen->size().width();
      screenPy = screen->size().height();
      screenMx = static_cast<int>(mm.width());
      screenMy = static_cast<int>(mm.height());
    }
  }
  // Hundredths of a millimetre per pixel are computed in whole numbers before the multiply: 508 *
  // 100 / 1920 = 26, so an 800-pixel width gives a frame of 20800.
  const int frameW = screenMx * 100 / screenPx * size.width();
  const int frameH = screenMy * 100 / screenPy * size.height();
  TEmfWriter writer(size.width(), size.height(), frameW, frameH, screenPx, screenPy, screenMx, screenMy);
  {
    // The block ends the painter, and with it the engine's end(), before Finish runs; the painter
    // is declared after the device, so it is destroyed first.
    TEmfDevice device(size, writer);
    QPainter painter(&device);
    paint(painter);
  }
  const std::string bytes = writer.Finish();
  return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

}  // namespace nimb
