/*
 * Converts between pasted text and rows of cells, and between the parallel X and Y lists of curves
 * and transects and their two-column rows.
 */
#include "editing/Utablecells.h"

#include <algorithm>

#include "model/Utext.h"

namespace nimb {

TCellBlock SplitCellBlock(std::string_view text) {
  TCellBlock block;
  // One trailing LF, then one CR, is dropped, so a single line ending in CR LF gives one row and
  // empty text gives none.
  if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  if (text.empty()) return block;
  for (std::string& line : SplitText(text, '\n')) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    block.push_back(SplitText(line, '\t'));
  }
  return block;
}

std::string JoinCellBlock(const TCellBlock& block) {
  std::string text;
  for (const std::vector<std::string>& row : block) {
    text += JoinText(row, "\t");
    // Every row, the last one included, ends in a line break, and SplitCellBlock drops that final
    // break when reading the text back.
    text += '\n';
  }
  return text;
}

std::vector<TPointRow> PointRows(const std::vector<std::string>& xs, const std::vector<std::string>& ys) {
  // Sized to the longer list: with three X values and two Y values, the third row's Y stays empty.
  std::vector<TPointRow> rows(std::max(xs.size(), ys.size()));
  for (std::size_t k = 0; k < xs.size(); ++k) rows[k].X = xs[k];
  for (std::size_t k = 0; k < ys.size(); ++k) rows[k].Y = ys[k];
  return rows;
}

void StorePointRows(const std::vector<TPointRow>& rows, std::vector<std::string>& xs, std::vector<std::string>& ys) {
  xs.clear();
  ys.clear();
  for (const TPointRow& row : rows) {
    std::string x = Trim(row.X), y = Trim(row.Y);
    // Dropping half-filled rows keeps xs and ys the same length.
    if (x.empty() || y.empty()) continue;
    xs.push_back(std::move(x));
    ys.push_back(std::move(y));
  }
}

}  // namespace nimb
