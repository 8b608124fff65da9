/*
 * Implements TPropEdit, a two-column property grid. A QTableWidget subclass forwards its keys and
 * mouse presses to the owner, and a delegate paints every cell through PaintCell. One line edit
 * and one combo box, both children of the grid's viewport, are laid over the current value cell as
 * editors. SetProps points the grid at caller-owned row descriptions and a values vector, which
 * must stay alive until the next SetProps. Each value change goes through Commit, which calls
 * OnValidate and writes accepted text into both the cell and the values vector.
 */
#include "editing/PropEdit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <qdrawutil.h>

#include "dialogs/NumEdit.h"
#include "model/Umessages.h"
#include "model/Utext.h"

namespace nimb {

namespace {

QString QStr(const std::string& s) { return QString::fromStdString(s); }

bool IsEnter(const QKeyEvent* e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

// These keys move the current row. In a cell editor they commit first and are then passed on to
// the grid.
bool IsNavigation(const QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      return true;
    default:
      return false;
  }
}

}  // namespace

// The grid itself: key and mouse input go to the owner.
class TPropGrid : public QTableWidget {
 public:
  TPropGrid(TPropEdit* owner) : QTableWidget(owner), Owner(owner) {}
  void BaseKey(QKeyEvent* e) { QTableWidget::keyPressEvent(e); }

 protected:
  // GridKey hands plain Up and Down back through BaseKey, so only those reach QTableWidget's own
  // key handling.
  void keyPressEvent(QKeyEvent* e) override { Owner->GridKey(e); }
  void mousePressEvent(QMouseEvent* e) override { Owner->GridMousePress(e); }
  void mouseDoubleClickEvent(QMouseEvent* e) override { Owner->GridMousePress(e); }
  // Dragging does nothing, so a press that began on the button cannot select other cells.
  void mouseMoveEvent(QMouseEvent*) override {}
  void mouseReleaseEvent(QMouseEvent* e) override { Owner->GridMouseRelease(e); }

 private:
  TPropEdit* Owner;
};

class TPropEditBox : public QLineEdit {
 public:
  // The filter starts with an empty rule, and SetMask gives it the row's mask each time the editor
  // opens.
  TPropEditBox(TPropEdit* owner, QWidget* parent) : QLineEdit(parent), Owner(owner), Filter(new TTextFilter(this, {})) {
    setValidator(Filter);
    setFrame(false);
  }
  void SetMask(TEditMask mask) {
    Filter->SetRule([mask](std::string_view text) { return MaskAccepts(mask, text); });
  }

 protected:
  // EditorKey sees each key first and falls back to QLineEdit's handling for ordinary typing.
  void keyPressEvent(QKeyEvent* e) override { Owner->EditorKey(this, e); }

 private:
  friend class TPropEdit;
  TPropEdit* Owner;
  TTextFilter* Filter;
};

class TPropEditList : public QComboBox {
 public:
  TPropEditList(TPropEdit* owner, QWidget* parent) : QComboBox(parent), Owner(owner) {}
  // Editable lists get a fresh line edit; its double clicks count too.
  void SetEditable(bool editable) {
    setEditable(editable);
    if (editable) {
      // NoInsert keeps typed text out of the item list, so the choices stay those of the row.
      setInsertPolicy(QComboBox::NoInsert);
      setCompleter(nullptr);
      lineEdit()->installEventFilter(this);
    }
  }

 protected:
  void keyPressEvent(QKeyEvent* e) override { Owner->EditorKey(this, e); }
  // A double click on the list opens the row's dialog, just as Ctrl+Enter does.
  void mouseDoubleClickEvent(QMouseEvent*) override { Owner->ListButtonClick(); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonDblClick && isEditable() && watched == lineEdit()) {
      Owner->ListButtonClick();
      return true;
    }
    return QComboBox::eventFilter(watched, event);
  }

 private:
  friend class TPropEdit;
  TPropEdit* Owner;
};

// Paints the cells in the row styles' colours and the ellipsis button.
class TPropDelegate : public QStyledItemDelegate {
 public:
  explicit TPropDelegate(TPropEdit* owner) : QStyledItemDelegate(owner), Owner(owner) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  TPropEdit* Owner;
};

