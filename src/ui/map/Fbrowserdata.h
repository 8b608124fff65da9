// The browser's "Datos" page: the tree of object categories above the list
// of the chosen category's objects and the toolbar that adds, deletes,
// edits, moves and sorts them. The page only shows and asks: the browser
// (TBrowserForm) decides what a choice or a command does.
#pragma once

#include <QWidget>

#include "map/Ubrowser.h"

class QAction;
class QLabel;
class QListView;
class QSplitter;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace nimb {

class TProject;
class TObjectListModel;

class TDataBrowserPage : public QWidget {
  Q_OBJECT
 public:
  TDataBrowserPage(const TProject& project, QWidget* parent = nullptr);

  // Shows a category: its tree node chosen, its caption above the list and
  // its objects in the list (-1: an empty list under the chosen group).
  void ShowCategory(int cat);
  // Makes a row the list's current one (-1: none).
  void ShowItem(int index);
  void SetCommands(const TBrowserCommands& commands);

  TObjectListModel* Model() const { return ListModel; }
  QTreeWidget* Tree() const { return CategoryTree; }
  QListView* List() const { return ObjectList; }
  QSplitter* Splitter() const { return PageSplitter; }
  // Height of the tree above the list.
  int Split() const;
  void SetSplit(int height);

 signals:
  // A tree node was chosen (-1 for a group node).
  void CategoryChosen(int cat);
  void ItemChosen(int index);
  void AddRequested();
  void DeleteRequested();
  void EditRequested();
  void MoveRequested(int delta);
  void SortRequested();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildTree();
  QAction* AddCommand(const char* icon, const char* text, const char* name);

  TObjectListModel* ListModel = nullptr;
  QSplitter* PageSplitter = nullptr;
  QTreeWidget* CategoryTree = nullptr;
  QLabel* ListTitle = nullptr;
  QListView* ObjectList = nullptr;
  QToolBar* Commands = nullptr;
  QAction* ActAdd = nullptr;
  QAction* ActDelete = nullptr;
  QAction* ActEdit = nullptr;
  QAction* ActUp = nullptr;
  QAction* ActDown = nullptr;
  QAction* ActSort = nullptr;
  QTreeWidgetItem* NodeItems[BROWSER_NODES] = {};
  // Set while the page itself changes the tree or list, so that only the
  // user's choices are reported.
  bool Updating = false;
};

}  // namespace nimb
