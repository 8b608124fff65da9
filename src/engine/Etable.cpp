/*
 * Evaluates tabulated data: linear and step lookups on x-y tables sorted by x, time-series
 * interpolation that resumes from the segment found by the previous call, and pattern multipliers
 * chosen by the month, weekday or hour of a date-time.
 */
#include "Etable.h"

#include <algorithm>
#include <cmath>

#include "model/Udates.h"

namespace nimb::engine {

namespace {
// Index of the first x strictly greater than v; x must be sorted ascending.
std::size_t SegmentOf(const std::vector<double>& x, double v) {
  auto it = std::upper_bound(x.begin(), x.end(), v);
  return static_cast<std::size_t>(it - x.begin());
}
}  // namespace

double TTable::Lookup(double x) const {
  if (X.empty()) return 0.0;
  if (x <= X.front()) return Y.front();
  if (x >= X.back()) return Y.back();
  std::size_t k = SegmentOf(X, x);
  double dx = X[k] - X[k - 1];
  // At a repeated x the later y is used.
  if (dx <= 0.0) return Y[k];
  return Y[k - 1] + (x - X[k - 1]) / dx * (Y[k] - Y[k - 1]);
}

double TTable::StepLookup(double x) const {
  if (X.empty()) return 0.0;
  std::size_t k = SegmentOf(X, x);
  // A point equal to x is passed over by upper_bound, so x takes that point's y.
  return k == 0 ? Y.front() : Y[k - 1];
}

double TSeries::ValueAt(double t, bool zeroOutside) const {
  std::size_t n = X.size();
  if (n == 0) return 0.0;
  if (t < X.front()) return zeroOutside ? 0.0 : Y.front();
  if (t > X.back()) return zeroOutside ? 0.0 : Y.back();
  if (n == 1) return Y.front();
  std::size_t k = Cursor;
  // The cursor is reused when t is at or past the start of its segment, walking forward; otherwise
  // a binary search restarts.
  if (k == 0 || k >= n || X[k - 1] > t) {
    k = SegmentOf(X, t);
  } else {
    while (k < n && X[k] <= t) ++k;
  }
  if (k == 0) k = 1;
  if (k >= n) k = n - 1;
  Cursor = k;
  double dx = X[k] - X[k - 1];
  if (dx <= 0.0) return Y[k];
  return Y[k - 1] + (t - X[k - 1]) / dx * (Y[k] - Y[k - 1]);
}

int MonthOf(double dateTime) { return DecodeDate(std::floor(dateTime)).Month - 1; }

int WeekdayOf(double dateTime) { return DayOfWeek(std::floor(dateTime)) - 1; }

int HourOf(double dateTime) {
  double frac = dateTime - std::floor(dateTime);
  // The small offset keeps round-off from dropping an exact hour, such as 0.25 days times 24, to
  // the hour before.
  int h = static_cast<int>(std::floor(frac * 24.0 + 1.0e-9));
  return std::clamp(h, 0, 23);
}

double TPatternData::Factor(double dateTime) const {
  int k = 0;
  switch (Kind) {
    case patMonthly: k = MonthOf(dateTime); break;
    case patDaily: k = WeekdayOf(dateTime); break;
    // Hourly and weekend patterns are both indexed by hour.
    default: k = HourOf(dateTime); break;
  }
  return k < static_cast<int>(Factors.size()) ? Factors[k] : 1.0;
}

}  // namespace nimb::engine
