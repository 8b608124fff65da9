/*
 * Edits one aquifer in the shared property grid: each cell is checked by CheckAquiferValue through
 * the grid's validate hook, the name is checked against the project on OK, and the result is read
 * back from the grid's values.
 */
#include "dialogs/Daquifer.h"

#include "editing/PropEdit.h"
#include "editing/Uhydrodata.h"
#include "editing/Uobjname.h"
#include "model/Ucategories.h"
#include "model/Umessages.h"
#include "model/Utext.h"

namespace nimb {

TAquiferForm::TAquiferForm(const TProject& project, QWidget* parent)
    : TPropGridForm(QStringLiteral("Editor de Acuíferos"), 60, parent), Project(project) {
  setObjectName(QStringLiteral("AquiferForm"));
  Grid()->OnValidate = [](int, std::string& s, std::string& errmsg, bool& valid) {
    errmsg = CheckAquiferValue(s);
    valid = errmsg.empty();
  };
}

void TAquiferForm::LoadData(int index, const std::string& name, const TAquifer& aquifer) {
  Index = index;
  // A new one starts from the dialog's own new values.
  std::vector<std::string> values = index >= 0 ? AquiferValues(name, aquifer) : RowDefaults(AquiferRows());
  // Row 0 is the name, so the name passed in replaces whatever the values or defaults held there.
  values[0] = name;
  ShowRows(AquiferRows(), std::move(values));
}

std::string TAquiferForm::Name() const { return Trim(GridValues[0]); }

// Every accepted aquifer counts as changed.
bool TAquiferForm::Modified() const { return result() == QDialog::Accepted || Grid()->Modified(); }

void TAquiferForm::UnloadData(TAquifer& aquifer) const { StoreAquiferValues(GridValues, aquifer); }

void TAquiferForm::accept() {
  // An invalid grid keeps the dialog open, with no message given here.
  if (!Grid()->IsValid()) return;
  TNameCheck check = CheckObjectName(Project, ocAquifer, Index, Name());
  if (check != TNameCheck::ncOk) {
    ShowErrorMessage(check == TNameCheck::ncInvalid ? "Nombre de acuífero no válido." : "Nombre de acuífero duplicado.");
    // Focus goes back to the name row so it can be corrected.
    FocusRow(0);
    return;
  }
  QDialog::accept();
}

}  // namespace nimb