// The parts are created on the first SetProps, so setters called earlier only store their values.
TPropEdit::TPropEdit(QWidget* parent) : QFrame(parent) {
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setLineWidth(1);
  resize(100, 100);
  HeadBackCol = palette().color(QPalette::Button);
}

QTableWidget* TPropEdit::Grid() const { return GridPart; }
QLineEdit* TPropEdit::EditBox() const { return Box; }
QComboBox* TPropEdit::ListBox() const { return List; }

void TPropEdit::CreateParts() {
  GridPart = new TPropGrid(this);
  GridPart->setColumnCount(2);
  GridPart->setHorizontalHeaderLabels({Heading1, Heading2});
  GridPart->verticalHeader()->hide();
  // Qt's own editing is off, and only the overlaid editors change values.
  GridPart->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GridPart->setSelectionMode(QAbstractItemView::SingleSelection);
  GridPart->setSelectionBehavior(QAbstractItemView::SelectItems);
  GridPart->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  GridPart->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  GridPart->setFrameStyle(QFrame::NoFrame);
  GridPart->setTabKeyNavigation(false);
  QHeaderView* header = GridPart->horizontalHeader();
  header->setSectionsClickable(false);
  header->setHighlightSections(false);
  header->setStretchLastSection(true);
  header->setSectionResizeMode(0, QHeaderView::Interactive);
  header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // Fixed row heights let Layout give every row the editor's height plus one pixel.
  GridPart->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  QPalette pal = GridPart->palette();
  // The base colour matches PaintCell's default background.
  pal.setColor(QPalette::Base, palette().color(QPalette::Button));
  GridPart->setPalette(pal);
  GridPart->setItemDelegate(new TPropDelegate(this));

  GridPart->show();
  // The editors are children of the viewport, so their geometry is in the same coordinates as
  // visualRect in PlaceEditor.
  Box = new TPropEditBox(this, GridPart->viewport());
  Box->hide();
  List = new TPropEditList(this, GridPart->viewport());
  List->hide();

  connect(GridPart, &QTableWidget::currentCellChanged, this,
          [this](int row, int column, int, int) {
            // A current cell in the caption column is moved to the value column. setCurrentCell
            // re-enters this lambda with column 1, which then calls RowChanged.
            if (row < 0) return;
            if (column == 0) {
              GridPart->setCurrentCell(row, 1);
              return;
            }
            RowChanged(row);
          });
  // Scrolling would leave an editor over the wrong cell, so an open editor is closed without
  // committing.
  connect(GridPart->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
    if (!HasEditor()) return;
    CloseEditors();
    GridPart->setFocus();
  });
  // Dragging the caption column's edge turns its new width into the Split percentage.
  connect(header, &QHeaderView::sectionResized, this, [this](int section, int, int width) {
    if (section == 0) FirstSectionDragged(width);
  });
  // Picking an item commits its trimmed text at once, and the editor itself stays shown.
  connect(List, &QComboBox::activated, this, [this](int index) {
    if (index >= 0) Commit(CurrentRow, Trim(List->itemText(index).toStdString()));
  });
}

const TPropRecord* TPropEdit::Record(int row) const {
  // Returns null for rows outside the descriptions or before SetProps, and StyleOf treats such
  // rows as read-only.
  if (!Rows || row < 0 || row >= static_cast<int>(Rows->size())) return nullptr;
  return &(*Rows)[row];
}

TEditStyle TPropEdit::StyleOf(int row) const {
  const TPropRecord* record = Record(row);
  return record ? record->EditStyle : psReadOnly;
}

void TPropEdit::SetProps(const std::vector<TPropRecord>& rows, std::vector<std::string>& values) {
  if (!GridPart) CreateParts();
  // Open editors are closed without committing, because the rows they belong to are being
  // replaced.
  CloseEditors();
  Pressed = false;
  IsModified = false;
  Rows = &rows;
  Values = &values;
  const int n = static_cast<int>(rows.size());
  // values grows to at least one entry per row so Commit and SetProp can index it, and any extra
  // entries are kept.
  if (static_cast<int>(values.size()) < n) values.resize(n);
  {
    // Signals are blocked while filling, so the current-cell lambda does not fire on half-built
    // rows. RowChanged is called once at the end instead.
    QSignalBlocker block(GridPart);
    GridPart->setRowCount(n);
    for (int r = 0; r < n; ++r) {
      GridPart->setItem(r, 0, new QTableWidgetItem(QStr(rows[r].Caption)));
      GridPart->setItem(r, 1, new QTableWidgetItem(QStr(values[r])));
    }
    // The current row survives a refill while it is in range and is reset to 0 otherwise. For
    // example, row 7 stays with 10 rows but becomes 0 with 5.
    if (CurrentRow >= n) CurrentRow = 0;
    if (n > 0) GridPart->setCurrentCell(CurrentRow, 1);
  }
  Layout();
  GridPart->viewport()->update();
  if (n > 0) RowChanged(CurrentRow);
}

