// The desktop side of the undo history: the "Deshacer" and "Rehacer"
// commands and one signal that tells every window what an edit, an undo or
// a redo changed. Windows change the project only through the history this
// object holds, and follow it through Changed.
#pragma once

#include <QObject>

#include "editing/Uundo.h"

class QAction;

namespace nimb {

class TProject;

class TProjectEditor : public QObject {
  Q_OBJECT
 public:
  explicit TProjectEditor(TProject& project, QObject* parent = nullptr);

  TEditHistory& History() { return EditHistory; }
  TProject& Project() { return EditHistory.Project(); }

  // Menu and toolbar commands, named after the edit they act on.
  QAction* UndoAction() const { return ActUndo; }
  QAction* RedoAction() const { return ActRedo; }

  // A new or opened project: nothing to undo, nothing changed.
  void Reset();
  // Refreshes the commands' names and enabling (after SetClean and the like).
  void UpdateActions();

 signals:
  void Changed(const nimb::TChangeSet& changes);

 private:
  TEditHistory EditHistory;
  QAction* ActUndo = nullptr;
  QAction* ActRedo = nullptr;
};

}  // namespace nimb
