/*
 * Builds the editable table from three parts: a QTableWidget subclass that turns Enter and typed
 * characters into in-place edits, a delegate whose number box commits on Enter, Up and Down and
 * reverts on Escape, and the frame that owns both along with the pop-up menu. Cell texts live in
 * QTableWidgetItems created on demand, so an empty cell may have no item. The delegate hands the
 * table each editor it creates and marks the frame modified when a stored text differs, while the
 * menu commands mark it modified directly.
 */
#include "dialogs/GridEdit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include "dialogs/NumEdit.h"
#include "editing/Utablecells.h"

namespace nimb {

namespace {
bool IsEnter(const QKeyEvent* e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }
}  // namespace

class TGridEditTable : public QTableWidget {
 public:
  explicit TGridEditTable(QWidget* parent) : QTableWidget(parent) {}
  // Opens the edit box on the current cell; a box opened by typing starts
  // empty and moves the current cell on after Enter.
  bool StartEdit(bool typing) {
    StartedByTyping = typing;
    // Returns false when there is no current cell or the view does not start an edit; edit()
    // creates the box through the delegate, which sets Editor.
    return currentIndex().isValid() && edit(currentIndex(), QAbstractItemView::EditKeyPressed, nullptr);
  }
  // After Enter: a cell typed into passes the turn to the next one.
  void AfterEnter() {
    // Only edits opened by typing advance: Enter steps right, wraps to the next row's first
    // column, and stays on the last cell. Example: with 3 columns, Enter after typing in (2,2)
    // moves to (3,0).
    if (!StartedByTyping) return;
    StartedByTyping = false;
    const int row = currentRow(), column = currentColumn();
    if (column + 1 < columnCount())
      setCurrentCell(row, column + 1);
    else if (row + 1 < rowCount())
      setCurrentCell(row + 1, 0);
  }
  void MoveRow(int step) {
    // Moves up or down in the same column; a step past the first or last row leaves the current
    // cell unchanged.
    StartedByTyping = false;
    const int row = currentRow() + step;
    if (row >= 0 && row < rowCount()) setCurrentCell(row, currentColumn());
  }
  TNumEdit* Editor = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    // While a cell is being edited, keys get the default handling, and the delegate's filter deals
    // with the editor's own keys.
    if (state() == QAbstractItemView::EditingState) {
      QTableWidget::keyPressEvent(e);
      return;
    }
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    if (IsEnter(e) && mods == Qt::NoModifier) {
      StartEdit(false);
      return;
    }
    const QString text = e->text();
    if (text.size() == 1 && !(mods & (Qt::ControlModifier | Qt::AltModifier))) {
      const char16_t code = text.front().unicode();
      // Only characters from '+' to 'z' start an edit. The box is emptied and the same key event
      // is resent to it, so the character becomes its first text. Other single printable
      // characters are dropped and never reach the default handling.
      if (code >= u'+' && code <= u'z' && StartEdit(true) && Editor) {
        Editor->clear();
        QApplication::sendEvent(Editor, e);
      }
      return;
    }
    QTableWidget::keyPressEvent(e);
  }
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    StartedByTyping = false;
    QTableWidget::mouseDoubleClickEvent(e);
  }

 private:
  bool StartedByTyping = false;
};

// The in-place edit box: a filtered number box; storing a different text
// marks the table modified.
class TGridEditDelegate : public QStyledItemDelegate {
 public:
  TGridEditDelegate(TGridEditFrame* owner, TGridEditTable* table) : QStyledItemDelegate(owner), Owner(owner), Table(table) {}

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
    // The box's filter comes from the frame's edit style when the edit starts, so SetEditStyle
    // applies from the next edit on.
    auto* editor = new TNumEdit(parent, Owner->EditStyle());
    editor->setFrame(false);
    Table->Editor = editor;
    return editor;
  }
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
    const QString text = static_cast<QLineEdit*>(editor)->text();
    // An unchanged text is not stored, so opening and closing a cell without editing it does not
    // mark the table modified.
    if (text == index.data().toString()) return;
    model->setData(index, text);
    Owner->SetModified(true);
  }

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    auto* editor = qobject_cast<QWidget*>(object);
    if (editor && event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      // Enter commits, closes and lets the table advance; Escape closes without committing; Up or
      // Down commit and move a row. Returning true keeps these keys from the default delegate
      // handling.
      if (IsEnter(key)) {
        emit commitData(editor);
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        Table->AfterEnter();
        return true;
      }
      if (key->key() == Qt::Key_Escape) {
        emit closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
        return true;
      }
      if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
        emit commitData(editor);
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        Table->MoveRow(key->key() == Qt::Key_Up ? -1 : 1);
        return true;
      }
    }
    return QStyledItemDelegate::eventFilter(object, event);
  }

 private:
  TGridEditFrame* Owner;
  TGridEditTable* Table;
};

