// The unit hydrograph dialog: a group's name and rain gage, and for each
// month (or all months) the R, T, K values of the short, medium and long
// term responses with their initial abstractions. It edits a copy and
// never changes the project.
#pragma once

#include <QDialog>
#include <string>

#include "model/Udataobjects.h"

class QComboBox;
class QLineEdit;
class QTabWidget;

namespace nimb {

class TGridEditFrame;
class TProject;

class TUnitHydForm : public QDialog {
 public:
  // The project is only read, for the name check and its rain gages.
  explicit TUnitHydForm(const TProject& project, QWidget* parent = nullptr);

  // The group at `index` in the project's list (-1 for a new one).
  void LoadData(int index, const std::string& name, const THydrograph& group);
  std::string Name() const;
  bool Modified() const;
  void UnloadData(THydrograph& group);

  // Keeps the tables of the month shown and shows another one.
  void ShowMonth(int month);

  void accept() override;

  QLineEdit* NameEdit() const { return NameBox; }
  QComboBox* GageBox() const { return Gage; }
  QComboBox* MonthBox() const { return Month; }
  TGridEditFrame* HydrographTable() const { return UhGrid; }
  TGridEditFrame* AbstractionTable() const { return IaGrid; }

 private:
  void KeepMonth();

  const TProject& Project;
  int Index = -1;
  int Shown = 0;
  bool Changed = false;
  THydrograph Work;
  QLineEdit* NameBox;
  QComboBox* Gage;
  QComboBox* Month;
  QTabWidget* Tabs;
  TGridEditFrame* UhGrid;
  TGridEditFrame* IaGrid;
};

}  // namespace nimb
