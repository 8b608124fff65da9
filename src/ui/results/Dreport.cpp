#include "results/Dreport.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "model/Udates.h"
#include "model/Umessages.h"
#include "model/Uproject.h"
#include "model/Utext.h"
#include "results/Fgraph.h"
#include "results/Ugraphopts.h"
#include "results/Uoutput.h"
#include "results/Uperiods.h"
#include "results/Uviewvars.h"
#include "shell/Fmain.h"
#include "shell/Uchildwin.h"

namespace nimb {

namespace {

QString Qs(const std::string& text) { return QString::fromStdString(text); }

TCurrentObjectSource& CurrentObjectSource() {
  static TCurrentObjectSource source;
  return source;
}

const QStringList CategoryNames = {QStringLiteral("Subcuencas"), QStringLiteral("Nudos"), QStringLiteral("Líneas"),
                                   QStringLiteral("Sistema")};

QToolButton* ListButton(QWidget* parent, const QString& hint) {
  auto* button = new QToolButton(parent);
  button->setToolTip(hint);
  button->setAutoRaise(false);
  return button;
}

// The chosen variable list entries' view variables.
std::vector<int> CheckedVariables(const QListWidget* list) {
  std::vector<int> vars;
  for (int i = 0; i < list->count(); ++i)
    if (list->item(i)->checkState() == Qt::Checked) vars.push_back(list->item(i)->data(Qt::UserRole).toInt());
  return vars;
}

// The categories whose objects belong to a report kind.
std::vector<int> CategoriesOfKind(int kind) {
  if (kind == SUBCATCHMENTS) return {ocSubcatch};
  if (kind == NODES) return {ocJunction, ocOutfall, ocDivider, ocStorage};
  if (kind == LINKS) return {ocConduit, ocPump, ocOrifice, ocWeir, ocOutlet};
  return {};
}

const char* const SelectKindTexts[] = {"Debe seleccionar una subcuenca.", "Debe seleccionar un nudo.",
                                       "Debe seleccionar una línea."};

std::string NoSuchObjectText(int kind, const std::string& id) {
  const char* const starts[] = {"No existe ninguna subcuenca", "No existe ningún nudo", "No existe ninguna línea"};
  return std::string(starts[kind]) + " con el ID '" + id + "'.";
}

// A box where the user names an object: typed, or chosen from the IDs of
// the objects that have results.
QComboBox* NewObjectBox(QWidget* parent, const QString& hint) {
  auto* box = new QComboBox(parent);
  box->setEditable(true);
  box->setInsertPolicy(QComboBox::NoInsert);
  box->setMinimumContentsLength(16);
  box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  box->setToolTip(hint);
  return box;
}

void FillObjectBox(QComboBox* box, const TProject& project, int kind) {
  QStringList ids;
  for (int cat : CategoriesOfKind(kind))
    for (int i = 0; i < project.Lists[cat].Count(); ++i)
      if (project.HasResult(cat, i)) ids << Qs(project.IdAt(cat, i));
  QSignalBlocker block(box);
  box->clear();
  box->addItems(ids);
  box->setCurrentIndex(-1);
}

}  // namespace

void SetCurrentObjectSource(TCurrentObjectSource source) { CurrentObjectSource() = std::move(source); }

TObjectRef CurrentObject() {
  const TCurrentObjectSource& source = CurrentObjectSource();
  return source ? source() : TObjectRef{};
}

TReportSelectForm::TReportSelectForm(TProject& project, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      Project(project) {
  setModal(false);
  auto* layout = new QVBoxLayout(this);
  Pages = new QStackedWidget(this);
  TimeSeriesPage = CreateTimeSeriesPage();
  ScatterPage = CreateScatterPage();
  Pages->addWidget(TimeSeriesPage);
  Pages->addWidget(ScatterPage);
  layout->addWidget(Pages, 1);
  layout->addWidget(CreateDatePanel());

  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &TReportSelectForm::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &TReportSelectForm::reject);
  layout->addWidget(buttons);
}

QWidget* TReportSelectForm::CreateTimeSeriesPage() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* categoryRow = new QFormLayout;
  Category = new QComboBox(page);
  categoryRow->addRow(QStringLiteral("Categoría de objeto"), Category);
  layout->addLayout(categoryRow);
  connect(Category, &QComboBox::currentIndexChanged, this, [this] { CategoryChanged(); });

