// The external tools dialogs: the list of tools ("Extensiones") and the
// properties of one tool ("Propiedades de las Extensiones"). Both edit
// ToolList directly; the list dialog tells when the menu must follow.
#pragma once

#include <QDialog>

#include "shell/Utools.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

namespace nimb {

class TToolPropertiesForm : public QDialog {
  Q_OBJECT
 public:
  explicit TToolPropertiesForm(QWidget* parent = nullptr);
  void LoadTool(const TTool& tool);
  TTool UnloadTool() const;

  QLineEdit* NameEdit() const { return NameBox; }
  QLineEdit* ProgramEdit() const { return ProgramBox; }
  QLineEdit* FolderEdit() const { return FolderBox; }
  QLineEdit* ParametersEdit() const { return ParamsBox; }
  QListWidget* Macros() const { return MacroList; }
  QCheckBox* DisableCheck() const { return DisableBox; }
  QCheckBox* UpdateCheck() const { return UpdateBox; }
  // Appends the selected macro and a blank to the folder (0) or the
  // parameter line (1).
  void AddSelectedMacro(int target);

  // Refuses an empty name or program with a warning.
  void accept() override;

 private:
  QLineEdit* NameBox = nullptr;
  QLineEdit* ProgramBox = nullptr;
  QLineEdit* FolderBox = nullptr;
  QLineEdit* ParamsBox = nullptr;
  QListWidget* MacroList = nullptr;
  QCheckBox* DisableBox = nullptr;
  QCheckBox* UpdateBox = nullptr;
};

class TToolsForm : public QDialog {
  Q_OBJECT
 public:
  explicit TToolsForm(QWidget* parent = nullptr);

  QListWidget* ToolNames() const { return NameList; }
  void AddTool();
  void DeleteTool();
  void EditTool();
  void MoveSelected(int delta);

 signals:
  // ToolList changed: the menu items are rebuilt from it.
  void ToolsChanged();

 private:
  void FillList(int selected);
  void UpdateButtons();
  // Runs the properties dialog on the tool; true on OK.
  bool RunProperties(TTool& tool);

  QListWidget* NameList = nullptr;
  QPushButton* DeleteBtn = nullptr;
  QPushButton* EditBtn = nullptr;
  QToolButton* UpBtn = nullptr;
  QToolButton* DownBtn = nullptr;
};

}  // namespace nimb
