// The climatology dialog: the sources of temperature, evaporation and
// wind speed, the snowmelt parameters and the areal depletion curves of
// the project. It edits a copy and never changes the project.
#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <string>

#include "model/Uoptions.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;

namespace nimb {

class TGridEditFrame;
class TNumEdit;
class TProject;

class TClimatologyForm : public QDialog {
 public:
  enum : int { TEMPERATURE_PAGE, EVAPORATION_PAGE, WIND_PAGE, SNOWMELT_PAGE, DEPLETION_PAGE };

  // The project is only read, for its series and patterns.
  explicit TClimatologyForm(const TProject& project, QWidget* parent = nullptr);

  void LoadData(const TClimatology& climate, int page);
  // Nothing is checked: every OK stores what the pages hold.
  void UnloadData(TClimatology& climate) const;
  bool Modified() const;

  // Opens the dialog of a time series or pattern by name (a new one when
  // none has it); true when it was accepted, `name` then the object's.
  std::function<bool(int cat, std::string& name)> OnEditObject;

  // Chooses the evaporation source (an EVAP_ code) as its button does.
  void ChooseEvaporation(int evapType);
  // Fills a column of the depletion table with a preset curve (0 the
  // impervious column, 1 the pervious one).
  void SetDepletion(int column, bool natural);

  QTabWidget* Pages() const { return Tabs; }
  QRadioButton* TempButton(int source) const { return TempSources[static_cast<std::size_t>(source)]; }
  QComboBox* TempSeriesBox() const { return TempSeries; }
  QLineEdit* TempFileEdit() const { return TempFile; }
  QCheckBox* StartDateCheck() const { return StartCheck; }
  QLineEdit* StartDateEdit() const { return StartDate; }
  QRadioButton* EvapButton(int evapType) const;
  QLineEdit* EvapConstantEdit() const;
  QComboBox* EvapSeriesBox() const { return EvapSeries; }
  TGridEditFrame* EvapTable(int half) const { return EvapTables[static_cast<std::size_t>(half)]; }
  QLabel* EvapTableCaption() const { return EvapCaption; }
  QComboBox* RecoveryBox() const { return Recovery; }
  QRadioButton* WindMonthlyButton() const { return WindMonthly; }
  TGridEditFrame* WindTable(int half) const { return WindTables[static_cast<std::size_t>(half)]; }
  QLineEdit* MeltEdit(int k) const;
  TGridEditFrame* DepletionTable() const { return Depletion; }

 private:
  QWidget* NewTemperaturePage();
  QWidget* NewEvaporationPage();
  QWidget* NewWindPage();
  QWidget* NewSnowmeltPage();
  QWidget* NewDepletionPage();
  void ShowEvapTables();
  void EditObject(int cat, QComboBox* box);
  void BrowseClimateFile();

  const TProject& Project;
  // The values loaded, which the month tables go back to.
  TClimatology Loaded;
  bool Changed = false;
  QString Folder;
  QTabWidget* Tabs;
  std::array<QRadioButton*, 3> TempSources{};
  QComboBox* TempSeries;
  QLineEdit* TempFile;
  QCheckBox* StartCheck;
  QLineEdit* StartDate;
  std::array<QRadioButton*, 5> EvapSources{};
  TNumEdit* EvapConstant;
  QComboBox* EvapSeries;
  QWidget* EvapTableBox;
  QLabel* EvapCaption;
  std::array<TGridEditFrame*, 2> EvapTables{};
  QComboBox* Recovery;
  QRadioButton* WindFromFile;
  QRadioButton* WindMonthly;
  std::array<TGridEditFrame*, 2> WindTables{};
  std::array<TNumEdit*, 6> MeltBoxes{};
  TGridEditFrame* Depletion;
};

}  // namespace nimb
