/*
 * Composes the pages of each printable window through TPrintControl. PrintWindow checks the
 * window, sets the destination and title, and opens the job. ComposeWindow then picks a composer
 * by the window's type, and EndJob finishes. Maps and charts become SVG pictures that PrintPicture
 * scales into the space left on the page. Models go through PrintItemTable, which measures the
 * columns, groups them into blocks that fit across the page and prints each block as its own
 * table. Text views become printed lines. Every composer draws from printer.Y downward and needs a
 * job already begun, because drawing does nothing while no page is open.
 */
#include "printing/Uprintviews.h"

#include <QAbstractItemModel>
#include <QChartView>
#include <QFont>
#include <QFontMetricsF>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTabWidget>
#include <QTextBlock>
#include <algorithm>

#include "dialogs/Dviewer.h"
#include "map/Fmap.h"
#include "map/Umappicture.h"
#include "model/Umessages.h"
#include "printing/Xprinter.h"
#include "results/Fgraph.h"
#include "results/Fproplot.h"
#include "results/Fstats.h"
#include "results/Ftable.h"
#include "simulation/Fstatus.h"

namespace nimb {

namespace {

// A column of a printed table: its model column and width in inches.
struct TPrintedColumn {
  // Index of the model column this printed column shows.
  int Column;
  // Widest heading line or cell plus a pad of "MM", capped at the printable width, so one very
  // wide column still gets a block of its own.
  double Width;
};

// An empty header still yields one empty line, because split keeps empty parts. Lines beyond
// MAXHEADINGLINES are dropped here because SetHeading would ignore them.
QStringList HeadingLines(const QAbstractItemModel& model, int column) {
  QStringList lines = model.headerData(column, Qt::Horizontal).toString().split(QLatin1Char('\n'));
  while (lines.size() > MAXHEADINGLINES) lines.removeLast();
  return lines;
}

// Starts a table of the given columns on the current page, under the caption.
void StartTable(TPrintControl& printer, const QAbstractItemModel& model, const QString& caption,
                const std::vector<TPrintedColumn>& block) {
  // The caption is bold. The regular font must be set before BeginTable, which copies the current
  // font as the heading font.
  printer.SetFont(QStringLiteral("Times New Roman"), 11, true);
  printer.PrintLine(caption);
  printer.NextLine();
  printer.SetFont(QStringLiteral("Times New Roman"), 11);
  printer.BeginTable(static_cast<int>(block.size()));
  // Columns are laid side by side from the left margin. For example, widths 1.2 and 0.8 from a
  // margin of 1.0 give lefts of 1.0 and 2.2.
  double x = printer.LeftMargin();
  for (std::size_t k = 0; k < block.size(); ++k) {
    const int c = static_cast<int>(k) + 1;
    printer.SetColumn(c, x, block[k].Width);
    x += block[k].Width;
    const QStringList lines = HeadingLines(model, block[k].Column);
    for (int line = 0; line < lines.size(); ++line) printer.SetHeading(c, line + 1, lines[line]);
    // Alignment comes from the first row only. On an empty model the index is invalid, so the
    // first column falls back to left alignment and the others to centred.
    const QVariant align = model.data(model.index(0, block[k].Column), Qt::TextAlignmentRole);
    printer.SetColumnAlignment(c, align.isValid() && (align.toInt() & Qt::AlignRight) ? paRight
                                  : k == 0                                          ? paLeft
                                                                                    : paCenter);
  }
  // Borders and shading must be set before PrintTableHeader, which draws the shaded heading boxes;
  // the borders are drawn later from these flags. Row lines are not requested.
  printer.SetBorders(tbFrame | tbColumnLines);
  printer.SetShading(true, 225);
  printer.PrintTableHeader();
}

// Qt's SVG renderer draws no fill patterns (the generator writes them for
// hatched brushes, such as subcatchment fills): on the page they become a
// light wash of their colour instead of nothing.
QByteArray WithoutPatterns(const QByteArray& svg) {
  // Captures the six hex colour digits in the pattern reference and writes them back as a plain
  // fill at 0.2 opacity. The expression is static, so it is compiled once.
  static const QRegularExpression pattern(
      QStringLiteral("fill=\"url\\(#fillpattern\\d+_([0-9a-fA-F]{6})\\)\" fill-opacity=\"[0-9.]+\""));
  QString text = QString::fromUtf8(svg);
  text.replace(pattern, QStringLiteral("fill=\"#\\1\" fill-opacity=\"0.2\""));
  return text.toUtf8();
}

}  // namespace

// Returns on an empty size to avoid dividing by zero. Also prints nothing when no width or height
// is left below Y.
void PrintPicture(TPrintControl& printer, const QByteArray& svg, const QSizeF& size) {
  if (size.isEmpty()) return;
  const double left = printer.LeftMargin();
  const double width = printer.RightX() - left;
  const double height = printer.BottomLimit() - printer.Y;
  if (width <= 0.0 || height <= 0.0) return;
  // The smaller ratio keeps the proportions. For example, 6.5 in by 8 in of space and an 800 by
  // 600 px picture give min(0.008125, 0.0133) = 0.008125, so the picture is 6.5 by 4.875 in,
  // placed at the left margin.
  const double scale = std::min(width / size.width(), height / size.height());
  const double w = size.width() * scale;
  const double h = size.height() * scale;
  const double x = left + (width - w) / 2.0;
  printer.Picture(x, printer.Y, x + w, printer.Y + h, WithoutPatterns(svg));
  // Moves the position below the picture so later output does not overlap it.
  printer.Y += h;
}

// Each PrintLine advances a line, so long texts break onto new pages while automatic breaks are
// on.
void PrintTextLines(TPrintControl& printer, const QStringList& lines, const QFont& font) {
  printer.SetFont(font);
  for (const QString& line : lines) printer.PrintLine(line);
}

void PrintItemTable(TPrintControl& printer, const QAbstractItemModel& model, const QString& caption) {
  const int columns = model.columnCount();
  const int rows = model.rowCount();
  // With no columns there is nothing to measure and no block to print.
  if (columns == 0) return;
  // Column widths from their widest heading line or cell.
  printer.SetFont(QStringLiteral("Times New Roman"), 11);
  const double pad = printer.TextWidth(QStringLiteral("MM"));
  std::vector<TPrintedColumn> all;
  for (int c = 0; c < columns; ++c) {
    double width = 0.0;
    for (const QString& line : HeadingLines(model, c)) width = std::max(width, printer.TextWidth(line));
    for (int r = 0; r < rows; ++r) width = std::max(width, printer.TextWidth(model.index(r, c).data().toString()));
    all.push_back({c, std::min(width + pad, printer.RightX() - printer.LeftMargin())});
  }
  // Blocks of columns that fit across the page.
  std::vector<std::vector<TPrintedColumn>> blocks(1);
  double used = 0.0;
  for (const TPrintedColumn& column : all) {
    const bool full = static_cast<int>(blocks.back().size()) == MAXTABLECOLUMNS;
    if (!blocks.back().empty() && (full || used + column.Width > printer.RightX() - printer.LeftMargin())) {
      blocks.emplace_back();
      used = 0.0;
    }
    blocks.back().push_back(column);
    used += column.Width;
  }
  bool first = true;
  for (const auto& block : blocks) {
    // Each block after the first starts on a fresh page.
    if (!first) printer.NewPage();
    first = false;
    StartTable(printer, model, caption, block);
    for (int r = 0; r < rows; ++r) {
      for (std::size_t k = 0; k < block.size(); ++k)
        printer.WriteCell(static_cast<int>(k) + 1, model.index(r, block[k].Column).data().toString());
      // This equals the height NextRow advances, LineHeight + 2·CellInset, since CellInset is
      // LineHeight/3. A 0.2 in line gives a 0.333 in row.
      const double row = printer.LineHeight() * 5.0 / 3.0;
      // Breaks before NextRow would, so the new page gets the caption as well as the headings
      // (NextRow's own break repeats only the headings). The last row never breaks, which avoids
      // an empty trailing page. Y first moves past the current row so the borders include it.
      if (r + 1 < rows && printer.Y + 2.0 * row > printer.BottomLimit()) {
        // Each page is headed by the caption.
        printer.Y += row;
        printer.EndTable();
        printer.NewPage();
        StartTable(printer, model, caption, block);
      } else {
        printer.NextRow();
      }
    }
    printer.EndTable();
  }
}

// The busy cursor object lives until the map picture has been made and placed.
void PrintMap(TPrintControl& printer, TMapForm& map) {
  const TBusyCursor busy;
  printer.SetFont(QStringLiteral("Times New Roman"), 11);
  const TPixelRect& w = map.Map().View.Window();
  // The view window's pixel size gives the picture its proportions.
  PrintPicture(printer, MapPictureSvg(map, true), QSizeF(w.Width(), w.Height()));
}

void PrintChartWindow(TPrintControl& printer, QChartView* chart) {
  // The widget's pixel size sets the aspect ratio used for scaling.
  PrintPicture(printer, ChartSvg(chart), chart->size());
}

void PrintStatusReport(TPrintControl& printer, TStatusForm& report) {
  QStringList lines;
  // Walks the document's blocks so each paragraph becomes one printed line.
  for (QTextBlock b = report.Viewer()->document()->begin(); b.isValid(); b = b.next()) lines << b.text();
  PrintTextLines(printer, lines, report.Viewer()->font());
}

void PrintStatsReport(TPrintControl& printer, TStatsReportForm& report) {
  // Prints only the page currently shown. Any index other than the three named ones prints the
  // frequency chart.
  switch (report.Pages()->currentIndex()) {
    case TStatsReportForm::pgSummary:
      PrintTextLines(printer, report.SummaryView()->toPlainText().split(QLatin1Char('\n')), report.SummaryView()->font());
      break;
    case TStatsReportForm::pgEvents:
      PrintItemTable(printer, *report.EventTable()->model(), report.windowTitle());
      break;
    case TStatsReportForm::pgHistogram: PrintChartWindow(printer, report.HistogramView()); break;
    default: PrintChartWindow(printer, report.FrequencyView()); break;
  }
}

// Must accept the same window types ComposeWindow handles; otherwise PrintWindow could open a job
// that composes nothing.
bool CanPrintWindow(QWidget* window) {
  return qobject_cast<TMapForm*>(window) || qobject_cast<TGraphForm*>(window) ||
         qobject_cast<TStatusForm*>(window) || qobject_cast<TStatsReportForm*>(window) ||
         qobject_cast<TDataViewForm*>(window) || qobject_cast<TTableForm*>(window) ||
         qobject_cast<TProfilePlotForm*>(window);
}

bool ComposeWindow(TPrintControl& printer, QWidget* window) {
  if (auto* map = qobject_cast<TMapForm*>(window)) {
    PrintMap(printer, *map);
  } else if (auto* graph = qobject_cast<TGraphForm*>(window)) {
    PrintChartWindow(printer, graph->ChartView());
  } else if (auto* plot = qobject_cast<TProfilePlotForm*>(window)) {
    PrintChartWindow(printer, plot->ChartView());
  } else if (auto* table = qobject_cast<TTableForm*>(window)) {
    PrintItemTable(printer, *table->TableModel(), table->windowTitle());
  } else if (auto* status = qobject_cast<TStatusForm*>(window)) {
    PrintStatusReport(printer, *status);
  } else if (auto* stats = qobject_cast<TStatsReportForm*>(window)) {
    PrintStatsReport(printer, *stats);
  } else if (auto* viewer = qobject_cast<TDataViewForm*>(window)) {
    PrintTextLines(printer, viewer->ActivePane()->toPlainText().split(QLatin1Char('\n')), viewer->ActivePane()->font());
  } else {
    return false;
  }
  return true;
}

// An unprintable window returns false before any job starts. ComposeWindow's result is ignored
// because the check has already passed, and the return value is EndJob's.
bool PrintWindow(TPrintControl& printer, QWidget* window, int destination) {
  if (!CanPrintWindow(window)) return false;
  printer.SetDestination(destination);
  QString title = window->windowTitle();
  // An untitled window gets the same default title as TPrintControl.
  printer.SetTitle(title.isEmpty() ? QStringLiteral("Sin título") : title);
  printer.BeginJob();
  ComposeWindow(printer, window);
  return printer.EndJob();
}

}  // namespace nimb
