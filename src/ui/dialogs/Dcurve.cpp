/*
 * Edits one curve of any curve category in a points grid. LoadData takes the category, list index,
 * name and curve, reads the project's flow units to build the column headings, and fills the grid.
 * accept checks the name and the point order. UnloadData then writes the description and points
 * into the caller's curve only when IsModified is set. IsModified is raised by edits to the name,
 * description or pump type, by opening a file, and at accept when the grid reports changes. The
 * Ver, Abrir and Guardar buttons plot the grid or move it to and from curve data files.
 */
#include "dialogs/Dcurve.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "dialogs/Dtblplot.h"
#include "dialogs/GridEdit.h"
#include "dialogs/Udataform.h"
#include "editing/Ucurvedata.h"
#include "model/Uglobals.h"
#include "model/Umessages.h"
#include "model/Uproject.h"
#include "model/Utext.h"
#include "model/Uutils.h"
#include "shell/Ufiledlg.h"

namespace nimb {

namespace {
// The table has room for this many points at least.
constexpr int CURVE_TABLE_ROWS = 100;
// The same filter serves both opening and saving.
const QString CurveFileFilter = QStringLiteral("Archivo de datos (*.dat)|*.DAT|All files|*.*");
}  // namespace

TCurveDataForm::TCurveDataForm(const TProject& project, QWidget* parent) : QDialog(parent), Project(project) {
  // One handler shared by the name and description edits.
  auto changed = [this] { IsModified = true; };
  NameBox = NewNameBox(this);
  connect(NameBox, &QLineEdit::textEdited, this, changed);
  QBoxLayout* description = NewDescriptionRow(this, DescBox, QStringLiteral("Descripción de la curva"), changed);
  PumpLabel = new QLabel(QStringLiteral("Tipo de Bomba"), this);
  PumpType = new QComboBox(this);
  PumpType->addItems({QStringLiteral("TIPO 1"), QStringLiteral("TIPO 2"), QStringLiteral("TIPO 3"), QStringLiteral("TIPO 4")});
  connect(PumpType, &QComboBox::activated, this, [this] {
    IsModified = true;
    // The X heading depends on the pump type, so both headings are rebuilt.
    SetHeadings();
  });

  Grid = new TGridEditFrame(this);
  // The headings stay empty until LoadData knows the category.
  Grid->SetHeadings({QString(), QString()});
  Grid->SetLabels(TGridEditFrame::TLabels::Numbers);
  Grid->SetCentered(true);
  Grid->SetAllowInsertDelete(true);
  Grid->SetRowCount(CURVE_TABLE_ROWS);

  auto* view = new QPushButton(QStringLiteral("&Ver"), this);
  connect(view, &QPushButton::clicked, this, &TCurveDataForm::ShowPreview);
  auto* open = new QPushButton(QStringLiteral("&Abrir"), this);
  connect(open, &QPushButton::clicked, this, &TCurveDataForm::OpenFile);
  auto* save = new QPushButton(QStringLiteral("&Guardar"), this);
  connect(save, &QPushButton::clicked, this, &TCurveDataForm::SaveFile);

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Nombre de la Curva"), NameBox);
  form->addRow(QStringLiteral("Descripción"), description);
  form->addRow(PumpLabel, PumpType);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(Grid, 1);
  layout->addLayout(NewButtonRow(this, {view, open, save}));
  resize(460, 520);
}

void TCurveDataForm::LoadData(int cat, int index, const std::string& name, const TCurve& curve) {
  Category = cat;
  Index = index;
  // The units are read once per load, so the headings follow the project's units at that moment.
  FlowUnits = Project.Options.Props[FLOW_UNITS_INDEX];
  UnitSystem = MeasurementSystemOf(FlowUnits);
  setWindowTitle(QStringLiteral("Editor de curvas de ") + QString::fromStdString(CurveKindWord(cat)));
  NameBox->setText(QString::fromStdString(name));
  DescBox->setText(QString::fromStdString(curve.Comment));
  DescBox->setCursorPosition(0);
  const bool pump = cat == ocPumpCurve;
  PumpLabel->setVisible(pump);
  PumpType->setVisible(pump);
  // The combo index is zero-based for types 1 to 4; the clamp maps a stored 0 to index 0 and a
  // stored 7 to index 3.
  PumpType->setCurrentIndex(std::clamp(curve.PumpType, 1, 4) - 1);
  // This runs after the combo is set, because the X heading reads PumpTypeNumber.
  SetHeadings();
  Grid->SetEditStyle(CurveCellStyle(cat));
  FillPointRows(*Grid, PointRows(curve.XValues, curve.YValues), CURVE_TABLE_ROWS);
  // Both flags are cleared after filling, so loading does not count as an edit.
  Grid->SetModified(false);
  IsModified = false;
}

int TCurveDataForm::PumpTypeNumber() const { return PumpType->currentIndex() + 1; }

void TCurveDataForm::SetHeadings() {
  Grid->SetHeading(0, QString::fromStdString(CurveXHeading(Category, PumpTypeNumber(), FlowUnits, UnitSystem)));
  Grid->SetHeading(1, QString::fromStdString(CurveYHeading(Category, FlowUnits, UnitSystem)));
}

std::string TCurveDataForm::Name() const { return Trim(NameBox->text().toStdString()); }

void TCurveDataForm::accept() {
  // When NameChecked returns false, the dialog stays open.
  if (!NameChecked(CheckObjectName(Project, Category, Index, Name()), "No se ha indicado el nombre de la curva.",
                   "El nombre de la curva ya existe.", NameBox))
    return;
  // Points with X values out of order are kept only after the user answers Yes; otherwise focus
  // goes back to the grid.
  if (FirstUnorderedRow(TablePointRows(*Grid)) >= 0) {
    const std::string heading = CurveXHeading(Category, PumpTypeNumber(), FlowUnits, UnitSystem);
    if (MessageDlg(UnorderedQuestion(heading), TMsgKind::mtConfirmation, TMsgButtons::mbYesNo) != TMsgResult::mrYes) {
      Grid->Grid()->setFocus();
      return;
    }
  }
  // The grid keeps its own modified flag, which counts toward IsModified only here.
  if (Grid->Modified()) IsModified = true;
  QDialog::accept();
}

void TCurveDataForm::UnloadData(TCurve& curve) const {
  // An unchanged curve is left as it was; the name is not written here and is read through Name().
  if (!IsModified) return;
  curve.Comment = DescBox->text().toStdString();
  // The pump type is stored together with the points.
  StoreCurveRows(TablePointRows(*Grid), Category, PumpTypeNumber(), curve);
}

void TCurveDataForm::OpenFile() {
  TFileRequest request;
  request.Title = QStringLiteral("Abrir una curva");
  request.Filter = CurveFileFilter;
  request.DefaultExt = QStringLiteral("dat");
  // Starts in the folder of the last curve file used, or in the project folder if there is none.
  request.Folder = QString::fromStdString(FileFolder.empty() ? ProjectFolder : FileFolder);
  request.FileName = QStringLiteral("*.dat");
  const TFileAnswer answer = FileDialogs().OpenFile(this, request);
  if (!answer.Accepted) return;
  const std::string file = answer.FileName.toStdString();
  std::string description;
  std::vector<TPointRow> rows;
  // The grid's row count limits how many rows are read.
  if (!ReadCurveFile(file, static_cast<std::size_t>(Grid->RowCount()), description, rows)) {
    ShowErrorMessage("No se ha podido leer el archivo " + file + ".");
    return;
  }
  // The folder is remembered only after a successful read.
  FileFolder = ExtractFileDir(file);
  DescBox->setText(QString::fromStdString(description));
  FillPointRows(*Grid, rows, Grid->RowCount());
  // Loaded file contents count as an edit, even though the grid's own flag is not set.
  IsModified = true;
  DescBox->setFocus();
}

void TCurveDataForm::SaveFile() {
  TFileRequest request;
  request.Title = QStringLiteral("Guardar curva Como");
  request.Filter = CurveFileFilter;
  request.DefaultExt = QStringLiteral("dat");
  request.Folder = QString::fromStdString(FileFolder.empty() ? ProjectFolder : FileFolder);
  request.FileName = QStringLiteral("*.dat");
  const TFileAnswer answer = FileDialogs().SaveFile(this, request);
  if (!answer.Accepted) return;
  const std::string file = answer.FileName.toStdString();
  // Saving does not change IsModified; the folder is updated only when the write succeeds, and a
  // failed write shows no message here.
  if (WriteCurveFile(file, DescBox->text().toStdString(), TablePointRows(*Grid))) FileFolder = ExtractFileDir(file);
}

TTablePlotForm* TCurveDataForm::ShowPreview() {
  // Preview is a QPointer, which becomes null once the preview window is destroyed.
  TTablePlotForm* preview = NewPreview(this, Preview);
  const QString title = QStringLiteral("Curva de ") + QString::fromStdString(CurveKindWord(Category)) +
                        QStringLiteral(": ") + QString::fromStdString(Name());
  const std::string xHeading = CurveXHeading(Category, PumpTypeNumber(), FlowUnits, UnitSystem);
  const std::vector<TPointRow> rows = TablePointRows(*Grid);
  // Shape curves get no axis titles, and storage curves get only an X title. The rest get both
  // titles plus the pump type for pump curves, or 0 for other kinds.
  if (Category == ocShapeCurve)
    preview->PlotShape(title, rows);
  else if (Category == ocStorageCurve)
    preview->PlotStorage(title, AxisTitle(xHeading), rows);
  else
    preview->PlotCurve(title, AxisTitle(xHeading), AxisTitle(CurveYHeading(Category, FlowUnits, UnitSystem)), rows,
                       Category == ocPumpCurve ? PumpTypeNumber() : 0);
  // The qualified name calls the free function, not this member.
  nimb::ShowPreview(this, preview);
  return preview;
}

}  // namespace nimb
