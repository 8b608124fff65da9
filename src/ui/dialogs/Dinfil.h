// The infiltration dialog: the parameters of one infiltration model in a
// property grid, with the model above it. It edits a subcatchment's
// parameters, a storage unit's seepage (always Green-Ampt) or the default
// set of new subcatchments, where the model may be changed too.
#pragma once

#include "dialogs/Dpropgrid.h"

class QComboBox;

namespace nimb {

class TInfilForm : public TPropGridForm {
 public:
  explicit TInfilForm(QWidget* parent = nullptr);

  // The model keyword (letter case ignored) whose rows are shown.
  void SetModel(const std::string& model);
  // The parameter texts and whether the model may be changed.
  void LoadData(const std::vector<std::string>& params, bool modelChangeable);
  // Each non-blank value replaces its parameter.
  void UnloadData(std::vector<std::string>& params) const;
  std::string Model() const;
  bool Modified() const;

  QComboBox* ModelBox() const { return ModelList; }

  void accept() override;

 private:
  void ShowModel(const std::vector<std::string>& params);

  QComboBox* ModelList;
  bool ModelChanged = false;
};

}  // namespace nimb
