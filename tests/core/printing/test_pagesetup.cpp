/*
 * Checks the page setup helpers: copying the project title into the header, fitting the requested
 * margins in inches to the printer's unprintable strips in pixels, and placing the header, footer
 * and page number lines on the page.
 */
#include <gtest/gtest.h>

#include "printing/Upagesetup.h"

using namespace nimb;

TEST(PageSetup, TitleBecomesTheHeaderOnlyWhenAsked) {
  TPageSetup s;
  s.HeaderText = "propio";
  // With TitleAsHeader left as it is, the title replaces the header text. Once it is false, the
  // header stays.
  TitleToHeader(s, "Proyecto Sur");
  EXPECT_EQ(s.HeaderText, "Proyecto Sur");
  s.TitleAsHeader = false;
  TitleToHeader(s, "Otro");
  EXPECT_EQ(s.HeaderText, "Proyecto Sur");
}

TEST(PageGeometry, MarginsAreRaisedToTheStripsAndImpossiblePairsFallBack) {
  TPrinterGeometry g;  // 300 dpi letter with strips of 0.2" left, 0.1" top, 0.3" right, 0.4" bottom
  g.OffsetX = 60;
  g.OffsetY = 30;
  g.PrintWidth = g.PhysWidth - 60 - 90;
  g.PrintHeight = g.PhysHeight - 30 - 120;
  // The right and bottom strips are what remains of the physical size after the offset and the
  // printable area: 90 and 120 pixels.
  EXPECT_EQ(g.OffsetRight(), 90);
  EXPECT_EQ(g.OffsetBottom(), 120);
  // At 300 dpi: left 0" is raised to the 60 px strip, right 1" is 300 px, top 1.5" is 450 px, and
  // bottom 0" is raised to 120 px.
  TPixelMargins m = FitMargins(g, 0.0, 1.0, 1.5, 0.0);
  EXPECT_EQ(m.Left, 60);
  EXPECT_EQ(m.Right, 300);
  EXPECT_EQ(m.Top, 450);
  EXPECT_EQ(m.Bottom, 120);
  // Left and right together take the whole 8.5" width, so both fall back to the strips.
  m = FitMargins(g, 5.0, 3.5, 1.0, 1.0);  // 8.5" of 8.5": the strips
  EXPECT_EQ(m.Left, 60);
  EXPECT_EQ(m.Right, 90);
  EXPECT_EQ(m.Top, 300);
  EXPECT_TRUE(MarginsLeaveArea(g, 4.0, 4.0, 5.0, 5.0));
  // 4 + 4.5 = 8.5" leaves no width, and 6 + 5 = 11" leaves no height.
  EXPECT_FALSE(MarginsLeaveArea(g, 4.0, 4.5, 1.0, 1.0));
  EXPECT_FALSE(MarginsLeaveArea(g, 1.0, 1.0, 6.0, 5.0));
  EXPECT_EQ(g.PenFactor(), 1);
  g.ResY = 1200;
  // Quadrupling the resolution from 300 to 1200 dpi quadruples the pen factor.
  EXPECT_EQ(g.PenFactor(), 4);
}

TEST(PageGeometry, HeaderFooterAndPageNumberLines) {
  TPageSetup s;
  s.HeaderText = "Red";
  s.TopMargin = 2.0;
  const double height = 11.0;
  struct TCase {
    int Position;
    int Alignment;
    double Y;
  };
  // Upper positions sit 0.5" from the top. Lower ones sit 0.5" above the 11" page bottom, at 10.5.
  for (const TCase& c : {TCase{pnUpperLeft, paLeft, 0.5}, TCase{pnUpperCenter, paCenter, 0.5},
                         TCase{pnUpperRight, paRight, 0.5}, TCase{pnLowerLeft, paLeft, 10.5},
                         TCase{pnLowerCenter, paCenter, 10.5}, TCase{pnLowerRight, paRight, 10.5}}) {
    s.PageNumbers = c.Position;
    TPageLines lines = PageLinesOf(s, height);
    EXPECT_TRUE(lines.PageNumber.Enabled);
    EXPECT_EQ(lines.PageNumber.Alignment, c.Alignment) << c.Position;
    EXPECT_DOUBLE_EQ(lines.PageNumber.Y, c.Y) << c.Position;
  }
  EXPECT_EQ(PageNumberText(PageLinesOf(s, height).PageNumber, 3), "Página 3");
  s.PageNumbers = pnNone;
  TPageLines lines = PageLinesOf(s, height);
  EXPECT_FALSE(lines.PageNumber.Enabled);
  // The header sits 0.5" above the 2" top margin, at 1.5. It is bold, 14 point and centred.
  EXPECT_DOUBLE_EQ(lines.Header.Y, 1.5);
  EXPECT_EQ(lines.Header.FontSize, 14);
  EXPECT_TRUE(lines.Header.Bold);
  EXPECT_EQ(lines.Header.Alignment, paCenter);
  EXPECT_DOUBLE_EQ(lines.Footer.Y, 10.5);
  EXPECT_TRUE(lines.Footer.Bold && lines.Footer.Italic);
  EXPECT_EQ(lines.Footer.Text, "NIMB 5 vE");
}
