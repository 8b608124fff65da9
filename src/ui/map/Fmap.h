// The map window: a child window of the main window that shows the map
// image, keeps it in step with the window's size and with every edit,
// carries the legend boxes and tells the status bar the zoom level and the
// world point under the mouse. Mouse and keys go to the current map tool
// (select, vertices, region, pan, zoom, measure, adding objects); the
// window shows the selected object's highlight, the region, hover hints
// and the pop-up menus. Closing it only minimises it.
#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "editing/Uundo.h"
#include "map/Uhittest.h"
#include "map/Umapdraw.h"
#include "map/Umaptheme.h"
#include "map/Uregion.h"

class QLabel;
class QMenu;
class QMimeData;

namespace nimb {

class TProject;
class TProjectEditor;
class TLegendBox;
class TTimeLegend;
class TMapTool;

class TMapForm : public QWidget {
  Q_OBJECT
 public:
  explicit TMapForm(TProject& project, QWidget* parent = nullptr);
  ~TMapForm() override;

  TMap& Map() { return MapObject; }
  TMapThemes& Themes() { return MapThemes; }
  TProject& Project() { return MapObject.Project; }

  // The undo history through which the map's tools change the project;
  // the window follows its changes. Without one the map is only shown.
  void SetEditor(TProjectEditor* editor);
  TProjectEditor* Editor() const { return ProjectEditor; }

  // The bold-fonts preference, used by the legend boxes.
  bool BoldFonts = false;

  // New project, or before a project is opened: the display options,
  // themes, legends and legend places return to their defaults.
  void ResetDisplay();
  // After a project was created or read: takes its map dimensions and
  // backdrop, recolours and shows the map at full extent with the select
  // tool, no selection and no region.
  void ShowProject();
  void FullExtent();
  void ZoomOut();
  // Full redraw of the map and its legend boxes.
  void RedrawMap();
  // Results appeared or were discarded: recolours every kind, updates the
  // time legend and redraws.
  void RefreshAfterRun();
  // An edit, undo or redo changed the project: the colours of the kinds it
  // touched follow their input themes, the spatial index follows, and only
  // the part of the map around the objects it changed is drawn again when
  // they are few.
  void ProjectEdited(const TChangeSet& changes);
  // Objects changed while an edit is still open (a drag): the index
  // follows and their part of the map is drawn again.
  void ObjectsChanged(const std::vector<std::pair<int, TObject*>>& objects);

  // Colours a kind by a view variable (0 = no theme).
  void SetViewVariable(int kind, int viewVar);
  // Shows another reporting period; PeriodChanged tells the other windows.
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

  // The map menu: the object and legend toggles.
  QMenu* CreatePopupMenu(QWidget* parent);
  // The menu of an object: copy, paste, delete, reverse, convert, vertices,
  // properties.
  QMenu* CreateObjectMenu(TMapItem item, QWidget* parent);

  // --- Tools ---
  // The current tool (map tool codes, or the category of an object to add).
  int Tool() const { return ToolCode; }
  void SetTool(int code);
  TMapTool* ToolObject() const { return CurrentTool.get(); }
  // Whether a tool can be chosen now (vertices need a selected link or
  // subcatchment, zooming a zoom depth to go to).
  bool ToolAvailable(int code) const;

  // --- Selection ---
  TMapItem Selection() const { return Selected; }
  // Shows the highlight on an object (the main window's current object);
  // an invalid item hides it.
  void ShowSelection(int cat, int index);
  // Selects an object from the map: shown at once and asked of the main window.
  void SelectItem(TMapItem item);
  // Asks for the selected object's editor.
  void EditSelection();
  // The highlight square of the selected object (empty when none is shown).
  QRect HighlightRect() const;
  // Hidden while an object is dragged; shown again after.
  void SetHighlightHidden(bool hidden);
  // Half-sizes of the highlight squares and link vertex boxes.
  int SubcatchTolerance() const;
  int NodeTolerance() const;
  int LinkTolerance() const;

  // --- Region ---
  const TMapRegion& Region() const { return SelectedRegion; }
  bool HasRegion() const { return SelectedRegion.IsSet(); }
  void SetRegion(const TMapRegion& region);
  void ClearRegion();
  // "Seleccionar Todo": the whole map is the region.
  void SelectAll();

  // --- Services for the tools ---
  TMapHitTest HitTest();
  TWorldPoint WorldPoint(const QPoint& pixel) const;
  QPoint PixelOf(double x, double y) const;
  // The label's text rectangle in pixels.
  QRect LabelRect(int index) const;
  // After a zoom or pan: backdrop, legends, redraw, status bar.
  void ViewChanged();
  // Shows the map image moved by a pixel offset (a pan in progress).
  void SetPanOffset(QPoint offset);

