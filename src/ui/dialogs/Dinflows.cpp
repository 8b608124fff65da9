/*
 * Edits a copy of a node's inflows on three tab pages. LoadData copies the inflows into Tables,
 * fills both constituent lists and shows constituent 0 on the direct and dry-weather pages. Each
 * page shows one constituent at a time: switching first stores the widgets into Tables for the
 * constituent shown before, and accept() stores the last shown ones along with the unit hydrograph
 * and area. The Showing flag is raised while code fills widgets, so Changed sets IsModified only
 * for user edits. ObjectRows records every drop-down of data objects with its category and edit
 * button; SetObjectEditor, EditObject and the double-click filter all look rows up there.
 */
#include "dialogs/Dinflows.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "dialogs/NumEdit.h"
#include "dialogs/Udataform.h"
#include "model/Uglobals.h"
#include "model/Uproject.h"
#include "model/Utext.h"

namespace nimb {

namespace {

QString Qs(const std::string& text) { return QString::fromStdString(text); }
std::string Str(const QString& text) { return text.toStdString(); }

QToolButton* NewToolButton(QWidget* parent, const QString& text, const QString& hint) {
  auto* button = new QToolButton(parent);
  button->setText(text);
  button->setToolTip(hint);
  return button;
}

QLabel* NewNote(QWidget* parent, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  return label;
}

// Shows a text in a drop-down that also takes typed text.
void SetBoxText(QComboBox* box, const std::string& text) {
  // MatchFixedString matches without regard to case. When the text is not in the list the index
  // becomes -1, and setEditText still shows the text, so a name with no listed object stays
  // visible.
  box->setCurrentIndex(box->findText(Qs(text), Qt::MatchFixedString));
  box->setEditText(Qs(text));
}

}  // namespace

TInflowsForm::TInflowsForm(const TProject& project, QWidget* parent) : QDialog(parent), Project(project) {
  PageTabs = new QTabWidget(this);
  PageTabs->addTab(DirectPage(), QStringLiteral("Directo"));
  PageTabs->addTab(DryWeatherPage(), QStringLiteral("Tiempo Seco"));
  PageTabs->addTab(HydrographPage(), QStringLiteral("Hidrogramas Unitarios"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PageTabs, 1);
  layout->addLayout(NewButtonRow(this, {}));
  // With no editor set, every edit button is hidden until the caller provides one.
  SetObjectEditor({}, {});
  resize(480, 440);
}

void TInflowsForm::Changed() {
  // Updates made by code run with Showing true, so they never mark the dialog modified.
  if (!Showing) IsModified = true;
}

// box is a reference, so the caller's member pointer receives the new drop-down.
QWidget* TInflowsForm::NewObjectRow(QComboBox*& box, int cat, const QString& editHint, const QString& clearHint) {
  auto* row = new QWidget(this);
  box = new QComboBox(row);
  box->setEditable(true);
  // Typed names are not added to the list; they live only in the edit text.
  box->setInsertPolicy(QComboBox::NoInsert);
  // The validator limits what can be typed to the keys NameKeysAccepted allows.
  box->lineEdit()->setValidator(new TTextFilter(box->lineEdit(), NameKeysAccepted));
  // The filter on the line edit is what lets a double click open the object's editor.
  box->lineEdit()->installEventFilter(this);
  FillItems(box, cat);
  // textEdited fires only on typing, not on setEditText, so loading a name does not count as an
  // edit.
  connect(box->lineEdit(), &QLineEdit::textEdited, this, &TInflowsForm::Changed);
  connect(box, &QComboBox::activated, this, &TInflowsForm::Changed);
  QToolButton* edit = NewToolButton(row, QStringLiteral("..."), editHint);
  QToolButton* clear = NewToolButton(row, QStringLiteral("X"), clearHint);
  // The lambdas capture a copy of the pointer, because the reference parameter does not outlive
  // this call.
  QComboBox* target = box;
  connect(edit, &QToolButton::clicked, this, [this, target] { EditObject(target); });
  connect(clear, &QToolButton::clicked, this, [this, target] {
    // An index of -1 and an empty edit text leave the drop-down blank.
    target->setCurrentIndex(-1);
    target->setEditText({});
    Changed();
  });
  ObjectRows.push_back({box, cat, edit});
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addWidget(box, 1);
  layout->addWidget(edit);
  layout->addWidget(clear);
  return row;
}

QWidget* TInflowsForm::NewValueRow(QLineEdit* box, const QString& clearHint) {
  auto* row = new QWidget(this);
  // The edit was created with the page as parent and is moved into the row widget.
  box->setParent(row);
  connect(box, &QLineEdit::textEdited, this, &TInflowsForm::Changed);
  QToolButton* clear = NewToolButton(row, QStringLiteral("X"), clearHint);
  connect(clear, &QToolButton::clicked, this, [this, box] {
    box->clear();
    Changed();
  });
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addWidget(box, 1);
  layout->addWidget(clear);
  return row;
}

QWidget* TInflowsForm::DirectPage() {
  auto* page = new QWidget(this);
  DirectItem = new QComboBox(page);
  connect(DirectItem, &QComboBox::activated, this, &TInflowsForm::ShowDirect);
  Baseline = new TNumEdit(page, esNumber);
  Scale = new TNumEdit(page, esPosNumber);
  // Scale is not placed in a value row, so its edit signal is connected here; Baseline's is
  // connected by NewValueRow.
  connect(Scale, &QLineEdit::textEdited, this, &TInflowsForm::Changed);
  Type = new QComboBox(page);
  // StoreDirect uses this list's index to pick from InflowTypeKeywords, so both are read in the
  // same order.
  for (const char* name : InflowTypeNames) Type->addItem(QString::fromUtf8(name));
  connect(Type, &QComboBox::activated, this, &TInflowsForm::Changed);
  MassFactor = new TNumEdit(page, esPosNumber);
  connect(MassFactor, &QLineEdit::textEdited, this, &TInflowsForm::Changed);
  TypeLabel = new QLabel(QStringLiteral("Tipo de Aporte"), page);
  MassLabel = new QLabel(QStringLiteral("Factor Conversión Unidades de Masa"), page);

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Componente"), DirectItem);
  form->addRow(QStringLiteral("Valor Medio"), NewValueRow(Baseline, QStringLiteral("Borrar Valor")));
  form->addRow(QStringLiteral("Patrón"), NewObjectRow(BaselinePattern, ocPattern, QStringLiteral("Editar Patrón Temporal"),
                                                       QStringLiteral("Borrar Patrón")));
  form->addRow(QStringLiteral("Serie Temporal"), NewObjectRow(Series, ocTimeSeries, QStringLiteral("Editar Serie Temporal"),
                                                              QStringLiteral("Borrar Serie Temporal")));
  form->addRow(QStringLiteral("Factor de Escala"), Scale);
  form->addRow(TypeLabel, Type);
  form->addRow(MassLabel, MassFactor);
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(form);
  layout->addSpacing(8);
  layout->addWidget(NewNote(page, QStringLiteral("Aporte = (Valor Medio) x (Patrón) +")));
  layout->addWidget(NewNote(page, QStringLiteral("(Valor Serie Temporal) x (Factor de Escala)")));
  layout->addSpacing(8);
  layout->addWidget(NewNote(page, QStringLiteral("NOTA: Si el Valor Medio o la Serie Temporal se dejan en blanco, "
                                                 "toman el valor 0. Si el Patrón se deja en blanco, toma el valor 1.0.")));
  layout->addStretch();
  return page;
}

QWidget* TInflowsForm::DryWeatherPage() {
  auto* page = new QWidget(this);
  DryItem = new QComboBox(page);
  connect(DryItem, &QComboBox::activated, this, &TInflowsForm::ShowDryWeather);
  Average = new TNumEdit(page, esNumber);
  AverageUnits = new QLabel(page);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Componente"), DryItem);
  form->addRow(QStringLiteral("Valor Medio"), NewValueRow(Average, QStringLiteral("Borrar Valor")));
  form->addRow(QString(), AverageUnits);
  auto* patterns = new QGroupBox(QStringLiteral("Patrones Temporales"), page);
  auto* patternLayout = new QVBoxLayout(patterns);
  // The reference lets NewObjectRow store each new drop-down in its array slot.
  for (QComboBox*& box : DryPatterns)
    patternLayout->addWidget(
        NewObjectRow(box, ocPattern, QStringLiteral("Editar Patrón"), QStringLiteral("Borrar Patrón")));
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(form);
  layout->addWidget(patterns);
  layout->addWidget(NewNote(page, QStringLiteral("Aporte = (Valor Medio) x (Patrón 1) x")));
  layout->addWidget(NewNote(page, QStringLiteral("(Patrón 2) x (Patrón 3) x (Patrón 4)")));
  layout->addWidget(NewNote(page, QStringLiteral("Si el Valor Medio se deja en blanco toma valor 0. Cualquier patrón "
                                                 "temporal que se deje en blanco toma por defecto un valor constante "
                                                 "de 1.0.")));
  layout->addStretch();
  return page;
}

QWidget* TInflowsForm::HydrographPage() {
  auto* page = new QWidget(this);
  Area = new TNumEdit(page, esPosNumber);
  connect(Area, &QLineEdit::textEdited, this, &TInflowsForm::Changed);
  AreaUnits = new QLabel(page);
  auto* areaRow = new QHBoxLayout;
  areaRow->addWidget(Area, 1);
  areaRow->addWidget(AreaUnits);
  auto* form = new QFormLayout;
  // Rows are wrapped so the long labels sit above their fields.
  form->setRowWrapPolicy(QFormLayout::WrapAllRows);
  form->addRow(QStringLiteral("Grupo de Hidrogramas Unitarios"),
               NewObjectRow(UnitHydrograph, ocUnitHydrograph, QStringLiteral("Editar Grupo de Hidrogramas Unitarios"),
                            QStringLiteral("Borrar Grupo de Hidrogramas Unitarios")));
  form->addRow(QStringLiteral("Área de la cuenca,"), areaRow);
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(form);
  layout->addSpacing(8);
  layout->addWidget(NewNote(page, QStringLiteral("Dejar en blanco el Grupo de Hidrogramas Unitarios para eliminar "
                                                 "cualquier aporte de este tipo en el nudo.")));
  layout->addStretch();
  return page;
}

void TInflowsForm::FillItems(QComboBox* box, int cat) {
  // The current text is saved before clearing and put back afterwards, so a typed name that no
  // object has survives the refill.
  const QString text = box->currentText();
  box->clear();
  for (const std::string& id : Project.Lists[cat].Texts()) box->addItem(Qs(id));
  SetBoxText(box, Str(text));
}

void TInflowsForm::SetObjectEditor(TObjectEditor editor, const std::vector<int>& categories) {
  ObjectEditor = std::move(editor);
  // An edit button shows only when an editor is set and its row's category is among the given
  // ones.
  for (const TObjectRow& row : ObjectRows)
    row.Edit->setVisible(ObjectEditor && std::find(categories.begin(), categories.end(), row.Cat) != categories.end());
}

QToolButton* TInflowsForm::EditButton(QComboBox* box) const {
  for (const TObjectRow& row : ObjectRows)
    if (row.Box == box) return row.Edit;
  return nullptr;
}

void TInflowsForm::EditObject(QComboBox* box) {
  auto row = std::find_if(ObjectRows.begin(), ObjectRows.end(), [box](const TObjectRow& r) { return r.Box == box; });
  // A hidden button also blocks the double-click path, so objects of categories not offered are
  // never edited.
  if (row == ObjectRows.end() || !ObjectEditor || row->Edit->isHidden()) return;
  std::string name = Trim(Str(box->currentText()));
  // The editor may change name, for example to the ID it gave a new object; a false result leaves
  // everything as it was.
  if (!ObjectEditor(row->Cat, name)) return;
  // Every drop-down of the category offers a new object.
  for (const TObjectRow& r : ObjectRows)
    if (r.Cat == row->Cat) FillItems(r.Box, r.Cat);
  // Example: from a blank pattern box the editor creates an object and sets name to its ID; the
  // box still shows "", so it is set to that ID and counts as an edit.
  if (!name.empty() && Trim(Str(box->currentText())) != name) {
    SetBoxText(box, name);
    Changed();
  }
}

bool TInflowsForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick)
    for (const TObjectRow& row : ObjectRows)
      if (row.Box->lineEdit() == watched) {
        EditObject(row.Box);
        // Returning true consumes the double click, so the line edit does not also handle it.
        return true;
      }
  return QDialog::eventFilter(watched, event);
}

