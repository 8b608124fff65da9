/*
 * Loads a pollutant's values into the shared property grid, checks each cell as it is edited and
 * checks the name on accept. LoadData must come first: it sets the index the name check uses and
 * fills GridValues, which Name, accept and UnloadData read.
 */
#include "dialogs/Dpollut.h"

#include "editing/PropEdit.h"
#include "editing/Uobjname.h"
#include "editing/Uqualdata.h"
#include "model/Ucategories.h"
#include "model/Umessages.h"
#include "model/Utext.h"

namespace nimb {

TPollutantForm::TPollutantForm(const TProject& project, QWidget* parent)
    : TPropGridForm(QStringLiteral("Editor de contaminantes"), 50, parent), Project(project) {
  setObjectName(QStringLiteral("PollutantForm"));
  // Each edited cell goes through the pollutant row check, and an empty message means the text is
  // accepted.
  Grid()->OnValidate = [](int row, std::string& s, std::string& errmsg, bool& valid) {
    errmsg = CheckPollutantValue(row, s);
    valid = errmsg.empty();
  };
}

void TPollutantForm::LoadData(int index, const std::string& name, const TPollutant& pollutant) {
  Index = index;
  // A new one starts from the dialog's own new values.
  std::vector<std::string> values = index >= 0 ? PollutantValues(name, pollutant) : RowDefaults(PollutantRows());
  // Row 0 is the name row, so the passed name replaces whatever the stored values or the defaults
  // put there.
  values[0] = name;
  ShowRows(PollutantRows(), std::move(values));
}

std::string TPollutantForm::Name() const { return Trim(GridValues[0]); }

bool TPollutantForm::Modified() const { return Grid()->Modified(); }

void TPollutantForm::UnloadData(TPollutant& pollutant) const { StorePollutantValues(GridValues, pollutant); }

void TPollutantForm::accept() {
  // Cell checks come first. The name is then checked against the project's other pollutants using
  // Index, and on failure row 0, the name row, gets the focus.
  if (!Grid()->IsValid()) return;
  TNameCheck check = CheckObjectName(Project, ocPollutant, Index, Name());
  if (check != TNameCheck::ncOk) {
    ShowErrorMessage(check == TNameCheck::ncInvalid ? "Nombre de contaminante no válido."
                                                    : "Nombre de contaminante duplicado.");
    FocusRow(0);
    return;
  }
  QDialog::accept();
}

}  // namespace nimb
