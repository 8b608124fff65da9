// The land use dialog: the general page (name, description, street
// sweeping) and, per pollutant of the project, the buildup and washoff
// functions, each page a property grid. It never changes the project: it
// gives back the land use it built.
#pragma once

#include "dialogs/Dpropgrid.h"
#include "editing/Uqualdata.h"

class QComboBox;
class QLabel;
class QTabBar;
class QWidget;

namespace nimb {

class TProject;

class TLanduseForm : public TPropGridForm {
 public:
  enum : int { GENERAL_PAGE = 0, BUILDUP_PAGE = 1, WASHOFF_PAGE = 2 };

  // The project is only read, for the name check and its pollutants.
  explicit TLanduseForm(const TProject& project, QWidget* parent = nullptr);

  // Land use `index` of the project (-1 for a new one).
  void LoadData(int index);
  std::string Name() const;
  bool Modified() const;
  // The general values and one buildup/washoff set per pollutant.
  void UnloadData(TLanduse& landuse);

  void ShowPage(int page);
  void ShowPollutant(int pollutant);
  QTabBar* Tabs() const { return TabBar; }
  QComboBox* PollutantBox() const { return PollutantList; }
  QLabel* NoPollutantsLabel() const { return NoPollutants; }

  void accept() override;

 private:
  // Puts the grid's values back where they came from.
  void KeepGridValues();
  std::vector<std::string>* PageValues();

  const TProject& Project;
  int Index = -1;
  TLanduseData Data;
  int Page = GENERAL_PAGE;
  int Pollutant = 0;
  bool AnyModified = false;
  QTabBar* TabBar;
  QWidget* PollutantRow;
  QComboBox* PollutantList;
  QLabel* NoPollutants;
};

}  // namespace nimb
