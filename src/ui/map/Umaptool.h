// The map's tools. Each tool is an object that the map window hands its
// mouse and key events to while the tool is current; it keeps its own
// state (a drag, the points being digitised), draws its rubber lines over
// the map, treats a right click or Escape as its own when it can, and
// turns what it captured into an edit through the editing layer.
#pragma once

#include <QCursor>
#include <QPoint>
#include <memory>

class QKeyEvent;
class QMouseEvent;
class QPainter;

namespace nimb {

class TMapForm;

// Tool codes; the object-adding tools take the category of the object
// they add (ocRainGage .. ocMapLabel).
enum : int {
  mtSelect = 101,
  mtVertex = 102,
  mtRegion = 103,
  mtPan = 104,
  mtZoomIn = 105,
  mtZoomOut = 106,
  mtFullExtent = 107,
  mtMeasure = 108
};

// A press held this long before the object follows the mouse (a quick
// click never moves anything).
constexpr int DRAG_DELAY_MS = 100;
// Points a digitised outline or link path may have.
constexpr int MAX_DIGITISED_POINTS = 100;

class TMapTool {
 public:
  explicit TMapTool(TMapForm& form) : Form(form) {}
  virtual ~TMapTool() = default;
  TMapTool(const TMapTool&) = delete;
  TMapTool& operator=(const TMapTool&) = delete;

  virtual QCursor Cursor() const { return Qt::ArrowCursor; }
  // The tool is being left: unfinished work is dropped, a drag is ended.
  virtual void Deactivate() {}
  virtual void Press(const QMouseEvent&) {}
  virtual void Move(const QMouseEvent&) {}
  virtual void Release(const QMouseEvent&) {}
  virtual void DoubleClick(const QMouseEvent&) {}
  // True when the tool used the key.
  virtual bool Key(const QKeyEvent&) { return false; }
  // A right click: true when the tool used it (otherwise the map opens
  // its menus).
  virtual bool RightClick(const QPoint&) { return false; }
  // Rubber lines and outlines drawn over the map image.
  virtual void Paint(QPainter&) {}
  // Something is being dragged or digitised: hover hints wait, and a press
  // continues the work instead of clearing the region.
  virtual bool Busy() const { return false; }

 protected:
  TMapForm& Form;
};

// The tool object for a tool code (null for the zoom-out and full-extent
// commands, which act at once).
std::unique_ptr<TMapTool> MakeMapTool(TMapForm& form, int code);

// The map's cursors, drawn from the program's own pictures.
QCursor MapCursor(const char* name, int hotX, int hotY);

}  // namespace nimb