  ObjectGroup = new QGroupBox(page);
  auto* groupLayout = new QVBoxLayout(ObjectGroup);
  Picker = NewObjectBox(ObjectGroup,
                        QStringLiteral("Objeto que añade el botón +: escriba su nombre o elíjalo de la lista"));
  groupLayout->addWidget(Picker);
  auto* objectLayout = new QHBoxLayout;
  groupLayout->addLayout(objectLayout, 1);
  Objects = new QListWidget(ObjectGroup);
  objectLayout->addWidget(Objects, 1);
  auto* buttonColumn = new QVBoxLayout;
  AddBtn = ListButton(ObjectGroup, QStringLiteral("Añadir Objeto"));
  AddBtn->setText(QStringLiteral("+"));
  DeleteBtn = ListButton(ObjectGroup, QStringLiteral("Borrar Objeto"));
  DeleteBtn->setText(QStringLiteral("-"));
  UpBtn = ListButton(ObjectGroup, QStringLiteral("Subir"));
  UpBtn->setArrowType(Qt::UpArrow);
  DownBtn = ListButton(ObjectGroup, QStringLiteral("Bajar"));
  DownBtn->setArrowType(Qt::DownArrow);
  for (QToolButton* button : {AddBtn, DeleteBtn, UpBtn, DownBtn}) buttonColumn->addWidget(button);
  buttonColumn->addStretch(1);
  objectLayout->addLayout(buttonColumn);
  layout->addWidget(ObjectGroup, 1);
  connect(AddBtn, &QToolButton::clicked, this, [this] { AddCurrentObject(otList); });
  connect(DeleteBtn, &QToolButton::clicked, this, &TReportSelectForm::DeleteObject);
  connect(UpBtn, &QToolButton::clicked, this, [this] { MoveObject(-1); });
  connect(DownBtn, &QToolButton::clicked, this, [this] { MoveObject(1); });

  auto* variableGroup = new QGroupBox(QStringLiteral("Variables"), page);
  auto* variableLayout = new QVBoxLayout(variableGroup);
  Variables = new QListWidget(variableGroup);
  variableLayout->addWidget(Variables);
  layout->addWidget(variableGroup, 1);
  connect(Variables, &QListWidget::itemChanged, this, &TReportSelectForm::VariableChecked);
  return page;
}

QGroupBox* TReportSelectForm::CreateScatterAxis(const QString& title, TObjectTarget target) {
  auto* group = new QGroupBox(title, this);
  auto* form = new QFormLayout(group);
  TScatterAxis& axis = target == otScatterX ? XAxis : YAxis;
  axis.Category = new QComboBox(group);
  form->addRow(QStringLiteral("Categoría de objeto"), axis.Category);
  auto* objectRow = new QHBoxLayout;
  axis.Object = NewObjectBox(group, QStringLiteral("Escriba el nombre del objeto o elíjalo de la lista"));
  axis.Add = ListButton(group, QStringLiteral("Añadir Objeto"));
  axis.Add->setText(QStringLiteral("+"));
  objectRow->addWidget(axis.Object, 1);
  objectRow->addWidget(axis.Add);
  form->addRow(QStringLiteral("Objeto"), objectRow);
  axis.Variable = new QComboBox(group);
  form->addRow(QStringLiteral("Variable"), axis.Variable);
  connect(axis.Category, &QComboBox::currentIndexChanged, this, [this, target] { ScatterCategoryChanged(target); });
  connect(axis.Add, &QToolButton::clicked, this, [this, target] { AddCurrentObject(target); });
  return group;
}

QWidget* TReportSelectForm::CreateScatterPage() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(CreateScatterAxis(QStringLiteral("Eje X"), otScatterX));
  layout->addWidget(CreateScatterAxis(QStringLiteral("Eje Y"), otScatterY));
  layout->addStretch(1);
  return page;
}

