// The analysis options as the options dialog shows them: choices by
// position, dates and times as typed texts, time steps as a day count and
// a clock time. Loading them from the project, checking what was typed,
// turning them back into option texts, and applying them to the project as
// one undoable edit with what follows from a new infiltration model, flow
// routing or flow units.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "model/Uoptions.h"

namespace nimb {

class TEditHistory;
class TProject;

// The dialog's pages, in the order of the browser's options entries.
enum : int {
  OPTIONS_GENERAL_PAGE = 0, OPTIONS_DATES_PAGE = 1, OPTIONS_STEPS_PAGE = 2,
  OPTIONS_DYNWAVE_PAGE = 3, OPTIONS_FILES_PAGE = 4, OPTIONS_PAGES = 5,
};

// The models that may be left out of a run, in the order of their boxes.
enum : int {
  PROCESS_RAINFALL = 0, PROCESS_SNOWMELT = 1, PROCESS_GROUNDWATER = 2, PROCESS_ROUTING = 3,
  PROCESS_QUALITY = 4, PROCESS_COUNT = 5,
};

// The dialog's fields that can be at fault, to put the focus on.
enum TOptionsField : int {
  ofNone = -1,
  ofMinSlope, ofStartDate, ofStartTime, ofReportStartDate, ofReportStartTime, ofEndDate, ofEndTime,
  ofSweepStart, ofSweepEnd, ofDryDays, ofReportStep, ofDryStep, ofWetStep, ofRoutingStep,
  ofLengtheningStep, ofMinSurfArea,
};

// A time step: whole days and the rest as a clock time.
struct TStepText {
  int Days = 0;
  std::string Time;
};

struct TOptionsData {
  int Infiltration = 0;
  // The choice the dialog opened with: only a different one changes the
  // model (and the defaults of new subcatchments).
  int LoadedInfiltration = 0;
  int Routing = 1;
  // Whether each model is computed, and whether the project has what it
  // needs (a box without it is disabled and leaves its option alone).
  std::array<bool, PROCESS_COUNT> Process{};
  std::array<bool, PROCESS_COUNT> ProcessEnabled{};
  bool AllowPonding = false;
  bool ReportControls = false;
  bool ReportInput = false;
  bool SkipSteadyState = false;
  std::string MinSlope;

  std::string StartDate, StartTime;
  std::string ReportStartDate, ReportStartTime;
  std::string EndDate, EndTime;
  std::string SweepStart, SweepEnd;  // month/day
  std::string DryDays;

  TStepText ReportStep, DryStep, WetStep;
  std::string RoutingStep;

  int Inertial = 1;
  int NormalFlow = 2;
  int ForceMain = 1;
  bool UseVariableStep = true;
  int VariableStep = 75;
  std::string LengtheningStep;
  std::string MinSurfArea;

  std::vector<std::string> IfaceFiles;
};

// The bounds of the variable step's spin box.
constexpr int VARIABLE_STEP_MIN = 10;
constexpr int VARIABLE_STEP_MAX = 200;
constexpr int VARIABLE_STEP_DEFAULT = 75;

TOptionsData LoadOptionsData(const TProject& project);

// A step text (REPORT_STEP...) split into whole days and a clock time;
// an unreadable text gives 0 days and the text itself.
TStepText SplitStep(const std::string& text);

// The first field at fault, with its message naming the field.
struct TOptionsFault {
  TOptionsField Field = ofNone;
  std::string Message;
  bool Found() const { return Field != ofNone; }
};

// Dates and times in any form the input file takes, every date and time
// readable and in order (report start within the run), every time step at
// least a second, the routing step a positive number of seconds or a
// clock time, and the numbers numbers.
TOptionsFault CheckOptionsData(const TOptionsData& data);

// The options the data make, starting from `options`: an option whose
// value the dialog left as it was keeps its text (so "1/5/2023" is not
// rewritten as "01/05/2023"); a disabled model box leaves its option.
// The data must have passed CheckOptionsData.
TOptions UnloadOptionsData(const TOptionsData& data, const TOptions& options);

// Puts the data into the project as one undoable edit ("Opciones de
// Simulación"): the options and the interface files; a new infiltration
// model also resets the infiltration defaults of new subcatchments; the
// project's default options follow the flow units, infiltration, routing,
// force main and offset options, and the unit system follows the flow
// units. Nothing is recorded when nothing changes. True when it changed
// anything.
bool ApplyOptionsData(TEditHistory& history, const TOptionsData& data);

}  // namespace nimb
