/*
 * Runs the non-modal dialog where the user asks for a results report (time-series chart, scatter
 * chart, profile plot, or a table by variable or by object) and then opens the window that shows
 * it. ShowReportSelection keeps one dialog alive and calls Setup for each report type. Setup shows
 * one of three stacked pages and fills its categories, dates and variables. Objects come from
 * typed IDs or from the current object supplied by the hook set through SetCurrentObjectSource. On
 * a valid accept the dialog builds a TReportRequest and emits ReportRequested, which is connected
 * to OpenReportWindow. That function builds a graph, table or profile child window of the main
 * window, and two further functions refresh those windows or change their period.
 */
#include "results/Dreport.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

#include "editing/Uprofiles.h"
#include "model/Udates.h"
#include "model/Umessages.h"
#include "model/Uproject.h"
#include "model/Utext.h"
#include "results/Dprofile.h"
#include "results/Fgraph.h"
#include "results/Fproplot.h"
#include "results/Ftable.h"
#include "results/Ugraphopts.h"
#include "results/Uoutput.h"
#include "results/Uperiods.h"
#include "results/Uprofile.h"
#include "results/Uviewvars.h"
#include "shell/Fmain.h"
#include "editing/Ueditor.h"
#include "map/Fmap.h"
#include "shell/Uchildwin.h"
#include "shell/Umodal.h"
#include "shell/Upickdlg.h"

namespace nimb {

namespace {

QString Qs(const std::string& text) { return QString::fromStdString(text); }

// A function-local static, so the hook exists from first use and lasts across every dialog.
TCurrentObjectSource& CurrentObjectSource() {
  static TCurrentObjectSource source;
  return source;
}

// Category combos use their index as the object kind: 0 subcatchments, 1 nodes, 2 links, 3 system.
// This list's order must follow those kinds.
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
  // The system kind, and any unknown kind, has no object categories, so FillObjectBox and
  // FindObject find nothing for it.
  return {};
}

// Indexed by kind 0 to 2. The system kind has no entry, so every caller rules it out first.
const char* const SelectKindTexts[] = {"Debe seleccionar una subcuenca.", "Debe seleccionar un nudo.",
                                       "Debe seleccionar una línea."};

std::string NoSuchObjectText(int kind, const std::string& id) {
  const char* const starts[] = {"No existe ninguna subcuenca", "No existe ningún nudo", "No existe ninguna línea"};
  // kind must be 0 to 2. For example, kind 1 and id "J5" give "No existe ningún nudo con el ID
  // 'J5'."
  return std::string(starts[kind]) + " con el ID '" + id + "'.";
}

// A box where the user names an object: typed, or chosen from the IDs of
// the objects that have results.
QComboBox* NewObjectBox(QWidget* parent, const QString& hint) {
  auto* box = new QComboBox(parent);
  box->setEditable(true);
  // NoInsert keeps typed IDs out of the dropdown, so the dropdown only ever lists objects that
  // have results.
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
  // Blocking signals keeps the refill from firing the box's change handlers. Index -1 leaves the
  // edit text empty for typing.
  QSignalBlocker block(box);
  box->clear();
  box->addItems(ids);
  box->setCurrentIndex(-1);
}

}  // namespace

void SetCurrentObjectSource(TCurrentObjectSource source) { CurrentObjectSource() = std::move(source); }

// With no hook set, a default-constructed reference is returned. Callers then test its Category
// and Index before using it.
TObjectRef CurrentObject() {
  const TCurrentObjectSource& source = CurrentObjectSource();
  return source ? source() : TObjectRef{};
}