void TInflowsForm::LoadData(const std::string& nodeId, const TNodeInflows& inflows) {
  setWindowTitle(QStringLiteral("Aportes para el Nudo ") + Qs(nodeId));
  Tables = inflows;
  // Showing stays true through all the filling below, and Changed ignores it.
  Showing = true;
  DirectItem->clear();
  DryItem->clear();
  for (const std::string& name : Tables.Constituents) {
    DirectItem->addItem(Qs(name));
    DryItem->addItem(Qs(name));
  }
  // With -1, the first ShowDirect and ShowDryWeather calls store nothing into the fresh Tables.
  DirectShown = DryShown = -1;
  // If the table has no entries, ShowDirect returns without touching the widgets.
  ShowDirect(0);
  ShowDryWeather(0);
  SetBoxText(UnitHydrograph, Tables.UnitHydrograph);
  Area->setText(Qs(Tables.SewershedArea));
  AreaUnits->setText(MeasurementSystem == SI ? QStringLiteral("(hectáreas, ha)") : QStringLiteral("(acres, ac)"));
  Showing = false;
  PageTabs->setCurrentIndex(0);
  // Reset last, so whatever happened while loading leaves the dialog unmodified.
  IsModified = false;
}

void TInflowsForm::StoreDirect() {
  // No constituent is shown yet (-1), or the index is out of range, so there is nothing to store.
  if (DirectShown < 0 || DirectShown >= static_cast<int>(Tables.Direct.size())) return;
  TDirectInflow& d = Tables.Direct[DirectShown];
  d.Baseline = Str(Baseline->text());
  // A pattern is kept only with a non-blank baseline; for example a baseline of "  " stores an
  // empty pattern whatever the drop-down shows.
  d.Pattern = Trim(d.Baseline).empty() ? std::string() : Str(BaselinePattern->currentText());
  d.Series = Str(Series->currentText());
  d.ScaleFactor = Str(Scale->text());
  // Constituent 0 is the flow; only pollutants have an inflow type and a mass factor.
  if (DirectShown > 0) {
    // The keyword is replaced only when the user picked a different type, so the loaded keyword
    // text is kept when the type is unchanged.
    if (Type->currentIndex() != InflowTypeIndex(d.Type)) d.Type = InflowTypeKeywords[Type->currentIndex()];
    d.MassFactor = Str(MassFactor->text());
  }
}

