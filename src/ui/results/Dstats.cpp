/*
 * Builds and runs the non-modal dialog that asks for an event statistics report. The constructor
 * lays out the choice boxes and the threshold boxes, then connects their index changes to handlers
 * that cascade. A category change refills the variable and object lists and then calls
 * VariableChanged, which refills the statistics and enables or disables the volume box. A period
 * change enables or disables the separation box. Setup must run once after construction to seed
 * these lists from the user's current object. On accept, MakeSelection turns the boxes into a
 * TStatsSelection, the object is checked against the results, and StatsRequested is emitted;
 * ShowStatsSelection routes that signal to OpenStatsReport.
 */
#include "results/Dstats.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include "model/Uglobals.h"
#include "model/Umessages.h"
#include "model/Uproject.h"
#include "model/Utext.h"
#include "model/Uutils.h"
#include "results/Dreport.h"
#include "results/Fstats.h"
#include "results/Ugraphdata.h"
#include "results/Uviewvars.h"
#include "shell/Fmain.h"

namespace nimb {

namespace {

// Model strings are std::string, so each one shown in a widget passes through here.
QString Qs(const std::string& text) { return QString::fromStdString(text); }

// An empty box gives the value for "none"; otherwise the text must be a
// number (the user is told when it is not).
bool ReadBox(const QLineEdit* box, float none, float& value) {
  // The text is trimmed before the emptiness test, so a box holding only blanks also gives the
  // none value.
  std::string text = Trim(box->text().toStdString());
  if (text.empty()) {
    value = none;
    return true;
  }
  return CheckNumber(text, value);
}

}  // namespace

TStatsSelectForm::TStatsSelectForm(TProject& project, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      Project(project) {
  // Being non-modal, the dialog stays up while the user picks objects in the main window and pulls
  // them in with the + button.
  setModal(false);
  setWindowTitle(QStringLiteral("Selección de estadísticas"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  Category = new QComboBox(this);
  // The item order must follow the object-kind constants, because the current index is used
  // directly as the kind and compared with SYS, SUBCATCHMENTS and ObjectKindOf results throughout.
  Category->addItems({QStringLiteral("Cuenca"), QStringLiteral("Nudo"), QStringLiteral("Línea"),
                      QStringLiteral("Sistema")});
  form->addRow(QStringLiteral("Categoría del objeto"), Category);
  auto* objectRow = new QHBoxLayout;
  Object = new QComboBox(this);
  // The box is editable so an ID can be typed, and NoInsert keeps typed text out of the list,
  // which holds only objects with results.
  Object->setEditable(true);
  Object->setInsertPolicy(QComboBox::NoInsert);
  ObjectBtn = new QToolButton(this);
  ObjectBtn->setText(QStringLiteral("+"));
  ObjectBtn->setToolTip(QStringLiteral("Tomar el objeto seleccionado"));
  objectRow->addWidget(Object, 1);
  objectRow->addWidget(ObjectBtn);
  form->addRow(QStringLiteral("Nombre del objeto"), objectRow);
  Variable = new QComboBox(this);
  form->addRow(QStringLiteral("Variable analizada"), Variable);
  Period = new QComboBox(this);
  // The index is compared with spEvent and stored as TimePeriod, so this order must match those
  // constants.
  Period->addItems({QStringLiteral("Por evento"), QStringLiteral("Diaria"), QStringLiteral("Mensual"),
                    QStringLiteral("Anual")});
  form->addRow(QStringLiteral("Periodo tiempo del evento"), Period);
  Statistic = new QComboBox(this);
  form->addRow(QStringLiteral("Estadística"), Statistic);
  layout->addLayout(form);

  auto* thresholds = new QGroupBox(QStringLiteral("Umbral del evento"), this);
  auto* thresholdForm = new QFormLayout(thresholds);
  MinValueLabel = new QLabel(thresholds);
  // These defaults are only text; clearing a box gives its none value in MakeSelection instead: -1
  // for value and volume, 0 for separation.
  MinValue = new QLineEdit(QStringLiteral("0"), thresholds);
  MinVolume = new QLineEdit(QStringLiteral("0"), thresholds);
  Separation = new QLineEdit(QStringLiteral("6"), thresholds);
  thresholdForm->addRow(MinValueLabel, MinValue);
  thresholdForm->addRow(QStringLiteral("Volumen del evento"), MinVolume);
  thresholdForm->addRow(QStringLiteral("Tiempo de separación"), Separation);
  layout->addWidget(thresholds);

  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &TStatsSelectForm::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &TStatsSelectForm::reject);
  layout->addWidget(buttons);

  // These connections are made only once every widget exists, because each handler reads several
  // of them.
  connect(Category, &QComboBox::currentIndexChanged, this, [this] { CategoryChanged(); });
  connect(Variable, &QComboBox::currentIndexChanged, this, [this] { VariableChanged(); });
  connect(Period, &QComboBox::currentIndexChanged, this, [this] { PeriodChanged(); });
  connect(ObjectBtn, &QToolButton::clicked, this, [this] { TakeCurrentObject(); });
  setMinimumWidth(380);
}

void TStatsSelectForm::Setup() {
  // A negative kind means the current object is not a reportable object, and the dialog then
  // starts on SUBCATCHMENTS.
  int kind = ObjectKindOf(CurrentObject().Category);
  {
    // With signals blocked, setting the index does not run CategoryChanged. It is called
    // explicitly below, so it runs even when the index was already the same and no signal would
    // fire.
    QSignalBlocker block(Category);
    Category->setCurrentIndex(kind < 0 ? SUBCATCHMENTS : kind);
  }
  CategoryChanged();
  PeriodChanged();
}

void TStatsSelectForm::CategoryChanged() {
  int kind = Category->currentIndex();
  {
    // Blocked so that clear and addItem do not fire VariableChanged on a half-built list; it runs
    // once at the end of this method.
    QSignalBlocker block(Variable);
    Variable->clear();
    // Each item's data holds the variable code that VariableChanged and MakeSelection read back;
    // the text is only for display.
    for (int v : ReportVariables(Project, kind)) Variable->addItem(Qs(ViewVarName(Project, kind, v)), v);
    Variable->setCurrentIndex(0);
  }
  Object->clear();
  if (kind != SYS) {
    QStringList ids;
    // Every model category whose ObjectKindOf equals the chosen kind is scanned, so one kind can
    // gather IDs from several lists; only objects with results are listed.
    for (int cat = 0; cat < CATEGORY_COUNT; ++cat)
      if (ObjectKindOf(cat) == kind)
        for (int i = 0; i < Project.Lists[cat].Count(); ++i)
          if (Project.HasResult(cat, i)) ids << Qs(Project.IdAt(cat, i));
    Object->addItems(ids);
    TObjectRef current = CurrentObject();
    // The current object is prefilled only when it is of this kind and its index lies inside its
    // list; otherwise the box is left blank.
    bool ofKind = ObjectKindOf(current.Category) == kind && current.Index >= 0 &&
                  current.Index < Project.Lists[current.Category].Count();
    Object->setEditText(ofKind ? Qs(Project.IdAt(current.Category, current.Index)) : QString());
  }
  Object->setEnabled(kind != SYS);
  ObjectBtn->setEnabled(kind != SYS);
  VariableChanged();
}

void TStatsSelectForm::VariableChanged() {
  int kind = Category->currentIndex();
  int v = Variable->currentData().toInt();
  TStatsChoices choices = StatsChoices(kind, v);
  // The previous position is kept when the new list is long enough. For example, position 2 stays
  // 2 if there are at least three statistics; -1 or a shorter list falls back to 0.
  int position = Statistic->currentIndex();
  Statistic->clear();
  for (const auto& [code, name] : choices.Stats) Statistic->addItem(Qs(name), code);
  Statistic->setCurrentIndex(position >= 0 && position < Statistic->count() ? position : 0);
  // MakeSelection reads a disabled volume box as -1, whatever it holds.
  MinVolume->setEnabled(choices.VolumeEnabled);
  // The value threshold is measured in the chosen variable, so it is labelled with that variable's
  // name.
  MinValueLabel->setText(Variable->currentText());
}

void TStatsSelectForm::PeriodChanged() { Separation->setEnabled(Period->currentIndex() == spEvent); }

bool TStatsSelectForm::TakeCurrentObject() {
  int kind = Category->currentIndex();
  if (kind == SYS) return false;
  TObjectRef current = CurrentObject();
  if (ObjectKindOf(current.Category) != kind || current.Index < 0 ||
      current.Index >= Project.Lists[current.Category].Count()) {
    // The texts follow the order of the first three Category items; SYS has already returned
    // above, so kind indexes one of them.
    const char* texts[] = {"Debe seleccionarse una cuenca.", "Debe seleccionarse un nudo.",
                           "Debe seleccionarse una línea."};
    ShowErrorMessage(texts[kind]);
    return false;
  }
  Object->setEditText(Qs(Project.IdAt(current.Category, current.Index)));
  return true;
}

bool TStatsSelectForm::MakeSelection(TStatsSelection& s) const {
  // Resetting first leaves every field not set here at its default; for the system category the
  // object ID stays empty.
  s = TStatsSelection{};
  s.ObjectType = Category->currentIndex();
  if (s.ObjectType != SYS) s.ObjectId = Trim(Object->currentText().toStdString());
  s.Variable = Variable->currentData().toInt();
  s.TimePeriod = Period->currentIndex();
  s.StatsType = Statistic->currentData().toInt();
  // The || short-circuits, so a bad separation stops before the value box is read and at most one
  // message appears.
  if (!ReadBox(Separation, 0.0f, s.MinEventDelta) || !ReadBox(MinValue, -1.0f, s.MinEventValue)) return false;
  if (!MinVolume->isEnabled())
    s.MinEventVolume = -1.0f;
  else if (!ReadBox(MinVolume, -1.0f, s.MinEventVolume))
    return false;
  // Runs last because it works from the fields read above.
  SetDerivedFields(s);
  return true;
}

void TStatsSelectForm::accept() {
  // The dialog may outlive the results it was filled from.
  if (!ResultsAvailable) {
    ShowInfoMessage("No hay resultados disponibles");
    return;
  }
  TStatsSelection selection;
  if (!MakeSelection(selection)) return;
  if (selection.ObjectType != SYS) {
    // The ID may be any typed text, so it is looked up again. An unknown object and an object with
    // no output index get separate messages, and the dialog stays open for either.
    const TMapObject* object = FindReportObject(Project, selection.ObjectType, selection.ObjectId);
    if (!object) {
      ShowErrorMessage("No hay objetos seleccionados.");
      return;
    }
    if (object->OutFileIndex < 0) {
      ShowInfoMessage("No hay resultados disponibles para este objeto.");
      return;
    }
  }
  // The dialog is hidden and pending events are processed before the signal, so it is off screen
  // while the report is opened.
  hide();
  UserInterface().ProcessEvents();
  emit StatsRequested(selection);
  // This sets the result and emits finished, which ShowStatsSelection connects to deleteLater.
  QDialog::accept();
}

TStatsSelectForm* ShowStatsSelection() {
  // The QPointer goes null once the finished dialog is deleted, so the next call builds a fresh
  // one; while the dialog lives, a call only brings it forward.
  static QPointer<TStatsSelectForm> form;
  TMainForm* main = MainForm();
  if (!main) return nullptr;
  if (!form) {
    form = new TStatsSelectForm(main->Project(), main);
    // Made afresh each time it is asked for: closing the dialog ends it.
    QObject::connect(form, &QDialog::finished, form, &QObject::deleteLater);
    QObject::connect(form, &TStatsSelectForm::StatsRequested, main,
                     [](const TStatsSelection& selection) { OpenStatsReport(selection); });
    // Setup is called after the connections and only for a new dialog; a reshown dialog keeps the
    // user's choices.
    form->Setup();
  }
  form->show();
  form->raise();
  form->activateWindow();
  return form;
}

}  // namespace nimb
