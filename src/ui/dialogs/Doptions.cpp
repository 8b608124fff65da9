/*
 * Builds the five-page analysis options dialog and moves a TOptionsData value into and out of its
 * widgets. Each text box is registered under its TOptionsField in Fields, and each step field also
 * gets a day count in Days; LoadData, Data and accept index both arrays by field. Edits of fields
 * and choices go through Changed, which the Loading flag silences while LoadData fills the
 * widgets. The file list commands set IsModified directly. accept checks a full Data snapshot with
 * CheckOptionsData and, on a fault, moves to that field's page. Interface file lines are edited
 * through the public OnEditIfaceLine callback, which a caller may replace.
 */
#include "dialogs/Doptions.h"

#include <algorithm>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "dialogs/Diface.h"
#include "dialogs/NumEdit.h"
#include "dialogs/Udataform.h"
#include "model/Uglobals.h"
#include "model/Umessages.h"
#include "shell/Umodal.h"

namespace nimb {

namespace {

QString Qs(const std::string& text) { return QString::fromStdString(text); }
std::string Str(const QString& text) { return text.toStdString(); }

// The routing step box takes seconds or a clock time.
bool RoutingKeysAccepted(std::string_view text) {
  // Only digits, '.' and ':' pass, so both "30" and "0:00:30" are accepted. An empty text also
  // passes, because find_first_not_of then returns npos.
  return text.find_first_not_of("0123456789.:") == std::string_view::npos;
}

QButtonGroup* NewChoice(QWidget* parent, QBoxLayout* layout, const QStringList& captions) {
  auto* group = new QButtonGroup(parent);
  for (int k = 0; k < captions.size(); ++k) {
    auto* button = new QRadioButton(captions[k], parent);
    // Each button's id is its caption's index, so checkedId and button(id) map directly to option
    // numbers; for example, id 1 of the infiltration group is Green-Ampt.
    group->addButton(button, k);
    layout->addWidget(button);
  }
  return group;
}

QComboBox* NewCombo(QWidget* parent, const QStringList& items) {
  auto* box = new QComboBox(parent);
  box->addItems(items);
  return box;
}

// The list of interface files: the Enter key edits the selected line.
class TIfaceList : public QListWidget {
 public:
  TIfaceList(QWidget* parent, std::function<void()> edit) : QListWidget(parent), Edit(std::move(edit)) {}

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    // Both the main Return key and the keypad Enter key edit. With no current row, the key falls
    // through to the list's normal handling.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && currentRow() >= 0) {
      Edit();
      return;
    }
    QListWidget::keyPressEvent(e);
  }

 private:
  std::function<void()> Edit;
};

}  // namespace

TAnalysisOptionsForm::TAnalysisOptionsForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Opciones de Simulación"));
  // The default editor opens the interface file dialog on the line. On cancel it returns false and
  // leaves the line as it was.
  OnEditIfaceLine = [this](std::string& line) {
    TIfaceFileForm form(this);
    form.LoadData(line);
    if (RunModal(form) != QDialog::Accepted) return false;
    line = form.Line();
    return true;
  };
  PageTabs = new QTabWidget(this);
  PageTabs->addTab(GeneralPage(), QStringLiteral("General"));
  PageTabs->addTab(DatesPage(), QStringLiteral("Fechas"));
  PageTabs->addTab(StepsPage(), QStringLiteral("Intervalos"));
  PageTabs->addTab(DynwavePage(), QStringLiteral("Onda Dinámica"));
  PageTabs->addTab(FilesPage(), QStringLiteral("Archivos"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PageTabs, 1);
  layout->addLayout(NewButtonRow(this, {}));
  resize(560, 440);
}

void TAnalysisOptionsForm::Changed() {
  // Loading is true only inside LoadData, so a programmatic fill cannot mark the dialog modified.
  if (!Loading) IsModified = true;
}

QLineEdit* TAnalysisOptionsForm::NewField(TOptionsField field, QLineEdit* box) {
  Fields[field] = box;
  // textEdited fires only for typing, not for setText, so loading text boxes never reaches
  // Changed.
  connect(box, &QLineEdit::textEdited, this, &TAnalysisOptionsForm::Changed);
  return box;
}

