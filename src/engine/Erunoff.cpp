// Surface runoff of the subcatchments by the nonlinear-reservoir method:
// each subarea is a reservoir of depth d draining by Manning's equation
// over the subcatchment's width, q = W·S^(1/2)/(n·A)·(d − ds)^(5/3),
// filled by rain and run-on and emptied by evaporation and infiltration.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "Eengine.h"

namespace nimb::engine {

namespace {

// x^(-1/3) for x > 0: a first guess from the bits of x (within 4 %) and two
// rounds of a fourth-order correction, good to a few units of round-off. The
// runoff takes its 5/3 and 2/3 powers from it several times per subarea and
// step, where the library's general cube root and power cost far more.
inline double InvCbrt(double x) {
  if (!(x >= 1.0e-200 && x <= 1.0e200)) return 1.0 / std::cbrt(x);
  double r = std::bit_cast<double>(0x553EF0FF289DD796ull - std::bit_cast<std::uint64_t>(x) / 3);
  for (int k = 0; k < 2; ++k) {
    double e = 1.0 - x * r * r * r;
    r += r * e * (1.0 / 3.0 + e * (2.0 / 9.0 + e * (14.0 / 81.0 + e * (35.0 / 243.0))));
  }
  return r;
}

inline double Pow53(double x) { return x > 0.0 ? x * x * InvCbrt(x) : 0.0; }

// Integrates dd/dt = net − alpha·(d − ds)^(5/3) over dt with an embedded
// Runge-Kutta pair (Cash-Karp) and returns the final depth.
double Reservoir(double d, double ds, double alpha, double net, double dt) {
  auto f = [&](double y) { return net - alpha * Pow53(y - ds); };
  if (d <= ds && d + net * dt <= ds) return d + net * dt;
  if (net == 0.0 && d > ds) {
    // Recession without inflow or losses has a closed form.
    double r = InvCbrt(d - ds);
    double u = r * r + 2.0 / 3.0 * alpha * dt;  // (d - ds)^(-2/3) grows linearly with time
    return ds + 1.0 / (u * std::sqrt(u));
  }
  double t = 0.0;
  double h = dt;
  if (d < ds && net > 0.0) {
    // Fill the depression storage first: no outflow until it is full.
    double t1 = (ds - d) / net;
    d = ds;
    t = t1;
    h = dt - t1;
  }
  const double tolRel = 1.0e-5, tolAbs = 1.0e-8;
  int guard = 0;
  while (t < dt && guard++ < 10000) {
    h = std::min(h, dt - t);
    double k1 = f(d);
    double k2 = f(d + h * (0.2 * k1));
    double k3 = f(d + h * (3.0 / 40 * k1 + 9.0 / 40 * k2));
    double k4 = f(d + h * (0.3 * k1 - 0.9 * k2 + 1.2 * k3));
    double k5 = f(d + h * (-11.0 / 54 * k1 + 2.5 * k2 - 70.0 / 27 * k3 + 35.0 / 27 * k4));
    double k6 = f(d + h * (1631.0 / 55296 * k1 + 175.0 / 512 * k2 + 575.0 / 13824 * k3 + 44275.0 / 110592 * k4 +
                           253.0 / 4096 * k5));
    double y5 = d + h * (37.0 / 378 * k1 + 250.0 / 621 * k3 + 125.0 / 594 * k4 + 512.0 / 1771 * k6);
    double y4 = d + h * (2825.0 / 27648 * k1 + 18575.0 / 48384 * k3 + 13525.0 / 55296 * k4 + 277.0 / 14336 * k5 +
                         0.25 * k6);
    double err = std::fabs(y5 - y4);
    double tol = tolAbs + tolRel * std::fabs(y5);
    if (err <= tol || h < 1.0e-3) {
      t += h;
      d = std::max(0.0, y5);
      // The step grows at most fourfold, as it does once tol/err passes (4/0.9)^5 = 1734.2.
      double grow = err * 1735.0 > tol ? 0.9 * std::pow(tol / err, 0.2) : 4.0;
      h *= std::clamp(grow, 0.2, 4.0);
    } else {
      h *= std::clamp(0.9 * std::sqrt(std::sqrt(tol / err)), 0.1, 0.9);
    }
  }
  return d;
}

}  // namespace

double SubcatchStorage(const TSubcatchE& s) {
  double v = 0.0;
  for (const TSubarea& a : s.Sub) v += a.Depth * a.Frac * s.Area;
  return v;
}

void RunoffStep(TEngine& e, double dt) {
  double date = e.DateAt(e.RunoffTime);
  UpdateClimate(e, date);
  double regen = e.RecoveryPattern >= 0 ? e.Patterns[e.RecoveryPattern].Factor(date) : 1.0;
  // Run-on from the previous step of the subcatchments that drain onto others.
  for (TSubcatchE& s : e.Subcatch) s.Runon = 0.0;
  for (const TSubcatchE& s : e.Subcatch)
    if (s.OutSubcatch >= 0) e.Subcatch[s.OutSubcatch].Runon += s.NewRunoff;
  if (e.Qual.On) PrepareRunonLoads(e);
  for (std::size_t i = 0; i < e.Subcatch.size(); ++i) {
    TSubcatchE& s = e.Subcatch[i];
    double rain = s.Gage >= 0 ? e.Gages[s.Gage].Rain : 0.0;
    // Water reaching the impervious and pervious surfaces (snow holds some back).
    double liquidImperv = rain, liquidPerv = rain;
    if (e.Snow.On) SnowStep(e, static_cast<int>(i), rain, dt, liquidImperv, liquidPerv);
    double runon = s.Runon / s.Area;
    double evapPot = rain > 0.0 ? 0.0 : e.Evap;
    double toOutlet = 0.0, losses = 0.0, evapTot = 0.0, infilTot = 0.0;
    std::array<double, 3> out{};
    for (int k = 0; k < 3; ++k) {
      TSubarea& a = s.Sub[k];
      if (a.Frac <= 0.0) continue;
      double liquid = k == 2 ? liquidPerv : liquidImperv;
      double inflow = liquid + runon + a.Inflow;
      double avail = a.Depth / dt + inflow;
      double evap = std::min(evapPot, avail);
      double infil = k == 2 ? InfilStep(e.Opt.Infil, s.Infil, avail - evap, liquid + runon, dt, regen) : 0.0;
      double net = inflow - evap - infil;
      double dOld = a.Depth;
      double dNew = Reservoir(dOld, a.DStore, a.Alpha, net, dt);
      double outflow = (dOld - dNew) / dt + net;
      if (outflow < 0.0) {
        // The reservoir ran dry before the end of the step: the losses were smaller.
        double deficit = -outflow;
        double cut = std::min(deficit, infil);
        infil -= cut;
        evap -= std::min(deficit - cut, evap);
        outflow = 0.0;
      }
      a.Depth = dNew;
      out[k] = outflow;
      evapTot += evap * a.Frac;
      infilTot += infil * a.Frac;
      losses += (evap + infil) * a.Frac;
    }
    // Internal routing between the subareas.
    double fImp = s.Sub[0].Frac + s.Sub[1].Frac, fPerv = s.Sub[2].Frac;
    double impOut = out[0] * s.Sub[0].Frac + out[1] * s.Sub[1].Frac;  // m/s over the whole area
    double pervOut = out[2] * fPerv;
    s.Sub[0].Inflow = s.Sub[1].Inflow = s.Sub[2].Inflow = 0.0;
    if (s.RouteTo == 1 && fImp > 0.0) {
      double routed = pervOut * s.FracRouted;
      s.Sub[0].Inflow = s.Sub[1].Inflow = routed / fImp;
      toOutlet = impOut + pervOut - routed;
    } else if (s.RouteTo == 2 && fPerv > 0.0) {
      double routed = impOut * s.FracRouted;
      s.Sub[2].Inflow = routed / fPerv;
      toOutlet = impOut + pervOut - routed;
    } else {
      toOutlet = impOut + pervOut;
    }
    s.OldRunoff = s.NewRunoff;
    s.NewRunoff = toOutlet * s.Area;
    s.Rain = rain;
    s.Losses = losses;
    s.EvapRate = evapTot;
    s.TotRain += rain * s.Area * dt;
    s.TotRunon += s.Runon * dt;
    s.TotEvap += evapTot * s.Area * dt;
    s.TotInfil += infilTot * s.Area * dt;
    s.TotRunoff += s.NewRunoff * dt;
    s.MaxRunoff = std::max(s.MaxRunoff, s.NewRunoff);
    e.Mass.Rain += rain * s.Area * dt;
    e.Mass.Evap += evapTot * s.Area * dt;
    e.Mass.Infil += infilTot * s.Area * dt;
    if (s.OutSubcatch < 0) e.Mass.Runoff += s.NewRunoff * dt;
    if (e.Gw.On) GroundwaterStep(e, static_cast<int>(i), infilTot, evapPot - evapTot, dt);
    if (e.Qual.On) SurfaceQualityStep(e, static_cast<int>(i), dt);
  }
  if (e.Snow.On) DeliverMovedSnow(e);
}

}  // namespace nimb::engine
