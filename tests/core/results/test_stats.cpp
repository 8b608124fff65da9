// The event analysis against small series worked out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/Udates.h"
#include "results/Ustats.h"
#include "results/Uviewvars.h"
#include "test_graph_fixture.h"

using namespace nimb;
using namespace nimb::test;

namespace {

constexpr double HOUR = 1.0 / 24.0;
constexpr int CMS = 3;
// Built when asked: the date helpers' own constants may not exist yet
// while this file's are made.
double T1() { return EncodeDate(2023, 6, 15) + HOUR; }  // 15 June 2023 01:00

// A node's total inflow (its own flow) in CMS with hourly periods.
TStatsSelection FlowSelection(int stat, float minDry = 2.0f) {
  TStatsSelection s;
  s.ObjectType = NODES;
  s.ObjectId = "J1";
  s.Variable = 6;  // "Aporte total"
  s.StatsType = stat;
  s.MinEventDelta = minDry;
  s.MinEventValue = 0.0f;
  s.MinEventVolume = 0.0f;
  SetDerivedFields(s);
  return s;
}

TStatsResults Analyse(const TStatsSelection& s, const std::vector<float>& values, double first = T1(),
                      double step = HOUR, const std::vector<float>& flows = {}) {
  TStatsRecord record{static_cast<int>(values.size()), first, step, CMS};
  TEventSearch search(s, record);
  search.AddPeriods(values.data(), flows.empty() ? nullptr : flows.data(), static_cast<int>(values.size()));
  return search.Finish();
}

// Two storms: periods 1-2 (2, 4) and 6-8 (3, 0, 1), separated by three dry hours.
const std::vector<float> TwoStorms = {0, 2, 4, 0, 0, 0, 3, 0, 1, 0, 0, 0};

std::vector<double> ValuesInTimeOrder(TStatsResults r) {
  std::sort(r.Events.begin(), r.Events.end(),
            [](const TStatsEvent& a, const TStatsEvent& b) { return a.StartDate < b.StartDate; });
  std::vector<double> v;
  for (const TStatsEvent& e : r.Events) v.push_back(e.Value);
  return v;
}

void ExpectValues(const std::vector<double>& got, const std::vector<double>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-6) << i;
}

}  // namespace

TEST(EventStatistics, TwoStormsSplitByTheDryTimeGiveEachStatistic) {
  struct TCase {
    int Stat;
    std::vector<double> Values;  // first storm, second storm
  };
  // Volumes are flow · 3600 s per hourly period since the previous event
  // closed; the time between events runs from the previous event's start
  // and end to this one's (from the first period for the first event).
  const TCase cases[] = {
      {stMean, {3.0, 2.0}},       {stPeak, {4.0, 3.0}},         {stTotal, {21600.0, 14400.0}},
      {stDuration, {2.0, 3.0}},   {stInterEvent, {2.0, 5.5}},
  };
  for (const TCase& c : cases) {
    TStatsResults r = Analyse(FlowSelection(c.Stat), TwoStorms);
    ASSERT_EQ(r.Events.size(), 2u) << c.Stat;
    std::vector<double> got = ValuesInTimeOrder(r);
    EXPECT_NEAR(got[0], c.Values[0], 1e-6) << c.Stat;
    EXPECT_NEAR(got[1], c.Values[1], 1e-6) << c.Stat;
  }
  TStatsResults r = Analyse(FlowSelection(stMean), TwoStorms);
  // Largest first: the first storm.
  EXPECT_NEAR(r.Events[0].StartDate, T1() + HOUR, 1e-9);
  EXPECT_NEAR(r.Events[0].Duration, 2.0, 1e-6);
  EXPECT_EQ(r.Events[0].Rank, 1);
  EXPECT_NEAR(r.Events[1].StartDate, T1() + 6 * HOUR, 1e-9);
  EXPECT_NEAR(r.Events[1].Duration, 3.0, 1e-6);
  EXPECT_EQ(r.Events[1].Rank, 2);
  // Five of twelve periods lie in events; values 3 and 2.
  EXPECT_NEAR(r.Summary.Frequency, 5.0 / 12.0, 1e-9);
  EXPECT_DOUBLE_EQ(r.Summary.Max, 3.0);
  EXPECT_DOUBLE_EQ(r.Summary.Min, 2.0);
  EXPECT_DOUBLE_EQ(r.Summary.Mean, 2.5);
  EXPECT_NEAR(r.Summary.StdDev, std::sqrt(0.5), 1e-12);
  EXPECT_NEAR(r.Summary.Skew, 0.0, 1e-12);
  EXPECT_NEAR(r.FirstPeriodTime, T1(), 1e-12);
  EXPECT_NEAR(r.LastPeriodTime, T1() + 11 * HOUR, 1e-9);
}