QSpinBox* TAnalysisOptionsForm::NewDays(TOptionsField field) {
  auto* box = new QSpinBox(this);
  box->setRange(0, 99999);
  Days[field] = box;
  // Unlike textEdited, valueChanged also fires for setValue during LoadData; the Loading guard in
  // Changed is what keeps such loads unmodified.
  connect(box, &QSpinBox::valueChanged, this, &TAnalysisOptionsForm::Changed);
  return box;
}

QWidget* TAnalysisOptionsForm::GeneralPage() {
  auto* page = new QWidget(this);
  auto* infilBox = new QGroupBox(QStringLiteral("Modelo de Infiltración "), page);
  auto* infilLayout = new QVBoxLayout(infilBox);
  Infiltration = NewChoice(page, infilLayout,
                           {QStringLiteral("Ec. Horton"), QStringLiteral("Ec. Green-Ampt"),
                            QStringLiteral("Número de Curva SCS ")});
  auto* routingBox = new QGroupBox(QStringLiteral("Modelo Hidráulico de Transporte"), page);
  auto* routingLayout = new QVBoxLayout(routingBox);
  Routing = NewChoice(page, routingLayout,
                      {QStringLiteral("Régimen Uniforme (RU)"), QStringLiteral("Onda Cinemática (OC)"),
                       QStringLiteral("Onda Dinámica (OD)")});
  // idClicked comes only from user clicks, so the setChecked calls in LoadData do not count as
  // changes.
  for (QButtonGroup* group : {Infiltration, Routing})
    connect(group, &QButtonGroup::idClicked, this, &TAnalysisOptionsForm::Changed);

  auto* processBox = new QGroupBox(QStringLiteral("Procesar los Modelos:"), page);
  auto* processLayout = new QVBoxLayout(processBox);
  const QStringList models = {QStringLiteral("Lluvia/Escorrentía"), QStringLiteral("Deshielo de Nieve"),
                              QStringLiteral("Flujo Subterráneo"), QStringLiteral("Transporte en la Red"),
                              QStringLiteral("Calidad del Agua")};
  // models holds five captions, so PROCESS_COUNT must not exceed five. The connect loop below also
  // names Process[0] to Process[4] one by one.
  for (int k = 0; k < PROCESS_COUNT; ++k) {
    Process[k] = new QCheckBox(models[k], processBox);
    processLayout->addWidget(Process[k]);
  }
  Ponding = new QCheckBox(QStringLiteral("Permitir estancamiento"), page);
  Controls = new QCheckBox(QStringLiteral("Informe - Acciones de Control"), page);
  Input = new QCheckBox(QStringLiteral("Informe - Resumen de Datos"), page);
  SkipSteady = new QCheckBox(QStringLiteral("Saltar Periodos Estacionarios"), page);
  for (QCheckBox* box : {Process[0], Process[1], Process[2], Process[3], Process[4], Ponding, Controls, Input, SkipSteady})
    connect(box, &QCheckBox::clicked, this, &TAnalysisOptionsForm::Changed);

  auto* slopeRow = new QHBoxLayout;
  slopeRow->addWidget(new QLabel(QStringLiteral("Pendiente Mínima en Conductos"), page));
  // NewField both registers the box under ofMinSlope and hooks its edits to Changed; every text
  // box on every page is created this way.
  slopeRow->addWidget(NewField(ofMinSlope, new TNumEdit(page, esPosNumber)));
  slopeRow->addWidget(new QLabel(QStringLiteral("(%)"), page));
  slopeRow->addStretch();

  auto* left = new QVBoxLayout;
  left->addWidget(infilBox);
  left->addWidget(routingBox);
  left->addStretch();
  auto* right = new QVBoxLayout;
  right->addWidget(processBox);
  for (QCheckBox* box : {Ponding, Controls, Input, SkipSteady}) right->addWidget(box);
  right->addStretch();
  auto* columns = new QHBoxLayout;
  columns->addLayout(left, 1);
  columns->addLayout(right, 1);
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(columns);
  layout->addLayout(slopeRow);
  return page;
}

