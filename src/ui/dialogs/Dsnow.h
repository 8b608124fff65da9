// The snow pack dialog: the melt and depth properties of the plowable,
// impervious and pervious surfaces, the plowable fraction, and the snow
// removal parameters. It edits a copy and never changes the project.
#pragma once

#include <QDialog>
#include <array>
#include <string>

#include "editing/Usnowdata.h"

class QLineEdit;
class QTabWidget;

namespace nimb {

class TGridEditFrame;
class TNumEdit;

class TSnowpackForm : public QDialog {
 public:
  // The project is only read, for the name check.
  explicit TSnowpackForm(const TProject& project, QWidget* parent = nullptr);

  // The snow pack at `index` in the project's list (-1 for a new one).
  void LoadData(int index, const std::string& name, const TSnowpack& pack);
  std::string Name() const;
  bool Modified() const;
  void UnloadData(TSnowpack& pack) const;

  void accept() override;

  QLineEdit* NameEdit() const { return NameBox; }
  TGridEditFrame* Table() const { return Grid; }
  QLineEdit* PlowableEdit() const;
  QLineEdit* RemovalEdit(int k) const;
  QLineEdit* SubcatchEdit() const { return SubcatchBox; }
  QTabWidget* Pages() const { return Tabs; }

 private:
  TSnowpackData Data() const;

  const TProject& Project;
  int Index = -1;
  bool Changed = false;
  QLineEdit* NameBox;
  QTabWidget* Tabs;
  TGridEditFrame* Grid;
  TNumEdit* PlowableBox;
  std::array<TNumEdit*, SNOW_REMOVALS> RemovalBoxes{};
  QLineEdit* SubcatchBox;
};

}  // namespace nimb