TEST(EventStatistics, TheSeparationTimeDecidesWhereEventsEnd) {
  // Six hours bridge the dry spell: one event from the first wet period
  // to the last, closed by the end of the record.
  TStatsResults one = Analyse(FlowSelection(stMean, 6.0f), TwoStorms);
  ASSERT_EQ(one.Events.size(), 1u);
  EXPECT_NEAR(one.Events[0].StartDate, T1() + HOUR, 1e-9);
  EXPECT_NEAR(one.Events[0].Duration, 8.0, 1e-6);
  EXPECT_DOUBLE_EQ(one.Events[0].Value, 2.5);
  EXPECT_NEAR(Analyse(FlowSelection(stTotal, 6.0f), TwoStorms).Events[0].Value, 36000.0, 1e-6);
  EXPECT_NEAR(one.Summary.Frequency, 8.0 / 12.0, 1e-9);
  EXPECT_DOUBLE_EQ(one.Summary.StdDev, 0.0);

  // No separation at all: every wet period is an event of its own.
  TStatsResults each = Analyse(FlowSelection(stPeak, 0.0f), TwoStorms);
  ExpectValues(ValuesInTimeOrder(each), {2, 4, 3, 1});
  for (const TStatsEvent& e : each.Events) EXPECT_NEAR(e.Duration, 1.0, 1e-6);
}

TEST(EventStatistics, ASeriesWithoutEventsHasOnlyItsFrequency) {
  TStatsResults none = Analyse(FlowSelection(stMean), std::vector<float>(12, 0.0f));
  EXPECT_TRUE(none.Events.empty());
  EXPECT_DOUBLE_EQ(none.Summary.Frequency, 0.0);
  EXPECT_DOUBLE_EQ(none.Summary.Mean, 0.0);

  // Values at or below the threshold never start an event; missing values neither.
  TStatsSelection high = FlowSelection(stMean);
  high.MinEventValue = 4.0f;
  EXPECT_TRUE(Analyse(high, TwoStorms).Events.empty());
  std::vector<float> missing(12, static_cast<float>(MISSING));
  EXPECT_TRUE(Analyse(FlowSelection(stTotal), missing).Events.empty());
}

TEST(EventStatistics, AThresholdLeavesOutSmallValuesButTheirVolumeCounts) {
  TStatsSelection s = FlowSelection(stTotal);
  s.MinEventValue = 1.5f;
  // The second storm is only period 6 now and closes two dry hours later;
  // its volume still holds the flow of periods 5 to 8.
  TStatsResults r = Analyse(s, TwoStorms);
  ExpectValues(ValuesInTimeOrder(r), {21600.0, 14400.0});
  s.StatsType = stDuration;
  ExpectValues(ValuesInTimeOrder(Analyse(s, TwoStorms)), {2.0, 1.0});
}

TEST(EventStatistics, AnEventTooSmallInVolumeMergesIntoTheNext) {
  TStatsSelection s = FlowSelection(stMean);
  s.MinEventVolume = 4000.0f;  // the first shower gives 3600 m3
  TStatsResults r = Analyse(s, {1, 0, 0, 0, 5, 0, 0, 0});
  ASSERT_EQ(r.Events.size(), 1u);
  EXPECT_NEAR(r.Events[0].StartDate, T1(), 1e-9);  // the earlier start is kept
  EXPECT_NEAR(r.Events[0].Duration, 5.0, 1e-6);
  EXPECT_DOUBLE_EQ(r.Events[0].Value, 3.0);

  // A node depth has no volume: the volume box does not apply.
  TStatsSelection depth = s;
  depth.Variable = NODEOUTVAR;
  SetDerivedFields(depth);
  EXPECT_FLOAT_EQ(depth.MinEventVolume, -1.0f);
  EXPECT_EQ(Analyse(depth, {1, 0, 0, 0, 5, 0, 0, 0}).Events.size(), 2u);
}

