/*
 * Lists every land use the project had when the dialog was built as a grid row holding its percent
 * of the subcatchment's area. It fills those rows from the subcatchment's coverage entries and
 * writes back only the positive shares.
 */
#include "dialogs/Dsubland.h"

#include "editing/PropEdit.h"
#include "editing/Uqualdata.h"
#include "model/Umessages.h"
#include "model/Uproject.h"

namespace nimb {

TSubLandUsesForm::TSubLandUsesForm(const TProject& project, QWidget* parent)
    : TPropGridForm(QStringLiteral("Asignación de uso del suelo"), 50, parent),
      Landuses(project.Lists[ocLanduse].Texts()) {
  setObjectName(QStringLiteral("SubLandUsesForm"));
  Grid()->SetColHeading1(QStringLiteral("Uso del suelo"));
  Grid()->SetColHeading2(QStringLiteral("% de área"));
  resize(360, 340);
}

void TSubLandUsesForm::LoadData(const TStringList& coverages) {
  ShowRecords(NamedValueRecords(Landuses), EntryValues(Landuses, coverages));
}

int TSubLandUsesForm::UnloadData(TStringList& coverages) const {
  return StorePositiveEntries(Landuses, GridValues, coverages);
}

bool TSubLandUsesForm::Modified() const { return Grid()->Modified(); }

void TSubLandUsesForm::accept() {
  if (!Grid()->IsValid()) return;
  // Once every cell passes, the shares are checked together, and on failure the first row gets the
  // focus.
  const std::string message = CheckCoverages(GridValues);
  if (!message.empty()) {
    ShowErrorMessage(message);
    FocusRow(0);
    return;
  }
  QDialog::accept();
}

}  // namespace nimb
