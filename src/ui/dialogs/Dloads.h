// The initial buildup dialog of a subcatchment: one row per pollutant of
// the project with the buildup present at the start of a run.
#pragma once

#include "dialogs/Dpropgrid.h"
#include "model/Udataobjects.h"

namespace nimb {

class TProject;

class TInitLoadingsForm : public TPropGridForm {
 public:
  // The project is only read, for its pollutants.
  explicit TInitLoadingsForm(const TProject& project, QWidget* parent = nullptr);

  // The subcatchment's ID and its "pollutant=value" entries.
  void LoadData(const std::string& subcatchId, const TStringList& initLoadings);
  // The entries of the values above 0; returns how many there are.
  int UnloadData(TStringList& initLoadings) const;
  bool Modified() const;

  void accept() override;

 private:
  std::vector<std::string> Pollutants;
};

}  // namespace nimb
