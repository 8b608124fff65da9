/*
 * Runs the transect dialog. LoadData fills the name, the description, the point table with
 * headings in the project's units, and the property grid from a transect. accept checks, in order,
 * the properties, the name, the main channel's Manning value and the points, and stays open at the
 * first fault. UnloadData writes the description, the property values and the points into a
 * transect. ShowPreview plots the table as it stands, with the properties taken from PropValues.
 */
#include "dialogs/Dtsect.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "dialogs/Dtblplot.h"
#include "dialogs/GridEdit.h"
#include "dialogs/Udataform.h"
#include "editing/PropEdit.h"
#include "editing/Utsectdata.h"
#include "model/Umessages.h"
#include "model/Uoptions.h"
#include "model/Uproject.h"
#include "model/Utext.h"

namespace nimb {

namespace {
// The table has room for this many points at least.
constexpr int TRANSECT_TABLE_ROWS = 100;
}  // namespace

TTransectForm::TTransectForm(const TProject& project, QWidget* parent) : QDialog(parent), Project(project) {
  setWindowTitle(QStringLiteral("Editor de Secciones Transversales"));
  auto changed = [this] { IsModified = true; };
  NameBox = NewNameBox(this);
  connect(NameBox, &QLineEdit::textEdited, this, changed);
  QBoxLayout* description =
      NewDescriptionRow(this, DescBox, QStringLiteral("Descripción de la Sección Transversal"), changed);
  Grid = new TGridEditFrame(this);
  Grid->SetHeadings({QString(), QString()});
  Grid->SetLabels(TGridEditFrame::TLabels::Numbers);
  Grid->SetCentered(true);
  Grid->SetAllowInsertDelete(true);
  Grid->SetEditStyle(esNumber);
  Props = new TPropEdit(this);
  Props->SetColHeading1(QStringLiteral("Propiedad"));
  Props->SetColHeading2(QStringLiteral("Valor"));
  Props->SetHeaderSplit(60);
  auto* view = new QPushButton(QStringLiteral("&Ver"), this);
  connect(view, &QPushButton::clicked, this, &TTransectForm::ShowPreview);

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Nombre de la Sección"), NameBox);
  form->addRow(QStringLiteral("Descripción"), description);
  auto* body = new QHBoxLayout;
  body->addWidget(Grid, 1);
  body->addWidget(Props, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(body, 1);
  layout->addLayout(NewButtonRow(this, {view}));
  resize(720, 500);
}

void TTransectForm::LoadData(int index, const std::string& name, const TTransect& transect) {
  Index = index;
  // A measurement system of 1 gives "(m)", any other gives "(pies)"; the same text goes into the
  // table headings and the preview's axis titles.
  const bool si = MeasurementSystemOf(Project.Options.Props[FLOW_UNITS_INDEX]) == 1;
  UnitText = si ? "(m)" : "(pies)";
  Grid->SetHeading(0, QString::fromStdString("Posición\r" + UnitText));
  Grid->SetHeading(1, QString::fromStdString("Altura\r" + UnitText));
  NameBox->setText(QString::fromStdString(name));
  DescBox->setText(QString::fromStdString(transect.Comment));
  DescBox->setCursorPosition(0);
  std::vector<TPointRow> rows = PointRows(transect.Stations, transect.Elevations);
  // Points beyond MAXTRANSECTPOINTS are dropped; the table still gets at least TRANSECT_TABLE_ROWS
  // rows.
  if (rows.size() > MAXTRANSECTPOINTS) rows.resize(MAXTRANSECTPOINTS);
  FillPointRows(*Grid, rows, TRANSECT_TABLE_ROWS);
  // Filling the table does not count as an edit.
  Grid->SetModified(false);
  // GridTransect, UnloadData and the Manning check in accept all read the properties from
  // PropValues, not from the property grid.
  PropValues = TransectGridValues(transect);
  Props->SetProps(TransectPropRecords(), PropValues);
  IsModified = false;
}

std::string TTransectForm::Name() const { return Trim(NameBox->text().toStdString()); }

void TTransectForm::accept() {
  if (!Props->IsValid()) return;
  if (!NameChecked(CheckObjectName(Project, ocTransect, Index, Name()), "Nombre de Sección Transversal no válido.",
                   "Nombre de Sección Transversal duplicado.", NameBox))
    return;
  // A value of only blanks counts as missing; the value cell of that row is selected and opened
  // for editing.
  if (Trim(PropValues[TRANSECT_CHANNEL_ROW]).empty()) {
    ShowErrorMessage("No se han aportado valores para el coeficiente de Manning del canal principal");
    Props->Grid()->setCurrentCell(TRANSECT_CHANNEL_ROW, 1);
    Props->Edit();
    return;
  }
  // The points are checked only after the properties and the name pass.
  const TCellFault fault = CheckTransectRows(TablePointRows(*Grid));
  if (fault.Found()) {
    ShowErrorMessage(fault.Message);
    Grid->SelectCell(fault.Row, fault.Column);
    return;
  }
  // Edits in the table and the property grid are gathered into IsModified only here, on a
  // successful accept.
  if (Props->Modified() || Grid->Modified()) IsModified = true;
  QDialog::accept();
}

TTransect TTransectForm::GridTransect() const {
  TTransect transect;
  // Only the properties are set; the preview gets the points separately, as the table's rows.
  StoreTransectGridValues(PropValues, transect);
  return transect;
}

void TTransectForm::UnloadData(TTransect& transect) const {
  transect.Comment = DescBox->text().toStdString();
  StoreTransectGridValues(PropValues, transect);
  StorePointRows(TablePointRows(*Grid), transect.Stations, transect.Elevations);
  // Runs last, so it works on the points and properties just stored.
  CheckTransect(transect);
}

TTablePlotForm* TTransectForm::ShowPreview() {
  TTablePlotForm* preview = NewPreview(this, Preview);
  // The rows are plotted unchecked, so the preview works before the dialog is accepted.
  preview->PlotTransect(QStringLiteral("Sección Transversal ") + QString::fromStdString(Name()),
                        QString::fromStdString("Posición " + UnitText), QString::fromStdString("Altura " + UnitText),
                        TablePointRows(*Grid), GridTransect());
  nimb::ShowPreview(this, preview);
  return preview;
}

}  // namespace nimb
