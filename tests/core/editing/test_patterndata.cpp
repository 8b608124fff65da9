// The time pattern rows, the cross-section shapes and the transect table.
#include <gtest/gtest.h>

#include "editing/Upatterndata.h"
#include "editing/Utsectdata.h"
#include "editing/Uxsectdata.h"
#include "model/Uproject.h"

using namespace nimb;

// Monthly patterns have 12 labels ending in "Dic", and daily patterns have 7 starting on Sunday.
// Hourly patterns run from "12 AM" at index 0 through "12 PM" at index 12 to "11 PM" at index 23.
// Weekend patterns use the same 24 hourly labels.
TEST(PatternRows, LabelsOfEachKind) {
  EXPECT_EQ(PatternRowLabels(ptMonthly).size(), 12u);
  EXPECT_EQ(PatternRowLabels(ptMonthly)[11], "Dic");
  EXPECT_EQ(PatternRowLabels(ptDaily), (std::vector<std::string>{"Dom", "Lun", "Mar", "Mie", "Jue", "Vie", "Sab"}));
  const std::vector<std::string> hours = PatternRowLabels(ptHourly);
  ASSERT_EQ(hours.size(), 24u);
  EXPECT_EQ(hours[0], "12 AM");
  EXPECT_EQ(hours[1], "1 AM");
  EXPECT_EQ(hours[12], "12 PM");
  EXPECT_EQ(hours[23], "11 PM");
  EXPECT_EQ(PatternRowLabels(ptWeekend), hours);
}

TEST(PatternRows, CheckAndStore) {
  // The result is the index of the first entry that is not a number, or -1 if every entry is. A
  // leading blank, as in " 0.5", is accepted, while an empty entry counts as bad, so the second
  // call gives 1. Exponent notation such as "2e-1" is accepted.
  EXPECT_EQ(FirstBadMultiplier({"1.0", " 0.5", "x", ""}), 2);
  EXPECT_EQ(FirstBadMultiplier({"1.0", ""}), 1);
  EXPECT_EQ(FirstBadMultiplier({"1", "2e-1"}), -1);
  TPattern pattern;
  // Stored rows are trimmed, so " 2 " becomes "2", and Count is set to the number of rows. Factors
  // beyond the stored rows, such as index 7 here, hold "1.0".
  StorePatternRows(ptDaily, {"1", " 2 ", "3", "4", "5", "6", "7"}, pattern);
  EXPECT_EQ(pattern.PatternType, ptDaily);
  EXPECT_EQ(pattern.Count, 7);
  EXPECT_EQ(pattern.Factors[1], "2");
  EXPECT_EQ(pattern.Factors[7], "1.0");
}

// FindXsectShape matches keywords in any letter case and returns -1 for an unknown one. Force-main
// footnotes take the equation keyword in any case, with the second argument picking mm (1) or in
// (0). BarrelCount gives 1 for anything that is not a positive whole number, so both "2.5" and "0"
// give 1.
TEST(XsectShapes, TableAndCaptions) {
  ASSERT_EQ(XsectShapes().size(), 25u);
  EXPECT_EQ(FindXsectShape("rect_closed"), XS_RECT_CLOSED);
  EXPECT_EQ(FindXsectShape("DUMMY"), XS_DUMMY);
  EXPECT_EQ(FindXsectShape("SQUARE"), -1);
  EXPECT_EQ(ParamCaption(XS_FILLED_CIRCULAR, 0), "Diámetro");
  EXPECT_EQ(ParamCaption(XS_RECT_CLOSED, 0), "Altura (Prof. Máx.)");
  EXPECT_EQ(ParamCaption(XS_TRAPEZOIDAL, 3), "Pendiente Der.");
  EXPECT_EQ(XsectShapes()[XS_HORSESHOE].Note, "Sección con forma de herradura \"Boston Clásico\".");
  EXPECT_EQ(ForceMainFootnote("h-w", 1), "*Coef. C de Hazen-Williams");
  EXPECT_EQ(ForceMainFootnote("D-W", 1), "*Rugosidad para Ec. Darcy-Weisbach (mm)");
  EXPECT_EQ(ForceMainFootnote("D-W", 0), "*Rugosidad para Ec. Darcy-Weisbach (in)");
  EXPECT_EQ(BarrelCount("3"), 3);
  EXPECT_EQ(BarrelCount("2.5"), 1);
  EXPECT_EQ(BarrelCount("0"), 1);
}