void TInflowsForm::ShowDirect(int constituent) {
  if (constituent < 0 || constituent >= static_cast<int>(Tables.Direct.size())) return;
  StoreDirect();
  // Showing is saved and restored, so a call from LoadData leaves it true while a call from the
  // user's choice leaves it false.
  const bool showing = Showing;
  Showing = true;
  DirectShown = constituent;
  DirectItem->setCurrentIndex(constituent);
  const TDirectInflow& d = Tables.Direct[constituent];
  Baseline->setText(Qs(d.Baseline));
  SetBoxText(BaselinePattern, d.Pattern);
  SetBoxText(Series, d.Series);
  Scale->setText(Qs(d.ScaleFactor));
  const bool pollutant = constituent > 0;
  for (QWidget* w : {static_cast<QWidget*>(TypeLabel), static_cast<QWidget*>(Type), static_cast<QWidget*>(MassLabel),
                     static_cast<QWidget*>(MassFactor)})
    w->setVisible(pollutant);
  // The type and mass factor are set even when hidden, so the widgets always match the shown
  // constituent.
  Type->setCurrentIndex(InflowTypeIndex(d.Type));
  MassFactor->setText(Qs(d.MassFactor));
  Showing = showing;
}

void TInflowsForm::StoreDryWeather() {
  if (DryShown < 0 || DryShown >= static_cast<int>(Tables.DryWeather.size())) return;
  TDryWeatherInflow& d = Tables.DryWeather[DryShown];
  d.Average = Str(Average->text());
  // Each of the four pattern drop-downs goes into the same slot of Patterns.
  for (std::size_t k = 0; k < DryPatterns.size(); ++k) d.Patterns[k] = Str(DryPatterns[k]->currentText());
}

