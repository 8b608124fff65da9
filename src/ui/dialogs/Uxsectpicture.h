// Pictures of the conduit cross-section shapes, drawn by our own code:
// each shape's outline (closed conduits filled with water, open channels
// with water up to a level) scaled into a rectangle.
#pragma once

#include <QRectF>
#include <QWidget>

class QPainter;

namespace nimb {

// Draws the shape (one of the cross-section shapes but the dummy one)
// into the rectangle; nothing for any other number.
void DrawXsectShape(QPainter& painter, const QRectF& area, int shape);

// A box showing the picture of one shape.
class TXsectPicture : public QWidget {
 public:
  explicit TXsectPicture(QWidget* parent = nullptr);
  void SetShape(int shape);
  int Shape() const { return CurrentShape; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int CurrentShape = -1;
};

}  // namespace nimb