QWidget* TReportSelectForm::CreateDatePanel() {
  auto* panel = new QWidget(this);
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* dates = new QFormLayout;
  StartDate = new QComboBox(panel);
  EndDate = new QComboBox(panel);
  dates->addRow(QStringLiteral("Fecha de inicio"), StartDate);
  dates->addRow(QStringLiteral("Fecha final"), EndDate);
  layout->addLayout(dates);
  TimeAxisGroup = new QGroupBox(QStringLiteral("Eje de tiempo"), panel);
  auto* axisLayout = new QHBoxLayout(TimeAxisGroup);
  ElapsedBtn = new QRadioButton(QStringLiteral("Tiempo parcial"), TimeAxisGroup);
  DateTimeBtn = new QRadioButton(QStringLiteral("Fecha/Hora"), TimeAxisGroup);
  axisLayout->addWidget(ElapsedBtn);
  axisLayout->addWidget(DateTimeBtn);
  layout->addWidget(TimeAxisGroup);
  return panel;
}

bool TReportSelectForm::Setup(int reportType) {
  QString caption;
  bool withSystem = false;
  switch (reportType) {
    case rtTimeSeries: caption = QStringLiteral("Gráfico de Serie Temporal"); withSystem = true; break;
    case rtScatter: caption = QStringLiteral("Gráfico de Dispersión (XY)"); break;
    case rtTableByVariable: caption = QStringLiteral("Tabla por Variable"); break;
    case rtTableByObject: caption = QStringLiteral("Tabla por Objeto"); withSystem = true; break;
    default: return false;
  }
  Type = reportType;
  MaxItems = MaxReportItems(reportType);
  ListButtonsEnabled = reportType != rtTableByObject;
  setWindowTitle(caption);
  (RptElapsedTime ? ElapsedBtn : DateTimeBtn)->setChecked(true);
  FillDates();

  int kind = std::max(0, ObjectKindOf(CurrentObject().Category));
  FillCategories(Category, withSystem, kind);
  if (reportType == rtScatter) {
    Pages->setCurrentWidget(ScatterPage);
    TimeAxisGroup->hide();
    for (TObjectTarget target : {otScatterX, otScatterY}) {
      FillCategories(Axis(target).Category, false, kind);
      ScatterCategoryChanged(target);
    }
  } else {
    Pages->setCurrentWidget(TimeSeriesPage);
    TimeAxisGroup->show();
    CategoryChanged();
  }
  // The dialog takes the size of the page shown, not of the largest one.
  for (QWidget* page : {TimeSeriesPage, ScatterPage}) {
    QSizePolicy::Policy policy = page == Pages->currentWidget() ? QSizePolicy::Preferred : QSizePolicy::Ignored;
    page->setSizePolicy(policy, policy);
    page->updateGeometry();
  }
  Pages->updateGeometry();
  layout()->activate();
  adjustSize();
  return true;
}

void TReportSelectForm::FillCategories(QComboBox* box, bool withSystem, int kind) {
  QSignalBlocker block(box);
  box->clear();
  box->addItems(CategoryNames.mid(0, withSystem ? 4 : 3));
  box->setCurrentIndex(kind < box->count() ? kind : 0);
}

void TReportSelectForm::FillDates() {
  QStringList texts;
  for (TDateTime date : ResultDates(ResultsFile().Header())) texts << Qs(DateToStr(date));
  for (QComboBox* box : {StartDate, EndDate}) {
    box->clear();
    box->addItems(texts);
  }
  StartDate->setCurrentIndex(0);
  EndDate->setCurrentIndex(static_cast<int>(texts.size()) - 1);
}