TGridEditFrame::TGridEditFrame(QWidget* parent) : QFrame(parent) {
  Table = new TGridEditTable(this);
  Table->setItemDelegate(new TGridEditDelegate(this, Table));
  // Edits open only on a double click or the edit key; typing is handled in keyPressEvent so the
  // box can be emptied first.
  Table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
  // Contiguous selection allows a single rectangle, which is why CopyCells reads only the first
  // range.
  Table->setSelectionMode(QAbstractItemView::ContiguousSelection);
  // With tab navigation off, Tab moves focus out of the table instead of between cells.
  Table->setTabKeyNavigation(false);
  Table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  Table->verticalHeader()->setDefaultSectionSize(Table->fontMetrics().height() + 8);
  Table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  Table->horizontalHeader()->setSectionsClickable(false);
  // Selected cells show no highlight while the table has no focus.
  QPalette pal = Table->palette();
  pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Active, QPalette::Base));
  pal.setColor(QPalette::Inactive, QPalette::HighlightedText, pal.color(QPalette::Active, QPalette::Text));
  Table->setPalette(pal);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Table);
  SetLabels(TLabels::None);
  SetCentered(false);

  Menu = new QMenu(this);
  auto addAction = [this](const QString& text, void (TGridEditFrame::*command)(), const QKeySequence& keys = {}) {
    QAction* action = Menu->addAction(text, this, command);
    if (!keys.isEmpty()) {
      action->setShortcut(keys);
      // The keyed actions are added to the table with widget context, so the standard cut, copy
      // and paste keys act only while the table has focus.
      action->setShortcutContext(Qt::WidgetShortcut);
      Table->addAction(action);
    }
    return action;
  };
  addAction(QStringLiteral("Cor&tar"), &TGridEditFrame::CutCells, QKeySequence::Cut);
  addAction(QStringLiteral("&Copiar"), &TGridEditFrame::CopyCells, QKeySequence::Copy);
  ActPaste = addAction(QStringLiteral("&Pegar"), &TGridEditFrame::PasteCells, QKeySequence::Paste);
  ActInsert = addAction(QStringLiteral("&Insertar"), &TGridEditFrame::InsertPasteCells);
  ActDivider = Menu->addSeparator();
  ActInsertRow = addAction(QStringLiteral("I&nsertar fila"), &TGridEditFrame::InsertRow);
  ActDeleteRow = addAction(QStringLiteral("&Borrar fila"), &TGridEditFrame::DeleteRow);
  UpdateMenu();
  Table->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(Table, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
    // Updated on each pop-up because the clipboard may have changed since the menu was last shown.
    UpdateMenu();
    Menu->popup(Table->viewport()->mapToGlobal(pos));
  });
}

QTableWidget* TGridEditFrame::Grid() const { return Table; }

void TGridEditFrame::SetHeadings(const QStringList& headings) {
  Table->setColumnCount(static_cast<int>(headings.size()));
  for (int c = 0; c < headings.size(); ++c) SetHeading(c, headings[c]);
}

void TGridEditFrame::SetHeading(int column, const QString& heading) {
  QString text = heading;
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  Table->setHorizontalHeaderItem(column, new QTableWidgetItem(text));
}

void TGridEditFrame::SetLabels(TLabels labels, const QStringList& texts) {
  Labels = labels;
  LabelTexts = texts;
  Table->verticalHeader()->setVisible(labels != TLabels::None);
  RelabelRows();
}

void TGridEditFrame::RelabelRows() {
  // For None and Numbers, the text header items are removed so the header falls back to Qt's
  // default row numbers. For Texts, the list is padded with empty strings: two texts and four rows
  // give rows 3 and 4 blank labels.
  if (Labels != TLabels::Texts) {
    for (int r = 0; r < Table->rowCount(); ++r) delete Table->takeVerticalHeaderItem(r);
    return;
  }
  QStringList texts = LabelTexts;
  while (texts.size() < Table->rowCount()) texts << QString();
  Table->setVerticalHeaderLabels(texts);
}

void TGridEditFrame::SetCentered(bool centered) {
  const Qt::Alignment across = centered ? Qt::AlignHCenter : Qt::AlignLeft;
  Table->horizontalHeader()->setDefaultAlignment(across | Qt::AlignVCenter);
}

void TGridEditFrame::SetAllowInsertDelete(bool allow) {
  CanInsert = allow;
  UpdateMenu();
}

