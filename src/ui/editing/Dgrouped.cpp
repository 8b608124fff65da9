/*
 * Builds and runs the group editor. Choosing a kind refills the property list, which triggers
 * PropertyChosen. That sets which controls show and calls OperationChosen, which sets the value
 * filter. This chain keeps the form consistent after every choice. Accepting builds a TGroupEdit
 * from the controls and hands it to ApplyGroupEdit with the history, index and region. Properties
 * edited by a dialog go through the caller's DialogEditor instead. ChangedCount sums the objects
 * changed by every edit made while the dialog stays open.
 */
#include "editing/Dgrouped.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/NumEdit.h"
#include "editing/Ueditfilter.h"
#include "editing/Uundo.h"
#include "model/Umessages.h"
#include "model/Uproject.h"

namespace nimb {

namespace {
// Shown in the disabled value box while a dialog-edited property is selected.
const char* const DialogValueText = "<Pulse para editar>";
}

TGroupEditForm::TGroupEditForm(TEditHistory& history, TMapIndex& index, const TMapRegion& region, QWidget* parent)
    : QDialog(parent), History(history), Index(index), Region(region) {
  setWindowTitle(QStringLiteral("Editor de Grupos"));
  Kind = new QComboBox(this);
  for (int kind = 0; kind < GROUP_KINDS; ++kind) Kind->addItem(QString::fromStdString(GroupKindName(kind)));
  UseTag = new QCheckBox(QStringLiteral("cuya marca sea:"), this);
  Tag = new QLineEdit(this);
  Tag->setValidator(new TTextFilter(Tag, MaskRule(pmNoSpace)));
  Tag->setEnabled(false);
  Property = new QComboBox(this);
  Operation = new QComboBox(this);
  Operation->addItems({QStringLiteral("y reemplazar por"), QStringLiteral("y multiplicar por"),
                       QStringLiteral("y añadirle")});
  ReplaceOnly = new QLabel(QStringLiteral("y reemplazarla por:"), this);
  Value = new QLineEdit(this);
  ValueFilter = new TTextFilter(Value, MaskRule(pmNone));
  Value->setValidator(ValueFilter);
  Ellipsis = new QPushButton(QStringLiteral("..."), this);
  Ellipsis->setFixedWidth(28);

  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(QStringLiteral("Para objetos del tipo:"), this), 0, 0);
  grid->addWidget(Kind, 0, 1, 1, 2);
  grid->addWidget(UseTag, 1, 0);
  grid->addWidget(Tag, 1, 1, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("editar la propiedad:"), this), 2, 0);
  grid->addWidget(Property, 2, 1, 1, 2);
  // Operation and ReplaceOnly share one cell, and PropertyChosen shows exactly one of them.
  grid->addWidget(Operation, 3, 0);
  grid->addWidget(ReplaceOnly, 3, 0);
  grid->addWidget(Value, 3, 1);
  grid->addWidget(Ellipsis, 3, 2);
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(buttons);
  setMinimumWidth(420);

  connect(buttons, &QDialogButtonBox::accepted, this, &TGroupEditForm::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &TGroupEditForm::reject);
  // The tag box is enabled only while the check box is ticked.
  connect(UseTag, &QCheckBox::toggled, Tag, &QWidget::setEnabled);
  connect(Kind, &QComboBox::currentIndexChanged, this, &TGroupEditForm::FillProperties);
  connect(Property, &QComboBox::currentIndexChanged, this, &TGroupEditForm::PropertyChosen);
  connect(Operation, &QComboBox::currentIndexChanged, this, &TGroupEditForm::OperationChosen);
  connect(Ellipsis, &QPushButton::clicked, this, &TGroupEditForm::EditByDialog);
  // Run once so that the list, visibility and filter match the first kind before the dialog shows.
  FillProperties();
}

void TGroupEditForm::SetDialogEditor(TDialogEditor editor) {
  DialogEditor = std::move(editor);
  // Re-run so the "..." button's enabled state reflects the new editor.
  PropertyChosen();
}

void TGroupEditForm::FillProperties() {
  Properties = GroupProperties(History.Project(), Kind->currentIndex());
  // Without the blocker, clear() and each addItem would fire PropertyChosen. It is called once,
  // explicitly, below.
  QSignalBlocker block(Property);
  Property->clear();
  for (const TGroupProperty& p : Properties) Property->addItem(QString::fromStdString(p.Caption));
  Property->setCurrentIndex(0);
  PropertyChosen();
}

