// Statistics of a run for the summary tables of the status report.
#include <algorithm>
#include <cmath>

#include "Eengine.h"

namespace nimb::engine {

// Resets every statistic and sizes the tables to the current node and link counts; it must run
// before the first UpdateStats.
void InitStats(TEngine& e) {
  e.NodeStats.assign(e.Nodes.size(), TNodeStats{});
  e.LinkStats.assign(e.Links.size(), TLinkStats{});
  e.StepStats = TStepStats{};
}

namespace {
// Keeps the largest value seen and the time it was seen at.
void KeepPeak(double value, double t, double& peak, double& peakTime) {
  // The comparison is strict, so a tied peak keeps the earliest time.
  if (value > peak) {
    peak = value;
    peakTime = t;
  }
}
}  // namespace

void NodeStatsStep(TEngine& e, std::size_t k, double dt, double t) {
  bool dyn = e.Opt.Routing == rtDynwave;
  const TNodeE& n = e.Nodes[k];
  TNodeStats& s = e.NodeStats[k];
  // Sums are weighted by dt and Steps collects total time, so a mean depth is SumDepth / Steps.
  s.Steps += dt;
  s.SumDepth += n.Depth * dt;
  KeepPeak(n.Depth, t, s.MaxDepth, s.MaxDepthTime);
  s.MaxLat = std::max(s.MaxLat, n.LatFlow);
  KeepPeak(n.Inflow, t, s.MaxInflow, s.MaxInflowTime);
  s.LatVolume += n.LatFlow * dt;
  s.TotVolume += n.Inflow * dt;
  // Flooding time, volume and peak accrue only while the node overflows.
  if (n.Overflow > 0.0) {
    s.FloodTime += dt;
    s.FloodVolume += n.Overflow * dt;
    KeepPeak(n.Overflow, t, s.MaxOverflow, s.MaxOverflowTime);
  }
  s.MaxPonded = std::max(s.MaxPonded, n.Ponded);
  // Surcharge and freeboard are tracked only under dynamic wave, for nodes other than outfalls and
  // storage; the 1e-6 keeps round-off from counting as surcharge.
  if (dyn && n.Kind != nkOutfall && n.Kind != nkStorage) {
    double head = n.Invert + n.Depth;
    if (head > n.CrownElev + 1.0e-6) {
      s.SurchargeTime += dt;
      s.MaxSurchargeHeight = std::max(s.MaxSurchargeHeight, head - n.CrownElev);
    }
    s.MinFreeboard = std::min(s.MinFreeboard, n.FullDepth - n.Depth);
  }
  if (n.Kind == nkStorage) {
    double v = NodeStoredVolume(e, n);
    s.SumVolume += v * dt;
    KeepPeak(v, t, s.MaxVolume, s.MaxVolumeTime);
    s.MaxOutflow = std::max(s.MaxOutflow, n.Outflow);
    s.EvapVolume += n.EvapLoss * dt;
    s.SeepVolume += n.SeepLoss * dt;
  }
  if (n.Kind == nkOutfall) {
    // Time with flow counts only outflow above 1e-9.
    if (n.Outflow > 1.0e-9) s.FlowSteps += dt;
    s.SumFlow += n.Outflow * dt;
    s.MaxFlow = std::max(s.MaxFlow, n.Outflow);
    s.OutVolume += n.Outflow * dt;
  }
}

void LinkStatsStep(TEngine& e, std::size_t k, double dt, double t) {
  bool dyn = e.Opt.Routing == rtDynwave;
  const TLinkE& l = e.Links[k];
  TLinkStats& s = e.LinkStats[k];
  s.TotalTime += dt;
  // Reverse flow counts by its magnitude.
  double q = std::fabs(l.Flow);
  KeepPeak(q, t, s.MaxFlow, s.MaxFlowTime);
  s.MaxVelocity = std::max(s.MaxVelocity, std::fabs(l.Velocity));
  s.MaxDepth = std::max(s.MaxDepth, l.Depth);
  if (l.Kind == lkConduit && dyn) {
    // The flow class is clamped so it always indexes one of the eight ClassTime entries.
    s.ClassTime[std::clamp(l.FlowClass, 0, 7)] += dt;
    if (l.FullUp && l.FullDown) s.FullBoth += dt;
    if (l.FullUp) s.FullUp += dt;
    if (l.FullDown) s.FullDown += dt;
    if (l.QFull > 0.0 && q > l.QFull) s.AboveNormal += dt;
    if (l.NormalLimited) s.CapLimited += dt;
  }
  if (l.Kind == lkPump) {
    // The minimum is taken only over steps with the pump on and flowing.
    if (l.PumpOn && q > 0.0) {
      s.OnTime += dt;
      s.MinFlow = std::min(s.MinFlow, q);
    }
    s.SumFlow += q * dt;
    s.Volume += q * dt;
  }
}

// Called once per routing step with that step's length and time.
void UpdateStats(TEngine& e, double dt, double t) {
  for (std::size_t k = 0; k < e.Nodes.size(); ++k) NodeStatsStep(e, k, dt, t);
  for (std::size_t k = 0; k < e.Links.size(); ++k) LinkStatsStep(e, k, dt, t);
}

}  // namespace nimb::engine
