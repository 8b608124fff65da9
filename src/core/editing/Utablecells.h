// Blocks of table cells as text, the way spreadsheets copy and paste
// them (a tab between the cells of a row, each row a line), and the
// rows of the data tables with the first fault a check found in them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nimb {

using TCellBlock = std::vector<std::vector<std::string>>;

// Splits copied text into rows of cells. Lines end with LF or CR LF; the
// line break after the last row does not make another row.
TCellBlock SplitCellBlock(std::string_view text);
// Joins rows of cells with tabs, each row ended by a line break.
std::string JoinCellBlock(const TCellBlock& block);

// The two-column rows of the curve and transect tables.
struct TPointRow {
  std::string X;
  std::string Y;
};
std::vector<TPointRow> PointRows(const std::vector<std::string>& xs, const std::vector<std::string>& ys);
// The trimmed X and Y of the rows in which both are given, in row order.
void StorePointRows(const std::vector<TPointRow>& rows, std::vector<std::string>& xs, std::vector<std::string>& ys);

// The first fault a table check found: the cell to select and the
// message to show. Row -1 means no fault.
struct TCellFault {
  int Row = -1;
  int Column = -1;
  std::string Message;
  bool Found() const { return Row >= 0; }
};

}  // namespace nimb