TGroupProperty TGroupEditForm::Current() const {
  const int k = Property->currentIndex();
  // An out-of-range index, such as -1 for an empty list, yields a default-constructed property.
  return k >= 0 && k < static_cast<int>(Properties.size()) ? Properties[static_cast<std::size_t>(k)] : TGroupProperty{};
}

void TGroupEditForm::PropertyChosen() {
  const TGroupProperty p = Current();
  const bool number = p.Value == TGroupValue::Number;
  const bool dialog = p.Value == TGroupValue::Dialog;
  Operation->setVisible(number);
  ReplaceOnly->setVisible(!number);
  // Properties that are not numbers can only be replaced.
  if (!number) Operation->setCurrentIndex(goReplace);
  Value->setEnabled(!dialog);
  // Any typed value is cleared on every property change.
  Value->setText(dialog ? QString::fromLatin1(DialogValueText) : QString());
  Ellipsis->setVisible(dialog);
  Ellipsis->setEnabled(dialog && DialogEditor != nullptr);
  OperationChosen();
}

void TGroupEditForm::OperationChosen() {
  const TGroupProperty p = Current();
  if (p.Value == TGroupValue::Number)
    ValueFilter->SetRule(MaskRule(Operation->currentIndex() == goAdd ? pmNumber : pmNonNegative));
  else
    ValueFilter->SetRule(MaskRule(p.Value == TGroupValue::Text ? pmNoSpace : pmNone));
  // Text the new rule would reject is cleared rather than left in the box. The dialog placeholder
  // is kept.
  if (p.Value != TGroupValue::Dialog && !Value->hasAcceptableInput()) Value->clear();
}

TGroupEdit TGroupEditForm::Request() const {
  TGroupEdit edit;
  edit.Kind = Kind->currentIndex();
  edit.UseTag = UseTag->isChecked();
  edit.Tag = Tag->text().trimmed().toStdString();
  edit.Property = Property->currentIndex();
  // Forced to replace for properties that are not numbers, whatever the hidden combo holds.
  edit.Operation = Current().Value == TGroupValue::Number ? Operation->currentIndex() : goReplace;
  edit.Value = Value->text().trimmed().toStdString();
  return edit;
}

void TGroupEditForm::Apply(const TGroupEdit& edit) {
  const int count = ApplyGroupEdit(History, Index, Region, edit);
  ChangedCount += count;
  // With count 3 the text starts "3 ", followed by the kind's name with an "s" added. "\r" starts
  // the question's second line.
  const std::string question = std::to_string(count) + " " + GroupKindName(edit.Kind) + "s" +
                               " han sido modificados.\r¿Continuar editando?";
  // Calls the base accept() directly, because the override would apply the edit again. Any answer
  // but yes closes the dialog.
  if (MessageDlg(question, TMsgKind::mtConfirmation, TMsgButtons::mbYesNo) != TMsgResult::mrYes) QDialog::accept();
}

void TGroupEditForm::accept() {
  const TGroupProperty p = Current();
  if (p.Value == TGroupValue::Dialog) {
    // For dialog-edited properties, OK opens the editor instead of reading the value box.
    EditByDialog();
    return;
  }
  const TGroupEdit edit = Request();
  // The first property of the list may be applied with an empty value, while every other property
  // needs one.
  if (Property->currentIndex() != 0 && edit.Value.empty()) {
    ShowErrorMessage("No se ha introducido ningún valor nuevo.");
    Value->setFocus();
    return;
  }
  Apply(edit);
}

void TGroupEditForm::EditByDialog() {
  const TGroupProperty p = Current();
  if (p.Value != TGroupValue::Dialog || !DialogEditor) return;
  // Land use on subcatchments stops with a notice before the editor opens when the project has no
  // land uses.
  if (p.Index == SUBCATCH_LANDUSE_INDEX && Kind->currentIndex() == gkSubcatch &&
      History.Project().Lists[ocLanduse].Empty()) {
    ShowInfoMessage("No se han definido aún usos del suelo en este proyecto.");
    return;
  }
  TGroupEdit edit = Request();
  // The editor starts from the form's current choices and fills in the values. Nothing is applied
  // unless it returns true.
  if (DialogEditor(edit, p)) Apply(edit);
}

}  // namespace nimb
