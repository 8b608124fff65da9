// Dynamic-wave routing: the one-dimensional Saint-Venant momentum equation
// in every conduit, solved for the flow at the routing step from the heads
// of its end nodes, together with node continuity (a link-node scheme).
// Each step iterates links and nodes with under-relaxation until the node
// heads settle. Surcharged nodes, which have no free surface, take the head
// that balances their flows; water above the rim floods or ponds. Pumps,
// orifices, weirs and outlets follow their flow laws at the current heads.
#include <algorithm>
#include <cmath>

#include "Eengine.h"

namespace nimb::engine {

namespace {

constexpr int MAX_ITER = 8;
constexpr double HEAD_TOL = 0.0015;  // m
constexpr double FUDGE = 1.0e-6;
constexpr double OMEGA = 0.5;        // under-relaxation
constexpr double MIN_STEP = 0.5;     // s

enum TFlowClass : int { fcDry = 0, fcUpDry, fcDownDry, fcSubcritical, fcSupercritical, fcUpCritical, fcDownCritical };

double DampingFactor(const TEngine& e, double froude) {
  switch (e.Opt.Damping) {
    case dmNone: return 1.0;
    case dmFull: return 0.0;
    default:
      if (froude <= 0.5) return 1.0;
      if (froude >= 1.0) return 0.0;
      return 2.0 * (1.0 - froude);
  }
}

// Friction slope factor: Sf = Friction·V|V| with Friction = n²/R^(4/3)
// (Manning) or the pressurised law of a full force main.
double FrictionFactor(const TEngine& e, const TLinkE& l, double r, double v, bool full) {
  if (full && l.Xs.Shape == shForceMain && l.FmRough > 0.0) {
    if (e.Opt.HazenWilliams) {
      // Hazen-Williams: Sf = 6.81 (V/C)^1.852 / D^1.167 (SI), written as f·V|V|.
      double av = std::max(std::fabs(v), 1.0e-6);
      return 6.81 * std::pow(av / l.FmRough, 1.852) / std::pow(4.0 * r, 1.167) / (av * av);
    }
    // Darcy-Weisbach with the Swamee-Jain friction factor.
    double d = 4.0 * r;
    double re = std::max(std::fabs(v) * d / 1.0e-6, 4000.0);
    double f = 0.25 / std::pow(std::log10(l.FmRough / (3.7 * d) + 5.74 / std::pow(re, 0.9)), 2.0);
    return f / (2.0 * GRAVITY * d);
  }
  double n = l.Roughness * l.RoughFactor;
  return n * n / std::pow(std::max(r, FUDGE), 4.0 / 3.0);
}

double NodeHead(const TNodeE& n) { return n.Invert + n.Depth; }

// Head at an outfall from its boundary condition and the flow of its conduit.
void OutfallDepth(TEngine& e, TNodeE& n, double date) {
  double stage = OutfallStage(e, n, date);
  double yFree = 0.0, zLink = n.Invert;
  int li = !n.In.empty() ? n.In[0] : (!n.Out.empty() ? n.Out[0] : -1);
  if (li >= 0) {
    const TLinkE& l = e.Links[li];
    bool inbound = l.Node2 == &n - e.Nodes.data();
    double q = std::fabs(l.Flow) / std::max(1.0, l.Barrels);
    if (l.Kind == lkConduit && !l.Dummy) {
      zLink = n.Invert + (inbound ? l.Offset2 : l.Offset1);
      double yc = l.Xs.CriticalDepth(q);
      double yn = q > 0.0 && l.Beta > 0.0 ? l.Xs.DepthOfArea(l.Xs.AreaOfSectFactor(q / l.Beta)) : 0.0;
      yFree = n.OutfallType == ofNormal ? yn : std::min(yc, yn > 0.0 ? yn : yc);
    }
  }
  double head = zLink + yFree;
  if (!std::isnan(stage) && stage > head) head = stage;
  n.Depth = std::max(0.0, head - n.Invert);
}

struct TEnds {
  double Y1, Y2, A1, A2, AMid, YMid;
};

TEnds ConduitEnds(const TEngine& e, const TLinkE& l) {
  const TNodeE& n1 = e.Nodes[l.Node1];
  const TNodeE& n2 = e.Nodes[l.Node2];
  TEnds t{};
  double yFull = l.Xs.YFull;
  t.Y1 = std::clamp(NodeHead(n1) - (n1.Invert + l.Offset1), 0.0, yFull);
  t.Y2 = std::clamp(NodeHead(n2) - (n2.Invert + l.Offset2), 0.0, yFull);
  t.YMid = 0.5 * (t.Y1 + t.Y2);
  t.A1 = l.Xs.AreaOfDepth(t.Y1);
  t.A2 = l.Xs.AreaOfDepth(t.Y2);
  t.AMid = l.Xs.AreaOfDepth(t.YMid);
  return t;
}

// New flow of a conduit from the momentum equation (whole link, m3/s).
double ConduitFlow(TEngine& e, TLinkE& l, double dt, bool first) {
  TNodeE& n1 = e.Nodes[l.Node1];
  TNodeE& n2 = e.Nodes[l.Node2];
  TEnds t = ConduitEnds(e, l);
  const TXsect& x = l.Xs;
  double len = l.ModLength;
  double qOld = l.OldFlow / l.Barrels;
  double qLast = l.Flow / l.Barrels;
  l.FullUp = t.Y1 >= x.YFull - FUDGE;
  l.FullDown = t.Y2 >= x.YFull - FUDGE;
  l.NormalLimited = false;
  if (t.Y1 <= FUDGE && t.Y2 <= FUDGE) {
    double w = 0.5 * len * x.WidthOfDepth(0.0) * l.Barrels;
    n1.SurfArea += 0.5 * w;
    n2.SurfArea += 0.5 * w;
    l.FlowClass = fcDry;
    l.AMid = 0.0;
    l.DqDh = 0.0;
    return 0.0;
  }
  double aMid = std::max(t.AMid, FUDGE);
  bool full = l.FullUp && l.FullDown;
  double rMid = full ? x.RFull : x.HydRadOfArea(aMid);
  double v = qLast / aMid;
  double wMid = x.WidthOfDepth(t.YMid);
  double froude = wMid > 0.0 && !full ? std::fabs(v) / std::sqrt(GRAVITY * aMid / wMid) : 0.0;
  double sigma = DampingFactor(e, froude);
  double h1 = NodeHead(n1), h2 = NodeHead(n2);
  double dq1 = dt * GRAVITY * FrictionFactor(e, l, rMid, v, full) * std::fabs(v);
  double dq2 = dt * GRAVITY * aMid * (h2 - h1) / len;
  double dq3 = 2.0 * v * (aMid - l.OldAMid) * sigma;
  double dq4 = dt * v * v * (t.A2 - t.A1) / len * sigma;
  double v1 = t.A1 > FUDGE ? qLast / t.A1 : v, v2 = t.A2 > FUDGE ? qLast / t.A2 : v;
  double dq5 = dt * (l.KEntry * std::fabs(v1) + l.KExit * std::fabs(v2) + l.KAvg * std::fabs(v)) / (2.0 * len);
  double denom = 1.0 + dq1 + dq5;
  double q = (qOld - dq2 + dq3 + dq4) / denom;
  l.DqDh = dt * GRAVITY * aMid / len / denom * l.Barrels;
  // Flow class and the normal-flow limit on the upstream end.
  if (t.Y1 <= FUDGE) l.FlowClass = fcUpDry;
  else if (t.Y2 <= FUDGE) l.FlowClass = fcDownDry;
  else l.FlowClass = froude >= 1.0 ? fcSupercritical : fcSubcritical;
  if (q > 0.0 && !l.FullUp && t.Y1 > FUDGE) {
    bool limit = false;
    double w1 = x.WidthOfDepth(t.Y1);
    double fr1 = w1 > 0.0 && t.A1 > 0.0 ? (q / t.A1) / std::sqrt(GRAVITY * t.A1 / w1) : 0.0;
    if (e.Opt.NormalFlow != nfFroude && t.Y1 > t.Y2 && l.Slope > 0.0) limit = true;
    if (e.Opt.NormalFlow != nfSlope && fr1 >= 1.0) limit = true;
    if (limit) {
      double qNormal = l.Beta * x.SectFactorOfArea(t.A1);
      if (q > qNormal) {
        q = qNormal;
        l.NormalLimited = true;
        l.FlowClass = fr1 >= 1.0 ? fcUpCritical : l.FlowClass;
      }
    }
  }
  bool gated = l.FlapGate || (n2.Kind == nkOutfall && n2.FlapGate) || (n1.Kind == nkOutfall && n1.FlapGate);
  if (gated && q < 0.0) q = 0.0;
  q *= l.Barrels;
  if (l.MaxFlow > 0.0) q = std::clamp(q, -l.MaxFlow, l.MaxFlow);
  if (!first) q = (1.0 - OMEGA) * l.Flow + OMEGA * q;
  l.AMid = aMid;
  // Half of the conduit's water surface belongs to each end node; widths are
  // taken halfway between the old and the new water levels so that the
  // stored volume follows the conduit's geometry.
  double y1Old = std::clamp(n1.OldDepth - l.Offset1, 0.0, x.YFull);
  double y2Old = std::clamp(n2.OldDepth - l.Offset2, 0.0, x.YFull);
  double w1 = x.WidthOfDepth(0.5 * (t.Y1 + y1Old)), w2 = x.WidthOfDepth(0.5 * (t.Y2 + y2Old));
  double wm = x.WidthOfDepth(0.25 * (t.Y1 + y1Old + t.Y2 + y2Old));
  n1.SurfArea += 0.25 * len * (w1 + wm) * l.Barrels;
  n2.SurfArea += 0.25 * len * (wm + w2) * l.Barrels;
  n1.ShareVolume += 0.25 * (t.A1 + t.AMid) * l.Length * l.Barrels;
  n2.ShareVolume += 0.25 * (t.AMid + t.A2) * l.Length * l.Barrels;
  return q;
}

// Flow of a regulator at the current heads and its sensitivity to the head.
double RegulatorStepFlow(TEngine& e, TLinkE& l, double inflow, bool first) {
  TNodeE& n1 = e.Nodes[l.Node1];
  TNodeE& n2 = e.Nodes[l.Node2];
  double h1 = NodeHead(n1), h2 = NodeHead(n2);
  bool onCurve = true;
  inflow = std::max(0.0, inflow);
  double q = RegulatorFlow(e, l, h1, h2, inflow, onCurve);
  if (l.Kind != lkPump || l.Pump.Type == 3 || l.Pump.Type == 4) {
    const double dh = 0.001;
    double q2 = RegulatorFlow(e, l, h1 + dh, h2, inflow, onCurve);
    l.DqDh = std::fabs(q2 - q) / dh;
  } else {
    l.DqDh = 0.0;
  }
  if (!first && l.Kind != lkPump) q = (1.0 - OMEGA) * l.Flow + OMEGA * q;
  return q;
}

// Water of a node at depth y without its conduits' shares, and its surface.
double OwnVolume(const TEngine& e, const TNodeE& n, double y) {
  return n.Kind == nkStorage ? StorageVolume(e, n, y) : e.Opt.MinSurfArea * y;
}
double OwnArea(const TEngine& e, const TNodeE& n, double y) {
  return n.Kind == nkStorage ? StorageArea(e, n, y) : e.Opt.MinSurfArea;
}

// Node continuity: the node holds the water its flows brought (its own
// and its share of its conduits'); its depth is moved by a Newton step
// towards the depth at which the geometry holds that water. Returns the
// change from the last iterate.
double UpdateNodeDepth(TEngine& e, TNodeE& n, double dt, double netNew) {
  double yLast = n.Depth;
  double net = 0.5 * (n.OldInflow + netNew);  // OldInflow holds the old net flow
  n.Overflow = 0.0;
  double losses = 0.0;
  n.EvapLoss = n.SeepLoss = 0.0;
  if (n.Kind == nkStorage) {
    double area = StorageArea(e, n, n.OldDepth);
    double evap = n.EvapFactor * e.Evap * area;
    double seep = n.Seepage ? n.SeepKs * area : 0.0;
    double avail = std::max(0.0, n.OldVolume / dt + net);
    losses = std::min(evap + seep, avail);
    double share = evap + seep > 0.0 ? losses / (evap + seep) : 0.0;
    n.EvapLoss = evap * share;
    n.SeepLoss = seep * share;
  }
  double target = n.OldVolume + (net - losses) * dt;
  double held = OwnVolume(e, n, yLast) + n.ShareVolume;
  double crown = n.CrownElev - n.Invert;
  double rim = n.Kind == nkStorage ? n.FullDepth : n.FullDepth + n.SurDepth;
  bool ponds = e.Opt.AllowPonding && n.PondedArea > 0.0;
  double y = 0.0;
  if (n.Kind != nkStorage && yLast > crown && crown > 0.0 && n.SumDqDh > 0.0 && yLast < rim) {
    // Surcharged: no free surface; the head moves until the flows balance.
    n.Surcharged = true;
    y = std::max(crown, yLast + netNew / n.SumDqDh);
  } else {
    n.Surcharged = false;
    double area = n.SurfArea + OwnArea(e, n, yLast);
    if (yLast > rim && ponds) area = n.PondedArea;
    y = yLast + (target - held) / std::max(area, 1.0e-6);
  }
  n.Ponded = 0.0;
  if (y > rim && rim > 0.0) {
    double areaAtRim = n.Surcharged ? 0.0 : n.SurfArea + OwnArea(e, n, rim);
    if (ponds) {
      // Water above the rim spreads over the ponded area and stays.
      double excess = yLast > rim ? (y - rim) * n.PondedArea : (y - rim) * areaAtRim;
      y = rim + excess / n.PondedArea;
      n.Ponded = excess;
    } else {
      // Water that would rise above the rim leaves the network.
      n.Overflow = n.Surcharged ? std::max(0.0, netNew) : (y - rim) * areaAtRim / dt;
      y = rim;
      target -= n.Overflow * dt;
    }
  }
  if (y < 0.0) y = 0.0;
  n.Depth = y;
  n.Volume = std::max(0.0, target);
  return std::fabs(y - yLast);
}

// A node cannot give more water than it holds: where the flows leaving a
// node would empty it below nothing, they are scaled down (and the nodes
// they reach get less).
void LimitDryOutflows(TEngine& e, double dt) {
  for (std::size_t k = 0; k < e.Nodes.size(); ++k) {
    TNodeE& n = e.Nodes[k];
    if (n.Kind == nkOutfall || n.Outflow <= 0.0) continue;
    double netNew = n.Inflow - n.Outflow + std::min(0.0, n.LatFlow);
    double target = n.OldVolume + 0.5 * (n.OldInflow + netNew) * dt;
    if (target >= 0.0) continue;
    double reduce = -2.0 * target / dt;
    double factor = std::max(0.0, 1.0 - reduce / n.Outflow);
    auto scale = [&](TLinkE& l, TNodeE& other, bool leavesAtNode1) {
      double q = l.Flow * (1.0 - factor);  // part removed, signed as the flow
      l.Flow -= q;
      if (leavesAtNode1) other.Inflow -= q;
      else other.Inflow += q;
      n.Outflow -= std::fabs(q);
    };
    for (int li : n.Out)
      if (e.Links[li].Flow > 0.0) scale(e.Links[li], e.Nodes[e.Links[li].Node2], true);
    for (int li : n.In)
      if (e.Links[li].Flow < 0.0) scale(e.Links[li], e.Nodes[e.Links[li].Node1], false);
  }
}

}  // namespace

void PrepareDynwave(TEngine& e) {
  for (TLinkE& l : e.Links) {
    l.ModLength = l.Length;
    l.RoughFactor = 1.0;
    if (l.Kind != lkConduit || l.Dummy) continue;
    double c = std::sqrt(GRAVITY * l.Xs.YFull);
    if (e.Opt.LengtheningStep > 0.0 && l.Length < c * e.Opt.LengtheningStep) {
      // A short conduit is lengthened for stability, its roughness lowered to keep its head loss.
      l.ModLength = c * e.Opt.LengtheningStep;
      l.RoughFactor = std::sqrt(l.Length / l.ModLength);
    }
  }
  for (TNodeE& n : e.Nodes) {
    n.OldInflow = 0.0;
    n.Surcharged = false;
  }
  for (TLinkE& l : e.Links) {
    if (l.Kind != lkConduit || l.Dummy || l.Node1 < 0) continue;
    TEnds t = ConduitEnds(e, l);
    if (l.Flow == 0.0) l.AMid = l.OldAMid = t.AMid;
    l.Volume = l.OldVolume = (0.25 * t.A1 + 0.5 * t.AMid + 0.25 * t.A2) * l.Length * l.Barrels;
  }
  for (TNodeE& n : e.Nodes) n.ShareVolume = 0.0;
  for (TLinkE& l : e.Links) {
    if (l.Kind != lkConduit || l.Dummy || l.Node1 < 0) continue;
    TEnds t = ConduitEnds(e, l);
    e.Nodes[l.Node1].ShareVolume += 0.25 * (t.A1 + t.AMid) * l.Length * l.Barrels;
    e.Nodes[l.Node2].ShareVolume += 0.25 * (t.AMid + t.A2) * l.Length * l.Barrels;
  }
  for (TNodeE& n : e.Nodes)
    if (n.Kind != nkOutfall) n.Volume = n.OldVolume = OwnVolume(e, n, n.Depth) + n.ShareVolume;
}

double DynwaveStepSize(TEngine& e, double fixedStep) {
  if (e.Opt.VariableStep <= 0.0) return fixedStep;
  double dt = fixedStep;
  for (const TLinkE& l : e.Links) {
    if (l.Kind != lkConduit || l.Dummy || l.AMid <= FUDGE) continue;
    double v = std::fabs(l.Flow) / l.Barrels / l.AMid;
    double w = l.Xs.WidthOfDepth(l.Depth);
    double c = w > 0.0 ? std::sqrt(GRAVITY * l.AMid / w) : std::sqrt(GRAVITY * l.Xs.YFull);
    double courant = l.ModLength / (v + c);
    dt = std::min(dt, e.Opt.VariableStep * courant);
  }
  return std::clamp(dt, std::min(MIN_STEP, fixedStep), fixedStep);
}

namespace {
// True when the last step settled and the lateral inflows have not changed.
bool CanSkipStep(const TEngine& e) {
  if (!e.Opt.SkipSteadyState || !e.Steady) return false;
  for (const TNodeE& n : e.Nodes)
    if (std::fabs(n.LatFlow - n.OldLatFlow) > 1.0e-6 * std::max(1.0, std::fabs(n.LatFlow))) return false;
  return true;
}
}  // namespace

void DynwaveStep(TEngine& e, double dt) {
  double date = e.DateAt(e.Elapsed + dt);
  if (CanSkipStep(e)) {
    TStepStats& s = e.StepStats;
    s.Steps += 1;
    s.SteadySteps += 1;
    s.SumStep += dt;
    s.MinStep = std::min(s.MinStep, dt);
    s.MaxStep = std::max(s.MaxStep, dt);
    e.StepFlooding = 0.0;
    for (TNodeE& n : e.Nodes) {
      if (n.Kind == nkOutfall) n.Outflow = n.OldInflow;
      NoteFlooding(e, n);
    }
    UpdateStats(e, dt, e.Elapsed + dt);
    return;
  }
  for (TNodeE& n : e.Nodes) {
    n.OldDepth = n.Depth;
    n.OldVolume = n.Volume;
  }
  for (TLinkE& l : e.Links) {
    double delta = l.Flow - l.OldFlow;
    if (delta * l.OldDelta < 0.0 && std::fabs(delta) > 1.0e-3 * std::max(1.0e-3, std::fabs(l.Flow))) ++l.Turns;
    l.OldDelta = delta;
    l.OldFlow = l.Flow;
    l.OldVolume = l.Volume;
    l.OldAMid = l.AMid;
  }
  UpdatePumpStatus(e);
  int iterations = 0;
  bool converged = false;
  while (iterations < MAX_ITER && !converged) {
    bool first = iterations == 0;
    for (TNodeE& n : e.Nodes) {
      n.SurfArea = 0.0;
      n.ShareVolume = 0.0;
      n.SumDqDh = 0.0;
      n.Outflow = 0.0;
      n.NewHead = n.Inflow;  // the last iterate's inflow, for ideal pumps and dividers
      n.Inflow = std::max(0.0, n.LatFlow);
    }
    for (TNodeE& n : e.Nodes)
      if (n.Kind == nkOutfall) OutfallDepth(e, n, date);
    for (TLinkE& l : e.Links) {
      if (l.Node1 < 0 || l.Node2 < 0) continue;
      TNodeE& n1 = e.Nodes[l.Node1];
      double q = 0.0;
      if (l.Kind == lkConduit && l.Dummy) {
        q = std::max(0.0, n1.NewHead);
        l.DqDh = 0.0;
      } else if (l.Kind == lkConduit) {
        q = ConduitFlow(e, l, dt, first);
      } else {
        q = RegulatorStepFlow(e, l, n1.NewHead, first);
      }
      if (n1.Kind == nkDivider && n1.DivLink >= 0 && n1.Out.size() == 2 && &l == &e.Links[n1.DivLink])
        q = DividerFlow(e, n1, n1.NewHead);
      l.Flow = q;
    }
    double maxChange = 0.0;
    for (TLinkE& l : e.Links) {
      if (l.Node1 < 0 || l.Node2 < 0) continue;
      TNodeE& n1 = e.Nodes[l.Node1];
      TNodeE& n2 = e.Nodes[l.Node2];
      if (l.Flow >= 0.0) {
        n1.Outflow += l.Flow;
        n2.Inflow += l.Flow;
      } else {
        n1.Inflow -= l.Flow;
        n2.Outflow -= l.Flow;
      }
      n1.SumDqDh += l.DqDh;
      n2.SumDqDh += l.DqDh;
    }
    for (TNodeE& n : e.Nodes) {
      if (n.Kind == nkOutfall) continue;
      double netNew = n.Inflow - n.Outflow + std::min(0.0, n.LatFlow);
      double yIter = n.Depth;
      double change = UpdateNodeDepth(e, n, dt, netNew);
      if (!first && n.Kind != nkStorage) {
        n.Depth = (1.0 - OMEGA) * yIter + OMEGA * n.Depth;
        change = std::fabs(n.Depth - yIter);
      }
      maxChange = std::max(maxChange, change);
    }
    ++iterations;
    converged = !first && maxChange <= HEAD_TOL;
  }
  LimitDryOutflows(e, dt);
  // The water each node holds follows the final flows exactly.
  for (TNodeE& n : e.Nodes)
    if (n.Kind != nkOutfall) UpdateNodeDepth(e, n, dt, n.Inflow - n.Outflow + std::min(0.0, n.LatFlow));
  // Net flows of the step: outfalls discharge, the rest is stored for the next step.
  double maxDepthChange = 0.0, maxFlowChange = 0.0;
  for (const TNodeE& n : e.Nodes) maxDepthChange = std::max(maxDepthChange, std::fabs(n.Depth - n.OldDepth));
  for (const TLinkE& l : e.Links)
    maxFlowChange = std::max(maxFlowChange, std::fabs(l.Flow - l.OldFlow) / std::max(1.0e-3, std::fabs(l.Flow)));
  e.Steady = converged && maxDepthChange <= 0.1 * HEAD_TOL && maxFlowChange <= 1.0e-3;
  e.StepFlooding = 0.0;
  for (TNodeE& n : e.Nodes) {
    NoteFlooding(e, n);
    double net = n.Inflow - n.Outflow + std::min(0.0, n.LatFlow);
    if (n.Kind == nkOutfall) {
      double mean = 0.5 * (n.OldInflow + net);
      n.Outflow = mean;
      n.OldInflow = net;
      continue;
    }
    n.OldInflow = net;
  }
  for (TLinkE& l : e.Links) {
    if (l.Kind == lkConduit && !l.Dummy && l.Node1 >= 0) {
      // Water in the conduit, weighted as its ends share their surfaces with the nodes.
      TEnds t = ConduitEnds(e, l);
      l.Volume = (0.25 * t.A1 + 0.5 * t.AMid + 0.25 * t.A2) * l.Length * l.Barrels;
    }
    SetLinkResults(e, l);
  }
  TStepStats& s = e.StepStats;
  s.Steps += 1;
  s.SumStep += dt;
  s.MinStep = std::min(s.MinStep, dt);
  s.MaxStep = std::max(s.MaxStep, dt);
  s.Iterations += iterations;
  if (!converged) s.NotConverged += 1;
  UpdateStats(e, dt, e.Elapsed + dt);
}

}  // namespace nimb::engine
