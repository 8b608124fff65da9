/*
 * Keeps an overview map in step with the main map window. A private TMap over the same project
 * draws the whole network once into Image, over a watermarked copy of the backdrop. After that,
 * paints only copy the image and draw the red view rectangle. MainViewChanged chooses between a
 * full Redraw (when the outline is marked outdated or the dimensions or backdrop differ from those
 * drawn) and just moving the rectangle; while the window is hidden it only marks the outline
 * outdated. A drag of the rectangle ends in DropRect, which moves the main view's offsets and
 * calls its ViewChanged.
 */
#include "map/Fovmap.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>

#include "map/Fmap.h"
#include "map/Ubackdrop.h"
#include "model/Uproject.h"

namespace nimb {

namespace {
// Two extents match only when both corners match by SamePoint.
bool SameExtent(const TMapDimensions& a, const TMapDimensions& b) {
  return SamePoint(a.LowerLeft, b.LowerLeft) && SamePoint(a.UpperRight, b.UpperRight);
}
}  // namespace

TOVMapForm::TOVMapForm(TMapForm& mainMap, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), MainMap(mainMap), OvMap(mainMap.Project(), Themes) {
  setWindowTitle(QStringLiteral("Vista general del plano"));
  setMinimumSize(100, 100);
  resize(218, 218);
  setAttribute(Qt::WA_OpaquePaintEvent);
  OvMap.Options.ShowLabels = false;
  OvMap.Options.NodeSize = 0;
  OvMap.Options.ColorIndex = 9;
  connect(&mainMap, &TMapForm::ViewUpdated, this, &TOVMapForm::MainViewChanged);
  // Moved objects do not redraw the outline at once; they only set Outdated, and activation, show
  // or the next view change catches up.
  connect(&mainMap, &TMapForm::ObjectsMoved, this, &TOVMapForm::MarkOutdated);
}

void TOVMapForm::Redraw() {
  TProject& project = MainMap.Project();
  DrawnDims = project.MapDimensions;
  DrawnBackdrop = project.Backdrop;
  // The overview always shows the picture washed out.
  TMapBackDrop washed = project.Backdrop;
  washed.Watermark = true;
  OvMap.SetBackdrop(&washed);
  OvMap.UpdateDimensions();
  OvMap.Resize(rect());
  OvMap.View.FullExtent();
  Image = QImage(size(), QImage::Format_RGB32);
  Image.fill(Qt::white);
  // The picture is drawn only if it is visible, has a file name and RedrawBackdrop succeeds;
  // outlines are then black over it, otherwise light gray on white.
  const bool backdrop = washed.Visible && !washed.FileName.empty() && OvMap.RedrawBackdrop();
  QPainter painter(&Image);
  if (backdrop) painter.drawImage(0, 0, OvMap.BackdropBitmap());
  OvMap.DrawOutlines(painter, backdrop ? QColor(Qt::black) : QColor(0xC0, 0xC0, 0xC0));
  // Redraw always ends by placing the rectangle again, because the overview's scale may have
  // changed.
  Outdated = false;
  UpdateRect();
}

void TOVMapForm::MainViewChanged() {
  const TProject& project = MainMap.Project();
  if (!isVisible()) {
    Outdated = true;
    return;
  }
  if (Outdated || !SameExtent(DrawnDims, project.MapDimensions) || !SameBackdrop(DrawnBackdrop, project.Backdrop))
    Redraw();
  else
    UpdateRect();
}

void TOVMapForm::UpdateRect() {
  const TMapView& main = MainMap.Map().View;
  // A zoom index of zero or less means full extent, so there is no rectangle to draw.
  if (main.ZoomIndex <= 0) {
    Rect = {};
  } else {
    const TMapView& ov = OvMap.View;
    // The main view's offset is its lower-left world corner; width times ScaleX gives the right
    // edge and height times ScaleY the top, each mapped into overview pixels.
    const int left = ov.GetX(main.OffsetX);
    const int bottom = ov.GetY(main.OffsetY);
    const int right = ov.GetX(main.OffsetX + main.Width() * main.ScaleX);
    const int top = ov.GetY(main.OffsetY + main.Height() * main.ScaleY);
    Rect = QRect(QPoint(left, top), QPoint(right, bottom));
  }
  update();
}

void TOVMapForm::DropRect(const QRect& moved) {
  // A rectangle dragged wholly outside the window is ignored and the view stays.
  if (!moved.intersects(rect())) return;
  Rect = moved;
  TMapView& main = MainMap.Map().View;
  // The moved rectangle's lower-left corner becomes the new world offset; the main view's scale is
  // not changed.
  main.OffsetX = OvMap.View.GetXcoord(moved.left());
  main.OffsetY = OvMap.View.GetYcoord(moved.bottom());
  MainMap.ViewChanged();
}

void TOVMapForm::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Before the first Redraw, or while a resize is pending, the image does not fit the window, so
  // plain white is painted.
  if (Image.size() != size()) {
    painter.fillRect(rect(), Qt::white);
    return;
  }
  painter.drawImage(0, 0, Image);
  if (Rect.isNull()) return;
  painter.setPen(QPen(Qt::red, 3));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(Rect);
  // During a drag the red rectangle stays where it was and a dotted copy follows the mouse.
  if (Dragging) {
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.drawRect(Rect.translated(DragOffset));
  }
}

void TOVMapForm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Hidden windows skip the redraw here; showEvent does it when they appear.
  if (isVisible()) Redraw();
}

void TOVMapForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  Redraw();
}

void TOVMapForm::closeEvent(QCloseEvent* event) {
  // The close is refused so the window and its image survive; it is hidden and Closed is emitted
  // instead.
  event->ignore();
  hide();
  emit Closed();
}

void TOVMapForm::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && Outdated) Redraw();
}

void TOVMapForm::mousePressEvent(QMouseEvent* event) {
  // Only a left press inside the rectangle starts a drag.
  if (event->button() != Qt::LeftButton || Rect.isNull() || !Rect.contains(event->position().toPoint())) return;
  Dragging = true;
  DragStart = event->position().toPoint();
  DragOffset = {};
}

void TOVMapForm::mouseMoveEvent(QMouseEvent* event) {
  if (!Dragging) return;
  DragOffset = event->position().toPoint() - DragStart;
  update();
}

void TOVMapForm::mouseReleaseEvent(QMouseEvent* event) {
  if (!Dragging) return;
  Dragging = false;
  DragOffset = event->position().toPoint() - DragStart;
  DropRect(Rect.translated(DragOffset));
  update();
}

}  // namespace nimb
