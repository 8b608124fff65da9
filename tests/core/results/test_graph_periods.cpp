/*
 * Tests how a results header becomes a list of calendar dates, and how a date index picks a report
 * period. It also covers which periods a graph span and a single date hold, and how the time axis
 * and the date-axis ticks are chosen for a span's length. Header fills only the fields these
 * functions read: each report period ends one step after the previous one, and the first ends one
 * step after the start date. Dates are whole days counted from the floor of the first period's
 * time, and most expectations below follow from that.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "model/Udates.h"
#include "results/Ugraphdata.h"
#include "results/Uperiods.h"

using namespace nimb;

namespace {

// The header fields the date list and the period conversion use, as the
// results reader derives them.
TResultsHeader Header(TDateTime start, int stepSeconds, int periods) {
  TResultsHeader h;
  h.StartDate = start;
  h.ReportStepSeconds = stepSeconds;
  // The step in days: 900 s is 1/96 of a day and 3600 s is 1/24.
  h.ReportStep = stepSeconds / 86400.0;
  h.Nperiods = periods;
  // The first report ends one step after the start, so an hourly run from midnight reports first
  // at 01:00.
  h.FirstPeriodTime = start + h.ReportStep;
  // For example, 72 hourly periods end at start + 72/24 days, which is 00:00 on 4 March.
  h.LastPeriodTime = h.FirstPeriodTime + (periods - 1) * h.ReportStep;
  return h;
}

const TDateTime March1 = EncodeDate(2024, 3, 1);

}  // namespace

// The list runs day by day from the floor of the first period's time to the last period's day.
// Fifteen minutes × 192 runs from 00:15 on 1 March to 00:00 on 3 March, giving three dates.
// Two-day steps × 5 run from 3 March to 11 March, giving five dates two days apart. Eleven hours
// from 13:00 stay within one day.
TEST(GraphPeriods, DateListRunsFromTheFirstToTheLastPeriodsDay) {
  struct TCase {
    const char* name;
    TResultsHeader header;
    int count;
    double spacing;
  } cases[] = {
      {"15 minutes over two days", Header(March1, 900, 192), 3, 1.0},
      {"hourly, one day", Header(March1, 3600, 24), 2, 1.0},
      {"hourly from noon", Header(March1 + 0.5, 3600, 11), 1, 1.0},
      {"every two days", Header(March1, 2 * 86400, 5), 5, 2.0},
      {"no periods", Header(March1, 3600, 0), 0, 1.0},
  };
  for (const TCase& c : cases) {
    std::vector<TDateTime> dates = ResultDates(c.header);
    ASSERT_EQ(static_cast<int>(dates.size()), c.count) << c.name;
    // No periods give no dates, so the remaining checks do not apply.
    if (dates.empty()) continue;
    EXPECT_EQ(dates[0], std::floor(c.header.FirstPeriodTime)) << c.name;
    for (std::size_t i = 1; i < dates.size(); ++i) EXPECT_DOUBLE_EQ(dates[i] - dates[i - 1], c.spacing) << c.name;
    EXPECT_EQ(ResultDate(c.header, c.count - 1), dates.back()) << c.name;
  }
}

// The period ending at the date's midnight is chosen, held within the run. Fifteen-minute date 1
// is 24 h, or 96 steps, after the start, so it gives period 95. Date 0's midnight precedes 00:15
// and gives 0, and date 3 lies past the run and gives 191. Daily dates start on 2 March, so date 4
// is 6 March, five steps in, which is period 4. A zero step gives period 0.
TEST(GraphPeriods, DateIndexStandsForThePeriodEndingAtItsMidnight) {
  struct TCase {
    const char* name;
    TResultsHeader header;
    int dateIndex;
    int period;
  } cases[] = {
      // First report at 00:15: the first date's midnight lies before it.
      {"15 min, first date", Header(March1, 900, 192), 0, 0},
      {"15 min, second date", Header(March1, 900, 192), 1, 95},
      {"15 min, past the end", Header(March1, 900, 192), 3, 191},
      {"hourly, next midnight", Header(March1, 3600, 24), 1, 23},
      {"daily", Header(March1, 86400, 10), 4, 4},
      {"every two days", Header(March1, 2 * 86400, 5), 2, 2},
      {"no step", Header(March1, 0, 5), 3, 0},
  };
  for (const TCase& c : cases) EXPECT_EQ(DateIndexToPeriod(c.header, c.dateIndex), c.period) << c.name;
}

// The span from date 0 to 4 covers all 72 periods, from midnight of the first date to 00:00 on 4
// March. The span from 1 to 2 keeps both of its midnights: periods 23 (00:00 on 2 March) through
// 47 (00:00 on 3 March), 25 in all.
TEST(GraphPeriods, SpanCoversTheChosenDatesInWholeDays) {
  TResultsHeader h = Header(March1, 3600, 72);  // 01:00 on 1 March to 00:00 on 4 March
  TGraphSpan all = GraphSpan(h, 0, 4);
  EXPECT_EQ(all.FirstPeriod, 0);
  EXPECT_EQ(all.LastPeriod, 71);
  EXPECT_EQ(all.Count, 72);
  EXPECT_EQ(all.Start, March1);
  EXPECT_EQ(all.End, March1 + 3);

  TGraphSpan second = GraphSpan(h, 1, 2);  // 2 March only: its midnights inclusive
  EXPECT_EQ(second.FirstPeriod, 23);
  EXPECT_EQ(second.LastPeriod, 47);
  EXPECT_EQ(second.Count, 25);
  EXPECT_FALSE(second.SameDays(all));
}

// Elapsed time is shown in hours (Scale 24) up to 7 days and in days beyond that. Date axes pick a
// coarser format as the span grows, with limits at 3, 10, 60 and 3650 days and years only past
// that, and all of them share a single-blank title.
TEST(GraphPeriods, TimeAxisFollowsTheSpan) {
  struct TCase {
    double days;
    bool dates;
    const char* format;
    double scale;
    const char* title;
  } cases[] = {
      {7, false, "", 24, "Tiempo transcurrido (horas)"},
      {8, false, "", 1, "Tiempo transcurrido (días)"},
      {3, true, "h:nn", 1, " "},
      {4, true, "h:nn m/d/yy", 1, " "},
      {10, true, "h:nn m/d/yy", 1, " "},
      {11, true, "m/d yyyy", 1, " "},
      {60, true, "m/d yyyy", 1, " "},
      {61, true, "mmm yyyy", 1, " "},
      {3650, true, "mmm yyyy", 1, " "},
      {3651, true, "yyyy", 1, " "},
  };
  for (const TCase& c : cases) {
    TGraphSpan span;
    span.Start = March1;
    span.End = March1 + c.days;
    TTimeAxis axis = GraphTimeAxis(span, c.dates, "");
    EXPECT_EQ(axis.Dates, c.dates) << c.days;
    EXPECT_EQ(axis.Format, c.format) << c.days;
    EXPECT_EQ(axis.Scale, c.scale) << c.days;
    EXPECT_EQ(axis.Title, c.title) << c.days;
  }
  // A format passed by the caller is used as given.
  TGraphSpan span;
  span.End = 2;
  EXPECT_EQ(GraphTimeAxis(span, true, "dd/mm hh:nn").Format, "dd/mm hh:nn");
}

// The ticks run from the first to the last period time: 2 to 9 of them, evenly stepped, with both
// ends rounded outward to the step. From 14:30 every 10 minutes × 36, the periods run from 14:40
// to 20:30, so the axis runs from 14:00 to 21:00 by the hour. Thirty daily periods, 2 to 31 March,
// widen to whole weeks from Monday to Monday. Two years fall on calendar quarters.
TEST(GraphPeriods, DateAxisFitsTheRunWithRoundTicks) {
  const TDateTime jan2023 = EncodeDate(2023, 1, 1);
  auto at = [](TDateTime day, int h, int m) { return day + EncodeTime(h, m, 0); };
  struct TCase {
    const char* name;
    TResultsHeader header;
    TDateTime first, last;  // the expected axis ends
    double step;            // days between ticks (0: quarters of the calendar)
  } cases[] = {
      {"10 minutes by the minute", Header(March1, 60, 10), March1, at(March1, 0, 10), 2.0 / 1440},
      {"6 hours by 15 minutes", Header(March1, 900, 24), March1, at(March1, 6, 0), 1.0 / 24},
      {"6 hours from 14:30 by 10 minutes", Header(at(March1, 14, 30), 600, 36), at(March1, 14, 0),
       at(March1, 21, 0), 1.0 / 24},
      {"3 days hourly", Header(March1, 3600, 72), March1, March1 + 3, 0.5},
      // Weeks from Monday 26 February to Monday 1 April.
      {"30 days daily", Header(March1, 86400, 30), EncodeDate(2024, 2, 26), EncodeDate(2024, 4, 1), 7},
      {"2 years daily", Header(jan2023, 86400, 731), jan2023, EncodeDate(2025, 1, 1), 0},
  };
  for (const TCase& c : cases) {
    std::vector<double> ticks = DateAxisTicks(c.header.FirstPeriodTime, c.header.LastPeriodTime);
    ASSERT_GE(ticks.size(), 2u) << c.name;
    EXPECT_LE(ticks.size(), 9u) << c.name;
    EXPECT_NEAR(ticks.front(), c.first, 1e-9) << c.name;
    EXPECT_NEAR(ticks.back(), c.last, 1e-9) << c.name;
    for (std::size_t i = 1; i < ticks.size(); ++i) {
      // A zero step means quarter ticks: midnight on the first of January, April, July or October.
      if (c.step > 0) {
        EXPECT_NEAR(ticks[i] - ticks[i - 1], c.step, 1e-9) << c.name << " tick " << i;
      } else {
        TDateParts d = DecodeDate(ticks[i]);
        EXPECT_EQ(ticks[i], std::floor(ticks[i])) << c.name << " tick " << i;
        EXPECT_EQ(d.Day, 1) << c.name << " tick " << i;
        EXPECT_EQ((d.Month - 1) % 3, 0) << c.name << " tick " << i;
      }
    }
  }
  // DayOfWeek gives 2 for a Monday, the weekday the 30-day case starts on.
  EXPECT_EQ(DayOfWeek(EncodeDate(2024, 2, 26)), 2) << "a Monday";
  // A single time still gets an axis of one step.
  std::vector<double> one = DateAxisTicks(at(March1, 10, 0), at(March1, 10, 0));
  // With first equal to last, the axis still spans one minute, from 10:00 to 10:01.
  ASSERT_EQ(one.size(), 2u);
  EXPECT_NEAR(one[0], at(March1, 10, 0), 1e-9);
  EXPECT_NEAR(one[1], at(March1, 10, 1), 1e-9);
}

// A date holds the periods that end on it, so 24:00 belongs to the next day. With two-day steps,
// date 3 (9 March) holds period 3 alone, and a date past the run holds nothing.
TEST(GraphPeriods, TimesOfADateAreItsPeriods) {
  // Hourly over one day from midnight: periods end at 01:00 .. 24:00; the
  // first date holds 23 of them, the next day only the last.
  TResultsHeader hourly = Header(March1, 3600, 24);
  std::vector<int> first = PeriodsOfDate(hourly, 0);
  ASSERT_EQ(first.size(), 23u);
  EXPECT_EQ(first.front(), 0);
  EXPECT_EQ(first.back(), 22);
  EXPECT_EQ(PeriodsOfDate(hourly, 1), std::vector<int>{23});
  EXPECT_TRUE(PeriodsOfDate(hourly, 2).empty());
  // Steps of two days: one period per date.
  TResultsHeader sparse = Header(March1, 2 * 86400, 5);
  EXPECT_EQ(PeriodsOfDate(sparse, 3), std::vector<int>{3});
  EXPECT_TRUE(PeriodsOfDate(sparse, 5).empty());
  EXPECT_TRUE(PeriodsOfDate(Header(March1, 3600, 0), 0).empty());
}
