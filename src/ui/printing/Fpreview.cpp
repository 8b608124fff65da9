/*
 * Shows a print job one page at a time. The form keeps the current page index and drives the sheet
 * widget from its toolbar and from Page Up and Page Down. The sheet keeps the sheet's rectangle in
 * widget pixels and has the print control paint the chosen page into it. It scales the printer's
 * device units to that rectangle, clips drawing to the printable area and can overlay a one-inch
 * grid. Fit-to-page and fit-to-width refit on every resize until a click zoom sets Zoomed; the
 * wheel only shifts the rectangle.
 */
#include "printing/Fpreview.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>

#include "printing/Xprinter.h"

namespace nimb {

TPreviewForm::TPreviewForm(TPrintControl& printer, QWidget* parent) : QDialog(parent), Printer(printer) {
  setWindowTitle(QStringLiteral("Vista Preliminar"));
  setWindowState(Qt::WindowMaximized);
  resize(900, 800);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* bar = new QToolBar(this);
  bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  ActPrint = bar->addAction(QStringLiteral("&Imprimir..."), this, [this] {
    // Prints to the control's own printer, and only after the choice dialog confirms it.
    if (ChoosePrinter(this, Printer.Printer())) Printer.PrintPages(Printer.Printer());
  });
  bar->addSeparator();
  ActPrior = bar->addAction(QStringLiteral("Pág &Anterior"), this, [this] { ShowPage(CurrentPage - 1); });
  ActNext = bar->addAction(QStringLiteral("Pág &Siguiente"), this, [this] { ShowPage(CurrentPage + 1); });
  bar->addSeparator();
  bar->addAction(QStringLiteral("Pág &Completa"), this, &TPreviewForm::FullPage);
  bar->addAction(QStringLiteral("A&ncho de Página"), this, &TPreviewForm::PageWidth);
  ActGrid = bar->addAction(QStringLiteral("&Mostrar Cuadrícula"));
  ActGrid->setCheckable(true);
  connect(ActGrid, &QAction::toggled, this, [this](bool on) { SheetView->SetGrid(on); });
  bar->addSeparator();
  bar->addAction(QStringLiteral("&Cerrar"), this, &QDialog::reject);
  layout->addWidget(bar);
  SheetView = new TPreviewSheet(Printer, this);
  layout->addWidget(SheetView, 1);
  auto* status = new QStatusBar(this);
  Status = new QLabel(status);
  status->addWidget(Status);
  layout->addWidget(status);
  // With no pages, ShowPage(0) returns at once and leaves the status text empty.
  ShowPage(0);
}

void TPreviewForm::ShowPage(int page) {
  // Out-of-range pages are ignored, so prior and next at either end change nothing, whether from a
  // button or a key.
  if (page < 0 || page >= Printer.PageCount()) return;
  CurrentPage = page;
  SheetView->SetPage(page);
  UpdateButtons();
}

void TPreviewForm::UpdateButtons() {
  const int count = Printer.PageCount();
  // The label is 1-based: index 2 of 5 pages reads "Página 3 de 5", with both actions enabled.
  Status->setText(QStringLiteral("Página %1 de %2").arg(CurrentPage + 1).arg(count));
  ActPrior->setEnabled(CurrentPage > 0);
  ActNext->setEnabled(CurrentPage + 1 < count);
}

void TPreviewForm::FullPage() { SheetView->FullPage(); }

void TPreviewForm::PageWidth() { SheetView->PageWidth(); }

void TPreviewForm::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_PageUp) {
    ShowPage(CurrentPage - 1);
    return;
  }
  if (event->key() == Qt::Key_PageDown) {
    ShowPage(CurrentPage + 1);
    return;
  }
  QDialog::keyPressEvent(event);
}

TPreviewSheet::TPreviewSheet(TPrintControl& printer, QWidget* parent) : QWidget(parent), Printer(printer) {
  setMinimumSize(200, 200);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
  setPalette(pal);
  setAutoFillBackground(true);
  FullPage();
}

void TPreviewSheet::SetPage(int page) {
  Page = page;
  update();
}

void TPreviewSheet::SetGrid(bool on) {
  Grid = on;
  update();
}

void TPreviewSheet::FullPage() {
  const TPrinterGeometry& g = Printer.Geometry();
  // Leaves 15 pixels above and below and takes the width from the physical page's shape: a
  // 630-pixel-high area and a 2550x3300 page give h = 600 and w = 464, centred across.
  const int h = std::max(1, height() - 30);
  const int w = static_cast<int>(std::lround(h * static_cast<double>(g.PhysWidth) / g.PhysHeight));
  Sheet = QRect((width() - w) / 2, 15, w, h);
  WholePage = true;
  Zoomed = false;
  update();
}