TEST(EventStatistics, CalendarPeriodsCutEventsAtDaysMonthsAndYears) {
  // Six-hourly periods from 15 June 06:00: days 15 (1, 0, 2), 16 (dry),
  // 17 (3, 3, 0, 0) and 18 (5). The last day is closed by the end of the record.
  TStatsSelection daily = FlowSelection(stMean);
  daily.TimePeriod = spDaily;
  std::vector<float> sixHourly = {1, 0, 2, 0, 0, 0, 0, 3, 3, 0, 0, 5};
  double start = EncodeDate(2023, 6, 15) + 0.25;
  TStatsResults d = Analyse(daily, sixHourly, start, 0.25);
  ExpectValues(ValuesInTimeOrder(d), {1.5, 3.0, 5.0});
  std::vector<double> durations;
  for (const TStatsEvent& e : d.Events) durations.push_back(e.Duration);
  ExpectValues(durations, {6.0, 12.0, 12.0});  // wet hours, largest value first
  // Four days touched, three with an event.
  EXPECT_DOUBLE_EQ(d.Summary.Frequency, 0.75);
  daily.StatsType = stInterEvent;
  ExpectValues(ValuesInTimeOrder(Analyse(daily, sixHourly, start, 0.25)), {0, 2, 1});

  TStatsSelection monthly = FlowSelection(stPeak);
  monthly.TimePeriod = spMonthly;
  std::vector<float> aroundFebruary = {1, 1, 0, 2, 0};  // daily from 30 January
  TStatsResults m = Analyse(monthly, aroundFebruary, EncodeDate(2023, 1, 30), 1.0);
  ExpectValues(ValuesInTimeOrder(m), {1, 2});
  EXPECT_DOUBLE_EQ(m.Summary.Frequency, 1.0);
  monthly.StatsType = stDuration;
  ExpectValues(ValuesInTimeOrder(Analyse(monthly, aroundFebruary, EncodeDate(2023, 1, 30), 1.0)), {48, 24});
  monthly.StatsType = stInterEvent;
  ExpectValues(ValuesInTimeOrder(Analyse(monthly, aroundFebruary, EncodeDate(2023, 1, 30), 1.0)), {0, 1});

  TStatsSelection annual = FlowSelection(stInterEvent);
  annual.TimePeriod = spAnnual;
  TStatsResults y = Analyse(annual, {1, 0, 0, 4}, EncodeDate(2022, 12, 30), 1.0);
  ExpectValues(ValuesInTimeOrder(y), {0, 1});
  annual.StatsType = stPeak;
  ExpectValues(ValuesInTimeOrder(Analyse(annual, {1, 0, 0, 4}, EncodeDate(2022, 12, 30), 1.0)), {1, 4});
}

TEST(EventStatistics, EqualValuesShareTheLargerRank) {
  std::vector<TStatsEvent> events(4);
  const double values[] = {8, 5, 10, 8};
  for (int i = 0; i < 4; ++i) events[i].Value = values[i], events[i].StartDate = i;
  RankEvents(events);
  std::vector<double> sorted;
  std::vector<int> ranks;
  for (const TStatsEvent& e : events) sorted.push_back(e.Value), ranks.push_back(e.Rank);
  ExpectValues(sorted, {10, 8, 8, 5});
  EXPECT_EQ(ranks, (std::vector<int>{1, 3, 3, 4}));
  // Equal values keep their order in time.
  EXPECT_EQ(events[1].StartDate, 0.0);
  EXPECT_EQ(events[2].StartDate, 3.0);
}

