// The map window's share of input: the current tool, the selection and its
// highlight, the region, hover hints, the mouse, the wheel, keys and
// objects dropped from the browser.
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>

#include "editing/Uedit.h"
#include "editing/Ueditor.h"
#include "map/Fmap.h"
#include "map/Ubrowserlist.h"
#include "map/Umappainter.h"
#include "map/Umapsymbols.h"
#include "map/Umaptool.h"
#include "model/Uprefs.h"
#include "model/Uproject.h"
#include "results/Uoutput.h"

namespace nimb {

namespace {

// Add tools are the codes from ocRainGage to ocMapLabel, so these tool codes share their values
// with object categories.
bool IsAddTool(int code) { return code >= ocRainGage && code <= ocMapLabel; }

// The kind of a category for the show options: whether its objects are drawn.
bool KindShown(const TMapOptions& o, int cat) {
  if (cat == ocRainGage) return o.ShowGages;
  if (IsSubcatch(cat)) return o.ShowSubcatchs;
  if (IsNode(cat)) return o.ShowNodes;
  if (IsLink(cat)) return o.ShowLinks;
  if (cat == ocMapLabel) return o.ShowLabels;
  // Any other category is never drawn, so it never gets a highlight.
  return false;
}

}  // namespace

// --- Tools ---

bool TMapForm::ToolAvailable(int code) const {
  // Vertex editing needs a selected link or subcatchment, and zoom in and out follow the view's
  // limits. The other listed tools and the add tools are always available; any other code is not.
  switch (code) {
    case mtVertex: return Selected.Valid() && (IsLink(Selected.Cat) || IsSubcatch(Selected.Cat));
    case mtZoomIn: return MapObject.View.CanZoomIn();
    case mtZoomOut: return MapObject.View.CanZoomOut();
    default: return code == mtSelect || code == mtRegion || code == mtPan || code == mtFullExtent ||
                    code == mtMeasure || IsAddTool(code);
  }
}

void TMapForm::SetTool(int code) {
  if (code == mtZoomOut || code == mtFullExtent) {
    // Commands that act at once; the select tool comes back.
    if (code == mtZoomOut) ZoomOut();
    else FullExtent();
    code = mtSelect;
  }
  // An unavailable tool falls back to select, for example the vertex tool while a node is
  // selected.
  if (!ToolAvailable(code)) code = mtSelect;
  // The old tool is deactivated before it is destroyed and before ToolCode changes.
  if (CurrentTool) CurrentTool->Deactivate();
  CurrentTool.reset();
  ToolCode = code;
  AligningBackdrop = false;
  if (code != mtSelect) HideHoverHint();
  // Choosing an add tool drops the selection and stops the blinking without emitting
  // SelectRequested.
  if (IsAddTool(code) && Selected.Valid()) {
    Selected = {};
    SelectedObject = nullptr;
    BlinkTimer.stop();
  }
  // The tool is built for the final code, so ToolChanged may report a different code from the one
  // asked for.
  CurrentTool = MakeMapTool(*this, code);
  setCursor(CurrentTool->Cursor());
  update();
  emit ToolChanged(ToolCode);
  emit CommandsChanged();
}

// --- Selection and highlight ---

void TMapForm::ShowSelection(int cat, int index) {
  const TProject& p = Project();
  // A category that is not visual, or an index out of range, gives the empty item;
  // ShowSelection(-1, -1) clears the selection.
  const bool valid = IsVisual(cat) && index >= 0 && index < p.Lists[cat].Count();
  const TMapItem item = valid ? TMapItem{cat, index} : TMapItem{};
  const TObject* object = valid ? p.Lists[cat].Object(index) : nullptr;
  // When both the item and the object pointer are unchanged, only the highlight phase and blink
  // timer restart and no signal is sent.
  const bool same = item == Selected && object == SelectedObject;
  Selected = item;
  SelectedObject = object;
  // The phase is reset so the highlight is visible at once after a selection.
  HighlightPhase = true;
  if (Selected.Valid() && Blinking) BlinkTimer.start();
  else BlinkTimer.stop();
  update();
  if (same) return;
  emit CommandsChanged();
  // The vertex tool works on the selected shape only.
  if (ToolCode == mtVertex && !ToolAvailable(mtVertex)) SetTool(mtSelect);
}

void TMapForm::SelectItem(TMapItem item) {
  ShowSelection(item.Cat, item.Index);
  // Unlike ShowSelection, this also announces the checked selection, which may be empty.
  emit SelectRequested(Selected.Cat, Selected.Index);
}

void TMapForm::EditSelection() {
  if (Selected.Valid()) emit EditRequested(Selected.Cat);
}

void TMapForm::FollowSelection() {
  if (!SelectedObject) return;
  // The selected object is found again by pointer after its list changes. If it moved, it is
  // selected at its new index; if it is gone, the selection is cleared.
  const int index = Project().Lists[Selected.Cat].IndexOfObject(SelectedObject);
  if (index == Selected.Index) return;
  if (index < 0) ShowSelection(-1, -1);
  else ShowSelection(Selected.Cat, index);
}

// The hit tolerance in pixels is the symbol size plus one, but at least 5: NodeSize 8 gives 9 and
// NodeSize 2 gives 5.
int TMapForm::SubcatchTolerance() const { return std::max(5, MapObject.Options.SubcatchSize + 1); }
int TMapForm::NodeTolerance() const { return std::max(5, MapObject.Options.NodeSize + 1); }
int TMapForm::LinkTolerance() const { return std::max(5, MapObject.Options.LinkSize + 1); }

QRect TMapForm::HighlightRect() const {
  // An empty rectangle means there is nothing to highlight: no selection, a hidden highlight, or a
  // kind the options do not draw.
  if (!Selected.Valid() || HighlightHidden || !KindShown(MapObject.Options, Selected.Cat)) return {};
  const TProject& p = MapObject.Project;
  const TMapView& view = MapObject.View;
  const int cat = Selected.Cat;
  // A square of half-size h around the centre; a centre at NULL_POINT gives an empty rectangle.
  auto square = [](TPixelPoint c, int h) {
    return c == NULL_POINT ? QRect() : QRect(QPoint(c.X - h, c.Y - h), QPoint(c.X + h, c.Y + h));
  };
  if (IsNode(cat)) {
    const TNode& node = *p.NodeAt(cat, Selected.Index);
    return square(view.PointOf(node.X, node.Y), NodeTolerance());
  }
  if (IsSubcatch(cat)) {
    const TSubcatch& s = *p.SubcatchAt(cat, Selected.Index);
    return square(view.PointOf(s.X, s.Y), SubcatchTolerance());
  }
  if (IsLink(cat)) {
    const TLink& link = *p.LinkAt(cat, Selected.Index);
    // A link missing either end node has no highlight.
    if (!link.FromNode || !link.ToNode) return {};
    // The link's pixel path runs from its from-node through its vertices to its to-node, and the
    // square sits on Midpoint of MiddleSegment of that path.
    std::vector<TPixelPoint> path{view.PointOf(link.FromNode->X, link.FromNode->Y)};
    for (const TVertex& v : link.Vertices) path.push_back({view.GetX(v.X), view.GetY(v.Y)});
    path.push_back(view.PointOf(link.ToNode->X, link.ToNode->Y));
    if (path.front() == NULL_POINT || path.back() == NULL_POINT) return {};
    return square(Midpoint(MiddleSegment(path)), LinkTolerance());
  }
  // Other categories use their bounding rectangle, and a left edge at NULL_POINT.X stands for
  // none.
  const QRect r = MapObject.GetBoundingRect(cat, Selected.Index);
  return r.left() == NULL_POINT.X ? QRect() : r;
}

void TMapForm::SetHighlightHidden(bool hidden) {
  HighlightHidden = hidden;
  update();
}

void TMapForm::Blink() {
  HighlightPhase = !HighlightPhase;
  // Only the highlight's area is repainted at each blink.
  update(HighlightRect());
}

// --- Region ---

void TMapForm::SetRegion(const TMapRegion& region) {
  SelectedRegion = region;
  update();
  emit CommandsChanged();
}

void TMapForm::ClearRegion() {
  // Clearing an unset region does nothing, so no needless CommandsChanged is sent.
  if (!SelectedRegion.IsSet()) return;
  SetRegion({});
}

void TMapForm::SelectAll() { SetRegion(TMapRegion::Everything()); }

void TMapForm::PaintRegion(QPainter& painter) {
  if (!SelectedRegion.IsSet()) return;
  QPolygon polygon;
  // The whole region is drawn as a dotted frame one pixel inside the widget. Otherwise each world
  // point is mapped to pixels and the polygon is closed by repeating its first point.
  if (SelectedRegion.IsWhole()) {
    const int w = width(), h = height();
    polygon << QPoint(1, 1) << QPoint(1, h - 1) << QPoint(w - 1, h - 1) << QPoint(w - 1, 0) << QPoint(1, 1);
  } else {
    for (const TWorldPoint& p : SelectedRegion.Points()) polygon << PixelOf(p.X, p.Y);
    polygon << polygon.first();
  }
  painter.setPen(QPen(MapObject.Colors().Fore, 1, Qt::DotLine));
  painter.setBrush(Qt::NoBrush);
  painter.drawPolyline(polygon);
}

// --- Services for the tools ---

TMapHitTest TMapForm::HitTest() {
  // A fresh hit tester is made on each call from the current project, view and options. Label
  // rectangles are passed as left and top plus width and height.
  return TMapHitTest(Project(), MapObject.View, MapObject.Options, MapObject.Index, [this](int i) {
    const QRect r = LabelRect(i);
    return TPixelRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
  });
}

TWorldPoint TMapForm::WorldPoint(const QPoint& pixel) const {
  return {MapObject.View.GetXcoord(pixel.x()), MapObject.View.GetYcoord(pixel.y())};
}

QPoint TMapForm::PixelOf(double x, double y) const { return {MapObject.View.GetX(x), MapObject.View.GetY(y)}; }

QRect TMapForm::LabelRect(int index) const { return MapObject.GetBoundingRect(ocMapLabel, index); }

void TMapForm::SetPanOffset(QPoint offset) {
  PanOffset = offset;
  update();
}

// --- Hover hints ---

void TMapForm::HideHoverHint() {
  Hint->hide();
  HintedItem = {};
}

void TMapForm::UpdateHoverHint(const QPoint& pixel) {
  // Hints appear only with FlyOvers on, the select tool idle and the pointer inside the map.
  if (!FlyOvers || ToolCode != mtSelect || (CurrentTool && CurrentTool->Busy()) || !rect().contains(pixel)) {
    HideHoverHint();
    return;
  }
  const TMapItem item = HitTest().ObjectAt({pixel.x(), pixel.y()});
  if (!item.Valid() || item.Cat == ocMapLabel) {
    HideHoverHint();
    return;
  }
  // The same object with its hint already shown needs no rebuild, so moving within one object does
  // no work.
  if (item == HintedItem && Hint->isVisible()) return;
  HintedItem = item;
  // Rain gages fall into LINKS here but always use variable 0. Subcatchments and nodes use their
  // kind's themed variable and period.
  const int kind = IsSubcatch(item.Cat) ? SUBCATCHMENTS : IsNode(item.Cat) ? NODES : LINKS;
  const int viewVar = item.Cat == ocRainGage ? 0 : MapThemes.ViewVar[kind];
  const TValueLabel label = GetObjectValueLabel(Project(), item.Cat, item.Index, viewVar, MapThemes.Period);
  QString text = QString::fromStdString(label.Title);
  if (!label.Value.empty()) text += QStringLiteral("\n ") + QString::fromStdString(label.Value) + QLatin1Char(' ');
  Hint->setText(text);
  QPalette palette = Hint->palette();
  QColor back = item.Cat == ocRainGage ? QColor(Qt::yellow)
                : IsSubcatch(item.Cat)  ? QColor(Qt::green)
                : IsNode(item.Cat)      ? QColor(Qt::cyan)
                                        : QApplication::palette().color(QPalette::ToolTipBase);
  palette.setColor(QPalette::Window, back);
  palette.setColor(QPalette::WindowText, Qt::black);
  Hint->setPalette(palette);
  const QFontMetrics fm(Hint->font());
  int textWidth = 0;
  // The hint's size comes from its widest line and its line count, plus 4 px; two lines at a 13 px
  // font height give 30 px.
  for (const QString& line : text.split(QLatin1Char('\n'))) textWidth = std::max(textWidth, fm.horizontalAdvance(line));
  const int lines = static_cast<int>(text.count(QLatin1Char('\n'))) + 1;
  const QSize size(textWidth + 4, lines * fm.height() + 4);
  // The hint goes above the pointer, clear of a node symbol; if that would pass the top edge it
  // goes 20 px below. It is then clamped inside the widget.
  int y = pixel.y() - size.height() - NodeTolerance() - 2;
  if (y < 0) y = pixel.y() + 20;
  const int x = std::clamp(pixel.x(), 0, std::max(0, width() - size.width()));
  y = std::clamp(y, 0, std::max(0, height() - size.height()));
  Hint->setGeometry(QRect(QPoint(x, y), size));
  Hint->show();
  Hint->raise();
}

// --- Mouse, wheel and keys ---

void TMapForm::mousePressEvent(QMouseEvent* event) {
  // Focus is taken so that key events reach the form.
  setFocus();
  const QPoint pos = event->position().toPoint();
  LastMouse = pos;
  if (event->button() == Qt::RightButton) {
    // The tool gets the right click first; the menu opens only if the tool does not take it.
    if (!CurrentTool->RightClick(pos)) OpenMenu(pos);
    return;
  }
  if (event->button() != Qt::LeftButton) return;
  // A finished region stays until a press that does not continue digitising.
  if (!CurrentTool->Busy()) ClearRegion();
  CurrentTool->Press(*event);
  setCursor(CurrentTool->Cursor());
}

void TMapForm::mouseMoveEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  LastMouse = pos;
  // The pointer text is emitted on every move, whatever the tool does with it.
  emit PointerMoved(PointerText(pos));
  CurrentTool->Move(*event);
  setCursor(CurrentTool->Cursor());
}

