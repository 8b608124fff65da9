// The aquifer dialog: the name and the twelve values of an aquifer in a
// property grid. It edits a copy and never changes the project.
#pragma once

#include "dialogs/Dpropgrid.h"
#include "model/Udataobjects.h"

namespace nimb {

class TProject;

class TAquiferForm : public TPropGridForm {
 public:
  // The project is only read, for the name check.
  explicit TAquiferForm(const TProject& project, QWidget* parent = nullptr);

  // The aquifer at `index` in the project's list (-1 for a new one).
  void LoadData(int index, const std::string& name, const TAquifer& aquifer);
  std::string Name() const;
  bool Modified() const;
  void UnloadData(TAquifer& aquifer) const;

  void accept() override;

 private:
  const TProject& Project;
  int Index = -1;
};

}  // namespace nimb