// Each case gives the index of the first required box that fails, or -1. Trapezoids accept a zero
// bottom width but check both side slopes: a blank fourth box fails at 3 even with a width of 2. A
// custom shape needs its first box, while irregular and dummy shapes need none.
TEST(XsectShapes, RequiredParameters) {
  using TBoxes = std::array<std::string, XSECT_PARAMS>;
  struct Case {
    int shape;
    TBoxes boxes;
    int fault;
  };
  const Case cases[] = {
      {XS_CIRCULAR, {"1", "", "", ""}, -1},
      {XS_CIRCULAR, {"", "9", "9", "9"}, 0},        // an empty box reads as 0
      {XS_FORCE_MAIN, {"1", "0", "", ""}, 1},
      {XS_FILLED_CIRCULAR, {"1", "0", "", ""}, 1},
      {XS_RECT_CLOSED, {"1", "0", "", ""}, 1},      // a rectangle needs its width
      {XS_RECT_OPEN, {"1", "2", "", ""}, -1},
      {XS_TRAPEZOIDAL, {"1", "0", "1", "1"}, -1},   // a triangle-bottomed trapezoid
      {XS_TRAPEZOIDAL, {"1", "0", "0", "1"}, 2},
      {XS_TRAPEZOIDAL, {"1", "2", "1", ""}, 3},
      {XS_HORIZ_ELLIPSE, {"1", "0", "", ""}, -1},   // normalised shapes
      {XS_VERT_ELLIPSE, {"1", "0", "", ""}, -1},
      {XS_ARCH, {"1", "0", "", ""}, -1},
      {XS_POWER, {"1", "1", "0", ""}, 2},
      {XS_RECT_ROUND, {"1", "1", "", ""}, 2},
      {XS_MODBASKETHANDLE, {"1", "1", "0", ""}, -1},
      {XS_MODBASKETHANDLE, {"1", "0", "0", ""}, 1},
      {XS_EGG, {"1", "0", "0", "0"}, -1},           // hidden boxes are not checked
      {XS_IRREGULAR, {"", "", "", ""}, -1},
      {XS_CUSTOM, {"", "", "", ""}, 0},
      {XS_DUMMY, {"", "", "", ""}, -1},
      {XS_CIRCULAR, {".", "", "", ""}, 0},
  };
  for (const Case& c : cases) {
    // Copied because FirstBadParam may write into the boxes.
    TBoxes boxes = c.boxes;
    EXPECT_EQ(FirstBadParam(c.shape, boxes), c.fault) << XsectShapes()[c.shape].Keyword;
  }
  // The blanks it reads are written back as "0". It stops at the first fault, so the fourth box
  // stays blank.
  TBoxes boxes = {"1", "", "", ""};
  EXPECT_EQ(FirstBadParam(XS_TRAPEZOIDAL, boxes), 2);
  EXPECT_EQ(boxes, (TBoxes{"1", "0", "0", ""}));
}

TEST(XsectShapes, UnloadedEntries) {
  TProject p;
  TTransect& t = p.AddDataObject<TTransect>(ocTransect, "T1");
  t.MaxDepth = "4.75";
  const std::array<std::string, XSECT_PARAMS> boxes = {"2", "3", "4", "5"};
  // A dummy shape zeroes every value and stores one barrel even when 3 are passed. An irregular
  // shape takes its depth from the named transect, found in any letter case, and gives "N/A" when
  // no transect matches. The name is kept as typed. A custom shape puts the curve name in its
  // second value and at the end, and keeps its barrel count.
  EXPECT_EQ(UnloadXsect(XS_DUMMY, boxes, 3, "x", p), (TXsectData{"DUMMY", "0", "0", "0", "0", "1", ""}));
  EXPECT_EQ(UnloadXsect(XS_IRREGULAR, boxes, 3, "t1", p), (TXsectData{"IRREGULAR", "4.75", "0", "0", "0", "1", "t1"}));
  EXPECT_EQ(UnloadXsect(XS_IRREGULAR, boxes, 3, "T9", p), (TXsectData{"IRREGULAR", "N/A", "0", "0", "0", "1", "T9"}));
  EXPECT_EQ(UnloadXsect(XS_CUSTOM, boxes, 2, "C1", p), (TXsectData{"CUSTOM", "2", "C1", "0", "0", "2", "C1"}));
  EXPECT_EQ(UnloadXsect(XS_TRAPEZOIDAL, boxes, 2, "x", p), (TXsectData{"TRAPEZOIDAL", "2", "3", "4", "5", "2", ""}));
  EXPECT_EQ(UnloadXsect(XS_CIRCULAR, boxes, 1, "", p), (TXsectData{"CIRCULAR", "2", "0", "0", "0", "1", ""}));
}