// Stays on top and non-modal, so the user can pick objects elsewhere while it is open. history may
// be null; UpdateProfileButtons then keeps both saved-profile buttons disabled.
TReportSelectForm::TReportSelectForm(TProject& project, QWidget* parent, TEditHistory* history)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      Project(project),
      History(history) {
  setModal(false);
  auto* layout = new QVBoxLayout(this);
  Pages = new QStackedWidget(this);
  // The three pages are built once and reused; Setup chooses which one is shown.
  TimeSeriesPage = CreateTimeSeriesPage();
  ScatterPage = CreateScatterPage();
  ProfilePage = CreateProfilePage();
  Pages->addWidget(TimeSeriesPage);
  Pages->addWidget(ScatterPage);
  Pages->addWidget(ProfilePage);
  layout->addWidget(Pages, 1);
  DatePanel = CreateDatePanel();
  layout->addWidget(DatePanel);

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
  // FillCategories blocks this box's signals, so this handler runs only on user changes or on the
  // explicit calls in Setup.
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
  // The list's + button uses the otList target; the scatter axes call AddCurrentObject with their
  // own targets.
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
  // One builder serves both axes; target picks which TScatterAxis stores the new widgets.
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

QWidget* TReportSelectForm::CreateProfilePage() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* nodes = new QFormLayout;
  // Builds a node row: a name box plus a + button that takes the current node. Typing in the box
  // clears the route found for the old nodes.
  auto nodeRow = [&](const QString& caption, QLineEdit*& box, bool endNode) {
    auto* row = new QHBoxLayout;
    box = new QLineEdit(page);
    box->setMinimumWidth(box->fontMetrics().averageCharWidth() * 16);
    auto* take = ListButton(page, QStringLiteral("Nudo seleccionado"));
    take->setText(QStringLiteral("+"));
    row->addWidget(box, 1);
    row->addWidget(take);
    nodes->addRow(caption, row);
    connect(box, &QLineEdit::textEdited, this, &TReportSelectForm::NodeBoxChanged);
    connect(take, &QToolButton::clicked, this, [this, endNode] { TakeCurrentNode(endNode); });
  };
  nodeRow(QStringLiteral("Nudo Inicial"), StartNode, false);
  nodeRow(QStringLiteral("Nudo Final"), EndNode, true);
  layout->addLayout(nodes);
  auto* find = new QPushButton(QStringLiteral("&Buscar Ruta"), page);
  layout->addWidget(find);
  connect(find, &QPushButton::clicked, this, &TReportSelectForm::FindRoute);

  LinkGroup = new QGroupBox(QStringLiteral("Líneas en el Perfil"), page);
  auto* groupLayout = new QVBoxLayout(LinkGroup);
  LinkName = new QLineEdit(LinkGroup);
  LinkName->setToolTip(QStringLiteral("Línea que inserta el botón +; vacío, la línea seleccionada"));
  LinkName->setPlaceholderText(QStringLiteral("Línea a insertar"));
  groupLayout->addWidget(LinkName);
  auto* listRow = new QHBoxLayout;
  Links = new QListWidget(LinkGroup);
  listRow->addWidget(Links, 1);
  auto* buttons = new QVBoxLayout;
  auto* insert = ListButton(LinkGroup, QStringLiteral("Insertar Línea"));
  insert->setText(QStringLiteral("+"));
  auto* remove = ListButton(LinkGroup, QStringLiteral("Borrar Línea"));
  remove->setText(QStringLiteral("-"));
  auto* up = ListButton(LinkGroup, QStringLiteral("Subir Línea"));
  up->setArrowType(Qt::UpArrow);
  auto* down = ListButton(LinkGroup, QStringLiteral("Bajar Línea"));
  down->setArrowType(Qt::DownArrow);
  auto* clear = ListButton(LinkGroup, QStringLiteral("Limpiar todas las líneas"));
  clear->setText(QStringLiteral("×"));
  for (QToolButton* button : {insert, remove, up, down, clear}) buttons->addWidget(button);
  buttons->addStretch(1);
  listRow->addLayout(buttons);
  groupLayout->addLayout(listRow, 1);
  layout->addWidget(LinkGroup, 1);
  connect(insert, &QToolButton::clicked, this, &TReportSelectForm::InsertLink);
  connect(remove, &QToolButton::clicked, this, &TReportSelectForm::DeleteLink);
  connect(up, &QToolButton::clicked, this, [this] { MoveLink(-1); });
  connect(down, &QToolButton::clicked, this, [this] { MoveLink(1); });
  connect(clear, &QToolButton::clicked, this, &TReportSelectForm::ClearLinks);

  auto* saved = new QHBoxLayout;
  UseProfileBtn = new QPushButton(QStringLiteral("Usar perfil guardado"), page);
  SaveProfileBtn = new QPushButton(QStringLiteral("Guardar perfil actual"), page);
  saved->addWidget(UseProfileBtn);
  saved->addWidget(SaveProfileBtn);
  layout->addLayout(saved);
  connect(UseProfileBtn, &QPushButton::clicked, this, &TReportSelectForm::UseSavedProfile);
  connect(SaveProfileBtn, &QPushButton::clicked, this, &TReportSelectForm::SaveCurrentProfile);
  // Starts disabled; LinksEdited enables it once the link list has entries and there is an edit
  // history.
  SaveProfileBtn->setEnabled(false);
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

// Returns false for an unknown report type and leaves the dialog untouched. Otherwise it refills
// categories and dates each time the dialog is shown. The profile page keeps its nodes and links
// until the window is closed.
bool TReportSelectForm::Setup(int reportType) {
  QString caption;
  bool withSystem = false;
  switch (reportType) {
    case rtTimeSeries: caption = QStringLiteral("Gráfico de Serie Temporal"); withSystem = true; break;
    case rtScatter: caption = QStringLiteral("Gráfico de Dispersión (XY)"); break;
    case rtProfile: caption = QStringLiteral("Perfil Longitudinal"); break;
    case rtTableByVariable: caption = QStringLiteral("Tabla por Variable"); break;
    case rtTableByObject: caption = QStringLiteral("Tabla por Objeto"); withSystem = true; break;
    default: return false;
  }
  Type = reportType;
  // A limit of 1 makes the + button overwrite the single list entry instead of adding another.
  MaxItems = MaxReportItems(reportType);
  // For tables by object, the delete and move buttons are disabled (UpdateObjectButtons).
  ListButtonsEnabled = reportType != rtTableByObject;
  setWindowTitle(caption);
  (RptElapsedTime ? ElapsedBtn : DateTimeBtn)->setChecked(true);
  FillDates();

  // The category starts at the kind of the current object. A negative kind, when there is no
  // object or it is of none of the kinds, becomes 0.
  int kind = std::max(0, ObjectKindOf(CurrentObject().Category));
  FillCategories(Category, withSystem, kind);
  DatePanel->setVisible(reportType != rtProfile);
  if (reportType == rtProfile) {
    Pages->setCurrentWidget(ProfilePage);
    UpdateProfileButtons();
  } else if (reportType == rtScatter) {
    Pages->setCurrentWidget(ScatterPage);
    TimeAxisGroup->hide();
    for (TObjectTarget target : {otScatterX, otScatterY}) {
      // Each axis fills its own category, object and variable boxes; the time-series page is not
      // touched.
      FillCategories(Axis(target).Category, false, kind);
      ScatterCategoryChanged(target);
    }
  } else {
    Pages->setCurrentWidget(TimeSeriesPage);
    TimeAxisGroup->show();
    CategoryChanged();
  }
  // The dialog takes the size of the page shown, not of the largest one.
  for (QWidget* page : {TimeSeriesPage, ScatterPage, ProfilePage}) {
    // An Ignored size policy leaves hidden pages out of the stacked widget's size hint.
    QSizePolicy::Policy policy = page == Pages->currentWidget() ? QSizePolicy::Preferred : QSizePolicy::Ignored;
    page->setSizePolicy(policy, policy);
    page->updateGeometry();
  }
  Pages->updateGeometry();
  // The layout is activated before adjustSize, so the size hint already reflects the newly shown
  // page.
  layout()->activate();
  adjustSize();
  return true;
}

void TReportSelectForm::FillCategories(QComboBox* box, bool withSystem, int kind) {
  QSignalBlocker block(box);
  box->clear();
  // The first three names, or all four when the system category is allowed.
  box->addItems(CategoryNames.mid(0, withSystem ? 4 : 3));
  // A kind past the end, such as the system kind when the system category is left out, falls back
  // to 0.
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
  // The end box starts on the last date. With no dates the index is -1, and the box stays empty.
  EndDate->setCurrentIndex(static_cast<int>(texts.size()) - 1);
}

void TReportSelectForm::CategoryChanged() {
  int kind = Category->currentIndex();
  // Several variables may be checked for the system category and for tables by object; otherwise
  // VariableChecked allows only one.
  MultiCheck = kind == SYS || Type == rtTableByObject;
  {
    // Blocked so that building and checking the items does not run VariableChecked.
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
      // The first variable starts checked, except for the system category, where none is.
      if (kind != SYS) Variables->item(0)->setCheckState(Qt::Checked);
    }
  }
  Objects->clear();
  FillObjectBox(Picker, Project, kind);
  ObjectGroup->setVisible(kind != SYS);
  ObjectGroup->setTitle(Category->currentText());
  // The current object starts the list only if it has the chosen kind, its index is in range and
  // it has results.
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
  // Each entry carries its view variable as item data, which MakeRequest reads through
  // currentData.
  for (int v : ReportVariables(Project, kind)) axis.Variable->addItem(Qs(ViewVarName(Project, kind, v)), v);
  axis.Variable->setCurrentIndex(0);
}

