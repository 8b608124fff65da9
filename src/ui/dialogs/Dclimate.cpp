/*
 * Builds a five-tab climatology editor, loads a TClimatology into its widgets and writes the
 * widgets back into a TClimatology. LoadData keeps a copy of what it loaded, and ShowEvapTables
 * refills the evaporation month tables from that copy each time it runs, so switching the source
 * discards edits made in them. Most controls set Changed when the user edits them, while the grid
 * tables keep their own modified flags, and Modified combines both. The series and pattern boxes
 * can open another object's editor through the OnEditObject callback, which may return a new name
 * that is then added, shown and made the chosen source. The evaporation tables are first filled
 * and shown or hidden by LoadData.
 */
#include "dialogs/Dclimate.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "dialogs/GridEdit.h"
#include "dialogs/NumEdit.h"
#include "dialogs/Udataform.h"
#include "editing/Uclimatedata.h"
#include "model/Uglobals.h"
#include "model/Uproject.h"
#include "model/Utext.h"
#include "model/Uutils.h"
#include "shell/Ufiledlg.h"

namespace nimb {

namespace {

// The evaporation buttons in the order shown, by their EVAP_ codes.
constexpr std::array<int, 5> EvapButtonTypes = {EVAP_CONSTANT, EVAP_TIMESERIES, EVAP_FILE, EVAP_TEMPERATURE,
                                                EVAP_MONTHLY};

QString Q(const std::string& text) { return QString::fromStdString(text); }

// A one-row table of six months.
TGridEditFrame* NewMonthTable(QWidget* parent, int firstMonth) {
  // Indexed by month 0 to 11; firstMonth 0 gives January to June and 6 gives July to December.
  static const char* const months[] = {"Ene", "Feb", "Mar", "Abr", "May", "Jun",
                                       "Jul", "Ago", "Sep", "Oct", "Nov", "Dic"};
  auto* grid = new TGridEditFrame(parent);
  QStringList headings;
  // firstMonth may be at most 6, or the loop would read past the twelve names.
  for (int m = firstMonth; m < firstMonth + 6; ++m) headings << QString::fromUtf8(months[m]);
  grid->SetHeadings(headings);
  grid->SetRowCount(1);
  grid->SetCentered(true);
  grid->SetEditStyle(esPosNumber);
  grid->Grid()->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  FitTableHeight(*grid);
  return grid;
}

// Month m goes to table m / 6, column m % 6: month 8 (September) lands in the second table, column
// 2. The flags are cleared afterwards so that filling alone is not counted as an edit by Modified.
void FillMonths(const std::array<TGridEditFrame*, 2>& tables, const std::array<std::string, 12>& values) {
  for (int m = 0; m < 12; ++m) tables[static_cast<std::size_t>(m / 6)]->SetText(0, m % 6, values[m]);
  for (TGridEditFrame* table : tables) table->SetModified(false);
}

// Reads the twelve cells back in month order, using the same table and column mapping as
// FillMonths.
std::vector<std::string> MonthCells(const std::array<TGridEditFrame*, 2>& tables) {
  std::vector<std::string> cells;
  for (int m = 0; m < 12; ++m) cells.push_back(tables[static_cast<std::size_t>(m / 6)]->Text(0, m % 6));
  return cells;
}

// A drop-down of the IDs of a category that takes typed text.
QComboBox* NewIdBox(QWidget* parent, const TProject& project, int cat) {
  auto* box = new QComboBox(parent);
  box->setEditable(true);
  // The blank first item gives a way to pick no object at all.
  box->addItem(QString());
  // The IDs are read once, when the page is built; a name created later is added only by
  // EditObject.
  for (const std::string& id : project.Lists[cat].Texts()) box->addItem(Q(id));
  box->setMinimumWidth(160);
  return box;
}

QPushButton* NewEditButton(QWidget* parent, const QString& text = QStringLiteral("...")) {
  auto* button = new QPushButton(text, parent);
  // Only the default "..." caption gets the narrow fixed width; buttons with words keep their
  // natural size.
  if (text == QStringLiteral("...")) button->setFixedWidth(32);
  return button;
}

}  // namespace

TClimatologyForm::TClimatologyForm(const TProject& project, QWidget* parent) : QDialog(parent), Project(project) {
  setWindowTitle(QStringLiteral("Editor de Climatología"));
  setObjectName(QStringLiteral("ClimatologyForm"));
  Tabs = new QTabWidget(this);
  // The tab order must match TEMPERATURE_PAGE to DEPLETION_PAGE, since LoadData selects a tab by
  // that index.
  Tabs->addTab(NewTemperaturePage(), QStringLiteral("Temperatura"));
  Tabs->addTab(NewEvaporationPage(), QStringLiteral("Evaporación"));
  Tabs->addTab(NewWindPage(), QStringLiteral("Velocidad del Viento"));
  Tabs->addTab(NewSnowmeltPage(), QStringLiteral("Deshielo"));
  Tabs->addTab(NewDepletionPage(), QStringLiteral("Capa de Nieve"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Tabs, 1);
  layout->addLayout(NewButtonRow(this, {}));
  resize(600, 500);
}

QWidget* TClimatologyForm::NewTemperaturePage() {
  auto* page = new QWidget;
  auto* group = new QButtonGroup(page);
  const char* const captions[] = {"Sin Datos", "Serie Temporal", "Archivo Externo de Clima"};
  // Index k is the TempSource code: LoadData checks button k for source k and UnloadData stores k
  // back.
  for (int k = 0; k < 3; ++k) {
    TempSources[k] = new QRadioButton(QString::fromUtf8(captions[k]), page);
    group->addButton(TempSources[k], k);
  }
  // idClicked fires only on a user click, so setChecked from LoadData or the other handlers does
  // not set Changed through this.
  connect(group, &QButtonGroup::idClicked, this, [this] { Changed = true; });
  TempSeries = NewIdBox(page, Project, ocTimeSeries);
  // Choosing a series also selects the time-series source; textActivated is not emitted by
  // setEditText, so loading does not trigger it.
  connect(TempSeries, &QComboBox::textActivated, this, [this] {
    TempSources[1]->setChecked(true);
    Changed = true;
  });
  QPushButton* editSeries = NewEditButton(page);
  connect(editSeries, &QPushButton::clicked, this, [this] { EditObject(ocTimeSeries, TempSeries); });
  TempFile = new QLineEdit(page);
  // textEdited ignores setText, so loading or browsing does not land here; browsing sets the
  // source and Changed itself.
  connect(TempFile, &QLineEdit::textEdited, this, [this] {
    TempSources[2]->setChecked(true);
    Changed = true;
  });
  QPushButton* browse = NewEditButton(page, QStringLiteral("Buscar"));
  connect(browse, &QPushButton::clicked, this, [this] { BrowseClimateFile(); });
  StartCheck = new QCheckBox(QStringLiteral("Fecha de inicio de\n  lectura del archivo:"), page);
  connect(StartCheck, &QCheckBox::clicked, this, [this] { Changed = true; });
  StartDate = new QLineEdit(page);
  // The mask lets only digits into two-two-four slots separated by slashes.
  StartDate->setInputMask(QStringLiteral("99/99/9999"));
  StartDate->setFixedWidth(100);
  connect(StartDate, &QLineEdit::textEdited, this, [this] { Changed = true; });

  auto* grid = new QGridLayout(page);
  grid->addWidget(new QLabel(QStringLiteral("Origen de los datos de temperatura:"), page), 0, 0, 1, 3);
  grid->addWidget(TempSources[0], 1, 0);
  grid->addWidget(TempSources[1], 2, 0);
  grid->addWidget(TempSeries, 2, 1);
  grid->addWidget(editSeries, 2, 2);
  grid->addWidget(TempSources[2], 3, 0);
  grid->addWidget(TempFile, 4, 0, 1, 2);
  grid->addWidget(browse, 4, 2);
  grid->addWidget(StartCheck, 5, 0);
  grid->addWidget(StartDate, 5, 1, Qt::AlignLeft);
  grid->setColumnStretch(1, 1);
  grid->setRowStretch(6, 1);
  return page;
}

QWidget* TClimatologyForm::NewEvaporationPage() {
  const bool si = MeasurementSystem == SI;
  auto* page = new QWidget;
  auto* group = new QButtonGroup(page);
  const char* const captions[] = {"Valor Constante", "Serie Temporal",
                                  "Directamente de Archivo de Clima (ver Pestaña Temperatura)",
                                  "Calculada a partir de las Temperaturas del Archivo de Clima", "Medias Mensuales"};
  for (int k = 0; k < 5; ++k) {
    EvapSources[k] = new QRadioButton(QString::fromUtf8(captions[k]), page);
    group->addButton(EvapSources[k], k);
  }
  // The group id is a position, so it is mapped to its EVAP_ code before ChooseEvaporation.
  connect(group, &QButtonGroup::idClicked, this, [this](int k) { ChooseEvaporation(EvapButtonTypes[k]); });
  EvapConstant = new TNumEdit(page, esPosNumber);
  EvapConstant->setFixedWidth(100);
  // Typing a constant selects the constant source, and ShowEvapTables then hides the month tables.
  connect(EvapConstant, &QLineEdit::textEdited, this, [this] {
    EvapSources[0]->setChecked(true);
    ShowEvapTables();
    Changed = true;
  });
  EvapSeries = NewIdBox(page, Project, ocTimeSeries);
  connect(EvapSeries, &QComboBox::textActivated, this, [this] {
    EvapSources[1]->setChecked(true);
    ShowEvapTables();
    Changed = true;
  });
  QPushButton* editSeries = NewEditButton(page);
  connect(editSeries, &QPushButton::clicked, this, [this] { EditObject(ocTimeSeries, EvapSeries); });

  // The caption and both month tables share one box, so ShowEvapTables can show, hide and retitle
  // them together.
  EvapTableBox = new QWidget(page);
  EvapCaption = new QLabel(EvapTableBox);
  // The first table holds months 0 to 5 and the second 6 to 11, the layout FillMonths and
  // MonthCells expect.
  EvapTables = {NewMonthTable(EvapTableBox, 0), NewMonthTable(EvapTableBox, 6)};
  auto* tables = new QVBoxLayout(EvapTableBox);
  tables->setContentsMargins(0, 0, 0, 0);
  tables->addWidget(EvapCaption);
  for (TGridEditFrame* table : EvapTables) tables->addWidget(table);

  Recovery = NewIdBox(page, Project, ocPattern);
  connect(Recovery, &QComboBox::textActivated, this, [this] { Changed = true; });
  QPushButton* editPattern = NewEditButton(page, QStringLiteral("Editar Patrón"));
  connect(editPattern, &QPushButton::clicked, this, [this] { EditObject(ocPattern, Recovery); });
  QPushButton* clearPattern = NewEditButton(page, QStringLiteral("Borrar Patrón"));
  connect(clearPattern, &QPushButton::clicked, this, [this] {
    // Clearing only blanks the text; UnloadData then stores an empty pattern name.
    Recovery->setEditText(QString());
    Changed = true;
  });

  auto* grid = new QGridLayout(page);
  grid->addWidget(EvapSources[0], 0, 0);
  auto* constant = new QHBoxLayout;
  constant->addWidget(EvapConstant);
  constant->addWidget(new QLabel(si ? QStringLiteral("(mm/día)") : QStringLiteral("(in/día)"), page));
  constant->addStretch();
  grid->addLayout(constant, 0, 1, 1, 2);
  grid->addWidget(EvapSources[1], 1, 0);
  grid->addWidget(EvapSeries, 1, 1);
  grid->addWidget(editSeries, 1, 2);
  // Sources 2 to 4 have no field of their own, so their buttons span all three columns.
  for (int k = 2; k < 5; ++k) grid->addWidget(EvapSources[k], k, 0, 1, 3);
  grid->addWidget(EvapTableBox, 5, 0, 1, 3);
  auto* recovery = new QHBoxLayout;
  recovery->addWidget(Recovery, 1);
  recovery->addWidget(editPattern);
  recovery->addWidget(clearPattern);
  grid->addWidget(new QLabel(QStringLiteral("Patrón Mensual de Recuperación del Suelo"), page), 6, 0, 1, 3);
  grid->addLayout(recovery, 7, 0, 1, 3);
  grid->setColumnStretch(1, 1);
  grid->setRowStretch(8, 1);
  return page;
}

QWidget* TClimatologyForm::NewWindPage() {
  auto* page = new QWidget;
  WindFromFile = new QRadioButton(QStringLiteral("Desde Archivo de Clima (ver Pestaña Temperatura)"), page);
  WindMonthly = new QRadioButton(QStringLiteral("Medias Mensuales"), page);
  // The two buttons are siblings on one page, so Qt's auto-exclusive radio buttons make them a
  // pair without a QButtonGroup.
  for (QRadioButton* button : {WindFromFile, WindMonthly})
    connect(button, &QRadioButton::clicked, this, [this] { Changed = true; });
  // Unlike the evaporation tables, these stay visible whichever wind source is chosen.
  WindTables = {NewMonthTable(page, 0), NewMonthTable(page, 6)};
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(WindFromFile);
  layout->addWidget(WindMonthly);
  layout->addWidget(new QLabel(MeasurementSystem == SI ? QStringLiteral("Velocidad media mensual del viento (km/h)")
                                                       : QStringLiteral("Velocidad media mensual del viento (mph)"),
                               page));
  for (TGridEditFrame* table : WindTables) layout->addWidget(table);
  layout->addStretch();
  return page;
}

QWidget* TClimatologyForm::NewSnowmeltPage() {
  const bool si = MeasurementSystem == SI;
  auto* page = new QWidget;
  const struct {
    QString Caption;
    TNumEditStyle Style;
  } rows[] = {
      {QStringLiteral("Temperatura por debajo de la cual\nla lluvia cae en forma de nieve ") +
           (si ? QStringLiteral("(ºC)") : QStringLiteral("(ºF)")),
       esNumber},
      {QStringLiteral("Factor de ponderación del índice\nde Temperaturas Precedentes (ATI)"), esPosNumber},
      {QStringLiteral("Tasa Negativa de Deshielo (fracción)"), esPosNumber},
      {QStringLiteral("Cota sobre el nivel del mar ") + (si ? QStringLiteral("(m)") : QStringLiteral("(ft)")),
       esNumber},
      {QStringLiteral("Latitud (grados)"), esNumber},
      {QStringLiteral("Corrección por Longitud (+/- minutos)"), esNumber},
  };
  auto* form = new QFormLayout(page);
  // The six rows follow the order of climate.SnowMelt, which LoadData and UnloadData index by k;
  // rows 1, 4, 5 and 6 take esNumber, the other two esPosNumber.
  for (std::size_t k = 0; k < MeltBoxes.size(); ++k) {
    MeltBoxes[k] = new TNumEdit(page, rows[k].Style);
    MeltBoxes[k]->setFixedWidth(100);
    connect(MeltBoxes[k], &QLineEdit::textEdited, this, [this] { Changed = true; });
    form->addRow(rows[k].Caption, MeltBoxes[k]);
  }
  return page;
}

QWidget* TClimatologyForm::NewDepletionPage() {
  auto* page = new QWidget;
  Depletion = new TGridEditFrame(page);
  Depletion->SetHeadings({QStringLiteral("Impermeable"), QStringLiteral("Permeable")});
  Depletion->SetRowCount(10);
  QStringList ratios;
  // Row r is labelled 0.r, so the rows run 0.0 to 0.9; row r of a column is entry r of AdcImperv
  // or AdcPerv.
  for (int r = 0; r < 10; ++r) ratios << QStringLiteral("0.%1").arg(r);
  Depletion->SetLabels(TGridEditFrame::TLabels::Texts, ratios);
  Depletion->SetCentered(true);
  Depletion->SetEditStyle(esPosNumber);
  Depletion->Grid()->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  Depletion->Grid()->verticalHeader()->setToolTip(QStringLiteral("Relación Altura"));
  auto* layout = new QGridLayout(page);
  layout->addWidget(new QLabel(QStringLiteral("Fracción de superficie cubierta por la nieve:"), page), 0, 0, 1, 2);
  layout->addWidget(new QLabel(QStringLiteral("Relación Altura"), page), 1, 0, 1, 2);
  FitTableHeight(*Depletion);
  layout->addWidget(Depletion, 2, 0, 1, 2);
  // Column 0 is the impervious curve and column 1 the pervious one, as the headings show; each
  // gets its own two preset buttons.
  for (int column = 0; column < 2; ++column) {
    auto* none = new QPushButton(QStringLiteral("Sin reducción"), page);
    auto* natural = new QPushButton(QStringLiteral("Area Natural"), page);
    connect(none, &QPushButton::clicked, this, [this, column] { SetDepletion(column, false); });
    connect(natural, &QPushButton::clicked, this, [this, column] { SetDepletion(column, true); });
    layout->addWidget(none, 3, column);
    layout->addWidget(natural, 4, column);
  }
  layout->setRowStretch(5, 1);
  return page;
}

// Finds the button by the code's position in EvapButtonTypes; an unknown code falls back to the
// constant button, so LoadData always checks one.
QRadioButton* TClimatologyForm::EvapButton(int evapType) const {
  for (std::size_t k = 0; k < EvapButtonTypes.size(); ++k)
    if (EvapButtonTypes[k] == evapType) return EvapSources[k];
  return EvapSources[0];
}

QLineEdit* TClimatologyForm::EvapConstantEdit() const { return EvapConstant; }
QLineEdit* TClimatologyForm::MeltEdit(int k) const { return MeltBoxes[static_cast<std::size_t>(k)]; }

void TClimatologyForm::LoadData(const TClimatology& climate, int page) {
  // Kept so that ShowEvapTables can refill the month tables from the loaded values whenever the
  // source changes.
  Loaded = climate;
  // An out-of-range source is clamped: a TempSource of 5 selects the climate-file button and -1
  // selects "Sin Datos".
  TempSources[static_cast<std::size_t>(std::clamp(climate.TempSource, 0, 2))]->setChecked(true);
  TempSeries->setEditText(Q(climate.TempSeries));
  TempFile->setText(Q(climate.TempFile));
  // The start date counts as set whenever its stored text is not empty.
  StartCheck->setChecked(!climate.TempFileStart.empty());
  StartDate->setText(Q(climate.TempFileStart));
  // Browsing starts in the folder of the current climate file, or in the project folder when there
  // is none.
  Folder = Q(climate.TempFile.empty() ? ProjectFolder : ExtractFileDir(climate.TempFile));
  // The constant box shows the first of the twelve EvapRates, the same array the monthly table
  // shows.
  EvapConstant->setText(Q(climate.EvapRates[0]));
  EvapSeries->setEditText(Q(climate.EvapSeries));
  // The button must be checked before ShowEvapTables, which reads the buttons to decide what to
  // show.
  EvapButton(climate.EvapType)->setChecked(true);
  ShowEvapTables();
  Recovery->setEditText(Q(climate.RecoveryPattern));
  FillMonths(WindTables, climate.WindSpeeds);
  (climate.WindType != 0 ? WindMonthly : WindFromFile)->setChecked(true);
  for (std::size_t k = 0; k < MeltBoxes.size(); ++k) MeltBoxes[k]->setText(Q(climate.SnowMelt[k]));
  for (int r = 0; r < 10; ++r) {
    Depletion->SetText(r, 0, climate.AdcImperv[static_cast<std::size_t>(r)]);
    Depletion->SetText(r, 1, climate.AdcPerv[static_cast<std::size_t>(r)]);
  }
  // Cleared after filling so the loaded curves do not count as edits; the month tables are cleared
  // inside FillMonths.
  Depletion->SetModified(false);
  // An out-of-range page is clamped to the first or last tab.
  Tabs->setCurrentIndex(std::clamp(page, 0, Tabs->count() - 1));
  // Reset last, so the load itself leaves the dialog unmodified.
  Changed = false;
}

// Used by the button group and by EditObject; it checks the button itself so a call from code has
// the same effect as a click.
void TClimatologyForm::ChooseEvaporation(int evapType) {
  EvapButton(evapType)->setChecked(true);
  Changed = true;
  ShowEvapTables();
}

// The month tables follow the evaporation source: pan coefficients for
// the climate file, rates for monthly averages, each as loaded.
void TClimatologyForm::ShowEvapTables() {
  // Both are read from the buttons, so a source must be checked before this runs; when neither
  // holds, the tables are only hidden and keep their cells.
  const bool file = EvapButton(EVAP_FILE)->isChecked();
  const bool monthly = EvapButton(EVAP_MONTHLY)->isChecked();
  EvapTableBox->setVisible(file || monthly);
  if (file) {
    EvapCaption->setText(QStringLiteral("Coeficientes"));
    FillMonths(EvapTables, Loaded.PanCoeffs);
  } else if (monthly) {
    EvapCaption->setText(QStringLiteral("Evaporación mensual ") +
                         (MeasurementSystem == SI ? QStringLiteral("(mm/día)") : QStringLiteral("(in/día)")));
    FillMonths(EvapTables, Loaded.EvapRates);
  }
}

// Overwrites all ten rows of one column; the other column is left as it is.
void TClimatologyForm::SetDepletion(int column, bool natural) {
  const auto& curve = natural ? NaturalAreaDepletionCurve : NoDepletionCurve;
  for (int r = 0; r < 10; ++r) Depletion->SetText(r, column, curve[static_cast<std::size_t>(r)]);
  Changed = true;
}

// Does nothing without a handler, or when the other editor is not accepted.
void TClimatologyForm::EditObject(int cat, QComboBox* box) {
  if (!OnEditObject) return;
  std::string name = Trim(box->currentText().toStdString());
  if (!OnEditObject(cat, name)) return;
  // The returned name may be new or renamed, so it is added to the list when missing before being
  // shown.
  if (box->findText(Q(name)) < 0) box->addItem(Q(name));
  box->setEditText(Q(name));
  // Editing a series also makes it the chosen source; evaporation goes through ChooseEvaporation
  // so the month tables are hidden too.
  if (box == TempSeries) TempSources[1]->setChecked(true);
  if (box == EvapSeries) ChooseEvaporation(EVAP_TIMESERIES);
  Changed = true;
}

void TClimatologyForm::BrowseClimateFile() {
  TFileRequest request;
  request.Title = QStringLiteral("Seleccionar un archivo de clima");
  request.Filter =
      QStringLiteral("Archivos de datos (*.DAT)|*.DAT|Archivos de texto (*.TXT)|*.TXT|Todos los archivos|*.*");
  request.Folder = Folder;
  const std::string current = Trim(TempFile->text().toStdString());
  // With no file yet the dialog proposes *.dat; otherwise the current file's name without its
  // folder.
  request.FileName = current.empty() ? QStringLiteral("*.dat") : Q(ExtractFileName(current));
  const TFileAnswer answer = FileDialogs().OpenFile(this, request);
  if (!answer.Accepted) return;
  TempFile->setText(answer.FileName);
  // The chosen folder is remembered for the next browse while this dialog is open.
  Folder = Q(ExtractFileDir(answer.FileName.toStdString()));
  TempSources[2]->setChecked(true);
  Changed = true;
}

// Changed covers the plain controls, while the grid tables track their own edits, which FillMonths
// and LoadData reset.
bool TClimatologyForm::Modified() const {
  return Changed || Depletion->Modified() || EvapTables[0]->Modified() || EvapTables[1]->Modified() ||
         WindTables[0]->Modified() || WindTables[1]->Modified();
}

void TClimatologyForm::UnloadData(TClimatology& climate) const {
  // If no button is checked, climate.TempSource keeps the value it had.
  for (int source = 0; source < 3; ++source)
    if (TempSources[static_cast<std::size_t>(source)]->isChecked()) climate.TempSource = source;
  // Only the chosen source's field is written; the series or file of any other source keeps what
  // climate held before.
  if (climate.TempSource == 1) climate.TempSeries = Trim(TempSeries->currentText().toStdString());
  if (climate.TempSource == 2) {
    climate.TempFile = Trim(TempFile->text().toStdString());
    climate.TempFileStart = ClimateFileStart(StartCheck->isChecked(), StartDate->text().toStdString());
  }
  // Called only for the checked source's code, with the constant, the series and the twelve month
  // cells from whichever array the tables last showed.
  for (std::size_t k = 0; k < EvapButtonTypes.size(); ++k)
    if (EvapSources[k]->isChecked())
      StoreEvaporation(climate, EvapButtonTypes[k], EvapConstant->text().toStdString(),
                       EvapSeries->currentText().toStdString(), MonthCells(EvapTables));
  climate.RecoveryPattern = Trim(Recovery->currentText().toStdString());
  // Wind speeds are stored whichever wind source is chosen.
  StoreMonthValues(climate.WindSpeeds, MonthCells(WindTables));
  climate.WindType = WindFromFile->isChecked() ? 0 : 1;
  std::vector<std::string> melt;
  // The boxes are read in SnowMelt order, the same k used by LoadData.
  for (TNumEdit* box : MeltBoxes) melt.push_back(box->text().toStdString());
  StoreNonBlank(climate.SnowMelt, melt);
  std::vector<std::string> imperv, perv;
  // Rows are read in ratio order 0.0 to 0.9, the same index LoadData used for AdcImperv and
  // AdcPerv.
  for (int r = 0; r < 10; ++r) {
    imperv.push_back(Depletion->Text(r, 0));
    perv.push_back(Depletion->Text(r, 1));
  }
  StoreNonBlank(climate.AdcImperv, imperv);
  StoreNonBlank(climate.AdcPerv, perv);
}

}  // namespace nimb
