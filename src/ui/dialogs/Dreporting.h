// The reporting options window: a modeless window with a page for
// subcatchments, nodes and links, each with its "all" box and the list of
// the objects that get detailed results. It shows the project's report
// selection, changes it only through undoable commands, and follows every
// edit, undo and redo.
#pragma once

#include <QDialog>
#include <array>

#include "editing/Uundo.h"

class QCheckBox;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace nimb {

class TProjectEditor;

class TReportingForm : public QDialog {
  Q_OBJECT
 public:
  TReportingForm(TProjectEditor& editor, QWidget* parent = nullptr);

  // The object the user has selected (category -1 for none): "Añadir"
  // takes it.
  void SetCurrentObject(int cat, int index);
  // "Añadir": the selected object to the page's list, when it is of the
  // page's kind (otherwise a message); "Borrar" the selected entry;
  // "Limpiar" every entry.
  void AddObject();
  void DeleteId();
  void ClearIds();
  // Shows the project's selection.
  void Refresh();

  QTabWidget* Pages() const { return PageTabs; }
  QCheckBox* AllBox(int kind) const { return All[kind]; }
  QListWidget* IdList(int kind) const { return Ids[kind]; }
  QPushButton* AddButton(int kind) const { return AddBtn[kind]; }
  QPushButton* DeleteButton(int kind) const { return DeleteBtn[kind]; }
  QPushButton* ClearButton(int kind) const { return ClearBtn[kind]; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ProjectEdited(const TChangeSet& changes);
  void UpdateButtons(int kind);
  int Kind() const;

  TProjectEditor& Editor;
  int CurrentCat = -1;
  int CurrentIndex = -1;
  QTabWidget* PageTabs;
  std::array<QCheckBox*, 3> All{};
  std::array<QListWidget*, 3> Ids{};
  std::array<QPushButton*, 3> AddBtn{};
  std::array<QPushButton*, 3> DeleteBtn{};
  std::array<QPushButton*, 3> ClearBtn{};
};

}  // namespace nimb
