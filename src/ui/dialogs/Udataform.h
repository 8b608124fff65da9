// Parts shared by the data object dialogs: the name box, the description
// box with its notes button, the two-column point tables, the preview
// window and the name check's messages.
#pragma once

#include <QPointer>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "editing/Uobjname.h"
#include "editing/Utablecells.h"

class QBoxLayout;
class QDialog;
class QLineEdit;
class QPushButton;
class QWidget;

namespace nimb {

class TGridEditFrame;
class TTablePlotForm;

// A name box that refuses blanks, double quotes and semicolons.
QLineEdit* NewNameBox(QWidget* parent);
// A description box followed by a button that opens the notes dialog with
// the given title; `changed` is called after every change of the text.
QBoxLayout* NewDescriptionRow(QWidget* parent, QLineEdit*& box, const QString& notesTitle,
                              const std::function<void()>& changed);

// The bottom row of a dialog: its own command buttons on the left,
// "Aceptar" and "Cancelar" on the right, wired to accept() and reject().
QBoxLayout* NewButtonRow(QDialog* dialog, const std::vector<QPushButton*>& commands);

// The rows of a table's first two columns.
std::vector<TPointRow> TablePointRows(const TGridEditFrame& table);
// Fills the first two columns with the rows, giving the table at least
// `minRows` rows.
void FillPointRows(TGridEditFrame& table, const std::vector<TPointRow>& rows, int minRows);

// Gives a table of few fixed rows the height that shows all of them.
void FitTableHeight(TGridEditFrame& table);

// Shows the message of a failed name check and focuses the name box;
// true when the name passed.
bool NameChecked(TNameCheck check, const std::string& invalidMessage, const std::string& takenMessage,
                 QLineEdit* nameBox);

// A new preview window of the dialog's table, 619 pixels wide; the
// previous one of the dialog, when still open, is closed first.
TTablePlotForm* NewPreview(QWidget* dialog, QPointer<TTablePlotForm>& previous);
// Shows the preview, filled, centred across the dialog.
void ShowPreview(QWidget* dialog, TTablePlotForm* preview);

}  // namespace nimb
