// The layout of a result table and the texts of its cells. A table lists,
// period by period, one variable of up to eleven objects (table by
// variable) or several variables of one object or of the system (table by
// object). Only the layout is kept: every value cell is read from the
// results file when it is asked for.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "inputfile/Uexport.h"
#include "results/Ugraphdata.h"

namespace nimb {

class TProject;

// Two time columns come before the value columns.
constexpr int TIMECOLS = 2;

struct TTableColumn {
  // The two lines of the heading (the second may be empty).
  std::string Heading;
  std::string SubHeading;
  // The column's object: its ID, and where it stood when the table was
  // built (category -1 for the system).
  std::string Id;
  int Category = -1;
  int Index = -1;
  int Variable = 0;  // view variable, or the system variable's position
};

struct TTableLayout {
  int ReportType = rtTableByVariable;
  int ObjectKind = 0;
  bool Dates = false;
  std::string Caption;
  // The headings of the two time columns.
  std::array<std::string, TIMECOLS> TimeHeadings;
  std::vector<TTableColumn> Columns;
  int FirstPeriod = 0;
  int Rows = 0;  // periods listed (the heading row not counted)

  int ColumnCount() const { return TIMECOLS + static_cast<int>(Columns.size()); }
  int Period(int row) const { return FirstPeriod + row; }
};

// The layout of a table request over the open results file. Objects that
// no longer exist are left out; with no results the table has no rows.
TTableLayout BuildTableLayout(const TProject& project, const TReportRequest& request);

// The text of the time column (0 or 1) of a row: the period's date and
// time, or its elapsed days and the rest of the day as "hh:mm:ss".
std::string TableTimeText(const TTableLayout& layout, int row, int column);
// The text of a value column (counted from 0 after the time columns) of a
// row, read from the results file: "N/A" without results, "#N/A" when the
// object has no value.
std::string TableValueText(const TProject& project, const TTableLayout& layout, int row, int column);
// Any cell of the grid, time columns first.
std::string TableCellText(const TProject& project, const TTableLayout& layout, int row, int column);

// The rows and grid columns a copy takes.
struct TTableBlock {
  int FirstRow = 0;
  int LastRow = -1;
  int FirstColumn = TIMECOLS;
  int LastColumn = TIMECOLS;
};
// A block of the table as text: the project title, the caption, two lines
// of headings, then one line per row; the time columns always, then the
// block's value columns (from the first value column on), tab separated.
void TableCopyLines(const TProject& project, const TTableLayout& layout, TTableBlock block, TLineList& lines);

}  // namespace nimb