void TReportSelectForm::VariableChecked(QListWidgetItem* item) {
  // In single-check mode, checking one item unchecks all the others. Unchecking is left alone, so
  // the list may end up with nothing checked, which CheckReportRequest then judges.
  if (MultiCheck || item->checkState() != Qt::Checked) return;
  QSignalBlocker block(Variables);
  for (int i = 0; i < Variables->count(); ++i)
    if (Variables->item(i) != item) Variables->item(i)->setCheckState(Qt::Unchecked);
  Variables->setCurrentItem(item);
}

void TReportSelectForm::UpdateObjectButtons() {
  // The + button stays enabled in every mode; only delete and move follow ListButtonsEnabled.
  for (QToolButton* button : {DeleteBtn, UpBtn, DownBtn}) button->setEnabled(ListButtonsEnabled);
}

QComboBox* TReportSelectForm::ScatterCategoryBox(TObjectTarget target) const { return Axis(target).Category; }
QComboBox* TReportSelectForm::ScatterObjectBox(TObjectTarget target) const { return Axis(target).Object; }
QComboBox* TReportSelectForm::ScatterVariableBox(TObjectTarget target) const { return Axis(target).Variable; }
QToolButton* TReportSelectForm::ScatterAddButton(TObjectTarget target) const { return Axis(target).Add; }

