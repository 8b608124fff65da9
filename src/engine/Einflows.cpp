// Lateral inflows of the nodes: runoff from the subcatchments, direct
// inflows from time series with baselines and patterns, dry-weather
// inflows shaped by monthly, daily, hourly and weekend patterns,
// groundwater and RDII.
#include "Eengine.h"

namespace nimb::engine {

double DwfFactor(const TEngine& e, const std::array<int, 4>& patterns, double date) {
  double f = 1.0;
  if (patterns[patMonthly] >= 0) f *= e.Patterns[patterns[patMonthly]].Factor(date);
  if (patterns[patDaily] >= 0) f *= e.Patterns[patterns[patDaily]].Factor(date);
  int weekday = WeekdayOf(date);
  bool weekend = weekday == 0 || weekday == 6;
  if (weekend && patterns[patWeekend] >= 0) f *= e.Patterns[patterns[patWeekend]].Factor(date);
  else if (patterns[patHourly] >= 0) f *= e.Patterns[patterns[patHourly]].Factor(date);
  return f;
}

double ExtInflowValue(const TEngine& e, int series, double factor, double baseline, int pattern, double date) {
  double q = 0.0;
  if (series >= 0) q += e.Series[series].ValueAt(date, true) * factor;
  if (pattern >= 0) baseline *= e.Patterns[pattern].Factor(date);
  return q + baseline;
}

void ComputeLateralInflows(TEngine& e, double date) {
  // Without time-varying inflows the lateral flows change only with a new runoff step.
  bool timeVarying = !e.ExtInflows.empty() || !e.DwfInflows.empty() || e.Rdii.On || !e.Iface.Inflows.empty() ||
                     e.Iface.UseRdii;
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
    double q = ExtInflowValue(e, in.Series, in.Factor, in.Baseline, in.Pattern, date);
    e.Nodes[in.Node].LatFlow += q;
    e.LatExt += q;
  }
  for (const TDwfInflow& d : e.DwfInflows) {
    double q = d.Average * DwfFactor(e, d.Patterns, date);
    e.Nodes[d.Node].LatFlow += q;
    e.LatDwf += q;
  }
  if (e.Gw.On) AddGroundwaterInflows(e);
  if (e.Rdii.On) AddRdiiInflows(e, (date - e.Opt.Start) * 86400.0);
  AddIfaceInflows(e, date);
}

}  // namespace nimb::engine
