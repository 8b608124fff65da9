/*
 * A property-grid dialog for a subcatchment's groundwater, built on TPropGridForm. The rows come
 * from GroundwaterRows, and the aquifer row lists the project's aquifer names. LoadData shows one
 * subcatchment's values, LoadGroup shows "*" in every row, and UnloadData turns GridValues back
 * into texts through StoreGroundwater.
 */
#include "dialogs/Dgwater.h"

#include "editing/PropEdit.h"
#include "editing/Uhydrodata.h"
#include "model/Uproject.h"
#include "model/Utext.h"

namespace nimb {

TGroundWaterForm::TGroundWaterForm(const TProject& project, QWidget* parent)
    : TPropGridForm(QStringLiteral("Editor de Flujo Subterráneo"), 67, parent), Project(project) {
  setObjectName(QStringLiteral("GroundWaterForm"));
  resize(460, 420);
}

std::vector<TPropRecord> TGroundWaterForm::RowsWithAquifers() const {
  std::vector<TPropRecord> records = RowRecords(GroundwaterRows());
  // The aquifer names are joined with "\r" into the row's list of choices.
  records[GW_AQUIFER_ROW].Choices = JoinText(Project.Lists[ocAquifer].Texts(), "\r");
  return records;
}

void TGroundWaterForm::LoadData(const TStringList& gwParams) {
  Hints.clear();
  // The hints are rebuilt in row order; LoadGroup does not rebuild them and sets a fixed hint
  // instead.
  for (const TPropRow& row : GroundwaterRows()) Hints.push_back(row.Hint);
  ShowRecords(RowsWithAquifers(), GroundwaterValues(gwParams));
}

void TGroundWaterForm::LoadGroup() {
  setWindowTitle(QStringLiteral("Group Groundwater Editor"));
  SetFixedHint(QStringLiteral("Edit only the properties you wish to change. Leave Aquifer Name blank to remove "
                              "Groundwater from the subcatchment group."));
  // GW_ROWS copies of "*", one for each row.
  ShowRecords(RowsWithAquifers(), std::vector<std::string>(GW_ROWS, "*"));
}

TStringList TGroundWaterForm::UnloadData() const { return StoreGroundwater(GridValues); }

bool TGroundWaterForm::Modified() const { return Grid()->Modified(); }

void TGroundWaterForm::accept() {
  // An invalid grid keeps the dialog open.
  if (Grid()->IsValid()) QDialog::accept();
}

}  // namespace nimb
