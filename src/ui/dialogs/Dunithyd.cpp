/*
 * Runs the unit hydrograph dialog: a name, a rain gage, a month list of 13 entries, and two 3×3
 * tables on tabs, one for the R, T and K values and one for the initial losses, each with a row
 * per response term. Work holds a copy of the group, and the tables show one month of it at a
 * time. KeepMonth copies the tables back into Work before ShowMonth switches to another month and
 * before UnloadData copies Work into the caller's group. Modified combines the name and gage edits
 * with the tables' own flags, and accept checks only the name and the gage.
 */
#include "dialogs/Dunithyd.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "dialogs/GridEdit.h"
#include "dialogs/Udataform.h"
#include "editing/Uhydrodata.h"
#include "editing/Uobjname.h"
#include "model/Uglobals.h"
#include "model/Umessages.h"
#include "model/Uproject.h"
#include "model/Utext.h"

namespace nimb {

namespace {

// Three rows, one per response term, with stretched columns and the table's height fitted to those
// rows.
TGridEditFrame* NewResponseTable(QWidget* parent, const QStringList& headings) {
  auto* grid = new TGridEditFrame(parent);
  grid->SetHeadings(headings);
  grid->SetRowCount(3);
  grid->SetLabels(TGridEditFrame::TLabels::Texts,
                  {QStringLiteral("Corto Plazo"), QStringLiteral("Medio Plazo"), QStringLiteral("Largo Plazo")});
  grid->SetCentered(true);
  grid->SetEditStyle(esNumber);
  grid->Grid()->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  FitTableHeight(*grid);
  return grid;
}

// The grid is moved onto the new page; addTab gives the page its parent.
QWidget* NewTablePage(TGridEditFrame* grid, const QStringList& notes) {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(new QLabel(QStringLiteral("Tipo de Respuesta"), page));
  grid->setParent(page);
  layout->addWidget(grid);
  for (const QString& note : notes) layout->addWidget(new QLabel(note, page));
  layout->addStretch();
  return page;
}

using TParams = std::array<std::array<std::string, 3>, 3>;

// Rows are the response terms and columns the three values, so each month's parameters are a fixed
// 3×3 block.
void FillTable(TGridEditFrame& grid, const TParams& params) {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) grid.SetText(r, c, params[r][c]);
}

// Each cell is trimmed before it is stored in the month's parameters.
void ReadTable(const TGridEditFrame& grid, TParams& params) {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) params[r][c] = Trim(grid.Text(r, c));
}

}  // namespace

TUnitHydForm::TUnitHydForm(const TProject& project, QWidget* parent) : QDialog(parent), Project(project) {
  setWindowTitle(QStringLiteral("Editor de Hidrogramas Unitarios"));
  setObjectName(QStringLiteral("UnitHydForm"));
  // The unit texts of the initial-loss notes follow the global measurement system.
  const bool si = MeasurementSystem == SI;
  NameBox = NewNameBox(this);
  NameBox->setMaxLength(15);
  connect(NameBox, &QLineEdit::textEdited, this, [this] { Changed = true; });
  Gage = new QComboBox(this);
  Gage->setEditable(true);
  for (const std::string& id : project.Lists[ocRainGage].Texts()) Gage->addItem(QString::fromStdString(id));
  connect(Gage, &QComboBox::editTextChanged, this, [this] { Changed = true; });
  Month = new QComboBox(this);
  for (const std::string& name : UnitHydMonthNames) Month->addItem(QString::fromStdString(name));
  // activated fires only on the user's choice, not on setCurrentIndex, so ShowMonth can set the
  // index without calling itself again.
  connect(Month, &QComboBox::activated, this, [this](int month) { ShowMonth(month); });

  UhGrid = NewResponseTable(this, {QStringLiteral("R"), QStringLiteral("T"), QStringLiteral("K")});
  IaGrid = NewResponseTable(this, {QStringLiteral("Dmax"), QStringLiteral("Drec"), QStringLiteral("Do")});
  Tabs = new QTabWidget(this);
  Tabs->addTab(NewTablePage(UhGrid, {QStringLiteral("R = Fracción de lluvia convertida en Infiltración o Escorrentía"),
                                     QStringLiteral("T = Instante del pico del hidrograma (horas)"),
                                     QStringLiteral("K = Duración tramo descendente/tramo ascendente")}),
               QStringLiteral("Hidrogramas Unitarios"));
  Tabs->addTab(
      NewTablePage(IaGrid, {QStringLiteral("Dmax = Máxima Profundidad ") + (si ? "(mm)" : "(in.)"),
                            QStringLiteral("Drec = Tasa de Recuperación ") + (si ? "(mm/día)" : "(in/día)"),
                            QStringLiteral("Do = Pérdidas al Comienzo ") + (si ? "(mm)" : "(in.)")}),
      QStringLiteral("Pérdidas Iniciales"));

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Nombre del Grupo de\nHidrogramas Unitarios:"), NameBox);
  form->addRow(QStringLiteral("Pluviómetro asociado:"), Gage);
  form->addRow(QStringLiteral("Hidrogramas para:"), Month);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(new QLabel(QStringLiteral("(*) Indica que el mes tiene un hidrograma unitario asociado"), this));
  layout->addWidget(Tabs, 1);
  layout->addLayout(NewButtonRow(this, {}));
  resize(460, 400);
}

