// Dynamic-wave routing: the one-dimensional Saint-Venant momentum equation
// in every conduit, solved for its flow from the heads of its end nodes,
// together with continuity at the nodes (a link-node scheme).
//
// A node holds its own water (a storage unit's, a junction's small minimum
// surface, ponding) and a share of each conduit that meets it: the half of
// the conduit on its side, at the area of the conduit's end there. A
// routing step is taken in named stages:
//
//   1. KeepOldState      the state at the start of the step;
//   2. IterateHeads      trials that alternate link flows at the current
//                        heads and a Newton step of every node's continuity,
//                        V(y) − V_old − Δt·(inflow − outflow) = 0, whose slope
//                        is the node's surface area plus Δt·Σ dQ/dH of its
//                        links, until no head moves by more than the head
//                        tolerance or the trial limit is reached;
//   3. LimitDryOutflows  no node gives more water than it holds;
//   4. FinishStep        the water each node holds follows the final flows
//                        exactly, the excess above a node's rim floods, and
//                        the continuity, results and statistics of the step
//                        are kept.
//
// A step whose trials do not settle is taken again as two half steps, at
// most down to eighths (RouteSpan). Node continuity is taken at
// the end of the step (backward Euler), so a surcharged node, whose surface
// is nearly nothing, settles instead of ringing. The water a node holds is
// carried from step to step as a volume, so the routing's continuity holds
// to round-off whatever the heads' error. The loops over links and over
// nodes only read the other kind, so they run in slices on worker threads
// when THREADS is above 1.
#include <algorithm>
#include <cmath>
#include <limits>
#include <thread>

#include "Eengine.h"