QWidget* TAnalysisOptionsForm::DatesPage() {
  auto* page = new QWidget(this);
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(QStringLiteral("Fecha (mm/dd/aaaa)"), page), 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Hora (HH:MM)"), page), 0, 2);
  // One row per period, with its date box in grid column 1 and its time box in column 2, starting
  // below the heading row.
  const struct {
    const char* caption;
    TOptionsField date, time;
  } rows[] = {{"Inicio del Análisis", ofStartDate, ofStartTime},
              {"Inicio del Informe", ofReportStartDate, ofReportStartTime},
              {"Final del Análisis", ofEndDate, ofEndTime}};
  int row = 1;
  for (const auto& r : rows) {
    grid->addWidget(new QLabel(QString::fromUtf8(r.caption), page), row, 0);
    grid->addWidget(NewField(r.date, new QLineEdit(page)), row, 1);
    grid->addWidget(NewField(r.time, new QLineEdit(page)), row, 2);
    ++row;
  }
  auto* form = new QFormLayout;
  // The sweep and dry day boxes take any text here; their values are checked only at accept
  // through CheckOptionsData.
  form->addRow(QStringLiteral("Comienzo Limpieza de Calles (mm/dd)"), NewField(ofSweepStart, new QLineEdit(page)));
  form->addRow(QStringLiteral("Finalización Limpieza de Calles (mm/dd)"), NewField(ofSweepEnd, new QLineEdit(page)));
  form->addRow(QStringLiteral("Días Previos sin lluvia"), NewField(ofDryDays, new TNumEdit(page, esPosNumber)));
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(grid);
  layout->addSpacing(16);
  layout->addLayout(form);
  layout->addStretch();
  return page;
}

QWidget* TAnalysisOptionsForm::StepsPage() {
  auto* page = new QWidget(this);
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(QStringLiteral("Días"), page), 0, 2);
  grid->addWidget(new QLabel(QStringLiteral("Hora:Min:Seg"), page), 0, 3);
  const struct {
    const char* group;
    const char* caption;
    TOptionsField field;
  } rows[] = {{"Informe", "", ofReportStep},
              {"Escorrentía:", "Tiempo Seco", ofDryStep},
              {"", "Tiempo de Lluvia", ofWetStep}};
  int row = 1;
  for (const auto& r : rows) {
    grid->addWidget(new QLabel(QString::fromUtf8(r.group), page), row, 0);
    grid->addWidget(new QLabel(QString::fromUtf8(r.caption), page), row, 1);
    // Each step row registers the same field twice, as a day count in Days and a time box in
    // Fields. As a result, only these three fields have a non-null Days slot.
    grid->addWidget(NewDays(r.field), row, 2);
    grid->addWidget(NewField(r.field, new QLineEdit(page)), row, 3);
    ++row;
  }
  auto* routing = NewField(ofRoutingStep, new QLineEdit(page));
  // The routing step box has no day count and rejects any text that RoutingKeysAccepted refuses.
  routing->setValidator(new TTextFilter(routing, RoutingKeysAccepted));
  grid->addWidget(new QLabel(QStringLiteral("Transporte"), page), row, 0);
  // The box spans the day and time columns (2 and 3), with its seconds label in column 4.
  grid->addWidget(routing, row, 2, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("Segundos"), page), row, 4);
  grid->setColumnStretch(3, 1);
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(grid);
  layout->addStretch();
  return page;
}