void TMapForm::mouseReleaseEvent(QMouseEvent* event) {
  LastMouse = event->position().toPoint();
  if (event->button() != Qt::LeftButton) return;
  CurrentTool->Release(*event);
  setCursor(CurrentTool->Cursor());
}

void TMapForm::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) CurrentTool->DoubleClick(*event);
}

void TMapForm::wheelEvent(QWheelEvent* event) {
  // Points being digitised are pixels of the present view.
  if (CurrentTool->Busy()) return;
  // One zoom step per notch; a touchpad's small steps add up to notches.
  WheelSteps += event->angleDelta().y();
  const QPoint pos = event->position().toPoint();
  bool changed = false;
  // Deltas add up until a full step: three touchpad events of 40 give one step of 120. Each step
  // zooms about the pointer, and ViewChanged runs only if the zoom index actually moved, not when
  // it is held at a limit.
  while (std::abs(WheelSteps) >= QWheelEvent::DefaultDeltasPerStep) {
    const bool in = WheelSteps > 0;
    // Only one step's worth is taken off, so any leftover keeps its sign for the next event.
    WheelSteps -= in ? QWheelEvent::DefaultDeltasPerStep : -QWheelEvent::DefaultDeltasPerStep;
    const int before = MapObject.View.ZoomIndex;
    MapObject.View.ZoomAbout(pos.x(), pos.y(), in);
    changed = changed || MapObject.View.ZoomIndex != before;
  }
  if (changed) ViewChanged();
  event->accept();
}

