// Rainfall at the gages, evaporation, air temperature and wind at a date.
#include <cmath>
#include <limits>

#include "Eengine.h"
#include "model/Uoptions.h"

namespace nimb::engine {

namespace {
// NextRainChange returns this when no gage has a later change.
constexpr double NEVER = std::numeric_limits<double>::max();

// Index of the last rain interval starting at or before t; -1 when none.
long FindInterval(TGage& g, double t) {
  std::size_t n = g.Start.size();
  if (n == 0 || t < g.Start.front()) return -1;
  // The cursor is reused when its interval starts at or before t, so dates that move forward scan
  // only a few entries; an earlier date restarts the scan from 0.
  std::size_t k = g.Cursor < n && g.Start[g.Cursor] <= t ? g.Cursor : 0;
  while (k + 1 < n && g.Start[k + 1] <= t) ++k;
  g.Cursor = k;
  return static_cast<long>(k);
}
}  // namespace

void PrepareGages(TEngine& e) {
  for (TGage& g : e.Gages) {
    // Resetting the cursor lets a new run start its scans from the first interval.
    g.Cursor = 0;
    g.Rain = 0.0;
  }
}

void UpdateClimate(TEngine& e, double date) {
  // Temperature decides whether precipitation falls as snow.
  bool hasTemperature = e.TempSeries >= 0 || e.Clim.TempFromFile;
  if (e.TempSeries >= 0) e.Temperature = e.Series[e.TempSeries].ValueAt(date);
  else if (e.Clim.TempFromFile) e.Temperature = FileTemperature(e, date);
  else e.Temperature = 0.0;
  // Snow needs a temperature source; without one the temperature is set to 0 but never counts as
  // snow.
  bool snow = hasTemperature && e.Temperature < e.SnowTemp && !e.Opt.IgnoreSnowmelt;
  e.Snow.Snowing = snow;
  e.Raining = false;
  for (TGage& g : e.Gages) {
    g.Rain = 0.0;
    if (!g.Used || e.Opt.IgnoreRainfall) continue;
    // A small tolerance keeps a step that ends exactly on a change inside it.
    long k = FindInterval(g, date + 1.0e-9);
    // Rain falls only from the interval's start until Interval seconds later; e.g. a start of 0.5
    // with an Interval of 3600 ends near 0.5417, and any gap before the next start gives no rain.
    if (k >= 0 && date + 1.0e-9 < g.Start[k] + g.Interval / 86400.0) g.Rain = g.Intensity[k];
    if (snow) g.Rain *= g.SnowCatch;
    if (g.Rain > 0.0) e.Raining = true;
  }
  if (e.Snow.On) e.Clim.Wind = WindSpeed(e, date);
  switch (e.EvapType) {
    case EVAP_CONSTANT:
    case EVAP_MONTHLY:
      // ReadClimate stores the single constant rate in all twelve months, so both types read the
      // same table.
      e.Evap = e.EvapMonthly[MonthOf(date)];
      break;
    case EVAP_TIMESERIES:
      e.Evap = e.EvapSeries >= 0 ? std::max(0.0, e.Series[e.EvapSeries].StepLookup(date)) * e.Units.Evap : 0.0;
      break;
    case EVAP_FILE:
    case EVAP_TEMPERATURE:
      e.Evap = e.Clim.File.Empty() ? 0.0 : FileEvaporation(e, date, e.EvapType == EVAP_TEMPERATURE);
      break;
    default:
      e.Evap = 0.0;
      break;
  }
}

double NextRainChange(const TEngine& e, double date) {
  double next = NEVER;
  for (const TGage& g : e.Gages) {
    if (!g.Used || g.Start.empty() || e.Opt.IgnoreRainfall) continue;
    std::size_t n = g.Start.size();
    // The cursor cannot be moved through the const engine, so the scan starts from where
    // FindInterval last left it.
    std::size_t k = g.Cursor;
    if (g.Start[0] > date + 1.0e-9) {
      next = std::min(next, g.Start[0]);
      continue;
    }
    while (k + 1 < n && g.Start[k + 1] <= date + 1.0e-9) ++k;
    double end = g.Start[k] + g.Interval / 86400.0;
    if (end > date + 1.0e-9) next = std::min(next, end);
    // Both the end of the current interval and the start of the next one count as changes, so a
    // gap without rain also becomes a step boundary.
    if (k + 1 < n) next = std::min(next, g.Start[k + 1]);
  }
  return next;
}

}  // namespace nimb::engine