void TReportSelectForm::CategoryChanged() {
  int kind = Category->currentIndex();
  MultiCheck = kind == SYS || Type == rtTableByObject;
  {
    QSignalBlocker block(Variables);
    Variables->clear();
    for (int v : ReportVariables(Project, kind)) {
      auto* item = new QListWidgetItem(Qs(ViewVarName(Project, kind, v)), Variables);
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      item->setCheckState(Qt::Unchecked);
      item->setData(Qt::UserRole, v);
    }
    if (Variables->count() > 0) {
      Variables->setCurrentRow(0);
      if (kind != SYS) Variables->item(0)->setCheckState(Qt::Checked);
    }
  }
  Objects->clear();
  FillObjectBox(Picker, Project, kind);
  ObjectGroup->setVisible(kind != SYS);
  ObjectGroup->setTitle(Category->currentText());
  TObjectRef current = CurrentObject();
  if (kind != SYS && ObjectKindOf(current.Category) == kind && current.Index >= 0 &&
      current.Index < Project.Lists[current.Category].Count() && Project.HasResult(current.Category, current.Index))
    AddObject(current.Category, current.Index, otList);
  UpdateObjectButtons();
}

void TReportSelectForm::ScatterCategoryChanged(TObjectTarget target) {
  const TScatterAxis& axis = Axis(target);
  int kind = axis.Category->currentIndex();
  FillObjectBox(axis.Object, Project, kind);
  axis.Variable->clear();
  for (int v : ReportVariables(Project, kind)) axis.Variable->addItem(Qs(ViewVarName(Project, kind, v)), v);
  axis.Variable->setCurrentIndex(0);
}

void TReportSelectForm::VariableChecked(QListWidgetItem* item) {
  if (MultiCheck || item->checkState() != Qt::Checked) return;
  QSignalBlocker block(Variables);
  for (int i = 0; i < Variables->count(); ++i)
    if (Variables->item(i) != item) Variables->item(i)->setCheckState(Qt::Unchecked);
  Variables->setCurrentItem(item);
}

void TReportSelectForm::UpdateObjectButtons() {
  for (QToolButton* button : {DeleteBtn, UpBtn, DownBtn}) button->setEnabled(ListButtonsEnabled);
}

QComboBox* TReportSelectForm::ScatterCategoryBox(TObjectTarget target) const { return Axis(target).Category; }
QComboBox* TReportSelectForm::ScatterObjectBox(TObjectTarget target) const { return Axis(target).Object; }
QComboBox* TReportSelectForm::ScatterVariableBox(TObjectTarget target) const { return Axis(target).Variable; }
QToolButton* TReportSelectForm::ScatterAddButton(TObjectTarget target) const { return Axis(target).Add; }

int TReportSelectForm::TargetKind(TObjectTarget target) const {
  return target == otList ? Category->currentIndex() : Axis(target).Category->currentIndex();
}

QComboBox* TReportSelectForm::ObjectBox(TObjectTarget target) const {
  return target == otList ? Picker : Axis(target).Object;
}

TObjectRef TReportSelectForm::FindObject(int kind, const std::string& id) const {
  for (int cat : CategoriesOfKind(kind))
    if (int index = Project.Lists[cat].IndexOf(id); index >= 0) return {cat, index};
  return {};
}

bool TReportSelectForm::AddObject(int category, int index, TObjectTarget target) {
  int objectKind = ObjectKindOf(category);
  if (objectKind < 0 || index < 0 || index >= Project.Lists[category].Count() || !Project.HasResult(category, index)) {
    ShowInfoMessage("No hay resultados disponibles para este objeto.");
    return false;
  }
  int kind = TargetKind(target);
  // With "Sistema" chosen there is no object list to add to.
  if (kind == SYS) return false;
  if (objectKind != kind) {
    ShowErrorMessage(SelectKindTexts[kind]);
    return false;
  }
  QString id = Qs(Project.IdAt(category, index));
  if (target != otList) {
    Axis(target).Object->setEditText(id);
    return true;
  }
  if (MaxItems == 1 && Objects->count() >= 1) {
    Objects->item(0)->setText(id);
    Objects->setCurrentRow(0);
  } else {
    Objects->addItem(id);
    Objects->setCurrentRow(Objects->count() - 1);
  }
  return true;
}

bool TReportSelectForm::AddCurrentObject(TObjectTarget target) {
  TObjectRef current = CurrentObject();
  if (current.Category < 0) return AddNamedObject(target);
  return AddObject(current.Category, current.Index, target);
}

