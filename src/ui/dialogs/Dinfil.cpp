/*
 * Shows the parameters of one infiltration model in the inherited property grid, with the model
 * chosen in a combo box above it. SetModel picks the model, and it must come before LoadData
 * because ShowModel reads the rows of the current Model(). Choosing another model in the list
 * replaces the shown values with that model's defaults and sets ModelChanged. That flag makes
 * UnloadData start from the new model's defaults before it stores the grid's values.
 */
#include "dialogs/Dinfil.h"

#include <QComboBox>
#include <QFormLayout>
#include <QVBoxLayout>

#include "editing/PropEdit.h"
#include "editing/Uhydrodata.h"
#include "model/Urecords.h"
#include "model/Utext.h"

namespace nimb {

TInfilForm::TInfilForm(QWidget* parent) : TPropGridForm(QStringLiteral("Editor de Infiltración"), 50, parent) {
  setObjectName(QStringLiteral("InfilForm"));
  ModelList = new QComboBox(this);
  for (const std::string& name : InfilModelNames()) ModelList->addItem(QString::fromStdString(name));
  auto* top = new QFormLayout;
  top->addRow(QStringLiteral("Modelo de Infiltración"), ModelList);
  Body->insertLayout(0, top);
  // Another model starts from its built-in parameters.
  connect(ModelList, &QComboBox::activated, this, [this] {
    // IsValid is called on the old rows before they are replaced; its result is ignored.
    Grid()->IsValid();
    ModelChanged = true;
    ShowModel(InfilTexts(InfilDefaultsFor(Model())));
  });
  resize(380, 340);
}

void TInfilForm::SetModel(const std::string& model) {
  // A model the list does not offer (a modified one read from a file) is
  // shown as it is named.
  const QString name = QString::fromStdString(UpperCase(Trim(model)));
  int k = ModelList->findText(name);
  if (k < 0) {
    ModelList->addItem(name);
    // The added entry is the last one, so its index is count() - 1.
    k = ModelList->count() - 1;
  }
  ModelList->setCurrentIndex(k);
}

void TInfilForm::LoadData(const std::vector<std::string>& params, bool modelChangeable) {
  ModelList->setEnabled(modelChangeable);
  ModelChanged = false;
  ShowModel(params);
}

void TInfilForm::ShowModel(const std::vector<std::string>& params) {
  const std::vector<TPropRow>& rows = InfilRows(Model());
  // Only as many texts as the model has rows are shown; for example 5 parameters and 3 rows show
  // the first 3, and fewer parameters than rows are passed as they are.
  std::vector<std::string> values(params.begin(), params.begin() + std::min(params.size(), rows.size()));
  ShowRows(rows, std::move(values));
}

void TInfilForm::UnloadData(std::vector<std::string>& params) const {
  // Parameters of another model start from that model's own set.
  if (ModelChanged) {
    std::vector<std::string> defaults = InfilTexts(InfilDefaultsFor(Model()));
    // Resizing keeps the caller's parameter count, cutting extra defaults or padding with empty
    // texts.
    defaults.resize(params.size());
    params = std::move(defaults);
  }
  // The grid's values are then stored on top of the defaults or the original parameters.
  StoreInfilValues(GridValues, params);
}

std::string TInfilForm::Model() const { return ModelList->currentText().toStdString(); }

// A model change counts as a modification even when no grid value was edited.
bool TInfilForm::Modified() const { return ModelChanged || Grid()->Modified(); }

void TInfilForm::accept() {
  if (Grid()->IsValid()) QDialog::accept();
}

}  // namespace nimb
