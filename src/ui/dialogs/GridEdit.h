// The editable table of the data dialogs: column headings (a carriage
// return breaks one into two lines), an optional column of fixed row
// labels, cells edited in place in a filtered number box, and a pop-up
// menu to cut, copy, paste, insert and delete. Blocks of cells go to and
// come from the clipboard the way spreadsheets exchange them.
#pragma once

#include <QFrame>
#include <QStringList>
#include <string>

#include "editing/Ueditfilter.h"

class QAction;
class QMenu;
class QTableWidget;

namespace nimb {

class TGridEditTable;

class TGridEditFrame : public QFrame {
  Q_OBJECT
 public:
  explicit TGridEditFrame(QWidget* parent = nullptr);

  QTableWidget* Grid() const;
  QMenu* PopupMenu() const { return Menu; }

  // Headings of the columns; "\r" breaks a heading into two lines.
  void SetHeadings(const QStringList& headings);
  void SetHeading(int column, const QString& heading);
  // The label column: hidden, numbering the rows 1, 2, 3..., or fixed texts.
  enum class TLabels { None, Numbers, Texts };
  void SetLabels(TLabels labels, const QStringList& texts = {});
  void SetCentered(bool centered);
  // Whether rows may be inserted and deleted (and the menu offers it).
  void SetAllowInsertDelete(bool allow);
  bool AllowInsertDelete() const { return CanInsert; }
  // What the in-place edit box accepts.
  void SetEditStyle(TNumEditStyle style) { CellStyle = style; }
  TNumEditStyle EditStyle() const { return CellStyle; }

  int RowCount() const;
  // Sets the number of rows; new rows are empty.
  void SetRowCount(int rows);
  std::string Text(int row, int column) const;
  void SetText(int row, int column, const std::string& text);
  // Makes a cell current and selects it, focusing the table.
  void SelectCell(int row, int column);

  // Set by any change of a cell's text and by every menu command but copy.
  bool Modified() const { return IsModified; }
  void SetModified(bool modified) { IsModified = modified; }

  // The menu commands.
  void CutCells();
  void CopyCells();
  void PasteCells();
  // Inserts as many empty rows as the clipboard has lines, then pastes.
  void InsertPasteCells();
  void InsertRow();
  void DeleteRow();

 private:
  friend class TGridEditTable;
  friend class TGridEditDelegate;
  void UpdateMenu();
  void RelabelRows();
  void Paste(int firstRow, int firstColumn, const std::string& text);
  QString ClipboardText() const;

  TGridEditTable* Table = nullptr;
  QMenu* Menu = nullptr;
  QAction* ActPaste = nullptr;
  QAction* ActInsert = nullptr;
  QAction* ActDivider = nullptr;
  QAction* ActInsertRow = nullptr;
  QAction* ActDeleteRow = nullptr;
  TLabels Labels = TLabels::None;
  QStringList LabelTexts;
  TNumEditStyle CellStyle = esNone;
  bool CanInsert = false;
  bool IsModified = false;
};

}  // namespace nimb
