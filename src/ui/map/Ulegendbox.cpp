/*
 * Floating boxes that sit over the map. TMapBox lets a child widget be dragged with the left
 * button inside its parent; it emits Moved when a drag ends and HideRequested on a double click,
 * and it swallows context menus. TLegendBox draws one legend kind at a fixed width, with a height
 * that depends on its look's bold setting, and asks for an edit on right click. TTimeLegend shows
 * bold green text on a black, bevelled panel sized to the text.
 */
#include "map/Ulegendbox.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <qdrawutil.h>

namespace nimb {

TMapBox::TMapBox(QWidget* parent) : QWidget(parent) { setCursor(Qt::ArrowCursor); }

void TMapBox::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  Dragging = true;
  // The press point inside the box is kept, so moving the box by the parent position minus this
  // offset keeps that point under the pointer.
  DragOffset = event->position().toPoint();
  raise();
}

void TMapBox::mouseMoveEvent(QMouseEvent* event) {
  if (!Dragging) return;
  move(mapToParent(event->position().toPoint()) - DragOffset);
}

void TMapBox::mouseReleaseEvent(QMouseEvent* event) {
  if (!Dragging || event->button() != Qt::LeftButton) return;
  Dragging = false;
  emit Moved();
}

void TMapBox::mouseDoubleClickEvent(QMouseEvent*) {
  Dragging = false;
  emit HideRequested();
}

// Accepting the event keeps a right click on the box from reaching the map's own menu.
void TMapBox::contextMenuEvent(QContextMenuEvent* event) { event->accept(); }

TLegendBox::TLegendBox(int kind, QWidget* parent) : TMapBox(parent), LegendKind(kind) {
  setFixedSize(LEGEND_BOX_WIDTH, LegendBoxHeight(LegendLook.Bold));
}

void TLegendBox::SetLook(const TLegendLook& look) {
  LegendLook = look;
  setFixedSize(LEGEND_BOX_WIDTH, LegendBoxHeight(look.Bold));
  update();
}

void TLegendBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  DrawLegend(painter, rect(), LegendLook);
}

void TLegendBox::contextMenuEvent(QContextMenuEvent* event) {
  event->accept();
  // A right click asks for the editor of this box's legend kind.
  emit EditRequested(LegendKind);
}

TTimeLegend::TTimeLegend(QWidget* parent) : TMapBox(parent) { SetText({}); }

QFont TTimeLegend::TextFont() const {
  QFont f(QStringLiteral("Arial"));
  f.setPixelSize(12);
  f.setBold(true);
  return f;
}

void TTimeLegend::SetText(const QString& text) {
  LegendText = text;
  const QFontMetrics fm(TextFont());
  // Two bevels of two pixels on each side and a little room for the text.
  setFixedSize(fm.horizontalAdvance(text) + 16, fm.height() + 12);
  update();
}

void TTimeLegend::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
  qDrawShadePanel(&painter, rect(), palette(), false, 2);
  // An outer raised bevel of two pixels, then a sunken one inside it, frames the black panel.
  qDrawShadePanel(&painter, rect().adjusted(2, 2, -2, -2), palette(), true, 2);
  painter.setFont(TextFont());
  painter.setPen(QColor(0x00, 0xFF, 0x00));
  painter.drawText(rect(), Qt::AlignCenter, LegendText);
}

}  // namespace nimb
