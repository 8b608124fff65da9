/*
 * Shows the project's calibration file names in a two-column table, one row per calibration kind,
 * and writes edited names back to the project. The constructor copies each name from
 * Project.CalibData into the second column. BrowseFile and EditFile both act on the current row
 * through CurrentFile. accept compares every row's trimmed text with the stored name, and marks
 * the project settings as changed only when at least one name differs. The calibration locations
 * are rebuilt after the dialog closes, on every accept, whether or not a name changed.
 */
#include "results/Dcalib1.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "model/Uglobals.h"
#include "model/Umessages.h"
#include "model/Uproject.h"
#include "model/Utext.h"
#include "model/Uutils.h"
#include "results/Ucalib.h"
#include "shell/Ufiledlg.h"
#include "shell/Ulifecycle.h"

namespace nimb {

namespace {
// Column of the editable file names; column 0 holds the read-only kind names.
constexpr int NAMECOL = 1;
}

// Row k shows the kind name for k and the file name in Project.CalibData[k], so the table's rows
// line up with CalibData's entries by index.
TCalibDataForm::TCalibDataForm(TProject& project, QWidget* parent) : QDialog(parent), Project(project) {
  setWindowTitle(QStringLiteral("Datos de Calibración"));
  auto* layout = new QVBoxLayout(this);
  Files = new QTableWidget(MAXCALIBFILES, 2, this);
  Files->setHorizontalHeaderLabels(
      {QStringLiteral("Parámetro"), QStringLiteral("Nombre del archivo de calibración")});
  Files->verticalHeader()->hide();
  Files->verticalHeader()->setDefaultSectionSize(Files->fontMetrics().height() + 8);
  Files->setSelectionMode(QAbstractItemView::SingleSelection);
  for (int k = 0; k < MAXCALIBFILES; ++k) {
    auto* name = new QTableWidgetItem(QString::fromStdString(CalibKindName(k)));
    // With only Qt::ItemIsEnabled, the kind name can be neither selected nor edited. The
    // window-colour background sets it apart from the editable column.
    name->setFlags(Qt::ItemIsEnabled);
    name->setBackground(palette().window());
    Files->setItem(k, 0, name);
    Files->setItem(k, NAMECOL, new QTableWidgetItem(QString::fromStdString(Project.CalibData[k].FileName)));
  }
  Files->resizeColumnToContents(0);
  Files->horizontalHeader()->setStretchLastSection(true);
  // Starting on the name cell lets Buscar and Editar act on the first row before the user clicks
  // anything.
  Files->setCurrentCell(0, NAMECOL);
  layout->addWidget(Files, 1);

  auto* buttons = new QHBoxLayout;
  BrowseBtn = new QPushButton(QStringLiteral("&Buscar"), this);
  EditBtn = new QPushButton(QStringLiteral("&Editar"), this);
  auto* box = new QDialogButtonBox(this);
  box->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole);
  box->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
  buttons->addWidget(BrowseBtn);
  buttons->addWidget(EditBtn);
  buttons->addStretch(1);
  buttons->addWidget(box);
  layout->addLayout(buttons);
  connect(BrowseBtn, &QPushButton::clicked, this, &TCalibDataForm::BrowseFile);
  connect(EditBtn, &QPushButton::clicked, this, &TCalibDataForm::EditFile);
  connect(box, &QDialogButtonBox::accepted, this, &TCalibDataForm::accept);
  connect(box, &QDialogButtonBox::rejected, this, &TCalibDataForm::reject);
  resize(640, 420);
}

QString TCalibDataForm::CurrentFile() const {
  // A current row of -1 (no current cell) is read as row 0, so both buttons always have a row to
  // act on.
  QTableWidgetItem* item = Files->item(std::max(0, Files->currentRow()), NAMECOL);
  return item ? item->text().trimmed() : QString();
}

void TCalibDataForm::BrowseFile() {
  int row = std::max(0, Files->currentRow());
  QString current = CurrentFile();
  TFileRequest request;
  request.Title = QStringLiteral("Seleccionar un archivo de calibración");
  request.Filter = QStringLiteral("Archivos de datos (*.DAT)|*.DAT|Todos los archivos|*.*");
  request.FileName = QStringLiteral("*.dat");
  // An empty row starts the dialog in the project folder. Otherwise it opens in the folder of the
  // name already there: for example, "/data/flow.dat" opens in "/data".
  request.Folder = current.isEmpty() ? QString::fromStdString(ProjectFolder) : QFileInfo(current).absolutePath();
  TFileAnswer answer = FileDialogs().OpenFile(this, request);
  if (!answer.Accepted) return;
  // Only the cell changes here; the project takes the new name in accept, and loses it on Cancel.
  Files->item(row, NAMECOL)->setText(answer.FileName);
  Files->setCurrentCell(row, NAMECOL);
}

// Existence is checked first so that a missing file gets its own message, not the generic failure
// from the desktop service.
bool TCalibDataForm::EditFile() {
  QString name = CurrentFile();
  if (name.isEmpty()) return false;
  if (!FileExists(name.toStdString())) {
    ShowErrorMessage("El archivo " + name.toStdString() + " no existe.");
    return false;
  }
  if (!QDesktopServices::openUrl(QUrl::fromLocalFile(name))) {
    ShowErrorMessage("No se pudo abrir el archivo " + name.toStdString() + " en el editor de textos.");
    return false;
  }
  return true;
}

void TCalibDataForm::accept() {
  bool changed = false;
  for (int k = 0; k < MAXCALIBFILES; ++k) {
    // Both sides are compared after trimming, so adding or removing surrounding spaces alone does
    // not mark the project as changed.
    std::string name = Trim(Files->item(k, NAMECOL)->text().toStdString());
    if (name == Project.CalibData[k].FileName) continue;
    Project.CalibData[k].FileName = name;
    changed = true;
  }
  if (changed) MarkProjectSettingsChanged();
  // The dialog closes before RebuildCalibLocations runs, and it runs on every accept, even when no
  // name changed.
  QDialog::accept();
  RebuildCalibLocations(Project);
}

}  // namespace nimb
