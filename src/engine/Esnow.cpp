// Snow packs: reading their parameters and one step of snowfall, melt and
// redistribution on a subcatchment.
#include "Esnow.h"

#include <algorithm>
#include <cmath>

#include "Eclimfile.h"
#include "Einput.h"
#include "model/Uproject.h"

namespace nimb::engine {

namespace {

// 0.02 in/h expressed in m/s. With rain above this and air above 0 ºC, MeltSurface uses the energy
// budget instead of the degree-day rate.
constexpr double RAIN_ON_SNOW = 0.02 * 0.0254 / 3600.0;  // m/s: rain above this melts by the energy budget
// Length of the period, in seconds, over which AtiWeight is defined; MeltSurface rescales the
// weight to the actual step.
constexpr double SIX_HOURS = 21600.0;

// Converts a temperature in the project's units to ºC; outside SI it is taken as ºF, so 50 becomes
// 10.
double CelsiusOf(const TEngine& e, double t) { return e.Units.SI ? t : (t - 32.0) / 1.8; }

// Fraction of a surface covered by snow from its depletion curve (ten
// points at depth ratios 0, 0.1 … 0.9, full cover from a ratio of 1).
double Covered(const std::array<double, 10>& adc, double snow, double si100) {
  // Without snow there is no cover, whatever the curve says.
  if (snow <= 0.0) return 0.0;
  // A zero depth for full cover means any snow covers the whole surface.
  if (si100 <= 0.0) return 1.0;
  double ratio = snow / si100;
  if (ratio >= 1.0) return 1.0;
  // Interpolates between curve points a tenth of the ratio apart; for a ratio of 0.25, x = 2.5 and
  // k = 2, giving the value halfway between adc[2] and adc[3]. Ratios from 0.9 up to 1 interpolate
  // towards full cover.
  double x = ratio * 10.0;
  int k = std::min(static_cast<int>(x), 9);
  double next = k < 9 ? adc[k + 1] : 1.0;
  return std::clamp(adc[k] + (x - k) * (next - adc[k]), 0.0, 1.0);
}

// Melt (m/s) of rain on snow from the energy budget of a saturated pack:
// convection, condensation and the heat of the rain, at air temperature t (ºC).
double RainOnSnowMelt(const TEngine& e, double t, double rain) {
  // The budget is evaluated in ºF, mph, in Hg and in/h, so temperature, wind (km/h in SI) and
  // elevation (thousands of feet) are converted first.
  double tf = 1.8 * t + 32.0;
  double windMph = e.Units.SI ? e.Clim.Wind / 1.609344 : e.Clim.Wind;
  double kft = e.Snow.Elevation / 0.3048 / 1000.0;
  double pa = 29.9 - 1.02 * kft + 0.0032 * kft * kft;  // in Hg
  double gamma = 0.000359 * pa;
  double ea = 8.1175e6 * std::exp(-7701.544 / (tf + 405.0265));  // saturation vapour pressure, in Hg
  double ua = 0.006 * windMph;
  double rainInH = rain / (0.0254 / 3600.0);
  // Below freezing the expression can go negative; it is clamped to no melt and converted back
  // from in/h to m/s.
  double inPerHour = (0.001167 + 7.5 * gamma * ua + 0.007 * rainInH) * (tf - 32.0) + 8.5 * ua * (ea - 0.18);
  return std::max(0.0, inPerHour) * 0.0254 / 3600.0;
}

// Melt coefficient of the day: smallest on 21 December, largest on 21 June
// (the other way round south of the equator).
double SeasonalCoefficient(const TEngine& e, const TSnowSurfaceParams& sp, double date) {
  // The sine is zero on day 81, giving the mean of CMin and CMax. It reaches +1 about 91 days
  // later, near day 172, which gives CMax; a negative latitude flips the sign.
  double s = std::sin(2.0 * M_PI * (DayOfYear(date) - 81) / 365.0);
  if (e.Clim.Latitude < 0.0) s = -s;
  return 0.5 * (sp.CMax + sp.CMin) + 0.5 * (sp.CMax - sp.CMin) * s;
}

}  // namespace

// Works in three passes: it reads the packs into an index by upper-cased name, links each
// subcatchment to its pack and splits its area, then resolves the receiving subcatchment of moved
// snow once every link is known. The melt climate data come last. Problems are reported through
// TReader and the function still returns true.
bool ReadSnow(TEngine& e, const TProject& p, const TLookup& lk) {
  TSnowData& sn = e.Snow;
  const TUnits& u = e.Units;
  // Every subcatchment gets an entry; Pack stays −1 for those without snow.
  sn.Sub.assign(e.Subcatch.size(), {});
  const TItemList& packs = p.Lists[ocSnowpack];
  // Melt coefficients per degree: in/h/ºF or mm/h/ºC.
  double melt = u.SI ? 0.001 / 3600.0 : 0.0254 / 3600.0 * 1.8;
  std::unordered_map<std::string, int> index;
  for (int i = 0; i < packs.Count(); ++i) {
    const TSnowpack* sp = packs.ObjectAs<TSnowpack>(i);
    TSnowpackE k;
    k.Id = packs.Text(i);
    TReader r(e, "la capa de nieve " + k.Id);
    k.PlowFrac = r.NonNegative(sp->Props[1], 0.0, "fracción limpiable");
    if (k.PlowFrac > 1.0) r.Fail("la fracción limpiable supera 1");
    for (int s = 0; s < 3; ++s) {
      // The properties hold the plowable fraction at index 1, then seven values for each surface
      // starting at 2, 9 and 16, then the removal settings at 23 to 29.
      int base = 2 + 7 * s;
      TSnowSurfaceParams& sf = k.Surf[s];
      sf.CMin = r.NonNegative(sp->Props[base], 0.0, "coeficiente mínimo de deshielo") * melt;
      sf.CMax = r.NonNegative(sp->Props[base + 1], 0.0, "coeficiente máximo de deshielo") * melt;
      double tb = r.Num(sp->Props[base + 2], u.SI ? 0.0 : 32.0, "temperatura base");
      sf.TBase = u.SI ? tb : (tb - 32.0) / 1.8;
      sf.FwFrac = r.NonNegative(sp->Props[base + 3], 0.0, "capacidad de agua líquida");
      sf.InitSnow = r.NonNegative(sp->Props[base + 4], 0.0, "espesor de nieve inicial") * u.Depth;
      sf.InitFree = r.NonNegative(sp->Props[base + 5], 0.0, "agua líquida inicial") * u.Depth;
      // The plowable surface has no depletion curve, so its full-cover depth is forced to 0.
      sf.Si100 = s == ssPlowable ? 0.0 : r.NonNegative(sp->Props[base + 6], 0.0, "espesor para cubierta total") * u.Depth;
      if (sf.CMin > sf.CMax) r.Fail("el coeficiente mínimo de deshielo supera al máximo");
      if (sf.FwFrac > 1.0) r.Fail("la capacidad de agua líquida supera 1");
    }
    k.RemoveDepth = r.NonNegative(sp->Props[23], 0.0, "espesor de retirada") * u.Depth;
    k.FracOut = r.NonNegative(sp->Props[24], 0.0, "fracción retirada");
    k.FracImperv = r.NonNegative(sp->Props[25], 0.0, "fracción al área impermeable");
    k.FracPerv = r.NonNegative(sp->Props[26], 0.0, "fracción al área permeable");
    k.FracMelt = r.NonNegative(sp->Props[27], 0.0, "fracción fundida");
    k.FracOther = r.NonNegative(sp->Props[28], 0.0, "fracción a otra subcuenca");
    // The 0.01 margin lets fractions that only round above 1 pass.
    if (k.FracOut + k.FracImperv + k.FracPerv + k.FracMelt + k.FracOther > 1.01)
      r.Fail("las fracciones de retirada de nieve suman más de 1");
    k.OtherName = Trim(sp->Props[29]);
    // Names are matched case-insensitively; a repeated name points the index at the later pack,
    // though both stay in Packs.
    index[UpperCase(k.Id)] = static_cast<int>(sn.Packs.size());
    sn.Packs.push_back(std::move(k));
  }
  bool any = false;
  for (int i = 0; i < p.Lists[ocSubcatch].Count(); ++i) {
    const TSubcatch* sc = p.SubcatchAt(ocSubcatch, i);
    std::string_view name = sc->Props[SUBCATCH_SNOWPACK_INDEX];
    if (IsNone(name)) continue;
    TReader r(e, "la subcuenca " + e.Subcatch[i].Id);
    auto it = index.find(UpperCase(Trim(name)));
    // An unknown pack is reported and the subcatchment is left without snow.
    if (it == index.end()) {
      r.Undefined("la capa de nieve", name);
      continue;
    }
    TSubcatchSnow& ss = sn.Sub[i];
    ss.Pack = it->second;
    const TSnowpackE& k = sn.Packs[ss.Pack];
    double fi = e.Subcatch[i].FracImperv;
    // FracImperv 0.6 with PlowFrac 0.25 gives 0.15 plowable, 0.45 impervious and 0.4 pervious.
    ss.Surf[ssPlowable].Frac = fi * k.PlowFrac;
    ss.Surf[ssImpervious].Frac = fi * (1.0 - k.PlowFrac);
    ss.Surf[ssPervious].Frac = 1.0 - fi;
    any = true;
  }
  // Snow moved to another subcatchment lands on a snow pack there.
  for (std::size_t i = 0; i < sn.Sub.size(); ++i) {
    TSubcatchSnow& ss = sn.Sub[i];
    if (ss.Pack < 0) continue;
    const TSnowpackE& k = sn.Packs[ss.Pack];
    if (k.FracOther <= 0.0 || IsNone(k.OtherName)) continue;
    TReader r(e, "la capa de nieve " + k.Id);
    ss.Other = lk.Find(lk.Subcatch, k.OtherName);
    // The receiving subcatchment must itself have a pack, because DeliverMovedSnow adds the snow
    // to one of its surfaces.
    if (ss.Other < 0) r.Undefined("la subcuenca", k.OtherName);
    else if (sn.Sub[ss.Other].Pack < 0) r.Fail("la subcuenca " + k.OtherName + " que recibe la nieve no tiene capa de nieve");
  }
  const TClimatology& c = p.Climatology;
  TReader r(e, "los datos de deshielo");
  sn.AtiWeight = std::clamp(r.Num(c.SnowMelt[1], 0.5, "peso del índice de temperaturas"), 0.0, 1.0);
  sn.NegMeltRatio = r.NonNegative(c.SnowMelt[2], 0.6, "tasa negativa de deshielo");
  sn.Elevation = r.Num(c.SnowMelt[3], 0.0, "cota") * u.Length;
  for (int k = 0; k < 10; ++k) {
    sn.AdcImperv[k] = std::clamp(r.Num(c.AdcImperv[k], 1.0, "curva de reducción impermeable"), 0.0, 1.0);
    sn.AdcPerv[k] = std::clamp(r.Num(c.AdcPerv[k], 1.0, "curva de reducción permeable"), 0.0, 1.0);
  }
  sn.SnowTemp = CelsiusOf(e, e.SnowTemp);
  // Only temperature sources 1 and 2 count as having temperature data.
  bool temperature = c.TempSource == 1 || c.TempSource == 2;
  if (any && !temperature && !e.Opt.IgnoreSnowmelt)
    e.Warning("hay capas de nieve pero no hay datos de temperatura; no se calcula el deshielo.");
  // Snow is simulated only if some subcatchment has a pack, temperatures exist and melt is not
  // ignored.
  sn.On = any && temperature && !e.Opt.IgnoreSnowmelt;
  return true;
}

// Must run before the first SnowStep. Surfaces with no area start empty. The index starts at the
// base temperature, so cold content only builds once the air drops below it.
void InitSnow(TEngine& e) {
  TSnowData& sn = e.Snow;
  sn.Removed = 0.0;
  for (TSubcatchSnow& ss : sn.Sub) {
    ss.Incoming = 0.0;
    if (ss.Pack < 0) continue;
    const TSnowpackE& k = sn.Packs[ss.Pack];
    for (int s = 0; s < 3; ++s) {
      TSnowSurfaceState& st = ss.Surf[s];
      st.Snow = st.Frac > 0.0 ? k.Surf[s].InitSnow : 0.0;
      st.Free = st.Frac > 0.0 ? k.Surf[s].InitFree : 0.0;
      st.Cold = 0.0;
      st.Ati = k.Surf[s].TBase;
      st.Out = 0.0;
    }
  }
}

// Adds free water and the snow still waiting in Incoming (already m3) to the pack's water
// equivalent.
double SnowVolume(const TEngine& e, int subcatch) {
  const TSubcatchSnow& ss = e.Snow.Sub[subcatch];
  double v = 0.0;
  for (const TSnowSurfaceState& st : ss.Surf) v += (st.Snow + st.Free) * st.Frac;
  return v * e.Subcatch[subcatch].Area + ss.Incoming;
}

// Area-weighted mean water equivalent over the subcatchment, without free water; it is 0 when snow
// is off.
double SnowDepth(const TEngine& e, int subcatch) {
  if (!e.Snow.On || e.Snow.Sub[subcatch].Pack < 0) return 0.0;
  double v = 0.0;
  for (const TSnowSurfaceState& st : e.Snow.Sub[subcatch].Surf) v += st.Snow * st.Frac;
  return v;
}

double TotalSnowVolume(const TEngine& e) {
  if (!e.Snow.On) return 0.0;
  double v = 0.0;
  for (std::size_t i = 0; i < e.Snow.Sub.size(); ++i)
    if (e.Snow.Sub[i].Pack >= 0) v += SnowVolume(e, static_cast<int>(i));
  return v;
}

namespace {

// Moves the snow above the removal depth off the plowable surface; the
// part that melts at once is returned (m of water over the plowable surface).
double Plow(TEngine& e, int subcatch) {
  TSubcatchSnow& ss = e.Snow.Sub[subcatch];
  const TSnowpackE& k = e.Snow.Packs[ss.Pack];
  TSnowSurfaceState& plow = ss.Surf[ssPlowable];
  if (plow.Frac <= 0.0 || plow.Snow <= k.RemoveDepth) return 0.0;
  double area = e.Subcatch[subcatch].Area;
  double excess = plow.Snow - k.RemoveDepth;
  double moved = 0.0;
  auto onto = [&](int target, double frac) {
    TSnowSurfaceState& t = ss.Surf[target];
    if (frac <= 0.0 || t.Frac <= 0.0) return;
    // The depth is rescaled by the ratio of the surface fractions so that the volume is kept. An
    // excess of 0.1 m with FracImperv 0.5, plowable 0.15 and impervious 0.45 adds
    // 0.1·0.5·0.15/0.45 ≈ 0.0167 m.
    t.Snow += excess * frac * plow.Frac / t.Frac;
    moved += excess * frac;
  };
  onto(ssImpervious, k.FracImperv);
  onto(ssPervious, k.FracPerv);
  if (k.FracOut > 0.0) {
    e.Snow.Removed += excess * k.FracOut * plow.Frac * area;
    moved += excess * k.FracOut;
  }
  if (k.FracOther > 0.0 && ss.Other >= 0) {
    // Stored as m3 and turned into depth on the receiving subcatchment by DeliverMovedSnow after
    // the step.
    e.Snow.Sub[ss.Other].Incoming += excess * k.FracOther * plow.Frac * area;
    moved += excess * k.FracOther;
  }
  double melted = excess * k.FracMelt;
  plow.Snow -= moved + melted;
  return melted;
}

// Per surface, the order is: add snowfall, find the cover, update the temperature index, pick the
// melt rate, melt or build cold content, then release free water above the pack's holding
// capacity.
void MeltSurface(TEngine& e, const TSnowSurfaceParams& sp, const std::array<double, 10>* adc, TSnowSurfaceState& st,
                 double rain, double snowfall, double extra, double date, double dt) {
  const TSnowData& sn = e.Snow;
  double t = CelsiusOf(e, e.Temperature);
  st.Snow += snowfall * dt;
  // Without a depletion curve (the plowable surface), any snow gives full cover.
  double cover = adc ? Covered(*adc, st.Snow, sp.Si100) : (st.Snow > 0.0 ? 1.0 : 0.0);
  // The antecedent temperature index follows the air with a weight per six hours.
  double w = 1.0 - std::pow(1.0 - sn.AtiWeight, dt / SIX_HOURS);
  st.Ati += w * (t - st.Ati);
  st.Ati = std::min(st.Ati, sp.TBase);
  double cm = SeasonalCoefficient(e, sp, date);
  double rate = 0.0;
  if (rain > RAIN_ON_SNOW && t > 0.0) rate = RainOnSnowMelt(e, t, rain);
  else if (t > sp.TBase) rate = cm * (t - sp.TBase);
  double melt = 0.0;
  if (st.Snow > 0.0) {
    if (rate > 0.0) {
      // Melt is limited to the snow present and scaled by the covered fraction.
      melt = std::min(st.Snow, rate * cover * dt);
      // Melt first warms a cold pack; that water refreezes in it.
      double warm = std::min(st.Cold, melt);
      st.Cold -= warm;
      melt -= warm;
    } else if (t < st.Ati) {
      double most = 0.0126 * st.Snow * std::max(0.0, sp.TBase - st.Ati);  // 0.007 in per in and ºF
      st.Cold = std::min(most, st.Cold + sn.NegMeltRatio * cm * (st.Ati - t) * dt);
    }
  } else {
    // A surface without snow carries no cold content.
    st.Cold = 0.0;
  }
  st.Snow -= melt;
  st.Free += melt + rain * cover * dt;
  // Free water is held up to FwFrac of the remaining snow; the rest is released.
  double hold = st.Snow > 0.0 ? sp.FwFrac * st.Snow : 0.0;
  double release = std::max(0.0, st.Free - hold);
  st.Free -= release;
  // Output rate over dt, made of released water, rain on the uncovered part and extra water (melt
  // from plowing).
  st.Out = (release + rain * (1.0 - cover) * dt + extra) / dt;
}

}  // namespace

// With no pack both outputs stay equal to the precipitation. Otherwise the Snowing flag sends all
// precipitation either to rain or to snowfall.
void SnowStep(TEngine& e, int subcatch, double precip, double dt, double& impervLiquid, double& pervLiquid) {
  impervLiquid = pervLiquid = precip;
  TSubcatchSnow& ss = e.Snow.Sub[subcatch];
  if (ss.Pack < 0) return;
  const TSnowpackE& k = e.Snow.Packs[ss.Pack];
  double rain = e.Snow.Snowing ? 0.0 : precip;
  double snowfall = e.Snow.Snowing ? precip : 0.0;
  double date = e.DateAt(e.RunoffTime);
  // Snowfall first, so that plowing can move it before the melt.
  TSnowSurfaceState& plow = ss.Surf[ssPlowable];
  double plowMelt = 0.0;
  if (plow.Frac > 0.0) {
    // Snowfall on the plowable surface is added here, so MeltSurface is given zero snowfall for
    // it.
    plow.Snow += snowfall * dt;
    plowMelt = Plow(e, subcatch);
    // Plowing melt enters as extra water and leaves the surface in this same step.
    MeltSurface(e, k.Surf[ssPlowable], nullptr, plow, rain, 0.0, plowMelt, date, dt);
  }
  for (int s : {ssImpervious, ssPervious}) {
    TSnowSurfaceState& st = ss.Surf[s];
    if (st.Frac <= 0.0) continue;
    MeltSurface(e, k.Surf[s], s == ssImpervious ? &e.Snow.AdcImperv : &e.Snow.AdcPerv, st, rain, snowfall, 0.0, date,
                dt);
  }
  // The impervious subareas get the area-weighted mean of the plowable and impervious outputs; for
  // fractions 0.15 and 0.45 with outputs 4 and 0 that is 1.
  double fImp = ss.Surf[ssPlowable].Frac + ss.Surf[ssImpervious].Frac;
  if (fImp > 0.0)
    impervLiquid = (ss.Surf[ssPlowable].Out * ss.Surf[ssPlowable].Frac +
                    ss.Surf[ssImpervious].Out * ss.Surf[ssImpervious].Frac) / fImp;
  if (ss.Surf[ssPervious].Frac > 0.0) pervLiquid = ss.Surf[ssPervious].Out;
}

// Lands each subcatchment's incoming volume on its pervious surface, else its impervious, else its
// plowable surface, as depth over that surface.
void DeliverMovedSnow(TEngine& e) {
  for (std::size_t i = 0; i < e.Snow.Sub.size(); ++i) {
    TSubcatchSnow& ss = e.Snow.Sub[i];
    if (ss.Incoming <= 0.0) continue;
    int target = ss.Surf[ssPervious].Frac > 0.0 ? ssPervious : ss.Surf[ssImpervious].Frac > 0.0 ? ssImpervious : ssPlowable;
    TSnowSurfaceState& t = ss.Surf[target];
    t.Snow += ss.Incoming / (t.Frac * e.Subcatch[i].Area);
    ss.Incoming = 0.0;
  }
}

}  // namespace nimb::engine
