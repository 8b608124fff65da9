// The print preview window: one page of a print job at a time on a white
// sheet, whole or page-wide, zoomed in by a left click and out by a right
// click, with an inch grid on demand; the pages can be printed from it.
#pragma once

#include <QDialog>

class QAction;
class QLabel;

namespace nimb {

class TPrintControl;

class TPreviewSheet;

class TPreviewForm : public QDialog {
  Q_OBJECT
 public:
  TPreviewForm(TPrintControl& printer, QWidget* parent = nullptr);

  int Page() const { return CurrentPage; }
  void ShowPage(int page);
  void FullPage();
  void PageWidth();
  QAction* PrintAction() const { return ActPrint; }
  QAction* PriorAction() const { return ActPrior; }
  QAction* NextAction() const { return ActNext; }
  QAction* GridAction() const { return ActGrid; }
  QLabel* StatusLabel() const { return Status; }
  TPreviewSheet* Sheet() const { return SheetView; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void UpdateButtons();

  TPrintControl& Printer;
  TPreviewSheet* SheetView = nullptr;
  QAction* ActPrint = nullptr;
  QAction* ActPrior = nullptr;
  QAction* ActNext = nullptr;
  QAction* ActGrid = nullptr;
  QLabel* Status = nullptr;
  int CurrentPage = 0;
};

// The area that shows the sheet.
class TPreviewSheet : public QWidget {
  Q_OBJECT
 public:
  TPreviewSheet(TPrintControl& printer, QWidget* parent);
  void SetPage(int page);
  void SetGrid(bool on);
  void FullPage();
  void PageWidth();
  // The sheet's place in the area.
  QRect SheetRect() const { return Sheet; }
  // A left click zooms in around the point, a right click zooms out.
  void ZoomAt(const QPoint& point, bool in);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  TPrintControl& Printer;
  QRect Sheet;
  int Page = 0;
  bool Grid = false;
  bool WholePage = true;
  bool Zoomed = false;
};

}  // namespace nimb
