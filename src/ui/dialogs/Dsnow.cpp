/*
 * Edits a snow pack on two tabs. The first holds a table of property rows for the plowable,
 * impervious and pervious surfaces plus the plowable fraction; the second holds the removal
 * parameters and the name of a receiving subcatchment. LoadData turns the pack into texts through
 * LoadSnowpack, and Data gathers the texts back into a TSnowpackData. Both accept (through
 * CheckSnowpack) and UnloadData (through StoreSnowpack) work on that gathered copy. Edits are
 * tracked by the Changed flag for the text boxes and by the table's own modified flag, and
 * LoadData clears both.
 */
#include "dialogs/Dsnow.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "dialogs/GridEdit.h"
#include "dialogs/NumEdit.h"
#include "dialogs/Udataform.h"
#include "model/Uglobals.h"
#include "model/Umessages.h"
#include "model/Utext.h"

namespace nimb {

namespace {

// The unit of each table row, US then SI.
const std::array<std::array<const char*, 2>, SNOW_ROWS> RowUnits = {{{" (in/h/ºF)", " (mm/h/ºC)"},
                                                                      {" (in/h/ºF)", " (mm/h/ºC)"},
                                                                      {" (ºF)", " (ºC)"},
                                                                      {"", ""},
                                                                      {" (in)", " (mm)"},
                                                                      {" (in)", " (mm)"},
                                                                      {" (in)", " (mm)"}}};

// Captions of the removal boxes in box order. Only the first, a depth, gets a unit appended in the
// constructor.
const char* const RemovalCaptions[SNOW_REMOVALS] = {
    "Nivel a partir del cual comienza la retirada de nieve", "Fracción sacada de la cuenca",
    "Fracción transferida al área impermeable", "Fracción transferida al área permeable",
    "Fracción inmediatamente convertida en agua líquida", "Fracción transferida a otra subcuenca"};

}  // namespace

TSnowpackForm::TSnowpackForm(const TProject& project, QWidget* parent) : QDialog(parent), Project(project) {
  setWindowTitle(QStringLiteral("Editor de Capas de Nieve"));
  setObjectName(QStringLiteral("SnowpackForm"));
  // The unit system is read once here, so the row labels and the depth unit follow the setting in
  // force when the dialog is built.
  const bool si = MeasurementSystem == SI;
  // The text boxes mark the dialog as changed through this flag, because only the table keeps its
  // own modified state.
  auto changed = [this] { Changed = true; };
  NameBox = NewNameBox(this);
  connect(NameBox, &QLineEdit::textEdited, this, changed);

  Grid = new TGridEditFrame(this);
  Grid->SetHeadings({QStringLiteral("Limpiable"), QStringLiteral("Impermeable"), QStringLiteral("Permeable")});
  QStringList labels;
  for (int r = 0; r < SNOW_ROWS; ++r)
    labels << QString::fromStdString(SnowRowCaptions[r] + RowUnits[r][si ? 1 : 0]);
  Grid->SetRowCount(SNOW_ROWS);
  Grid->SetLabels(TGridEditFrame::TLabels::Texts, labels);
  Grid->SetCentered(true);
  Grid->SetEditStyle(esNumber);
  Grid->Grid()->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  FitTableHeight(*Grid);
  PlowableBox = new TNumEdit(this, esPosNumber);
  connect(PlowableBox, &QLineEdit::textEdited, this, changed);

  auto* packPage = new QWidget;
  auto* packLayout = new QVBoxLayout(packPage);
  packLayout->addWidget(new QLabel(QStringLiteral("Tipo de superficie de la subcuenca"), packPage));
  packLayout->addWidget(Grid);
  auto* plowRow = new QFormLayout;
  plowRow->addRow(QStringLiteral("Fracción de área impermeable limpiable (accesible para un quitanieves)"), PlowableBox);
  packLayout->addLayout(plowRow);
  packLayout->addStretch();

  auto* removalPage = new QWidget;
  auto* removal = new QFormLayout(removalPage);
  for (int k = 0; k < SNOW_REMOVALS; ++k) {
    RemovalBoxes[k] = new TNumEdit(removalPage, esPosNumber);
    connect(RemovalBoxes[k], &QLineEdit::textEdited, this, changed);
    QString caption = QString::fromUtf8(RemovalCaptions[k]);
    if (k == 0) caption += si ? QStringLiteral(" (mm)") : QStringLiteral(" (in)");
    // Only box 0 carries a unit: millimetres under SI, inches otherwise.
    removal->addRow(caption, RemovalBoxes[k]);
  }
  // A free-text name placed after the last fraction, the one transferred to another subcatchment.
  SubcatchBox = new QLineEdit(removalPage);
  connect(SubcatchBox, &QLineEdit::textEdited, this, changed);
  removal->addRow(QStringLiteral("(Nombre)"), SubcatchBox);
  removal->addRow(new QLabel(QStringLiteral("Nota: la suma de todas las fracciones ha de ser <= 1.0."), removalPage));

  Tabs = new QTabWidget(this);
  Tabs->addTab(packPage, QStringLiteral("Parámetros de la Capa de Nieve"));
  Tabs->addTab(removalPage, QStringLiteral("Parámetros de retirada de nieve"));

  auto* nameRow = new QFormLayout;
  nameRow->addRow(QStringLiteral("Nombre de la Capa de Nieve"), NameBox);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(nameRow);
  layout->addWidget(Tabs, 1);
  layout->addLayout(NewButtonRow(this, {}));
  resize(640, 420);
}

QLineEdit* TSnowpackForm::PlowableEdit() const { return PlowableBox; }
QLineEdit* TSnowpackForm::RemovalEdit(int k) const { return RemovalBoxes[static_cast<std::size_t>(k)]; }

void TSnowpackForm::LoadData(int index, const std::string& name, const TSnowpack& pack) {
  Index = index;
  const TSnowpackData d = LoadSnowpack(name, pack);
  NameBox->setText(QString::fromStdString(d.Name));
  for (int c = 0; c < SNOW_COLUMNS; ++c)
    for (int r = 0; r < SNOW_ROWS; ++r) Grid->SetText(r, c, d.Cells[c][r]);
  // The plowable area has no depth of full cover: that cell is shut.
  QTableWidgetItem* shut = Grid->Grid()->item(SNOW_ROWS - 1, 0);
  // With no flags the cell can be neither selected nor edited, and the button colour marks it as
  // shut.
  shut->setFlags(Qt::NoItemFlags);
  shut->setBackground(palette().color(QPalette::Button));
  PlowableBox->setText(QString::fromStdString(d.Plowable));
  for (int k = 0; k < SNOW_REMOVALS; ++k) RemovalBoxes[k]->setText(QString::fromStdString(d.Removal[k]));
  SubcatchBox->setText(QString::fromStdString(d.Subcatch));
  Tabs->setCurrentIndex(0);
  // Both marks are cleared after the widgets are filled, so loading itself never counts as a
  // change.
  Grid->SetModified(false);
  Changed = false;
}

TSnowpackData TSnowpackForm::Data() const {
  TSnowpackData d;
  // The name is kept untrimmed here; Name does the trimming.
  d.Name = NameBox->text().toStdString();
  for (int c = 0; c < SNOW_COLUMNS; ++c)
    for (int r = 0; r < SNOW_ROWS; ++r) d.Cells[c][r] = Grid->Text(r, c);
  d.Plowable = PlowableBox->text().toStdString();
  for (int k = 0; k < SNOW_REMOVALS; ++k) d.Removal[k] = RemovalBoxes[k]->text().toStdString();
  d.Subcatch = SubcatchBox->text().toStdString();
  return d;
}

std::string TSnowpackForm::Name() const { return Trim(NameBox->text().toStdString()); }

// A change in any text box or table cell counts.
bool TSnowpackForm::Modified() const { return Changed || Grid->Modified(); }

void TSnowpackForm::UnloadData(TSnowpack& pack) const { StoreSnowpack(Data(), pack); }

void TSnowpackForm::accept() {
  // The whole gathered copy is checked together with the index. The result names the part at fault
  // and, for the table, the row and column of the bad cell.
  const TSnowCheck check = CheckSnowpack(Project, Index, Data());
  if (check.Fault == TSnowFault::sfNone) {
    QDialog::accept();
    return;
  }
  ShowErrorMessage(check.Message);
  // Each fault switches to the tab that holds the bad value and gives it the focus.
  switch (check.Fault) {
    case TSnowFault::sfName:
      NameBox->setFocus();
      break;
    case TSnowFault::sfTable:
      Tabs->setCurrentIndex(0);
      Grid->SelectCell(check.Row, check.Column);
      break;
    case TSnowFault::sfPlowable:
      Tabs->setCurrentIndex(0);
      PlowableBox->setFocus();
      break;
    // Any other fault is treated as a removal fault: the removal tab opens with its first box
    // focused, whichever box is wrong.
    default:
      Tabs->setCurrentIndex(1);
      RemovalBoxes[0]->setFocus();
      break;
  }
}

}  // namespace nimb
