// Pollutants in the network. Every node and, under the kinematic wave,
// every conduit is a completely mixed volume: the mass it held (decayed
// over the step) and the mass that arrived are shared by the water it
// keeps and the water that left, all at one concentration, so that what a
// volume gives up is exactly what the next one receives. Treatment acts on
// that concentration before the water leaves.
//
// Under the dynamic wave the water of the conduits belongs to their end
// nodes (as in the hydraulics), and flows may run either way: each link's
// concentration is fixed once per step, by whichever of its two nodes is
// mixed first, and the other node takes it as it stands.
#include <algorithm>
#include <cmath>
#include <queue>

#include "Eengine.h"

namespace nimb::engine {

namespace {

constexpr double TINY_VOLUME = 1.0e-9;  // m3

// Flooding that leaves the network (ponded water stays).
double LostOverflow(const TEngine& e, const TNodeE& n) {
  return e.Opt.AllowPonding && n.PondedArea > 0.0 ? 0.0 : n.Overflow;
}

// Kinematic wave: water a link took at its upstream end and gave at its
// downstream end (m3/s).
double LinkInflow(const TLinkE& l) {
  if (l.Kind == lkConduit) return l.Dummy ? l.Q1 : l.Q1 * l.Barrels;
  return std::max(0.0, l.Flow);
}
double LinkOutflow(const TLinkE& l) {
  if (l.Kind == lkConduit) return l.Dummy ? l.Q2 : l.Q2 * l.Barrels;
  return std::max(0.0, l.Flow);
}

enum TSource : int { srcDwf, srcWet, srcGw, srcRdii, srcExt };

// Adds the lateral mass of a step to the balances, at the rates the routing
// uses (those of the end of the step).
void NoteLateralMass(TQualityData& q, double dt) {
  static constexpr double TQualBalance::*Bucket[] = {&TQualBalance::Dwf, &TQualBalance::Wet, &TQualBalance::Gw,
                                                      &TQualBalance::Rdii, &TQualBalance::Ext};
  for (std::size_t k = 0; k < q.Pollutants.size(); ++k)
    for (int s = 0; s < 5; ++s)
      q.Balance[k].*Bucket[s] += q.SourceRate[k][s] * dt;
}

// Mixes a node's water and treats it. `in` holds the mass that arrived,
// `fixedOut` the mass already taken by links fixed before (may be null);
// the water leaving at the node's own concentration goes to links
// (linkOut), is lost by flooding or seepage, or is discharged (outfalls).
class TNodeMixer {
 public:
  TNodeMixer(TEngine& e, double dt) : E(e), Q(e.Qual), Dt(dt), Np(e.Qual.Pollutants.size()) {
    Vars.assign(2 * Np + 5, 0.0);
    Mixed.assign(Np, 0.0);
    Untreated.assign(Np, 0.0);
    State.assign(Np, 0);
  }

  void Mix(int node, double vNew, double linkOut, double lost, double seep, double discharge, const double* in,
           const double* fixedOut) {
    const TNodeE& n = E.Nodes[node];
    std::size_t base = static_cast<std::size_t>(node) * Np;
    double d = vNew + linkOut + lost + seep + discharge;
    // Age of the water, for treatment by residence time.
    double inflowVolume = std::max(0.0, n.Inflow) * Dt;
    Q.Hrt[node] = vNew > TINY_VOLUME ? (Q.Hrt[node] + Dt) * std::max(0.0, vNew - inflowVolume) / vNew : 0.0;
    for (std::size_t k = 0; k < Np; ++k) {
      double& m = Q.NodeMass[base + k];
      double kept = Q.Pollutants[k].Decay > 0.0 ? std::exp(-Q.Pollutants[k].Decay * Dt) : 1.0;
      Q.Balance[k].Reacted += m * (1.0 - kept);
      double avail = m * kept + in[k] - (fixedOut ? fixedOut[k] : 0.0);
      if (d > TINY_VOLUME) {
        Mixed[k] = std::max(0.0, avail) / d;
      } else {
        // No water to carry it: the mass waits in the node.
        Mixed[k] = 0.0;
        m = avail;
      }
    }
    bool treated = false;
    for (std::size_t k = 0; k < Np && !treated; ++k) treated = Q.TreatOf[base + k] >= 0;
    if (treated && d > TINY_VOLUME) {
      for (std::size_t k = 0; k < Np; ++k) Untreated[k] = Mixed[k];
      Treat(node);
      for (std::size_t k = 0; k < Np; ++k) Q.Balance[k].Reacted += (Untreated[k] - Mixed[k]) * d;
    }
    for (std::size_t k = 0; k < Np; ++k) {
      if (d <= TINY_VOLUME) {
        Q.NodeConc[base + k] = 0.0;
        continue;
      }
      double c = Mixed[k];
      Q.NodeConc[base + k] = c;
      Q.NodeMass[base + k] = c * vNew;
      TQualBalance& b = Q.Balance[k];
      b.Flooding += c * lost;
      b.Seepage += c * seep;
      b.Outflow += c * discharge;
      Q.Discharged[base + k] += c * discharge;
    }
  }

