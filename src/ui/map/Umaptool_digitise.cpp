// The tools that digitise outlines: the region, measuring, subcatchments.
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "editing/Uedit.h"
#include "editing/Ueditor.h"
#include "map/Fmap.h"
#include "map/Umaptools.h"
#include "model/Uglobals.h"
#include "model/Umessages.h"
#include "model/Utext.h"

namespace nimb {

namespace {

// Converts the half-open range [first, last) from pixels to world points.
std::vector<TWorldPoint> ToWorld(TMapForm& form, std::vector<QPoint>::const_iterator first,
                                 std::vector<QPoint>::const_iterator last) {
  std::vector<TWorldPoint> world;
  for (auto it = first; it != last; ++it) world.push_back(form.WorldPoint(*it));
  return world;
}

}  // namespace

void TDigitiseTool::Deactivate() {
  Points.clear();
  Form.Repaint();
}

// The first press puts down the point and the rubber end at the same spot. Each later press goes
// in before the rubber end. Because the size counts the rubber end, the list stops growing at 101
// entries, which is 100 clicked points.
void TDigitiseTool::Press(const QMouseEvent& event) {
  const QPoint p = event.position().toPoint();
  if (Points.empty()) {
    Points = {p, p};
  } else if (static_cast<int>(Points.size()) <= MAX_DIGITISED_POINTS) {
    Points.insert(Points.end() - 1, p);
  }
  Form.Repaint();
}

void TDigitiseTool::Move(const QMouseEvent& event) {
  if (Points.empty()) return;
  // Before the first press nothing follows the mouse.
  Points.back() = event.position().toPoint();
  Form.Repaint();
}

bool TDigitiseTool::Key(const QKeyEvent& event) {
  if (Points.empty()) return false;
  // Enter finishes the outline and Escape drops it. Any other key, or any key before the first
  // press, is left to the map.
  if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) Complete();
  else if (event.key() == Qt::Key_Escape) Deactivate();
  else return false;
  return true;
}

bool TDigitiseTool::RightClick(const QPoint&) {
  if (Points.empty()) return false;
  Complete();
  return true;
}

void TDigitiseTool::Complete() {
  // The points are taken out and the list is cleared before Finish runs, so a Finish that changes
  // tools or repaints sees an idle tool. The clear is needed because a moved-from vector is not
  // guaranteed to be empty.
  const std::vector<QPoint> points = std::move(Points);
  Points.clear();
  Form.Repaint();
  Finish(points);
}

void TDigitiseTool::Paint(QPainter& painter) {
  if (Points.size() < 2) return;
  painter.setPen(QPen(Form.Map().Colors().Fore, 1, Qt::DotLine));
  painter.setBrush(Qt::NoBrush);
  painter.drawPolyline(Points.data(), static_cast<int>(Points.size()));
}

void TRegionTool::Finish(const std::vector<QPoint>& points) {
  // The rubber line's end goes back to the first point: the region is the
  // polygon of the points clicked.
  Form.SetRegion(TMapRegion::Polygon(ToWorld(Form, points.begin(), points.end() - 1)));
  Form.SetTool(mtSelect);
}

void TMeasureTool::Paint(QPainter& painter) {
  TDigitiseTool::Paint(painter);
  if (Points.empty()) return;
  painter.setPen(Form.Map().Colors().Fore);
  painter.setBrush(Qt::red);
  // A filled red square marks the point where measuring began.
  painter.drawRect(QRect(Points.front() - QPoint(4, 4), QSize(7, 7)));
}

void TMeasureTool::Finish(const std::vector<QPoint>& points) {
  const TMapView& view = Form.Map().View;
  std::vector<TPixelPoint> pixels;
  for (const QPoint& p : points) pixels.push_back({p.x(), p.y()});
  const bool si = MeasurementSystem == SI;
  // The length is measured along every point, the rubber end included, and shown to three decimals
  // in meters or feet depending on MeasurementSystem.
  std::string text = "Distance = " + FormatFixed(view.MeasuredLength(pixels), 3) + (si ? " meters" : " feet");
  const QPoint gap = points.back() - points.front();
  // The area is reported only when the end lies within 5 pixels of the start on both axes. A gap
  // of (3, -4) gives an area; a gap of (5, 0) does not.
  if (std::abs(gap.x()) < 5 && std::abs(gap.y()) < 5)
    text += "\nArea = " + FormatFixed(view.MeasuredArea(pixels), 3) + (si ? " ha" : " ac");
  ShowInfoMessage(text);
}

QCursor TSubcatchTool::Cursor() const { return MapCursor("pencil", 1, 30); }

void TSubcatchTool::Finish(const std::vector<QPoint>& points) {
  if (!Form.Editor()) return;
  // As with the region, the rubber end is dropped and the clicked points become the outline.
  const int index = CreateSubcatch(Form.Editor()->History(), ToWorld(Form, points.begin(), points.end() - 1));
  Form.SelectItem({ocSubcatch, index});
}

}  // namespace nimb
