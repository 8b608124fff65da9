/*
 * Checks the results table built from a run of the shared graph test project. BuildTableLayout
 * turns a report request into a caption, time headings, value columns and a span of periods. The
 * text helpers read each cell from the results file when asked. SetUp runs the project, and
 * Request fills a request whose end index covers every result date. Tests cover tables by
 * variable, by object and for the system, missing objects and periods, closed results, project
 * edits made after the layout exists, and copying a block as tab-separated text.
 */
#include <gtest/gtest.h>

#include "inputfile/Uexport.h"
#include "model/Udates.h"
#include "results/Uperiods.h"
#include "results/Utable.h"
#include "results/Uviewvars.h"
#include "test_graph_fixture.h"

using namespace nimb;
using namespace nimb::test;

namespace {

struct TableTest : ::testing::Test {
  // Every test reads the results file this run writes, so a failed run stops the test here.
  void SetUp() override { ASSERT_TRUE(g.Run()); }
  TReportRequest Request(int type, int kind, std::vector<std::string> items, std::vector<int> vars,
                         bool dates = false) {
    TReportRequest r;
    r.ReportType = type;
    r.ObjectType = kind;
    r.Items = std::move(items);
    r.Variables = std::move(vars);
    // The end index at the date count covers every result period unless a test overrides it.
    r.EndDateIndex = static_cast<int>(ResultDates(ResultsFile().Header()).size());
    r.DateTimeDisplay = dates;
    return r;
  }
  TRecorder recorder;
  TGraphProject g;
};

}  // namespace

TEST_F(TableTest, ByVariableReadsEveryCellFromTheResultsFile) {
  // Link flow of C2, W1 and C1; an unknown ID is left out.
  TTableLayout t = BuildTableLayout(g.Project, Request(rtTableByVariable, LINKS, {"C2", "nobody", "W1", "C1"}, {LINKOUTVAR}));
  EXPECT_EQ(t.Caption, "Tabla - Línea Caudal");
  // The unknown ID gives no column, so three value columns follow the time columns.
  ASSERT_EQ(t.ColumnCount(), TIMECOLS + 3);
  EXPECT_EQ(t.TimeHeadings[0], "Días");
  EXPECT_EQ(t.TimeHeadings[1], "Horas");
  EXPECT_EQ(t.Columns[0].Heading, "Línea");
  EXPECT_EQ(t.Columns[0].SubHeading, "C2");
  const TResultsHeader& h = ResultsFile().Header();
  ASSERT_EQ(t.Rows, h.Nperiods);
  // Link file positions: C1 0, C2 1, W1 2; flow is code 0.
  const int fileIndex[] = {1, 2, 0};
  for (int row = 0; row < t.Rows; ++row)
    for (int c = 0; c < 3; ++c)
      EXPECT_EQ(TableValueText(g.Project, t, row, c), FormatViewValue(GraphValue(2, fileIndex[c], 0, row), 2))
          << row << " " << c;
  // Two days of hourly periods: the first ends one hour after the start.
  EXPECT_EQ(TableTimeText(t, 0, 0), "0");
  // Row 0 is the period ending at 01:00:00 of day 0; row 23 ends at midnight, which counts as day
  // 1.
  EXPECT_EQ(TableTimeText(t, 0, 1), "01:00:00");
  EXPECT_EQ(TableTimeText(t, 23, 0), "1");
  EXPECT_EQ(TableTimeText(t, 23, 1), "00:00:00");
  // TableCellText counts the time columns first, so column TIMECOLS + 2 is value column 2.
  EXPECT_EQ(TableCellText(g.Project, t, 5, TIMECOLS + 2), TableValueText(g.Project, t, 5, 2));
}

TEST_F(TableTest, ByVariableShowsNoValueForMissingOrUnreportedObjects) {
  TTableLayout t = BuildTableLayout(g.Project, Request(rtTableByVariable, NODES, {"J2", "J3"}, {NODEOUTVAR}, true));
  EXPECT_EQ(t.Caption, "Tabla - Nudo Nivel");
  EXPECT_EQ(TableValueText(g.Project, t, 3, 0), "#N/A");  // J2 has no value in period 3
  EXPECT_EQ(TableValueText(g.Project, t, 4, 0), FormatViewValue(GraphValue(1, 1, 0, 4), 2));
  EXPECT_EQ(TableValueText(g.Project, t, 4, 1), "#N/A");  // J3 is not reported
  EXPECT_EQ(t.TimeHeadings[0], "Fecha");
  EXPECT_EQ(TableTimeText(t, 22, 0), "03/01/2024");
  EXPECT_EQ(TableTimeText(t, 22, 1), "23:00:00");
  // The period that ends at midnight belongs to the next day.
  EXPECT_EQ(TableTimeText(t, 23, 0), "03/02/2024");
  EXPECT_EQ(TableTimeText(t, 23, 1), "00:00:00");

  // With the results closed, a cell shows N/A without the "#" used for a missing value, and a new
  // layout has no rows.
  CloseResults(g.Project);
  EXPECT_EQ(TableValueText(g.Project, t, 4, 0), "N/A");
  EXPECT_EQ(BuildTableLayout(g.Project, Request(rtTableByVariable, NODES, {"J2"}, {NODEOUTVAR})).Rows, 0);
}

