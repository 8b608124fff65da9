/*
 * Routes the browser's options entries to their editors. Page 5 brings up the single modeless
 * reporting window. Any other page opens the modal analysis options dialog, whose accepted change
 * is applied to the history.
 */
#include "editing/Uoptionsedit.h"

#include "dialogs/Doptions.h"
#include "dialogs/Dreporting.h"
#include "editing/Ueditor.h"
#include "editing/Uoptionsdata.h"
#include "map/Fbrowser.h"
#include "model/Uproject.h"
#include "shell/Fmain.h"
#include "shell/Umodal.h"

namespace nimb {

namespace {
constexpr int REPORTING_PAGE = 5;
}  // namespace

void OpenOptionsEditor(TMainForm& main, int page) {
  // A negative page becomes page 0, so -1 opens the analysis dialog on its first page.
  if (page == REPORTING_PAGE)
    ShowReportingOptions(main);
  else
    EditAnalysisOptions(main, page < 0 ? 0 : page);
}

bool EditAnalysisOptions(TMainForm& main, int page) {
  TAnalysisOptionsForm form(&main);
  form.LoadData(LoadOptionsData(main.Project()), page);
  if (RunModal(form) != QDialog::Accepted || !form.Modified()) return false;
  return ApplyOptionsData(main.Editor().History(), form.Data());
}

TReportingForm* ShowReportingOptions(TMainForm& main) {
  // The window is found among the main window's children, so repeated calls reuse one instance.
  auto* form = main.findChild<TReportingForm*>();
  if (!form) {
    form = new TReportingForm(main.Editor(), &main);
    // Only a newly created window is connected and primed. Its first object comes from the
    // browser, and a negative category gives index -1.
    QObject::connect(&main, &TMainForm::CurrentObjectChanged, form, &TReportingForm::SetCurrentObject);
    const int cat = main.Browser()->CurrentCategory();
    form->SetCurrentObject(cat, cat >= 0 ? main.Project().CurrentIndex[cat] : -1);
  }
  // Each call shows the window, raises it and activates it, even if it was already open.
  form->show();
  form->raise();
  form->activateWindow();
  return form;
}

void HideReportingOptions(TMainForm& main) {
  if (auto* form = main.findChild<TReportingForm*>()) form->hide();
}

}  // namespace nimb
