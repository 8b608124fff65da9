// The land use dialog of a subcatchment: one row per land use of the
// project with the percent of the subcatchment's area it covers.
#pragma once

#include "dialogs/Dpropgrid.h"
#include "model/Udataobjects.h"

namespace nimb {

class TProject;

class TSubLandUsesForm : public TPropGridForm {
 public:
  // The project is only read, for its land uses.
  explicit TSubLandUsesForm(const TProject& project, QWidget* parent = nullptr);

  // The subcatchment's "land use=percent" entries.
  void LoadData(const TStringList& coverages);
  // The entries of the shares above 0; returns how many there are.
  int UnloadData(TStringList& coverages) const;
  bool Modified() const;

  void accept() override;

 private:
  std::vector<std::string> Landuses;
};

}  // namespace nimb
