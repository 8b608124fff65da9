// Infiltration into the pervious area: Horton's decaying capacity (in its
// integrated form, so that a limited supply delays the decay), the
// modified Horton method (the capacity falls with the water infiltrated
// above the minimum rate), Green-Ampt with the ponding time of a wetting
// front, the modified Green-Ampt method (rain no heavier than the
// conductivity soaks in without filling the surface layer's moisture
// deficit), and the curve number method. Each recovers its capacity while
// no water reaches the soil.
#include <algorithm>
#include <cmath>

#include "Eengine.h"

namespace nimb::engine {

namespace {

// Horton: cumulative capacity after tp seconds of capacity-limited infiltration.
double HortonVolume(const TInfilState& s, double tp) {
  if (s.Decay <= 0.0) return s.F0 * tp;
  return s.FMin * tp + (s.F0 - s.FMin) / s.Decay * (1.0 - std::exp(-s.Decay * tp));
}

double HortonRate(const TInfilState& s, double tp) {
  if (s.Decay <= 0.0) return s.F0;
  return s.FMin + (s.F0 - s.FMin) * std::exp(-s.Decay * tp);
}

double HortonStep(TInfilState& s, double supply, double dt, double regenFactor) {
  if (supply <= 0.0) {
    if (s.Regen > 0.0 && s.Decay > 0.0 && s.F0 > s.FMin) {
      double kept = std::exp(-s.Regen * regenFactor * dt);  // share of the lost capacity not yet regained
      double f = HortonRate(s, s.Tp);
      double fNew = s.F0 - (s.F0 - f) * kept;
      double ratio = (fNew - s.FMin) / (s.F0 - s.FMin);
      s.Tp = ratio >= 1.0 ? 0.0 : ratio > 0.0 ? -std::log(ratio) / s.Decay : s.Tp;
      s.Fcum *= kept;
    }
    return 0.0;
  }
  double f1 = HortonVolume(s, s.Tp);
  double cap = HortonVolume(s, s.Tp + dt) - f1;
  double limit = cap;
  if (s.FMax > 0.0) limit = std::min(limit, std::max(0.0, s.FMax - s.Fcum));
  double df = std::min(limit, supply * dt);
  if (df >= cap) {
    s.Tp += dt;
  } else if (df > 0.0) {
    // Equivalent time at which the capacity curve holds the infiltrated volume.
    double target = f1 + df;
    double tp = s.Tp + df / std::max(HortonRate(s, s.Tp), 1.0e-12);
    for (int k = 0; k < 30; ++k) {
      double g = HortonVolume(s, tp) - target;
      double step = g / std::max(HortonRate(s, tp), 1.0e-12);
      tp = std::max(s.Tp, tp - step);
      if (std::fabs(step) < 1.0e-6) break;
    }
    s.Tp = tp;
  }
  s.Fcum += df;
  return df / dt;
}

// Modified Horton: the capacity is f0 − kd·Fe (never below fmin), where Fe
// is the water infiltrated above the minimum rate, so that dFe/dt = f − fmin.
// Under ponding Fe tends to (f0 − fmin)/kd as 1 − exp(−kd·t); a supply
// below the capacity infiltrates whole until the capacity falls to it.
double ModHortonStep(TInfilState& s, double supply, double dt, double regenFactor) {
  if (supply <= 0.0) {
    double kept = std::exp(-s.Regen * regenFactor * dt);
    s.Fe *= kept;
    s.Fcum *= kept;
    return 0.0;
  }
  double kd = s.Decay, span = s.F0 - s.FMin;
  double infil = 0.0;
  if (kd <= 0.0 || span <= 0.0) {
    infil = std::min(supply, s.F0) * dt;
  } else {
    double feMax = span / kd;
    double t = 0.0;
    double capacity = s.F0 - kd * s.Fe;
    if (supply < capacity) {
      // The whole supply soaks in until the capacity has fallen to it.
      double reach = supply > s.FMin ? ((s.F0 - supply) / kd - s.Fe) / (supply - s.FMin) : dt;
      t = std::min(dt, std::max(0.0, reach));
      infil = supply * t;
      s.Fe = std::max(0.0, s.Fe + (supply - s.FMin) * t);
    }
    if (t < dt) {
      double fe = feMax - (feMax - s.Fe) * std::exp(-kd * (dt - t));
      infil += s.FMin * (dt - t) + (fe - s.Fe);
      s.Fe = fe;
    }
  }
  if (s.FMax > 0.0) infil = std::min(infil, std::max(0.0, s.FMax - s.Fcum));
  s.Fcum += infil;
  return infil / dt;
}

// Green-Ampt: infiltrated depth after dt seconds of ponding starting from f1.
double GreenAmptPonded(double f1, double psiD, double ks, double dt) {
  if (psiD <= 0.0) return f1 + ks * dt;
  double f2 = std::max(f1 + ks * dt, std::sqrt(2.0 * ks * psiD * dt) + f1);
  for (int k = 0; k < 50; ++k) {
    double g = f2 - f1 - psiD * std::log((f2 + psiD) / (f1 + psiD)) - ks * dt;
    double dg = f2 / (f2 + psiD);
    double next = f2 - g / std::max(dg, 1.0e-12);
    if (next <= f1) next = 0.5 * (f1 + f2);
    if (std::fabs(next - f2) < 1.0e-10) {
      f2 = next;
      break;
    }
    f2 = next;
  }
  return f2;
}

double GreenAmptStep(TInfilState& s, double supply, double dt, double regenFactor, bool modified) {
  if (supply <= 0.0) {
    s.F *= std::exp(-s.Regen * regenFactor * dt);
    s.Saturated = false;
    return 0.0;
  }
  if (s.Ks <= 0.0) return 0.0;
  double psiD = s.Suction * s.Imd;
  double df = 0.0;
  if (supply <= s.Ks) {
    // All of it soaks in; the original method counts it against the surface
    // layer's moisture deficit, the modified one leaves the deficit whole.
    df = supply * dt;
    s.Saturated = false;
    if (modified) return supply;
  } else {
    // Depth infiltrated when the surface saturates under this supply.
    double fs = s.Ks * psiD / (supply - s.Ks);
    if (s.F >= fs) {
      df = GreenAmptPonded(s.F, psiD, s.Ks, dt) - s.F;
      s.Saturated = true;
    } else if (s.F + supply * dt <= fs) {
      df = supply * dt;
      s.Saturated = false;
    } else {
      double ts = (fs - s.F) / supply;
      df = GreenAmptPonded(fs, psiD, s.Ks, dt - ts) - s.F;
      s.Saturated = true;
    }
    df = std::min(df, supply * dt);
  }
  s.F += df;
  return df / dt;
}

double CurveNumberRunoff(double p, double smax) {
  double ia = 0.2 * smax;
  return p > ia ? (p - ia) * (p - ia) / (p + 0.8 * smax) : 0.0;
}

double CurveNumberStep(TInfilState& s, double supply, double inflow, double dt, double regenFactor) {
  if (supply <= 0.0) {
    s.P *= std::exp(-s.Regen * regenFactor * dt);
    return 0.0;
  }
  double dp = std::max(0.0, inflow) * dt;
  double fOld = s.P - CurveNumberRunoff(s.P, s.SMax);
  double fNew = s.P + dp - CurveNumberRunoff(s.P + dp, s.SMax);
  s.P += dp;
  double df = std::clamp(fNew - fOld, 0.0, supply * dt);
  return df / dt;
}

}  // namespace

void InfilInit(TInfilState& s) {
  s.Tp = 0.0;
  s.Fcum = 0.0;
  s.Fe = 0.0;
  s.F = 0.0;
  s.P = 0.0;
  s.Saturated = false;
}

double InfilStep(TInfilModel model, TInfilState& s, double supply, double inflow, double dt, double regenFactor) {
  if (dt <= 0.0) return 0.0;
  switch (model) {
    case imHorton: return HortonStep(s, supply, dt, regenFactor);
    case imModHorton: return ModHortonStep(s, supply, dt, regenFactor);
    case imGreenAmpt: return GreenAmptStep(s, supply, dt, regenFactor, false);
    case imModGreenAmpt: return GreenAmptStep(s, supply, dt, regenFactor, true);
    default: return CurveNumberStep(s, supply, inflow, dt, regenFactor);
  }
}

}  // namespace nimb::engine