 private:
  // Applies the node's treatment expressions to the mixed concentrations.
  void Treat(int node) {
    const TNodeE& n = E.Nodes[node];
    const TUnits& u = E.Units;
    std::size_t base = static_cast<std::size_t>(node) * Np;
    for (std::size_t k = 0; k < Np; ++k) {
      Vars[k] = Mixed[k];
      Vars[Np + k] = 0.0;
      State[k] = 0;
    }
    Vars[2 * Np] = n.Inflow / u.Flow;
    Vars[2 * Np + 1] = n.Depth / u.Length;
    Vars[2 * Np + 2] = Q.Hrt[node] / 3600.0;
    Vars[2 * Np + 3] = Dt;
    double area = n.Kind == nkStorage ? StorageArea(E, n, n.Depth) : E.Opt.MinSurfArea;
    Vars[2 * Np + 4] = area / u.SurfArea;
    for (std::size_t k = 0; k < Np; ++k) TreatOne(base, k);
  }

  void TreatOne(std::size_t base, std::size_t k) {
    if (State[k] != 0) return;  // done, or in a circle of removals (whose R counts as 0)
    State[k] = 1;
    int t = Q.TreatOf[base + k];
    if (t >= 0) {
      const TTreatment& tr = Q.Treatments[t];
      for (int need : tr.Needs) TreatOne(base, need);
      double c = Mixed[k];
      double v = tr.Expr.Evaluate(Vars.data());
      double out = c;
      if (tr.Removal) out = std::isfinite(v) ? c * (1.0 - std::clamp(v, 0.0, 1.0)) : c;
      else out = std::isfinite(v) ? std::clamp(v, 0.0, c) : c;
      Vars[Np + k] = c > 0.0 ? 1.0 - out / c : 0.0;
      Mixed[k] = out;
    }
    State[k] = 2;
  }

