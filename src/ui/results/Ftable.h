// The result table window: a table by variable or by object, period by
// period, whose two time columns stay in place while the values scroll
// sideways. The grid keeps only the layout; its model reads each value
// from the results file when the cell is painted, so a table of any number
// of periods costs only the cells on screen. Any number may be open; each
// is built again after every run.
#pragma once

#include <QAbstractTableModel>
#include <QWidget>

#include "results/Utable.h"

class QTableView;

namespace nimb {

class TProject;

// The grid's model over a table layout: the two time columns, then the
// value columns, each cell's text made when it is asked for.
class TTableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  TTableModel(const TProject& project, QObject* parent = nullptr);

  void SetLayout(TTableLayout layout);
  const TTableLayout& Layout() const { return Table; }
  // The row of a reporting period is written in bold; -1 marks none.
  void SetMarkedPeriod(int period);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  const TProject& Project;
  TTableLayout Table;
  int MarkedRow = -1;
  int MarkedPeriod = -1;
};

class TTableForm : public QWidget {
  Q_OBJECT
 public:
  explicit TTableForm(TProject& project, QWidget* parent = nullptr);

  // Wide enough for every column up to a readable limit, and a screenful of rows.
  QSize sizeHint() const override;

  // Builds the table of a table request; false when there is nothing to
  // show (no results, another report type, no object found).
  bool CreateTable(const TReportRequest& request);
  // Builds the headings and rows again for the results now open (after a run).
  void RefreshTable();
  // The reporting period the other windows show: its row is marked.
  void SetPeriod(int period);

  // The rows and columns selected (the current cell when nothing is;
  // value columns only).
  TTableBlock SelectedBlock() const;
  // Selects every value cell of every row (a click on a time heading).
  void SelectAllValues();
  // The selected block as text, to the clipboard (no file name) or a file.
  bool CopyTo(const QString& fileName = {});

  const TReportRequest& Request() const { return Selection; }
  const TTableLayout& Layout() const { return Model->Layout(); }
  TTableModel* TableModel() const { return Model; }
  // The view of the value columns, and the one of the time columns beside it.
  QTableView* ValueView() const { return Values; }
  QTableView* TimeView() const { return Times; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Widths, hidden columns and heading height after the model changed.
  void ArrangeColumns();

  TProject& Project;
  TReportRequest Selection;
  TTableModel* Model = nullptr;
  QTableView* Times = nullptr;
  QTableView* Values = nullptr;
  // Under the time columns, as high as the value view's horizontal scroll
  // bar while it shows, so that the rows of both views stay level.
  QWidget* ScrollBarSpace = nullptr;
};

}  // namespace nimb
