// Steady-flow and kinematic-wave routing. Nodes are visited from upstream
// to downstream; every conduit carries its inflow (up to its capacity, the
// rest floods its upstream node) and, under the kinematic wave, stores and
// delays it by the continuity equation with Manning's law as the only
// momentum relation. Storage units are level pools; nodes with regulators
// or several outlets take the water level that passes their inflow.
#include <algorithm>
#include <cmath>
#include <queue>

#include "Eengine.h"

namespace nimb::engine {

namespace {

// Outflow area a of a conduit from continuity, L/2·a + dt·Beta·S(a) = c,
// by Newton's method kept inside a shrinking bracket. S(a) is linear
// between two entries of the section's table, so a Newton step that lands
// in the table interval it started from is the root itself.
double OutletArea(const TXsect& x, double half, double k2, double c, double a) {
  double lo = 0.0, hi = x.AMax;
  for (int k = 0; k < 40; ++k) {
    double p = std::clamp(a * x.AScale, 0.0, static_cast<double>(NTAB));
    int i = std::min(static_cast<int>(p), NTAB - 1);
    double s0 = x.Tab->SOfA[i], ds = x.Tab->SOfA[i + 1] - s0;
    double f = half * a + k2 * x.SFull * (s0 + (p - i) * ds) - c;
    if (std::fabs(f) <= 1.0e-9 * c) break;
    (f > 0.0 ? hi : lo) = a;
    double next = a - f / (half + k2 * x.SFull * x.AScale * ds);
    if (next > lo && next < hi) {
      double pn = next * x.AScale;
      a = next;
      if (pn >= i && pn <= i + 1) break;
    } else {
      a = 0.5 * (lo + hi);
    }
    if (hi - lo < 1.0e-12 * x.AFull) break;
  }
  return a;
}

// Continuity over a conduit with a space weight of 1/2 and implicit fluxes:
// L·(A1 + A2)/2 changes by (q1 − q2)·dt. Solves for the outflow end.
void KinwaveConduit(TLinkE& l, double qIn, double dt, bool steady) {
  if (l.Dummy) {
    l.Q1 = l.Q2 = qIn;
    l.Flow = qIn;
    return;
  }
  const TXsect& x = l.Xs;
  double q1 = std::max(0.0, qIn) * l.PerBarrel;
  if (q1 <= 0.0 && l.A1 <= 0.0 && l.A2 <= 0.0) {
    // A dry conduit stays dry.
    l.Q1 = l.Q2 = 0.0;
    l.AMid = l.OldAMid = 0.0;
    l.Flow = 0.0;
    l.Volume = 0.0;
    return;
  }
  double a1n = q1 > 0.0 ? x.AreaOfSectFactor(q1 * l.InvBeta) : 0.0;
  double a2n = 0.0, q2n = 0.0;
  if (steady) {
    a2n = a1n;
    q2n = q1;
  } else {
    double half = 0.5 * l.Length;
    double c = half * (l.A1 + l.A2 - a1n) + q1 * dt;
    if (c <= 0.0) {
      a1n = std::max(0.0, l.A1 + l.A2 + 2.0 * q1 * dt / l.Length);
    } else {
      double k2 = dt * l.Beta;
      if (c >= half * x.AMax + k2 * x.SMax) a2n = x.AMax;
      else a2n = OutletArea(x, half, k2, c, std::clamp(l.A2, 0.0, x.AMax));
      q2n = std::max(0.0, (c - half * a2n) / dt);
    }
  }
  l.A1 = a1n;
  l.A2 = a2n;
  l.Q1 = q1;
  l.Q2 = q2n;
  l.OldAMid = l.AMid;
  l.AMid = 0.5 * (a1n + a2n);
  l.Flow = 0.5 * (q1 + q2n) * l.Barrels;
  l.Volume = steady ? 0.0 : l.AMid * l.Length * l.Barrels;
}

// Capacity of a conduit as the inflow it can take (none when a control rule closed it).
double InflowCapacity(const TLinkE& l) {
  if (l.Setting <= 0.0) return 0.0;
  if (l.Dummy) return 1.0e30;
  double cap = l.QMax;
  if (l.MaxFlow > 0.0) cap = std::min(cap, l.MaxFlow);
  return cap;
}

// Flow that a link leaving node n takes at the node depth d.
double OutflowAtDepth(const TEngine& e, const TNodeE& n, const TLinkE& l, double d, double inflow) {
  if (l.Kind == lkConduit) {
    if (l.Dummy) return l.Setting > 0.0 ? inflow : 0.0;
    return std::min(ConduitNormalFlow(l, d - l.Offset1), InflowCapacity(l));
  }
  bool onCurve = true;
  const TNodeE& n2 = e.Nodes[l.Node2];
  double h2 = n2.Invert + (n2.Kind == nkOutfall ? 0.0 : n2.Depth);
  return std::max(0.0, RegulatorFlow(e, l, n.Invert + d, h2, inflow, onCurve));
}

double TotalOutflow(const TEngine& e, const TNodeE& n, double d, double inflow) {
  double q = 0.0;
  for (int li : n.Out) q += OutflowAtDepth(e, n, e.Links[li], d, inflow);
  return q;
}

// Depth at which the node's outlets pass the inflow; the excess floods.
double SolveNodeDepth(const TEngine& e, const TNodeE& n, double inflow, double& overflow) {
  double dMax = n.FullDepth > 0.0 ? n.FullDepth : 1.0e3;
  overflow = 0.0;
  double qMax = TotalOutflow(e, n, dMax, inflow);
  if (qMax <= inflow) {
    overflow = inflow - qMax;
    return dMax;
  }
  double lo = 0.0, hi = dMax;
  for (int k = 0; k < 50; ++k) {
    double d = 0.5 * (lo + hi);
    (TotalOutflow(e, n, d, inflow) > inflow ? hi : lo) = d;
    if (hi - lo < 1.0e-6) break;
  }
  return 0.5 * (lo + hi);
}

// Level pool: V(d_new) = V_old + (inflow − outflow(d_new) − losses)·dt.
void RouteStorage(TEngine& e, TNodeE& n, double inflow, double dt) {
  double area = StorageArea(e, n, n.Depth);
  double evap = n.EvapFactor * e.Evap * area;
  double seep = n.Seepage ? n.SeepKs * area : 0.0;
  double avail = n.Volume / dt + inflow;
  double losses = std::min(evap + seep, std::max(0.0, avail));
  double share = evap + seep > 0.0 ? losses / (evap + seep) : 0.0;
  n.EvapLoss = evap * share;
  n.SeepLoss = seep * share;
  double vOld = n.Volume;
  auto residual = [&](double d) {
    return StorageVolume(e, n, d) - vOld - (inflow - TotalOutflow(e, n, d, inflow) - losses) * dt;
  };
  n.Overflow = 0.0;
  double full = n.FullDepth;
  double rFull = residual(full);
  double d = full;
  if (rFull < 0.0) {
    n.Overflow = -rFull / dt;
  } else {
    double lo = 0.0, hi = full;
    if (residual(0.0) >= 0.0) {
      d = 0.0;
    } else {
      for (int k = 0; k < 60; ++k) {
        d = 0.5 * (lo + hi);
        (residual(d) > 0.0 ? hi : lo) = d;
        if (hi - lo < 1.0e-7) break;
      }
      d = 0.5 * (lo + hi);
    }
  }
  n.Depth = d;
  n.Volume = StorageVolume(e, n, d);
  // Outflows follow the final level; any rounding difference stays in the volume balance.
  double q = 0.0;
  for (int li : n.Out) {
    double ql = OutflowAtDepth(e, n, e.Links[li], d, inflow);
    e.Links[li].Q1 = ql;
    q += ql;
  }
  double vCheck = vOld + (inflow - q - losses - n.Overflow) * dt;
  if (vCheck >= 0.0) n.Volume = vCheck;
  n.Outflow = q;
}

void Flood(TEngine& e, TNodeE& n, double excess, double dt) {
  if (excess <= 0.0) return;
  n.Overflow += excess;
  if (e.Opt.AllowPonding && n.PondedArea > 0.0) n.Ponded += excess * dt;
}

}  // namespace

bool PrepareKinwave(TEngine& e) {
  std::size_t n = e.Nodes.size();
  std::vector<int> indegree(n, 0);
  for (const TLinkE& l : e.Links) indegree[l.Node2]++;
  std::queue<int> ready;
  for (std::size_t k = 0; k < n; ++k)
    if (indegree[k] == 0) ready.push(static_cast<int>(k));
  e.NodeOrder.clear();
  while (!ready.empty()) {
    int k = ready.front();
    ready.pop();
    e.NodeOrder.push_back(k);
    for (int li : e.Nodes[k].Out)
      if (--indegree[e.Links[li].Node2] == 0) ready.push(e.Links[li].Node2);
  }
  if (e.NodeOrder.size() < n) {
    for (std::size_t k = 0; k < n; ++k) {
      if (indegree[k] > 0) {
        e.Error("221: la red tiene un bucle que pasa por el nudo " + e.Nodes[k].Id +
                "; el cálculo por onda cinemática o flujo uniforme no admite bucles.");
        break;
      }
    }
    return false;
  }
  return true;
}

void KinwaveStep(TEngine& e, double dt) {
  bool steady = e.Opt.Routing == rtSteady;
  double date = e.DateAt(e.Elapsed + dt);
  UpdatePumpStatus(e);
  e.StepFlooding = 0.0;
  for (int k : e.NodeOrder) {
    TNodeE& n = e.Nodes[k];
    // What the upstream links delivered; cleared for the next step.
    double qin = std::max(0.0, n.LatFlow) + n.Pending;
    double inDepth = n.PendingDepth;
    n.Pending = n.PendingDepth = 0.0;
    n.Inflow = qin;
    n.Overflow = n.Outflow = 0.0;
    n.EvapLoss = n.SeepLoss = 0.0;
    if (n.Ponded > 0.0) {
      qin += n.Ponded / dt;
      n.Ponded = 0.0;
    }
    // Inflow assigned to each outgoing link.
    if (n.Kind == nkOutfall) {
      n.Outflow = qin;
      double stage = OutfallStage(e, n, date);
      n.Depth = std::isnan(stage) ? inDepth : std::max(0.0, stage - n.Invert);
      NodeStatsStep(e, k, dt, e.Elapsed + dt);
      continue;
    }
    if (n.Kind == nkStorage) {
      RouteStorage(e, n, qin, dt);
      if (n.Overflow > 0.0 && e.Opt.AllowPonding && n.PondedArea > 0.0) n.Ponded += n.Overflow * dt;
    } else if (n.Out.empty()) {
      Flood(e, n, qin, dt);
    } else if (n.Kind == nkDivider && n.Out.size() == 2 && n.DivLink >= 0) {
      double qd = DividerFlow(e, n, qin);
      for (int li : n.Out) e.Links[li].Q1 = li == n.DivLink ? qd : qin - qd;
    } else if (n.Out.size() == 1 && e.Links[n.Out[0]].Kind == lkConduit) {
      e.Links[n.Out[0]].Q1 = qin;
    } else {
      double overflow = 0.0;
      double d = SolveNodeDepth(e, n, qin, overflow);
      n.Depth = d;
      for (int li : n.Out) e.Links[li].Q1 = OutflowAtDepth(e, n, e.Links[li], d, qin);
      Flood(e, n, overflow, dt);
    }
    // Route the outgoing links, handing their outflow and outlet depth to
    // the nodes downstream.
    double out = 0.0;
    bool hasConduit = false;
    double depth = 0.0;
    for (int li : n.Out) {
      TLinkE& l = e.Links[li];
      TNodeE& down = e.Nodes[l.Node2];
      double q = l.Q1;
      if (l.Kind == lkConduit) {
        if (n.Kind != nkStorage) {
          double cap = InflowCapacity(l);
          if (q > cap) {
            Flood(e, n, q - cap, dt);
            q = cap;
          }
        }
        KinwaveConduit(l, q, dt, steady);
        if (l.Dummy) {
          down.Pending += l.Q2;
        } else {
          hasConduit = true;
          down.Pending += l.Q2 * l.Barrels;
          if (l.A1 > 0.0) depth = std::max(depth, l.Offset1 + l.Xs.DepthOfArea(l.A1));
          if (l.A2 > 0.0) down.PendingDepth = std::max(down.PendingDepth, l.Offset2 + l.Xs.DepthOfArea(l.A2));
        }
      } else {
        l.Flow = q;
        down.Pending += std::max(0.0, q);
      }
      out += q;
    }
    if (n.Kind != nkStorage) n.Outflow = out;
    // Reported depth: the deepest water at the ends of the node's conduits.
    if (n.Kind == nkJunction || n.Kind == nkDivider) {
      depth = std::max(depth, inDepth);
      bool regulated = !(n.Out.size() == 1 && hasConduit) && !n.Out.empty() && n.Kind != nkDivider;
      if (!regulated) n.Depth = std::min(depth, n.FullDepth > 0.0 ? n.FullDepth : depth);
      else n.Depth = std::max(n.Depth, depth);
      if (n.Overflow > 0.0 && n.FullDepth > 0.0) n.Depth = n.FullDepth;
    }
    NoteFlooding(e, n);
    // Results and statistics while the node and its links are at hand.
    double t = e.Elapsed + dt;
    for (int li : n.Out) {
      SetLinkResults(e, e.Links[li]);
      LinkStatsStep(e, li, dt, t);
    }
    NodeStatsStep(e, k, dt, t);
  }
}

}  // namespace nimb::engine
