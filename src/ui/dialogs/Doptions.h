// The analysis options dialog: five pages (general choices, dates, time
// steps, dynamic wave settings, interface files). It edits a copy of the
// options and never changes the project; its owner applies what it gives
// back as one undoable edit.
#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <string>

#include "editing/Uoptionsdata.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace nimb {

class TAnalysisOptionsForm : public QDialog {
 public:
  explicit TAnalysisOptionsForm(QWidget* parent = nullptr);

  // Shows the data on a page (clamped to the pages there are).
  void LoadData(const TOptionsData& data, int page);
  TOptionsData Data() const;
  // Set by every edit, click and change of the file list.
  bool Modified() const { return IsModified; }

  // Checks dates, times, steps and numbers; stays open at the first fault
  // with the focus on its field.
  void accept() override;

  // The interface file list's commands.
  void AddIfaceFile();
  void EditIfaceFile();
  void DeleteIfaceFile();
  // Edits one line of the list (empty for a new one); true when accepted.
  // By default the interface file dialog.
  std::function<bool(std::string& line)> OnEditIfaceLine;

  QTabWidget* Pages() const { return PageTabs; }
  QButtonGroup* InfiltrationChoice() const { return Infiltration; }
  QButtonGroup* RoutingChoice() const { return Routing; }
  QCheckBox* ProcessBox(int model) const { return Process[model]; }
  QCheckBox* PondingBox() const { return Ponding; }
  QCheckBox* ControlsBox() const { return Controls; }
  QCheckBox* InputBox() const { return Input; }
  QCheckBox* SkipSteadyBox() const { return SkipSteady; }
  // The text box of a field (every field of TOptionsField).
  QLineEdit* FieldEdit(TOptionsField field) const;
  // The day count of a step field (ofReportStep, ofDryStep, ofWetStep).
  QSpinBox* DaysBox(TOptionsField field) const;
  QComboBox* InertialBox() const { return Inertial; }
  QComboBox* NormalFlowBox() const { return NormalFlow; }
  QComboBox* ForceMainBox() const { return ForceMain; }
  QCheckBox* VariableStepBox() const { return UseVariable; }
  QSpinBox* VariableStepSpin() const { return Variable; }
  QLabel* VariableStepLabel() const { return VariableLabel; }
  QLabel* SurfAreaUnit() const { return SurfUnit; }
  QListWidget* IfaceList() const { return Files; }
  QPushButton* AddFileButton() const { return AddFile; }
  QPushButton* EditFileButton() const { return EditFile; }
  QPushButton* DeleteFileButton() const { return DeleteFile; }

 private:
  QWidget* GeneralPage();
  QWidget* DatesPage();
  QWidget* StepsPage();
  QWidget* DynwavePage();
  QWidget* FilesPage();
  // A text box of a field that marks the dialog modified when typed in.
  QLineEdit* NewField(TOptionsField field, QLineEdit* box);
  QSpinBox* NewDays(TOptionsField field);
  void Changed();
  void UpdateFileButtons();
  void UpdateVariableStep();
  static int PageOf(TOptionsField field);

  bool IsModified = false;
  bool Loading = false;
  int LoadedInfiltration = 0;
  std::array<bool, PROCESS_COUNT> ProcessEnabled{};
  QTabWidget* PageTabs;
  QButtonGroup* Infiltration = nullptr;
  QButtonGroup* Routing = nullptr;
  std::array<QCheckBox*, PROCESS_COUNT> Process{};
  QCheckBox* Ponding = nullptr;
  QCheckBox* Controls = nullptr;
  QCheckBox* Input = nullptr;
  QCheckBox* SkipSteady = nullptr;
  std::array<QLineEdit*, ofMinSurfArea + 1> Fields{};
  std::array<QSpinBox*, ofMinSurfArea + 1> Days{};
  QComboBox* Inertial = nullptr;
  QComboBox* NormalFlow = nullptr;
  QComboBox* ForceMain = nullptr;
  QCheckBox* UseVariable = nullptr;
  QSpinBox* Variable = nullptr;
  QLabel* VariableLabel = nullptr;
  QLabel* SurfUnit = nullptr;
  QListWidget* Files = nullptr;
  QPushButton* AddFile = nullptr;
  QPushButton* EditFile = nullptr;
  QPushButton* DeleteFile = nullptr;
};

}  // namespace nimb
