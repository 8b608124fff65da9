// The curve kinds, the order check, the curve file and the preview
// outlines.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numbers>

#include "Recorder.h"
#include "editing/Ucurvedata.h"
#include "model/Ucategories.h"

using namespace nimb;

// Each row gives a category, a pump type and a units flag, and the word, stored type, column
// headings and cell style expected for them. A '\r' splits a heading into two lines. The flag
// gives metres when 1 and feet when 0, and flow headings use the units passed, here LPS.
TEST(CurveKinds, WordsHeadingsAndStoredTypes) {
  struct Case {
    int cat;
    int pump;
    int units;
    const char* word;
    const char* stored;
    const char* x;
    const char* y;
    TNumEditStyle style;
  };
  // Only the tidal curve gets esNumber; every other row expects esPosNumber.
  const Case cases[] = {
      {ocControlCurve, 0, 1, "control", "Control", "Variable\rValor", "Control\rPosición", esPosNumber},
      {ocDiversionCurve, 0, 1, "división", "Diversion", "Caudal\r(LPS)", "Caudal Salida\r(LPS)", esPosNumber},
      {ocPumpCurve, 1, 0, "bomba", "Pump1", "Volumen\r(pie^3)", "Caudal\r(LPS)", esPosNumber},
      {ocPumpCurve, 2, 1, "bomba", "Pump2", "Nivel\r(m)", "Caudal\r(LPS)", esPosNumber},
      {ocPumpCurve, 3, 1, "bomba", "Pump3", "Altura\r(m)", "Caudal\r(LPS)", esPosNumber},
      {ocPumpCurve, 4, 0, "bomba", "Pump4", "Nivel\r(pie)", "Caudal\r(LPS)", esPosNumber},
      {ocRatingCurve, 0, 0, "descarga", "Rating", "Altura\r(pie)", "Caudal Salida\r(LPS)", esPosNumber},
      {ocShapeCurve, 0, 1, "geometría", "Shape", "Nivel /\rNivel Lleno", "Ancho /\rNivel Lleno", esPosNumber},
      {ocStorageCurve, 0, 1, "almacenamiento", "Storage", "Nivel\r(m)", "Área\r(m2)", esPosNumber},
      {ocStorageCurve, 0, 0, "almacenamiento", "Storage", "Nivel\r(pie)", "Área\r(pie^2)", esPosNumber},
      {ocTidalCurve, 0, 0, "marea", "Tidal", "Hora\rdel día", "Nivel Marea\r(pie)", esNumber},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CurveKindWord(c.cat), c.word);
    EXPECT_EQ(CurveStoredType(c.cat, c.pump), c.stored);
    EXPECT_EQ(CurveXHeading(c.cat, c.pump, "LPS", c.units), c.x);
    EXPECT_EQ(CurveYHeading(c.cat, "LPS", c.units), c.y);
    EXPECT_EQ(CurveCellStyle(c.cat), c.style);
  }
}

// In FirstUnorderedRow, the row with X "x" is passed over and the last, blank row is ignored, so
// 0.5 after 1 is the first out of order, at index 3. Equal X values count as ordered. A negative
// first X is reported at index 0.
TEST(CurveKinds, OrderCheckAndStoredCurve) {
  const std::vector<TPointRow> rows = {{"0", "0"}, {"1", "10"}, {"x", "5"}, {"0.5", "12"}, {"", ""}};
  EXPECT_EQ(FirstUnorderedRow(rows), 3);
  EXPECT_EQ(FirstUnorderedRow({{"0", "1"}, {"0", "2"}, {"3", "3"}}), -1);
  EXPECT_EQ(FirstUnorderedRow({{"-1", "1"}}), 0);  // X values start from 0
  // The question uses only the first line of the heading, the text before '\r'.
  EXPECT_EQ(UnorderedQuestion("Altura\r(m)"),
            " Los valores de Altura no están en orden ascendente. ¿Aceptar los datos en cualquier caso?");

  // The X text is stored as given, "x" included, and the blank last row is dropped. The pump type
  // is kept only for a pump curve, so a rating curve stores 0.
  TCurve curve;
  StoreCurveRows(rows, ocPumpCurve, 2, curve);
  EXPECT_EQ(curve.CurveType, "Pump2");
  EXPECT_EQ(curve.PumpType, 2);
  EXPECT_EQ(curve.XValues, (std::vector<std::string>{"0", "1", "x", "0.5"}));
  StoreCurveRows(rows, ocRatingCurve, 2, curve);
  EXPECT_EQ(curve.CurveType, "Rating");
  EXPECT_EQ(curve.PumpType, 0);
}