QWidget* TAnalysisOptionsForm::DynwavePage() {
  auto* page = new QWidget(this);
  Inertial = NewCombo(page, {QStringLiteral("Mantener"), QStringLiteral("Suavizar"), QStringLiteral("Ignorar")});
  NormalFlow = NewCombo(page, {QStringLiteral("Pendiente"), QStringLiteral("Nº Froude"), QStringLiteral("Ambos")});
  ForceMain = NewCombo(page, {QStringLiteral("Hazen-Williams"), QStringLiteral("Darcy-Weisbach")});
  // activated fires only on a user's choice, not on the setCurrentIndex calls in LoadData.
  for (QComboBox* box : {Inertial, NormalFlow, ForceMain})
    connect(box, &QComboBox::activated, this, &TAnalysisOptionsForm::Changed);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Términos Inerciales"), Inertial);
  form->addRow(QStringLiteral("Definición de Flujo Supercrítico"), NormalFlow);
  form->addRow(QStringLiteral("Ecuaciones para Tubería Forzada"), ForceMain);

  auto* variableBox = new QGroupBox(QStringLiteral("Intervalo variable"), page);
  UseVariable = new QCheckBox(QStringLiteral("Usar"), variableBox);
  VariableLabel = new QLabel(QStringLiteral("Factor de Ajuste (%)"), variableBox);
  Variable = new QSpinBox(variableBox);
  // The spin box starts at VARIABLE_STEP_DEFAULT until LoadData sets the loaded value.
  Variable->setRange(VARIABLE_STEP_MIN, VARIABLE_STEP_MAX);
  Variable->setSingleStep(5);
  Variable->setValue(VARIABLE_STEP_DEFAULT);
  // A click both marks the change and enables or disables the factor spin box and its label to
  // match the check box.
  connect(UseVariable, &QCheckBox::clicked, this, [this] {
    Changed();
    UpdateVariableStep();
  });
  connect(Variable, &QSpinBox::valueChanged, this, &TAnalysisOptionsForm::Changed);
  auto* variableLayout = new QHBoxLayout(variableBox);
  variableLayout->addWidget(UseVariable);
  variableLayout->addSpacing(16);
  variableLayout->addWidget(VariableLabel);
  variableLayout->addWidget(Variable);
  variableLayout->addStretch();

  auto* lengthBox = new QGroupBox(QStringLiteral("Alargamiento de Conductos"), page);
  auto* lengthLayout = new QGridLayout(lengthBox);
  lengthLayout->addWidget(new QLabel(QStringLiteral("Intervalo (segundos)"), lengthBox), 0, 0);
  lengthLayout->addWidget(NewField(ofLengtheningStep, new TNumEdit(lengthBox, esPosNumber)), 0, 1);
  lengthLayout->addWidget(new QLabel(QStringLiteral("(Use 0 si no desea alargamiento)"), lengthBox), 1, 0, 1, 2);

  auto* areaBox = new QGroupBox(QStringLiteral("Sección Mínima en Conexiones"), page);
  auto* areaLayout = new QGridLayout(areaBox);
  // The label is left empty here; LoadData fills it with the area unit of the current
  // MeasurementSystem.
  SurfUnit = new QLabel(areaBox);
  areaLayout->addWidget(SurfUnit, 0, 0);
  areaLayout->addWidget(NewField(ofMinSurfArea, new TNumEdit(areaBox, esPosNumber)), 0, 1);
  areaLayout->addWidget(new QLabel(QStringLiteral("(Use 0 para sección mínima)"), areaBox), 1, 0, 1, 2);

  auto* layout = new QVBoxLayout(page);
  layout->addLayout(form);
  layout->addWidget(variableBox);
  layout->addWidget(lengthBox);
  layout->addWidget(areaBox);
  layout->addStretch();
  return page;
}

QWidget* TAnalysisOptionsForm::FilesPage() {
  auto* page = new QWidget(this);
  // Enter on a selected line calls the same EditIfaceFile that a double click and the Edit button
  // use.
  Files = new TIfaceList(page, [this] { EditIfaceFile(); });
  QFont font(QStringLiteral("Courier New"));
  font.setStyleHint(QFont::Monospace);
  Files->setFont(font);
  connect(Files, &QListWidget::itemDoubleClicked, this, &TAnalysisOptionsForm::EditIfaceFile);
  AddFile = new QPushButton(QStringLiteral("Añadir"), page);
  EditFile = new QPushButton(QStringLiteral("Editar"), page);
  DeleteFile = new QPushButton(QStringLiteral("Borrar"), page);
  connect(AddFile, &QPushButton::clicked, this, &TAnalysisOptionsForm::AddIfaceFile);
  connect(EditFile, &QPushButton::clicked, this, &TAnalysisOptionsForm::EditIfaceFile);
  connect(DeleteFile, &QPushButton::clicked, this, &TAnalysisOptionsForm::DeleteIfaceFile);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(AddFile);
  buttons->addWidget(EditFile);
  buttons->addWidget(DeleteFile);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(new QLabel(QStringLiteral("Especifique los archivos de interfaz que va a usar o guardar:"), page));
  layout->addWidget(Files, 1);
  layout->addLayout(buttons);
  return page;
}

QLineEdit* TAnalysisOptionsForm::FieldEdit(TOptionsField field) const {
  // Fields that are out of range give nullptr. So does any in-range slot that never got a box,
  // which for DaysBox means every field except the three step fields.
  return field >= 0 && field < static_cast<int>(Fields.size()) ? Fields[field] : nullptr;
}

QSpinBox* TAnalysisOptionsForm::DaysBox(TOptionsField field) const {
  return field >= 0 && field < static_cast<int>(Days.size()) ? Days[field] : nullptr;
}

