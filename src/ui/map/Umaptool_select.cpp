// The select tool (selecting and dragging objects) and the vertex tool.
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <cmath>

#include "editing/Uedit.h"
#include "editing/Ueditor.h"
#include "editing/Ureshapeedit.h"
#include "map/Fmap.h"
#include "map/Umaptools.h"
#include "model/Uproject.h"

namespace nimb {

namespace {

// Looks up the object by its category's list and its index in the project.
TObject* ObjectOf(TMapForm& form, TMapItem item) { return form.Project().Lists[item.Cat].Object(item.Index); }

}  // namespace

// --- Select ---

void TSelectTool::Deactivate() { EndDrag(); }

void TSelectTool::Press(const QMouseEvent& event) {
  const QPoint p = event.position().toPoint();
  const TMapItem hit = Form.HitTest().ObjectAt({p.x(), p.y()});
  const TMapItem selected = Form.Selection();
  // A drag starts only when there is an editor, a selection, an object under the mouse, and the
  // press falls inside the highlight rectangle. The object under the mouse does not have to be the
  // selected one. Any other press selects whatever was hit.
  if (Form.Editor() && selected.Valid() && hit.Valid() && Form.HighlightRect().contains(p)) {
    Dragging = true;
    Moving = false;
    Item = selected;
    Last = p;
    Outline = Form.HighlightRect();
    // The clock times the press, so Move can ignore motion during the first DRAG_DELAY_MS.
    Clock.start();
    Form.HideHoverHint();
    return;
  }
  Form.SelectItem(hit);
}

void TSelectTool::Move(const QMouseEvent& event) {
  // Motion counts only while the left button is held and more than 100 ms have passed since the
  // press, so a quick click never moves the object.
  if (!Dragging || !(event.buttons() & Qt::LeftButton) || Clock.elapsed() <= DRAG_DELAY_MS) return;
  TProject& p = Form.Project();
  const QPoint at = event.position().toPoint();
  // The first motion that counts hides the highlight. For objects other than labels it also opens
  // one transaction that every later move of this drag writes into.
  if (!Moving) {
    Moving = true;
    Form.SetHighlightHidden(true);
    if (Item.Cat != ocMapLabel)
      Edit = std::make_unique<TEditTransaction>(Form.Editor()->History(),
                                                EditText("Mover", Item.Cat, p.IdAt(Item.Cat, Item.Index)));
  }
  if (Item.Cat == ocMapLabel) {
    // Only the outline follows; the label moves on release.
    Outline.translate(at - Last);
    Last = at;
    Form.Repaint();
    return;
  }
  const TWorldPoint world = Form.WorldPoint(at);
  // Each move updates the same open transaction, and ObjectsChanged passes the moved object on so
  // the map can refresh it.
  MoveObject(*Edit, Item.Cat, Item.Index, world.X, world.Y);
  Form.ObjectsChanged({{Item.Cat, ObjectOf(Form, Item)}});
}

void TSelectTool::Release(const QMouseEvent&) { EndDrag(); }

// A click with no motion that counts commits nothing. A dragged label becomes a single transaction
// on release, placed from the outline's top-left corner and marked as not affecting results. Any
// other object's open transaction is committed here.
void TSelectTool::EndDrag() {
  if (!Dragging) return;
  Dragging = false;
  if (Moving && Item.Cat == ocMapLabel) {
    TProject& p = Form.Project();
    const TWorldPoint world =
        Form.Map().View.LabelPositionFromPixel(*p.LabelAt(Item.Index), Outline.left(), Outline.top());
    TEditTransaction tx(Form.Editor()->History(), EditText("Mover", Item.Cat, p.IdAt(Item.Cat, Item.Index)));
    tx.SetAffectsResults(false);
    MoveObject(tx, Item.Cat, Item.Index, world.X, world.Y);
    tx.Commit();
  } else if (Edit) {
    Edit->Commit();
  }
  // The transaction is released after its commit. It is also released on the label path and the
  // no-move path, where it is null.
  Edit.reset();
  Moving = false;
  Form.SetHighlightHidden(false);
}

void TSelectTool::DoubleClick(const QMouseEvent&) { Form.EditSelection(); }

void TSelectTool::Paint(QPainter& painter) {
  // The outline is drawn only while a label is being dragged.
  if (!Moving || Item.Cat != ocMapLabel) return;
  painter.setPen(QPen(Form.Map().Colors().Fore, 1, Qt::DotLine));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(Outline);
}

// --- Vertices ---

QCursor TVertexTool::Cursor() const { return MapCursor("arrowtip", 1, 1); }

// Only a selected link or subcatchment has vertices to edit; for any other selection the result is
// invalid.
TMapItem TVertexTool::Edited() const {
  const TMapItem item = Form.Selection();
  return item.Valid() && (IsLink(item.Cat) || IsSubcatch(item.Cat)) ? item : TMapItem{};
}

// The object pointer is remembered, so a change of edited object resets the choice to its first
// vertex. Vertex is also clamped to the last vertex: Vertex 5 on a three-vertex outline becomes 2,
// and no vertices gives -1.
int TVertexTool::SelectedVertex() {
  const TMapItem item = Edited();
  if (!item.Valid()) return -1;
  // Another object is edited: its first vertex is selected.
  const TObject* object = ObjectOf(Form, item);
  if (object != Object) {
    Object = object;
    Vertex = 0;
  }
  const int count = static_cast<int>(VertexPixels().size());
  if (Vertex >= count) Vertex = count - 1;
  return count > 0 ? Vertex : -1;
}

std::vector<QPoint> TVertexTool::VertexPixels() const {
  std::vector<QPoint> points;
  const TMapItem item = Edited();
  if (!item.Valid()) return points;
  const TProject& p = Form.Project();
  const TVertexList& list =
      IsLink(item.Cat) ? p.LinkAt(item.Cat, item.Index)->Vertices : p.SubcatchAt(item.Cat, item.Index)->Outline;
  for (const TVertex& v : list) points.push_back(Form.PixelOf(v.X, v.Y));
  return points;
}

// The box reaches LinkTolerance - 1 pixels on each side of the vertex, both corners included. A
// tolerance of 4 gives a 7 x 7 box.
QRect TVertexTool::VertexBox(const QPoint& centre) const {
  const int h = Form.LinkTolerance() - 1;
  return QRect(centre - QPoint(h, h), centre + QPoint(h, h));
}

void TVertexTool::Deactivate() {
  EndDrag();
  Form.Repaint();
}

// A press on the selected vertex's box starts a pending drag. A press on another vertex's box
// selects that vertex. A press on any other shape selects that shape.
void TVertexTool::Press(const QMouseEvent& event) {
  const QPoint p = event.position().toPoint();
  const int selected = SelectedVertex();
  const std::vector<QPoint> points = VertexPixels();
  if (selected >= 0 && Form.Editor() && VertexBox(points[static_cast<std::size_t>(selected)]).contains(p)) {
    Dragging = true;
    Moving = false;
    Clock.start();
    return;
  }
  // When boxes overlap, the vertex with the lowest index wins.
  for (std::size_t k = 0; k < points.size(); ++k)
    if (VertexBox(points[k]).contains(p)) {
      Vertex = static_cast<int>(k);
      Form.Repaint();
      return;
    }
  const TMapItem other = Form.HitTest().ShapeAt({p.x(), p.y()});
  // A press on empty map or on the edited shape itself keeps the current selection.
  if (other.Valid() && other != Edited()) Form.SelectItem(other);
}

void TVertexTool::Move(const QMouseEvent& event) {
  if (!Dragging || !(event.buttons() & Qt::LeftButton) || Clock.elapsed() <= DRAG_DELAY_MS) return;
  const TMapItem item = Edited();
  TProject& p = Form.Project();
  if (!Moving) {
    Moving = true;
    // One transaction covers the whole drag, from the first move that counts until the release.
    Edit = std::make_unique<TEditTransaction>(Form.Editor()->History(),
                                              EditText("Mover Vértice de", item.Cat, p.IdAt(item.Cat, item.Index)));
  }
  const TWorldPoint world = Form.WorldPoint(event.position().toPoint());
  MoveVertex(*Edit, item.Cat, item.Index, Vertex, world.X, world.Y);
  Form.ObjectsChanged({{item.Cat, ObjectOf(Form, item)}});
}

void TVertexTool::Release(const QMouseEvent&) { EndDrag(); }

// The transaction is committed only when a move that counts opened one; a plain click commits
// nothing.
void TVertexTool::EndDrag() {
  Dragging = false;
  Moving = false;
  if (Edit) Edit->Commit();
  Edit.reset();
}

void TVertexTool::AddVertex() {
  const TMapItem item = Edited();
  if (!item.Valid() || !Form.Editor()) return;
  // The insert is made relative to the selected vertex. A non-negative result becomes the new
  // selected vertex.
  const int added = InsertVertex(Form.Editor()->History(), item.Cat, item.Index, SelectedVertex());
  if (added >= 0) Vertex = added;
  Form.Repaint();
}

bool TVertexTool::CanDeleteVertex() {
  const TMapItem item = Edited();
  return item.Valid() && Form.Editor() && nimb::CanDeleteVertex(Form.Project(), item.Cat, item.Index, SelectedVertex());
}

void TVertexTool::DeleteVertex() {
  if (!CanDeleteVertex()) return;
  const TMapItem item = Edited();
  const int selected = nimb::DeleteVertex(Form.Editor()->History(), item.Cat, item.Index, SelectedVertex());
  // The vertex index that DeleteVertex returns becomes the selection, raised to 0 if it is
  // negative.
  Vertex = std::max(selected, 0);
  Form.Repaint();
}

// Insert adds a vertex and Delete removes the selected one. All other keys are left to the map.
bool TVertexTool::Key(const QKeyEvent& event) {
  if (event.key() == Qt::Key_Insert) AddVertex();
  else if (event.key() == Qt::Key_Delete) DeleteVertex();
  else return false;
  return true;
}

// The result is always true, so the map never opens its own menus while this tool is current.
bool TVertexTool::RightClick(const QPoint& pos) {
  QMenu menu(&Form);
  menu.addAction(QStringLiteral("Añadir Vértice"), [this] { AddVertex(); })->setEnabled(Form.Editor() != nullptr);
  menu.addAction(QStringLiteral("Borrar Vértice"), [this] { DeleteVertex(); })->setEnabled(CanDeleteVertex());
  menu.addSeparator();
  TMapForm& form = Form;
  // Leaving the tool destroys it, so the map changes tools once the menu is gone.
  menu.addAction(QStringLiteral("Salir de Editar"), &form,
                 [&form] { QTimer::singleShot(0, &form, [&form] { form.SetTool(mtSelect); }); });
  // exec blocks until the menu closes. A chosen action runs inside this call, while the tool is
  // still alive.
  menu.exec(Form.mapToGlobal(pos));
  return true;
}

// The selected vertex's box is filled with the foreground colour and the others with the
// background colour. SelectedVertex may also reset or clamp Vertex here.
void TVertexTool::Paint(QPainter& painter) {
  const int selected = SelectedVertex();
  const TMapColors colors = Form.Map().Colors();
  const std::vector<QPoint> points = VertexPixels();
  painter.setPen(colors.Fore);
  for (std::size_t k = 0; k < points.size(); ++k) {
    painter.setBrush(static_cast<int>(k) == selected ? colors.Fore : colors.Back);
    painter.drawRect(VertexBox(points[k]));
  }
}

}  // namespace nimb