void TPropEdit::GetProps(std::vector<std::string>& names, std::vector<std::string>& values) const {
  names.clear();
  values.clear();
  if (!GridPart) return;
  for (int r = 0; r < GridPart->rowCount(); ++r) {
    names.push_back(GridPart->item(r, 0)->text().toStdString());
    values.push_back(GridPart->item(r, 1)->text().toStdString());
  }
}

void TPropEdit::SetProp(int index, const std::string& value) {
  // Writes both the cell and the values vector without validation and without touching an open
  // editor.
  if (!Values || index < 0 || index >= GridPart->rowCount()) return;
  GridPart->item(index, 1)->setText(QStr(value));
  (*Values)[index] = value;
}

std::string TPropEdit::GetProp(int index) const {
  if (!Values || index < 0 || index >= static_cast<int>(Values->size())) return {};
  return (*Values)[index];
}

void TPropEdit::Edit() {
  // Does nothing until the window is shown, since the editors can only take focus then.
  if (!GridPart || !window()->isVisible()) return;
  CloseEditors();
  GridPart->setFocus();
}

bool TPropEdit::IsValid() {
  if (!GridPart) return true;
  bool result = true;
  // Returns false only if the open editor's text is rejected, and true when no editor is open.
  if (Box->isVisible()) result = Commit(CurrentRow, Box->text().toStdString());
  if (List->isVisible()) result = Commit(CurrentRow, List->currentText().toStdString());
  return result;
}

void TPropEdit::Repaint() {
  if (GridPart) GridPart->viewport()->update();
}

void TPropEdit::SetReadOnlyColor(const QColor& color) {
  ReadOnlyCol = color;
  Repaint();
}

void TPropEdit::SetValueColor(const QColor& color) {
  ValueCol = color;
  Repaint();
}

void TPropEdit::SetHeadBackColor(const QColor& color) {
  HeadBackCol = color;
  Repaint();
}

void TPropEdit::SetHeadForeColor(const QColor& color) {
  HeadForeCol = color;
  Repaint();
}

void TPropEdit::SetColHeading1(const QString& text) {
  Heading1 = text;
  if (GridPart) GridPart->setHorizontalHeaderItem(0, new QTableWidgetItem(text));
}

void TPropEdit::SetColHeading2(const QString& text) {
  Heading2 = text;
  if (GridPart) GridPart->setHorizontalHeaderItem(1, new QTableWidgetItem(text));
}

void TPropEdit::SetHeaderSplit(int percent) {
  // Percentages outside 1 to 99 are ignored, and the split is left unchanged.
  if (percent < 1 || percent > 99) return;
  Split = percent;
  Layout();
}

void TPropEdit::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  if (!GridPart) return;
  // A resize commits and closes an open editor, because its geometry would no longer match the
  // cell.
  if (HasEditor()) {
    if (Box->isVisible()) Commit(CurrentRow, Trim(Box->text().toStdString()));
    if (List->isVisible()) Commit(CurrentRow, Trim(List->currentText().toStdString()));
    CloseEditors();
  }
  Layout();
}

void TPropEdit::Layout() {
  if (!GridPart) return;
  // LayingOut stops the sectionResized signal raised by setColumnWidth from feeding back into
  // Split.
  LayingOut = true;
  GridPart->setGeometry(contentsRect());
  // The row height follows the combo box's preferred height, so both editors fit a cell.
  CellHeight = List->sizeHint().height();
  QHeaderView* rows = GridPart->verticalHeader();
  rows->setMinimumSectionSize(1);
  rows->setDefaultSectionSize(CellHeight + 1);
  GridPart->horizontalHeader()->setFixedHeight(CellHeight);
  // The heading's own width follows the control's only later.
  const int width = contentsRect().width();
  // For example, a 300-pixel-wide control with Split 50 gives the caption column 150 pixels, and
  // the value column takes the rest through the stretched last section.
  GridPart->setColumnWidth(0, std::max(1, width * Split / 100));
  LayingOut = false;
  PlaceEditor();
}

