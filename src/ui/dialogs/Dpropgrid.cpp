/*
 * Builds the shared layout of the property-grid dialogs: a two-column grid, a pale yellow hint
 * panel below it and the button row. Subclasses call ShowRows or ShowRecords to fill the grid,
 * which keeps the row records, hints and value texts in members. The grid's row selection then
 * drives the hint text until SetFixedHint freezes it.
 */
#include "dialogs/Dpropgrid.h"

#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include "dialogs/Udataform.h"
#include "editing/PropEdit.h"

namespace nimb {

TPropGridForm::TPropGridForm(const QString& caption, int nameSplit, QWidget* parent) : QDialog(parent) {
  setWindowTitle(caption);
  PropGrid = new TPropEdit(this);
  PropGrid->SetHeaderSplit(nameSplit);
  PropGrid->SetColHeading1(QStringLiteral("Propiedad"));
  PropGrid->SetColHeading2(QStringLiteral("Valor"));
  PropGrid->SetReadOnlyColor(palette().color(QPalette::Button));
  PropGrid->SetValueColor(Qt::darkBlue);
  PropGrid->SetHeadBackColor(Qt::gray);
  PropGrid->SetHeadForeColor(Qt::white);
  PropGrid->setMinimumSize(340, 240);
  Hint = new QLabel(this);
  Hint->setWordWrap(true);
  Hint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Hint->setFrameShape(QFrame::Box);
  Hint->setMargin(4);
  Hint->setMinimumHeight(64);
  Hint->setAutoFillBackground(true);
  QPalette hintColours = Hint->palette();
  hintColours.setColor(QPalette::Window, QColor(255, 255, 225));
  hintColours.setColor(QPalette::WindowText, Qt::black);
  Hint->setPalette(hintColours);
  // A row with no hint, or a selection of -1, clears the panel instead of reading past the end of
  // Hints.
  PropGrid->OnRowSelect = [this](int row) {
    if (HintFixed) return;
    const bool known = row >= 0 && row < static_cast<int>(Hints.size());
    Hint->setText(known ? QString::fromStdString(Hints[static_cast<std::size_t>(row)]) : QString());
  };

  Body = new QVBoxLayout;
  Body->addWidget(PropGrid, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(Body, 1);
  layout->addWidget(Hint);
  layout->addLayout(NewButtonRow(this, {}));
  resize(420, 480);
}

void TPropGridForm::ShowRows(const std::vector<TPropRow>& rows, std::vector<std::string> values) {
  Hints.clear();
  // Hints are rebuilt in row order so that hint i belongs to grid row i.
  for (const TPropRow& row : rows) Hints.push_back(row.Hint);
  Records = RowRecords(rows);
  // The values are kept as members because the subclasses read GridValues when they check and
  // unload them.
  GridValues = std::move(values);
  PropGrid->SetProps(Records, GridValues);
}

void TPropGridForm::ShowRecords(std::vector<TPropRecord> records, std::vector<std::string> values) {
  Records = std::move(records);
  GridValues = std::move(values);
  PropGrid->SetProps(Records, GridValues);
}

void TPropGridForm::SetFixedHint(const QString& hint) {
  // Once set, the hint stays for the dialog's life, because nothing here clears HintFixed.
  HintFixed = true;
  Hint->setText(hint);
}

void TPropGridForm::FocusRow(int row) {
  PropGrid->Edit();
  // Column 1 is the value column, so the cursor lands on the value rather than the caption.
  if (QTableWidget* table = PropGrid->Grid()) table->setCurrentCell(row, 1);
}

void TPropGridForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // This runs after the base show, so the grid takes the keyboard once the dialog is visible.
  PropGrid->Edit();
}

}  // namespace nimb
