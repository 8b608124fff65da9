// The run window: writes the run file and drives the engine behind a
// progress page with stop and minimise buttons, then shows how the run
// ended with the continuity errors.
#pragma once

#include <QDialog>

#include "simulation/Usimul.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QGroupBox;

namespace nimb {

class TProject;

class TSimulationForm : public QDialog {
  Q_OBJECT
 public:
  TSimulationForm(const TProject& project, const TEngineApi& engine, QWidget* parent = nullptr);

  // Runs the simulation now (normally done when the window is first shown).
  void Execute();

  QLabel* StatusLabel = nullptr;
  QPushButton* StopBtn = nullptr;
  QPushButton* MinimizeBtn = nullptr;
  QPushButton* OKBtn = nullptr;
  QGroupBox* ErrorBox = nullptr;
  QLabel* ErrNames[3] = {};
  QLabel* ErrValues[3] = {};
  QLabel* PcntValueLabel = nullptr;
  QLabel* DaysPanel = nullptr;
  QLabel* HoursPanel = nullptr;
  QStackedWidget* Pages = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void ShowOutcome(const TRunSummary& run);
  void UpdateProgress(double elapsedDays);

  const TProject& Project;
  TEngineApi Engine;
  TProgressReadout Readout;
  QLabel* ProgressLabel = nullptr;
  QProgressBar* ProgressBar1 = nullptr;
  QLabel* HoursCaption = nullptr;
  QLabel* Image1 = nullptr;
  QLabel* Image2 = nullptr;
  QString SavedTitle;
  bool Started = false;
  bool Running = false;
};

}  // namespace nimb