void TPropEdit::FirstSectionDragged(int width) {
  if (LayingOut) return;
  const int total = GridPart->horizontalHeader()->width();
  // For example, dragging the edge to 90 of 300 pixels sets Split to 30.
  if (total > 0) Split = std::clamp(width * 100 / total, 1, 99);
  PlaceEditor();
}

bool TPropEdit::HasEditor() const { return Box && (Box->isVisible() || List->isVisible()); }

void TPropEdit::StartEditor(TStart how, const QString& typed) {
  const TPropRecord* record = Record(CurrentRow);
  // No editor opens for rows outside the descriptions or while the window is hidden.
  if (!record || !window()->isVisible()) return;
  const QString value = GridPart->item(CurrentRow, 1)->text();
  switch (record->EditStyle) {
    case psEdit:
      Box->SetMask(record->EditMask);
      // A MaxLength of zero or less leaves QLineEdit's default limit of 32767.
      Box->setMaxLength(record->MaxLength > 0 ? record->MaxLength : 32767);
      // A typed character starts a fresh value holding just that character if the mask accepts it,
      // and an empty box otherwise. Enter or a click opens the box with the current value
      // selected.
      if (how == TStart::ByChar) {
        Box->setText(QString());
        if (MaskAccepts(record->EditMask, typed.toStdString())) Box->setText(typed);
      } else {
        Box->setText(value);
        Box->selectAll();
      }
      Box->show();
      PlaceEditor();
      Box->setFocus();
      break;
    case psFixedList:
    case psEditList: {
      List->clear();
      List->SetEditable(record->EditStyle == psEditList);
      for (const std::string& choice : PropChoices(*record)) List->addItem(QStr(choice));
      // A fixed list selects the item that matches the cell text exactly, or none if there is no
      // match. An editable list shows the cell text as typed text.
      if (record->EditStyle == psFixedList) {
        List->setCurrentIndex(List->findText(value, Qt::MatchExactly));
      } else {
        List->setCurrentIndex(-1);
        List->setEditText(value);
      }
      int widest = 0;
      const QFontMetrics metrics(List->font());
      for (int i = 0; i < List->count(); ++i) widest = std::max(widest, metrics.horizontalAdvance(List->itemText(i)));
      // The popup is widened to the longest choice plus 10 pixels, but never beyond the viewport.
      List->view()->setMinimumWidth(std::min(widest + 10, GridPart->viewport()->width()));
      List->show();
      PlaceEditor();
      List->setFocus();
      break;
    }
    // These styles open no editor. Button rows act through ButtonClick instead.
    case psHeading:
    case psReadOnly:
    case psButton:
      break;
  }
}

void TPropEdit::PlaceEditor() {
  if (!HasEditor()) return;
  const QRect cell = GridPart->visualRect(GridPart->model()->index(CurrentRow, 1));
  // The editor spans the value column's width at the current row's cell, at the editor height.
  const QRect place(cell.left(), cell.top(), GridPart->columnWidth(1), CellHeight);
  if (Box->isVisible()) Box->setGeometry(place);
  if (List->isVisible()) List->setGeometry(place);
}

void TPropEdit::CloseEditors() {
  if (!Box) return;
  Box->hide();
  // The popup is hidden first so an open drop-down does not stay on screen after the list hides.
  List->hidePopup();
  List->hide();
}

