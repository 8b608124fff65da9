/*
 * Draws the map into off-screen images sized to the view window and keeps the backdrop picture
 * ready to copy. Redraw passes the whole window to RedrawArea. When the area covers the window it
 * draws every object; otherwise it asks the spatial index for items near the area and draws only
 * those, clipped to it. RedrawObjects updates the index after an edit and redraws around what
 * changed. RedrawBackdrop renders the picture once into BackImage, and every redraw copies from
 * it. The loaded picture is cached by file name and modification time.
 */
#include "map/Umapdraw.h"

#include <QGuiApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPolygon>
#include <algorithm>

#include "map/Ubackdrop.h"
#include "map/Umappainter.h"
#include "map/Umapsymbols.h"
#include "model/Uproject.h"

namespace nimb {

// Index 1 and any unlisted value fall to the default of white with black. Index 5 is the only dark
// scheme, with white outlines and mid-gray. Indexes 2 and 4 take their background from the
// application palette, so they follow the desktop's colours.
TMapColors MapColorsFor(int colorIndex) {
  const QPalette palette = QGuiApplication::palette();
  const QColor black(0, 0, 0);
  switch (colorIndex) {
    case 2: return {palette.color(QPalette::ToolTipBase), black, black};
    case 3: return {QColor(0xA6, 0xCA, 0xF0), black, black};
    case 4: return {palette.color(QPalette::Button), black, black};
    case 5: return {black, QColor(255, 255, 255), QColor(0x80, 0x80, 0x80)};
    case 6: return {QColor(0xCC, 0xF1, 0xFF), black, black};
    case 7: return {QColor(0xCC, 0xFF, 0xCC), black, black};
    case 8: return {QColor(0xFF, 0xAF, 0xAF), black, black};
    case 9: return {QColor(255, 255, 255), QColor(0xC0, 0xC0, 0xC0), QColor(0xC0, 0xC0, 0xC0)};
    default: return {QColor(255, 255, 255), black, black};
  }
}

QImage GageGlyph(const QColor& back) {
  // A cloud over three falling drops.
  QImage glyph(18, 18, QImage::Format_RGB32);
  glyph.fill(back);
  QPainter p(&glyph);
  p.setRenderHint(QPainter::Antialiasing);
  // On a dark background (lightness under 96) the cloud gets a light outline so that its edge
  // stays visible.
  const bool dark = back.lightness() < 96;
  p.setPen(QPen(dark ? QColor(220, 220, 220) : QColor(70, 70, 70), 1));
  p.setBrush(QColor(150, 160, 175));
  QPainterPath cloud;
  cloud.addEllipse(QRectF(1.5, 4.5, 7, 6));
  cloud.addEllipse(QRectF(5.5, 1.5, 8, 8));
  cloud.addEllipse(QRectF(10.5, 4.5, 6, 6));
  p.drawPath(cloud.simplified());
  p.setPen(QPen(QColor(0, 90, 230), 1.6, Qt::SolidLine, Qt::RoundCap));
  // Each drop is a short blue stroke slanting from y 12.5 down to 16.5, under the cloud's lower
  // edge.
  for (int x : {4, 9, 14}) p.drawLine(QPointF(x + 0.5, 12.5), QPointF(x - 1.0, 16.5));
  return glyph;
}

TMap::TMap(TProject& project, TMapThemes& themes) : Project(project), Themes(themes) {
  UpdateDimensions();
  // Both images exist, at least 1x1 pixels, before the first Resize.
  ResizeImages();
}

void TMap::UpdateDimensions() { View.SetDimensions(Project.MapDimensions); }

void TMap::Resize(const QRect& window) {
  // The width and height become right and bottom edges, so a window at (10,20) sized 800x600
  // becomes {10,20,810,620}.
  View.Resize({window.left(), window.top(), window.left() + window.width(), window.top() + window.height()});
  ResizeImages();
}

void TMap::ResizeImages() {
  const TPixelRect& w = View.Window();
  // The size is taken from Right and Bottom, so it matches the window only when the window starts
  // at 0,0. The minimum of 1 avoids a zero-sized image.
  const QSize size(std::max(1, w.Right), std::max(1, w.Bottom));
  // Images are replaced only when the size changes. New ones are filled with the background, so
  // the backdrop stays blank until RedrawBackdrop runs again.
  if (MapImage.size() != size) {
    MapImage = QImage(size, QImage::Format_RGB32);
    MapImage.fill(Colors().Back);
    BackImage = QImage(size, QImage::Format_RGB32);
    BackImage.fill(Colors().Back);
  }
}

QColor TMap::ObjectColor(int kind, int legendIndex) const {
  // While a query is on, the theme is ignored: any legend index above 0 is red, and 0 or a
  // negative index is gray.
  if (Themes.QueryOn) return legendIndex > 0 ? QUERY_COLOR : Colors().Gray;
  // An index outside the colour table, or a kind whose theme is off, gives gray.
  if (legendIndex < 0 || legendIndex >= MAXLEGENDCOLORS || !ThemeActive(Themes, kind)) return Colors().Gray;
  return QColor::fromRgb(Themes.Colors[kind][legendIndex]);
}

void TMap::Redraw() {
  const TPixelRect& w = View.Window();
  RedrawArea(QRect(w.Left, w.Top, w.Width(), w.Height()));
}

namespace {
// Pixels around a redrawn area in which objects are looked for: symbols,
// link arrows and the margins of the objects' clipping rectangles.
int SearchMargin(const TMapOptions& o, int th) {
  const int symbol = std::max({o.NodeSize + th, std::max(4, o.ArrowSize) + o.LinkSize, o.SubcatchSize + th});
  return 3 * symbol + 2 * o.NodeSize + GAGE_GLYPH_SIZE + 8;
}
// Pixels around the objects of an edit that are drawn again.
constexpr int EDIT_MARGIN = 50;
}  // namespace

void TMap::RedrawArea(const QRect& area) {
  const TPixelRect& w = View.Window();
  const QRect window(w.Left, w.Top, w.Width(), w.Height());
  QPainter painter(&MapImage);
  // An area that covers the whole window skips the index and draws every object through DrawMap.
  if (area.contains(window)) {
    DrawMap(painter, area);
    return;
  }
  // Ensure builds the index from the project if it is not built yet, before the query below uses
  // it.
  Index.Ensure(Project);
  const int margin = SearchMargin(Options, TMapMetrics(Options, &MapImage).TH);
  const QRect search = area.adjusted(-margin, -margin, margin, margin);
  TWorldBox box;
  // The search rectangle, widened by the margin, is turned into world coordinates. Include takes
  // both corners, so the box spans them whichever way the y axis runs.
  box.Include(View.GetXcoord(search.left()), View.GetYcoord(search.bottom()));
  box.Include(View.GetXcoord(search.right()), View.GetYcoord(search.top()));
  std::vector<TMapItem> items;
  Index.Query(box, items);
  // Clipping keeps objects found partly outside the area from painting over the rest of the image,
  // which keeps its earlier content.
  painter.setClipRect(area);
  painter.fillRect(area, Colors().Back);
  DrawBackdropImage(painter, area);
  TMapPainter(*this, painter, area).DrawItems(items);
}

QRect TMap::RedrawObjects(const std::vector<std::pair<int, TObject*>>& objects) {
  const TPixelRect& w = View.Window();
  const QRect window(w.Left, w.Top, w.Width(), w.Height());
  TWorldBox touched;
  // If the index has not been built, or cannot take the change, the whole map is drawn again and
  // the whole window is returned.
  if (!Index.IsBuilt() || !Index.Update(Project, objects, touched)) {
    Redraw();
    return window;
  }
  // A change that touched nothing on the map redraws nothing and returns an empty rectangle.
  if (touched.Empty()) return {};
  // The world box of what changed becomes pixels, with its upper world y at the top. It is widened
  // by EDIT_MARGIN and clipped to the window. For example, pixels (100,80)-(140,120) become
  // (50,30)-(190,170) before clipping.
  const QRect area = QRect(QPoint(View.GetX(touched.Xmin), View.GetY(touched.Ymax)),
                           QPoint(View.GetX(touched.Xmax), View.GetY(touched.Ymin)))
                         .adjusted(-EDIT_MARGIN, -EDIT_MARGIN, EDIT_MARGIN, EDIT_MARGIN) &
                     window;
  if (area.isEmpty()) return {};
  RedrawArea(area);
  return area;
}

void TMap::DrawMap(QPainter& painter, const QRect& area) {
  painter.save();
  painter.setClipRect(area);
  painter.fillRect(area, Colors().Back);
  DrawBackdropImage(painter, area);
  TMapPainter(*this, painter, area).DrawAll();
  painter.restore();
}

void TMap::DrawOutlines(QPainter& painter, const QColor& color) {
  TMapPainter(*this, painter, QRect(QPoint(0, 0), MapImage.size())).DrawOutlines(color);
}

QRect TMap::GetBoundingRect(int cat, int index) const {
  const TPixelRect r = ObjectBounds(*this, TMapMetrics(Options, &MapImage), cat, index);
  return QRect(r.Left, r.Top, r.Width(), r.Height());
}

void TMap::DrawBackdropImage(QPainter& painter, const QRect& area) const {
  // Nothing is copied while the backdrop is hidden, has no file, or has no rendered image.
  if (!Backdrop().Visible || Backdrop().FileName.empty() || BackImage.isNull()) return;
  // With no shift, only the area's part of the rendered image is copied. While the backdrop is
  // being dragged, the whole image is drawn offset instead, still limited by the painter's clip.
  if (BackdropShift.isNull())
    painter.drawImage(area.topLeft(), BackImage, area);
  else
    painter.drawImage(BackdropShift, BackImage);
}

// A copy set through SetBackdrop takes precedence over the project's backdrop.
const TMapBackDrop& TMap::Backdrop() const { return OwnBackdrop ? *OwnBackdrop : Project.Backdrop; }

void TMap::SetBackdrop(const TMapBackDrop* backdrop) {
  // The map keeps its own copy, so later changes to the caller's backdrop do not reach it.
  if (backdrop)
    OwnBackdrop = std::make_unique<TMapBackDrop>(*backdrop);
  else
    OwnBackdrop.reset();
}

bool TMap::LoadPicture() {
  const QString name = QString::fromStdString(Backdrop().FileName);
  const QDateTime stamp = QFileInfo(name).lastModified();
  // This is a cache hit: the same file, the same modification time and a loaded picture. After a
  // failed load the picture is null, so the next call tries the file again.
  if (PictureFile == name && PictureStamp == stamp && !Picture.isNull()) return true;
  PictureFile = name;
  PictureStamp = stamp;
  // One format for every picture, so that stretching it needs no conversion.
  Picture = QImage(name).convertToFormat(QImage::Format_RGB32);
  return !Picture.isNull();
}

QSize TMap::PictureSize() {
  // No file name or an unreadable file gives an empty size.
  if (Backdrop().FileName.empty() || !LoadPicture()) return {};
  return Picture.size();
}

bool TMap::RedrawBackdrop() {
  const TMapBackDrop& backdrop = Backdrop();
  // A hidden backdrop or one with no file leaves BackImage untouched and counts as success.
  if (!backdrop.Visible || backdrop.FileName.empty()) return true;
  // The image is cleared before the file checks, so a missing or unreadable file leaves a plain
  // background and returns false.
  BackImage.fill(Colors().Back);
  if (!QFileInfo::exists(QString::fromStdString(backdrop.FileName)) || !LoadPicture()) return false;
  // An unplaced backdrop gets its default place written into the project's own backdrop. This
  // happens only when no copy is being drawn, so a copy set by the owner never changes the
  // project. Since backdrop then refers to Project.Backdrop, the new place is used just below.
  if (!backdrop.Placed() && !OwnBackdrop) {
    TMapBackDrop& placed = Project.Backdrop;
    DefaultPlacement(Picture.width(), Picture.height(), View.BaseScale, View.Width(), View.Height(),
                     Project.MapDimensions, placed.LowerLeft, placed.UpperRight);
  }
  {
    QPainter painter(&BackImage);
    // The lower-left x and the upper-right y give the target's top-left corner, because pixel y
    // grows downward.
    const QRect target(QPoint(View.GetX(backdrop.LowerLeft.X), View.GetY(backdrop.UpperRight.Y)),
                       QPoint(View.GetX(backdrop.UpperRight.X), View.GetY(backdrop.LowerLeft.Y)));
    painter.drawImage(target, Picture);
  }
  if (backdrop.Watermark) {
    // The watermark passes every pixel of the image, background included, through
    // WatermarkComponent channel by channel.
    for (int y = 0; y < BackImage.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(BackImage.scanLine(y));
      for (int x = 0; x < BackImage.width(); ++x) {
        const QRgb c = line[x];
        line[x] = qRgb(WatermarkComponent(qRed(c)), WatermarkComponent(qGreen(c)), WatermarkComponent(qBlue(c)));
      }
    }
  }
  return true;
}

}  // namespace nimb
