// Lateral inflows of the nodes: runoff from the subcatchments, direct
// inflows from time series with baselines and patterns, and dry-weather
// inflows shaped by monthly, daily, hourly and weekend patterns.
#include "Eengine.h"

namespace nimb::engine {

namespace {
double DwfFactor(const TEngine& e, const TDwfInflow& d, double date) {
  double f = 1.0;
  if (d.Patterns[patMonthly] >= 0) f *= e.Patterns[d.Patterns[patMonthly]].Factor(date);
  if (d.Patterns[patDaily] >= 0) f *= e.Patterns[d.Patterns[patDaily]].Factor(date);
  int weekday = WeekdayOf(date);
  bool weekend = weekday == 0 || weekday == 6;
  if (weekend && d.Patterns[patWeekend] >= 0) f *= e.Patterns[d.Patterns[patWeekend]].Factor(date);
  else if (d.Patterns[patHourly] >= 0) f *= e.Patterns[d.Patterns[patHourly]].Factor(date);
  return f;
}
}  // namespace

void ComputeLateralInflows(TEngine& e, double date) {
  // Without time-varying inflows the lateral flows change only with a new runoff step.
  bool timeVarying = !e.ExtInflows.empty() || !e.DwfInflows.empty();
  if (!timeVarying && e.LateralTime == e.RunoffTime && e.LateralSet) {
    if (e.LateralFresh) {
      for (TNodeE& n : e.Nodes) n.OldLatFlow = n.LatFlow;
      e.LateralFresh = false;
    }
    return;
  }
  e.LateralFresh = true;
  e.LateralTime = e.RunoffTime;
  e.LateralSet = true;
  for (TNodeE& n : e.Nodes) {
    n.OldLatFlow = n.LatFlow;
    n.LatFlow = 0.0;
  }
  e.LatDwf = e.LatWet = e.LatExt = 0.0;
  for (const TSubcatchE& s : e.Subcatch) {
    if (s.OutNode < 0) continue;
    e.Nodes[s.OutNode].LatFlow += s.NewRunoff;
    e.LatWet += s.NewRunoff;
  }
  for (const TExtInflow& in : e.ExtInflows) {
    double q = 0.0;
    if (in.Series >= 0) q += e.Series[in.Series].ValueAt(date, true) * in.Factor;
    double base = in.Baseline;
    if (in.Pattern >= 0) base *= e.Patterns[in.Pattern].Factor(date);
    q += base;
    e.Nodes[in.Node].LatFlow += q;
    e.LatExt += q;
  }
  for (const TDwfInflow& d : e.DwfInflows) {
    double q = d.Average * DwfFactor(e, d, date);
    e.Nodes[d.Node].LatFlow += q;
    e.LatDwf += q;
  }
}

}  // namespace nimb::engine