bool TPropEdit::Commit(int row, std::string s) {
  // A call made while another commit runs, or for a row out of range, reports success and changes
  // nothing.
  if (!GridPart || row < 0 || row >= GridPart->rowCount() || Committing) return true;
  QTableWidgetItem* cell = GridPart->item(row, 1);
  // Unchanged text is accepted without calling OnValidate, so opening and closing an editor
  // records no edit.
  if (s == cell->text().toStdString()) return true;
  Committing = true;
  std::string errmsg;
  bool valid = true;
  // OnValidate may rewrite s, and the rewritten text is what gets stored. Without a handler every
  // value is accepted.
  if (OnValidate) OnValidate(row, s, errmsg, valid);
  if (!valid) {
    // A rejected value leaves the cell and Values as they were. A default message is shown when
    // errmsg is empty.
    ShowErrorMessage(errmsg.empty() ? "Valor de propiedad no válido" : errmsg);
  } else {
    cell->setText(QStr(s));
    (*Values)[row] = s;
    IsModified = true;
  }
  Committing = false;
  return valid;
}

void TPropEdit::ButtonClick(int row) {
  if (!Values || row < 0 || row >= static_cast<int>(Values->size())) return;
  std::string s = GridPart->item(row, 1)->text().toStdString();
  bool modified = false;
  if (OnButtonClick) OnButtonClick(row, s, modified);
  // The handler's text is committed like typed text, so it is validated and unchanged text records
  // nothing. modified is not read here.
  Commit(row, s);
}

void TPropEdit::ListButtonClick() {
  std::string s = List->currentText().toStdString();
  bool modified = false;
  if (OnButtonClick) OnButtonClick(CurrentRow, s, modified);
  List->setEditText(QStr(s));
  // The returned text selects the matching item in a fixed list, and shows as typed text in an
  // editable one.
  if (!List->isEditable()) List->setCurrentIndex(List->findText(QStr(s), Qt::MatchExactly));
  Commit(CurrentRow, Trim(s));
  CloseEditors();
  GridPart->setFocus();
}

QRect TPropEdit::ButtonRect(const QRect& cell) {
  const int side = cell.height();
  // The button is a square of the cell's height at its right edge, inset by one pixel. For
  // example, a 20-pixel-high cell whose right edge is x=199 gets a button from x=180 to x=198.
  return QRect(QPoint(cell.right() + 1 - side, cell.top() + 1), QPoint(cell.right() - 1, cell.bottom() - 1));
}

bool TPropEdit::InButton(const QPoint& viewportPos) const {
  // Only the current row counts, because only that row draws a button.
  const QRect cell = GridPart->visualRect(GridPart->model()->index(CurrentRow, 1));
  return ButtonRect(cell).contains(viewportPos);
}

