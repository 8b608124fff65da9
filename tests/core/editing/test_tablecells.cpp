// Blocks of cells as spreadsheets copy them, point rows, and the name
// check of data objects.
#include <gtest/gtest.h>

#include "editing/Uobjname.h"
#include "editing/Utablecells.h"
#include "model/Uproject.h"

using namespace nimb;

// Lines may end in CRLF or LF and cells split on tabs; a final line break adds no row, a blank
// line inside the text is one empty cell, and text holding only a line break gives no rows.
// Joining and splitting again returns the same block, empty cells included.
TEST(CellBlock, SplitsLinesAndTabs) {
  EXPECT_EQ(SplitCellBlock("1\t2\r\n3\t4\r\n"), (TCellBlock{{"1", "2"}, {"3", "4"}}));
  EXPECT_EQ(SplitCellBlock("1\t\t3\n\n5"), (TCellBlock{{"1", "", "3"}, {""}, {"5"}}));
  EXPECT_EQ(SplitCellBlock("7"), (TCellBlock{{"7"}}));
  EXPECT_TRUE(SplitCellBlock("").empty());
  EXPECT_TRUE(SplitCellBlock("\r\n").empty());
  const TCellBlock block = {{"01/15/2008", "0:00", "1.5"}, {"", "2", ""}};
  EXPECT_EQ(SplitCellBlock(JoinCellBlock(block)), block);
}

TEST(CellBlock, PointRowsKeepOnlyCompletePoints) {
  const std::vector<TPointRow> rows = {{" 0 ", "1"}, {"2", ""}, {"", "3"}, {"4", " 5"}};
  std::vector<std::string> xs = {"old"}, ys;
  // StorePointRows replaces what the vectors held, trims each cell and drops rows missing an X or
  // a Y, so four rows give the two points (0, 1) and (4, 5); PointRows pairs them back.
  StorePointRows(rows, xs, ys);
  EXPECT_EQ(xs, (std::vector<std::string>{"0", "4"}));
  EXPECT_EQ(ys, (std::vector<std::string>{"1", "5"}));
  const std::vector<TPointRow> back = PointRows(xs, ys);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[1].X, "4");
  EXPECT_EQ(back[1].Y, "5");
}

TEST(ObjectName, BlankTakenAndTokenBreakingNames) {
  TProject p;
  p.AddDataObject<TCurve>(ocPumpCurve, "Bomba1");
  p.AddDataObject<TCurve>(ocTidalCurve, "Marea");
  p.AddDataObject<TTimeSeries>(ocTimeSeries, "Lluvia");
  // An index of -1 checks a name for a new object; an index of 0 checks a rename of that
  // category's first object, which may keep its own name in any letter case.
  struct Case {
    int cat;
    int index;
    const char* name;
    TNameCheck result;
  };
  const Case cases[] = {
      {ocTimeSeries, -1, "", TNameCheck::ncInvalid},
      {ocTimeSeries, -1, "a b", TNameCheck::ncInvalid},
      {ocTimeSeries, -1, "a\"b", TNameCheck::ncInvalid},
      {ocTimeSeries, -1, "a;b", TNameCheck::ncInvalid},
      {ocTimeSeries, -1, "[TITLE]", TNameCheck::ncInvalid},
      {ocTimeSeries, -1, "LLUVIA", TNameCheck::ncTaken},
      {ocTimeSeries, 0, "lluvia", TNameCheck::ncOk},        // its own name
      {ocTimeSeries, -1, "Bomba1", TNameCheck::ncOk},       // another name space
      {ocRatingCurve, -1, "bomba1", TNameCheck::ncTaken},   // curves share one
      {ocPumpCurve, 0, "Bomba1", TNameCheck::ncOk},
      {ocPumpCurve, 0, "marea", TNameCheck::ncTaken},
      {ocPattern, -1, "Bomba1", TNameCheck::ncOk},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CheckObjectName(p, c.cat, c.index, c.name), c.result) << c.cat << " " << c.name;
}
