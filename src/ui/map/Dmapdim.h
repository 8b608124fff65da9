// The map dimensions dialog ("Dimensiones del Mapa"): the corners of the
// map's extent, its units, the extent of the data in one click, and
// whether conduit lengths and subcatchment areas are computed again from
// the map (offered while automatic lengths are on).
#pragma once

#include <QDialog>
#include <array>

#include "map/Umapdims.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace nimb {

class TProject;

class TMapDimensionsForm : public QDialog {
  Q_OBJECT
 public:
  // Fields: lower-left X and Y, upper-right X and Y.
  enum : int { fdLowerX = 0, fdLowerY = 1, fdUpperX = 2, fdUpperY = 3 };

  TMapDimensionsForm(const TProject& project, QWidget* parent = nullptr);

  QLineEdit* Field(int k) const { return Fields[static_cast<std::size_t>(k)]; }
  QRadioButton* UnitButton(int units) const { return Units[static_cast<std::size_t>(units)]; }
  QCheckBox* RecomputeCheck() const { return Recompute; }

  // "Dimensiones Automáticas": the extent of the data (and of a placed backdrop).
  void AutoDimensions();
  // Checks the four fields; closes only when they make an extent.
  void accept() override;
  // The extent and units entered; whether lengths and areas are to be
  // computed again.
  void UnloadData(TMapDimensions& dims, bool& recompute) const;

 private:
  int ChosenUnits() const;
  void ShowCorners(TWorldPoint lowerLeft, TWorldPoint upperRight, int digits);

  const TProject& Project;
  std::array<QLineEdit*, 4> Fields{};
  std::array<QRadioButton*, 4> Units{};
  QCheckBox* Recompute = nullptr;
};

}  // namespace nimb