void TUnitHydForm::LoadData(int index, const std::string& name, const THydrograph& group) {
  Index = index;
  Work = group;
  NameBox->setText(QString::fromStdString(name));
  Gage->setEditText(QString::fromStdString(group.RainGage));
  // Each caption is built from Work, so it reflects the group as loaded.
  for (int month = 0; month < 13; ++month)
    Month->setItemText(month, QString::fromStdString(UnitHydMonthCaption(Work, month)));
  // The dialog opens on the month FirstHydrographMonth gives.
  Shown = FirstHydrographMonth(Work);
  Month->setCurrentIndex(Shown);
  FillTable(*UhGrid, Work.UhParams[static_cast<std::size_t>(Shown)]);
  FillTable(*IaGrid, Work.IaParams[static_cast<std::size_t>(Shown)]);
  // The first fill is not an edit.
  UhGrid->SetModified(false);
  IaGrid->SetModified(false);
  Changed = false;
}

void TUnitHydForm::KeepMonth() {
  const auto m = static_cast<std::size_t>(Shown);
  ReadTable(*UhGrid, Work.UhParams[m]);
  ReadTable(*IaGrid, Work.IaParams[m]);
  // The shown month's caption is rebuilt, since its values may just have changed.
  Month->setItemText(Shown, QString::fromStdString(UnitHydMonthCaption(Work, Shown)));
}

void TUnitHydForm::ShowMonth(int month) {
  // An index outside 0 to 12, such as -1, is ignored and nothing is kept or shown.
  if (month < 0 || month > 12) return;
  KeepMonth();
  Shown = month;
  Month->setCurrentIndex(month);
  // Showing another month is no edit of its own.
  const bool uhModified = UhGrid->Modified();
  const bool iaModified = IaGrid->Modified();
  FillTable(*UhGrid, Work.UhParams[static_cast<std::size_t>(month)]);
  FillTable(*IaGrid, Work.IaParams[static_cast<std::size_t>(month)]);
  UhGrid->SetModified(uhModified);
  IaGrid->SetModified(iaModified);
}

std::string TUnitHydForm::Name() const { return Trim(NameBox->text().toStdString()); }

// Changed covers only the name and the gage; table edits in any month count through the grids'
// flags.
bool TUnitHydForm::Modified() const { return Changed || UhGrid->Modified() || IaGrid->Modified(); }

void TUnitHydForm::UnloadData(THydrograph& group) {
  // The shown month's edits must reach Work first, or they would be lost.
  KeepMonth();
  Work.RainGage = Trim(Gage->currentText().toStdString());
  // Only the gage and the two parameter sets are copied; the name is read through Name(), and
  // every other field of the group stays unchanged.
  group.RainGage = Work.RainGage;
  group.UhParams = Work.UhParams;
  group.IaParams = Work.IaParams;
}

void TUnitHydForm::accept() {
  // Invalid and taken names get separate messages; the tables are not checked at all.
  const TNameCheck check = CheckObjectName(Project, ocUnitHydrograph, Index, Name());
  if (check == TNameCheck::ncInvalid) {
    ShowErrorMessage("No se ha definido nombre del hidrograma.");
    NameBox->setFocus();
    return;
  }
  if (check == TNameCheck::ncTaken) {
    ShowErrorMessage("El nombre del hidrograma ya existe.");
    NameBox->setFocus();
    return;
  }
  // The gage box is editable, so any non-blank text passes, whether or not it is in the list.
  if (Trim(Gage->currentText().toStdString()).empty()) {
    ShowErrorMessage("No se ha indicado el pluviómetro.");
    Gage->setFocus();
    return;
  }
  QDialog::accept();
}

}  // namespace nimb