TEST(EventStatistics, RecordLengthChoosesYearsOrMonthsForReturnPeriods) {
  struct TCase {
    int Days;
    int Unit;
    int Units;
  };
  const TCase cases[] = {{3 * 365, ruYears, 3}, {2 * 365, ruMonths, 24}, {45, ruMonths, 1}, {10, ruMonths, 0}};
  for (const TCase& c : cases) {
    std::vector<float> series(c.Days + 1, 0.0f);
    series[0] = 1.0f;
    TStatsResults r = Analyse(FlowSelection(stPeak), series, T1(), 1.0);
    EXPECT_EQ(r.Summary.ReturnPeriodUnit, c.Unit) << c.Days;
    EXPECT_EQ(r.Summary.RecordUnits, c.Units) << c.Days;
  }
}

TEST(EventStatistics, SkewnessOfThreeEvents) {
  // Peaks 1, 2 and 6 (dry time 0): mean 3, sample deviation √7,
  // skewness (s3 − 3·s1·s2/n + 2·s1³/n²)/n / v^1.5 with v = 14/3.
  TStatsResults r = Analyse(FlowSelection(stPeak, 0.0f), {1, 0, 2, 0, 6, 0});
  ASSERT_EQ(r.Events.size(), 3u);
  EXPECT_DOUBLE_EQ(r.Summary.Mean, 3.0);
  EXPECT_NEAR(r.Summary.StdDev, std::sqrt(7.0), 1e-12);
  double v = 14.0 / 3.0;
  EXPECT_NEAR(r.Summary.Skew, ((225.0 - 3 * 9 * 41 / 3.0 + 2 * 729 / 9.0) / 3.0) / std::pow(v, 1.5), 1e-12);
}

TEST(EventStatistics, PollutantConcentrationsAndLoads) {
  // A link pollutant over the link's flow in CMS: load = c · q · 86.4 kg/day.
  TStatsSelection s;
  s.ObjectType = LINKS;
  s.Variable = LINKQUAL;
  s.MinEventDelta = 1.0f;
  s.MinEventValue = 0.0f;
  SetDerivedFields(s);
  ASSERT_TRUE(s.IsPollutant);
  ASSERT_EQ(s.FlowCode, 0);
  std::vector<float> concen = {0, 2, 4, 0, 0};
  std::vector<float> flow = {1, 0.5f, 0.5f, 1, 1};
  struct TCase {
    int Stat;
    double Value;
  };
  const TCase cases[] = {{stMeanConcen, 3.0},  {stPeakConcen, 4.0},  {stMeanLoad, 129.6},
                         {stPeakLoad, 172.8}, {stTotalLoad, 10.8}};
  for (const TCase& c : cases) {
    s.StatsType = c.Stat;
    TStatsResults r = Analyse(s, concen, T1(), HOUR, flow);
    ASSERT_EQ(r.Events.size(), 1u) << c.Stat;
    EXPECT_NEAR(r.Events[0].Value, c.Value, 1e-9) << c.Stat;
  }
}

TEST(EventStatistics, DepthRatesGiveDepths) {
  TStatsSelection s;
  s.ObjectType = SUBCATCHMENTS;
  s.Variable = 5;  // rainfall, mm/h
  s.StatsType = stTotal;
  SetDerivedFields(s);
  EXPECT_TRUE(s.IsRate);
  TStatsResults r = Analyse(s, {0, 12, 6, 0, 0, 0, 0, 0});
  ASSERT_EQ(r.Events.size(), 1u);
  EXPECT_NEAR(r.Events[0].Value, 18.0, 1e-9);
}