void TAnalysisOptionsForm::LoadData(const TOptionsData& d, int page) {
  // Loading stays true until the end, so no change signal raised by the fills below sets
  // IsModified.
  Loading = true;
  // Kept only to hand back unchanged through Data; no widget shows it.
  LoadedInfiltration = d.LoadedInfiltration;
  // d.Infiltration and d.Routing must be button ids 0 to 2, since button() is used without a
  // check.
  Infiltration->button(d.Infiltration)->setChecked(true);
  Routing->button(d.Routing)->setChecked(true);
  // The enabled flags are kept so Data returns them unchanged. A disabled box still reports its
  // checked state.
  ProcessEnabled = d.ProcessEnabled;
  for (int k = 0; k < PROCESS_COUNT; ++k) {
    Process[k]->setChecked(d.Process[k]);
    Process[k]->setEnabled(d.ProcessEnabled[k]);
  }
  Ponding->setChecked(d.AllowPonding);
  Controls->setChecked(d.ReportControls);
  Input->setChecked(d.ReportInput);
  SkipSteady->setChecked(d.SkipSteadyState);
  const std::pair<TOptionsField, const std::string*> texts[] = {
      {ofMinSlope, &d.MinSlope},           {ofStartDate, &d.StartDate},   {ofStartTime, &d.StartTime},
      {ofReportStartDate, &d.ReportStartDate}, {ofReportStartTime, &d.ReportStartTime},
      {ofEndDate, &d.EndDate},             {ofEndTime, &d.EndTime},       {ofSweepStart, &d.SweepStart},
      {ofSweepEnd, &d.SweepEnd},           {ofDryDays, &d.DryDays},       {ofRoutingStep, &d.RoutingStep},
      {ofLengtheningStep, &d.LengtheningStep}, {ofMinSurfArea, &d.MinSurfArea}};
  // Every registered text field is overwritten, so nothing left from an earlier load remains.
  for (auto [field, text] : texts) Fields[field]->setText(Qs(*text));
  const std::pair<TOptionsField, const TStepText*> steps[] = {
      {ofReportStep, &d.ReportStep}, {ofDryStep, &d.DryStep}, {ofWetStep, &d.WetStep}};
  for (auto [field, step] : steps) {
    Days[field]->setValue(step->Days);
    Fields[field]->setText(Qs(step->Time));
  }
  Inertial->setCurrentIndex(d.Inertial);
  NormalFlow->setCurrentIndex(d.NormalFlow);
  ForceMain->setCurrentIndex(d.ForceMain);
  UseVariable->setChecked(d.UseVariableStep);
  Variable->setValue(d.VariableStep);
  // setChecked does not emit clicked, so the enabled state of the factor controls has to be synced
  // here by hand.
  UpdateVariableStep();
  SurfUnit->setText(MeasurementSystem == SI ? QStringLiteral("Metros Cuadrados") : QStringLiteral("Pies Cuadrados"));
  Files->clear();
  for (const std::string& line : d.IfaceFiles) Files->addItem(Qs(line));
  // Selecting the first line lets Edit and Delete act at once; an empty list leaves no current
  // row.
  if (Files->count() > 0) Files->setCurrentRow(0);
  UpdateFileButtons();
  // An out-of-range page is clamped, so -1 opens the first page and a too-large value opens page
  // OPTIONS_PAGES - 1.
  PageTabs->setCurrentIndex(std::clamp(page, 0, OPTIONS_PAGES - 1));
  IsModified = false;
  Loading = false;
}

