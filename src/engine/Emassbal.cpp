// Continuity: the water stored in the network and the runoff and routing
// mass balances, built from the volumes actually moved in each step.
#include <cmath>

#include "Eengine.h"

namespace nimb::engine {

double RoutingStorage(const TEngine& e) {
  double v = 0.0;
  if (e.Opt.Routing == rtDynwave) {
    // Dynamic-wave nodes hold their share of the conduits' water and their ponding.
    for (const TNodeE& n : e.Nodes)
      if (n.Kind != nkOutfall) v += n.Volume;
    return v;
  }
  for (const TNodeE& n : e.Nodes) v += n.Volume + n.Ponded;
  for (const TLinkE& l : e.Links) v += l.Volume;
  return v;
}

double NodeStoredVolume(const TEngine& e, const TNodeE& n) {
  if (e.Opt.Routing != rtDynwave) return n.Volume + n.Ponded;
  if (n.Kind == nkStorage) return StorageVolume(e, n, std::min(n.Depth, n.FullDepth)) + n.Ponded;
  return n.Ponded;
}

void AccumulateRouting(TEngine& e, double dt) {
  // Each routing scheme leaves in the nodes the flows it used over the step.
  // Both schemes take node continuity with the inflows at the end of the step.
  TMassBal& m = e.Mass;
  m.DryWeather += e.LatDwf * dt;
  m.WetWeather += e.LatWet * dt;
  m.External += e.LatExt * dt;
  m.Groundwater += e.Gw.LatFlow * dt;
  m.Rdii += e.Rdii.LatFlow * dt;
  for (int k : e.FluxNodes) {
    const TNodeE& n = e.Nodes[k];
    // Water that flows back into the network through an outfall enters it from outside.
    if (n.Kind == nkOutfall) (n.Outflow >= 0.0 ? m.Outflow : m.External) += std::fabs(n.Outflow) * dt;
    m.EvapLoss += n.EvapLoss * dt;
    m.SeepLoss += n.SeepLoss * dt;
  }
  m.Flooding += e.StepFlooding * dt;
}

void NoteFlooding(TEngine& e, const TNodeE& n) {
  if (n.Overflow > 0.0 && !(e.Opt.AllowPonding && n.PondedArea > 0.0)) e.StepFlooding += n.Overflow;
}

namespace {
float PercentError(double in, double out) {
  double denom = std::max(std::fabs(in), std::fabs(out));
  if (denom <= 0.0) return 0.0f;
  return static_cast<float>(100.0 * (in - out) / denom);
}
}  // namespace

void FinishMassBalance(TEngine& e) {
  TMassBal& m = e.Mass;
  m.FinalStore = TotalSnowVolume(e);
  for (const TSubcatchE& s : e.Subcatch) m.FinalStore += SubcatchStorage(s);
  // Run-on that left its subcatchment in the last step has not yet arrived.
  for (const TSubcatchE& s : e.Subcatch)
    if (s.OutSubcatch >= 0) m.FinalStore += s.NewRunoff * (e.RunoffTime - e.OldRunoffTime);
  double runIn = m.Rain + m.InitStore;
  double runOut = m.Evap + m.Infil + m.Runoff + e.Snow.Removed + m.FinalStore;
  m.RunoffError = e.Subcatch.empty() ? 0.0f : PercentError(runIn, runOut);
  m.FinalRouteStore = RoutingStorage(e);
  double in = m.DryWeather + m.WetWeather + m.External + m.Groundwater + m.Rdii + m.InitRouteStore;
  double out = m.Outflow + m.Flooding + m.EvapLoss + m.SeepLoss + m.FinalRouteStore;
  m.RoutingError = e.Opt.IgnoreRouting || e.Nodes.empty() ? 0.0f : PercentError(in, out);
  m.QualityError = 0.0f;
  if (e.Gw.On) FinishGroundwaterBalance(e);
  if (e.Qual.On) FinishQualityBalance(e);
}

}  // namespace nimb::engine
