// The tools that add objects: rain gages and nodes at a point, labels with
// their text, links from node to node.
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

#include "editing/Uedit.h"
#include "editing/Ueditor.h"
#include "map/Fmap.h"
#include "map/Umaptools.h"
#include "model/Umessages.h"
#include "model/Uproject.h"

namespace nimb {

namespace {

// The one-line box of a new label: Enter accepts, Escape cancels.
class TLabelTextBox : public QLineEdit {
 public:
  // Done receives true when Enter accepts the text and false when Escape cancels it.
  TLabelTextBox(QWidget* parent, std::function<void(bool)> done) : QLineEdit(parent), Done(std::move(done)) {
    setFrame(false);
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    // Both Return and the keypad Enter accept. These keys and Escape are never passed on to
    // QLineEdit.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) Done(true);
    else if (event->key() == Qt::Key_Escape) Done(false);
    else QLineEdit::keyPressEvent(event);
  }

 private:
  std::function<void(bool)> Done;
};

}  // namespace

// --- Gages and nodes ---

QCursor TAddPointTool::Cursor() const { return MapCursor("xhair", 16, 16); }

// Nothing is added when the form has no editor. Otherwise the new object is created through the
// editor's history at the world point under the release, and the index it returns is used to
// select it.
void TAddPointTool::Release(const QMouseEvent& event) {
  if (!Form.Editor()) return;
  const TWorldPoint world = Form.WorldPoint(event.position().toPoint());
  TEditHistory& history = Form.Editor()->History();
  const int index = Cat == ocRainGage ? CreateRainGage(history, world.X, world.Y)
                                      : CreateNode(history, Cat, world.X, world.Y);
  Form.SelectItem({Cat, index});
}

// --- Labels ---

TAddLabelTool::TAddLabelTool(TMapForm& form) : TMapTool(form) {
  // A new label would be invisible if labels were hidden or the zoom were below LabelZoom. In that
  // case the constructor shows labels and lowers LabelZoom to the current zoom (zoom 3 with
  // LabelZoom 5 gives LabelZoom 3), then redraws.
  TMapOptions& options = Form.Map().Options;
  const int zoom = Form.Map().View.ZoomLevel;
  if (options.ShowLabels && zoom >= options.LabelZoom) return;
  ShowInfoMessage("Restoring display of labels on the map.");
  options.ShowLabels = true;
  options.LabelZoom = zoom;
  Form.RedrawMap();
}

// The box's parent is the form, so a box still open when the tool is destroyed is deleted here.
TAddLabelTool::~TAddLabelTool() { delete Editor; }

void TAddLabelTool::Deactivate() { Close(false); }

void TAddLabelTool::Release(const QMouseEvent& event) {
  // A release while a box is already open is ignored. At keeps the pixel where the label will be
  // placed.
  if (Editor || !Form.Editor()) return;
  At = event.position().toPoint();
  // The box reports Enter or Escape through Close, which also runs when the tool is deactivated.
  Editor = new TLabelTextBox(&Form, [this](bool accepted) { Close(accepted); });
  Editor->move(At);
  // The box is 160 pixels wide and as tall as its size hint.
  Editor->resize(160, Editor->sizeHint().height());
  Editor->show();
  Editor->setFocus();
}

// The text is read before the box is released. A label is created only when the text was accepted,
// is not blank after trimming, and an editor exists. Focus returns to the map in every case.
void TAddLabelTool::Close(bool accepted) {
  if (!Editor) return;
  const std::string text = Editor->text().trimmed().toStdString();
  // Later: this may run inside the box's own key handling.
  Editor->deleteLater();
  // Clearing the pointer at once makes a second Close, such as one from Deactivate, return early.
  Editor = nullptr;
  Form.setFocus();
  if (!accepted || text.empty() || !Form.Editor()) return;
  const TWorldPoint world = Form.WorldPoint(At);
  const int index = CreateLabel(Form.Editor()->History(), text, world.X, world.Y);
  Form.SelectItem({ocMapLabel, index});
}

// --- Links ---

QCursor TAddLinkTool::Cursor() const { return First ? MapCursor("pencil", 1, 30) : QCursor(Qt::CrossCursor); }

void TAddLinkTool::Deactivate() { Abandon(); }

// Puts the tool back to waiting for a first node and removes the rubber line from the map.
void TAddLinkTool::Abandon() {
  First = nullptr;
  Points.clear();
  Form.Repaint();
}

void TAddLinkTool::Move(const QMouseEvent& event) {
  if (!First) return;
  // The last point is the rubber line's end, so only that point follows the mouse.
  Points.back() = event.position().toPoint();
  Form.Repaint();
}

void TAddLinkTool::Release(const QMouseEvent& event) {
  if (!Form.Editor()) return;
  const QPoint p = event.position().toPoint();
  // Only nodes count as hits. A click elsewhere either does nothing (no first node yet) or adds a
  // bend point.
  const TMapItem hit = Form.HitTest().NodeAt({p.x(), p.y()});
  TProject& project = Form.Project();
  if (!First) {
    if (!hit.Valid()) return;
    First = project.NodeAt(hit.Cat, hit.Index);
    Form.SelectItem(hit);
    // The path starts as the first node's pixel followed by the rubber end at the click.
    Points = {Form.PixelOf(First->X, First->Y), p};
    Form.Repaint();
    return;
  }
  if (!hit.Valid()) {
    // Bends go in before the rubber end. The size includes the first node and the rubber end, so
    // the path stops growing at 101 entries, which is 99 bends.
    if (static_cast<int>(Points.size()) <= MAX_DIGITISED_POINTS) Points.insert(Points.end() - 1, p);
    Form.Repaint();
    return;
  }
  TNode* last = project.NodeAt(hit.Cat, hit.Index);
  TNode* first = First;
  std::vector<TWorldPoint> bends;
  // The bends are every point except the first node's pixel and the rubber end, converted to world
  // coordinates.
  for (std::size_t k = 1; k + 1 < Points.size(); ++k) bends.push_back(Form.WorldPoint(Points[k]));
  // The tool is reset before the link is made, so it is ready for the next link even when a
  // self-link is dropped.
  Abandon();
  // A link from a node to itself is dropped.
  if (last == first) return;
  const int index = CreateLink(Form.Editor()->History(), Cat, first, last, bends);
  Form.SelectItem({Cat, index});
}

// Escape is used only while a link is under way; otherwise the map handles it.
bool TAddLinkTool::Key(const QKeyEvent& event) {
  if (!First || event.key() != Qt::Key_Escape) return false;
  Abandon();
  return true;
}

// With no link under way, false lets the map open its menus.
bool TAddLinkTool::RightClick(const QPoint&) {
  if (!First) return false;
  Abandon();
  return true;
}

void TAddLinkTool::Paint(QPainter& painter) {
  // Nothing is drawn until a first node has been chosen.
  if (Points.size() < 2) return;
  painter.setPen(QPen(Form.Map().Colors().Fore, 1, Qt::DotLine));
  painter.drawPolyline(Points.data(), static_cast<int>(Points.size()));
}

}  // namespace nimb
