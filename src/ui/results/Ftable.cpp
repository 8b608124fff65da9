/*
 * Shows a table of time-series values as two QTableViews over one TTableModel. A narrow left view
 * shows only the first TIMECOLS time columns, and a scrolling right view shows only the value
 * columns. The two views share one selection model and keep their vertical scroll positions equal,
 * so their rows stay level and a selection spans both. The model holds the layout built from the
 * project and the request and bolds the row of the marked reporting period. Each SetLayout resets
 * the model, and the reset calls ArrangeColumns to hide columns and size the time view. Copying
 * takes the bounding block of the selection, limited to value columns.
 */
#include "results/Ftable.h"

#include <QApplication>
#include <QClipboard>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>

#include "model/Uglobals.h"
#include "model/Uproject.h"
#include "results/Uoutput.h"

namespace nimb {

namespace {

// Pixel sizes shared by the views and by sizeHint.
constexpr int ROW_HEIGHT = 24;
constexpr int COLUMN_WIDTH = 100;
// Columns a new table window shows without scrolling sideways.
constexpr int SHOWN_COLUMNS = 7;
// Rows a new table window shows without scrolling.
constexpr int SHOWN_ROWS = 16;

QString Qs(const std::string& text) { return QString::fromStdString(text); }

// Cell text right-aligned, one digit's width in from the cell's right edge.
class TCellDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Draws the background, selection and focus through the style with the text removed, then draws
  // the text itself so its right margin can be set. The rectangle is inset 2 pixels on the left
  // and by the width of a '0' on the right.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    QString text = opt.text;
    opt.text.clear();
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    bool selected = opt.state & QStyle::State_Selected;
    painter->save();
    painter->setFont(opt.font);
    painter->setPen(opt.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    QRect area = opt.rect.adjusted(2, 0, -opt.fontMetrics.horizontalAdvance(QLatin1Char('0')), 0);
    painter->drawText(area, Qt::AlignRight | Qt::AlignVCenter, text);
    painter->restore();
  }
};

QTableView* NewView(QWidget* parent, QAbstractItemModel* model) {
  auto* view = new QTableView(parent);
  view->setModel(model);
  view->setItemDelegate(new TCellDelegate(view));
  view->verticalHeader()->hide();
  // Both views get fixed rows of equal height, so copying scroll values between them keeps the
  // rows aligned.
  view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  view->verticalHeader()->setDefaultSectionSize(ROW_HEIGHT);
  view->horizontalHeader()->setDefaultSectionSize(COLUMN_WIDTH);
  view->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  // Two-line headings are not cut short as if they were one line.
  view->horizontalHeader()->setTextElideMode(Qt::ElideNone);
  view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  // Contiguous selection allows one rectangle at a time.
  view->setSelectionMode(QAbstractItemView::ContiguousSelection);
  view->setWordWrap(false);
  view->setCornerButtonEnabled(false);
  return view;
}

}  // namespace

TTableModel::TTableModel(const TProject& project, QObject* parent) : QAbstractTableModel(parent), Project(project) {}

void TTableModel::SetLayout(TTableLayout layout) {
  beginResetModel();
  Table = std::move(layout);
  // The marked period is kept and turned into a row of the new layout: with period 12 and a first
  // period of 10, the marked row is 2. The row is negative when the period comes before the table.
  MarkedRow = MarkedPeriod - Table.FirstPeriod;
  endResetModel();
}

void TTableModel::SetMarkedPeriod(int period) {
  MarkedPeriod = period;
  int old = MarkedRow;
  MarkedRow = period - Table.FirstPeriod;
  // Only the previous and the new marked rows are repainted for their font. Rows outside the
  // table, such as those of period -1, are skipped.
  for (int row : {old, MarkedRow})
    if (row >= 0 && row < Table.Rows)
      emit dataChanged(index(row, 0), index(row, columnCount() - 1), {Qt::FontRole});
}

// The model is flat: no index has child rows or columns.
int TTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Table.Rows; }

int TTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Table.ColumnCount(); }

