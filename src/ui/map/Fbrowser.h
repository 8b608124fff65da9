// The browser panel at the left of the main window, with its "Datos" and
// "Mapa" pages, and the browser's state: the category shown and the current
// object of every category. Every window makes an object current through
// SelectObject (the main window's SelectObject comes here); the list, the
// property editor and, through CurrentObjectChanged, the map follow. After
// an edit, undo or redo the list shows the project as it is and the current
// object the history restored.
#pragma once

#include <QTabWidget>

#include "editing/Uundo.h"

namespace nimb {

class TDataBrowserPage;
class TMainForm;
class TMapBrowserPage;
class TMapForm;
class TProjectEditor;
class TPropEditForm;

class TBrowserForm : public QTabWidget {
  Q_OBJECT
 public:
  TBrowserForm(TMainForm& main, TProjectEditor& editor, TPropEditForm& propEditor, TMapForm& map,
               QWidget* parent = nullptr);

  // Makes object `index` of a category the current one (-1: none; category
  // -1: no category, as when a group of the tree is chosen).
  void SelectObject(int cat, int index);
  // The category the list shows, -1 for none.
  int CurrentCategory() const { return Cat; }
  // A project was created or closed: no category is shown.
  void Reset();

  // Results appeared or were discarded: the "Mapa" page follows.
  void ShowWithResults();
  void ShowWithoutResults();

  TDataBrowserPage* DataPage() const { return Data; }
  TMapBrowserPage* MapPage() const { return MapPageWidget; }

 signals:
  void CurrentObjectChanged(int cat, int index);
  // The reporting period shown on the map changed.
  void PeriodChanged(int period);

 private:
  // A category of the tree: its current object, or none for a group.
  void CategoryChosen(int cat);
  void ProjectEdited(const TChangeSet& changes);
  void UpdateCommands();
  void Move(int delta);
  void Sort();

  TMainForm& Main;
  TProjectEditor& Editor;
  TPropEditForm& PropEditor;
  TDataBrowserPage* Data = nullptr;
  TMapBrowserPage* MapPageWidget = nullptr;
  int Cat = -1;
  // The current object last announced.
  int ShownIndex = -1;
};

}  // namespace nimb
