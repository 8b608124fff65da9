// The printing layer: every printable window composes its print job here,
// page by page, in inches from the sheet's edges. The pages are held in
// memory until the job ends; they then go to the printer (or a PDF file)
// or to the print preview window, from which they can still be printed.
// Header, footer and page number are drawn on each page as it closes.
#pragma once

#include <QByteArray>
#include <QFont>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "printing/Upagesetup.h"

class QPainter;
class QPrinter;
class QWidget;

namespace nimb {

enum TPrintDestination : int { pdPrinter = 0, pdPreview = 1 };

// Border flags of a printed table.
enum TTableBorder : int { tbFrame = 1, tbColumnLines = 2, tbRowLines = 4 };

constexpr int MAXTABLECOLUMNS = 20;
constexpr int MAXHEADINGLINES = 5;
constexpr int MAXPAGELINES = 5;

// One page picture: drawing steps in printer pixels with the origin at the
// printable area's top-left corner.
class TPrintPage {
 public:
  void Add(std::function<void(QPainter&)> step) { Steps.push_back(std::move(step)); }
  void Paint(QPainter& painter) const;

 private:
  std::vector<std::function<void(QPainter&)>> Steps;
};

class TPrintControl {
 public:
  TPrintControl();
  ~TPrintControl();
  TPrintControl(const TPrintControl&) = delete;
  TPrintControl& operator=(const TPrintControl&) = delete;

  QPrinter& Printer() { return *Device; }
  const TPrinterGeometry& Geometry() const { return Geo; }
  // Reads the sheet, printable area and resolution of the printer.
  void ReadGeometry();

  // Job settings, set one by one before a job.
  void SetDestination(int destination) { Dest = destination; }
  int Destination() const { return Dest; }
  void SetTitle(const QString& title) { Title = title; }
  const QString& JobTitle() const { return Title; }
  void SetOrientation(int orientation);
  // Margins in inches (each at least the unprintable strip on its side).
  void SetMargins(double left, double right, double top, double bottom);
  // Lines 1..5 of the header and footer.
  void SetHeaderLine(int line, const TPageLine& text);
  void SetFooterLine(int line, const TPageLine& text);
  void SetHeaderEnabled(bool on) { HeaderOn = on; }
  void SetFooterEnabled(bool on) { FooterOn = on; }
  void SetPageNumber(const TPageLine& number) { PageNumber = number; }
  void SetAutoPageBreak(bool on) { AutoBreak = on; }
  void SetShowProgress(bool on) { ShowProgress = on; }
  // True from BeginJob until the pages are printed or previewed.
  bool Printing() const { return JobOpen; }

  // Job control.
  void BeginJob();
  void NewPage();
  // Closes the last page; shows the preview or prints, then lets the
  // pages go. False when the printing failed or was cancelled.
  bool EndJob();

  // Margins and limits in inches.
  double LeftMargin() const { return Margins.Left / Geo.ResX; }
  double RightX() const { return Geo.PageWidth() - Margins.Right / Geo.ResX; }
  double TopMargin() const { return Margins.Top / Geo.ResY; }
  double BottomLimit() const { return Geo.PageHeight() - Margins.Bottom / Geo.ResY; }
  double PageWidth() const { return Geo.PageWidth(); }

  // The current position in inches, and the indentation added to every X.
  double X = 0.0;
  double Y = 0.0;
  double Indent = 0.0;

  // Drawing on the current page (nothing while no page is open).
  void PrintLine(const QString& text);
  void WriteAt(double x, double y, const QString& text);
  void WriteRight(const QString& text);
  void WriteCentred(const QString& text);
  void NextLine();
  void SkipLines(int n);
  void Line(double x1, double y1, double x2, double y2, int width);
  void Frame(double left, double top, double right, double bottom, int width);
  void ShadedBox(double left, double top, double right, double bottom, int grey);
  // An SVG picture stretched into the rectangle.
  void Picture(double left, double top, double right, double bottom, const QByteArray& svg);