// The written rows include a padded X and a row with an empty Y. Three rows read back, so the row
// with no Y is gone and the padding is trimmed. The read also replaces the "old" row already in
// the vector.
TEST(CurveFile, SavedCurveReadsBack) {
  test::TRecorder recorder;
  const std::string file = test::ScratchFolder() + "curva.dat";
  const std::vector<TPointRow> rows = {{"0", "0"}, {" 1.5 ", "2"}, {"3", ""}, {"4", "8.25"}};
  ASSERT_TRUE(WriteCurveFile(file, "Curva de la bomba Nº 2", rows));
  std::string description;
  std::vector<TPointRow> back = {{"old", "old"}};
  ASSERT_TRUE(ReadCurveFile(file, 100, description, back));
  EXPECT_EQ(description, "Curva de la bomba Nº 2");
  ASSERT_EQ(back.size(), 3u);
  EXPECT_EQ(back[1].X, "1.5");
  EXPECT_EQ(back[2].Y, "8.25");
  EXPECT_TRUE(recorder.Messages.empty());
}

// The first line is skipped and the second is the description. X is the first word of a row and Y
// is the rest after the blanks, as "2 3" shows, and a tab also separates. A line with no blank
// gives no row. The limit of 2 stops the read before "6 7".
TEST(CurveFile, ReadingRules) {
  const std::string file = test::ScratchFolder() + "otra.dat";
  std::ofstream(file, std::ios::binary) << "cualquier cosa\r\nDescripción\r\n 1   2 3 \r\nsinblanco\r\n4\t5\r\n6 7\r\n";
  std::string description;
  std::vector<TPointRow> rows;
  ASSERT_TRUE(ReadCurveFile(file, 2, description, rows));
  EXPECT_EQ(description, "Descripción");
  ASSERT_EQ(rows.size(), 2u);  // the table's rows run out
  EXPECT_EQ(rows[0].X, "1");
  EXPECT_EQ(rows[0].Y, "2 3");
  EXPECT_EQ(rows[1].X, "4");
  EXPECT_EQ(rows[1].Y, "5");
  // A failed read leaves the rows as they were.
  EXPECT_FALSE(ReadCurveFile(file + ".no", 10, description, rows));
  EXPECT_EQ(rows.size(), 2u);
}

// The failure is also reported as exactly one error message.
TEST(CurveFile, UnwritableFileIsTold) {
  test::TRecorder recorder;
  EXPECT_FALSE(WriteCurveFile("/no/such/folder/c.dat", "", {{"1", "2"}}));
  ASSERT_EQ(recorder.Messages.size(), 1u);
  EXPECT_EQ(recorder.Messages[0].Kind, TMsgKind::mtError);
}

namespace {
std::vector<std::pair<double, double>> Pairs(const TPointList& points) {
  std::vector<std::pair<double, double>> pairs;
  for (const TGraphPoint& p : points) pairs.emplace_back(p.X, p.Y);
  return pairs;
}
using TPairs = std::vector<std::pair<double, double>>;
}  // namespace

