// The overview map ("Vista general del plano"): the whole network in
// outline, over the backdrop washed out, with a red rectangle round the
// part the map window shows while it is zoomed in. Dragging the rectangle
// moves the map window's view. It stays on top; closing it hides it.
#pragma once

#include <QImage>
#include <QWidget>

#include "map/Umapdraw.h"
#include "map/Umaptheme.h"

namespace nimb {

class TMapForm;

class TOVMapForm : public QWidget {
  Q_OBJECT
 public:
  TOVMapForm(TMapForm& mainMap, QWidget* parent = nullptr);

  TMap& Map() { return OvMap; }
  // The main map's view in overview pixels; empty at full extent.
  QRect ViewRect() const { return Rect; }
  // Follows the main map: its dimensions or backdrop redraw the outline,
  // a zoom or pan moves only the rectangle.
  void MainViewChanged();
  // Objects were added, moved or deleted: the outline is drawn again the
  // next time the window is activated (or shown).
  void MarkOutdated() { Outdated = true; }
  // Draws the outline of the network again.
  void Redraw();
  // Ends a drag of the rectangle: when the moved rectangle still meets the
  // window the main map's view moves to it (its zoom stays).
  void DropRect(const QRect& moved);

 signals:
  // The window was closed (hidden) by its close box.
  void Closed();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void UpdateRect();

  TMapForm& MainMap;
  TMapThemes Themes;
  TMap OvMap;
  QImage Image;
  QRect Rect;
  // What the outline was drawn for.
  TMapDimensions DrawnDims;
  TMapBackDrop DrawnBackdrop;
  bool Outdated = true;
  bool Dragging = false;
  QPoint DragStart;
  QPoint DragOffset;
};

}  // namespace nimb
