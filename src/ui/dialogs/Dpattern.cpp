/*
 * Edits one time pattern: its name, type, description, and a one-column grid of multipliers whose
 * rows depend on the type. SetPatternType rebuilds the row labels for a type and fills blank cells
 * with 1.0; both the type combo and LoadData use it. accept validates the name with
 * CheckObjectName for the pattern at Index, then the multipliers, before closing. UnloadData
 * stores the comment and the rows for the chosen type.
 */
#include "dialogs/Dpattern.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

#include "dialogs/GridEdit.h"
#include "dialogs/Udataform.h"
#include "editing/Upatterndata.h"
#include "model/Umessages.h"
#include "model/Uproject.h"
#include "model/Utext.h"

namespace nimb {

TPatternForm::TPatternForm(const TProject& project, QWidget* parent) : QDialog(parent), Project(project) {
  setWindowTitle(QStringLiteral("Editor de patrones temporales"));
  NameBox = NewNameBox(this);
  Type = new QComboBox(this);
  for (const std::string& name : PatternTypeNames) Type->addItem(QString::fromStdString(name));
  // The combo's index is used as the pattern type, so PatternTypeNames must list types in their
  // numeric order.
  connect(Type, &QComboBox::activated, this, [this](int index) { SetPatternType(index); });
  // The description row is given a callback that does nothing.
  QBoxLayout* description = NewDescriptionRow(this, DescBox, QStringLiteral("Descripcíón del patrón de tiempo"), [] {});
  Grid = new TGridEditFrame(this);
  Grid->SetHeadings({QStringLiteral("Multiplicadores")});
  Grid->SetCentered(true);
  Grid->SetEditStyle(esNumber);

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Nombre del Patrón"), NameBox);
  form->addRow(QStringLiteral("Tipo"), Type);
  form->addRow(QStringLiteral("Descripción"), description);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(Grid, 1);
  layout->addLayout(NewButtonRow(this, {}));
  resize(340, 560);
  // Starting as monthly gives the grid rows before any LoadData call.
  SetPatternType(ptMonthly);
}

void TPatternForm::SetPatternType(int patternType) {
  const std::vector<std::string> labels = PatternRowLabels(patternType);
  QStringList texts;
  for (const std::string& label : labels) texts << QString::fromStdString(label);
  // Setting the index keeps the combo in step when LoadData, rather than the user, picks the type.
  Type->setCurrentIndex(patternType);
  Grid->SetRowCount(static_cast<int>(labels.size()));
  Grid->SetLabels(TGridEditFrame::TLabels::Texts, texts);
  for (int r = 0; r < Grid->RowCount(); ++r)
    if (Trim(Grid->Text(r, 0)).empty()) Grid->SetText(r, 0, "1.0");
}

void TPatternForm::LoadData(int index, const std::string& name, const TPattern& pattern) {
  Index = index;
  NameBox->setText(QString::fromStdString(name));
  DescBox->setText(QString::fromStdString(pattern.Comment));
  DescBox->setCursorPosition(0);
  // An out-of-range stored type is clamped, so it still opens as the nearest of monthly to
  // weekend.
  const int type = std::clamp(pattern.PatternType, +ptMonthly, +ptWeekend);
  Grid->SetRowCount(0);
  SetPatternType(type);
  // pattern.Factors must have at least as many entries as the type has rows.
  for (int r = 0; r < Grid->RowCount(); ++r) Grid->SetText(r, 0, pattern.Factors[r]);
  // Marks the grid unmodified so the loaded values do not count as edits.
  Grid->SetModified(false);
}

std::string TPatternForm::Name() const { return Trim(NameBox->text().toStdString()); }

std::vector<std::string> TPatternForm::Factors() const {
  std::vector<std::string> factors(Grid->RowCount());
  for (int r = 0; r < Grid->RowCount(); ++r) factors[r] = Grid->Text(r, 0);
  return factors;
}

void TPatternForm::accept() {
  if (!NameChecked(CheckObjectName(Project, ocPattern, Index, Name()), "Nombre de patrón no válido.",
                   "Nombre de patrón duplicado.", NameBox))
    return;
  // A negative result means every multiplier is valid; otherwise the bad row's cell is selected
  // for correction.
  const int bad = FirstBadMultiplier(Factors());
  if (bad >= 0) {
    ShowErrorMessage("Valor del multiplicador no válido.");
    Grid->SelectCell(bad, 0);
    return;
  }
  QDialog::accept();
}

void TPatternForm::UnloadData(TPattern& pattern) const {
  pattern.Comment = DescBox->text().toStdString();
  // The combo's current index serves as the type that decides how the rows are stored.
  StorePatternRows(Type->currentIndex(), Factors(), pattern);
}

}  // namespace nimb
