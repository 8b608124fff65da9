// The dialogs behind the property editor's "Aportes" and "Tratamiento"
// rows of the four node kinds: what they give back becomes one undoable
// edit of the node, which the rows then show as YES or NO.
#pragma once

class QWidget;

namespace nimb {

class TPropEditForm;
class TProjectEditor;

void SetNodeRowHandlers(TPropEditForm& propEditor, TProjectEditor& editor);

// Run the dialogs of node `index` of category `cat`; accepted with a
// change, the node is edited. True when the node changed. The treatment
// dialog is not opened when the project has no pollutants, which the user
// is told.
bool EditNodeInflows(QWidget* parent, TProjectEditor& editor, int cat, int index);
bool EditNodeTreatment(QWidget* parent, TProjectEditor& editor, int cat, int index);

}  // namespace nimb
