// The two-column property grid: property names on the left, their values
// as text on the right. Each row's record says how its value is edited:
// not at all, in an inline edit box under a keystroke filter, in an inline
// drop-down list, or through the owner's dialog behind an ellipsis button.
// The grid edits a list of strings that its owner lends it, asks the owner
// to validate every changed value and to run the dialogs of button rows.
#pragma once

#include <QColor>
#include <QFrame>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "model/Uproptables.h"

class QComboBox;
class QLineEdit;
class QTableWidget;

namespace nimb {

class TPropDelegate;
class TPropGrid;
class TPropEditBox;
class TPropEditList;

class TPropEdit : public QFrame {
  Q_OBJECT
 public:
  explicit TPropEdit(QWidget* parent = nullptr);

  // Attaches the row definitions and the value list; both stay owned by
  // the caller and must live while they are shown. The value list is
  // edited in place (it is lengthened to the number of rows when
  // shorter). Closes an open editor without committing, clears the
  // modified flag, keeps the current row when it still exists (else row
  // 0) and reports it through OnRowSelect.
  void SetProps(const std::vector<TPropRecord>& rows, std::vector<std::string>& values);
  // Copies the name column and the value column.
  void GetProps(std::vector<std::string>& names, std::vector<std::string>& values) const;
  // Sets one value without validation; an index out of range is ignored.
  void SetProp(int index, const std::string& value);
  // One value; empty when no list is attached or the index is past its end.
  std::string GetProp(int index) const;
  // Closes an open editor without committing and focuses the grid.
  void Edit();
  // Commits the text of an open editor (untrimmed, the editor stays
  // open); true when it was accepted or no editor is open.
  bool IsValid();

  int Row() const { return CurrentRow; }
  bool Modified() const { return IsModified; }

  QColor ReadOnlyColor() const { return ReadOnlyCol; }
  QColor ValueColor() const { return ValueCol; }
  QColor HeadBackColor() const { return HeadBackCol; }
  QColor HeadForeColor() const { return HeadForeCol; }
  void SetReadOnlyColor(const QColor& color);
  void SetValueColor(const QColor& color);
  void SetHeadBackColor(const QColor& color);
  void SetHeadForeColor(const QColor& color);

  QString ColHeading1() const { return Heading1; }
  QString ColHeading2() const { return Heading2; }
  void SetColHeading1(const QString& text);
  void SetColHeading2(const QString& text);
  // Percentage of the width given to the name column, 1 to 99.
  int HeaderSplit() const { return Split; }
  void SetHeaderSplit(int percent);

  // A changed value is about to be accepted: the handler may rewrite S,
  // refuse it (valid = false) and give the message to show.
  std::function<void(int row, std::string& s, std::string& errmsg, bool& valid)> OnValidate;
  // The ellipsis of a button row, or Ctrl+Enter or a double click in a
  // drop-down: S is the current text in and the new text out; the handler
  // reports whether it changed data.
  std::function<void(int row, std::string& s, bool& modified)> OnButtonClick;
  // A row became current.
  std::function<void(int row)> OnRowSelect;

  // The inner parts, null until the first SetProps.
  QTableWidget* Grid() const;
  QLineEdit* EditBox() const;
  QComboBox* ListBox() const;
  // Height of a row's cell, without the grid line.
  int RowHeight() const { return CellHeight; }
  // Whether the button of the current row is drawn pressed.
  bool ButtonPressed() const { return Pressed; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  friend class TPropDelegate;
  friend class TPropGrid;
  friend class TPropEditBox;
  friend class TPropEditList;
  enum class TStart { ByEnter, ByChar };

  void CreateParts();
  void Layout();
  void Repaint();
  const TPropRecord* Record(int row) const;
  TEditStyle StyleOf(int row) const;
  bool HasEditor() const;
  void StartEditor(TStart how, const QString& typed = {});
  void PlaceEditor();
  void CloseEditors();
  // Commits a proposed text for a row; false when refused.
  bool Commit(int row, std::string s);
  void ButtonClick(int row);
  void ListButtonClick();
  // The square of the ellipsis in a value cell's rectangle.
  static QRect ButtonRect(const QRect& cell);
  bool InButton(const QPoint& viewportPos) const;
  void PaintCell(class QPainter* painter, const QRect& cell, int row, int column, const QString& text);

  // Input from the inner parts.
  void GridKey(class QKeyEvent* event);
  void GridMousePress(class QMouseEvent* event);
  void GridMouseRelease(class QMouseEvent* event);
  void EditorKey(QWidget* editor, class QKeyEvent* event);
  void RowChanged(int row);
  void FirstSectionDragged(int width);

  TPropGrid* GridPart = nullptr;
  TPropEditBox* Box = nullptr;
  TPropEditList* List = nullptr;
  const std::vector<TPropRecord>* Rows = nullptr;
  std::vector<std::string>* Values = nullptr;
  int CurrentRow = 0;
  int CellHeight = 0;
  bool IsModified = false;
  bool Pressed = false;
  bool Committing = false;
  bool LayingOut = false;

  QColor ReadOnlyCol{255, 255, 128};
  QColor ValueCol{0, 0, 128};
  QColor HeadBackCol;
  QColor HeadForeCol{Qt::black};
  QString Heading1 = QStringLiteral("Propiedad");
  QString Heading2 = QStringLiteral("Valor");
  int Split = 50;
};

}  // namespace nimb
