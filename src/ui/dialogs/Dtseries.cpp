/*
 * Runs the time series dialog. Two check boxes in an exclusive group choose between an external
 * file and the table, and OptionChanged enables only the controls of the chosen source. LoadData
 * fills the table with at least SERIES_TABLE_ROWS rows and chooses the file when the series names
 * one. accept checks the name, then either that the file exists, relative paths taken from
 * ProjectFolder, or the table's rows against the analysis start date. UnloadData writes back only
 * when IsModified is set, storing either the file name or the rows, and ShowPreview plots the
 * table.
 */
#include "dialogs/Dtseries.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <filesystem>

#include "dialogs/Dtblplot.h"
#include "dialogs/GridEdit.h"
#include "dialogs/Udataform.h"
#include "model/Uglobals.h"
#include "model/Umessages.h"
#include "model/Uproject.h"
#include "model/Utext.h"
#include "model/Uutils.h"
#include "shell/Ufiledlg.h"

namespace nimb {

namespace {
// The table has room for this many points at least.
constexpr int SERIES_TABLE_ROWS = 1000;
}  // namespace

TTimeseriesForm::TTimeseriesForm(const TProject& project, QWidget* parent) : QDialog(parent), Project(project) {
  setWindowTitle(QStringLiteral("Editor de Series Temporales"));
  auto changed = [this] { IsModified = true; };
  NameBox = NewNameBox(this);
  connect(NameBox, &QLineEdit::textEdited, this, changed);
  QBoxLayout* description = NewDescriptionRow(this, DescBox, QStringLiteral("Descripción de la serie temporal"), changed);

  UseFile = new QCheckBox(QStringLiteral("Usar archivo externo (especifique el nombre abajo)"), this);
  FileBox = new QLineEdit(this);
  connect(FileBox, &QLineEdit::textEdited, this, changed);
  BrowseBtn = new QPushButton(QStringLiteral("Examinar"), this);
  connect(BrowseBtn, &QPushButton::clicked, this, &TTimeseriesForm::BrowseFile);
  UseTable = new QCheckBox(QStringLiteral("Introducir datos de la serie temporal en la tabla inferior"), this);
  // The exclusive group makes the two boxes act as a radio pair; UseTable starts checked, so one
  // box is always checked.
  auto* options = new QButtonGroup(this);
  options->addButton(UseFile);
  options->addButton(UseTable);
  options->setExclusive(true);
  UseTable->setChecked(true);
  // Only UseFile is connected: its toggled signal fires on both checking and unchecking, so a
  // switch either way counts as a change.
  connect(UseFile, &QCheckBox::toggled, this, [this] {
    IsModified = true;
    OptionChanged();
  });

  Grid = new TGridEditFrame(this);
  Grid->SetHeadings({QStringLiteral("Fecha\r(M/D/Y)"), QStringLiteral("Hora\r(H:M)"), QStringLiteral("Valor")});
  Grid->SetEditStyle(esNoSpace);
  Grid->SetAllowInsertDelete(true);
  Grid->SetCentered(true);
  Grid->SetRowCount(SERIES_TABLE_ROWS);
  ViewBtn = new QPushButton(QStringLiteral("&Ver"), this);
  connect(ViewBtn, &QPushButton::clicked, this, &TTimeseriesForm::ShowPreview);

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Nombre de la Serie Temporal"), NameBox);
  form->addRow(QStringLiteral("Descripción"), description);
  auto* fileRow = new QHBoxLayout;
  fileRow->setContentsMargins(20, 0, 0, 0);
  fileRow->addWidget(FileBox, 1);
  fileRow->addWidget(BrowseBtn);
  auto* note = new QLabel(QStringLiteral("Sin fecha implica tiempos desde el comienzo de la simulación"), this);
  note->setContentsMargins(20, 0, 0, 0);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(UseFile);
  layout->addLayout(fileRow);
  layout->addWidget(UseTable);
  layout->addWidget(note);
  layout->addWidget(Grid, 1);
  layout->addLayout(NewButtonRow(this, {ViewBtn}));
  resize(480, 560);
  // Starts with the table chosen and the file controls disabled.
  OptionChanged();
}

void TTimeseriesForm::OptionChanged() {
  const bool file = UseFile->isChecked();
  FileBox->setEnabled(file);
  BrowseBtn->setEnabled(file);
  Grid->setEnabled(!file);
  ViewBtn->setEnabled(!file);
}

void TTimeseriesForm::LoadData(int index, const std::string& name, const TTimeSeries& series) {
  Index = index;
  NameBox->setText(QString::fromStdString(name));
  DescBox->setText(QString::fromStdString(series.Comment));
  DescBox->setCursorPosition(0);
  const std::vector<TSeriesRow> rows = SeriesRows(series);
  // A series of 1500 rows gives 1500 table rows, one of 10 rows gives 1000, with the rest blank.
  Grid->SetRowCount(std::max(SERIES_TABLE_ROWS, static_cast<int>(rows.size())));
  for (int r = 0; r < Grid->RowCount(); ++r) {
    // Blank rows are still written, so nothing from an earlier load remains below the series.
    const TSeriesRow row = r < static_cast<int>(rows.size()) ? rows[r] : TSeriesRow{};
    Grid->SetText(r, SERIES_DATE_COL, row.Date);
    Grid->SetText(r, SERIES_TIME_COL, row.Time);
    Grid->SetText(r, SERIES_VALUE_COL, row.Value);
  }
  FileBox->setText(QString::fromStdString(series.FileName));
  (series.FileName.empty() ? UseTable : UseFile)->setChecked(true);
  OptionChanged();
  Grid->SetModified(false);
  IsModified = false;
}

std::string TTimeseriesForm::Name() const { return Trim(NameBox->text().toStdString()); }

std::vector<TSeriesRow> TTimeseriesForm::Rows() const {
  // Every row is returned, blank ones included, for CheckSeriesRows, StoreSeriesRows and the
  // preview.
  std::vector<TSeriesRow> rows(Grid->RowCount());
  for (int r = 0; r < Grid->RowCount(); ++r)
    rows[r] = {Grid->Text(r, SERIES_DATE_COL), Grid->Text(r, SERIES_TIME_COL), Grid->Text(r, SERIES_VALUE_COL)};
  return rows;
}

void TTimeseriesForm::accept() {
  if (!NameChecked(CheckObjectName(Project, ocTimeSeries, Index, Name()),
                   "No se ha definido el nombre de la serie temporal.", "El nombre de la serie temporal ya existe.",
                   NameBox))
    return;
  if (UseFile->isChecked()) {
    // A relative name is looked up in the project folder: "rain.dat" becomes
    // ProjectFolder/rain.dat.
    std::filesystem::path file(Trim(FileBox->text().toStdString()));
    if (file.is_relative()) file = std::filesystem::path(ProjectFolder) / file;
    // A blank box fails too, whatever the joined path is.
    if (Trim(FileBox->text().toStdString()).empty() || !FileExists(file.string())) {
      ShowErrorMessage("El archivo externo no existe.");
      FileBox->setFocus();
      return;
    }
  } else {
    // The table is checked only when it is the chosen source; with the file chosen its contents
    // are ignored.
    const TCellFault fault = CheckSeriesRows(Rows(), AnalysisStartDate(Project.Options));
    if (fault.Found()) {
      ShowErrorMessage(fault.Message);
      Grid->SelectCell(fault.Row, fault.Column);
      return;
    }
  }
  // Table edits reach IsModified only here, on a successful accept.
  if (Grid->Modified()) IsModified = true;
  QDialog::accept();
}

void TTimeseriesForm::UnloadData(TTimeSeries& series) const {
  // With no change the series is left as it was.
  if (!IsModified) return;
  series.Comment = DescBox->text().toStdString();
  if (UseFile->isChecked()) {
    // Only the description and the file name are written; the series' stored points are left as
    // they are.
    series.FileName = Trim(FileBox->text().toStdString());
    return;
  }
  // Clearing the file name makes the table the series' source.
  series.FileName.clear();
  StoreSeriesRows(Rows(), series);
}

void TTimeseriesForm::BrowseFile() {
  TFileRequest request;
  request.Title = QStringLiteral("Abrir una serie temporal");
  request.Filter = QStringLiteral("Archivos de series temporales (*.DAT)|*.DAT|Todos los archivos|*.*");
  request.DefaultExt = QStringLiteral("dat");
  request.Folder = QString::fromStdString(ProjectFolder);
  request.FileName = QStringLiteral("*.dat");
  const TFileAnswer answer = FileDialogs().OpenFile(this, request);
  // A cancelled dialog leaves the box and IsModified unchanged.
  if (!answer.Accepted) return;
  FileBox->setText(answer.FileName);
  IsModified = true;
}

TTablePlotForm* TTimeseriesForm::ShowPreview() {
  TTablePlotForm* preview = NewPreview(this, Preview);
  // The rows are plotted unchecked; the analysis start date is passed for the time of rows that
  // have no date.
  preview->PlotTimeSeries(QStringLiteral("Series temporales ") + QString::fromStdString(Name()), QStringLiteral("Valor"),
                          Rows(), AnalysisStartDate(Project.Options));
  nimb::ShowPreview(this, preview);
  return preview;
}

}  // namespace nimb
