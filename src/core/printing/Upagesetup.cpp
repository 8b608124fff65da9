/*
 * Keeps the shared PageSetup in step with the "Page" section of the project settings file, and
 * turns a page setup into printer measurements. ReadPageSetup and WritePageSetup move the same
 * thirteen fields through that section. Margin and choice values are read through range checks.
 * FitMargins converts inch margins into printer pixels one axis at a time, and PageLinesOf places
 * the header, footer and page-number lines on a sheet. Only ResetPageSetup, WritePageSetup and
 * ReadPageSetup touch the shared PageSetup; the other functions work on the values passed in.
 */
#include "printing/Upagesetup.h"

#include <algorithm>
#include <cmath>

#include "settings/Uinifile.h"

namespace nimb {

namespace {

const std::string PAGE = "Page";

// Wider than any sheet a printer takes.
constexpr double MAX_MARGIN = 100.0;

double ReadMargin(const TIniFile& ini, const char* key, double held, double def) {
  const double value = ini.ReadFloat(PAGE, key, held);
  return std::isfinite(value) && value >= 0.0 && value <= MAX_MARGIN ? value : def;
}

// Accepts 0..last inclusive; anything else, such as -1 or last+1, becomes def. Alignments pass
// paCenter as last because it is the largest of the three codes.
int ReadChoice(const TIniFile& ini, const char* key, int held, int last, int def) {
  const int value = ini.ReadInteger(PAGE, key, held);
  return value >= 0 && value <= last ? value : def;
}

// Two margins on one axis in pixels: each at least its strip; when their
// sum reaches the sheet, the strips alone.
void FitPair(double a, double b, double res, int minA, int minB, int size, int& outA, int& outB) {
  // Inches times pixels per inch, rounded: 1.0 inch at 300 pixels per inch gives 300 pixels,
  // raised to the strip when the strip is wider.
  outA = std::max(static_cast<int>(std::lround(a * res)), minA);
  outB = std::max(static_cast<int>(std::lround(b * res)), minB);
  // When the pair leaves no printable width, both drop to their strips rather than shrinking in
  // proportion. For example, 5 in + 4 in at 300 pixels per inch is 2700 pixels, which reaches a
  // 2550-pixel sheet.
  if (outA + outB >= size) {
    outA = minA;
    outB = minB;
  }
}

}  // namespace

// Assigning a default-constructed value restores every field's initialiser at once.
void ResetPageSetup() { PageSetup = TPageSetup{}; }

void WritePageSetup(TIniFile& ini) {
  const TPageSetup& p = PageSetup;
  ini.WriteFloat(PAGE, "LeftMargin", p.LeftMargin);
  ini.WriteFloat(PAGE, "RightMargin", p.RightMargin);
  ini.WriteFloat(PAGE, "TopMargin", p.TopMargin);
  ini.WriteFloat(PAGE, "BottomMargin", p.BottomMargin);
  ini.WriteString(PAGE, "HeaderText", p.HeaderText);
  ini.WriteInteger(PAGE, "HeaderAlignment", p.HeaderAlignment);
  ini.WriteBool(PAGE, "HeaderEnabled", p.HeaderEnabled);
  ini.WriteString(PAGE, "FooterText", p.FooterText);
  ini.WriteInteger(PAGE, "FooterAlignment", p.FooterAlignment);
  ini.WriteBool(PAGE, "FooterEnabled", p.FooterEnabled);
  ini.WriteInteger(PAGE, "PageNumbers", p.PageNumbers);
  ini.WriteBool(PAGE, "TitleAsHeader", p.TitleAsHeader);
  ini.WriteInteger(PAGE, "Orientation", p.Orientation);
}

void ReadPageSetup(const TIniFile& ini) {
  const TPageSetup def;
  TPageSetup& p = PageSetup;
  p.LeftMargin = ReadMargin(ini, "LeftMargin", p.LeftMargin, def.LeftMargin);
  p.RightMargin = ReadMargin(ini, "RightMargin", p.RightMargin, def.RightMargin);
  p.TopMargin = ReadMargin(ini, "TopMargin", p.TopMargin, def.TopMargin);
  p.BottomMargin = ReadMargin(ini, "BottomMargin", p.BottomMargin, def.BottomMargin);
  // Text and flag fields take whatever the file holds, with no check.
  p.HeaderText = ini.ReadString(PAGE, "HeaderText", p.HeaderText);
  p.HeaderAlignment = ReadChoice(ini, "HeaderAlignment", p.HeaderAlignment, paCenter, def.HeaderAlignment);
  p.HeaderEnabled = ini.ReadBool(PAGE, "HeaderEnabled", p.HeaderEnabled);
  p.FooterText = ini.ReadString(PAGE, "FooterText", p.FooterText);
  p.FooterAlignment = ReadChoice(ini, "FooterAlignment", p.FooterAlignment, paCenter, def.FooterAlignment);
  p.FooterEnabled = ini.ReadBool(PAGE, "FooterEnabled", p.FooterEnabled);
  // 6 is pnLowerRight, the last page-number position.
  p.PageNumbers = ReadChoice(ini, "PageNumbers", p.PageNumbers, 6, def.PageNumbers);
  p.TitleAsHeader = ini.ReadBool(PAGE, "TitleAsHeader", p.TitleAsHeader);
  // 1 is landscape, the last orientation accepted.
  p.Orientation = ReadChoice(ini, "Orientation", p.Orientation, 1, def.Orientation);
}

void TitleToHeader(TPageSetup& setup, const std::string& titleLine) {
  if (setup.TitleAsHeader) setup.HeaderText = titleLine;
}

// Integer division with a floor of 1: 600 pixels per inch gives 2, while 599 or 150 gives 1.
int TPrinterGeometry::PenFactor() const { return std::max(1, static_cast<int>(ResY) / 300); }

TPixelMargins FitMargins(const TPrinterGeometry& g, double left, double right, double top, double bottom) {
  TPixelMargins m;
  // The horizontal pair uses ResX and the left and right strips, the vertical pair ResY and the
  // top and bottom strips; each axis falls back on its own.
  FitPair(left, right, g.ResX, g.OffsetX, g.OffsetRight(), g.PhysWidth, m.Left, m.Right);
  FitPair(top, bottom, g.ResY, g.OffsetY, g.OffsetBottom(), g.PhysHeight, m.Top, m.Bottom);
  return m;
}

bool MarginsLeaveArea(const TPrinterGeometry& g, double left, double right, double top, double bottom) {
  // Compared in inches against the whole sheet, not the printable area; the default geometry is
  // 8.5 by 11 inches.
  return left + right < g.PageWidth() && top + bottom < g.PageHeight();
}

TPageLines PageLinesOf(const TPageSetup& s, double pageHeight) {
  TPageLines lines;
  // The header sits half an inch above the top margin in bold 14 pt. The footer sits half an inch
  // above the sheet's bottom edge in bold italic 10 pt.
  lines.Header = {s.HeaderEnabled, s.HeaderText, s.TopMargin - 0.5, s.HeaderAlignment, "Arial", 14, true, false};
  lines.Footer = {s.FooterEnabled, s.FooterText, pageHeight - 0.5, s.FooterAlignment, "Arial", 10, true, true};
  TPageLine& n = lines.PageNumber;
  n.Enabled = s.PageNumbers != pnNone;
  n.Text = "Página ";
  // Positions 1 and 4 align left, 2 and 5 centre; 3, 6, none and any other value fall to the
  // right.
  switch (s.PageNumbers) {
    case pnUpperLeft:
    case pnLowerLeft: n.Alignment = paLeft; break;
    case pnUpperCenter:
    case pnLowerCenter: n.Alignment = paCenter; break;
    default: n.Alignment = paRight; break;
  }
  // Positions 1 to 3 sit half an inch below the top edge; all others sit at the footer's height.
  n.Y = s.PageNumbers >= pnUpperLeft && s.PageNumbers <= pnUpperRight ? 0.5 : pageHeight - 0.5;
  return lines;
}

// No padding: page 3 gives the fixed prefix followed by "3".
std::string PageNumberText(const TPageLine& pageNumber, int page) { return pageNumber.Text + std::to_string(page); }

}  // namespace nimb
