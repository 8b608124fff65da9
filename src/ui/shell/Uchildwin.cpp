#include "shell/Uchildwin.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace nimb {

namespace {

// Watches the workspace's size and fits the child window to it as long as
// the child still has the size it was last given.
class TWorkspaceFiller : public QObject {
 public:
  TWorkspaceFiller(QMdiArea* area, QMdiSubWindow* sub) : QObject(sub), Area(area), Sub(sub) {
    area->viewport()->installEventFilter(this);
    Fit();
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Resize && Sub->size() == Fitted && !Sub->isMaximized() && !Sub->isMinimized())
      Fit();
    return false;
  }

 private:
  void Fit() {
    Fitted = Area->viewport()->size();
    Sub->setGeometry(QRect(QPoint(0, 0), Fitted));
  }

  QMdiArea* Area;
  QMdiSubWindow* Sub;
  QSize Fitted;
};

}  // namespace

QMdiSubWindow* ShowChildWindow(QMdiArea* area, QWidget* window) {
  QMdiSubWindow* sub = area->addSubWindow(window);
  sub->setAttribute(Qt::WA_DeleteOnClose);
  sub->resize(sub->sizeHint().boundedTo(area->viewport()->size()));
  sub->show();
  return sub;
}

void FillWorkspace(QMdiArea* area, QMdiSubWindow* sub) { new TWorkspaceFiller(area, sub); }

}  // namespace nimb
