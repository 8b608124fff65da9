// Driving a simulation without a window: the run file, the three run file
// names, the engine's six calls in their order with progress and stop, the
// duration of the simulated period and the progress read-out. The engine
// library is handed in as a table of its functions, so the core does not
// link it and tests can drive a stand-in.
#pragma once

#include <functional>
#include <string>

namespace nimb {

class TProject;

struct TEngineApi {
  int (*Open)(const char* inputFile, const char* reportFile, const char* resultsFile) = nullptr;
  int (*Start)(int saveResults) = nullptr;
  int (*Step)(double* elapsedDays) = nullptr;
  int (*End)() = nullptr;
  int (*GetMassBalErr)(float* runoff, float* routing, float* quality) = nullptr;
  int (*Close)() = nullptr;
};

struct TContinuityErrors {
  float Runoff = 0.0f;
  float Routing = 0.0f;
  float Quality = 0.0f;
};

// What a run gave: its continuity errors, and whether a stop request ended
// it before the end of the simulated period (its results are then partial).
struct TRunSummary {
  TContinuityErrors Errors;
  bool Stopped = false;
};

// What a run tells its onlooker. Every member is optional.
struct TRunObserver {
  std::function<void(const std::string& text)> Status;
  // Called at most once per 100 ms of wall-clock time with the elapsed
  // simulated days.
  std::function<void(double elapsedDays)> Progress;
  // Called before every engine step so that a window can take input
  // (a stop button sets RunState to runStopRequested).
  std::function<void()> ProcessEvents;
};

// Deletes the current run files; the report and results only when they are
// not the ones kept with the project.
void DeleteRunFiles();
// Deletes the current run files and makes three new empty ones in TempFolder.
// False when the temporary folder cannot take them.
bool MakeRunFiles();
// Writes the run file: the engine's sections and the option line naming
// the temporary folder.
bool WriteRunFile(const TProject& project, const std::string& fileName);
// Simulated duration in days from the start and end date and time
// options; 0 when any of them does not convert.
double SimulationDuration(const TProject& project);
// Writes RunInputFile and drives the engine: open, start, steps until the
// end, an error or a stop request, end, continuity errors, close.
TRunSummary RunSimulation(const TEngineApi& engine, const TProject& project, const TRunObserver& observer);

// The progress read-out of the run window: the percentage never goes down;
// runs of 20 days or more count whole days, shorter ones days and hh:mm.
class TProgressReadout {
 public:
  explicit TProgressReadout(double durationDays) : Duration(durationDays) {}
  bool LongRun() const { return Duration >= 20.0; }
  // Updates the read-out for the elapsed days; true when the percentage grew.
  bool Update(double elapsedDays);
  int Percent() const { return Position; }
  const std::string& Days() const { return DaysText; }
  const std::string& Hours() const { return HoursText; }

 private:
  double Duration;
  int Position = 0;
  int DayCounter = 1;
  std::string DaysText = "0";
  std::string HoursText = "00:00";
};

// The outcome text of a run state, lines split by "\n"; a stopped run whose
// partial results are readable says so instead of claiming success.
std::string RunOutcomeText(int runState, bool stopped = false);
// "%7.2f %%" of a continuity error.
std::string FormatContinuityError(float percent);

}  // namespace nimb