int TReportSelectForm::TargetKind(TObjectTarget target) const {
  // otList reads the time-series category; a scatter target reads its own axis's category.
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
  // Every object must exist and have results before its kind is compared, so a missing object gets
  // the no-results message, not a kind error.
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
  // For a scatter axis the ID is only written into the axis box; accept looks it up again.
  if (target != otList) {
    Axis(target).Object->setEditText(id);
    return true;
  }
  // With a one-item limit the single entry is overwritten. For example, a list holding "C1"
  // becomes a list holding only "C2" when "C2" is added.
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
  // An ID typed in the list's picker goes before the selection, and the
  // picker empties for the next one. An axis box shows its chosen object,
  // so there the selection comes first.
  if (target == otList && !ObjectBox(target)->currentText().trimmed().isEmpty()) {
    if (!AddNamedObject(target)) return false;
    ObjectBox(target)->setEditText(QString());
    return true;
  }
  TObjectRef current = CurrentObject();
  // With no current object, the ID in the box is used instead; an empty box then reports which
  // kind must be selected.
  if (current.Category < 0) return AddNamedObject(target);
  return AddObject(current.Category, current.Index, target);
}

bool TReportSelectForm::AddNamedObject(TObjectTarget target) {
  int kind = TargetKind(target);
  // A kind of -1 means no category is chosen.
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
  // takeItem hands ownership of the item back, so it is deleted here.
  delete Objects->takeItem(row);
  // The selection moves to the item that took the removed one's place, or to the new last item.
  if (Objects->count() > 0) Objects->setCurrentRow(std::min(row, Objects->count() - 1));
}

void TReportSelectForm::MoveObject(int delta) {
  int row = Objects->currentRow();
  int target = row + delta;
  // Moves stop at either end, so moving the first item up does nothing.
  if (row < 0 || target < 0 || target >= Objects->count()) return;
  QListWidgetItem* item = Objects->takeItem(row);
  Objects->insertItem(target, item);
  Objects->setCurrentRow(target);
}