void TMapForm::keyPressEvent(QKeyEvent* event) {
  // The tool gets each key first; a key it handles goes no further.
  if (CurrentTool->Key(*event)) return;
  if (event->matches(QKeySequence::Copy)) {
    CopySelection();
  } else if (event->matches(QKeySequence::Paste)) {
    if (CanPasteSelection()) PasteSelection();
  } else if (event->key() == Qt::Key_Delete) {
    DeleteSelection();
  } else if (event->key() == Qt::Key_Menu) {
    // The menu key opens the menu at the last mouse position if that is inside the map, otherwise
    // at its centre.
    OpenMenu(rect().contains(LastMouse) ? LastMouse : rect().center());
  } else {
    QWidget::keyPressEvent(event);
  }
}

void TMapForm::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  HideHoverHint();
}

// --- Objects dropped from the browser ---

TMapItem TMapForm::DroppedItem(const QMimeData* mime) const {
  // The data must be two integers separated by a space. The category must be a placeable kind,
  // checked before its list is read, and the index must be in range; anything else gives the empty
  // item.
  if (!mime || !mime->hasFormat(QString::fromLatin1(OBJECT_MIME_TYPE))) return {};
  const QStringList parts = QString::fromUtf8(mime->data(QString::fromLatin1(OBJECT_MIME_TYPE))).split(QLatin1Char(' '));
  if (parts.size() != 2) return {};
  bool okCat = false, okIndex = false;
  const int cat = parts[0].toInt(&okCat);
  const int index = parts[1].toInt(&okIndex);
  const bool placeable = cat == ocRainGage || IsSubcatch(cat) || IsNode(cat) || cat == ocMapLabel;
  if (!okCat || !okIndex || !placeable || index < 0 || index >= MapObject.Project.Lists[cat].Count()) return {};
  return {cat, index};
}

