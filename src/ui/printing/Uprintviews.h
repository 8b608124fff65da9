// The print jobs of the printable windows: each composes the pages of its
// window on the printing layer (map, graphs, tables, status report,
// statistics report, text files).
#pragma once

#include <QByteArray>
#include <QSizeF>
#include <QString>
#include <QStringList>

class QAbstractItemModel;
class QChartView;
class QFont;
class QWidget;

namespace nimb {

class TPrintControl;
class TMapForm;
class TGraphForm;
class TStatusForm;
class TStatsReportForm;

// An SVG picture of the given size in pixels, as large as fits between the
// margins below the current line with its proportions kept, centred across
// the page.
void PrintPicture(TPrintControl& printer, const QByteArray& svg, const QSizeF& size);
// Text lines, one per printed line, in a font.
void PrintTextLines(TPrintControl& printer, const QStringList& lines, const QFont& font);
// A table of a model in "Times New Roman" 11 point: every page headed by
// the caption, the model's column headings (a heading's lines split at
// line breaks) repeated on every page, as many columns as fit on a page
// and the rest after them.
void PrintItemTable(TPrintControl& printer, const QAbstractItemModel& model, const QString& caption);

void PrintMap(TPrintControl& printer, TMapForm& map);
void PrintChartWindow(TPrintControl& printer, QChartView* chart);
void PrintStatusReport(TPrintControl& printer, TStatusForm& report);
void PrintStatsReport(TPrintControl& printer, TStatsReportForm& report);

// Whether a window can be printed, and its pages composed into the
// current job (false when it is no printable window).
bool CanPrintWindow(QWidget* window);
bool ComposeWindow(TPrintControl& printer, QWidget* window);

// A whole job of a window: the page setup applied by the caller, the
// window's caption as the job's title, to the printer or the preview.
bool PrintWindow(TPrintControl& printer, QWidget* window, int destination);

}  // namespace nimb
