// Flow laws of the links other than the conduits' own momentum: normal
// (Manning) flow, pumps on their curves, orifices, weirs, outlets and flow
// dividers; and the level-volume relation of storage units.
#include <algorithm>
#include <cmath>
#include <limits>

#include "Eengine.h"

namespace nimb::engine {

namespace {

double Villemonte(double hUp, double hDown, double crest, double n) {
  if (hDown <= crest) return 1.0;
  double r = (hDown - crest) / (hUp - crest);
  if (r >= 1.0) return 0.0;
  return std::pow(1.0 - std::pow(r, n), 0.385);
}

// A circular opening uses Height as its diameter.
double OrificeArea(const TLinkE& l) {
  return l.OrificeCircular ? M_PI * l.Height * l.Height / 4.0 : l.Height * l.Width;
}

// Orifice flow with the area scaled by Setting. A bottom orifice takes the smaller of orifice
// flow, with head measured above the higher of the crest and hDown, and weir flow over its rim. A
// side orifice uses weir-like flow while the water is below the opening's top (y < d). Above that
// it uses orifice flow, with head measured from the centre crest + d/2 or from hDown if that is
// higher.
double OrificeFlow(const TLinkE& l, double hUp, double hDown, double crest) {
  double y = hUp - crest;
  if (y <= 0.0) return 0.0;
  double area = OrificeArea(l) * l.Setting;
  double d = l.Height;
  if (area <= 0.0) return 0.0;
  if (l.OrificeBottom) {
    double head = hUp - std::max(crest, hDown);
    double orifice = l.Coeff * area * std::sqrt(2.0 * GRAVITY * std::max(head, 0.0));
    double perimeter = l.OrificeCircular ? M_PI * d : 2.0 * (d + l.Width);
    // Sharp-crested weir flow over the rim when the water is shallow.
    double weir = 0.414 * std::sqrt(2.0 * GRAVITY) * perimeter * y * std::sqrt(y) * Villemonte(hUp, hDown, crest, 1.5);
    return std::min(orifice, weir);
  }
  if (y < d) {
    // Partly submerged opening: weir flow that meets orifice flow at its top.
    double cw = l.Coeff * area * std::sqrt(GRAVITY * d) / (d * std::sqrt(d));
    return cw * y * std::sqrt(y) * Villemonte(hUp, hDown, crest, 1.5);
  }
  double head = hUp - std::max(crest + d / 2.0, hDown);
  return l.Coeff * area * std::sqrt(2.0 * GRAVITY * std::max(head, 0.0));
}

// Free weir flow for head y, chosen by WeirType. Type 1 uses Width·y^(5/3), type 2 uses
// SideSlope·y^2.5, and type 3 adds a Width·y^1.5 term to a Coeff2·SideSlope·y^2.5 term. Any other
// type uses Width reduced by 0.1·y per end contraction: Width 3, two contractions and y = 0.5 give
// a length of 2.9.
double WeirFreeFlow(const TLinkE& l, double y) {
  switch (l.WeirType) {
    case 1: return l.Coeff * l.Width * std::pow(y, 5.0 / 3.0);
    case 2: return l.Coeff * l.SideSlope * std::pow(y, 2.5);
    case 3: return l.Coeff * l.Width * std::pow(y, 1.5) + l.Coeff2 * l.SideSlope * std::pow(y, 2.5);
    default: {
      double len = std::max(0.0, l.Width - 0.1 * l.EndContractions * y);
      return l.Coeff * len * std::pow(y, 1.5);
    }
  }
}

double WeirFlow(const TLinkE& l, double hUp, double hDown, double crest) {
  double y = hUp - crest;
  if (y <= 0.0) return 0.0;
  double h = l.Height * l.Setting;
  if (h <= 0.0) return 0.0;
  double q = 0.0;
  if (y > h) {
    // Surcharged opening: orifice flow that meets the weir flow at its top.
    q = WeirFreeFlow(l, h) * std::sqrt((y - h / 2.0) / (h / 2.0));
    // When the downstream level is above the opening's centre, the driving head becomes hUp -
    // hDown instead.
    if (hDown > crest + h / 2.0) q *= std::sqrt(std::max(0.0, (hUp - hDown)) / (y - h / 2.0));
    return q;
  }
  q = WeirFreeFlow(l, y);
  return q * Villemonte(hUp, hDown, crest, l.WeirType == 2 ? 2.5 : 1.5);
}

// Outlet flow in user units, converted back by Units.Flow and scaled by Setting. Bit 1 of
// OutletMode selects a curve of head instead of Coeff·h^Expon; modes 2 and above measure head
// above the higher of hDown and the crest. An outlet without a curve gives zero flow, and negative
// results are floored at zero.
double OutletFlow(const TEngine& e, const TLinkE& l, double hUp, double hDown, double crest) {
  double h = (l.OutletMode >= 2) ? hUp - std::max(hDown, crest) : hUp - crest;
  if (h <= 0.0) return 0.0;
  double hp = h / e.Units.Length;
  double q = 0.0;
  if (l.OutletMode & 1) q = l.Curve >= 0 ? e.Curves[l.Curve].Lookup(hp) : 0.0;
  else q = l.Coeff * std::pow(hp, l.Expon);
  return std::max(0.0, q) * e.Units.Flow * l.Setting;
}

// An idle pump gives zero flow. A pump without a curve passes its inflow scaled by Setting, capped
// at 1. Otherwise the curve's x is, by type: the stored volume of the inlet node (0 if that node
// is not storage) for type 1, the head rise for type 3, and the inlet depth for all other types.
// onCurve turns false when x lies outside the curve's range. Types 1 and 2 read the curve
// stepwise, and the others interpolate.
double PumpFlow(const TEngine& e, const TLinkE& l, double h1, double h2, double inflow, bool& onCurve) {
  onCurve = true;
  if (!l.PumpOn) return 0.0;
  if (l.Pump.Curve < 0) return std::max(0.0, inflow) * std::min(1.0, l.Setting);
  const TTable& c = e.Curves[l.Pump.Curve];
  const TNodeE& n1 = e.Nodes[l.Node1];
  const TUnits& u = e.Units;
  double x = 0.0;
  switch (l.Pump.Type) {
    case 1: x = (n1.Kind == nkStorage ? n1.Volume : 0.0) / u.Volume; break;
    case 3: x = (h2 - h1) / u.Length; break;
    default: x = (h1 - n1.Invert) / u.Length; break;
  }
  if (c.X.empty()) return 0.0;
  if (x < c.X.front() || x > c.X.back()) onCurve = false;
  double q = (l.Pump.Type == 1 || l.Pump.Type == 2) ? c.StepLookup(x) : c.Lookup(x);
  return std::max(0.0, q) * u.Flow * l.Setting;
}

}  // namespace

// Manning flow at a depth: Barrels·Beta times the section factor of the area at that depth, or
// QFull at or above full depth. The result is capped by MaxFlow when that is positive.
double ConduitNormalFlow(const TLinkE& l, double depth) {
  if (depth <= 0.0 || l.Dummy) return 0.0;
  double q = depth >= l.Xs.YFull ? l.QFull : l.Barrels * l.Beta * l.Xs.SectFactorOfArea(l.Xs.AreaOfDepth(depth));
  if (l.MaxFlow > 0.0) q = std::min(q, l.MaxFlow);
  return q;
}

// Flow from Node1 to Node2 is positive. When h2 is higher the heads swap and the result is
// negative, except that a flap gate blocks reverse flow and returns 0. The crest stays at Node1's
// invert plus Offset1 in both directions.
double RegulatorFlow(const TEngine& e, const TLinkE& l, double h1, double h2, double inflow, bool& onCurve) {
  onCurve = true;
  if (l.Kind == lkPump) return PumpFlow(e, l, h1, h2, inflow, onCurve);
  double crest = e.Nodes[l.Node1].Invert + l.Offset1;
  double dir = 1.0;
  double hUp = h1, hDown = h2;
  if (h2 > h1) {
    if (l.FlapGate) return 0.0;
    dir = -1.0;
    std::swap(hUp, hDown);
  }
  double q = 0.0;
  switch (l.Kind) {
    case lkOrifice: q = OrificeFlow(l, hUp, hDown, crest); break;
    case lkWeir: q = WeirFlow(l, hUp, hDown, crest); break;
    case lkOutlet: q = OutletFlow(e, l, hUp, hDown, crest); break;
    default: break;
  }
  return dir * q;
}

// Flow diverted into DivLink, always clamped to [0, inflow]. A cutoff divider takes the excess
// over CutoffFlow: inflow 5 and cutoff 3 divert 2. In the default case the divider takes the
// excess over the capacity of the node's other outlet, but only when that outlet is a non-dummy
// conduit. Otherwise cap is the largest double, the difference is negative, and the clamp makes it
// 0.
double DividerFlow(const TEngine& e, const TNodeE& n, double inflow) {
  if (inflow <= 0.0 || n.DivLink < 0) return 0.0;
  double q = 0.0;
  switch (n.DivType) {
    case dvCutoff: q = inflow - n.CutoffFlow; break;
    case dvTabular: q = n.Curve >= 0 ? e.Curves[n.Curve].Lookup(inflow / e.Units.Flow) * e.Units.Flow : 0.0; break;
    case dvWeir: {
      if (inflow <= n.WeirQMin) break;
      // The weir's crest height rises with the excess flow up to its full height.
      double qMax = n.WeirCoeff * std::pow(n.WeirDMax / e.Units.Length, 1.5) * e.Units.Flow;
      // f is the share of the way from WeirQMin to qMax. With WeirQMin 1, qMax 3 and inflow 2, f
      // is 0.5, so the head is half of WeirDMax.
      double f = qMax > n.WeirQMin ? std::clamp((inflow - n.WeirQMin) / (qMax - n.WeirQMin), 0.0, 1.0) : 1.0;
      q = n.WeirCoeff * std::pow(f * n.WeirDMax / e.Units.Length, 1.5) * e.Units.Flow;
      q = std::min(q, inflow - n.WeirQMin);
      break;
    }
    default: {
      int other = n.Out.size() == 2 ? (n.Out[0] == n.DivLink ? n.Out[1] : n.Out[0]) : -1;
      double cap = std::numeric_limits<double>::max();
      if (other >= 0) {
        const TLinkE& l = e.Links[other];
        if (l.Kind == lkConduit && !l.Dummy) cap = l.MaxFlow > 0 ? std::min(l.MaxFlow, l.QMax) : l.QMax;
      }
      q = inflow - cap;
      break;
    }
  }
  return std::clamp(q, 0.0, inflow);
}

// Surface area at a depth. Shapes from ssCylindrical onward use a quadratic in depth in internal
// units. The other shapes work in user units, using either the table or A0 + A1·d^A2, where A2 = 0
// gives a constant A1. Negative areas are floored at zero.
double StorageArea(const TEngine& e, const TNodeE& n, double depth) {
  if (n.StorageShape >= ssCylindrical) {
    double d = std::max(0.0, depth);
    return n.Poly[0] + d * (n.Poly[1] + d * n.Poly[2]);
  }
  const TUnits& u = e.Units;
  double d = std::max(0.0, depth) / u.Length;
  double a = 0.0;
  if (n.StorageShape == ssTabular) a = e.Curves[n.Curve].Lookup(d);
  else a = n.A0 + (n.A1 > 0.0 ? n.A1 * (n.A2 == 0.0 ? 1.0 : std::pow(d, n.A2)) : 0.0);
  return std::max(0.0, a) * u.SurfArea;
}

// Volume is the integral of StorageArea over depth. The polynomial and A0 + A1·d^A2 forms are
// integrated exactly. For a table, trapezoids are summed between curve points up to d, and any
// depth beyond the last point is extended at that point's area.
double StorageVolume(const TEngine& e, const TNodeE& n, double depth) {
  if (n.StorageShape >= ssCylindrical) {
    double d = std::max(0.0, depth);
    return d * (n.Poly[0] + d * (n.Poly[1] / 2.0 + d * n.Poly[2] / 3.0));
  }
  const TUnits& u = e.Units;
  double d = std::max(0.0, depth) / u.Length;
  double v = 0.0;
  if (n.StorageShape == ssTabular) {
    const TTable& c = e.Curves[n.Curve];
    double x0 = 0.0, a0 = c.Lookup(0.0);
    for (std::size_t k = 0; k < c.X.size() && x0 < d; ++k) {
      double x1 = std::min(c.X[k], d);
      if (x1 <= x0) continue;
      double a1 = c.Lookup(x1);
      v += 0.5 * (a0 + a1) * (x1 - x0);
      x0 = x1;
      a0 = a1;
    }
    if (d > x0) v += a0 * (d - x0);
  } else {
    v = n.A0 * d + (n.A1 > 0.0 ? n.A1 / (n.A2 + 1.0) * std::pow(d, n.A2 + 1.0) : 0.0);
  }
  return std::max(0.0, v) * u.Volume;
}

// Inverts StorageVolume with a safeguarded Newton method. Each iterate narrows the bracket [lo,
// hi] according to the sign of the volume error. The Newton step d - (v - volume)/area is used
// when it falls inside the bracket; otherwise, or when the area is zero, the method bisects. It
// stops at a relative tolerance of 1e-9 or after 60 iterations. Volumes at or above the full
// volume return the full depth.
double StorageDepth(const TEngine& e, const TNodeE& n, double volume) {
  if (volume <= 0.0) return 0.0;
  double full = std::max(n.FullDepth, 1.0e-6);
  if (volume >= StorageVolume(e, n, full)) return full;
  double lo = 0.0, hi = full;
  double d = 0.5 * (lo + hi);
  for (int k = 0; k < 60; ++k) {
    double v = StorageVolume(e, n, d);
    if (std::fabs(v - volume) <= 1.0e-9 * std::max(1.0, volume)) break;
    (v > volume ? hi : lo) = d;
    double a = StorageArea(e, n, d);
    double next = a > 0.0 ? d - (v - volume) / a : 0.5 * (lo + hi);
    d = (next > lo && next < hi) ? next : 0.5 * (lo + hi);
  }
  return d;
}

double OutfallStage(const TEngine& e, const TNodeE& n, double date) {
  switch (n.OutfallType) {
    case ofFixed: return n.FixedStage;
    case ofTidal: {
      // The tidal curve is indexed by hour of day, taken from the fractional part of date in days:
      // 0.25 gives hour 6.
      double hour = (date - std::floor(date)) * 24.0;
      return n.Curve >= 0 ? e.Curves[n.Curve].Lookup(hour) * e.Units.Length : n.Invert;
    }
    case ofTimeseries:
      return n.Series >= 0 ? e.Series[n.Series].ValueAt(date) * e.Units.Length : n.Invert;
    // Outfall types not listed here return NaN.
    default:
      return std::numeric_limits<double>::quiet_NaN();
  }
}

}  // namespace nimb::engine
