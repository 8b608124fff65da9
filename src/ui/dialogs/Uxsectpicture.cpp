/*
 * Draws a schematic picture of each cross-section shape. Outline turns a shape number into paths
 * built in a small y-up frame. DrawXsectShape fits those paths into a rectangle, fills them, then
 * strokes them. TXsectPicture repaints that drawing for the shape last set. Closed outlines are
 * filled whole and open channels only below a fixed level. Two shapes add an extra path, for
 * sediment or for control-point dots. Any number without a case gives an empty wall, and nothing
 * is drawn.
 */
#include "dialogs/Uxsectpicture.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <vector>

#include "editing/Uxsectdata.h"

namespace nimb {

namespace {

// Shapes are built in a frame with y upwards, about two units across.
struct TOutline {
  QPainterPath Wall;  // the conduit's wall or the channel's bed
  bool Open = false;  // a channel open at the top
  QPainterPath Extra;  // sediment of a filled pipe, points of a custom curve
};

QPainterPath Polyline(const std::vector<QPointF>& points, bool closed) {
  // front() needs at least one point, and every caller here passes a non-empty list.
  QPainterPath path(points.front());
  for (std::size_t k = 1; k < points.size(); ++k) path.lineTo(points[k]);
  // Open channels stay unclosed, so no line is stroked across their top.
  if (closed) path.closeSubpath();
  return path;
}

// y = -0.8 + 1.6 |x / 1.2|^n across the channel.
QPainterPath PowerChannel(double n) {
  std::vector<QPointF> points;
  // 49 points run from x = -1.2 to 1.2. For n = 2 at k = 12: x = 0.6, and |0.5|² = 0.25 gives y =
  // -0.8 + 0.4 = -0.4. Both ends reach y = 0.8.
  for (int k = -24; k <= 24; ++k) {
    const double x = 1.2 * k / 24.0;
    points.emplace_back(x, -0.8 + 1.6 * std::pow(std::abs(x / 1.2), n));
  }
  return Polyline(points, false);
}

QPainterPath Ellipse(double rx, double ry) {
  QPainterPath path;
  path.addEllipse(QPointF(0, 0), rx, ry);
  return path;
}

// A symmetric outline from its right half, given from the top point down
// to the bottom point as a start and cubic segments.
QPainterPath Mirrored(const QPointF& top, const std::vector<std::array<QPointF, 3>>& right) {
  QPainterPath path(top);
  for (const auto& c : right) path.cubicTo(c[0], c[1], c[2]);
  auto mirror = [](QPointF p) { return QPointF(-p.x(), p.y()); };
  // Back up the left half in reverse order.
  for (auto c = right.rbegin(); c != right.rend(); ++c) {
    // A segment's start is the previous segment's end, or the top point for the first. Walking
    // backwards, this is where each mirrored curve must finish.
    const QPointF end = (c + 1 != right.rend()) ? (c + 1)->at(2) : top;
    // Reversing a cubic swaps its two control points. So with segments top→A and A→bottom, the
    // left half runs bottom→-A, then -A→top.
    path.cubicTo(mirror(c->at(1)), mirror(c->at(0)), mirror(end));
  }
  path.closeSubpath();
  return path;
}

TOutline Outline(int shape) {
  TOutline o;
  switch (shape) {
    case XS_CIRCULAR:
    case XS_FORCE_MAIN:
      o.Wall = Ellipse(1, 1);
      break;
    case XS_FILLED_CIRCULAR: {
      o.Wall = Ellipse(1, 1);
      QPainterPath below;
      // The rectangle spans y = -1.1 to -0.55. Intersected with the unit circle, it leaves the
      // band of sediment at the pipe's bottom.
      below.addRect(-1.1, -1.1, 2.2, 0.55);
      o.Extra = o.Wall.intersected(below);
      break;
    }
    case XS_RECT_CLOSED:
      o.Wall = Polyline({{-1, 0.7}, {1, 0.7}, {1, -0.7}, {-1, -0.7}}, true);
      break;
    case XS_RECT_OPEN:
      o.Wall = Polyline({{-1, 0.7}, {-1, -0.7}, {1, -0.7}, {1, 0.7}}, false);
      o.Open = true;
      break;
    case XS_TRAPEZOIDAL:
      o.Wall = Polyline({{-1.4, 0.7}, {-0.6, -0.7}, {0.6, -0.7}, {1.4, 0.7}}, false);
      o.Open = true;
      break;
    case XS_TRIANGULAR:
      o.Wall = Polyline({{-1.2, 0.8}, {0, -0.8}, {1.2, 0.8}}, false);
      o.Open = true;
      break;
    case XS_HORIZ_ELLIPSE:
      o.Wall = Ellipse(1.3, 0.85);
      break;
    case XS_VERT_ELLIPSE:
      o.Wall = Ellipse(0.85, 1.3);
      break;
    case XS_ARCH:
      o.Wall = QPainterPath(QPointF(-1.2, -0.45));
      o.Wall.cubicTo(-1.25, 0.5, -0.6, 0.95, 0, 0.95);
      o.Wall.cubicTo(0.6, 0.95, 1.25, 0.5, 1.2, -0.45);
      // The bottom is one quadratic sagging below both springing points, closing back to the
      // start.
      o.Wall.quadTo(0, -0.8, -1.2, -0.45);
      break;
    case XS_PARABOLIC:
      o.Wall = PowerChannel(2.0);
      o.Open = true;
      break;
    case XS_POWER:
      o.Wall = PowerChannel(4.0);
      o.Open = true;
      break;
    case XS_RECT_TRIANGULAR:
      o.Wall = Polyline({{-1, 0.8}, {1, 0.8}, {1, -0.3}, {0, -0.9}, {-1, -0.3}}, true);
      break;
    case XS_RECT_ROUND:
      o.Wall = QPainterPath(QPointF(-1, 0.8));
      o.Wall.lineTo(1, 0.8);
      o.Wall.lineTo(1, -0.2);
      o.Wall.quadTo(0, -1.6, -1, -0.2);
      o.Wall.closeSubpath();
      break;
    case XS_MODBASKETHANDLE:
      o.Wall = QPainterPath(QPointF(-1, -0.8));
      o.Wall.lineTo(1, -0.8);
      o.Wall.lineTo(1, 0.1);
      // The arc's rectangle is centred on (0, 0.1) with radius 1, so it starts at (1, 0.1), where
      // the line ends, and sweeps half a turn to (-1, 0.1).
      o.Wall.arcTo(QRectF(-1, -0.9, 2, 2), 0, -180);
      o.Wall.closeSubpath();
      break;
    case XS_EGG:
      o.Wall = Mirrored({0, 0.9}, {{{{0.33, 0.9}, {0.6, 0.63}, {0.6, 0.3}}},
                                    {{{0.6, -0.3}, {0.25, -0.9}, {0, -0.9}}}});
      break;
    case XS_HORSESHOE:
      o.Wall = Mirrored({0, 1}, {{{{0.55, 1}, {1, 0.55}, {1, 0}}},
                                  {{{1, -0.5}, {0.85, -0.85}, {0.55, -0.92}}},
                                  {{{0.3, -1.0}, {0.15, -1.0}, {0, -1.0}}}});
      break;
    case XS_GOTHIC:
      o.Wall = Mirrored({0, 1.1}, {{{{0.3, 0.85}, {0.75, 0.55}, {0.8, 0}}},
                                    {{{0.8, -0.6}, {0.3, -0.9}, {0, -0.9}}}});
      break;
    case XS_CATENARY:
      o.Wall = Mirrored({0, 0.95}, {{{{0.35, 0.95}, {0.8, 0.4}, {0.8, -0.2}}},
                                     {{{0.8, -0.75}, {0.45, -0.9}, {0, -0.9}}}});
      break;
    case XS_SEMIELLIPTICAL:
      o.Wall = Mirrored({0, 0.8}, {{{{0.65, 0.8}, {1.1, 0.35}, {1.1, -0.3}}},
                                    {{{1.1, -0.5}, {0.6, -0.65}, {0, -0.65}}}});
      break;
    case XS_BASKETHANDLE:
      o.Wall = Mirrored({0, 0.85}, {{{{0.55, 0.85}, {1, 0.7}, {1, 0.1}}},
                                     {{{1, -0.45}, {0.85, -0.65}, {0.6, -0.8}}},
                                     {{{0.35, -0.95}, {0.15, -0.95}, {0, -0.95}}}});
      break;
    case XS_SEMICIRCULAR:
      o.Wall = QPainterPath(QPointF(-1, 0.5));
      o.Wall.lineTo(1, 0.5);
      // The rectangle is centred on (0, 0.5) with radius 1, so the half turn starts at (1, 0.5),
      // the end of the top line.
      o.Wall.arcTo(QRectF(-1, -0.5, 2, 2), 0, 180);
      o.Wall.closeSubpath();
      break;
    case XS_IRREGULAR:
      o.Wall = Polyline({{-1.4, 0.85}, {-1.1, 0.5}, {-0.8, 0.45}, {-0.5, -0.1}, {-0.2, -0.7}, {0.2, -0.75},
                         {0.45, -0.3}, {0.7, 0.3}, {1.1, 0.4}, {1.4, 0.85}},
                        false);
      o.Open = true;
      break;
    case XS_CUSTOM: {
      const std::vector<QPointF> points = {{-0.9, -0.8}, {0.9, -0.8}, {1.0, 0.2}, {0.45, 0.9}, {-0.45, 0.9}, {-1.0, 0.2}};
      o.Wall = Polyline(points, true);
      // Each vertex also gets a dot of radius 0.07, drawn later in the wall colour.
      for (const QPointF& p : points) o.Extra.addEllipse(p, 0.07, 0.07);
      break;
    }
    // An empty wall makes DrawXsectShape return before any painting.
    default:
      break;
  }
  return o;
}

}  // namespace

void DrawXsectShape(QPainter& painter, const QRectF& area, int shape) {
  const TOutline o = Outline(shape);
  if (o.Wall.isEmpty()) return;
  // Scale the picture into the area with a margin, keeping its proportions.
  QRectF box = o.Wall.boundingRect().united(o.Extra.boundingRect());
  // The factor 0.8 leaves a 10% margin on each side of the tighter axis. For a 200×100 area and a
  // 2×2 box, the scale is min(100, 50) × 0.8 = 40.
  const double scale = std::min(area.width() / box.width(), area.height() / box.height()) * 0.8;
  QTransform transform;
  // Read bottom-up: the box centre moves to the origin, y is flipped into the screen's downward
  // axis while scaling, then the picture moves to the area's centre.
  transform.translate(area.center().x(), area.center().y());
  transform.scale(scale, -scale);
  transform.translate(-box.center().x(), -box.center().y());

  // Paths are mapped before drawing and the painter itself is not transformed, so pen widths stay
  // in pixels whatever the scale.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor water(120, 180, 235);
  const QColor wall(20, 40, 110);
  if (o.Open) {
    // Water up to a level across the channel.
    QPainterPath level;
    // The rectangle spans y = -2 to 0.3. Intersected with the closed channel outline, it gives
    // water up to y = 0.3.
    level.addRect(-2, -2, 4, 2.3);
    QPainterPath closed = o.Wall;
    // Closing a copy turns the open bed into a region that can be intersected, while the stroked
    // wall stays open.
    closed.closeSubpath();
    painter.fillPath(transform.map(closed.intersected(level)), water);
  } else {
    painter.fillPath(transform.map(o.Wall), shape == XS_FORCE_MAIN ? water.darker(130) : water);
  }
  if (shape == XS_FILLED_CIRCULAR) {
    painter.fillPath(transform.map(o.Extra), QColor(150, 110, 60));
    // The sediment gets a solid brown fill first, then a hatch pattern over it.
    painter.fillPath(transform.map(o.Extra), QBrush(QColor(90, 60, 30), Qt::BDiagPattern));
  }
  painter.setPen(QPen(wall, shape == XS_FORCE_MAIN ? 5 : 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(transform.map(o.Wall));
  if (shape == XS_CUSTOM) {
    // Filling with the wall colour makes the custom shape's dots solid.
    painter.setBrush(wall);
    painter.drawPath(transform.map(o.Extra));
  }
  // Puts back the caller's pen, brush and render hints.
  painter.restore();
}

TXsectPicture::TXsectPicture(QWidget* parent) : QWidget(parent) {
  setMinimumSize(150, 120);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);
}

void TXsectPicture::SetShape(int shape) {
  // CurrentShape starts at -1, which has no outline, so the box is blank until a shape is set.
  CurrentShape = shape;
  update();
}

void TXsectPicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::Mid));
  // Shrinking by one pixel keeps the right and bottom border lines inside the widget.
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  DrawXsectShape(painter, QRectF(rect()).adjusted(6, 6, -6, -6), CurrentShape);
}

}  // namespace nimb