namespace nimb::engine {

namespace {

constexpr double FUDGE = 1.0e-6;
constexpr double OMEGA = 0.5;  // under-relaxation of heads after the first trial and of flows after the second
// Loops shorter than this run on one thread: slicing them costs more than it saves.
constexpr std::size_t MIN_PARALLEL = 2000;

enum TFlowClass : int { fcDry = 0, fcUpDry, fcDownDry, fcSubcritical, fcSupercritical, fcUpCritical, fcDownCritical };

// Runs body over [0, n) on the engine's worker threads when that pays off.
template <class F>
void ForRange(TEngine& e, std::size_t n, F&& body) {
  if (e.Pool && n >= MIN_PARALLEL) e.Pool->For(n, body);
  else body(0, n, 0);
}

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

// Friction slope per unit of V|V| at the middle area a: Sf = Friction·V|V|,
// with Friction = n²/R^(4/3) (Manning) or the pressurised law of a full
// force main.
double FrictionFactor(const TEngine& e, const TLinkE& l, double a, double v, bool full) {
  const TXsect& x = l.Xs;
  if (full && x.Shape == shForceMain && l.FmRough > 0.0) {
    double r = x.RFull;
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
  return n * n / std::max(full ? x.R43Full : x.HydRad43OfArea(a), FUDGE);
}

double NodeHead(const TNodeE& n) { return n.Invert + n.Depth; }

// Depth at which a node starts to flood (or pond): a storage unit's full
// depth, a junction's full depth plus its surcharge depth.
double RimDepth(const TNodeE& n) { return n.Kind == nkStorage ? n.FullDepth : n.FullDepth + n.SurDepth; }

bool Ponds(const TEngine& e, const TNodeE& n) { return e.Opt.AllowPonding && n.PondedArea > 0.0; }

// Water of a node at depth y without its conduits' shares, and its surface.
double OwnVolume(const TEngine& e, const TNodeE& n, double y) {
  double rim = RimDepth(n);
  double above = Ponds(e, n) && rim > 0.0 && y > rim ? y - rim : 0.0;
  y -= above;
  double v = n.Kind == nkStorage ? StorageVolume(e, n, y) : e.Opt.MinSurfArea * y;
  return v + above * n.PondedArea;
}
double OwnArea(const TEngine& e, const TNodeE& n, double y) {
  double rim = RimDepth(n);
  if (Ponds(e, n) && rim > 0.0 && y > rim) return n.PondedArea;
  return n.Kind == nkStorage ? StorageArea(e, n, y) : e.Opt.MinSurfArea;
}

// Depth of water above a conduit's end, from the head of its node.
double EndDepth(const TNodeE& n, double offset, double yFull) {
  return std::clamp(NodeHead(n) - (n.Invert + offset), 0.0, yFull);
}

// ---------------------------------------------------------------- boundaries

// Head at an outfall from its boundary condition and the flows of its
// conduits: a free outfall stands at the critical (or normal) depth of the
// deepest of them, a stage above that governs.
void OutfallDepth(TEngine& e, TNodeE& n, double date) {
  double stage = OutfallStage(e, n, date);
  double head = n.Invert;
  std::size_t self = &n - e.Nodes.data();
  auto consider = [&](int li) {
    const TLinkE& l = e.Links[li];
    bool inbound = static_cast<std::size_t>(l.Node2) == self;
    double z = n.Invert + (inbound ? l.Offset2 : l.Offset1);
    double yFree = 0.0;
    if (l.Kind == lkConduit && !l.Dummy) {
      double q = std::fabs(l.Flow) * l.PerBarrel;
      double yc = l.Xs.CriticalDepth(q);
      double yn = q > 0.0 && l.Beta > 0.0 ? l.Xs.DepthOfArea(l.Xs.AreaOfSectFactor(q / l.Beta)) : 0.0;
      yFree = n.OutfallType == ofNormal ? yn : std::min(yc, yn > 0.0 ? yn : yc);
    }
    head = std::max(head, z + yFree);
  };
  for (int li : n.In) consider(li);
  for (int li : n.Out) consider(li);
  if (!std::isnan(stage) && stage > head) head = stage;
  n.Depth = std::max(0.0, head - n.Invert);
}

// ---------------------------------------------------------------- conduits

// Depths, areas and top widths at a conduit's ends and middle.
struct TConduitEnds {
  double Y1, Y2, YMid, A1, A2, AMid, W1, W2, WMid;
};

TConduitEnds ConduitEnds(const TEngine& e, const TLinkE& l) {
  const TXsect& x = l.Xs;
  TConduitEnds t{};
  t.Y1 = EndDepth(e.Nodes[l.Node1], l.Offset1, x.YFull);
  t.Y2 = EndDepth(e.Nodes[l.Node2], l.Offset2, x.YFull);
  t.YMid = 0.5 * (t.Y1 + t.Y2);
  t.A1 = x.AreaOfDepth(t.Y1);
  t.A2 = x.AreaOfDepth(t.Y2);
  t.AMid = x.AreaOfDepth(t.YMid);
  t.W1 = x.WidthOfDepth(t.Y1);
  t.W2 = x.WidthOfDepth(t.Y2);
  t.WMid = x.WidthOfDepth(t.YMid);
  return t;
}

// Heads that drive a conduit at its ends. Where the water at the end the
// flow runs to is shallower than the flow's critical depth, it falls freely
// out of the conduit, and that end's head is the critical depth above its
// invert (no more than the water at the other end). A dry end with no flow
// yet takes the other end's water: spilling over its invert when that
// water stands above it, level with it otherwise. Free1 and Free2 tell
// that an end's head does not follow its node's.
struct TEndHeads {
  double H1, H2;
  bool Free1, Free2;
};

TEndHeads EndHeads(const TEngine& e, const TLinkE& l, const TConduitEnds& t, double qLast) {
  const TNodeE& n1 = e.Nodes[l.Node1];
  const TNodeE& n2 = e.Nodes[l.Node2];
  double y1 = t.Y1, y2 = t.Y2;
  double z1 = n1.Invert + l.Offset1, z2 = n2.Invert + l.Offset2;
  TEndHeads h{y1 > FUDGE ? NodeHead(n1) : std::min(z1, NodeHead(n2)),
              y2 > FUDGE ? NodeHead(n2) : std::min(z2, NodeHead(n1)), y1 <= FUDGE, y2 <= FUDGE};
  if (qLast == 0.0) return h;
  const TXsect& x = l.Xs;
  bool forward = qLast > 0.0;
  double yTo = forward ? y2 : y1, yFrom = forward ? y1 : y2;
  double aTo = forward ? t.A2 : t.A1, wTo = forward ? t.W2 : t.W1;
  double q = std::fabs(qLast) * l.PerBarrel;
  // Only a flow faster than its wave at the receiving end can be above critical there.
  if (aTo > FUDGE && wTo > 0.0 && q * q * wTo < GRAVITY * aTo * aTo * aTo) return h;
  double yc = std::min(x.CriticalDepth(q), yFrom);
  if (yc <= yTo) return h;
  (forward ? h.H2 : h.H1) = (forward ? z2 : z1) + yc;
  (forward ? h.Free2 : h.Free1) = true;
  return h;
}


// The water and surface of a conduit that its end nodes hold: each end
// node holds the half of the conduit on its side at its end's area, so
// that what a node holds depends on its own head alone, and its surface is
// how that water grows with the head.
void SetConduitShares(TLinkE& l, const TConduitEnds& t) {
  const TXsect& x = l.Xs;
  double half = 0.5 * l.Length * l.Barrels;
  l.Share1 = half * t.A1;
  l.Share2 = half * t.A2;
  // A closed section's top width vanishes when full; an open one takes water from its bottom up.
  auto grows = [&](double y) { return y < x.YFull && (y > 0.0 || !x.Closed); };
  l.SurfArea1 = grows(t.Y1) ? half * t.W1 : 0.0;
  l.SurfArea2 = grows(t.Y2) ? half * t.W2 : 0.0;
  l.Volume = l.Share1 + l.Share2;
}

// The momentum equation of a conduit, per barrel, over the routing step Δt
// from the heads H1, H2 at its ends, with mean values at its middle (Ā, V̄,
// R̄) and the flow Q^n of the step before:
//
//   Q = (Q^n − ΔQ_pressure + ΔQ_local + ΔQ_convective) / (1 + ΔQ_friction + ΔQ_losses)
//
//   ΔQ_pressure   = g·Ā·(H2 − H1)/L·Δt            water-surface slope
//   ΔQ_local      = 2·V̄·(Ā − Ā^n)·σ                local inertia
//   ΔQ_convective = V̄²·(A2 − A1)/L·Δt·σ            convective inertia
//   ΔQ_friction   = g·n²·|V̄|/R̄^(4/3)·Δt             friction (Manning; force mains by their own law)
//   ΔQ_losses     = (Ke·|V1| + Kx·|V2| + Ka·|V̄|)/(2L)·Δt   entrance, exit and average losses
//
// L is the (possibly lengthened) length and σ the inertial damping: 1 below
// a Froude number of 0.5, none above 1, as the damping option says. Friction
// and losses act on the new flow, which makes the equation stable for any
// step. The flow is then held to the normal flow where the conduit is
// hydraulically steep, to zero against a flap gate and to the maximum flow.
// dQ/dH = g·Ā·Δt/L/(1 + ΔQ_friction + ΔQ_losses) is the flow's sensitivity to
// the heads that the nodes' Newton steps use.
double ConduitFlow(const TEngine& e, TLinkE& l, double dt, bool relax) {
  const TNodeE& n1 = e.Nodes[l.Node1];
  const TNodeE& n2 = e.Nodes[l.Node2];
  TConduitEnds t = ConduitEnds(e, l);
  SetConduitShares(l, t);
  const TXsect& x = l.Xs;
  l.FullUp = t.Y1 >= x.YFull - FUDGE;
  l.FullDown = t.Y2 >= x.YFull - FUDGE;
  l.NormalLimited = false;
  if (t.Y1 <= FUDGE && t.Y2 <= FUDGE) {
    l.FlowClass = fcDry;
    l.AMid = 0.0;
    l.DqDh1 = l.DqDh2 = 0.0;
    return 0.0;
  }
  double len = l.ModLength;
  double qOld = l.OldFlow * l.PerBarrel;
  double qLast = l.Flow * l.PerBarrel;
  double aMid = std::max(t.AMid, FUDGE);
  bool full = l.FullUp && l.FullDown;
  double v = qLast / aMid;
  double wMid = t.WMid;
  double froude = wMid > 0.0 && !full ? std::fabs(v) / std::sqrt(GRAVITY * aMid / wMid) : 0.0;
  double sigma = DampingFactor(e, froude);
  double v1 = t.A1 > FUDGE ? qLast / t.A1 : v, v2 = t.A2 > FUDGE ? qLast / t.A2 : v;

  double friction = dt * GRAVITY * FrictionFactor(e, l, aMid, v, full) * std::fabs(v);
  TEndHeads h = EndHeads(e, l, t, qLast);
  double pressure = dt * GRAVITY * aMid * (h.H2 - h.H1) / len;
  double localInertia = 2.0 * v * (aMid - l.OldAMid) * sigma;
  double convectiveInertia = dt * v * v * (t.A2 - t.A1) / len * sigma;
  double losses = dt * (l.KEntry * std::fabs(v1) + l.KExit * std::fabs(v2) + l.KAvg * std::fabs(v)) / (2.0 * len);
  double denom = 1.0 + friction + losses;
  double q = (qOld - pressure + localInertia + convectiveInertia) / denom;
  double dqdh = dt * GRAVITY * aMid / len / denom * l.Barrels;
  l.DqDh1 = h.Free1 ? 0.0 : dqdh;
  l.DqDh2 = h.Free2 ? 0.0 : dqdh;

  if (t.Y1 <= FUDGE) l.FlowClass = fcUpDry;
  else if (t.Y2 <= FUDGE) l.FlowClass = fcDownDry;
  else l.FlowClass = froude >= 1.0 ? fcSupercritical : fcSubcritical;
  // Normal-flow limit: water surface steeper than the bed, or a supercritical inlet.
  if (q > 0.0 && !l.FullUp && t.Y1 > FUDGE) {
    double w1 = t.W1;
    double fr1 = w1 > 0.0 && t.A1 > 0.0 ? (q / t.A1) / std::sqrt(GRAVITY * t.A1 / w1) : 0.0;
    bool limit = (e.Opt.NormalFlow != nfFroude && t.Y1 > t.Y2 && l.Slope > 0.0) ||
                 (e.Opt.NormalFlow != nfSlope && fr1 >= 1.0);
    if (limit) {
      double qNormal = l.Beta * x.SectFactorOfArea(t.A1);
      if (q > qNormal) {
        q = qNormal;
        l.NormalLimited = true;
        l.DqDh2 = 0.0;  // the normal flow follows the upstream end alone
        if (fr1 >= 1.0) l.FlowClass = fcUpCritical;
      }
    }
  }
  bool gated = l.FlapGate || (n2.Kind == nkOutfall && n2.FlapGate) || (n1.Kind == nkOutfall && n1.FlapGate);
  q *= l.Barrels;
  if ((gated && q < 0.0) || (l.MaxFlow > 0.0 && std::fabs(q) > l.MaxFlow)) {
    q = gated && q < 0.0 ? 0.0 : std::clamp(q, -l.MaxFlow, l.MaxFlow);
    l.DqDh1 = l.DqDh2 = 0.0;
  }
  if (relax) q = (1.0 - OMEGA) * l.Flow + OMEGA * q;
  l.AMid = aMid;
  return q;
}

// Flow of a regulator at the current heads and its sensitivity to the head
// at each end.
double RegulatorStepFlow(const TEngine& e, TLinkE& l, double inflow, bool relax) {
  double h1 = NodeHead(e.Nodes[l.Node1]), h2 = NodeHead(e.Nodes[l.Node2]);
  bool onCurve = true;
  inflow = std::max(0.0, inflow);
  double q = RegulatorFlow(e, l, h1, h2, inflow, onCurve);
  l.DqDh1 = l.DqDh2 = 0.0;
  if (l.Kind != lkPump || l.Pump.Type == 3 || l.Pump.Type == 4) {
    const double dh = 0.001;
    l.DqDh1 = std::fabs(RegulatorFlow(e, l, h1 + dh, h2, inflow, onCurve) - q) / dh;
    l.DqDh2 = std::fabs(RegulatorFlow(e, l, h1, h2 + dh, inflow, onCurve) - q) / dh;
  }
  if (relax && l.Kind != lkPump) q = (1.0 - OMEGA) * l.Flow + OMEGA * q;
  return q;
}

// The flow of one link in a trial, from the heads of its end nodes.
void LinkTrialFlow(const TEngine& e, TLinkE& l, double dt, bool relax) {
  const TNodeE& n1 = e.Nodes[l.Node1];
  double q = 0.0;
  if (l.Kind == lkConduit && l.Dummy) {
    q = std::max(0.0, n1.LastInflow);
    l.DqDh1 = l.DqDh2 = 0.0;
  } else if (l.Kind == lkConduit) {
    q = ConduitFlow(e, l, dt, relax);
    if (l.Setting <= 0.0) {  // closed by a control rule
      q = 0.0;
      l.DqDh1 = l.DqDh2 = 0.0;
    }
  } else {
    q = RegulatorStepFlow(e, l, n1.LastInflow, relax);
  }
  // A divider with two outlets sends its diverted link what its rule gives.
  if (n1.Kind == nkDivider && n1.Out.size() == 2 && n1.DivLink == &l - e.Links.data())
    q = DividerFlow(e, n1, n1.LastInflow);
  l.Flow = q;
}

// ---------------------------------------------------------------- nodes

// Sums the flows, shares and sensitivities of a node's links.
void GatherNode(const TEngine& e, TNodeE& n) {
  double inflow = std::max(0.0, n.LatFlow), outflow = 0.0, dqdh = 0.0, share = 0.0, area = 0.0;
  for (int li : n.Out) {
    const TLinkE& l = e.Links[li];
    (l.Flow >= 0.0 ? outflow : inflow) += std::fabs(l.Flow);
    dqdh += l.DqDh1;
    share += l.Share1;
    area += l.SurfArea1;
  }
  for (int li : n.In) {
    const TLinkE& l = e.Links[li];
    (l.Flow >= 0.0 ? inflow : outflow) += std::fabs(l.Flow);
    dqdh += l.DqDh2;
    share += l.Share2;
    area += l.SurfArea2;
  }
  n.Inflow = inflow;
  n.Outflow = outflow;
  n.SumDqDh = dqdh;
  n.ShareVolume = share;
  n.ShareDepth = n.Depth;
  n.SurfArea = area;
}

// Net flow into a node over the step: links and lateral inflow (a negative
// lateral flow withdraws water).
double NetInflow(const TNodeE& n) { return n.Inflow - n.Outflow + std::min(0.0, n.LatFlow); }

// Evaporation and seepage of a storage unit, from its surface at the start
// of the step, never more than the water it has.
void StorageLosses(const TEngine& e, TNodeE& n, double dt) {
  n.EvapLoss = n.SeepLoss = 0.0;
  if (n.Kind != nkStorage) return;
  double area = StorageArea(e, n, n.OldDepth);
  double evap = n.EvapFactor * e.Evap * area;
  double seep = n.Seepage ? n.SeepKs * area : 0.0;
  if (evap + seep <= 0.0) return;
  double avail = std::max(0.0, n.OldVolume / dt + NetInflow(n));
  double share = std::min(evap + seep, avail) / (evap + seep);
  n.EvapLoss = evap * share;
  n.SeepLoss = seep * share;
}

// Water a node holds at depth y: its own, and its conduits' shares as last
// computed, moved on along their surface.
double HeldVolume(const TEngine& e, const TNodeE& n, double y) {
  return OwnVolume(e, n, y) + n.ShareVolume + n.SurfArea * (y - n.ShareDepth);
}

// One Newton step of a node's continuity; returns the head's change.
double NodeNewtonStep(const TEngine& e, TNodeE& n, double dt, bool firstTrial) {
  double y = n.Depth;
  double target = n.OldVolume + (NetInflow(n) - n.EvapLoss - n.SeepLoss) * dt;
  double residual = HeldVolume(e, n, y) - target;
  double slope = OwnArea(e, n, y) + n.SurfArea + dt * n.SumDqDh;
  double next = std::max(0.0, y - residual / std::max(slope, FUDGE));
  double rim = RimDepth(n);
  if (rim > 0.0 && next > rim && !Ponds(e, n)) next = rim;  // the rest floods
  if (!firstTrial) next = (1.0 - OMEGA) * y + OMEGA * next;
  n.Depth = next;
  return std::fabs(next - y);
}

// ---------------------------------------------------------------- stages

// The longest step a conduit's Courant condition allows: a wave crosses
// the conduit in no less than the step. Near the crown of a closed conduit
// the surface narrows and the wave's speed grows without bound; pressure
// flow is not what limits the step there, so the speed is taken at 90 % of
// the full depth.
double CourantStep(const TEngine& e, const TLinkE& l) {
  if (e.Opt.VariableStep <= 0.0 || l.Kind != lkConduit || l.Dummy || l.AMid <= FUDGE)
    return std::numeric_limits<double>::max();
  const TXsect& x = l.Xs;
  double v = std::fabs(l.Flow) * l.PerBarrel / l.AMid;
  double y = x.Closed ? std::min(l.Depth, 0.9 * x.YFull) : l.Depth;
  double a = y < l.Depth ? x.AreaOfDepth(y) : l.AMid;
  double w = x.WidthOfDepth(y);
  double c = std::sqrt(GRAVITY * (w > 0.0 ? a / w : x.YFull));
  return e.Opt.VariableStep * l.ModLength / (v + c);
}

// Stage 1: the state at the start of the step. At the start of a routing
// step (not of a half of one) links whose flow turned back and forth also
// count towards their instability index, and pumps switch on their wet
// wells' depths.
void KeepOldState(TEngine& e, bool routingStep) {
  for (TNodeE& n : e.Nodes) {
    n.OldDepth = n.Depth;
    n.OldVolume = n.Volume;
  }
  for (TLinkE& l : e.Links) {
    if (routingStep) {
      double delta = l.Flow - l.OldFlow;
      if (delta * l.OldDelta < 0.0 && std::fabs(delta) > 1.0e-3 * std::max(1.0e-3, std::fabs(l.Flow))) ++l.Turns;
      l.OldDelta = delta;
    }
    l.OldFlow = l.Flow;
    l.OldVolume = l.Volume;
    l.OldAMid = l.AMid;
  }
  if (routingStep) UpdatePumpStatus(e);
}

// The state at the start of the step again, for a step taken anew.
void RestoreOldState(TEngine& e) {
  for (TNodeE& n : e.Nodes) {
    n.Depth = n.OldDepth;
    n.Volume = n.OldVolume;
  }
  for (TLinkE& l : e.Links) {
    l.Flow = l.OldFlow;
    l.Volume = l.OldVolume;
    l.AMid = l.OldAMid;
  }
}

// Stage 2: trials of link flows and node heads until the heads settle.
// Returns the number of trials; `converged` tells whether they settled.
int IterateHeads(TEngine& e, double dt, double date, bool& converged) {
  std::vector<double>& change = e.SliceWork;
  change.assign(e.Pool ? e.Pool->Threads() : 1, 0.0);
  int trial = 0;
  converged = false;
  while (trial < e.Opt.MaxTrials && !converged) {
    // Flows of the first two trials are taken as computed, so that a step
    // that settles in two takes the flows of its new heads (an implicit
    // step, which damps); later trials are under-relaxed to settle.
    bool first = trial == 0, relaxFlows = trial >= 2;
    for (int k : e.FluxNodes)
      if (e.Nodes[k].Kind == nkOutfall) OutfallDepth(e, e.Nodes[k], date);
    ForRange(e, e.Links.size(), [&](std::size_t begin, std::size_t end, int) {
      for (std::size_t k = begin; k < end; ++k) LinkTrialFlow(e, e.Links[k], dt, relaxFlows);
    });
    std::fill(change.begin(), change.end(), 0.0);
    ForRange(e, e.Nodes.size(), [&](std::size_t begin, std::size_t end, int slot) {
      double largest = 0.0;
      for (std::size_t k = begin; k < end; ++k) {
        TNodeE& n = e.Nodes[k];
        GatherNode(e, n);
        n.LastInflow = n.Inflow;
        if (n.Kind == nkOutfall) continue;
        StorageLosses(e, n, dt);
        largest = std::max(largest, NodeNewtonStep(e, n, dt, first));
      }
      change[slot] = std::max(change[slot], largest);
    });
    ++trial;
    // The first trial moves the heads by the step's change; from the second
    // on the change is the trials' disagreement, which must fall within the tolerance.
    converged = !first && *std::max_element(change.begin(), change.end()) <= e.Opt.HeadTol;
  }
  return trial;
}

// Stage 3: where the flows leaving a node would take more water than the
// node has (its water at the start plus what reaches it), they are scaled
// down, and the nodes they reach get less.
void LimitDryOutflows(TEngine& e, double dt) {
  for (TNodeE& n : e.Nodes) {
    if (n.Kind == nkOutfall || n.Outflow <= 0.0) continue;
    double available = n.OldVolume / dt + n.Inflow + std::min(0.0, n.LatFlow) - n.EvapLoss - n.SeepLoss;
    if (available >= n.Outflow) continue;
    double factor = std::max(0.0, available) / n.Outflow;
    std::size_t self = &n - e.Nodes.data();
    auto scale = [&](int li) {
      TLinkE& l = e.Links[li];
      bool leaves = (static_cast<std::size_t>(l.Node1) == self) == (l.Flow > 0.0);
      if (!leaves || l.Flow == 0.0) return;
      double cut = l.Flow * (1.0 - factor);  // signed as the flow
      l.Flow -= cut;
      TNodeE& other = e.Nodes[static_cast<std::size_t>(l.Node1) == self ? l.Node2 : l.Node1];
      other.Inflow -= std::fabs(cut);
    };
    for (int li : n.Out) scale(li);
    for (int li : n.In) scale(li);
    n.Outflow *= factor;
  }
}

// Stage 4: the water each node holds follows the final flows exactly; what
// would rise above the rim of a node that cannot pond floods (never more
// than reached it plus the water it gives up); continuity, results and
// statistics of the step, which ends `end` seconds into the routing step.
void FinishStep(TEngine& e, double dt, double end, bool converged, int trials) {
  e.StepFlooding = 0.0;
  double maxDepthChange = 0.0;
  bool latSteady = true;
  for (TNodeE& n : e.Nodes) {
    n.Overflow = 0.0;
    n.Ponded = 0.0;
    double net = NetInflow(n);
    if (n.Kind == nkOutfall) {
      // Water leaves the network here, or enters it when it flows back.
      n.Outflow = net;
      continue;
    }
    double target = n.OldVolume + (net - n.EvapLoss - n.SeepLoss) * dt;
    double rim = RimDepth(n);
    if (rim > 0.0 && Ponds(e, n)) {
      n.Ponded = std::max(0.0, n.Depth - rim) * n.PondedArea;
    } else if (rim > 0.0 && target > HeldVolume(e, n, rim)) {
      // The node would have to stand above its rim to hold its water.
      n.Overflow = (target - HeldVolume(e, n, rim)) / dt;
      target -= n.Overflow * dt;
      n.Depth = rim;
    }
    n.Volume = target;
    // The head follows the water held: the last trial moved it only part of
    // the way (a whole Newton step, the flows' response included).
    if (n.Overflow == 0.0) {
      double slope = OwnArea(e, n, n.Depth) + n.SurfArea + dt * n.SumDqDh;
      double y = n.Depth + (target - HeldVolume(e, n, n.Depth)) / std::max(slope, FUDGE);
      n.Depth = std::clamp(y, 0.0, rim > 0.0 && !Ponds(e, n) ? rim : y);
      if (Ponds(e, n) && rim > 0.0) n.Ponded = std::max(0.0, n.Depth - rim) * n.PondedArea;
    }
    NoteFlooding(e, n);
    maxDepthChange = std::max(maxDepthChange, std::fabs(n.Depth - n.OldDepth));
    if (std::fabs(n.LatFlow - n.OldLatFlow) > e.Opt.LatFlowTol * std::max(std::fabs(n.LatFlow), 1.0e-6))
      latSteady = false;
  }
  double t = e.Elapsed + end;
  for (std::size_t k = 0; k < e.Nodes.size(); ++k) NodeStatsStep(e, k, dt, t);
  // Links: results, statistics, and the Courant step for the next step.
  std::size_t slots = e.Pool ? e.Pool->Threads() : 1;
  std::vector<double>& work = e.SliceWork;
  work.assign(2 * slots, 0.0);
  std::fill(work.begin() + slots, work.end(), e.Opt.RouteStep);
  ForRange(e, e.Links.size(), [&](std::size_t begin, std::size_t stop, int slot) {
    double change = 0.0, courant = work[slots + slot];
    for (std::size_t k = begin; k < stop; ++k) {
      TLinkE& l = e.Links[k];
      change = std::max(change, std::fabs(l.Flow - l.OldFlow) / std::max(1.0e-3, std::fabs(l.Flow)));
      SetLinkResults(e, l);
      LinkStatsStep(e, k, dt, t);
      courant = std::min(courant, CourantStep(e, l));
    }
    work[slot] = change;
    work[slots + slot] = courant;
  });
  double maxFlowChange = *std::max_element(work.begin(), work.begin() + slots);
  e.CourantStep = *std::min_element(work.begin() + slots, work.end());
  e.Steady = converged && latSteady && maxDepthChange <= e.Opt.HeadTol && maxFlowChange <= e.Opt.SysFlowTol;
  TStepStats& s = e.StepStats;
  s.Steps += 1;
  s.SumStep += dt;
  s.MinStep = std::min(s.MinStep, dt);
  s.MaxStep = std::max(s.MaxStep, dt);
  s.Iterations += trials;
  if (!converged) s.NotConverged += 1;
  AccumulateRouting(e, dt);
  if (e.Qual.On) RoutingQualityStep(e, dt);
}

// Routes the part of the routing step from `start` to `start + dt` (s into
// it). A part whose trials do not settle is taken again as two halves, a
// half that does not settle either as two quarters, and so on to an eighth
// of the step or the shortest variable step. The limit keeps a trial limit
// too low for the network from costing dozens of steps for each one; a
// single trial cannot settle at all and is never taken again.
void RouteSpan(TEngine& e, double start, double dt, int halvings) {
  constexpr int MAX_HALVINGS = 3;
  if (start > 0.0) KeepOldState(e, false);
  bool converged = false;
  int trials = IterateHeads(e, dt, e.DateAt(e.Elapsed + start + dt), converged);
  if (!converged && e.Opt.MaxTrials >= 2 && halvings < MAX_HALVINGS && dt >= 2.0 * e.Opt.MinStep) {
    RestoreOldState(e);
    e.StepStats.Halved += 1;
    RouteSpan(e, start, 0.5 * dt, halvings + 1);
    RouteSpan(e, start + 0.5 * dt, 0.5 * dt, halvings + 1);
    return;
  }
  LimitDryOutflows(e, dt);
  FinishStep(e, dt, start + dt, converged, trials);
}

// True when the last step settled and the lateral inflows have not changed
// since: the step would change nothing and is skipped.
bool CanSkipStep(const TEngine& e) {
  if (!e.Opt.SkipSteadyState || !e.Steady) return false;
  for (const TNodeE& n : e.Nodes)
    if (std::fabs(n.LatFlow - n.OldLatFlow) > e.Opt.LatFlowTol * std::max(std::fabs(n.LatFlow), 1.0e-6))
      return false;
  return true;
}

void SkipStep(TEngine& e, double dt) {
  TStepStats& s = e.StepStats;
  s.Steps += 1;
  s.SteadySteps += 1;
  s.SumStep += dt;
  s.MinStep = std::min(s.MinStep, dt);
  s.MaxStep = std::max(s.MaxStep, dt);
  e.StepFlooding = 0.0;
  for (const TNodeE& n : e.Nodes) NoteFlooding(e, n);
  AccumulateRouting(e, dt);
  if (e.Qual.On) RoutingQualityStep(e, dt);
  UpdateStats(e, dt, e.Elapsed + dt);
}

}  // namespace

void PrepareDynwave(TEngine& e) {
  // More threads than the machine's processors would only take turns.
  e.Opt.Threads = std::clamp(e.Opt.Threads, 1, std::max(1, static_cast<int>(std::thread::hardware_concurrency())));
  if (e.Opt.Threads > 1) e.Pool = std::make_unique<TWorkPool>(e.Opt.Threads);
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
  // A node without an initial depth of its own stands at the normal depth
  // of the initial flows of its conduits.
  for (TNodeE& n : e.Nodes) {
    if (n.Kind == nkOutfall || n.Depth > 0.0) continue;
    auto consider = [&](int li, double offset) {
      const TLinkE& l = e.Links[li];
      if (l.Kind != lkConduit || l.Dummy || l.Flow == 0.0) return;
      n.Depth = std::max(n.Depth, offset + l.Xs.DepthOfArea(l.AMid));
    };
    for (int li : n.Out) consider(li, e.Links[li].Offset1);
    for (int li : n.In) consider(li, e.Links[li].Offset2);
    if (n.FullDepth > 0.0) n.Depth = std::min(n.Depth, RimDepth(n));
  }
  double date = e.Opt.Start;
  for (int k : e.FluxNodes)
    if (e.Nodes[k].Kind == nkOutfall) OutfallDepth(e, e.Nodes[k], date);
  // Conduits start from the depths of their end nodes; the nodes hold
  // their shares of that water.
  for (TLinkE& l : e.Links) {
    if (l.Kind != lkConduit || l.Dummy) continue;
    TConduitEnds t = ConduitEnds(e, l);
    SetConduitShares(l, t);
    l.AMid = l.OldAMid = t.AMid;
    l.OldVolume = l.Volume;
  }
  for (TNodeE& n : e.Nodes) {
    GatherNode(e, n);
    n.LastInflow = n.Inflow;
    n.OldDepth = n.Depth;
    if (n.Kind != nkOutfall) n.Volume = n.OldVolume = HeldVolume(e, n, n.Depth);
  }
  e.CourantStep = e.Opt.RouteStep;
  for (TLinkE& l : e.Links) {
    SetLinkResults(e, l);
    e.CourantStep = std::min(e.CourantStep, CourantStep(e, l));
  }
}

double DynwaveStepSize(TEngine& e, double fixedStep) {
  if (e.Opt.VariableStep <= 0.0) return fixedStep;
  return std::clamp(e.CourantStep, std::min(e.Opt.MinStep, fixedStep), fixedStep);
}

void DynwaveStep(TEngine& e, double dt) {
  if (CanSkipStep(e)) {
    SkipStep(e, dt);
    return;
  }
  KeepOldState(e, true);
  RouteSpan(e, 0.0, dt, 0);
}

}  // namespace nimb::engine