bool TReportSelectForm::AddNamedObject(TObjectTarget target) {
  int kind = TargetKind(target);
  if (kind < 0 || kind == SYS) return false;
  std::string id = Trim(ObjectBox(target)->currentText().toStdString());
  if (id.empty()) {
    ShowErrorMessage(SelectKindTexts[kind]);
    return false;
  }
  TObjectRef named = FindObject(kind, id);
  if (named.Category < 0) {
    ShowErrorMessage(NoSuchObjectText(kind, id));
    return false;
  }
  return AddObject(named.Category, named.Index, target);
}

void TReportSelectForm::DeleteObject() {
  int row = Objects->currentRow();
  if (row < 0) return;
  delete Objects->takeItem(row);
  if (Objects->count() > 0) Objects->setCurrentRow(std::min(row, Objects->count() - 1));
}

void TReportSelectForm::MoveObject(int delta) {
  int row = Objects->currentRow();
  int target = row + delta;
  if (row < 0 || target < 0 || target >= Objects->count()) return;
  QListWidgetItem* item = Objects->takeItem(row);
  Objects->insertItem(target, item);
  Objects->setCurrentRow(target);
}

TReportRequest TReportSelectForm::MakeRequest() const {
  TReportRequest r;
  r.ReportType = Type;
  r.StartDateIndex = StartDate->currentIndex();
  r.EndDateIndex = EndDate->currentIndex() + 1;
  r.DateTimeDisplay = DateTimeBtn->isChecked();
  if (Type == rtScatter) {
    r.XObjectType = XAxis.Category->currentIndex();
    r.ObjectType = YAxis.Category->currentIndex();
    r.Items = {Trim(XAxis.Object->currentText().toStdString()), Trim(YAxis.Object->currentText().toStdString())};
    for (const TScatterAxis* axis : {&XAxis, &YAxis}) r.Variables.push_back(axis->Variable->currentData().toInt());
    return r;
  }
  r.ObjectType = Category->currentIndex();
  if (r.ObjectType != SYS)
    for (int i = 0; i < Objects->count(); ++i) r.Items.push_back(Objects->item(i)->text().toStdString());
  r.Variables = CheckedVariables(Variables);
  return r;
}

void TReportSelectForm::accept() {
  TReportRequest request = MakeRequest();
  std::string error = CheckReportRequest(request);
  if (!error.empty()) {
    ShowErrorMessage(error);
    return;
  }
  // The scatter page's IDs may have been typed: each must name an object
  // of its category that has results.
  if (Type == rtScatter)
    for (TObjectTarget target : {otScatterX, otScatterY}) {
      const std::string& id = request.Items[target == otScatterX ? 0 : 1];
      TObjectRef named = FindObject(TargetKind(target), id);
      if (named.Category < 0) {
        ShowErrorMessage(NoSuchObjectText(TargetKind(target), id));
        return;
      }
      if (!Project.HasResult(named.Category, named.Index)) {
        ShowInfoMessage("No hay resultados disponibles para este objeto.");
        return;
      }
    }
  QDialog::accept();
  UserInterface().ProcessEvents();
  emit ReportRequested(request);
}

TReportSelectForm* ShowReportSelection(int reportType) {
  static QPointer<TReportSelectForm> form;
  TMainForm* main = MainForm();
  if (!main) return nullptr;
  if (!form) {
    form = new TReportSelectForm(main->Project(), main);
    QObject::connect(form, &TReportSelectForm::ReportRequested, main,
                     [](const TReportRequest& request) { OpenReportWindow(request); });
  }
  if (!form->Setup(reportType)) return nullptr;
  form->show();
  form->raise();
  form->activateWindow();
  return form;
}

QWidget* OpenReportWindow(const TReportRequest& request) {
  TMainForm* main = MainForm();
  if (!main) return nullptr;
  if (request.ReportType != rtTimeSeries && request.ReportType != rtScatter) return nullptr;
  auto* graph = new TGraphForm(main->Project());
  if (!graph->CreateGraph(request)) {
    delete graph;
    return nullptr;
  }
  ShowChildWindow(main->MdiArea(), graph);
  return graph;
}

}  // namespace nimb