void TMapForm::dragEnterEvent(QDragEnterEvent* event) {
  // Drags are accepted only when the map can edit the project.
  if (ProjectEditor && DroppedItem(event->mimeData()).Valid()) event->acceptProposedAction();
}

void TMapForm::dragMoveEvent(QDragMoveEvent* event) {
  if (ProjectEditor && DroppedItem(event->mimeData()).Valid()) event->acceptProposedAction();
}

void TMapForm::dropEvent(QDropEvent* event) {
  const TMapItem item = DroppedItem(event->mimeData());
  if (!ProjectEditor || !item.Valid()) return;
  DropObject(item, event->position().toPoint());
  event->acceptProposedAction();
}

void TMapForm::DropObject(TMapItem item, const QPoint& pos) {
  if (!ProjectEditor || !item.Valid()) return;
  TProject& p = Project();
  TWorldPoint world = WorldPoint(pos);
  // Labels take their position from LabelPositionFromPixel; other objects take the world point
  // under the drop.
  if (item.Cat == ocMapLabel) world = MapObject.View.LabelPositionFromPixel(*p.LabelAt(item.Index), pos.x(), pos.y());
  {
    // The move is one undoable step named with the object's ID, and a label's move is marked as
    // not affecting results. It is committed before the item is selected.
    TEditTransaction tx(ProjectEditor->History(), EditText("Mover", item.Cat, p.IdAt(item.Cat, item.Index)));
    if (item.Cat == ocMapLabel) tx.SetAffectsResults(false);
    MoveObject(tx, item.Cat, item.Index, world.X, world.Y);
    tx.Commit();
  }
  SelectItem(item);
}

}  // namespace nimb
