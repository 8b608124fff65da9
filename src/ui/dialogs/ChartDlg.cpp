/*
 * Fills the options form from Chart, runs it modally and, when accepted, writes the form back and
 * redraws.
 */
#include "dialogs/ChartDlg.h"

#include <QChart>
#include <QCheckBox>

#include "dialogs/CDForm.h"
#include "shell/Umodal.h"

namespace nimb {

bool TChartDialog::Execute(QWidget* parent) {
  if (!Chart) return false;
  TChartOptionsForm form(parent);
  form.setWindowTitle(Caption);
  form.DefaultBox()->setVisible(ShowDefault);
  form.LoadChart(Chart);
  if (RunModal(form) != QDialog::Accepted) return false;
  form.UnloadChart(Chart);
  Chart->update();
  // A hidden "Por defecto" box never counts, even if it is ticked.
  UseDefault = ShowDefault && form.DefaultBox()->isChecked();
  return true;
}

}  // namespace nimb