void TPropEdit::PaintCell(QPainter* painter, const QRect& cell, int row, int column, const QString& text) {
  const TEditStyle style = StyleOf(row);
  // Headings use the heading colours in both columns, read-only values use the read-only colour,
  // and the current row's value is black on white. Everything else sits on the button colour, with
  // black captions and values in ValueCol.
  QColor back = palette().color(QPalette::Button);
  QColor fore = column == 0 ? QColor(Qt::black) : ValueCol;
  if (style == psHeading) {
    back = HeadBackCol;
    fore = HeadForeCol;
  } else if (column == 1 && style == psReadOnly) {
    back = ReadOnlyCol;
  } else if (column == 1 && row == CurrentRow) {
    back = Qt::white;
    fore = Qt::black;
  }
  painter->fillRect(cell, back);
  painter->setPen(fore);
  painter->drawText(cell.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
  // The button is drawn pressed while Pressed is set, with three 2-pixel dots 5 pixels apart as
  // its ellipsis.
  if (column == 1 && row == CurrentRow && style == psButton) {
    const QRect r = ButtonRect(cell);
    qDrawWinButton(painter, r, palette(), Pressed);
    const int cx = r.center().x();
    const int cy = cell.center().y();
    for (int dx : {-5, 0, 5}) painter->fillRect(QRect(cx + dx - 1, cy - 1, 2, 2), Qt::black);
  }
}

void TPropEdit::RowChanged(int row) {
  CurrentRow = row;
  GridPart->viewport()->update();
  if (OnRowSelect) OnRowSelect(row);
}

void TPropEdit::GridKey(QKeyEvent* e) {
  if (!Rows) {
    e->ignore();
    return;
  }
  // The keypad modifier is dropped so Enter and the arrows on the keypad act like the main keys.
  const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
  // PageUp, PageDown and other unhandled keys reach ignore below, which lets them propagate to the
  // parent widgets.
  if ((e->key() == Qt::Key_Up || e->key() == Qt::Key_Down) && mods == Qt::NoModifier) {
    GridPart->BaseKey(e);
    return;
  }
  if (IsEnter(e) && mods == Qt::NoModifier) {
    if (StyleOf(CurrentRow) == psButton)
      ButtonClick(CurrentRow);
    else
      StartEditor(TStart::ByEnter);
    return;
  }
  const QString text = e->text();
  // A single character from '+' to 'z' without Ctrl or Alt opens the editor with it. For example,
  // '5' or 'a' starts an edit, while a space or '~' is swallowed with no effect.
  if (text.size() == 1 && !(mods & (Qt::ControlModifier | Qt::AltModifier))) {
    const char16_t code = text.front().unicode();
    if (code >= u'+' && code <= u'z') StartEditor(TStart::ByChar, text);
    return;
  }
  e->ignore();
}

void TPropEdit::GridMousePress(QMouseEvent* e) {
  const QModelIndex index = GridPart->indexAt(e->position().toPoint());
  // Only left presses on a cell do anything, so a press below the last row has no effect.
  if (!index.isValid() || e->button() != Qt::LeftButton) return;
  // An open editor is committed and closed before the current cell moves, so its text goes to the
  // row it was opened on.
  if (HasEditor()) {
    if (Box->isVisible()) Commit(CurrentRow, Trim(Box->text().toStdString()));
    if (List->isVisible()) Commit(CurrentRow, Trim(List->currentText().toStdString()));
    CloseEditors();
  }
  GridPart->setFocus();
  GridPart->setCurrentCell(index.row(), 1);
  // setCurrentCell has already updated CurrentRow through currentCellChanged, so InButton tests
  // the pressed row. A press on the button only shows it pressed, and the click happens on
  // release.
  if (StyleOf(index.row()) == psButton && InButton(e->position().toPoint())) {
    Pressed = true;
    GridPart->viewport()->update();
    return;
  }
  // Any other press opens the row's editor at once, though heading, read-only and button rows open
  // nothing.
  StartEditor(TStart::ByEnter);
}

void TPropEdit::GridMouseRelease(QMouseEvent* e) {
  if (!Pressed) return;
  Pressed = false;
  GridPart->viewport()->update();
  const QModelIndex index = GridPart->indexAt(e->position().toPoint());
  // The click counts only if the release lands on a cell of a button-style row.
  if (index.isValid() && StyleOf(index.row()) == psButton) ButtonClick(index.row());
}

void TPropEdit::EditorKey(QWidget* editor, QKeyEvent* e) {
  const bool list = editor == List;
  const bool ctrl = e->modifiers() & Qt::ControlModifier;
  // Ctrl+Enter in a list opens the row's dialog instead of committing.
  if (list && IsEnter(e) && ctrl) {
    ListButtonClick();
    return;
  }
  auto text = [&] { return Trim((list ? List->currentText() : Box->text()).toStdString()); };
  if (IsEnter(e)) {
    // Enter closes the editor after the commit whatever its result, so rejected text is dropped.
    Commit(CurrentRow, text());
    CloseEditors();
    GridPart->setFocus();
    return;
  }
  // Escape discards the typed text.
  if (e->key() == Qt::Key_Escape) {
    CloseEditors();
    GridPart->setFocus();
    return;
  }
  if (IsNavigation(e)) {
    Commit(CurrentRow, text());
    CloseEditors();
    GridPart->setFocus();
    // The key is resent to the grid as a copy, and GridKey then moves the current row as for a
    // plain key press.
    QKeyEvent copy(e->type(), e->key(), e->modifiers(), e->text());
    QApplication::sendEvent(GridPart, &copy);
    return;
  }
  // F1 is ignored so that it propagates to the parent widgets.
  if (e->key() == Qt::Key_F1) {
    e->ignore();
    return;
  }
  // Other keys get the base class handler, called directly so the override does not route them
  // back into EditorKey.
  if (list)
    static_cast<TPropEditList*>(editor)->QComboBox::keyPressEvent(e);
  else
    static_cast<TPropEditBox*>(editor)->QLineEdit::keyPressEvent(e);
}

void TPropDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  // Every cell, captions included, is painted by the owner in the row-style colours instead of the
  // default item painting.
  Owner->PaintCell(painter, option.rect, index.row(), index.column(), index.data().toString());
}

}  // namespace nimb
