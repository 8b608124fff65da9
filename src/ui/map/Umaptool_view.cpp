// The tools that change the view: panning and zooming in.
#include <QMouseEvent>
#include <QPainter>

#include "editing/Ubackdropedit.h"
#include "editing/Ueditor.h"
#include "map/Fmap.h"
#include "map/Umaptools.h"

namespace nimb {

namespace {
// A zoom rectangle smaller than this is taken for a click.
constexpr int MIN_ZOOM_DRAG = 3;
}  // namespace

QCursor TPanTool::Cursor() const { return Dragging ? MapCursor("fist", 16, 16) : MapCursor("move", 16, 16); }

void TPanTool::Deactivate() {
  if (Dragging) {
    Form.SetPanOffset({});
    if (Form.BackdropAlign()) Form.SetBackdropShift({});
  }
  Dragging = false;
}

void TPanTool::Press(const QMouseEvent& event) {
  Dragging = true;
  Start = event.position().toPoint();
}

void TPanTool::Move(const QMouseEvent& event) {
  // The map image follows the mouse (or, while aligning, the backdrop
  // alone); the view or the backdrop moves on release.
  if (!Dragging) return;
  if (Form.BackdropAlign())
    Form.SetBackdropShift(event.position().toPoint() - Start);
  else
    Form.SetPanOffset(event.position().toPoint() - Start);
}

void TPanTool::Release(const QMouseEvent& event) {
  if (!Dragging) return;
  Dragging = false;
  const QPoint offset = event.position().toPoint() - Start;
  if (Form.BackdropAlign()) {
    Form.Map().BackdropShift = {};
    if (offset.isNull() || !Form.Editor()) {
      Form.SetBackdropShift({});
      return;
    }
    const TMapView& view = Form.Map().View;
    MoveBackdrop(Form.Editor()->History(), offset.x() * view.ScaleX, -offset.y() * view.ScaleY);
    return;
  }
  Form.SetPanOffset({});
  if (offset.isNull()) return;
  Form.Map().View.Pan(offset.x(), offset.y());
  Form.ViewChanged();
}

QCursor TZoomInTool::Cursor() const { return MapCursor("zoomin", 12, 12); }

void TZoomInTool::Deactivate() { Dragging = false; }

void TZoomInTool::Press(const QMouseEvent& event) {
  Dragging = true;
  Band = QRect(event.position().toPoint(), QSize(0, 0));
}

void TZoomInTool::Move(const QMouseEvent& event) {
  if (!Dragging) return;
  Band.setBottomRight(event.position().toPoint());
  Form.Repaint();
}

void TZoomInTool::Release(const QMouseEvent& event) {
  if (!Dragging) return;
  Dragging = false;
  Band.setBottomRight(event.position().toPoint());
  // From corner to corner: a rectangle as wide as the drag.
  const QRect r = Band.normalized();
  TPixelRect rect{r.left(), r.top(), r.right(), r.bottom()};
  if (rect.Width() < MIN_ZOOM_DRAG && rect.Height() < MIN_ZOOM_DRAG) rect = {Band.left(), Band.top(), Band.left(), Band.top()};
  Form.Map().View.ZoomIn(rect);
  Form.ViewChanged();
}

void TZoomInTool::Paint(QPainter& painter) {
  if (!Dragging) return;
  painter.setPen(QPen(Form.Map().Colors().Fore, 1, Qt::DotLine));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(Band.normalized());
}

}  // namespace nimb
