// The statistics selection dialog: one window, kept on top, that asks for
// the object, variable, time period, statistic and event thresholds of an
// event statistics report and hands the request on for the report window
// to open.
#pragma once

#include <QDialog>

#include "results/Ustats.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace nimb {

class TProject;

class TStatsSelectForm : public QDialog {
  Q_OBJECT
 public:
  explicit TStatsSelectForm(TProject& project, QWidget* parent = nullptr);

  // Fills the choices from the results and the user's selected object.
  void Setup();
  // Puts the user's selected object into the object box; an error when it
  // is not of the chosen category.
  bool TakeCurrentObject();
  // The request the choices make; false (with a message) when a number
  // does not read.
  bool MakeSelection(TStatsSelection& selection) const;
  // Checks the choices; when they pass, hides the dialog and emits
  // StatsRequested. Otherwise the error is shown and the dialog stays.
  void accept() override;

  QComboBox* CategoryBox() const { return Category; }
  QComboBox* ObjectBox() const { return Object; }
  QToolButton* ObjectButton() const { return ObjectBtn; }
  QComboBox* VariableBox() const { return Variable; }
  QComboBox* PeriodBox() const { return Period; }
  QComboBox* StatisticBox() const { return Statistic; }
  QLabel* ValueLabel() const { return MinValueLabel; }
  QLineEdit* MinValueEdit() const { return MinValue; }
  QLineEdit* MinVolumeEdit() const { return MinVolume; }
  QLineEdit* SeparationEdit() const { return Separation; }

 signals:
  void StatsRequested(const nimb::TStatsSelection& selection);

 private:
  void CategoryChanged();
  void VariableChanged();
  void PeriodChanged();

  TProject& Project;
  QComboBox* Category = nullptr;
  QComboBox* Object = nullptr;
  QToolButton* ObjectBtn = nullptr;
  QComboBox* Variable = nullptr;
  QComboBox* Period = nullptr;
  QComboBox* Statistic = nullptr;
  QLabel* MinValueLabel = nullptr;
  QLineEdit* MinValue = nullptr;
  QLineEdit* MinVolume = nullptr;
  QLineEdit* Separation = nullptr;
};

// Shows the one statistics selection dialog of the main window; null
// without a main window. An accepted request opens a report window.
TStatsSelectForm* ShowStatsSelection();

}  // namespace nimb
