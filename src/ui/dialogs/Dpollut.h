// The pollutant dialog: the name and the nine values of a pollutant in a
// property grid. It edits a copy and never changes the project.
#pragma once

#include "dialogs/Dpropgrid.h"
#include "model/Udataobjects.h"

namespace nimb {

class TProject;

class TPollutantForm : public TPropGridForm {
 public:
  // The project is only read, for the name check.
  explicit TPollutantForm(const TProject& project, QWidget* parent = nullptr);

  // The pollutant at `index` in the project's list (-1 for a new one).
  void LoadData(int index, const std::string& name, const TPollutant& pollutant);
  std::string Name() const;
  bool Modified() const;
  void UnloadData(TPollutant& pollutant) const;

  void accept() override;

 private:
  const TProject& Project;
  int Index = -1;
};

}  // namespace nimb