void TPreviewSheet::PageWidth() {
  const TPrinterGeometry& g = Printer.Geometry();
  // Fills the width less 15 pixels at left and 30 at right; the height follows the page shape and
  // can run below the area, where the wheel reaches it.
  const int w = std::max(1, width() - 45);
  const int h = static_cast<int>(std::lround(w * static_cast<double>(g.PhysHeight) / g.PhysWidth));
  Sheet = QRect(15, 15, w, h);
  WholePage = false;
  Zoomed = false;
  update();
}

void TPreviewSheet::ZoomAt(const QPoint& point, bool in) {
  // Each click changes the size by half of 35%, so a 400-pixel-wide sheet changes by 70 pixels;
  // only the left and top edges move.
  const int dW = static_cast<int>(std::lround(0.35 * Sheet.width())) / 2;
  const int dH = static_cast<int>(std::lround(0.35 * Sheet.height())) / 2;
  const QPoint rel = point - Sheet.topLeft();
  if (in) {
    // Zooming in first moves the clicked point of the sheet to the centre, then grows the sheet up
    // and left. Zooming out shrinks the sheet first and then centres the same point.
    Sheet.moveTo(width() / 2 - rel.x(), height() / 2 - rel.y());
    Sheet.setLeft(Sheet.left() - dW);
    Sheet.setTop(Sheet.top() - dH);
  } else {
    Sheet.setLeft(Sheet.left() + dW);
    Sheet.setTop(Sheet.top() + dH);
    const QPoint after = point - Sheet.topLeft();
    Sheet.moveTo(width() / 2 - after.x(), height() / 2 - after.y());
  }
  // Zoomed stops resizeEvent from refitting until FullPage or PageWidth is chosen again.
  Zoomed = true;
  update();
}

void TPreviewSheet::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton)
    ZoomAt(event->position().toPoint(), true);
  else if (event->button() == Qt::RightButton)
    ZoomAt(event->position().toPoint(), false);
}

void TPreviewSheet::wheelEvent(QWheelEvent* event) {
  // Moves the sheet, as the scroll bars of a scrolling area would.
  const QPoint step = event->angleDelta() / 4;
  // One wheel notch of 120 eighths of a degree moves the sheet 30 pixels; with Shift, the vertical
  // wheel moves it sideways.
  if (event->modifiers() & Qt::ShiftModifier)
    Sheet.translate(step.y(), 0);
  else
    Sheet.translate(step.x(), step.y());
  update();
}

void TPreviewSheet::resizeEvent(QResizeEvent*) {
  if (Zoomed) return;
  WholePage ? FullPage() : PageWidth();
}

void TPreviewSheet::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.fillRect(Sheet, Qt::white);
  painter.setPen(Qt::black);
  painter.drawRect(Sheet.adjusted(0, 0, -1, -1));
  const TPrinterGeometry& g = Printer.Geometry();
  // s turns printer device units into widget pixels and comes from the sheet width alone; the fit
  // modes size the height in the same proportion.
  const double s = static_cast<double>(Sheet.width()) / g.PhysWidth;
  const QRectF printable(Sheet.left() + g.OffsetX * s, Sheet.top() + g.OffsetY * s, g.PrintWidth * s,
                         g.PrintHeight * s);
  if (Page >= 0 && Page < Printer.PageCount()) {
    painter.save();
    // The page is painted in device units, with its origin at the printable area's corner and
    // clipped to that area.
    painter.setClipRect(printable);
    painter.translate(printable.topLeft());
    painter.scale(s, s);
    Printer.PaintPage(Page, painter);
    painter.restore();
  }
  // The grid and the dotted printable-area outline are both drawn only while the grid is on.
  if (!Grid) return;
  painter.setPen(QPen(QColor(0xC0, 0xC0, 0xC0), 0, Qt::DotLine));
  for (double x = 1.0; x < g.PageWidth(); x += 1.0) {
    // Lines fall on each whole inch inside the page: inches times the resolution give device
    // units, and those times s give pixels.
    const double px = Sheet.left() + x * g.ResX * s;
    painter.drawLine(QPointF(px, Sheet.top()), QPointF(px, Sheet.bottom()));
  }
  for (double y = 1.0; y < g.PageHeight(); y += 1.0) {
    const double py = Sheet.top() + y * g.ResY * s;
    painter.drawLine(QPointF(Sheet.left(), py), QPointF(Sheet.right(), py));
  }
  painter.setPen(QPen(Qt::black, 0, Qt::DotLine));
  painter.drawRect(printable);
}

}  // namespace nimb
