// The map window: a child window of the main window that shows the map
// image, keeps it in step with the window's size, carries the legend boxes
// and tells the status bar the zoom level and the world point under the
// mouse. Closing it only minimises it.
#pragma once

#include <QWidget>
#include <array>

#include "editing/Uundo.h"
#include "map/Umapdraw.h"
#include "map/Umaptheme.h"

class QMenu;

namespace nimb {

class TProject;
class TLegendBox;
class TTimeLegend;

class TMapForm : public QWidget {
  Q_OBJECT
 public:
  explicit TMapForm(TProject& project, QWidget* parent = nullptr);

  TMap& Map() { return MapObject; }
  TMapThemes& Themes() { return MapThemes; }
  TProject& Project() { return MapObject.Project; }

  // The bold-fonts preference, used by the legend boxes.
  bool BoldFonts = false;

  // New project, or before a project is opened: the display options,
  // themes, legends and legend places return to their defaults.
  void ResetDisplay();
  // After a project was created or read: takes its map dimensions and
  // backdrop, recolours and shows the map at full extent.
  void ShowProject();
  void FullExtent();
  // Full redraw of the map and its legend boxes.
  void RedrawMap();
  // Results appeared or were discarded: recolours every kind, updates the
  // time legend and redraws.
  void RefreshAfterRun();
  // An edit, undo or redo changed the project: the colours of the kinds it
  // touched follow their themes and the map is drawn again.
  void ProjectEdited(const TChangeSet& changes);

  // Colours a kind by a view variable (0 = none).
  void SetViewVariable(int kind, int viewVar);
  // Shows another reporting period.
  void SetPeriod(int period);

  // The menu checks of the four legend boxes (lbSubcatch .. lbTime).
  bool LegendChecked(int box) const { return LegendChecks[box]; }
  // Whether a legend can be shown now: a theme for the theme legends,
  // results for the time legend.
  bool LegendAvailable(int box) const;
  void ToggleLegend(int box);
  // Opens the legend editor for the kind's current legend; on acceptance
  // recolours the kind, redraws and marks the project changed.
  void EditLegend(int kind);

  // The status-bar texts.
  QString ZoomLevelText() const;
  QString PointerText(const QPoint& pixel) const;

  // The map's pop-up menu: the object and legend toggles.
  QMenu* CreatePopupMenu(QWidget* parent);

 signals:
  void ZoomLevelChanged(const QString& text);
  void PointerMoved(const QString& text);
  // A legend's check changed (the main window's menu follows).
  void LegendsChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // The view changed (size, zoom, dimensions): backdrop, legends, redraw.
  void ViewChanged();
  void PlaceLegends();
  void UpdateLegends();
  void StoreLegendPlace(int box);
  QWidget* LegendWidget(int box) const;
  // The window's own background follows the map's background colour.
  void ApplyBackground();

  TMapThemes MapThemes;
  TMap MapObject;
  std::array<TLegendBox*, MAP_KINDS> LegendBoxes{};
  TTimeLegend* TimeLegend = nullptr;
  std::array<bool, LEGEND_BOX_COUNT> LegendChecks{true, true, true, true};
  bool Shown = false;
};

}  // namespace nimb