// The row whose X does not parse is dropped in every form. Type 3 swaps the axes. Types 1 and 2
// draw steps: each Y is held from the previous X, starting at 0, up to the row's own X.
TEST(CurvePreview, PumpCurves) {
  const std::vector<TPointRow> rows = {{"1", "10"}, {"bad", "1"}, {"3", "6"}};
  EXPECT_EQ(Pairs(CurvePlotPoints(rows, 0)), (TPairs{{1, 10}, {3, 6}}));
  EXPECT_EQ(Pairs(CurvePlotPoints(rows, 3)), (TPairs{{10, 1}, {6, 3}}));
  EXPECT_EQ(Pairs(CurvePlotPoints(rows, 1)), (TPairs{{0, 10}, {1, 10}, {1, 6}, {3, 6}}));
  EXPECT_EQ(Pairs(CurvePlotPoints(rows, 2)), (TPairs{{0, 10}, {1, 10}, {1, 6}, {3, 6}}));
}

// Each area is that of a circle, so the radius is the square root of area over pi: π gives 1 and
// 4π gives 2. The outline runs from the top left through the depths down to the origin and back up
// the right.
TEST(CurvePreview, StorageTank) {
  const double a = std::numbers::pi;  // radius 1
  const std::vector<TPointRow> rows = {{"1", std::to_string(a)}, {"2", std::to_string(4 * a)}};
  const TPairs outline = Pairs(StorageOutline(rows));
  ASSERT_EQ(outline.size(), 5u);
  EXPECT_NEAR(outline[0].first, -2.0, 1e-6);
  EXPECT_EQ(outline[0].second, 2.0);
  EXPECT_NEAR(outline[1].first, -1.0, 1e-6);
  EXPECT_EQ(outline[2], (std::pair<double, double>{0, 0}));
  EXPECT_NEAR(outline[4].first, 2.0, 1e-6);
  // A first depth of 0 needs no point on the axis.
  EXPECT_EQ(StorageOutline({{"0", "1"}, {"1", "1"}}).size(), 4u);
}

// Each row is a depth with a width, placed at ± half the width. {0.5, 1} gives ±0.5 at 0.5 and
// {0.8, 0.5} gives ±0.25 at 0.8. The outline goes down the left, through the origin, up the right,
// adds the top point (0, 1) and ends where it began.
TEST(CurvePreview, ShapeOutlineIsClosed) {
  EXPECT_EQ(Pairs(ShapeOutline({{"0.5", "1"}, {"0.8", "0.5"}})),
            (TPairs{{-0.25, 0.8}, {-0.5, 0.5}, {0, 0}, {0.5, 0.5}, {0.25, 0.8}, {0, 1}, {-0.25, 0.8}}));
  EXPECT_EQ(Pairs(ShapeOutline({{"0", "1"}, {"1", "1"}})), (TPairs{{-0.5, 1}, {-0.5, 0}, {0.5, 0}, {0.5, 1}, {-0.5, 1}}));

  // A narrow outline in a wide chart: the horizontal axis follows the chart.
  TShapeAxes axes = ShapeAxisRanges(ShapeOutline({{"0", "1"}, {"1", "1"}}), 400, 250);
  // For a 400-by-250 chart, the outline 1 wide is given an X range of 2 and a Y range that starts
  // a little below 0.
  EXPECT_DOUBLE_EQ(axes.XMax, 1.0);
  EXPECT_DOUBLE_EQ(axes.XMin, -1.0);
  EXPECT_DOUBLE_EQ(axes.YMin, -0.025);
  // A wide outline: the vertical axis grows instead.
  axes = ShapeAxisRanges(ShapeOutline({{"0", "8"}, {"1", "8"}}), 400, 250);
  // The outline 8 wide keeps X at ±4, and Y spans 4.
  EXPECT_DOUBLE_EQ(axes.XMin, -4.0);
  EXPECT_DOUBLE_EQ(axes.XMax, 4.0);
  EXPECT_DOUBLE_EQ(axes.YMax - axes.YMin, 4.0);
}
