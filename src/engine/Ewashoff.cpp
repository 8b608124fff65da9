// Pollutants on the surface of the subcatchments: buildup by land use
// (power, exponential, saturation or an external rate series), street
// sweeping, washoff (exponential, rating curve or event mean
// concentration) reduced by BMPs, rain deposition and co-pollutants.
//
// Buildup advances in closed form: the time that the current buildup
// would have taken to accumulate is found, the step added, and the
// function evaluated again. Exponential washoff uses the exact decay of
// the buildup over the step at the step's runoff rate.
#include <algorithm>
#include <cmath>
#include <limits>

#include "Eclimfile.h"
#include "Eengine.h"

namespace nimb::engine {

namespace {

constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double MIN_RUNOFF = 0.001 * 0.001 / 3600.0;  // m/s (0.001 mm/h): below it nothing washes off

// Days the function takes to build up to b from nothing (infinity at the maximum).
double BuildupDays(const TBuildupE& f, double b) {
  if (b <= 0.0) return 0.0;
  if (b >= f.C1) return INF;
  switch (f.Func) {
    case bfPower: return f.C2 > 0.0 && f.C3 > 0.0 ? std::pow(b / f.C2, 1.0 / f.C3) : INF;
    case bfExp: return f.C2 > 0.0 ? -std::log(1.0 - b / f.C1) / f.C2 : INF;
    case bfSat: return f.C3 * b / (f.C1 - b);
    default: return INF;
  }
}

bool InSweepSeason(const TQualityData& q, double date) {
  double day = DayOfYear(date);
  return q.SweepStart <= q.SweepEnd ? day >= q.SweepStart && day <= q.SweepEnd : day >= q.SweepStart || day <= q.SweepEnd;
}

}  // namespace

double BuildupAt(const TBuildupE& b, double days) {
  if (days <= 0.0) return 0.0;
  switch (b.Func) {
    case bfPower: return std::min(b.C1, b.C2 * std::pow(days, b.C3));
    case bfExp: return b.C1 * (1.0 - std::exp(-b.C2 * days));
    case bfSat: return b.C1 * days / (b.C3 + days);
    default: return 0.0;
  }
}

void PrepareRunonLoads(TEngine& e) {
  TQualityData& q = e.Qual;
  for (TSubcatchQual& sq : q.Sub) std::fill(sq.RunonLoad.begin(), sq.RunonLoad.end(), 0.0);
  for (std::size_t i = 0; i < e.Subcatch.size(); ++i) {
    int target = e.Subcatch[i].OutSubcatch;
    if (target < 0) continue;
    for (std::size_t k = 0; k < q.Pollutants.size(); ++k) q.Sub[target].RunonLoad[k] += q.Sub[i].Load[k];
  }
}

void SurfaceQualityStep(TEngine& e, int subcatch, double dt) {
  TQualityData& q = e.Qual;
  TSubcatchQual& sq = q.Sub[subcatch];
  const TSubcatchE& s = e.Subcatch[subcatch];
  const TUnits& u = e.Units;
  std::size_t np = q.Pollutants.size();
  double date = e.DateAt(e.RunoffTime);
  double runoff = s.NewRunoff;                           // m3/s leaving the subcatchment
  double depthRate = s.Area > 0.0 ? runoff / s.Area : 0.0;  // m/s over its area
  bool wet = depthRate > MIN_RUNOFF;
  double days = dt / 86400.0;
  // Washoff of each pollutant before BMPs, as a mass rate.
  std::vector<double>& load = sq.Load;
  std::fill(load.begin(), load.end(), 0.0);
  for (std::size_t l = 0; l < q.Landuses.size(); ++l) {
    double frac = sq.LandFrac[l];
    if (frac <= 0.0) continue;
    const TLanduseE& lu = q.Landuses[l];
    // Street sweeping on dry days within the season.
    sq.SweepTimer[l] += dt;
    bool sweep = lu.SweepInterval > 0.0 && sq.SweepTimer[l] >= lu.SweepInterval && !wet && InSweepSeason(q, date);
    if (sweep) sq.SweepTimer[l] = 0.0;
    for (std::size_t k = 0; k < np; ++k) {
      const TPollutantE& pol = q.Pollutants[k];
      const TBuildupE& bf = lu.Buildup[k];
      const TWashoffE& wf = lu.Washoff[k];
      TQualBalance& bal = q.Balance[k];
      double& b = sq.Buildup[l * np + k];
      double norm = BuildupNormaliser(e, subcatch, l, k);
      // Buildup
      if (bf.Func != bfNone && norm > 0.0 && (!pol.SnowOnly || e.Snow.Snowing)) {
        double per = b / norm, next = per;
        if (bf.Func == bfExt) {
          double rate = bf.Series >= 0 ? std::max(0.0, e.Series[bf.Series].ValueAt(date)) : 0.0;
          next = std::min(bf.C1, per + bf.C2 * rate * days);
        } else {
          double t = BuildupDays(bf, per);
          if (std::isfinite(t)) next = BuildupAt(bf, t + days);
        }
        if (next > per) {
          bal.Buildup += (next - per) * norm;
          b = next * norm;
        }
      }
      // Sweeping
      if (sweep && b > 0.0) {
        double removed = b * lu.SweepAvail * wf.SweepEff;
        b -= removed;
        bal.Sweeping += removed;
      }
      // Washoff
      if (!wet || wf.Func == wfNone) continue;
      double w = 0.0;
      // Exponential washoff always draws on the buildup; the others only
      // when the land use builds the pollutant up.
      bool limited = wf.Func == wfExp || bf.Func != bfNone;
      switch (wf.Func) {
        case wfExp: {
          double q1 = depthRate / u.Rain;  // in/h or mm/h
          double kept = std::exp(-wf.C1 * std::pow(q1, wf.C2) * dt / 3600.0);
          w = b * (1.0 - kept);
          break;
        }
        case wfRating: {
          // C1·Q^C2 in mass units of the concentration (mg, µg, counts) per second.
          double flow = runoff * frac / u.Flow;
          w = wf.C1 * std::pow(flow, wf.C2) * dt * 1.0e-3;
          break;
        }
        default:
          w = wf.C1 * runoff * frac * dt;
          break;
      }
      if (!std::isfinite(w) || w < 0.0) w = 0.0;
      if (limited) {
        w = std::min(w, b);
        b -= w;
      } else {
        bal.Buildup += w;  // washoff not drawn from a buildup is generated at the surface
      }
      double bmp = w * wf.BmpEff;
      bal.Bmp += bmp;
      load[k] += (w - bmp) / dt;
    }
  }
  // Rain deposition and co-pollutants.
  std::vector<double> own(load);
  for (std::size_t k = 0; k < np; ++k) {
    const TPollutantE& pol = q.Pollutants[k];
    double rain = pol.CRain * runoff;
    own[k] += rain;
    q.Balance[k].Deposition += rain * dt;
  }
  for (std::size_t k = 0; k < np; ++k) {
    const TPollutantE& pol = q.Pollutants[k];
    double co = pol.CoPollutant >= 0 ? pol.CoFraction * own[pol.CoPollutant] : 0.0;
    q.Balance[k].Buildup += co * dt;
    load[k] = own[k] + co;
    q.Balance[k].Runoff += load[k] * dt;
    sq.Washoff[k] += load[k] * dt;
    load[k] += sq.RunonLoad[k];
  }
}

}  // namespace nimb::engine