  TEngine& E;
  TQualityData& Q;
  double Dt;
  std::size_t Np;
  std::vector<double> Vars, Mixed, Untreated;
  std::vector<int> State;
};

}  // namespace

// Lateral mass rates into the nodes now, by node and by source.
void LateralMass(TEngine& e, double date) {
  TQualityData& q = e.Qual;
  std::size_t np = q.Pollutants.size();
  std::fill(q.LatMass.begin(), q.LatMass.end(), 0.0);
  for (auto& r : q.SourceRate) r.fill(0.0);
  auto add = [&](int node, std::size_t k, double rate, int source) {
    if (!(rate > 0.0)) return;
    q.LatMass[static_cast<std::size_t>(node) * np + k] += rate;
    q.SourceRate[k][source] += rate;
  };
  for (std::size_t i = 0; i < e.Subcatch.size(); ++i) {
    int node = e.Subcatch[i].OutNode;
    if (node < 0) continue;
    for (std::size_t k = 0; k < np; ++k) add(node, k, q.Sub[i].Load[k], srcWet);
  }
  for (const TDwfInflow& d : e.DwfInflows) {
    double flow = d.Average * DwfFactor(e, d.Patterns, date);
    for (std::size_t k = 0; k < np; ++k) {
      int own = q.DwfOf[static_cast<std::size_t>(d.Node) * np + k];
      double c = own >= 0 ? q.Dwf[own].Average * DwfFactor(e, q.Dwf[own].Patterns, date) : q.Pollutants[k].CDwf;
      add(d.Node, k, c * flow, srcDwf);
    }
  }
  if (!q.Inflows.empty()) {
    std::fill(q.NodeExtFlow.begin(), q.NodeExtFlow.end(), 0.0);
    for (const TExtInflow& in : e.ExtInflows)
      q.NodeExtFlow[in.Node] += ExtInflowValue(e, in.Series, in.Factor, in.Baseline, in.Pattern, date);
    for (const TQualInflow& in : q.Inflows) {
      double v = ExtInflowValue(e, in.Series, in.Factor, in.Baseline, in.Pattern, date);
      add(in.Node, in.Pollutant, in.Mass ? v : v * q.NodeExtFlow[in.Node], srcExt);
    }
  }
  if (e.Gw.On) {
    for (const TSubcatchGw& g : e.Gw.Sub) {
      if (g.Aquifer < 0 || g.Node < 0) continue;
      for (std::size_t k = 0; k < np; ++k) add(g.Node, k, q.Pollutants[k].CGw * g.Flow, srcGw);
    }
  }
  if (e.Rdii.On) {
    for (const TRdiiInflow& in : e.Rdii.Inflows)
      for (std::size_t k = 0; k < np; ++k) add(in.Node, k, q.Pollutants[k].CRdii * in.Flow, srcRdii);
  }
  // Inflow and RDII files.
  const TIfaceData& f = e.Iface;
  if (!f.Inflows.empty())
    for (std::size_t n = 0; n < e.Nodes.size(); ++n)
      for (std::size_t k = 0; k < np; ++k) add(static_cast<int>(n), k, f.InflowMass[n * np + k], srcExt);
  if (f.UseRdii)
    for (std::size_t n = 0; n < e.Nodes.size(); ++n)
      for (std::size_t k = 0; k < np; ++k) add(static_cast<int>(n), k, q.Pollutants[k].CRdii * f.RdiiNow[n], srcRdii);
}

void PrepareQualityRouting(TEngine& e) {
  TQualityData& q = e.Qual;
  q.Order.clear();
  if (e.Opt.Routing != rtDynwave) return;
  // Nodes from upstream to downstream along the links' own direction; the
  // nodes of loops follow in their own order.
  std::size_t n = e.Nodes.size();
  std::vector<int> indegree(n, 0);
  for (const TLinkE& l : e.Links)
    if (l.Node1 >= 0 && l.Node2 >= 0) indegree[l.Node2]++;
  std::queue<int> ready;
  for (std::size_t k = 0; k < n; ++k)
    if (indegree[k] == 0) ready.push(static_cast<int>(k));
  std::vector<bool> placed(n, false);
  while (!ready.empty()) {
    int k = ready.front();
    ready.pop();
    q.Order.push_back(k);
    placed[k] = true;
    for (int li : e.Nodes[k].Out)
      if (--indegree[e.Links[li].Node2] == 0) ready.push(e.Links[li].Node2);
  }
  for (std::size_t k = 0; k < n; ++k)
    if (!placed[k]) q.Order.push_back(static_cast<int>(k));
}

void RoutingQualityStep(TEngine& e, double dt) {
  TQualityData& q = e.Qual;
  std::size_t np = q.Pollutants.size();
  TNodeMixer mixer(e, dt);
  std::vector<double> in(np), fixedOut(np);
  if (e.Opt.Routing != rtDynwave) {
    NoteLateralMass(q, dt);
    for (int k : e.NodeOrder) {
      const TNodeE& n = e.Nodes[k];
      std::size_t base = static_cast<std::size_t>(k) * np;
      for (std::size_t p = 0; p < np; ++p) {
        in[p] = q.NodeIn[base + p] + q.LatMass[base + p] * dt;
        q.NodeIn[base + p] = 0.0;
      }
      bool outfall = n.Kind == nkOutfall;
      double linkOut = 0.0;
      for (int li : n.Out) linkOut += LinkInflow(e.Links[li]) * dt;
      double vNew = outfall ? 0.0 : n.Volume + n.Ponded;
      double lost = LostOverflow(e, n) * dt, seep = n.SeepLoss * dt, discharge = outfall ? n.Outflow * dt : 0.0;
      mixer.Mix(k, vNew, linkOut, lost, seep, discharge, in.data(), nullptr);
      // Each outgoing link is a mixed volume of its own.
      for (int li : n.Out) {
        const TLinkE& l = e.Links[li];
        double vIn = LinkInflow(l) * dt, vOut = LinkOutflow(l) * dt;
        double vLink = l.Kind == lkConduit && !l.Dummy ? l.Volume : 0.0;
        double d = vLink + vOut;
        std::size_t lb = static_cast<std::size_t>(li) * np, db = static_cast<std::size_t>(l.Node2) * np;
        for (std::size_t p = 0; p < np; ++p) {
          double& m = q.LinkMass[lb + p];
          double kept = q.Pollutants[p].Decay > 0.0 ? std::exp(-q.Pollutants[p].Decay * dt) : 1.0;
          q.Balance[p].Reacted += m * (1.0 - kept);
          double total = m * kept + q.NodeConc[base + p] * vIn;
          if (d > TINY_VOLUME) {
            double c = total / d;
            q.LinkConc[lb + p] = c;
            m = c * vLink;
            q.NodeIn[db + p] += c * vOut;
          } else {
            q.LinkConc[lb + p] = 0.0;
            m = total;
          }
        }
      }
    }
    return;
  }
  // Dynamic wave: the node volumes follow the flows and lateral inflows at
  // the end of the step, and so do the volumes moved here.
  NoteLateralMass(q, dt);
  long long step = ++q.StepNo;
  std::vector<int> unfixed;
  for (int k : q.Order) {
    const TNodeE& n = e.Nodes[k];
    std::size_t base = static_cast<std::size_t>(k) * np;
    bool outfall = n.Kind == nkOutfall;
    for (std::size_t p = 0; p < np; ++p) {
      in[p] = q.LatMass[base + p] * dt;
      fixedOut[p] = 0.0;
    }
    double lateral = n.LatFlow;
    double linkOut = 0.0, inVolume = std::max(0.0, lateral) * dt;
    unfixed.clear();
    auto visit = [&](int li, bool atNode2) {
      const TLinkE& l = e.Links[li];
      double flow = l.Flow;
      if (flow == 0.0) return;
      bool entering = atNode2 ? flow > 0.0 : flow < 0.0;
      int other = atNode2 ? l.Node1 : l.Node2;
      double vol = std::fabs(flow) * dt;
      std::size_t lb = static_cast<std::size_t>(li) * np;
      bool fixed = q.LinkFixed[li] == step;
      if (entering) {
        if (!fixed) {
          // The node upstream has not been mixed yet: the water comes at its last concentration.
          for (std::size_t p = 0; p < np; ++p)
            q.LinkConc[lb + p] = q.NodeConc[static_cast<std::size_t>(other) * np + p];
          q.LinkFixed[li] = step;
        }
        for (std::size_t p = 0; p < np; ++p) in[p] += q.LinkConc[lb + p] * vol;
        inVolume += vol;
      } else if (fixed) {
        for (std::size_t p = 0; p < np; ++p) fixedOut[p] += q.LinkConc[lb + p] * vol;
      } else if (outfall) {
        // Water drawn back in from an outfall comes from outside, clean.
        for (std::size_t p = 0; p < np; ++p) q.LinkConc[lb + p] = 0.0;
        q.LinkFixed[li] = step;
      } else {
        linkOut += vol;
        unfixed.push_back(li);
      }
    };
    for (int li : n.In) visit(li, true);
    for (int li : n.Out) visit(li, false);
    double lost = LostOverflow(e, n) * dt, seep = n.SeepLoss * dt;
    double withdrawn = std::max(0.0, -lateral) * dt;
    double discharge = outfall ? inVolume : withdrawn;
    double vNew = outfall ? 0.0 : n.Volume;
    mixer.Mix(k, vNew, linkOut, lost, seep, discharge, in.data(), fixedOut.data());
    for (int li : unfixed) {
      std::size_t lb = static_cast<std::size_t>(li) * np;
      for (std::size_t p = 0; p < np; ++p) q.LinkConc[lb + p] = q.NodeConc[base + p];
      q.LinkFixed[li] = step;
    }
  }
}

}  // namespace nimb::engine
