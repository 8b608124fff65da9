/*
 * Lists each project pollutant in a property grid with the subcatchment's initial buildup beside
 * it, and writes the grid back as "pollutant=value" entries. LoadData and UnloadData both rely on
 * the pollutant list captured at construction, so row order follows that list. accept closes the
 * dialog only when the grid reports valid values.
 */
#include "dialogs/Dloads.h"

#include "editing/PropEdit.h"
#include "editing/Uqualdata.h"
#include "model/Uglobals.h"
#include "model/Uproject.h"

namespace nimb {

TInitLoadingsForm::TInitLoadingsForm(const TProject& project, QWidget* parent)
    : TPropGridForm(QStringLiteral("Editor de acumulación inicial"), 50, parent),
      Pollutants(project.Lists[ocPollutant].Texts()) {
  setObjectName(QStringLiteral("InitLoadingsForm"));
  Grid()->SetColHeading1(QStringLiteral("Contaminante"));
  // The unit heading is chosen once here from the global MeasurementSystem, so a unit change made
  // while the dialog is open does not relabel the column.
  Grid()->SetColHeading2(MeasurementSystem == SI ? QStringLiteral("Acumulación inicial (kg/ha)")
                                                 : QStringLiteral("Acumulación inicial (lbs/ac)"));
  resize(400, 360);
}

void TInitLoadingsForm::LoadData(const std::string& subcatchId, const TStringList& initLoadings) {
  SetFixedHint(QStringLiteral("Introduzca la acumulación inicial de contaminantes en la cuenca ") +
               QString::fromStdString(subcatchId));
  // Row names and values are both built from Pollutants, which keeps each value on the row of its
  // own pollutant.
  ShowRecords(NamedValueRecords(Pollutants), EntryValues(Pollutants, initLoadings));
}

int TInitLoadingsForm::UnloadData(TStringList& initLoadings) const {
  // Reads the edited GridValues against the same Pollutants order that LoadData used.
  return StorePositiveEntries(Pollutants, GridValues, initLoadings);
}

bool TInitLoadingsForm::Modified() const { return Grid()->Modified(); }

void TInitLoadingsForm::accept() {
  // An invalid grid simply keeps the dialog open; no message is raised here.
  if (Grid()->IsValid()) QDialog::accept();
}

}  // namespace nimb
