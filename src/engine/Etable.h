// Tabulated data of a run: curves (x-y tables), time series (value against
// absolute time in days) and time patterns (multipliers by month, day of
// week or hour).
#pragma once

#include <string>
#include <vector>

namespace nimb::engine {

// An x-y table read by linear interpolation; beyond its ends the end
// values hold. A table without points gives 0.
struct TTable {
  std::string Id;
  std::vector<double> X;
  std::vector<double> Y;

  double Lookup(double x) const;
  // Value of the step that starts at or before x (the first y before the table).
  double StepLookup(double x) const;
  bool Empty() const { return X.empty(); }
};

// A time series: X holds absolute times in days, Y the readings.
struct TSeries : TTable {
  // Position of the last lookup, so that marching forward costs nothing.
  mutable std::size_t Cursor = 0;
  // Linear interpolation in time; 0 outside the series' span when
  // zeroOutside, otherwise the end values.
  double ValueAt(double t, bool zeroOutside = false) const;
  double FirstTime() const { return X.empty() ? 0.0 : X.front(); }
  double LastTime() const { return X.empty() ? 0.0 : X.back(); }
};

enum TPatternKind : int { patMonthly = 0, patDaily = 1, patHourly = 2, patWeekend = 3 };

struct TPatternData {
  std::string Id;
  int Kind = patMonthly;
  std::vector<double> Factors;
  // Factor at a date-time (days since 30/12/1899); 1 for a missing entry.
  double Factor(double dateTime) const;
};

// Month (0..11), day of week (0 = Sunday) and hour (0..23) of a date-time.
int MonthOf(double dateTime);
int WeekdayOf(double dateTime);
int HourOf(double dateTime);

}  // namespace nimb::engine
