/*
 * Keeps the category shown (Cat) and the object last announced (ShownIndex), and stores each
 * category's current object in the project's CurrentIndex. The Datos page's signals become
 * main-window commands that carry the current category. The main window's SelectObject comes back
 * to SelectObject here, which updates the list, the commands and the property editor, then emits
 * CurrentObjectChanged. After each change of the project, ProjectEdited reloads or refreshes the
 * list, and reselects through the main window when the current object differs from the one
 * announced.
 */
#include "map/Fbrowser.h"

#include <algorithm>

#include "editing/Fproped.h"
#include "editing/Ueditor.h"
#include "map/Fbrowserdata.h"
#include "map/Fbrowsermap.h"
#include "map/Ubrowser.h"
#include "map/Ubrowserlist.h"
#include "model/Uproject.h"
#include "shell/Fmain.h"

namespace nimb {

TBrowserForm::TBrowserForm(TMainForm& main, TProjectEditor& editor, TPropEditForm& propEditor, TMapForm& map,
                           QWidget* parent)
    : QTabWidget(parent), Main(main), Editor(editor), PropEditor(propEditor) {
  setObjectName(QStringLiteral("Browser"));
  Data = new TDataBrowserPage(editor.Project(), this);
  MapPageWidget = new TMapBrowserPage(editor.Project(), map, this);
  addTab(Data, QStringLiteral("Datos"));
  addTab(MapPageWidget, QStringLiteral("Mapa"));

  connect(Data, &TDataBrowserPage::CategoryChosen, this, &TBrowserForm::CategoryChosen);
  // Choices go through the main window so that every window follows them, not just the browser.
  connect(Data, &TDataBrowserPage::ItemChosen, this, [this](int index) { Main.SelectObject(Cat, index); });
  connect(Data, &TDataBrowserPage::AddRequested, this, [this] { Main.AddObjectCommand(Cat); });
  connect(Data, &TDataBrowserPage::DeleteRequested, this,
          [this] { Main.DeleteObjectCommand(Cat, Cat >= 0 ? Editor.Project().CurrentIndex[Cat] : -1); });
  connect(Data, &TDataBrowserPage::EditRequested, this, [this] { Main.OpenEditor(Cat); });
  connect(Data, &TDataBrowserPage::MoveRequested, this, &TBrowserForm::Move);
  connect(Data, &TDataBrowserPage::SortRequested, this, &TBrowserForm::Sort);
  connect(MapPageWidget, &TMapBrowserPage::PeriodChanged, this, &TBrowserForm::PeriodChanged);
  // Connected after the map and the property editor, so that they have
  // followed an edit before the browser announces the current object.
  connect(&Editor, &TProjectEditor::Changed, this, &TBrowserForm::ProjectEdited);
}

void TBrowserForm::SelectObject(int cat, int index) {
  TProject& p = Editor.Project();
  // Index -1 is allowed. An unknown category or an index outside the list turns both into -1:
  // index 5 in a list of 5 gives (-1, -1).
  const bool valid = cat >= 0 && cat < CATEGORY_COUNT && index >= -1 && index < p.Lists[cat].Count();
  if (!valid) {
    cat = -1;
    index = -1;
  }
  // Shown again when the category changes, and always for -1, so that ShowCategory can clear a
  // category node still chosen in the tree.
  if (cat != Cat || cat < 0) {
    Cat = cat;
    Data->ShowCategory(cat);
  }
  // Stored in the project, so each category remembers its own current object.
  if (cat >= 0) p.CurrentIndex[cat] = index;
  ShownIndex = index;
  Data->ShowItem(index);
  UpdateCommands();
  // The property editor shows only an object of a visual category; otherwise it is hidden.
  if (IsVisual(cat) && index >= 0)
    PropEditor.RefreshEditor(cat, index);
  else
    PropEditor.hide();
  emit CurrentObjectChanged(cat, index);
}

void TBrowserForm::CategoryChosen(int cat) {
  if (cat < 0) {
    Main.SelectObject(-1, -1);
    return;
  }
  const TProject& p = Editor.Project();
  const int count = p.Lists[cat].Count();
  // The remembered index is clamped to the list. CurrentIndex 7 with 4 objects gives 3, an empty
  // list gives -1, and -1 with objects present gives 0.
  int index = std::min(p.CurrentIndex[cat], count - 1);
  if (index < 0 && count > 0) index = 0;
  Main.SelectObject(cat, index);
}

void TBrowserForm::Reset() {
  Cat = -1;
  ShownIndex = -1;
  Data->ShowCategory(-1);
  // The Mapa page's theme lists are forgotten along with the category.
  MapPageWidget->ForgetThemes();
  UpdateCommands();
}

void TBrowserForm::ShowWithResults() { MapPageWidget->ShowWithResults(); }

void TBrowserForm::ShowWithoutResults() { MapPageWidget->ShowWithoutResults(); }

void TBrowserForm::UpdateCommands() {
  const int index = Cat >= 0 ? Editor.Project().CurrentIndex[Cat] : -1;
  Data->SetCommands(BrowserCommands(Editor.Project(), Cat, index));
}

void TBrowserForm::ProjectEdited(const TChangeSet& changes) {
  if (Cat < 0) return;
  // A changed list is reloaded whole; otherwise the rows are refreshed once if any changed object
  // belongs to the category shown.
  if (changes.ListChanged(Cat)) {
    Data->Model()->Reload();
  } else {
    for (const auto& [cat, object] : changes.Objects)
      if (cat == Cat) {
        Data->Model()->RefreshRows();
        break;
      }
  }
  const TProject& p = Editor.Project();
  int index = p.CurrentIndex[Cat];
  // An index outside the list is treated as none.
  if (index < -1 || index >= p.Lists[Cat].Count()) index = -1;
  // The history brought back another current object: every window hears of
  // it. The same place keeps its windows, which follow the edit themselves.
  if (index != ShownIndex) {
    // The main window's SelectObject reaches SelectObject here, which shows the item and updates
    // the commands, so nothing more is done.
    Main.SelectObject(Cat, index);
    return;
  }
  // After a reload the same index must be selected again in the list.
  if (changes.ListChanged(Cat)) Data->ShowItem(index);
  // Adding a node can enable the link commands.
  UpdateCommands();
}

void TBrowserForm::Move(int delta) {
  if (Cat < 0) return;
  // The move goes through the editor's history with the current object's index, which is -1 when
  // nothing is current.
  MoveBrowserItem(Editor.History(), Cat, Editor.Project().CurrentIndex[Cat], delta);
}

void TBrowserForm::Sort() {
  if (Cat >= 0) SortBrowserItems(Editor.History(), Cat);
}

}  // namespace nimb