TEST(EventStatistics, EachVariableGetsItsCodesAndStatistics) {
  struct TCase {
    int Kind, Variable;
    int ValueCode, FlowCode;
    bool Pollutant, Rate, Volume;
    std::vector<int> Stats;
  };
  const std::vector<int> flow = {0, 1, 2, 3, 4}, level = {0, 1}, load = {5, 6, 7, 8, 9};
  const TCase cases[] = {
      {SUBCATCHMENTS, 5, 0, 0, false, true, true, flow},     // rainfall
      {SUBCATCHMENTS, 8, 3, 3, false, false, true, flow},    // runoff
      {SUBCATCHMENTS, 12, 7, 3, true, false, true, load},    // second pollutant over the runoff
      {NODES, 2, 0, -1, false, false, false, level},         // depth
      {NODES, 4, 2, -1, false, false, false, level},         // stored volume
      {NODES, 5, 3, 3, false, false, true, flow},            // lateral inflow
      {NODES, 6, 4, 4, false, false, true, flow},            // total inflow
      {NODES, 7, 5, 5, false, false, true, flow},            // flooding
      {NODES, 8, 6, -1, true, false, false, level},          // pollutant
      {LINKS, 4, 0, 0, false, false, true, flow},            // flow
      {LINKS, 6, 2, 0, false, false, true, level},           // velocity
      {LINKS, 9, 5, 0, true, false, true, load},             // pollutant
      {SYS, 1, 1, 1, false, true, true, flow},               // precipitation
      {SYS, 4, 4, 4, false, false, true, flow},              // runoff
      {SYS, 13, 13, 13, false, false, true, level},          // evaporation
  };
  for (const TCase& c : cases) {
    TStatsSelection s;
    s.ObjectType = c.Kind;
    s.Variable = c.Variable;
    s.MinEventVolume = 5.0f;
    SetDerivedFields(s);
    std::string at = std::to_string(c.Kind) + "/" + std::to_string(c.Variable);
    EXPECT_EQ(s.ValueCode, c.ValueCode) << at;
    EXPECT_EQ(s.FlowCode, c.FlowCode) << at;
    EXPECT_EQ(s.IsPollutant, c.Pollutant) << at;
    EXPECT_EQ(s.IsRate, c.Rate) << at;
    EXPECT_FLOAT_EQ(s.MinEventVolume, c.FlowCode < 0 ? -1.0f : 5.0f) << at;
    TStatsChoices choices = StatsChoices(c.Kind, c.Variable);
    std::vector<int> codes;
    for (const auto& [code, name] : choices.Stats) codes.push_back(code);
    EXPECT_EQ(codes, c.Stats) << at;
    EXPECT_EQ(choices.VolumeEnabled, c.Volume) << at;
  }
  EXPECT_EQ(StatsChoices(LINKS, 9).Stats[2].second, "Mean Load");
  EXPECT_EQ(StatsChoices(NODES, 6).Stats[1].second, "Pico");
}

TEST(EventStatisticsOfResults, ANodeSeriesReadFromTheResultsFile) {
  TGraphProject g;
  // J1's total inflow (code 4) follows the two storms; everything else is 0.
  auto value = [](int kind, int index, int code, int period) {
    return kind == 1 && index == 0 && code == 4 && period < 12 ? TwoStorms[period] : 0.0f;
  };
  bench::TResultsShape shape = GraphShape(12);
  shape.FlowUnits = CMS;
  ASSERT_TRUE(g.Run(shape, value));
  TRecorder recorder;
  TStatsResults r;
  ASSERT_TRUE(ComputeStatistics(g.Project, FlowSelection(stTotal), r));
  ExpectValues(ValuesInTimeOrder(r), {21600.0, 14400.0});
  EXPECT_NEAR(r.FirstPeriodTime, EncodeDate(2024, 3, 1) + HOUR, 1e-9);
  EXPECT_EQ(r.FlowUnits, CMS);
  EXPECT_EQ(recorder.StatusTexts.front(), "Borrando los eventos... ");
  EXPECT_TRUE(std::find(recorder.StatusTexts.begin(), recorder.StatusTexts.end(), "Clasificando eventos ... ") !=
              recorder.StatusTexts.end());
  EXPECT_EQ(recorder.Progress.back(), -1);

  // An object without results, or one that does not exist, gives nothing.
  TStatsSelection unreported = FlowSelection(stTotal);
  unreported.ObjectId = "J3";
  EXPECT_FALSE(ComputeStatistics(g.Project, unreported, r));
  unreported.ObjectId = "nada";
  EXPECT_FALSE(ComputeStatistics(g.Project, unreported, r));
  EXPECT_TRUE(r.Events.empty());
}