TEST(TransectTable, Faults) {
  struct Case {
    std::vector<TPointRow> rows;
    int row;
    int column;
    const char* message;
  };
  // Positions must not decrease: 5 after 10 faults row 2, column 0. A row with a blank elevation
  // faults column 1, and one with a blank position faults column 0. A fully blank row is skipped,
  // and equal positions such as 10 and 10 are accepted. With no fault, Row and Column are -1 and
  // Message is empty.
  const Case cases[] = {
      {{{"0", "5"}, {"10", "1"}, {"5", "5"}}, 2, 0, "Las posiciones introducidas están desordenadas."},
      {{{"0", "5"}, {"10", ""}}, 1, 1, "Valor no válido de la altura."},
      {{{"0", "5"}, {"", "3"}}, 1, 0, "Valor no válido de la posición."},
      {{{"0", "5"}, {"", ""}, {"10", "4"}, {"10", "6"}}, -1, -1, ""},
  };
  for (const Case& c : cases) {
    const TCellFault fault = CheckTransectRows(c.rows);
    EXPECT_EQ(fault.Row, c.row);
    EXPECT_EQ(fault.Column, c.column);
    EXPECT_EQ(fault.Message, c.message);
  }
}

TEST(TransectTable, GridValuesAndPreview) {
  TTransect t;
  t.Props = {"0.05", "0.06", "0.03", "10", "40", "2", "100", "1.2"};
  // One value is produced per property row, and row 0 is blank. For example, Props[2] "0.03"
  // appears at TRANSECT_CHANNEL_ROW and Props[7] at row 10. Storing trims " 95 " to "95" in
  // Props[6] and writes a blank row 1 as "0.0" in Props[0].
  std::vector<std::string> values = TransectGridValues(t);
  ASSERT_EQ(values.size(), TransectPropRecords().size());
  EXPECT_EQ(values[0], "");
  EXPECT_EQ(values[TRANSECT_CHANNEL_ROW], "0.03");
  EXPECT_EQ(values[10], "1.2");
  values[1] = "";
  values[9] = " 95 ";
  StoreTransectGridValues(values, t);
  EXPECT_EQ(t.Props[0], "0.0");
  EXPECT_EQ(t.Props[6], "95");

  const std::vector<TPointRow> rows = {{"0", "5"}, {"10.0", "1"}, {"40", "1"}, {"50", "5"}};
  EXPECT_EQ(TransectBankRows(rows, t), (std::pair<int, int>{0, 2}));  // "10" is not "10.0"
  t.Props[3] = "10.0";
  t.Props[4] = "99";
  // Bank stations are matched against position texts. "10.0" now finds row 1, and "99" matches
  // nothing, so the last row, 3, is used.
  EXPECT_EQ(TransectBankRows(rows, t), (std::pair<int, int>{1, 3}));
  // Only rows 1 to 2 are plotted. X is scaled by Props[5] and Y is raised by Props[6], so the
  // point (10.0, 1) becomes 10 × 2 = 20 and 1 + 95 = 96.
  const TPointList points = TransectPlotPoints(rows, t, 1, 2);
  ASSERT_EQ(points.size(), 2u);
  EXPECT_DOUBLE_EQ(points[0].X, 20.0);
  EXPECT_DOUBLE_EQ(points[0].Y, 96.0);
  // With a factor of "0" and an unreadable offset, the point plots unchanged as (10.0, 1.0).
  t.Props[5] = "0";
  t.Props[6] = "x";
  EXPECT_DOUBLE_EQ(TransectPlotPoints(rows, t, 0, 3)[1].X, 10.0);
  EXPECT_DOUBLE_EQ(TransectPlotPoints(rows, t, 0, 3)[1].Y, 1.0);
}
