// The dialogs that edit the project's data objects and the parts of map
// objects that the property grid cannot hold. Each dialog works on a copy;
// what it gives back on OK becomes one undoable edit here.
#pragma once

#include <string>

class QWidget;

namespace nimb {

class TProjectEditor;

// True when a dialog edits objects of the category (named data objects).
bool HasObjectDialog(int cat);

// Opens the dialog of data object `index` of `cat` (-1: a new one). On OK
// a new object is added, an existing one replaced (a new name renames it
// and every reference to it). Returns whether the dialog was accepted;
// `name` receives the object's name then.
bool EditDataObject(TProjectEditor& editor, int cat, int index, QWidget* parent, std::string* name = nullptr);

// The same for the object a drop-down row names: the named object when it
// exists, else a new one (its name preset).
bool EditNamedObject(TProjectEditor& editor, int cat, std::string& name, QWidget* parent);

// The project's title and notes.
void EditTitle(TProjectEditor& editor, QWidget* parent);

// The climatology, opened at the page current in its category.
void EditClimatology(TProjectEditor& editor, QWidget* parent);

// The control rules, shown at the category's current rule.
void EditControls(TProjectEditor& editor, QWidget* parent);

}  // namespace nimb
