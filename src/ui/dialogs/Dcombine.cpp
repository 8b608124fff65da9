/*
 * Gathers four texts in a two-column table (the paths of two interface files to merge, the path of
 * the merged file and a description) and hands them to CombineInterfaceFiles. The read-only first
 * column holds the row captions, and the second holds the values that Cell and SetCell read and
 * write. Browse opens an open or a save file dialog for the current row among the three file rows,
 * and it remembers the folder of the last file chosen, which starts as the project folder. Combine
 * shows a status text while merging, reports the outcome's message and closes the dialog only when
 * the outcome says it completed.
 */
#include "dialogs/Dcombine.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "inputfile/Ucombine.h"
#include "model/Uglobals.h"
#include "model/Umessages.h"
#include "model/Uutils.h"
#include "shell/Ufiledlg.h"

namespace nimb {

namespace {
// Pipe-separated pairs of description and pattern, handed to the file dialog request as the
// filter.
const char* const Filter = "Archivos de texto (*.TXT)|*.TXT|Todos los archivos|*.*";
}

TFileCombineForm::TFileCombineForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Utilidad para Combinar Archivos de Interfaz"));
  auto* text = new QLabel(
      QStringLiteral("Esta utilidad combina los contenidos de un Archivo de Interfaz 1 con los de un Archivo de "
                     "Interfaz 2 para obtener el Archivo de Interfaz 3."),
      this);
  text->setWordWrap(true);
  Table = new QTableWidget(4, 2, this);
  Table->horizontalHeader()->hide();
  Table->verticalHeader()->hide();
  Table->horizontalHeader()->setStretchLastSection(true);
  Table->setSelectionMode(QAbstractItemView::SingleSelection);
  const char* const captions[] = {"Archivo de Interfaz 1", "Archivo de Interfaz 2", "Archivo de Interfaz 3",
                                  "Descripción"};
  for (int row = 0; row < 4; ++row) {
    auto* caption = new QTableWidgetItem(QString::fromUtf8(captions[row]));
    // With only ItemIsEnabled set, a caption cell can be neither selected nor edited.
    caption->setFlags(Qt::ItemIsEnabled);
    Table->setItem(row, 0, caption);
    // Every row needs this value item, because Cell and SetCell dereference item(row, 1) without
    // checking for null.
    Table->setItem(row, 1, new QTableWidgetItem());
  }
  Table->resizeColumnToContents(0);
  // Four row heights plus an 8-pixel margin show all rows without scrolling; for example, 30-pixel
  // rows give a height of 128.
  Table->setMinimumSize(560, Table->rowHeight(0) * 4 + 8);

  BrowseButton = new QPushButton(QStringLiteral("&Buscar"), this);
  auto* combine = new QPushButton(QStringLiteral("Combinar"), this);
  auto* cancel = new QPushButton(QStringLiteral("Cancelar"), this);
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(BrowseButton, QDialogButtonBox::ActionRole);
  buttons->addButton(combine, QDialogButtonBox::AcceptRole);
  buttons->addButton(cancel, QDialogButtonBox::RejectRole);
  combine->setDefault(true);
  connect(BrowseButton, &QPushButton::clicked, this, &TFileCombineForm::Browse);
  connect(combine, &QPushButton::clicked, this, &TFileCombineForm::Combine);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(Table, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
    // The description row is left out, so double-clicking it only starts editing.
    if (row <= ROW_COMBINED) Browse();
  });
  connect(Table, &QTableWidget::currentCellChanged, this,
          [this](int row) { BrowseButton->setEnabled(row >= 0 && row <= ROW_COMBINED); });
  Table->setCurrentCell(ROW_FILE1, 1);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text);
  layout->addWidget(Table);
  layout->addWidget(buttons);
  LastFolder = QString::fromStdString(ProjectFolder);
}

// Trimming keeps blanks typed around a path from reaching the combiner.
QString TFileCombineForm::Cell(int row) const { return Table->item(row, 1)->text().trimmed(); }

void TFileCombineForm::SetCell(int row, const QString& text) { Table->item(row, 1)->setText(text); }

void TFileCombineForm::Browse() {
  int row = Table->currentRow();
  // Ctrl+Enter calls Browse no matter which row is current, so the description row and the no-row
  // case (-1) stop here.
  if (row < ROW_FILE1 || row > ROW_COMBINED) return;
  TFileRequest request;
  request.Filter = QString::fromUtf8(Filter);
  request.DefaultExt = QStringLiteral("txt");
  request.Folder = LastFolder;
  request.FileName = Cell(row);
  TFileAnswer answer;
  // The combined file is written, so it gets a save dialog; the two input rows get an open dialog
  // numbered row + 1, so row 1 gives "Seleccionar archivo 2".
  if (row == ROW_COMBINED) {
    request.Title = QStringLiteral("Guardar el archivo combinado en");
    answer = FileDialogs().SaveFile(this, request);
  } else {
    request.Title = QStringLiteral("Seleccionar archivo ") + QString::number(row + 1);
    answer = FileDialogs().OpenFile(this, request);
  }
  if (!answer.Accepted) return;
  SetCell(row, answer.FileName);
  // The next Browse starts in the folder of the file just picked.
  LastFolder = QString::fromStdString(ExtractFileDir(answer.FileName.toStdString()));
}

void TFileCombineForm::Combine() {
  UserInterface().SetStatusText("Combinando archivos. Por favor, espere.");
  // All four cells go through as typed, even when empty; any check on them is left to
  // CombineInterfaceFiles.
  TCombineOutcome outcome = CombineInterfaceFiles(Cell(ROW_FILE1).toStdString(), Cell(ROW_FILE2).toStdString(),
                                                  Cell(ROW_COMBINED).toStdString(), Cell(ROW_DESCRIPTION).toStdString());
  // The status is cleared before the modal message appears, so it does not stay up while the
  // message waits.
  UserInterface().SetStatusText("");
  // Saved picks the kind of message and Completed decides whether to close, so an error message
  // can still be followed by closing.
  if (outcome.Saved)
    ShowInfoMessage(outcome.Message);
  else
    ShowErrorMessage(outcome.Message);
  if (outcome.Completed) accept();
}

void TFileCombineForm::keyPressEvent(QKeyEvent* event) {
  // Ctrl+Return or Ctrl+Enter browses; a plain Enter falls through to QDialog, which presses the
  // default Combinar button.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
      (event->modifiers() & Qt::ControlModifier)) {
    Browse();
    return;
  }
  // Other keys, Escape among them, keep the standard dialog handling.
  QDialog::keyPressEvent(event);
}

}  // namespace nimb