QVariant TTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  switch (role) {
    case Qt::DisplayRole: return Qs(TableCellText(Project, Table, index.row(), index.column()));
    case Qt::TextAlignmentRole: return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::BackgroundRole:
      // Time columns are painted with the button colour so that they look like headings.
      if (index.column() < TIMECOLS) return QApplication::palette().brush(QPalette::Button);
      return {};
    case Qt::FontRole:
      if (index.row() == MarkedRow) {
        QFont font;
        font.setBold(true);
        return font;
      }
      return {};
    default: return {};
  }
}

QVariant TTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= Table.ColumnCount()) return {};
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignCenter);
  if (role != Qt::DisplayRole) return {};
  // Time headings begin with a line break, so they sit on the second heading line beside the value
  // columns' subheadings.
  if (section < TIMECOLS) return QStringLiteral("\n") + Qs(Table.TimeHeadings[section]);
  // Value columns come after the time columns, so heading index 0 belongs to the first column
  // after the TIMECOLS time columns.
  const TTableColumn& c = Table.Columns[section - TIMECOLS];
  return Qs(c.Heading) + QStringLiteral("\n") + Qs(c.SubHeading);
}

TTableForm::TTableForm(TProject& project, QWidget* parent) : QWidget(parent), Project(project) {
  Model = new TTableModel(project, this);
  Times = NewView(this, Model);
  Values = NewView(this, Model);
  // With the selection model shared, selecting in either view selects the same cells in the other.
  Times->setSelectionModel(Values->selectionModel());
  // The time view never scrolls by itself; its vertical position follows the value view through
  // the connections below.
  Times->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Times->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Times->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  Times->setFrameShape(QFrame::NoFrame);
  Values->setFrameShape(QFrame::NoFrame);
  // A click on a time heading selects every value cell instead of its column.
  Times->horizontalHeader()->viewport()->installEventFilter(this);

  auto* timeColumn = new QWidget(this);
  auto* timeLayout = new QVBoxLayout(timeColumn);
  timeLayout->setContentsMargins(0, 0, 0, 0);
  timeLayout->setSpacing(0);
  timeLayout->addWidget(Times, 1);
  // A blank the height of a horizontal scroll bar, placed under the time view and shown only while
  // the value view has one, so that the last rows of both views stay level.
  ScrollBarSpace = new QWidget(timeColumn);
  ScrollBarSpace->setFixedHeight(Values->horizontalScrollBar()->sizeHint().height());
  ScrollBarSpace->hide();
  timeLayout->addWidget(ScrollBarSpace);

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(timeColumn);
  layout->addWidget(Values, 1);

  // The link works both ways without looping, because setting a scroll bar to the value it already
  // has emits no valueChanged.
  connect(Values->verticalScrollBar(), &QScrollBar::valueChanged, Times->verticalScrollBar(), &QScrollBar::setValue);
  connect(Times->verticalScrollBar(), &QScrollBar::valueChanged, Values->verticalScrollBar(), &QScrollBar::setValue);
  connect(Values->horizontalScrollBar(), &QScrollBar::rangeChanged, this,
          [this](int, int max) { ScrollBarSpace->setVisible(max > 0); });
  connect(Model, &QAbstractItemModel::modelReset, this, &TTableForm::ArrangeColumns);
}

QSize TTableForm::sizeHint() const {
  // For example, with 20 value columns only 7 are counted, which gives 700 pixels plus the time
  // view, a vertical scroll bar and 4 pixels of frame. The width is never less than 480.
  int width = Times->width() + std::min(Model->columnCount() - TIMECOLS, SHOWN_COLUMNS) * COLUMN_WIDTH +
              Values->verticalScrollBar()->sizeHint().width() + 4;
  int height = Values->horizontalHeader()->height() + SHOWN_ROWS * ROW_HEIGHT +
               Values->horizontalScrollBar()->sizeHint().height() + 4;
  return {std::max(width, 480), height};
}

bool TTableForm::CreateTable(const TReportRequest& request) {
  // Gives false without an open results file, for report types other than the two table kinds, for
  // a request CheckReportRequest returns text for, or when no columns can be built. The request is
  // stored only once all of these pass.
  if (!ResultsAvailable || !ResultsFile().IsOpen()) return false;
  if (request.ReportType != rtTableByVariable && request.ReportType != rtTableByObject) return false;
  if (!CheckReportRequest(request).empty()) return false;
  TTableLayout layout = BuildTableLayout(Project, request);
  if (layout.Columns.empty()) return false;
  Selection = request;
  Model->SetLayout(std::move(layout));
  setWindowTitle(Qs(Model->Layout().Caption));
  return true;
}