  // --- Backdrop ---
  // The pan tool moves the backdrop instead of the view ("&Alinear"); the
  // mode ends when another tool is chosen.
  void StartBackdropAlign();
  bool BackdropAlign() const { return AligningBackdrop; }
  // Shows the backdrop moved by a pixel offset while it is dragged.
  void SetBackdropShift(QPoint offset);
  // The picture is rendered again for the view and the map redrawn; false
  // when the picture cannot be read.
  bool BackdropChanged();
  // Redraws the window's overlay (rubber lines, outlines).
  void Repaint() { update(); }
  // Shows a hover hint now for the object under a pixel (the timer does
  // it every 500 ms); hides it over nothing or a label.
  void UpdateHoverHint(const QPoint& pixel);
  QLabel* HoverHint() const { return Hint; }
  void HideHoverHint();

  // --- Commands ---
  void CopySelection();
  void PasteSelection();
  bool CanPasteSelection() const;
  void DeleteSelection();
  void ReverseSelection();
  void ConvertSelection(int newCat);
  // The group edit and group delete dialogs over the region; the map
  // dimensions dialog.
  void GroupEditCommand();
  void GroupDeleteCommand();
  void DimensionsCommand();
  // Brings the map window forward in its normal state.
  void BringForward();

  // --- Objects dragged from the browser ---
  // The object a browser drag carries ("<category> <index>" as
  // "application/x-nimb-object"), when it is one the map can place.
  TMapItem DroppedItem(const QMimeData* mime) const;
  // Places a dropped object at a pixel (a label by its top-left corner)
  // and selects it.
  void DropObject(TMapItem item, const QPoint& pos);

 signals:
  void ZoomLevelChanged(const QString& text);
  void PointerMoved(const QString& text);
  // A legend's check changed (the main window's menu follows).
  void LegendsChanged();
  // The map asks for an object to become the current one, for its editor
  // to open, for it to be deleted.
  void SelectRequested(int cat, int index);
  void EditRequested(int cat);
  void DeleteRequested(int cat, int index);
  // The tool changed (also when the map brings back the select tool).
  void ToolChanged(int code);
  // What the map's commands can do changed: zoom depth, selection, region.
  void CommandsChanged();
  // The reporting period shown changed.
  void PeriodChanged(int period);
  // The view, the dimensions or the backdrop changed (the overview map follows).
  void ViewUpdated();
  // Objects were added, moved or deleted (the overview map is out of date).
  void ObjectsMoved();
  // The map menu's "O&pciones...".
  void OptionsRequested();
  // A new or opened project is shown.
  void ProjectShown();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void PlaceLegends();
  void UpdateLegends();
  void StoreLegendPlace(int box);
  QWidget* LegendWidget(int box) const;
  // The window's own background follows the map's background colour.
  void ApplyBackground();
  // Brings the index up to date for the objects and redraws around them;
  // false when everything was drawn again.
  void RedrawAround(const std::vector<std::pair<int, TObject*>>& objects, bool listsChanged);
  // The selection after the lists changed: the same object where it is
  // now, or none.
  void FollowSelection();
  void OpenMenu(const QPoint& pos);
  void PaintRegion(QPainter& painter);
  void Blink();

  TMapThemes MapThemes;
  TMap MapObject;
  TProjectEditor* ProjectEditor = nullptr;
  std::array<TLegendBox*, MAP_KINDS> LegendBoxes{};
  TTimeLegend* TimeLegend = nullptr;
  std::array<bool, LEGEND_BOX_COUNT> LegendChecks{true, true, true, true};
  bool Shown = false;

  int ToolCode = 0;
  std::unique_ptr<TMapTool> CurrentTool;

  TMapItem Selected;
  const TObject* SelectedObject = nullptr;
  bool HighlightHidden = false;
  // The blinking phase: the highlight is inverted while true.
  bool HighlightPhase = true;
  QTimer BlinkTimer;

  TMapRegion SelectedRegion;
  QPoint PanOffset;
  bool AligningBackdrop = false;
  // The backdrop's file and corners last rendered, to notice an edit or
  // undo that moved it.
  TMapBackDrop RenderedBackdrop;

  QLabel* Hint = nullptr;
  TMapItem HintedItem;
  QTimer HoverTimer;
  QPoint LastMouse{-1, -1};
  int WheelSteps = 0;
};

}  // namespace nimb
