/*
 * Implements the printing layer. TPrintControl records each drawing call as a step on the current
 * TPrintPage, converting inches to printer pixels measured from the printable area's corner. The
 * steps are replayed when the pages are previewed or printed. ReadGeometry takes the sheet from
 * the QPrinter and refits the margins. BeginJob, NewPage and EndJob bracket a job, and ClosePage
 * adds the header, footer and page number as each page closes. Table calls must come in this
 * order: BeginTable, column settings, PrintTableHeader, then WriteCell and NextRow per row, then
 * EndTable, because the borders are drawn from the Top, RowsTop and Y recorded along the way.
 */
#include "printing/Xprinter.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QSvgRenderer>
#include <algorithm>
#include <cmath>

#include "model/Umessages.h"
#include "printing/Fpreview.h"
#include "shell/Umodal.h"

namespace nimb {

namespace {

// A function-local static, so it is created on first use. It stays empty, meaning the print dialog
// is used, until SetPrinterChooser installs one.
TPrinterChooser& Chooser() {
  static TPrinterChooser chooser;
  return chooser;
}

}  // namespace

void SetPrinterChooser(TPrinterChooser chooser) { Chooser() = std::move(chooser); }

bool ChoosePrinter(QWidget* parent, QPrinter& printer) {
  if (Chooser()) return Chooser()(parent, printer);
  QPrintDialog dialog(&printer, parent);
  return RunModal(dialog) == QDialog::Accepted;
}

// Each step is wrapped in save/restore, so the pen, brush or font one step sets never carries into
// the next.
void TPrintPage::Paint(QPainter& painter) const {
  for (const auto& step : Steps) {
    painter.save();
    step(painter);
    painter.restore();
  }
}

// With setFullPage(false) the painter's origin is the printable area's corner, which matches
// PixelX and PixelY subtracting the offsets.
TPrintControl::TPrintControl() : Device(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
  // Without a printer the pages go into a PDF file.
  if (QPrinterInfo::availablePrinters().isEmpty()) Device->setOutputFormat(QPrinter::PdfFormat);
  Device->setFullPage(false);
  ReadGeometry();
}

TPrintControl::~TPrintControl() = default;

// The geometry is taken only when the resolution and sheet are positive and the printable area
// lies inside the sheet; otherwise a default TPrinterGeometry is used. Margins are refitted after
// every read because FitMargins depends on the geometry.
void TPrintControl::ReadGeometry() {
  TPrinterGeometry g;
  const int res = Device->resolution();
  const QPageLayout layout = Device->pageLayout();
  const QRect full = layout.fullRectPixels(res);
  const QRect paint = layout.paintRectPixels(res);
  if (res > 0 && full.width() > 0 && full.height() > 0 && full.contains(paint)) {
    g.ResX = g.ResY = res;
    g.PhysWidth = full.width();
    g.PhysHeight = full.height();
    g.PrintWidth = paint.width();
    g.PrintHeight = paint.height();
    g.OffsetX = paint.left() - full.left();
    g.OffsetY = paint.top() - full.top();
  }
  Geo = g;
  SetMargins(MarginInches[0], MarginInches[1], MarginInches[2], MarginInches[3]);
}

void TPrintControl::SetOrientation(int orientation) {
  // Only 1 selects landscape; any other value gives portrait.
  Device->setPageOrientation(orientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
  ReadGeometry();
}

// The inch values are kept so that ReadGeometry can refit them to a new sheet or orientation.
void TPrintControl::SetMargins(double left, double right, double top, double bottom) {
  MarginInches[0] = left;
  MarginInches[1] = right;
  MarginInches[2] = top;
  MarginInches[3] = bottom;
  Margins = FitMargins(Geo, left, right, top, bottom);
}

void TPrintControl::SetHeaderLine(int line, const TPageLine& text) {
  // Line numbers outside 1..MAXPAGELINES are ignored.
  if (line >= 1 && line <= MAXPAGELINES) HeaderLines[static_cast<std::size_t>(line - 1)] = text;
}

void TPrintControl::SetFooterLine(int line, const TPageLine& text) {
  if (line >= 1 && line <= MAXPAGELINES) FooterLines[static_cast<std::size_t>(line - 1)] = text;
}

QFont TPrintControl::PrinterFont(const TFontChoice& choice) const {
  // Sizes in printer pixels, so that the pages keep their look on any device.
  QFont font(choice.Name);
  // Converts points to printer pixels, at least 1. For example, 11 pt at 1200 dpi gives 11·1200/72
  // = 183.3, rounded to 183 px.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(choice.Size * Geo.ResY / 72.0))));
  font.setBold(choice.Bold);
  font.setItalic(choice.Italic);
  return font;
}

// Closes any page left from an earlier job, drops the old pages and rereads the geometry before
// opening the first page.
void TPrintControl::BeginJob() {
  if (PageOpen) ClosePage();
  Pages.clear();
  ReadGeometry();
  X = Y = Indent = 0.0;
  JobOpen = true;
  NewPage();
}

void TPrintControl::NewPage() {
  if (PageOpen) ClosePage();
  Pages.emplace_back();
  PageOpen = true;
  // Each page starts at the top margin; X and Indent are left unchanged.
  Y = TopMargin();
}

// Page lines are drawn while the page is still open, because Text draws nothing on a closed page.
// PageCount at this point is the closing page's own number: closing the third page gives 3.
void TPrintControl::ClosePage() {
  if (!PageOpen) return;
  if (HeaderOn)
    for (const TPageLine& line : HeaderLines)
      if (!line.Text.empty()) DrawPageLine(line, QString::fromStdString(line.Text));
  if (FooterOn)
    for (const TPageLine& line : FooterLines)
      if (!line.Text.empty()) DrawPageLine(line, QString::fromStdString(line.Text));
  if (PageNumber.Enabled)
    DrawPageLine(PageNumber, QString::fromStdString(PageNumberText(PageNumber, PageCount())));
  PageOpen = false;
}

void TPrintControl::DrawPageLine(const TPageLine& line, const QString& text) {
  const QFont font = PrinterFont({QString::fromStdString(line.FontName), line.FontSize, line.Bold, line.Italic});
  // Advance in pixels divided by the horizontal resolution gives inches. line.Y is used as the
  // text's top.
  const double width = QFontMetricsF(font).horizontalAdvance(text) / Geo.ResX;
  double x = LeftMargin();
  if (line.Alignment == paRight)
    x = RightX() - width;
  else if (line.Alignment == paCenter)
    x = (LeftMargin() + RightX() - width) / 2.0;
  Text(x, line.Y, text, font);
}

// The preview runs modally while the pages are still held. The printer path runs only when there
// are pages and rereads the geometry afterwards, since the dialog may change the printer's
// settings. The pages are dropped either way.
bool TPrintControl::EndJob() {
  ClosePage();
  bool ok = true;
  if (Dest == pdPreview) {
    TPreviewForm preview(*this, QApplication::activeWindow());
    RunModal(preview);
  } else if (!Pages.empty()) {
    ok = ChoosePrinter(QApplication::activeWindow(), *Device) && PrintPages(*Device);
    ReadGeometry();
  }
  Pages.clear();
  JobOpen = false;
  return ok;
}

void TPrintControl::Text(double x, double y, const QString& text, const QFont& font) {
  if (!PageOpen || text.isEmpty()) return;
  // The top in y becomes a baseline by adding the font's ascent. The lambda captures by value, so
  // the step outlives the arguments.
  const QPointF at(PixelX(x), PixelY(y) + QFontMetricsF(font).ascent());
  Pages.back().Add([at, text, font](QPainter& p) {
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(at, text);
  });
}

void TPrintControl::WriteAt(double x, double y, const QString& text) {
  // Positions are kept out of the unprintable strip, then Indent is added. Only WriteAt and
  // PrintLine apply Indent.
  x = std::max(x, Geo.OffsetX / Geo.ResX) + Indent;
  y = std::max(y, Geo.OffsetY / Geo.ResY);
  Text(x, y, text, Font());
}

void TPrintControl::PrintLine(const QString& text) {
  WriteAt(LeftMargin(), Y, text);
  NextLine();
}

// Right-aligned at Y without moving to the next line.
void TPrintControl::WriteRight(const QString& text) { Text(RightX() - TextWidth(text), Y, text, Font()); }

void TPrintControl::WriteCentred(const QString& text) {
  Text((LeftMargin() + RightX() - TextWidth(text)) / 2.0, Y, text, Font());
}

void TPrintControl::NextLine() {
  Y += LineHeight();
  // Breaks when the next line would not fit, with 0.05 in of slack. With a 0.2 in line and a limit
  // of 10: Y 9.8 gives 9.95, no break; Y 9.9 gives 10.05, which starts a new page.
  if (AutoBreak && Y + LineHeight() - 0.05 > BottomLimit()) NewPage();
}

void TPrintControl::SkipLines(int n) {
  for (int k = 0; k < n; ++k) NextLine();
}

void TPrintControl::Line(double x1, double y1, double x2, double y2, int width) {
  if (!PageOpen) return;
  const QLineF line(PixelX(x1), PixelY(y1), PixelX(x2), PixelY(y2));
  const double w = width * Geo.PenFactor();
  Pages.back().Add([line, w](QPainter& p) {
    p.setPen(QPen(Qt::black, w, Qt::SolidLine));
    p.drawLine(line);
  });
}

void TPrintControl::Frame(double left, double top, double right, double bottom, int width) {
  if (!PageOpen) return;
  const QRectF r(QPointF(PixelX(left), PixelY(top)), QPointF(PixelX(right), PixelY(bottom)));
  const double w = width * Geo.PenFactor();
  Pages.back().Add([r, w](QPainter& p) {
    p.setPen(QPen(Qt::black, w));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
  });
}

void TPrintControl::ShadedBox(double left, double top, double right, double bottom, int grey) {
  if (!PageOpen) return;
  const QRectF r(QPointF(PixelX(left), PixelY(top)), QPointF(PixelX(right), PixelY(bottom)));
  const QColor colour(grey, grey, grey);
  // A fill without a pen, so the box has no outline.
  Pages.back().Add([r, colour](QPainter& p) { p.fillRect(r, colour); });
}

void TPrintControl::Picture(double left, double top, double right, double bottom, const QByteArray& svg) {
  if (!PageOpen || svg.isEmpty()) return;
  const QRectF r(QPointF(PixelX(left), PixelY(top)), QPointF(PixelX(right), PixelY(bottom)));
  // The SVG is parsed once here, and the shared renderer is kept alive by every copy of the step.
  auto renderer = std::make_shared<QSvgRenderer>(svg);
  Pages.back().Add([r, renderer](QPainter& p) { renderer->render(&p, r); });
}

void TPrintControl::SetFont(const QString& name, int size, bool bold, bool italic) {
  CurrentFont = {name, std::max(1, size), bold, italic};
}

void TPrintControl::SetFont(const QFont& font) {
  // Uses the point size when the font has one; otherwise converts pixels at 96 per inch, so 16 px
  // gives 12 pt.
  const int size = font.pointSize() > 0 ? font.pointSize() : std::max(1, font.pixelSize() * 72 / 96);
  SetFont(font.family(), size, font.bold(), font.italic());
}

void TPrintControl::SaveFont() { SavedFont = CurrentFont; }

void TPrintControl::RestoreFont() { CurrentFont = SavedFont; }

double TPrintControl::LineHeight() const { return QFontMetricsF(Font()).lineSpacing() / Geo.ResY; }

double TPrintControl::TextWidth(const QString& text) const {
  return QFontMetricsF(Font()).horizontalAdvance(text) / Geo.ResX;
}

void TPrintControl::BeginTable(int columns) {
  Table = TTableState{};
  // The count is clamped to 1..MAXTABLECOLUMNS. Columns start with equal widths until SetColumn
  // changes them, and the heading font is the font current at this call.
  Table.Count = std::clamp(columns, 1, MAXTABLECOLUMNS);
  const double width = (RightX() - LeftMargin()) / Table.Count;
  for (int c = 0; c < Table.Count; ++c) {
    Table.Columns[static_cast<std::size_t>(c)].Left = LeftMargin() + c * width;
    Table.Columns[static_cast<std::size_t>(c)].Width = width;
  }
  Table.HeadingFont = CurrentFont;
}

void TPrintControl::SetColumn(int column, double left, double width) {
  if (column < 1 || column > Table.Count) return;
  Table.Columns[static_cast<std::size_t>(column - 1)].Left = left;
  Table.Columns[static_cast<std::size_t>(column - 1)].Width = width;
}

void TPrintControl::SetColumnAlignment(int column, int alignment) {
  if (column >= 1 && column <= Table.Count) Table.Columns[static_cast<std::size_t>(column - 1)].Alignment = alignment;
}

void TPrintControl::SetHeading(int column, int line, const QString& text) {
  if (column >= 1 && column <= Table.Count && line >= 1 && line <= MAXHEADINGLINES)
    Table.Columns[static_cast<std::size_t>(column - 1)].Headings[static_cast<std::size_t>(line - 1)] = text;
}

void TPrintControl::SetShading(bool on, int grey) {
  Table.Shaded = on;
  // With shading off, Grey is reset to white.
  Table.Grey = on ? std::clamp(grey, 0, 255) : 255;
}

// The deepest non-empty heading line over all columns. A two-line heading next to a one-line
// heading gives 2.
int TPrintControl::HeadingLines() const {
  int lines = 0;
  for (int c = 0; c < Table.Count; ++c)
    for (int k = 0; k < MAXHEADINGLINES; ++k)
      if (!Table.Columns[static_cast<std::size_t>(c)].Headings[static_cast<std::size_t>(k)].isEmpty())
        lines = std::max(lines, k + 1);
  return lines;
}

// The headings are printed in the font saved by BeginTable, and the row font is restored at the
// end.
void TPrintControl::PrintTableHeader() {
  Table.Top = Y;
  const int lines = HeadingLines();
  const TFontChoice rowFont = CurrentFont;
  CurrentFont = Table.HeadingFont;
  const double inset = CellInset();
  const double height = lines * LineHeight() + inset;
  auto hasHeading = [this](const TColumn& col) {
    return std::any_of(col.Headings.begin(), col.Headings.end(), [](const QString& h) { return !h.isEmpty(); });
  };
  if (Table.Shaded)
    for (int c = 0; c < Table.Count; ++c) {
      const TColumn& col = Table.Columns[static_cast<std::size_t>(c)];
      if (hasHeading(col)) ShadedBox(col.Left, Y, col.Left + col.Width, Y + height, Table.Grey);
    }
  const double top = Y;
  for (int k = 0; k < lines; ++k) {
    // WriteCell adds the inset back, so line k's top lands at top + k·LineHeight.
    Y = top + k * LineHeight() - inset;
    for (int c = 0; c < Table.Count; ++c)
      WriteCell(c + 1, Table.Columns[static_cast<std::size_t>(c)].Headings[static_cast<std::size_t>(k)]);
  }
  Y = top + height;
  for (int c = 0; c < Table.Count; ++c) {
    const TColumn& col = Table.Columns[static_cast<std::size_t>(c)];
    // A heavy rule under each column that has a heading, or under every column when row lines are
    // on.
    if (hasHeading(col) || (Table.Borders & tbRowLines)) Line(col.Left, Y, col.Left + col.Width, Y, 2);
  }
  // Row lines are measured from here, below the headings.
  Table.RowsTop = Y;
  CurrentFont = rowFont;
}

void TPrintControl::WriteCell(int column, const QString& text) {
  if (column < 1 || column > Table.Count || text.isEmpty()) return;
  const TColumn& col = Table.Columns[static_cast<std::size_t>(column - 1)];
  const QFont font = Font();
  const QFontMetricsF metrics(font);
  // Left and right alignment keep half an average character of padding from the column edge;
  // centred text ignores it.
  const double half = metrics.averageCharWidth() / 2.0 / Geo.ResX;
  const double width = metrics.horizontalAdvance(text) / Geo.ResX;
  double x = col.Left + half;
  if (col.Alignment == paRight)
    x = col.Left + col.Width - half - width;
  else if (col.Alignment == paCenter)
    x = col.Left + (col.Width - width) / 2.0;
  Text(x, Y + CellInset(), text, font);
}

void TPrintControl::NextRow() {
  // Breaks when the next row would not fit. The page's borders are closed first, then the headings
  // are repeated on the new page.
  const double row = LineHeight() + 2.0 * CellInset();
  Y += row;
  if (Y + row > BottomLimit()) {
    DrawTableBorders();
    NewPage();
    PrintTableHeader();
  }
}

void TPrintControl::EndTable() { DrawTableBorders(); }

void TPrintControl::DrawTableBorders() {
  if (Table.Count == 0) return;
  const double left = Table.Columns[0].Left;
  const TColumn& last = Table.Columns[static_cast<std::size_t>(Table.Count - 1)];
  const double right = last.Left + last.Width;
  if (Table.Borders & tbRowLines) {
    const double row = LineHeight() + 2.0 * CellInset();
    // Rules every row height from RowsTop down to Y. The 1e-9 lets a rule at exactly Y survive
    // rounding.
    for (double y = Table.RowsTop + row; y <= Y + 1e-9; y += row) Line(left, y, right, y, 1);
  }
  if (Table.Borders & tbColumnLines)
    for (int c = 1; c < Table.Count; ++c) {
      const double x = Table.Columns[static_cast<std::size_t>(c)].Left;
      Line(x, Table.Top, x, Y, 1);
    }
  if (Table.Borders & tbFrame) Frame(left, Table.Top, right, Y, 2);
}

bool TPrintControl::PrintPages(QPrinter& printer) {
  if (Pages.empty()) return false;
  printer.setDocName(Title);
  QPainter painter;
  if (!painter.begin(&printer)) {
    ShowErrorMessage("No se ha podido imprimir.");
    return false;
  }
  // The pages were composed for the layer's printer; another resolution
  // or printable area is scaled and shifted to it.
  const int res = printer.resolution();
  const QPageLayout layout = printer.pageLayout();
  const QPoint shift = layout.paintRectPixels(res).topLeft() - layout.fullRectPixels(res).topLeft();
  const double scale = res / Geo.ResX;
  std::unique_ptr<QProgressDialog> progress;
  if (ShowProgress) {
    progress = std::make_unique<QProgressDialog>(QString(), QStringLiteral("Cancelar"), 0, PageCount(),
                                                 QApplication::activeWindow());
    progress->setWindowTitle(QStringLiteral("Imprimiendo..."));
    progress->setMinimumDuration(0);
  }
  bool cancelled = false;
  for (int i = 0; i < PageCount(); ++i) {
    if (progress) {
      progress->setLabelText(QStringLiteral("Imprimiendo la página %1 de %2").arg(i + 1).arg(PageCount()));
      progress->setValue(i);
      // Lets the dialog process events so that its cancel button can take effect between pages.
      QApplication::processEvents();
      if (progress->wasCanceled()) {
        cancelled = true;
        break;
      }
    }
    if (i > 0) printer.newPage();
    painter.save();
    painter.translate(Geo.OffsetX * scale - shift.x(), Geo.OffsetY * scale - shift.y());
    painter.scale(scale, scale);
    PaintPage(i, painter);
    painter.restore();
  }
  // A cancelled job is aborted before the painter ends.
  if (cancelled) printer.abort();
  painter.end();
  if (cancelled) ShowInfoMessage("Impresión interrumpida");
  return !cancelled;
}

void ApplyPageSetup(TPrintControl& printer, const TPageSetup& setup) {
  // Orientation must come first, because it rereads the geometry. The margins and the page-line
  // positions from PageLinesOf then use the final sheet.
  printer.SetOrientation(setup.Orientation);
  printer.SetMargins(setup.LeftMargin, setup.RightMargin, setup.TopMargin, setup.BottomMargin);
  const TPageLines lines = PageLinesOf(setup, printer.Geometry().PageHeight());
  printer.SetHeaderLine(1, lines.Header);
  printer.SetHeaderEnabled(lines.Header.Enabled);
  printer.SetFooterLine(1, lines.Footer);
  printer.SetFooterEnabled(lines.Footer.Enabled);
  printer.SetPageNumber(lines.PageNumber);
}

}  // namespace nimb