  // The current font; line height and cell inset follow it.
  void SetFont(const QString& name, int size, bool bold = false, bool italic = false);
  void SetFont(const QFont& font);
  void SaveFont();
  void RestoreFont();
  // Height of a line of the current font (text height and leading), in inches.
  double LineHeight() const;
  // Width of a text in the current font, in inches.
  double TextWidth(const QString& text) const;

  // Tables.
  void BeginTable(int columns);
  void SetColumn(int column, double left, double width);
  void SetColumnAlignment(int column, int alignment);
  void SetHeading(int column, int line, const QString& text);
  void SetBorders(int flags) { Table.Borders = flags; }
  void SetShading(bool on, int grey = 225);
  void PrintTableHeader();
  void WriteCell(int column, const QString& text);
  void NextRow();
  void EndTable();

  // The pages of the job (kept until it ends).
  int PageCount() const { return static_cast<int>(Pages.size()); }
  // Draws page i on a painter whose origin is the printable area's corner
  // and whose unit is one printer pixel.
  void PaintPage(int i, QPainter& painter) const { Pages[static_cast<std::size_t>(i)].Paint(painter); }
  // Prints every page on a printer (or into its PDF file); false when it
  // failed or was cancelled.
  bool PrintPages(QPrinter& printer);

 private:
  // A font by name and size in points.
  struct TFontChoice {
    QString Name = QStringLiteral("Courier New");
    int Size = 10;
    bool Bold = false;
    bool Italic = false;
  };
  struct TColumn {
    double Left = 0.0;
    double Width = 0.0;
    std::array<QString, MAXHEADINGLINES> Headings;
    int Alignment = paCenter;
  };
  struct TTableState {
    int Count = 0;
    std::array<TColumn, MAXTABLECOLUMNS> Columns;
    int Borders = 0;
    bool Shaded = false;
    int Grey = 255;
    TFontChoice HeadingFont;
    double Top = 0.0;        // the table's top on this page
    double RowsTop = 0.0;    // below its headings
  };

  void ClosePage();
  void DrawPageLine(const TPageLine& line, const QString& text);
  // A text at a place in inches with its top at y.
  void Text(double x, double y, const QString& text, const QFont& font);
  double PixelX(double inches) const { return inches * Geo.ResX - Geo.OffsetX; }
  double PixelY(double inches) const { return inches * Geo.ResY - Geo.OffsetY; }
  QFont PrinterFont(const TFontChoice& choice) const;
  QFont Font() const { return PrinterFont(CurrentFont); }
  double CellInset() const { return LineHeight() / 3.0; }
  void DrawTableBorders();
  int HeadingLines() const;

  std::unique_ptr<QPrinter> Device;
  TPrinterGeometry Geo;
  int Dest = pdPrinter;
  QString Title = QStringLiteral("Sin título");
  double MarginInches[4] = {1.0, 1.0, 1.5, 1.0};
  TPixelMargins Margins;
  std::array<TPageLine, MAXPAGELINES> HeaderLines;
  std::array<TPageLine, MAXPAGELINES> FooterLines;
  TPageLine PageNumber;
  bool HeaderOn = false;
  bool FooterOn = false;
  bool AutoBreak = true;
  bool ShowProgress = true;
  bool JobOpen = false;
  bool PageOpen = false;
  TFontChoice CurrentFont;
  TFontChoice SavedFont;
  TTableState Table;
  std::vector<TPrintPage> Pages;
};

// The one path by which a print job asks for its printer (or PDF file)
// before printing. The desktop shows the print dialog; tests answer.
using TPrinterChooser = std::function<bool(QWidget* parent, QPrinter& printer)>;
// Installs a chooser; an empty one restores the print dialog.
void SetPrinterChooser(TPrinterChooser chooser);
bool ChoosePrinter(QWidget* parent, QPrinter& printer);

// Applies a project's page setup to the printing layer: orientation,
// margins, header, footer and page number.
void ApplyPageSetup(TPrintControl& printer, const TPageSetup& setup);

}  // namespace nimb
