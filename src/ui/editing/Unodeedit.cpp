/*
 * Binds the inflows and treatment rows of the node categories to their dialogs. Each row handler
 * loads the node's data into a modal form. An accepted, changed result is applied to the history.
 * The row then rereads its text from the node, so it shows what was actually stored.
 */
#include "editing/Unodeedit.h"

#include <vector>

#include "dialogs/Dinflows.h"
#include "dialogs/Dtreat.h"
#include "editing/Fproped.h"
#include "editing/Ueditor.h"
#include "editing/Uinflowsdata.h"
#include "editing/Uobjdialogs.h"
#include "model/Umessages.h"
#include "model/Uproject.h"
#include "shell/Umodal.h"

namespace nimb {

bool EditNodeInflows(QWidget* parent, TProjectEditor& editor, int cat, int index) {
  TProject& p = editor.Project();
  TInflowsForm form(p, parent);
  form.LoadData(p.IdAt(cat, index), LoadNodeInflows(p, *p.NodeAt(cat, index)));
  // Edit buttons for the kinds of data object that have a dialog.
  std::vector<int> editable;
  // Only object kinds that have a dialog get an edit button in the inflows form.
  for (int objectCat : {ocTimeSeries, ocPattern, ocUnitHydrograph})
    if (HasObjectDialog(objectCat)) editable.push_back(objectCat);
  // Object dialogs opened from here are parented on the inflows form, so they open over it.
  form.SetObjectEditor(
      [&form, &editor](int objectCat, std::string& name) { return EditNamedObject(editor, objectCat, name, &form); },
      editable);
  // Cancel, or OK without changes, leaves the history untouched.
  if (RunModal(form) != QDialog::Accepted || !form.Modified()) return false;
  return ApplyNodeInflows(editor.History(), cat, index, form.Data());
}

bool EditNodeTreatment(QWidget* parent, TProjectEditor& editor, int cat, int index) {
  TProject& p = editor.Project();
  // The check runs before any form is built, so a project without pollutants never shows the
  // treatment dialog.
  if (p.Lists[ocPollutant].Empty()) {
    ShowInfoMessage("No se ha definido ningún contaminante aún en el proyecto.");
    return false;
  }
  TTreatmentForm form(p, parent);
  form.LoadData(p.IdAt(cat, index), LoadTreatments(p, *p.NodeAt(cat, index)));
  if (RunModal(form) != QDialog::Accepted || !form.Modified()) return false;
  return ApplyTreatments(editor.History(), cat, index, form.Expressions());
}

void SetNodeRowHandlers(TPropEditForm& propEditor, TProjectEditor& editor) {
  TPropEditForm* parent = &propEditor;
  // An edited node's row shows its new YES or NO.
  auto shown = [&editor](TRowRequest& r, bool edited) {
    // An unchanged node leaves the row's text and modified flag as they were.
    if (!edited) return;
    r.Text = editor.Project().NodeAt(r.Cat, r.Index)->Props[r.Row];
    r.Modified = true;
  };
  // This relies on the node categories lying consecutively from ocJunction to ocStorage.
  for (int cat = ocJunction; cat <= ocStorage; ++cat) {
    // The handlers hold a pointer to the property editor and a reference to the project editor, so
    // both must outlive the handlers.
    propEditor.SetRowHandler(cat, NODE_INFLOWS_INDEX, [parent, &editor, shown](TRowRequest& r) {
      shown(r, EditNodeInflows(parent, editor, r.Cat, r.Index));
    });
    propEditor.SetRowHandler(cat, NODE_TREAT_INDEX, [parent, &editor, shown](TRowRequest& r) {
      shown(r, EditNodeTreatment(parent, editor, r.Cat, r.Index));
    });
  }
}

}  // namespace nimb
