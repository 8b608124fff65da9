/*
 * Splits one results-file series into events and sums them up. StatsChoices and SetDerivedFields
 * prepare a selection. ComputeStatistics reads the object's series from the open results file in
 * about a hundred chunks and feeds each chunk to a TEventSearch through AddPeriods. It then calls
 * Finish, which closes the last event, ranks the events with RankEvents and computes mean,
 * standard deviation, skew and frequency. The search keeps the running event, the period counter
 * and the calendar units between calls, so periods must arrive in order and Finish comes once, at
 * the end.
 */
#include "results/Ustats.h"

#include <algorithm>
#include <cmath>

#include "model/Udates.h"
#include "model/Uglobals.h"
#include "model/Umessages.h"
#include "results/Ugraphdata.h"
#include "results/Uoutput.h"
#include "results/Uviewvars.h"

namespace nimb {

namespace {

// The float form of MISSING; IsMissing compares against it exactly.
constexpr float MISSING_VALUE = static_cast<float>(MISSING);
// Period times are sums of fractions of a day: a time a hair before
// midnight counts as midnight.
constexpr double SLACK = 1.0 / 172800.0;

// Flow-unit codes of the results file: CFS, GPM, MGD, CMS, LPS, MLD.
constexpr int FLOWUNITCODES = 6;
// Indexed by the clamped flow-unit code. A period adds flow × step in days × factor to the volume,
// so a flow of 2 over a step of 1/24 day with the first factor adds 2 × 86400 / 24 = 7200.
constexpr double VolumeFactors[FLOWUNITCODES] = {86400.0, 1440.0, 1.0, 86400.0, 86400.0, 1.0};
// Multiplied into concentration × flow when a load statistic is asked for; indexed like
// VolumeFactors.
constexpr double LoadFactors[FLOWUNITCODES] = {2.446589, 0.005451, 3.785414, 86.4, 0.0864, 1.0};

// Subcatchment, node and link variables by view number; system variables by code.
constexpr int SUBCATCH_RAIN = 5;
constexpr int SUBCATCH_LOSSES = 7;
// Names ending in _CODE are results-file codes, compared with ValueCode or FlowCode; the others
// are view numbers, compared with Variable.
constexpr int SUBCATCH_RUNOFF_CODE = 3;
constexpr int NODE_VOLUME = 4;
constexpr int NODE_LATFLOW_CODE = 3;
constexpr int NODE_INFLOW_CODE = 4;
constexpr int NODE_FLOOD_CODE = 5;
constexpr int LINK_FLOW = 4;
constexpr int LINK_FLOW_CODE = 0;
constexpr int SYS_RAIN = 1;
constexpr int SYS_SNOW = 2;
constexpr int SYS_LOSSES = 3;
constexpr int SYS_EVAP = 13;

// An out-of-range code takes the nearest end of the tables: 9 reads the last entries and -1 the
// first.
int FlowCodeIndex(int flowUnits) { return std::clamp(flowUnits, 0, FLOWUNITCODES - 1); }

// NaN and infinities count as missing, as well as the MISSING marker.
bool IsMissing(float value) { return value == MISSING_VALUE || !std::isfinite(value); }

// With SLACK, a time of 5.9999999 counts as day 6, not day 5.
long long DayOf(double t) { return static_cast<long long>(std::floor(t + SLACK)); }
int YearOf(double t) { return DecodeDate(t).Year; }
// Months since year 0: calendar months compare and subtract as numbers.
int MonthOf(double t) {
  // Example: March 2020 gives 2020 × 12 + 2 = 24242 and February 2021 gives 24253, eleven months
  // apart.
  TDateParts d = DecodeDate(t);
  return d.Year * 12 + d.Month - 1;
}

std::vector<std::pair<int, std::string>> FlowStats() {
  return {{stMean, "Media"}, {stPeak, "Pico"}, {stTotal, "Total"}, {stDuration, "Duración"},
          {stInterEvent, "Tiempo entre eventos"}};
}
std::vector<std::pair<int, std::string>> LevelStats() { return {{stMean, "Media"}, {stPeak, "Pico"}}; }
std::vector<std::pair<int, std::string>> LoadStats() {
  return {{stMeanConcen, "Concen. Media."}, {stPeakConcen, "Concen. Pico"}, {stMeanLoad, "Mean Load"},
          {stPeakLoad, "Carga Pico"}, {stTotalLoad, "Carga Total"}};
}

}  // namespace

// Subcatchment variables from SUBCATCHQUAL on and link variables from LINKQUAL on offer the
// concentration and load statistics. The link flow offers the flow statistics, and other link
// variables offer only mean and peak. Any other object kind is treated as the system, where snow
// and evaporation offer only mean and peak.
TStatsChoices StatsChoices(int objectType, int v) {
  TStatsChoices choices;
  switch (objectType) {
    case SUBCATCHMENTS:
      choices.Stats = v >= SUBCATCHQUAL ? LoadStats() : FlowStats();
      break;
    case NODES:
      // Levels, the stored volume and concentrations have no event volume.
      if ((v >= NODEOUTVAR && v <= NODE_VOLUME) || v >= NODEQUAL) {
        choices.Stats = LevelStats();
        choices.VolumeEnabled = false;
      } else {
        choices.Stats = FlowStats();
      }
      break;
    case LINKS:
      choices.Stats = v == LINK_FLOW ? FlowStats() : v >= LINKQUAL ? LoadStats() : LevelStats();
      break;
    default:
      choices.Stats = v == SYS_SNOW || v == SYS_EVAP ? LevelStats() : FlowStats();
      break;
  }
  return choices;
}

void SetDerivedFields(TStatsSelection& s) {
  int v = s.Variable;
  // System variables are already results-file codes; other kinds map their view number through
  // ViewVarCode.
  s.ValueCode = s.ObjectType == SYS ? v : ViewVarCode(s.ObjectType, v);
  s.IsPollutant = PollutantOf(s.ObjectType, v) >= 0;
  s.IsRate = (s.ObjectType == SUBCATCHMENTS && (v == SUBCATCH_RAIN || v == SUBCATCH_LOSSES)) ||
             (s.ObjectType == SYS && (v == SYS_RAIN || v == SYS_LOSSES));
  switch (s.ObjectType) {
    // A subcatchment pollutant takes its volumes and loads from the runoff; any other subcatchment
    // variable is its own flow.
    case SUBCATCHMENTS: s.FlowCode = s.IsPollutant ? SUBCATCH_RUNOFF_CODE : s.ValueCode; break;
    case NODES: {
      int c = s.ValueCode;
      // Only the three node flow codes serve as their own flow. Every other node variable gets -1,
      // so no volume is summed for it.
      s.FlowCode = c == NODE_LATFLOW_CODE || c == NODE_INFLOW_CODE || c == NODE_FLOOD_CODE ? c : -1;
      break;
    }
    // Every link variable, flow or not, takes its volumes and loads from the link flow.
    case LINKS: s.FlowCode = LINK_FLOW_CODE; break;
    default: s.FlowCode = s.ValueCode; break;
  }
  if (s.FlowCode < 0) s.MinEventVolume = -1.0f;
}

double StatsVolumeFactor(int flowUnits, bool isRate) {
  // For a rate, rate × step × 24 keeps the rate's own scale: 0.5 over a step of 1/24 day adds 0.5.
  return isRate ? 24.0 : VolumeFactors[FlowCodeIndex(flowUnits)];
}

double StatsLoadFactor(int flowUnits) { return LoadFactors[FlowCodeIndex(flowUnits)]; }

TEventSearch::TEventSearch(const TStatsSelection& selection, const TStatsRecord& record)
    : Sel(selection), Rec(record) {
  VolumeFactor = StatsVolumeFactor(Rec.FlowUnits, Sel.IsRate);
  LoadFactor = StatsLoadFactor(Rec.FlowUnits);
  // When true, AddPeriods uses the value itself as the flow and needs no second series.
  FlowIsValue = Sel.FlowCode == Sel.ValueCode;
  // A calendar record starts inside its first day, month or year.
  PeriodsCounted = Sel.TimePeriod == spEvent ? 0 : 1;
  Reset(Rec.FirstTime);
  // For spEvent, UnitOf gives 0 everywhere, so the calendar tests never fire.
  Unit = StartUnit = UnitOf(Rec.FirstTime);
}

void TEventSearch::Reset(double t) {
  // The peak starts at 0. Every value AddPeriods stores is an absolute value, so each one reaches
  // that start.
  Event = TRunningEvent{t, t, 0, 0.0, 0.0, 0.0};
  Current = t;
}

long long TEventSearch::UnitOf(double t) const {
  switch (Sel.TimePeriod) {
    case spDaily: return DayOf(t);
    case spMonthly: return MonthOf(t);
    case spAnnual: return YearOf(t);
    default: return 0;
  }
}

double TEventSearch::TimeSinceLastEvent() const {
  // With no event kept yet, the gap is measured from the record's first time. Example for spEvent:
  // the last event started at day 1.0 and lasted 12 h, so it ended at 1.5. If the current event
  // runs from 2.0 to 2.25, the gap is ((2.0 − 1.0) + (2.25 − 1.5)) × 24 / 2 = 21 hours.
  double a = Rec.FirstTime, b = Rec.FirstTime;
  if (!Events.empty()) {
    a = Events.back().StartDate;
    b = a + Events.back().Duration / 24.0;
  }
  // Calendar periods count whole days, months or years between the starts.
  if (Sel.TimePeriod != spEvent) return static_cast<double>(StartUnit - UnitOf(a));
  return ((Event.Start - a) + (Event.LastWet - b)) * 24.0 / 2.0;
}

void TEventSearch::CloseEvent(double t) {
  // An event too small in volume runs on into the next one.
  if (Event.Count == 0 || Event.Volume <= Sel.MinEventVolume) return;
  TStatsEvent e;
  e.StartDate = Event.Start;
  bool byEvent = Sel.TimePeriod == spEvent;
  // By event, the duration runs from the first wet start to the last wet end. By calendar, it
  // counts wet periods: 3 wet periods at a step of 1/24 day give 3 hours.
  e.Duration = byEvent ? (Event.LastWet - Event.Start) * 24.0 : Event.Count * 24.0 * Rec.Step;
  // Adds the report steps the event spans, or one per calendar unit; Finish divides the total by
  // PeriodsCounted.
  EventTime += byEvent ? (Event.LastWet - Event.Start) / Rec.Step : 1.0;
  switch (Sel.StatsType) {
    case stMean:
    case stMeanConcen:
    // The mean is taken over the wet periods only.
    case stMeanLoad: e.Value = Event.Sum / Event.Count; break;
    case stPeak:
    case stPeakConcen:
    case stPeakLoad: e.Value = Event.Peak; break;
    case stTotal: e.Value = Event.Volume; break;
    case stDuration: e.Value = e.Duration; break;
    case stInterEvent: e.Value = TimeSinceLastEvent(); break;
    // The total load is the sum of the per-period loads × step in days.
    case stTotalLoad: e.Value = Event.Sum * Rec.Step; break;
    default: break;
  }
  Events.push_back(e);
  // The next event starts empty at t.
  Reset(t);
}

void TEventSearch::AddPeriods(const float* values, const float* flows, int count) {
  bool loads = Sel.StatsType >= stMeanLoad;
  bool calendar = Sel.TimePeriod != spEvent;
  // Period keeps counting across calls, so t0 and t1 are times in the whole record, not in this
  // chunk.
  for (int i = 0; i < count; ++i, ++Period) {
    double t0 = Rec.FirstTime + Period * Rec.Step;
    double t1 = t0 + Rec.Step;
    // The calendar unit of t1 is that of the next period's start.
    long long nextUnit = Unit;
    if (calendar) {
      nextUnit = UnitOf(t1);
      // Each unit boundary crossed adds one to the initial count of 1 from the constructor.
      if (nextUnit != Unit) ++PeriodsCounted;
      // An event is closed as soon as a period starts in a unit other than the one where the event
      // began. The reset at t0 lets this period's wet values start a new event.
      if (Event.Count > 0 && Unit != StartUnit) CloseEvent(t0);
    } else {
      ++PeriodsCounted;
      // Closes once the dry time since the last wet end reaches MinEventDelta hours, less half a
      // second. With a 6-hour delta and a last wet end at 10:00, the period starting at 16:00
      // closes the event.
      if (Event.Count > 0 && (Current - Event.LastWet) * 24.0 >= Sel.MinEventDelta - SLACK * 24.0) CloseEvent(t0);
    }

    float value = values[i];
    // The flow is 0 with no flow code, the value itself when the codes match, and the second
    // series otherwise. It is MISSING when that series was not passed.
    float flow = Sel.FlowCode < 0 ? 0.0f : FlowIsValue ? value : flows ? flows[i] : MISSING_VALUE;
    // A missing value or flow makes the whole period dry and adds no volume.
    bool missing = IsMissing(value) || IsMissing(flow);
    double v = missing ? 0.0 : std::fabs(value);
    double q = missing ? 0.0 : std::fabs(flow);
    // Volume grows on every period, wet or dry, until the event is closed and reset.
    Event.Volume += q * Rec.Step * VolumeFactor;
    // From stMeanLoad on, the value becomes concentration × flow × LoadFactor.
    if (loads) v *= q * LoadFactor;
    Current = t1;
    // With the default threshold of -1, every non-missing period, zero included, is wet.
    if (!missing && v > Sel.MinEventValue) {
      if (Event.Count == 0) {
        Event.Start = t0;
        // Records the calendar unit where the event begins, for the closing test above.
        StartUnit = Unit;
      }
      ++Event.Count;
      Event.LastWet = t1;
      Event.Sum += v;
      Event.Peak = std::max(Event.Peak, v);
    }
    Unit = nextUnit;
  }
}

TStatsResults TEventSearch::Finish() {
  TStatsResults results;
  double lastTime = Rec.FirstTime + (Rec.Nperiods - 1) * Rec.Step;
  // The record's end closes the event in progress, whatever the time period.
  CloseEvent(lastTime);
  // Keeps the frequency defined when no period was counted, for example in an empty event-mode
  // record.
  if (PeriodsCounted == 0) PeriodsCounted = 1;

  TStatsSummary& sum = results.Summary;
  double length = (Rec.Nperiods - 1) * Rec.Step;
  // Example: a 1000-day record rounds to 3 years, so years are used with RecordUnits 3. A 700-day
  // record rounds to 2 years, so it falls back to months: round(700 / 30.42) = 23.
  int months = static_cast<int>(std::floor(length / (365.0 / 12.0) + 0.5));
  int years = static_cast<int>(std::floor(length / 365.0 + 0.5));
  sum.ReturnPeriodUnit = years > 2 ? ruYears : ruMonths;
  sum.RecordUnits = years > 2 ? years : months;
  sum.Frequency = EventTime / PeriodsCounted;

  RankEvents(Events);
  if (!Events.empty()) {
    double n = static_cast<double>(Events.size());
    double s1 = 0.0, s2 = 0.0, s3 = 0.0;
    for (const TStatsEvent& e : Events) {
      s1 += e.Value;
      s2 += e.Value * e.Value;
      s3 += e.Value * e.Value * e.Value;
    }
    sum.Max = Events.front().Value;
    sum.Min = Events.back().Value;
    sum.Mean = s1 / n;
    // The sample deviation divides by n − 1. A single event divides by n and gives 0.
    sum.StdDev = std::sqrt(std::max(0.0, s2 - s1 * s1 / n) / (n > 1 ? n - 1 : n));
    double variance = std::max(0.0, s2 / n - sum.Mean * sum.Mean);
    // Equal values leave only rounding noise in the variance.
    if (variance > 1e-12 * std::max(1.0, sum.Mean * sum.Mean))
      sum.Skew = (s3 - 3.0 * s1 * s2 / n + 2.0 * s1 * s1 * s1 / (n * n)) / n / std::pow(variance, 1.5);
  }
  // Events are moved out, so a second Finish would find none.
  results.Events = std::move(Events);
  results.FirstPeriodTime = Rec.FirstTime;
  results.LastPeriodTime = lastTime;
  results.FlowUnits = Rec.FlowUnits;
  return results;
}

void RankEvents(std::vector<TStatsEvent>& events) {
  // stable_sort keeps tied events in the order they were found. Ranks are then set from the end,
  // so ties share the larger rank: values 9, 7, 7, 4 get ranks 1, 3, 3, 4.
  std::stable_sort(events.begin(), events.end(),
                   [](const TStatsEvent& a, const TStatsEvent& b) { return a.Value > b.Value; });
  int n = static_cast<int>(events.size());
  for (int i = n - 1; i >= 0; --i)
    events[i].Rank = i == n - 1 || events[i].Value != events[i + 1].Value ? i + 1 : events[i + 1].Rank;
}

bool ComputeStatistics(const TProject& project, const TStatsSelection& sel, TStatsResults& results) {
  results = TStatsResults{};
  if (!ResultsAvailable || !ResultsFile().IsOpen()) return false;
  int index = 0;
  if (sel.ObjectType != SYS) {
    const TMapObject* object = FindReportObject(project, sel.ObjectType, sel.ObjectId);
    // An object that is not found gives -1 and the call returns false. The system reads index 0.
    index = object ? object->OutFileIndex : -1;
  }
  if (index < 0) return false;

  TUserInterface& ui = UserInterface();
  TBusyCursor busy;
  ui.SetStatusText("Borrando los eventos... ");
  const TResultsHeader& h = ResultsFile().Header();
  TStatsRecord record;
  record.Nperiods = h.Nperiods;
  record.FirstTime = h.FirstPeriodTime;
  record.Step = h.ReportStep;
  record.FlowUnits = h.FlowUnits;
  TEventSearch search(sel, record);

  ui.SetStatusText("Buscando eventos ... ");
  ui.SetStatusText("Reading Time Series:");
  bool ownFlow = sel.FlowCode >= 0 && sel.FlowCode != sel.ValueCode;
  // Example: 250 periods give chunks of 2, so 125 reads.
  int chunk = std::max(1, h.Nperiods / 100);
  std::vector<float> values(chunk), flows(ownFlow ? chunk : 0);
  for (int first = 0; first < h.Nperiods; first += chunk) {
    int n = std::min(chunk, h.Nperiods - first);
    // A failed read turns the chunk's periods into MISSING; they count as dry rather than stopping
    // the analysis.
    if (!ResultsFile().ReadSeries(sel.ObjectType, sel.ValueCode, index, first, n, values.data()))
      std::fill_n(values.begin(), n, MISSING_VALUE);
    if (ownFlow && !ResultsFile().ReadSeries(sel.ObjectType, sel.FlowCode, index, first, n, flows.data()))
      std::fill_n(flows.begin(), n, MISSING_VALUE);
    search.AddPeriods(values.data(), ownFlow ? flows.data() : nullptr, n);
    if (first == 0) ui.SetStatusText("Buscando eventos ... ");
    // The product is formed in long long so that 100 × periods cannot overflow an int.
    ui.ShowProgress(static_cast<int>(100LL * (first + n) / h.Nperiods));
    ui.ProcessEvents();
  }
  ui.SetStatusText("Clasificando eventos ... ");
  results = search.Finish();
  ui.ShowProgress(-1);
  ui.SetStatusText("");
  return true;
}

}  // namespace nimb
