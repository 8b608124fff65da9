// The boxes that float over the map window: the theme legends of
// subcatchments, nodes and links, and the time legend. The user drags them
// with the left button and hides them with a double click; a right click
// on a theme legend asks for its editor.
#pragma once

#include <QWidget>

#include "map/Ulegenddraw.h"

namespace nimb {

class TMapBox : public QWidget {
  Q_OBJECT
 public:
  explicit TMapBox(QWidget* parent);

 signals:
  // The box was dragged to a new place.
  void Moved();
  void HideRequested();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  // A box is not the map: a right click on it never opens the map's menu.
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  bool Dragging = false;
  QPoint DragOffset;
};

class TLegendBox : public TMapBox {
  Q_OBJECT
 public:
  TLegendBox(int kind, QWidget* parent);
  int Kind() const { return LegendKind; }
  const TLegendLook& Look() const { return LegendLook; }
  void SetLook(const TLegendLook& look);

 signals:
  void EditRequested(int kind);

 protected:
  void paintEvent(QPaintEvent* event) override;
  // The right button asks for the legend editor, and only for it.
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  int LegendKind;
  TLegendLook LegendLook;
};

// The date and time of the map's reporting period, lime on black.
class TTimeLegend : public TMapBox {
  Q_OBJECT
 public:
  explicit TTimeLegend(QWidget* parent);
  const QString& Text() const { return LegendText; }
  // Takes the text and fits the box around it.
  void SetText(const QString& text);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QFont TextFont() const;
  QString LegendText;
};

}  // namespace nimb
