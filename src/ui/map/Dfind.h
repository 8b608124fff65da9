// The find window ("Buscador del plano"): finds a subcatchment, node or
// link by its ID, brings it into view, has it selected and lists its
// neighbours, any of which can be found in turn. It stays on top, follows
// the selection while it exists, and Escape hides it.
#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;

namespace nimb {

class TMapForm;
class TProject;

class TFindForm : public QDialog {
  Q_OBJECT
 public:
  TFindForm(TProject& project, TMapForm& map, QWidget* parent = nullptr);

  QComboBox* KindBox() const { return Kind; }
  QLineEdit* IdField() const { return Id; }
  QLabel* ListCaption() const { return Caption; }
  QListWidget* Neighbours() const { return List; }

  // "&Iniciar" or Enter: finds the ID among the objects of the kind.
  void Find();
  // Finds a neighbour picked from the list; the kind and ID stay.
  void PickNeighbour(const QString& id);
  // A subcatchment, node or link became the current object elsewhere.
  void FollowSelection(int cat, int index);
  // Puts an ID into the field (the status report's find command).
  void SetIdText(const QString& id);

 signals:
  // The object found is to become the current one.
  void SelectRequested(int cat, int index);

 private:
  // Brings the object into view (or says it is not on the map) and asks
  // for it to be selected.
  void ShowObject(int cat, int index);
  void KindChanged();

  TProject& Project;
  TMapForm& Map;
  QComboBox* Kind = nullptr;
  QLineEdit* Id = nullptr;
  QLabel* Caption = nullptr;
  QListWidget* List = nullptr;
  // True while a neighbour is shown, so that its selection leaves the fields alone.
  bool Picking = false;
};

}  // namespace nimb