TOptionsData TAnalysisOptionsForm::Data() const {
  TOptionsData d;
  // checkedId gives -1 when no button in the group is checked.
  d.Infiltration = Infiltration->checkedId();
  d.LoadedInfiltration = LoadedInfiltration;
  d.Routing = Routing->checkedId();
  d.ProcessEnabled = ProcessEnabled;
  for (int k = 0; k < PROCESS_COUNT; ++k) d.Process[k] = Process[k]->isChecked();
  d.AllowPonding = Ponding->isChecked();
  d.ReportControls = Controls->isChecked();
  d.ReportInput = Input->isChecked();
  d.SkipSteadyState = SkipSteady->isChecked();
  auto text = [this](TOptionsField field) { return Str(Fields[field]->text()); };
  d.MinSlope = text(ofMinSlope);
  d.StartDate = text(ofStartDate);
  d.StartTime = text(ofStartTime);
  d.ReportStartDate = text(ofReportStartDate);
  d.ReportStartTime = text(ofReportStartTime);
  d.EndDate = text(ofEndDate);
  d.EndTime = text(ofEndTime);
  d.SweepStart = text(ofSweepStart);
  d.SweepEnd = text(ofSweepEnd);
  d.DryDays = text(ofDryDays);
  // Each step pairs the spin box's day count with the same field's time text.
  auto step = [&](TOptionsField field) { return TStepText{Days[field]->value(), text(field)}; };
  d.ReportStep = step(ofReportStep);
  d.DryStep = step(ofDryStep);
  d.WetStep = step(ofWetStep);
  d.RoutingStep = text(ofRoutingStep);
  d.Inertial = Inertial->currentIndex();
  d.NormalFlow = NormalFlow->currentIndex();
  d.ForceMain = ForceMain->currentIndex();
  d.UseVariableStep = UseVariable->isChecked();
  d.VariableStep = Variable->value();
  d.LengtheningStep = text(ofLengtheningStep);
  d.MinSurfArea = text(ofMinSurfArea);
  // Lines are returned in list order, top to bottom.
  for (int row = 0; row < Files->count(); ++row) d.IfaceFiles.push_back(Str(Files->item(row)->text()));
  return d;
}

// Maps a faulty field to the page holding its box. Every field not named here is a date, time,
// sweep or dry day field, all on the dates page.
int TAnalysisOptionsForm::PageOf(TOptionsField field) {
  switch (field) {
    case ofMinSlope: return OPTIONS_GENERAL_PAGE;
    case ofReportStep:
    case ofDryStep:
    case ofWetStep:
    case ofRoutingStep: return OPTIONS_STEPS_PAGE;
    case ofLengtheningStep:
    case ofMinSurfArea: return OPTIONS_DYNWAVE_PAGE;
    default: return OPTIONS_DATES_PAGE;
  }
}

void TAnalysisOptionsForm::accept() {
  const TOptionsFault fault = CheckOptionsData(Data());
  if (fault.Found()) {
    ShowErrorMessage(fault.Message);
    PageTabs->setCurrentIndex(PageOf(fault.Field));
    // The focus goes to the field's text box; for a step field that is its time box, not its day
    // count.
    Fields[fault.Field]->setFocus();
    Fields[fault.Field]->selectAll();
    return;
  }
  QDialog::accept();
}

void TAnalysisOptionsForm::UpdateVariableStep() {
  Variable->setEnabled(UseVariable->isChecked());
  VariableLabel->setEnabled(UseVariable->isChecked());
}

void TAnalysisOptionsForm::UpdateFileButtons() {
  const bool any = Files->count() > 0;
  EditFile->setEnabled(any);
  DeleteFile->setEnabled(any);
  // Once the list is empty, the focus moves to Add because Edit and Delete are disabled.
  if (!any) AddFile->setFocus();
}

void TAnalysisOptionsForm::AddIfaceFile() {
  std::string line;
  // A new line starts empty. A cancel adds nothing and leaves IsModified unchanged.
  if (!OnEditIfaceLine(line)) return;
  Files->addItem(Qs(line));
  // The added line becomes current, so Enter or Edit acts on it next.
  Files->setCurrentRow(Files->count() - 1);
  IsModified = true;
  UpdateFileButtons();
}

void TAnalysisOptionsForm::EditIfaceFile() {
  QListWidgetItem* item = Files->currentItem();
  if (!item) return;
  std::string line = Str(item->text());
  if (!OnEditIfaceLine(line)) return;
  // The dialog counts as modified only when the text really changed, for example not after
  // accepting an unchanged line.
  if (Qs(line) != item->text()) IsModified = true;
  item->setText(Qs(line));
}

void TAnalysisOptionsForm::DeleteIfaceFile() {
  const int row = Files->currentRow();
  if (row < 0) return;
  delete Files->takeItem(row);
  IsModified = true;
  // The selection stays at the same index or moves to the new last row; deleting row 2 of three
  // rows selects row 1.
  if (Files->count() > 0) Files->setCurrentRow(std::min(row, Files->count() - 1));
  UpdateFileButtons();
}

}  // namespace nimb