TReportRequest TReportSelectForm::MakeRequest() const {
  TReportRequest r;
  r.ReportType = Type;
  if (Type == rtProfile) {
    r.ObjectType = LINKS;
    // A profile request carries only the link IDs in list order, as typed in the list; no dates or
    // variables are set.
    for (int i = 0; i < Links->count(); ++i) r.Items.push_back(Links->item(i)->text().toStdString());
    return r;
  }
  r.StartDateIndex = StartDate->currentIndex();
  // EndDateIndex is one past the chosen date. Choosing the first and last of 10 dates gives 0 and
  // 10.
  r.EndDateIndex = EndDate->currentIndex() + 1;
  r.DateTimeDisplay = DateTimeBtn->isChecked();
  if (Type == rtScatter) {
    r.XObjectType = XAxis.Category->currentIndex();
    r.ObjectType = YAxis.Category->currentIndex();
    // Items[0] is the X object and Items[1] the Y object. XObjectType holds the X category and
    // ObjectType the Y category.
    r.Items = {Trim(XAxis.Object->currentText().toStdString()), Trim(YAxis.Object->currentText().toStdString())};
    for (const TScatterAxis* axis : {&XAxis, &YAxis}) r.Variables.push_back(axis->Variable->currentData().toInt());
    return r;
  }
  r.ObjectType = Category->currentIndex();
  // With the system category, Items stays empty.
  if (r.ObjectType != SYS)
    for (int i = 0; i < Objects->count(); ++i) r.Items.push_back(Objects->item(i)->text().toStdString());
  r.Variables = CheckedVariables(Variables);
  return r;
}

