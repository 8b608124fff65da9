// The page setup of a project's printouts: margins, header and footer,
// page numbers and orientation. Every project starts from the defaults;
// the project settings file keeps it in its "Page" section. Also the page
// geometry the printing layer works with: the printer's sheet and
// printable area, the margins fitted to them, and the header, footer and
// page-number lines the page setup gives every printed page.
#pragma once

#include <string>

namespace nimb {

class TIniFile;

enum : int { paLeft = 0, paRight = 1, paCenter = 2 };

// Page-number positions: none, upper left/centre/right, lower left/centre/right.
enum : int {
  pnNone = 0,
  pnUpperLeft = 1,
  pnUpperCenter = 2,
  pnUpperRight = 3,
  pnLowerLeft = 4,
  pnLowerCenter = 5,
  pnLowerRight = 6
};

struct TPageSetup {
  // Margins in inches.
  double LeftMargin = 1.0;
  double RightMargin = 1.0;
  double TopMargin = 1.5;
  double BottomMargin = 1.0;
  std::string HeaderText;
  int HeaderAlignment = paCenter;
  bool HeaderEnabled = true;
  std::string FooterText = "NIMB 5 vE";
  int FooterAlignment = paLeft;
  bool FooterEnabled = true;
  // 0 none, 1-3 upper left/centre/right, 4-6 lower left/centre/right.
  int PageNumbers = 6;
  bool TitleAsHeader = true;
  int Orientation = 0;  // 0 portrait, 1 landscape

  bool operator==(const TPageSetup&) const = default;
};

inline TPageSetup PageSetup;

void ResetPageSetup();

// Missing keys keep the values held; a number out of its range (a negative
// margin, an unknown alignment, position or orientation) takes the default.
void WritePageSetup(TIniFile& ini);
void ReadPageSetup(const TIniFile& ini);

// The title line becomes the header text when the title is printed as header.
void TitleToHeader(TPageSetup& setup, const std::string& titleLine);

// A printer's sheet in its own pixels. Without a printer: portrait letter
// at 300 pixels per inch, all of it printable.
struct TPrinterGeometry {
  double ResX = 300.0;  // pixels per inch across
  double ResY = 300.0;  // and down
  int PhysWidth = 2550;
  int PhysHeight = 3300;
  int PrintWidth = 2550;
  int PrintHeight = 3300;
  int OffsetX = 0;  // unprintable strip on the left
  int OffsetY = 0;  // and at the top

  int OffsetRight() const { return PhysWidth - PrintWidth - OffsetX; }
  int OffsetBottom() const { return PhysHeight - PrintHeight - OffsetY; }
  double PageWidth() const { return PhysWidth / ResX; }    // inches
  double PageHeight() const { return PhysHeight / ResY; }  // inches
  // Every line width is multiplied by this.
  int PenFactor() const;
};

// Margins in printer pixels.
struct TPixelMargins {
  int Left = 0;
  int Right = 0;
  int Top = 0;
  int Bottom = 0;
};

// Margins given in inches, in printer pixels: each at least the
// unprintable strip on its side; a pair whose sum reaches the page size
// falls back to the two strips.
TPixelMargins FitMargins(const TPrinterGeometry& g, double left, double right, double top, double bottom);

// Whether margins in inches leave a print area on the sheet.
bool MarginsLeaveArea(const TPrinterGeometry& g, double left, double right, double top, double bottom);

// A line of text drawn on every page: header, footer or page number.
struct TPageLine {
  bool Enabled = false;
  std::string Text;  // the page number's prefix
  double Y = 0.0;    // inches from the sheet's top edge
  int Alignment = paLeft;
  std::string FontName = "Arial";
  int FontSize = 10;
  bool Bold = false;
  bool Italic = false;
};

struct TPageLines {
  TPageLine Header;
  TPageLine Footer;
  TPageLine PageNumber;
};

// The header, footer and page-number lines of a page setup on a sheet of
// the given height in inches.
TPageLines PageLinesOf(const TPageSetup& setup, double pageHeight);
// The page number as printed: the prefix followed by the number.
std::string PageNumberText(const TPageLine& pageNumber, int page);

}  // namespace nimb
