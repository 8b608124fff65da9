/*
 * Builds the widgets and rows that the data-object dialogs share, and moves point data between
 * tables and plain rows. Each builder returns a new widget or layout that the caller must place.
 * NewPreview and ShowPreview are called in that order. The dialog keeps the QPointer that
 * NewPreview updates, so its next call can close the earlier window.
 */
#include "dialogs/Udataform.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableWidget>
#include <QPushButton>
#include <QLineEdit>
#include <QToolButton>

#include "dialogs/Dnotes.h"
#include "dialogs/Dtblplot.h"
#include "dialogs/GridEdit.h"
#include "dialogs/NumEdit.h"
#include "model/Umessages.h"

namespace nimb {

QLineEdit* NewNameBox(QWidget* parent) {
  auto* box = new QLineEdit(parent);
  box->setValidator(new TTextFilter(box, NameKeysAccepted));
  return box;
}

QBoxLayout* NewDescriptionRow(QWidget* parent, QLineEdit*& box, const QString& notesTitle,
                              const std::function<void()>& changed) {
  box = new QLineEdit(parent);
  auto* button = new QToolButton(parent);
  button->setText(QStringLiteral("..."));
  button->setToolTip(QStringLiteral("Editar la descripción"));
  QLineEdit* edit = box;
  // textEdited fires only for user typing, not for setText, so a change made through the notes
  // dialog is reported by the button's handler instead.
  QObject::connect(edit, &QLineEdit::textEdited, parent, [changed] { changed(); });
  QObject::connect(button, &QToolButton::clicked, parent, [parent, edit, notesTitle, changed] {
    // The change callback runs only when EditDescription returns true.
    if (EditDescription(parent, notesTitle, edit)) changed();
  });
  auto* row = new QHBoxLayout;
  row->setSpacing(2);
  row->addWidget(box, 1);
  row->addWidget(button);
  return row;
}

QBoxLayout* NewButtonRow(QDialog* dialog, const std::vector<QPushButton*>& commands) {
  auto* row = new QHBoxLayout;
  for (QPushButton* button : commands) row->addWidget(button);
  row->addStretch();
  auto* buttons = new QDialogButtonBox(dialog);
  buttons->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  row->addWidget(buttons);
  return row;
}

std::vector<TPointRow> TablePointRows(const TGridEditFrame& table) {
  std::vector<TPointRow> rows(table.RowCount());
  for (int r = 0; r < table.RowCount(); ++r) rows[r] = {table.Text(r, 0), table.Text(r, 1)};
  return rows;
}

void FillPointRows(TGridEditFrame& table, const std::vector<TPointRow>& rows, int minRows) {
  // With minRows 5 and 3 rows the table gets 5 rows, and the last two are blanked. With 8 rows it
  // gets 8.
  table.SetRowCount(std::max(minRows, static_cast<int>(rows.size())));
  for (int r = 0; r < table.RowCount(); ++r) {
    // Rows past the given data are set to empty text, so no stale cell text survives from an
    // earlier fill.
    const bool given = r < static_cast<int>(rows.size());
    table.SetText(r, 0, given ? rows[r].X : std::string());
    table.SetText(r, 1, given ? rows[r].Y : std::string());
  }
}

void FitTableHeight(TGridEditFrame& table) {
  QTableWidget* grid = table.Grid();
  // The height is the header height plus both frame borders plus every row's height, with a small
  // fixed extra added at the end.
  int height = grid->horizontalHeader()->sizeHint().height() + 2 * grid->frameWidth() + 2 * table.frameWidth();
  for (int r = 0; r < grid->rowCount(); ++r) height += grid->rowHeight(r);
  table.setFixedHeight(height + 6);
}

bool NameChecked(TNameCheck check, const std::string& invalidMessage, const std::string& takenMessage,
                 QLineEdit* nameBox) {
  if (check == TNameCheck::ncOk) return true;
  ShowErrorMessage(check == TNameCheck::ncInvalid ? invalidMessage : takenMessage);
  nameBox->setFocus();
  return false;
}

TTablePlotForm* NewPreview(QWidget* dialog, QPointer<TTablePlotForm>& previous) {
  // The QPointer clears itself once the earlier window is deleted. This happens on close because
  // of WA_DeleteOnClose, so only a window that still exists gets closed.
  if (previous) previous->close();
  auto* preview = new TTablePlotForm(dialog);
  // Closing frees the window, which also resets the dialog's QPointer to null.
  preview->setAttribute(Qt::WA_DeleteOnClose);
  preview->resize(619, preview->height());
  previous = preview;
  return preview;
}

void ShowPreview(QWidget* dialog, TTablePlotForm* preview) {
  preview->PlaceOver(dialog);
  preview->open();
}

}  // namespace nimb