void TReportSelectForm::accept() {
  TReportRequest request = MakeRequest();
  // A profile must have links and an unbroken chain before the general request check runs.
  if (Type == rtProfile) {
    if (request.Items.empty()) {
      ShowErrorMessage("No hay objetos para representar");
      return;
    }
    if (!CheckLinkChain()) return;
  }
  std::string error = CheckReportRequest(request);
  if (!error.empty()) {
    ShowErrorMessage(error);
    return;
  }
  // The scatter page's IDs may have been typed: each must name an object
  // of its category that has results.
  if (Type == rtScatter)
    for (TObjectTarget target : {otScatterX, otScatterY}) {
      // The IDs are already trimmed by MakeRequest, so spaces typed around an ID do not break the
      // lookup.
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
  // Pending events are processed after the dialog hides and before ReportRequested triggers the
  // building of the report window.
  UserInterface().ProcessEvents();
  emit ReportRequested(request);
}

// Only closing the window clears the profile page. accept and Cancel just hide the dialog, so the
// route stays for the next profile.
void TReportSelectForm::closeEvent(QCloseEvent* event) {
  ClearProfilePage();
  QDialog::closeEvent(event);
}

void TReportSelectForm::ClearProfilePage() {
  StartNode->clear();
  EndNode->clear();
  LinkName->clear();
  Links->clear();
  LinkGroup->setTitle(QStringLiteral("Líneas en el Perfil"));
  SaveProfileBtn->setEnabled(false);
}

void TReportSelectForm::UpdateProfileButtons() {
  // Saved profiles can be used only with an edit history and when the project has at least one.
  UseProfileBtn->setEnabled(History && !Project.ProfileNames.empty());
  if (!History) SaveProfileBtn->setEnabled(false);
}

void TReportSelectForm::NodeBoxChanged() {
  // A changed node makes the listed route stale, so the links are cleared and saving stays off
  // until a new route or link list exists.
  Links->clear();
  LinkGroup->setTitle(QStringLiteral("a las Líneas del Perfil."));
  SaveProfileBtn->setEnabled(false);
}

void TReportSelectForm::LinksEdited() {
  SaveProfileBtn->setEnabled(History && Links->count() > 0);
}

void TReportSelectForm::TakeCurrentNode(bool endNode) {
  TObjectRef current = CurrentObject();
  if (!IsNode(current.Category) || current.Index < 0 || current.Index >= Project.Lists[current.Category].Count()) {
    ShowErrorMessage(SelectKindTexts[NODES]);
    return;
  }
  (endNode ? EndNode : StartNode)->setText(Qs(Project.IdAt(current.Category, current.Index)));
  // A node taken from the current object counts as an edit, so the old route is cleared.
  NodeBoxChanged();
}

bool TReportSelectForm::FindRoute() {
  const TNode* start = Project.FindNode(Trim(StartNode->text().toStdString()));
  if (!start) {
    ShowErrorMessage("El nudo inicial no existe.");
    return false;
  }
  const TNode* end = Project.FindNode(Trim(EndNode->text().toStdString()));
  if (!end) {
    ShowErrorMessage("El nudo final no existe.");
    return false;
  }
  TLinkPath path;
  {
    // The busy cursor is shown only while the path search runs.
    TBusyCursor busy;
    path = FindShortestPath(Project, start, end);
  }
  if (!path.Found) {
    ShowErrorMessage("No puede encontrarse una ruta entre los nudos inicial y final.");
    return false;
  }
  QStringList ids;
  ids.reserve(static_cast<qsizetype>(path.Links.size()));
  for (const TLink* link : path.Links) ids << Qs(link->ID);
  Links->clear();
  Links->addItems(ids);
  // A found route enables saving it as a profile.
  LinksEdited();
  return true;
}

bool TReportSelectForm::InsertLink() {
  std::string id;
  std::string typed = Trim(LinkName->text().toStdString());
  if (!typed.empty()) {
    int cat = -1, index = -1;
    // A typed name is looked up among all links, and the project's own ID for that link is what
    // goes into the list.
    if (!Project.FindLinkId(typed, cat, index)) {
      ShowErrorMessage(NoSuchObjectText(LINKS, typed));
      return false;
    }
    id = Project.IdAt(cat, index);
  } else {
    TObjectRef current = CurrentObject();
    if (!IsLink(current.Category) || current.Index < 0 || current.Index >= Project.Lists[current.Category].Count()) {
      ShowErrorMessage(SelectKindTexts[LINKS]);
      return false;
    }
    id = Project.IdAt(current.Category, current.Index);
  }
  // Inserts after the selected link. With none selected the row is -1 + 1 = 0, so the link goes
  // first.
  int row = Links->currentRow() + 1;
  Links->insertItem(row, Qs(id));
  Links->setCurrentRow(row);
  // The name box is emptied, so the next + uses the current link unless a new name is typed.
  LinkName->clear();
  LinksEdited();
  return true;
}

void TReportSelectForm::DeleteLink() {
  int row = Links->currentRow();
  if (row < 0) return;
  delete Links->takeItem(row);
  if (Links->count() > 0) Links->setCurrentRow(std::min(row, Links->count() - 1));
  LinksEdited();
}

void TReportSelectForm::MoveLink(int delta) {
  int row = Links->currentRow();
  int target = row + delta;
  if (row < 0 || target < 0 || target >= Links->count()) return;
  QListWidgetItem* item = Links->takeItem(row);
  Links->insertItem(target, item);
  Links->setCurrentRow(target);
  LinksEdited();
}

void TReportSelectForm::ClearLinks() {
  Links->clear();
  LinksEdited();
}

bool TReportSelectForm::SaveCurrentProfile() {
  // Saving needs an edit history and at least one link.
  if (!History || Links->count() == 0) return false;
  QString name;
  if (!PickDialogs().InputText(this, windowTitle(), QStringLiteral("Nombre del Perfil"), name)) return false;
  std::string message;
  // The link IDs are stored through the edit history under the given name. A failure with an empty
  // message shows nothing more here.
  if (!SaveProfile(*History, name.toStdString(), MakeRequest().Items, message)) {
    if (!message.empty()) ShowErrorMessage(message);
    return false;
  }
  // The group title shows the name just saved, and saving turns off until the links change again.
  LinkGroup->setTitle(name.trimmed());
  SaveProfileBtn->setEnabled(false);
  UpdateProfileButtons();
  return true;
}

void TReportSelectForm::UseSavedProfile() {
  TProfileSelectionForm dialog(this);
  dialog.LoadProfiles(SavedProfiles(Project));
  if (RunModal(dialog) == QDialog::Accepted) TakeSavedProfile(dialog);
}

void TReportSelectForm::TakeSavedProfile(const TProfileSelectionForm& dialog) {
  // Renames and deletions made in the selection dialog are written back through the history when
  // it reports a change, even if no profile ends up chosen.
  if (History && dialog.Modified()) ReplaceSavedProfiles(*History, dialog.Profiles());
  int chosen = dialog.Chosen();
  const TSavedProfiles& profiles = dialog.Profiles();
  // The chosen row is checked against the edited list, which deletions may have shortened.
  if (chosen >= 0 && chosen < static_cast<int>(profiles.Names.size())) {
    StartNode->clear();
    EndNode->clear();
    LinkGroup->setTitle(Qs(profiles.Names[chosen]));
    Links->clear();
    // Loading a saved profile clears the nodes, since the links no longer come from a route.
    for (const std::string& id : SavedProfileLinks(profiles, chosen)) Links->addItem(Qs(id));
    SaveProfileBtn->setEnabled(false);
  }
  UpdateProfileButtons();
}

bool TReportSelectForm::CheckLinkChain() {
  // The IDs are read from the list in order, so the index CheckProfileChain returns is also the
  // row to select.
  std::vector<std::string> ids = MakeRequest().Items;
  int broken = CheckProfileChain(Project, ids);
  if (broken < 0) return true;
  ShowErrorMessage("Link " + ids[broken] + " either does not exist or is not connected" + " to the preceding link.");
  Links->setCurrentRow(broken);
  return false;
}

TReportSelectForm* ShowReportSelection(int reportType) {
  // QPointer clears itself when the dialog is destroyed, so a new dialog is built on the next
  // call.
  static QPointer<TReportSelectForm> form;
  TMainForm* main = MainForm();
  if (!main) return nullptr;
  if (!form) {
    // The dialog is created with the main window as parent, and ReportRequested is connected only
    // here, when the dialog is created, so each request opens exactly one window.
    form = new TReportSelectForm(main->Project(), main, &main->Editor().History());
    QObject::connect(form, &TReportSelectForm::ReportRequested, main,
                     [](const TReportRequest& request) { OpenReportWindow(request); });
  }
  // An unknown type returns null and leaves the dialog hidden, or as it was.
  if (!form->Setup(reportType)) return nullptr;
  form->show();
  form->raise();
  form->activateWindow();
  return form;
}

namespace {

// Builds a results window of class T; shown as a child of the main window
// when `build` succeeds, discarded otherwise.
template <class T, class Build>
QWidget* OpenChild(TMainForm& main, Build build) {
  // If build fails, the unique_ptr deletes the window. Only a built window is released and passed
  // to ShowChildWindow.
  auto window = std::make_unique<T>(main.Project());
  if (!build(*window)) return nullptr;
  T* shown = window.release();
  QMdiSubWindow* sub = ShowChildWindow(main.MdiArea(), shown);
  // In front, and keeping the focus when the selection dialog hands it back
  // to the main window.
  main.MdiArea()->setActiveSubWindow(sub);
  shown->setFocus();
  return shown;
}

}  // namespace

QWidget* OpenReportWindow(const TReportRequest& request) {
  TMainForm* main = MainForm();
  if (!main) return nullptr;
  // The period the map shows, which the new window follows from now on.
  int period = ResultsAvailable ? main->MapWindow()->Themes().Period : -1;
  switch (request.ReportType) {
    case rtTimeSeries:
    case rtScatter:
      return OpenChild<TGraphForm>(*main, [&](TGraphForm& graph) { return graph.CreateGraph(request); });
    case rtTableByVariable:
    case rtTableByObject:
      return OpenChild<TTableForm>(*main, [&](TTableForm& table) {
        // The table's period is set before CreateTable builds it.
        table.SetPeriod(period);
        return table.CreateTable(request);
      });
    case rtProfile:
      return OpenChild<TProfilePlotForm>(*main, [&](TProfilePlotForm& plot) { return plot.CreatePlot(request, period); });
    default: return nullptr;
  }
}

void RefreshResultWindowsAfterRun() {
  TMainForm* main = MainForm();
  if (!main) return;
  // After a run only tables and profile plots are refreshed; graph windows are left as they are.
  for (QWidget* child : main->ChildWidgets()) {
    if (auto* table = qobject_cast<TTableForm*>(child)) table->RefreshTable();
    if (auto* plot = qobject_cast<TProfilePlotForm*>(child)) plot->RefreshPlot();
  }
}

void SetResultWindowsPeriod(int period) {
  TMainForm* main = MainForm();
  if (!main) return;
  // Only tables and profile plots follow a period change; graph windows do not.
  for (QWidget* child : main->ChildWidgets()) {
    if (auto* table = qobject_cast<TTableForm*>(child)) table->SetPeriod(period);
    if (auto* plot = qobject_cast<TProfilePlotForm*>(child)) plot->SetPeriod(period);
  }
}

}  // namespace nimb
