/*
 * Turns an open results file's reporting periods into the dates the views list and back again.
 * Dates start at midnight of the first period's day and are spaced by the report step, or by one
 * day when the step is shorter. TIME_SLACK absorbs rounding so a period falling at midnight counts
 * for that day. For example, with a first period at 0.25, a last one at 2.9 and a step of 1/24,
 * the dates are days 0, 1 and 2.
 */
#include "results/Uperiods.h"

#include <algorithm>
#include <cmath>

namespace nimb {

namespace {

// Rounding slack for times built from a step in seconds divided by 86400.
constexpr double TIME_SLACK = 1.0e-6;

// Steps of a day or less space the dates one day apart.
double DateSpacing(const TResultsHeader& header) { return header.ReportStep > 1.0 ? header.ReportStep : 1.0; }

double FirstDay(const TResultsHeader& header) { return std::floor(header.FirstPeriodTime + TIME_SLACK); }

}  // namespace

std::vector<TDateTime> ResultDates(const TResultsHeader& header) {
  std::vector<TDateTime> dates;
  if (header.Nperiods <= 0) return dates;
  double spacing = DateSpacing(header);
  double first = FirstDay(header);
  double last = std::floor(header.LastPeriodTime + TIME_SLACK);
  for (int d = 0; first + d * spacing <= last + TIME_SLACK; ++d) dates.push_back(first + d * spacing);
  return dates;
}

TDateTime ResultDate(const TResultsHeader& header, int dateIndex) {
  return FirstDay(header) + dateIndex * DateSpacing(header);
}

int DateIndexToPeriod(const TResultsHeader& header, int dateIndex) {
  if (header.ReportStep <= 0.0 || header.Nperiods <= 0) return 0;
  double periods = (ResultDate(header, dateIndex) - header.FirstPeriodTime) / header.ReportStep;
  // For example, date index 1 with a first period at 0.25 and an hourly step gives (1 − 0.25) × 24
  // = 18, so period 18.
  double period = std::floor(periods + TIME_SLACK);
  return static_cast<int>(std::clamp(period, 0.0, header.Nperiods - 1.0));
}

std::vector<int> PeriodsOfDate(const TResultsHeader& header, int dateIndex) {
  std::vector<int> periods;
  const int n = header.Nperiods;
  const double step = header.ReportStep;
  if (n <= 0 || step <= 0.0 || dateIndex < 0) return periods;
  if (step >= 1.0) {
    // With a step of at least a day, the dates and periods share their spacing, so the date index
    // is the period index.
    if (dateIndex < n && header.PeriodTime(dateIndex) <= header.LastPeriodTime + TIME_SLACK) periods.push_back(dateIndex);
    return periods;
  }
  const double day = FirstDay(header) + dateIndex;
  // Starts at the first period that can fall on the day; the loop then skips any that fall just
  // before it.
  int first = std::max(0, static_cast<int>(std::floor((day - header.FirstPeriodTime) / step + TIME_SLACK)));
  for (int k = first; k < n; ++k) {
    double t = header.FirstPeriodTime + k * step;
    if (t < day - TIME_SLACK) continue;
    if (t >= day + 1.0 - TIME_SLACK || t > header.LastPeriodTime + TIME_SLACK) break;
    periods.push_back(k);
  }
  return periods;
}

}  // namespace nimb
