// The time pattern dialog: name, kind, description and the table of
// multipliers labelled by month, week day or hour. It edits a copy of a
// pattern and never changes the project.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "model/Udataobjects.h"

class QComboBox;
class QLineEdit;

namespace nimb {

class TGridEditFrame;
class TProject;

class TPatternForm : public QDialog {
 public:
  // The project is only read, for the name check.
  explicit TPatternForm(const TProject& project, QWidget* parent = nullptr);

  // The pattern at `index` in the project's list (-1 for a new one).
  void LoadData(int index, const std::string& name, const TPattern& pattern);
  std::string Name() const;
  // Every accepted pattern counts as changed.
  bool Modified() const { return result() == QDialog::Accepted; }
  void UnloadData(TPattern& pattern) const;

  void accept() override;
  // Sets the kind: its number of rows and their labels; empty
  // multipliers become "1.0".
  void SetPatternType(int patternType);

  QLineEdit* NameEdit() const { return NameBox; }
  QLineEdit* DescriptionEdit() const { return DescBox; }
  QComboBox* TypeBox() const { return Type; }
  TGridEditFrame* Table() const { return Grid; }

 private:
  std::vector<std::string> Factors() const;

  const TProject& Project;
  int Index = -1;
  QLineEdit* NameBox;
  QLineEdit* DescBox;
  QComboBox* Type;
  TGridEditFrame* Grid;
};

}  // namespace nimb
