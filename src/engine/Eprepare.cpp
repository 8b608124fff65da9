// Properties derived once before routing (conduit slopes and capacities,
// node depths) and the initial state of the network.
#include <algorithm>
#include <cmath>

#include "Eengine.h"

namespace nimb::engine {

// Derives conduit slopes and flow constants, node crown elevations and full depths, then resets
// every node and link to its starting state and rebuilds the FluxNodes and Pumps index lists that
// UpdatePumpStatus and later steps read.
void PrepareNetwork(TEngine& e) {
  for (TLinkE& l : e.Links) {
    // Only conduits with both ends connected get a slope and flow constants; other links keep
    // whatever values they had.
    if (l.Kind != lkConduit || l.Node1 < 0 || l.Node2 < 0) continue;
    const TNodeE& n1 = e.Nodes[l.Node1];
    const TNodeE& n2 = e.Nodes[l.Node2];
    double dz = (n1.Invert + l.Offset1) - (n2.Invert + l.Offset2);
    // The length is treated as the hypotenuse: length 100 with a drop of 6 gives a run of
    // sqrt(10000 - 36) ≈ 99.82. A drop at least as large as the length uses the length itself, so
    // the root is never negative.
    double run = l.Length > std::fabs(dz) ? std::sqrt(l.Length * l.Length - dz * dz) : l.Length;
    l.Slope = dz / run;
    double floor = e.Opt.MinSlope > 0.0 ? e.Opt.MinSlope : 1.0e-4;
    double s = std::max(std::fabs(l.Slope), floor);
    // The warning also covers small positive slopes below the floor. The flow constants use the
    // magnitude s, so a slope of -0.002 yields the same Beta as 0.002.
    if (l.Slope < floor && e.Opt.Routing != rtDynwave && !l.Dummy) {
      e.Warning("el conducto " + l.Id + " tiene pendiente nula o adversa; se calcula con la pendiente " +
                std::to_string(floor * 100.0) + " %.");
    }
    l.PerBarrel = 1.0 / l.Barrels;
    if (l.Dummy) continue;
    // Beta is the root of the slope over the roughness. QFull and QMax are Beta times the full and
    // maximum section factors, scaled by the number of barrels.
    l.Beta = std::sqrt(s) / l.Roughness;
    l.InvBeta = 1.0 / l.Beta;
    l.QFull = l.Barrels * l.Beta * l.Xs.SFull;
    l.QMax = l.Barrels * l.Beta * l.Xs.SMax;
  }
  // A node without a depth of its own is as deep as the highest crown of its conduits.
  for (std::size_t k = 0; k < e.Nodes.size(); ++k) {
    TNodeE& n = e.Nodes[k];
    double crown = 0.0;
    // The crown is offset plus full height at whichever end touches this node: Offset1 for links
    // leaving it, Offset2 for links arriving. A node with no non-dummy conduits keeps a crown of
    // 0.
    for (int li : n.Out) {
      const TLinkE& l = e.Links[li];
      if (l.Kind == lkConduit && !l.Dummy) crown = std::max(crown, l.Offset1 + l.Xs.YFull);
    }
    for (int li : n.In) {
      const TLinkE& l = e.Links[li];
      if (l.Kind == lkConduit && !l.Dummy) crown = std::max(crown, l.Offset2 + l.Xs.YFull);
    }
    n.CrownElev = n.Invert + crown;
    // Storage nodes keep their own full depth. Other nodes take the crown only when no positive
    // depth was given.
    if (n.Kind != nkStorage && n.FullDepth <= 0.0) n.FullDepth = crown;
  }
  for (TNodeE& n : e.Nodes) {
    // Outfalls start empty. Other nodes start at InitDepth, capped by a positive FullDepth:
    // InitDepth 3 with FullDepth 2 starts at 2.
    n.Depth = n.OldDepth = n.Kind == nkOutfall ? 0.0 : std::min(n.InitDepth, n.FullDepth > 0 ? n.FullDepth : n.InitDepth);
    n.Volume = n.OldVolume = n.Kind == nkStorage ? StorageVolume(e, n, n.Depth) : 0.0;
    n.Ponded = 0.0;
    n.SeepF = 0.0;
    n.LatFlow = n.OldLatFlow = n.Inflow = n.Overflow = n.Outflow = 0.0;
  }
  // Both lists are cleared first, so repeated calls do not duplicate entries, and they keep node
  // and link order.
  e.FluxNodes.clear();
  for (std::size_t k = 0; k < e.Nodes.size(); ++k)
    if (e.Nodes[k].Kind == nkOutfall || e.Nodes[k].Kind == nkStorage) e.FluxNodes.push_back(static_cast<int>(k));
  e.Pumps.clear();
  for (std::size_t k = 0; k < e.Links.size(); ++k)
    if (e.Links[k].Kind == lkPump) e.Pumps.push_back(static_cast<int>(k));
  for (TLinkE& l : e.Links) {
    l.Setting = 1.0;
    // Links other than pumps always count as on, so only pumps depend on InitOn.
    l.PumpOn = l.Kind != lkPump || l.Pump.InitOn;
    l.Flow = l.OldFlow = 0.0;
    l.A1 = l.A2 = l.Q1 = l.Q2 = 0.0;
    if (l.Kind == lkConduit && !l.Dummy && l.InitFlow != 0.0) {
      // The flow per barrel is capped at QMax per barrel, and the area comes from the section
      // factor q/Beta at normal flow. InitFlow -6 on 2 barrels with QMax 10 gives q = 3, Flow =
      // -6.
      double q = std::min(std::fabs(l.InitFlow) / l.Barrels, l.QMax / l.Barrels);
      double a = l.Xs.AreaOfSectFactor(q / l.Beta);
      l.A1 = l.A2 = l.AMid = l.OldAMid = a;
      l.Q1 = l.Q2 = q;
      l.Flow = l.OldFlow = (l.InitFlow > 0 ? 1.0 : -1.0) * q * l.Barrels;
      l.Volume = l.OldVolume = a * l.Length * l.Barrels;
    }
    SetLinkResults(e, l);
  }
}

// Only pumps with a start or stop depth switch, with hysteresis on the depth at Node1: on at or
// above StartDepth, off at or below StopDepth. Starts are counted only when LinkStats covers the
// pump.
void UpdatePumpStatus(TEngine& e) {
  for (int k : e.Pumps) {
    TLinkE& l = e.Links[k];
    double d = e.Nodes[l.Node1].Depth;
    bool controlled = l.Pump.StartDepth > 0.0 || l.Pump.StopDepth > 0.0;
    if (!controlled) continue;
    if (!l.PumpOn && d >= l.Pump.StartDepth && l.Pump.StartDepth > 0.0) {
      l.PumpOn = true;
      if (static_cast<std::size_t>(k) < e.LinkStats.size()) e.LinkStats[k].Starts += 1.0;
    } else if (l.PumpOn && d <= l.Pump.StopDepth) {
      l.PumpOn = false;
    }
  }
}

void SetLinkResults(const TEngine& e, TLinkE& l) {
  if (l.Kind == lkConduit && !l.Dummy) {
    const TXsect& x = l.Xs;
    double a = l.AMid;
    if (a <= 0.0) {
      l.Depth = l.Velocity = l.Capacity = 0.0;
      return;
    }
    l.Depth = x.DepthOfArea(a);
    // Under kinematic and steady routing the area and the flow of a conduit
    // that is filling are averages over a wetting front; the velocity is
    // that of the flow at its normal depth, never faster.
    double q = l.Flow * l.PerBarrel;
    // Outside dynamic wave the area is raised to at least the normal-flow area of the current
    // flow, which keeps the velocity at or below the normal velocity.
    if (e.Opt.Routing != rtDynwave && l.Beta > 0.0) a = std::max(a, x.AreaOfSectFactor(std::fabs(q) * l.InvBeta));
    l.Velocity = q / a;
    l.Capacity = std::min(1.0, l.Depth / x.YFull);
    return;
  }
  // For other links, each end's depth above its offset is floored at 0 and then averaged. Node
  // depths 3 and 1 with offsets 1 and 2 give (2 + 0) / 2 = 1.
  double d1 = l.Node1 >= 0 ? e.Nodes[l.Node1].Depth - l.Offset1 : 0.0;
  double d2 = l.Node2 >= 0 ? e.Nodes[l.Node2].Depth - l.Offset2 : 0.0;
  l.Depth = std::max(0.0, 0.5 * (std::max(d1, 0.0) + std::max(d2, 0.0)));
  l.Velocity = 0.0;
  // For pumps, capacity is the setting only while running. Dummy links report 0, and other links
  // report their setting.
  l.Capacity = l.Kind == lkPump ? (l.PumpOn ? l.Setting : 0.0) : (l.Dummy ? 0.0 : l.Setting);
}

// The Froude number is |V| divided by sqrt(g·A/width), using hydraulic depth. It is 0 for
// non-conduits, dry conduits, or conduits at or above full depth.
double FroudeNumber(const TLinkE& l) {
  if (l.Kind != lkConduit || l.Dummy || l.AMid <= 0.0 || l.Depth >= l.Xs.YFull) return 0.0;
  double w = l.Xs.WidthOfDepth(l.Depth);
  return w > 0.0 ? std::fabs(l.Velocity) / std::sqrt(GRAVITY * l.AMid / w) : 0.0;
}

}  // namespace nimb::engine
