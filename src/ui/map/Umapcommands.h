// The map's tools and commands as actions: the "Mapa" and "Objetos"
// toolbars, whose tool buttons form one group that may also be all up,
// and the items the main window's menus take (selection tools, pan and
// zoom, group edit and delete, map dimensions). The actions follow the
// map: its tool, its zoom depth, its selection and its region.
#pragma once

#include <QObject>
#include <functional>
#include <map>

class QAction;
class QActionGroup;
class QToolBar;
class QWidget;

namespace nimb {

class TMapForm;

class TMapCommands : public QObject {
  Q_OBJECT
 public:
  TMapCommands(TMapForm& map, QWidget* parent);

  QToolBar* MapToolbar() const { return MapBar; }
  QToolBar* ObjectToolbar() const { return ObjectBar; }
  // The action of a map tool or command code, or of an object category to add.
  QAction* Action(int code) const;
  QAction* GroupEditAction() const { return ActGroupEdit; }
  QAction* GroupDeleteAction() const { return ActGroupDelete; }
  QAction* DimensionsAction() const { return ActDimensions; }

  // Run before the group dialogs open (the main window hides the property editor).
  std::function<void()> BeforeGroupDialog;

 private:
  QAction* AddTool(int code, const char* text, const char* hint, const char* icon, bool checkable);
  // Checks the current tool's button and enables what the map allows.
  void Update();

  TMapForm& Map;
  QToolBar* MapBar = nullptr;
  QToolBar* ObjectBar = nullptr;
  QActionGroup* Tools = nullptr;
  std::map<int, QAction*> Actions;
  QAction* ActGroupEdit = nullptr;
  QAction* ActGroupDelete = nullptr;
  QAction* ActDimensions = nullptr;
};

}  // namespace nimb