void TInflowsForm::ShowDryWeather(int constituent) {
  if (constituent < 0 || constituent >= static_cast<int>(Tables.DryWeather.size())) return;
  StoreDryWeather();
  const bool showing = Showing;
  Showing = true;
  DryShown = constituent;
  DryItem->setCurrentIndex(constituent);
  const TDryWeatherInflow& d = Tables.DryWeather[constituent];
  Average->setText(Qs(d.Average));
  for (std::size_t k = 0; k < DryPatterns.size(); ++k) SetBoxText(DryPatterns[k], d.Patterns[k]);
  // Flow takes the flow units option; a pollutant takes its first property, or an empty unit when
  // the project has no pollutant of that name.
  std::string units = Project.Options.Props[FLOW_UNITS_INDEX];
  if (constituent > 0) {
    const int i = Project.Lists[ocPollutant].IndexOf(Tables.Constituents[constituent]);
    units = i >= 0 ? Project.ObjectAt<TPollutant>(ocPollutant, i)->Props[0] : std::string();
  }
  AverageUnits->setText(QStringLiteral("(") + Qs(units) + QStringLiteral(")"));
  Showing = showing;
}

void TInflowsForm::accept() {
  // Only a switch of constituent stores the shown one, so the last shown constituents are stored
  // here.
  StoreDirect();
  StoreDryWeather();
  Tables.UnitHydrograph = Str(UnitHydrograph->currentText());
  Tables.SewershedArea = Str(Area->text());
  QDialog::accept();
}

}  // namespace nimb