TEST_F(TableTest, ByObjectHasAColumnPerVariableWithItsUnit) {
  TTableLayout t =
      BuildTableLayout(g.Project, Request(rtTableByObject, SUBCATCHMENTS, {"S2"}, {SUBCATCHOUTVAR, SUBCATCHOUTVAR + 3, SUBCATCHQUAL}));
  EXPECT_EQ(t.Caption, "Tabla - Subcuenca S2");
  ASSERT_EQ(t.Columns.size(), 3u);
  EXPECT_EQ(t.Columns[0].Heading, "Lluvia");
  EXPECT_EQ(t.Columns[0].SubHeading, "(" + ViewVarUnits(g.Project, SUBCATCHMENTS, SUBCATCHOUTVAR) + ")");
  EXPECT_EQ(t.Columns[2].Heading, "TSS");
  for (int row : {0, 17, 47}) {
    EXPECT_EQ(TableValueText(g.Project, t, row, 0), FormatViewValue(GraphValue(0, 1, 0, row), 2));
    EXPECT_EQ(TableValueText(g.Project, t, row, 1), FormatViewValue(GraphValue(0, 1, 3, row), 2));
    EXPECT_EQ(TableValueText(g.Project, t, row, 2), FormatViewValue(GraphValue(0, 1, 6, row), 2));
  }
}

TEST_F(TableTest, SystemTableAndSpansCutToTheResults) {
  // The system kind takes no items; its columns are system variables 0, 4 and 12.
  TReportRequest r = Request(rtTableByObject, SYS, {}, {0, 4, 12});
  r.StartDateIndex = 1;
  r.EndDateIndex = 40;  // far beyond the two days of results
  TTableLayout t = BuildTableLayout(g.Project, r);
  EXPECT_EQ(t.Caption, "Tabla - Resultados del Sistema");
  ASSERT_EQ(t.Columns.size(), 3u);
  EXPECT_EQ(t.Columns[2].Heading, "Alamacenamiento");
  // From the period that ends at the second day's midnight to the last one.
  EXPECT_EQ(t.FirstPeriod, 23);
  EXPECT_EQ(t.Rows, 25);
  // Row 0 is period 23 and row 24 is period 47; system values go through FormatFloatFixed with
  // width 7 and 2 decimals, not FormatViewValue.
  EXPECT_EQ(TableValueText(g.Project, t, 0, 1), FormatFloatFixed(GraphValue(3, 0, 4, 23), 7, 2));
  EXPECT_EQ(TableValueText(g.Project, t, 24, 2), FormatFloatFixed(GraphValue(3, 0, 12, 47), 7, 2));
  EXPECT_EQ(TableValueText(g.Project, t, 25, 2), "");  // beyond the rows
}

TEST_F(TableTest, ColumnsFollowTheirObjectsAfterEdits) {
  TTableLayout t = BuildTableLayout(g.Project, Request(rtTableByVariable, NODES, {"O1"}, {NODEOUTVAR}));
  std::string before = TableValueText(g.Project, t, 2, 0);
  // Another node ahead of O1 in its list: the column finds O1 by its ID.
  g.Project.Lists[ocOutfall].Insert(0, "O0", g.Project.NewObject(ocOutfall, "O0"));
  EXPECT_EQ(TableValueText(g.Project, t, 2, 0), before);
  // Index 1 is now O1, so after its removal the column finds no object and shows #N/A.
  g.Project.RemoveItem(ocOutfall, 1);
  EXPECT_EQ(TableValueText(g.Project, t, 2, 0), "#N/A");
}

TEST_F(TableTest, CopyGivesTitleCaptionHeadingsAndTheSelectedBlock) {
  g.Project.TitleLine = "Cuenca de prueba";
  TTableLayout t = BuildTableLayout(g.Project, Request(rtTableByVariable, LINKS, {"C1", "C2", "W1"}, {LINKOUTVAR}));
  TLineList lines;
  // The block covers rows 2 to 3 and columns TIMECOLS + 1 to TIMECOLS + 2, that is C2 and W1 at
  // 03:00 and 04:00. The time columns are copied too, padded to 10, values are padded to 16, and
  // all cells are tab-joined.
  TableCopyLines(g.Project, t, {2, 3, TIMECOLS + 1, TIMECOLS + 2}, lines);
  std::vector<std::string> got = lines.Lines();
  auto pad = [](const std::string& s, std::size_t n) { return PadRight(s, n); };
  auto value = [](int index, int period) { return FormatViewValue(GraphValue(2, index, 0, period), 2); };
  std::vector<std::string> expected = {
      "Cuenca de prueba",
      "Tabla - Línea Caudal",
      pad("", 10) + "\t" + pad("", 10) + "\t" + pad("Línea", 16) + "\t" + pad("Línea", 16),
      pad("Días", 10) + "\t" + pad("Horas", 10) + "\t" + pad("C2", 16) + "\t" + pad("W1", 16),
      pad("0", 10) + "\t" + pad("03:00:00", 10) + "\t" + pad(value(1, 2), 16) + "\t" + pad(value(2, 2), 16),
      pad("0", 10) + "\t" + pad("04:00:00", 10) + "\t" + pad(value(1, 3), 16) + "\t" + pad(value(2, 3), 16),
  };
  EXPECT_EQ(got, expected);

  // A block of time cells only starts at the first value column.
  TLineList timeOnly;
  // Columns 0 to 1 are both time columns, so the copy adds value column 0, C1, for row 0.
  TableCopyLines(g.Project, t, {0, 0, 0, 1}, timeOnly);
  EXPECT_EQ(timeOnly.Lines().back(), pad("0", 10) + "\t" + pad("01:00:00", 10) + "\t" + pad(value(0, 0), 16));
}
