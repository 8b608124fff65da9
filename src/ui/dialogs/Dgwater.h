// The groundwater dialog of a subcatchment: its aquifer, receiving node
// and the flow expressions' coefficients in a property grid. It edits a
// copy of the subcatchment's groundwater texts; in group mode every value
// starts as "*" (left unchanged).
#pragma once

#include "dialogs/Dpropgrid.h"
#include "model/Udataobjects.h"

namespace nimb {

class TProject;

class TGroundWaterForm : public TPropGridForm {
 public:
  // The project is only read, for its aquifers.
  explicit TGroundWaterForm(const TProject& project, QWidget* parent = nullptr);

  void LoadData(const TStringList& gwParams);
  // Every value "*", for a group of subcatchments.
  void LoadGroup();
  // All ten texts, or none when the aquifer name is blank.
  TStringList UnloadData() const;
  bool Modified() const;

  void accept() override;

 private:
  std::vector<TPropRecord> RowsWithAquifers() const;

  const TProject& Project;
};

}  // namespace nimb
