/*
 * Draws the map window's picture for output. If asked, the map's colour index is switched for
 * white; the map is drawn clipped to the window's size; then every legend box and time legend
 * visible in the form is painted at its own geometry on the map's background colour. The SVG and
 * bitmap forms each build a painter on a device of the window's size, at least 1×1 pixels, and go
 * through PaintMapPicture.
 */
#include "map/Umappicture.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>

#include "map/Fmap.h"
#include "map/Ulegendbox.h"
#include "map/Ulegenddraw.h"

namespace nimb {

namespace {

// Gives the map another background colour for as long as it lives.
class TColorIndexSwap {
 public:
  // Old is read before any change so the destructor can restore it; without white the index is
  // left untouched.
  TColorIndexSwap(TMap& map, bool white) : Map(map), Old(map.Options.ColorIndex) {
    if (white) Map.Options.ColorIndex = 1;
  }
  ~TColorIndexSwap() { Map.Options.ColorIndex = Old; }
  // Copying is disabled so exactly one destructor puts the old index back.
  TColorIndexSwap(const TColorIndexSwap&) = delete;
  TColorIndexSwap& operator=(const TColorIndexSwap&) = delete;

 private:
  TMap& Map;
  int Old;
};

}  // namespace

void PaintMapPicture(TMapForm& form, QPainter& painter, bool whiteBackground) {
  TMap& map = form.Map();
  // The swap lasts until the function returns, so the map and the back colour read below for the
  // legends both see the switched index.
  TColorIndexSwap swap(map, whiteBackground);
  const TPixelRect& w = map.View.Window();
  const QRect area(0, 0, w.Width(), w.Height());
  // save and restore keep this clip, pen and font from leaking into the caller's painter.
  painter.save();
  painter.setClipRect(area);
  map.DrawMap(painter, area);
  const QColor back = map.Colors().Back;
  for (TLegendBox* box : form.findChildren<TLegendBox*>()) {
    if (!box->isVisibleTo(&form)) continue;
    TLegendLook look = box->Look();
    look.Back = back;
    DrawLegend(painter, box->geometry(), look);
  }
  for (TTimeLegend* box : form.findChildren<TTimeLegend*>()) {
    if (!box->isVisibleTo(&form)) continue;
    // A lightness below 96 gets white text, otherwise black. For example, a black background
    // (lightness 0) gives white text.
    const bool dark = back.lightness() < 96;
    painter.fillRect(box->geometry(), back);
    QFont font(QStringLiteral("Arial"), 8);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(dark ? Qt::white : Qt::black);
    painter.drawText(box->geometry(), Qt::AlignCenter, box->Text());
  }
  painter.restore();
}

QByteArray MapPictureSvg(TMapForm& form, bool whiteBackground) {
  const TPixelRect& w = form.Map().View.Window();
  const QSize size(std::max(1, w.Width()), std::max(1, w.Height()));
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator generator;
  generator.setOutputDevice(&buffer);
  generator.setSize(size);
  generator.setViewBox(QRect(QPoint(0, 0), size));
  generator.setTitle(QStringLiteral("Mapa"));
  QPainter painter(&generator);
  PaintMapPicture(form, painter, whiteBackground);
  // The painter is ended before the buffer is read so the generator has written the whole drawing.
  painter.end();
  return buffer.data();
}

QImage MapPictureImage(TMapForm& form) {
  const TPixelRect& w = form.Map().View.Window();
  // RGB32 is the only image format CanDrawDirect accepts.
  QImage image(std::max(1, w.Width()), std::max(1, w.Height()), QImage::Format_RGB32);
  QPainter painter(&image);
  PaintMapPicture(form, painter, false);
  return image;
}

}  // namespace nimb
