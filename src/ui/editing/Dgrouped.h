// The group editor ("Editor de Grupos"): sets, multiplies or adds to one
// property of every object of a kind inside the map's region, optionally
// only for objects with a given tag. "Aceptar" applies the edit as one
// undoable step and asks whether to go on editing.
#pragma once

#include <QDialog>
#include <functional>

#include "editing/Ugroupedit.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace nimb {

class TEditHistory;
class TMapIndex;
class TTextFilter;

class TGroupEditForm : public QDialog {
  Q_OBJECT
 public:
  TGroupEditForm(TEditHistory& history, TMapIndex& index, const TMapRegion& region, QWidget* parent = nullptr);

  // The dialog behind a property edited by a dialog (land uses,
  // groundwater, conduit shape): fills the edit's values and returns true
  // on OK. Without one the property's "..." button is disabled.
  using TDialogEditor = std::function<bool(TGroupEdit& edit, const TGroupProperty& property)>;
  void SetDialogEditor(TDialogEditor editor);

  QComboBox* KindBox() const { return Kind; }
  QCheckBox* TagCheck() const { return UseTag; }
  QLineEdit* TagEdit() const { return Tag; }
  QComboBox* PropertyBox() const { return Property; }
  QComboBox* OperationBox() const { return Operation; }
  QLabel* ReplaceLabel() const { return ReplaceOnly; }
  QLineEdit* ValueEdit() const { return Value; }
  QPushButton* DialogButton() const { return Ellipsis; }
  // Objects changed by the edits made so far.
  int Changed() const { return ChangedCount; }

  // Checks the value, applies the edit, reports how many objects changed
  // and closes unless the user goes on editing.
  void accept() override;

 private:
  void FillProperties();
  void PropertyChosen();
  void OperationChosen();
  TGroupProperty Current() const;
  TGroupEdit Request() const;
  // Applies the edit and asks whether to go on.
  void Apply(const TGroupEdit& edit);
  void EditByDialog();

  TEditHistory& History;
  TMapIndex& Index;
  TMapRegion Region;
  TDialogEditor DialogEditor;
  std::vector<TGroupProperty> Properties;
  int ChangedCount = 0;
  QComboBox* Kind = nullptr;
  QCheckBox* UseTag = nullptr;
  QLineEdit* Tag = nullptr;
  QComboBox* Property = nullptr;
  QComboBox* Operation = nullptr;
  QLabel* ReplaceOnly = nullptr;
  QLineEdit* Value = nullptr;
  TTextFilter* ValueFilter = nullptr;
  QPushButton* Ellipsis = nullptr;
};

}  // namespace nimb
