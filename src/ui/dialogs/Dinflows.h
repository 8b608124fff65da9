// The inflows dialog of a node: direct inflows, dry-weather inflows with
// their time patterns, and the unit hydrograph group of rainfall-dependent
// inflow, each page showing one constituent at a time. It edits a copy of
// the node's inflows and never changes the project.
#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "editing/Uinflowsdata.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QToolButton;

namespace nimb {

class TProject;

class TInflowsForm : public QDialog {
 public:
  // The project is only read: the constituents' units and the series,
  // patterns and unit hydrographs the drop-downs offer.
  explicit TInflowsForm(const TProject& project, QWidget* parent = nullptr);

  void LoadData(const std::string& nodeId, const TNodeInflows& inflows);
  // After acceptance: the inflows with the last constituent shown on each
  // page stored.
  const TNodeInflows& Data() const { return Tables; }
  // Set by any edit of a box or drop-down (not by choosing a constituent).
  bool Modified() const { return IsModified; }

  void accept() override;

  // Opens the dialog of the data object of category `cat` named `name` (a
  // new one when none has it); true when it was accepted, with the name it
  // was given. Only the edit buttons of the given categories are offered.
  using TObjectEditor = std::function<bool(int cat, std::string& name)>;
  void SetObjectEditor(TObjectEditor editor, const std::vector<int>& categories);

  // Shows a constituent on the direct or dry-weather page, storing the one
  // shown before.
  void ShowDirect(int constituent);
  void ShowDryWeather(int constituent);

  QTabWidget* Pages() const { return PageTabs; }
  QComboBox* DirectConstituentBox() const { return DirectItem; }
  QLineEdit* BaselineEdit() const { return Baseline; }
  QComboBox* BaselinePatternBox() const { return BaselinePattern; }
  QComboBox* SeriesBox() const { return Series; }
  QLineEdit* ScaleEdit() const { return Scale; }
  QComboBox* TypeBox() const { return Type; }
  QLineEdit* MassFactorEdit() const { return MassFactor; }
  QComboBox* DryConstituentBox() const { return DryItem; }
  QLineEdit* AverageEdit() const { return Average; }
  QLabel* AverageUnit() const { return AverageUnits; }
  QComboBox* DryPatternBox(int k) const { return DryPatterns[k]; }
  QComboBox* UnitHydrographBox() const { return UnitHydrograph; }
  QLineEdit* AreaEdit() const { return Area; }
  QLabel* AreaUnit() const { return AreaUnits; }
  // The edit button beside a drop-down of data objects.
  QToolButton* EditButton(QComboBox* box) const;

 protected:
  // A double click in a drop-down of data objects edits the named object.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* DirectPage();
  QWidget* DryWeatherPage();
  QWidget* HydrographPage();
  // A drop-down of the IDs of a category that also takes typed names,
  // with its edit and clear buttons, in one row.
  QWidget* NewObjectRow(QComboBox*& box, int cat, const QString& editHint, const QString& clearHint);
  QWidget* NewValueRow(QLineEdit* box, const QString& clearHint);
  void FillItems(QComboBox* box, int cat);
  void EditObject(QComboBox* box);
  void StoreDirect();
  void StoreDryWeather();
  void Changed();

  struct TObjectRow {
    QComboBox* Box;
    int Cat;
    QToolButton* Edit;
  };

  const TProject& Project;
  TNodeInflows Tables;
  int DirectShown = -1;
  int DryShown = -1;
  bool Showing = false;
  bool IsModified = false;
  TObjectEditor ObjectEditor;
  std::vector<TObjectRow> ObjectRows;
  QTabWidget* PageTabs;
  QComboBox* DirectItem = nullptr;
  QLineEdit* Baseline = nullptr;
  QComboBox* BaselinePattern = nullptr;
  QComboBox* Series = nullptr;
  QLineEdit* Scale = nullptr;
  QLabel* TypeLabel = nullptr;
  QComboBox* Type = nullptr;
  QLabel* MassLabel = nullptr;
  QLineEdit* MassFactor = nullptr;
  QComboBox* DryItem = nullptr;
  QLineEdit* Average = nullptr;
  QLabel* AverageUnits = nullptr;
  std::array<QComboBox*, 4> DryPatterns{};
  QComboBox* UnitHydrograph = nullptr;
  QLineEdit* Area = nullptr;
  QLabel* AreaUnits = nullptr;
};

}  // namespace nimb