void TGridEditFrame::UpdateMenu() {
  // Paste and insert-paste are enabled only while the clipboard holds text; the insert and row
  // commands and their separator are hidden unless insertion is allowed.
  ActPaste->setEnabled(!ClipboardText().isEmpty());
  ActInsert->setEnabled(ActPaste->isEnabled());
  for (QAction* action : {ActInsert, ActDivider, ActInsertRow, ActDeleteRow}) action->setVisible(CanInsert);
}

int TGridEditFrame::RowCount() const { return Table->rowCount(); }

void TGridEditFrame::SetRowCount(int rows) {
  Table->setRowCount(rows);
  RelabelRows();
}

std::string TGridEditFrame::Text(int row, int column) const {
  const QTableWidgetItem* item = Table->item(row, column);
  return item ? item->text().toStdString() : std::string();
}

void TGridEditFrame::SetText(int row, int column, const std::string& text) {
  if (QTableWidgetItem* item = Table->item(row, column))
    item->setText(QString::fromStdString(text));
  else
    Table->setItem(row, column, new QTableWidgetItem(QString::fromStdString(text)));
}

void TGridEditFrame::SelectCell(int row, int column) {
  Table->setFocus();
  Table->setCurrentCell(row, column);
}

QString TGridEditFrame::ClipboardText() const { return QApplication::clipboard()->text(); }

void TGridEditFrame::CopyCells() {
  const QList<QTableWidgetSelectionRange> ranges = Table->selectedRanges();
  // With no selection the current cell alone is copied; with neither, nothing is.
  int top = Table->currentRow(), bottom = top, left = Table->currentColumn(), right = left;
  if (!ranges.isEmpty()) {
    top = ranges[0].topRow();
    bottom = ranges[0].bottomRow();
    left = ranges[0].leftColumn();
    right = ranges[0].rightColumn();
  }
  if (top < 0 || left < 0) return;
  TCellBlock block;
  for (int r = top; r <= bottom; ++r) {
    block.emplace_back();
    for (int c = left; c <= right; ++c) block.back().push_back(Text(r, c));
  }
  QApplication::clipboard()->setText(QString::fromStdString(JoinCellBlock(block)));
}

// Copies first, then empties every selected range, or the current cell when there is no selection;
// the table is marked modified even when nothing was cleared.
void TGridEditFrame::CutCells() {
  CopyCells();
  const QList<QTableWidgetSelectionRange> ranges = Table->selectedRanges();
  for (const QTableWidgetSelectionRange& range : ranges)
    for (int r = range.topRow(); r <= range.bottomRow(); ++r)
      for (int c = range.leftColumn(); c <= range.rightColumn(); ++c) SetText(r, c, "");
  if (ranges.isEmpty() && Table->currentRow() >= 0) SetText(Table->currentRow(), Table->currentColumn(), "");
  IsModified = true;
}

void TGridEditFrame::PasteCells() {
  const QString text = ClipboardText();
  if (text.isEmpty()) return;
  Paste(std::max(Table->currentRow(), 0), std::max(Table->currentColumn(), 0), text.toStdString());
}

void TGridEditFrame::Paste(int firstRow, int firstColumn, const std::string& text) {
  const TCellBlock block = SplitCellBlock(text);
  for (std::size_t i = 0; i < block.size(); ++i) {
    const int row = firstRow + static_cast<int>(i);
    // Rows are added as needed, even when insertion is off, but cells past the last column are
    // dropped. Example: a block four cells wide pasted at column 1 of a 3-column table keeps only
    // two cells per line.
    if (row >= Table->rowCount()) SetRowCount(row + 1);
    for (std::size_t j = 0; j < block[i].size(); ++j) {
      const int column = firstColumn + static_cast<int>(j);
      if (column >= Table->columnCount()) break;
      SetText(row, column, block[i][j]);
    }
  }
  IsModified = true;
}

void TGridEditFrame::InsertPasteCells() {
  const QString text = ClipboardText();
  if (text.isEmpty()) return;
  const int row = std::max(Table->currentRow(), 0);
  const std::size_t lines = SplitCellBlock(text.toStdString()).size();
  // The empty rows go in at the current row, pushing it and those below down, and the paste then
  // fills them. Example: three clipboard lines at row 2 make rows 2 to 4 new, and the old row 2
  // becomes row 5.
  for (std::size_t k = 0; k < lines; ++k) Table->insertRow(row);
  RelabelRows();
  Paste(row, std::max(Table->currentColumn(), 0), text.toStdString());
}

void TGridEditFrame::InsertRow() {
  // With no current row the new row goes at the top.
  Table->insertRow(std::max(Table->currentRow(), 0));
  RelabelRows();
  IsModified = true;
}

void TGridEditFrame::DeleteRow() {
  if (Table->currentRow() < 0) return;
  Table->removeRow(Table->currentRow());
  RelabelRows();
  IsModified = true;
}

}  // namespace nimb
