// The map's tools, one class each.
#pragma once

#include <QElapsedTimer>
#include <QRect>
#include <memory>
#include <vector>

#include "editing/Uundo.h"
#include "map/Umapindex.h"
#include "map/Umaptool.h"

namespace nimb {

struct TNode;

// Selecting objects and dragging the selected one. A drag is one edit,
// held open from the first move to the release.
class TSelectTool : public TMapTool {
 public:
  using TMapTool::TMapTool;
  void Deactivate() override;
  void Press(const QMouseEvent& event) override;
  void Move(const QMouseEvent& event) override;
  void Release(const QMouseEvent& event) override;
  void DoubleClick(const QMouseEvent& event) override;
  void Paint(QPainter& painter) override;
  bool Busy() const override { return Dragging; }

 private:
  void EndDrag();

  bool Dragging = false;
  bool Moving = false;
  QElapsedTimer Clock;
  TMapItem Item;
  QPoint Last;
  // The dotted outline that follows the mouse while a label is dragged.
  QRect Outline;
  std::unique_ptr<TEditTransaction> Edit;
};

// Editing the vertices of the selected link or subcatchment: selecting,
// dragging, inserting and deleting them.
class TVertexTool : public TMapTool {
 public:
  using TMapTool::TMapTool;
  QCursor Cursor() const override;
  void Deactivate() override;
  void Press(const QMouseEvent& event) override;
  void Move(const QMouseEvent& event) override;
  void Release(const QMouseEvent& event) override;
  bool Key(const QKeyEvent& event) override;
  bool RightClick(const QPoint& pos) override;
  void Paint(QPainter& painter) override;
  bool Busy() const override { return Dragging; }

  // The vertex selected on the edited object (-1 when it has none).
  int SelectedVertex();
  // "Añadir Vértice" and "Borrar Vértice".
  void AddVertex();
  void DeleteVertex();
  bool CanDeleteVertex();

 private:
  // The edited object: the map's selection.
  TMapItem Edited() const;
  std::vector<QPoint> VertexPixels() const;
  QRect VertexBox(const QPoint& centre) const;
  void EndDrag();

  const TObject* Object = nullptr;
  int Vertex = 0;
  bool Dragging = false;
  bool Moving = false;
  QElapsedTimer Clock;
  std::unique_ptr<TEditTransaction> Edit;
};

// Digitising a polygon or polyline point by point: the first press starts
// it, each press adds a point, the mouse drags a rubber line from the last
// point, the right button or Enter finishes and Escape drops it.
class TDigitiseTool : public TMapTool {
 public:
  using TMapTool::TMapTool;
  QCursor Cursor() const override { return Qt::CrossCursor; }
  void Deactivate() override;
  void Press(const QMouseEvent& event) override;
  void Move(const QMouseEvent& event) override;
  bool Key(const QKeyEvent& event) override;
  bool RightClick(const QPoint& pos) override;
  void Paint(QPainter& painter) override;
  bool Busy() const override { return !Points.empty(); }
  // The points so far, the last one being the rubber line's end.
  const std::vector<QPoint>& DigitisedPoints() const { return Points; }

 protected:
  // Called with every point, the rubber line's end last.
  virtual void Finish(const std::vector<QPoint>& points) = 0;

  std::vector<QPoint> Points;

 private:
  void Complete();
};

// The region for group edits and deletes; the select tool comes back.
class TRegionTool : public TDigitiseTool {
 public:
  using TDigitiseTool::TDigitiseTool;

 protected:
  void Finish(const std::vector<QPoint>& points) override;
};

// Measuring a distance, and the area of a closed outline.
class TMeasureTool : public TDigitiseTool {
 public:
  using TDigitiseTool::TDigitiseTool;
  void Paint(QPainter& painter) override;

 protected:
  void Finish(const std::vector<QPoint>& points) override;
};

// Drawing a new subcatchment's outline.
class TSubcatchTool : public TDigitiseTool {
 public:
  using TDigitiseTool::TDigitiseTool;
  QCursor Cursor() const override;

 protected:
  void Finish(const std::vector<QPoint>& points) override;
};

// Panning by dragging the map.
class TPanTool : public TMapTool {
 public:
  using TMapTool::TMapTool;
  QCursor Cursor() const override;
  void Deactivate() override;
  void Press(const QMouseEvent& event) override;
  void Move(const QMouseEvent& event) override;
  void Release(const QMouseEvent& event) override;
  bool Busy() const override { return Dragging; }

 private:
  bool Dragging = false;
  QPoint Start;
};

// Zooming in to a dragged rectangle, or by two about a click.
class TZoomInTool : public TMapTool {
 public:
  using TMapTool::TMapTool;
  QCursor Cursor() const override;
  void Deactivate() override;
  void Press(const QMouseEvent& event) override;
  void Move(const QMouseEvent& event) override;
  void Release(const QMouseEvent& event) override;
  void Paint(QPainter& painter) override;
  bool Busy() const override { return Dragging; }

 private:
  bool Dragging = false;
  QRect Band;
};

// Adding a rain gage or a node where the mouse is released.
class TAddPointTool : public TMapTool {
 public:
  TAddPointTool(TMapForm& form, int cat) : TMapTool(form), Cat(cat) {}
  QCursor Cursor() const override;
  void Release(const QMouseEvent& event) override;

 private:
  int Cat;
};

// Adding a map label: a one-line box opens where the mouse is released.
class TAddLabelTool : public TMapTool {
 public:
  explicit TAddLabelTool(TMapForm& form);
  ~TAddLabelTool() override;
  QCursor Cursor() const override { return Qt::IBeamCursor; }
  void Deactivate() override;
  void Release(const QMouseEvent& event) override;
  bool Busy() const override { return Editor != nullptr; }
  // The text box open for a new label, or null.
  class QLineEdit* TextBox() const { return Editor; }

 private:
  void Close(bool accepted);

  class QLineEdit* Editor = nullptr;
  QPoint At;
};

// Adding a link: a click on its first node, clicks for its bend points, a
// click on its second node.
class TAddLinkTool : public TMapTool {
 public:
  TAddLinkTool(TMapForm& form, int cat) : TMapTool(form), Cat(cat) {}
  QCursor Cursor() const override;
  void Deactivate() override;
  void Move(const QMouseEvent& event) override;
  void Release(const QMouseEvent& event) override;
  bool Key(const QKeyEvent& event) override;
  bool RightClick(const QPoint& pos) override;
  void Paint(QPainter& painter) override;
  bool Busy() const override { return First != nullptr; }

 private:
  void Abandon();

  int Cat;
  TNode* First = nullptr;
  // The first node's point, the bend points, the rubber line's end.
  std::vector<QPoint> Points;
};

}  // namespace nimb