void TTableForm::RefreshTable() {
  // Rebuilds with the stored request and does not check for a result without columns.
  Model->SetLayout(BuildTableLayout(Project, Selection));
  setWindowTitle(Qs(Model->Layout().Caption));
}

void TTableForm::SetPeriod(int period) { Model->SetMarkedPeriod(period); }

void TTableForm::ArrangeColumns() {
  const TTableLayout& t = Model->Layout();
  for (int c = 0; c < Model->columnCount(); ++c) {
    Times->setColumnHidden(c, c >= TIMECOLS);
    Values->setColumnHidden(c, c < TIMECOLS);
  }
  // The first time column is two thirds of the usual width (66 pixels) when the table has no
  // dates.
  Times->setColumnWidth(0, t.Dates ? COLUMN_WIDTH : COLUMN_WIDTH * 2 / 3);
  Times->setColumnWidth(1, COLUMN_WIDTH);
  Times->setFixedWidth(Times->columnWidth(0) + Times->columnWidth(1));
  // Headings are one row plus one font line high so that two-line headings fit. Both views get the
  // same height so their first rows line up.
  int headingHeight = ROW_HEIGHT + Values->fontMetrics().height();
  for (QTableView* view : {Times, Values}) view->horizontalHeader()->setFixedHeight(headingHeight);
}

bool TTableForm::eventFilter(QObject* watched, QEvent* event) {
  // Every mouse press on the time headings is swallowed, so they never select or resize columns.
  // Only the left button selects the values.
  if (watched == Times->horizontalHeader()->viewport() && event->type() == QEvent::MouseButtonPress) {
    if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) SelectAllValues();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void TTableForm::SelectAllValues() {
  const int rows = Model->rowCount(), columns = Model->columnCount();
  // Does nothing when there are no rows or no value columns.
  if (rows == 0 || columns <= TIMECOLS) return;
  QItemSelection all(Model->index(0, TIMECOLS), Model->index(rows - 1, columns - 1));
  Values->selectionModel()->select(all, QItemSelectionModel::ClearAndSelect);
}

TTableBlock TTableForm::SelectedBlock() const {
  TTableBlock block;
  const QItemSelection selection = Values->selectionModel()->selection();
  // With nothing selected the block is the current cell, or the first value cell of row 0 when
  // there is none. A current cell in a time column is moved to the first value column.
  if (selection.isEmpty()) {
    QModelIndex current = Values->selectionModel()->currentIndex();
    int row = current.isValid() ? current.row() : 0;
    int column = current.isValid() ? std::max(current.column(), TIMECOLS) : TIMECOLS;
    return {row, row, column, column};
  }
  block = {INT_MAX, -1, INT_MAX, -1};
  // Takes the box bounding every range.
  for (const QItemSelectionRange& range : selection) {
    block.FirstRow = std::min(block.FirstRow, range.top());
    block.LastRow = std::max(block.LastRow, range.bottom());
    block.FirstColumn = std::min(block.FirstColumn, range.left());
    block.LastColumn = std::max(block.LastColumn, range.right());
  }
  // Time columns are cut off. For example, rows 3 to 5 and columns 0 to 3 with two time columns
  // give columns 2 to 3. A selection only of time columns becomes the first value column.
  block.FirstColumn = std::max(block.FirstColumn, TIMECOLS);
  block.LastColumn = std::max(block.LastColumn, block.FirstColumn);
  return block;
}

bool TTableForm::CopyTo(const QString& fileName) {
  TLineList lines;
  TableCopyLines(Project, Model->Layout(), SelectedBlock(), lines);
  // With a file name the lines are saved and the result of the save is returned. Otherwise the
  // text goes to the clipboard as UTF-8 and the copy always reports success.
  if (!fileName.isEmpty()) return SaveLines(lines, fileName.toStdString());
  std::string_view text = lines.Text();
  QApplication::clipboard()->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  return true;
}

}  // namespace nimb
