// Event statistics of one computed variable: the request (object,
// variable, time period, statistic, event thresholds), the statistics a
// variable offers, and the event analysis itself. The series is split into
// events (runs of wet periods separated by a dry time, or calendar days,
// months or years), each event gets one value (mean, peak, volume,
// duration, time since the last event, concentrations and loads), and the
// events are ranked for their exceedance frequencies and return periods.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace nimb {

class TProject;

// How the record is cut into events.
enum TStatsPeriod : int { spEvent = 0, spDaily = 1, spMonthly = 2, spAnnual = 3 };
constexpr int STATSPERIODS = 4;

enum TStatsType : int {
  stMean = 0,
  stPeak = 1,
  stTotal = 2,
  stDuration = 3,
  stInterEvent = 4,
  stMeanConcen = 5,
  stPeakConcen = 6,
  stMeanLoad = 7,
  stPeakLoad = 8,
  stTotalLoad = 9
};
constexpr int STATSTYPES = 10;

// The unit of the record length and of return periods.
enum TReturnPeriodUnit : int { ruYears = 1, ruMonths = 2 };

struct TStatsSelection {
  std::string ObjectId;  // empty for the system
  int ObjectType = 0;    // SUBCATCHMENTS, NODES, LINKS or SYS
  int Variable = 0;      // view variable, or system variable code
  float MinEventDelta = 6.0f;    // hours of dry weather that end an event
  float MinEventValue = -1.0f;   // the value must exceed it; -1: no threshold
  float MinEventVolume = -1.0f;  // the event volume must exceed it; -1: none
  int TimePeriod = spEvent;
  int StatsType = stMean;
  // Derived from the object kind and the variable (SetDerivedFields).
  int ValueCode = 0;   // code of the variable in the results file
  int FlowCode = -1;   // code of the variable giving volumes and loads; -1: none
  bool IsPollutant = false;
  bool IsRate = false;  // a depth rate: volumes are depths
};

// The statistics a variable offers (code and the name the selection
// dialog shows), and whether an event volume can be asked for.
struct TStatsChoices {
  std::vector<std::pair<int, std::string>> Stats;
  bool VolumeEnabled = true;
};
TStatsChoices StatsChoices(int objectType, int variable);

// Fills the value code, the pollutant and rate flags and the flow code
// from the object kind and the variable; without a flow code there is no
// volume threshold.
void SetDerivedFields(TStatsSelection& selection);

struct TStatsEvent {
  double StartDate = 0.0;
  double Value = 0.0;
  double Duration = 0.0;  // hours
  int Rank = 0;
};

struct TStatsSummary {
  int ReturnPeriodUnit = ruMonths;
  int RecordUnits = 0;  // years or months in the record (M)
  double Mean = 0.0;
  double StdDev = 0.0;
  double Skew = 0.0;
  double Min = 0.0;
  double Max = 0.0;
  double Frequency = 0.0;  // fraction of the time periods holding an event
};

struct TStatsResults {
  std::vector<TStatsEvent> Events;  // largest value first
  TStatsSummary Summary;
  double FirstPeriodTime = 0.0;
  double LastPeriodTime = 0.0;
  int FlowUnits = 0;  // of the record, for the volume and load units
};

// The record the series comes from.
struct TStatsRecord {
  int Nperiods = 0;
  double FirstTime = 0.0;  // time of the first period (days)
  double Step = 0.0;       // reporting step (days)
  int FlowUnits = 0;       // the results file's flow-unit code (CFS .. MLD)
};

// Volume per flow times days, by flow-unit code; 24 for depth rates.
double StatsVolumeFactor(int flowUnits, bool isRate);
// Load in kg/day (or g/day, millions/day) per concentration times flow.
double StatsLoadFactor(int flowUnits);

// The event analysis of one series, fed a run of periods at a time so
// that long records can be read in pieces.
class TEventSearch {
 public:
  TEventSearch(const TStatsSelection& selection, const TStatsRecord& record);
  // The next `count` periods: the variable's values and, when the flow
  // code differs from the value code, the flow's values (otherwise null).
  // MISSING values make a period that belongs to no event.
  void AddPeriods(const float* values, const float* flows, int count);
  // Closes the last event, ranks the events and sums them up.
  TStatsResults Finish();

 private:
  struct TRunningEvent {
    double Start = 0.0;
    double LastWet = 0.0;
    int Count = 0;
    double Sum = 0.0;
    double Peak = 0.0;
    double Volume = 0.0;
  };
  // The day, month or year of a time (numbered so that they subtract).
  long long UnitOf(double t) const;
  double TimeSinceLastEvent() const;
  void CloseEvent(double t);
  void Reset(double t);

  TStatsSelection Sel;
  TStatsRecord Rec;
  double VolumeFactor = 1.0;
  double LoadFactor = 1.0;
  bool FlowIsValue = false;
  TRunningEvent Event;
  double Current = 0.0;
  int Period = 0;
  long long Unit = 0;       // calendar unit of the current period's start
  long long StartUnit = 0;  // calendar unit of the running event's start
  int PeriodsCounted = 0;
  double EventTime = 0.0;
  std::vector<TStatsEvent> Events;
};

// Sorts events by value, largest first, and ranks them; equal values
// share the larger rank.
void RankEvents(std::vector<TStatsEvent>& events);

// The analysis of the selection over the open results file. Progress is
// shown and the interface breathes while the series is read. False, with
// empty results, when there are no results or the object has none.
bool ComputeStatistics(const TProject& project, const TStatsSelection& selection, TStatsResults& results);

}  // namespace nimb
