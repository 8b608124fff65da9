// Aquifers: reading their parameters and the subcatchments' groundwater
// data, and integrating the two zones over a runoff step by Heun's method
// with sub-steps. The fluxes of each sub-step are added to the totals with
// the same weights as to the state, so the groundwater continuity holds to
// round-off.
#include "Egwater.h"

#include <algorithm>
#include <cmath>

#include "Einput.h"
#include "model/Uproject.h"

namespace nimb::engine {

namespace {

constexpr double THIN = 1.0e-6;  // m: an unsaturated zone thinner than this holds no water

// Rates per unit area at one state. Infil through Lateral are fluxes that Run accumulates, while
// DUpper and DTable are the time derivatives of upper-zone water and water table height.
struct TRates {
  double Infil = 0, UpperEvap = 0, LowerEvap = 0, Perc = 0, Deep = 0, Lateral = 0;
  double DUpper = 0, DTable = 0;
};

// Conversion of a lateral flow per unit area (cfs/ac or cms/ha) to m/s.
double LateralUnit(const TUnits& u) { return u.SI ? 1.0 / 10000.0 : FT * FT * FT / 4046.8564224; }

// Works on one subcatchment's groundwater for one runoff step. The constructor fixes heights above
// the aquifer bottom: Hgs for the ground surface, Hcb for the threshold, and Hsw for surface
// water. Rates evaluates fluxes at a state, and Run integrates them, writing the new state and
// totals into G and E.Gw.
class TGwModel {
 public:
  TGwModel(TEngine& e, int subcatch, double infil, double evapLeft)
      : E(e), G(e.Gw.Sub[subcatch]), A(e.Gw.Aquifers[G.Aquifer]), Infil(infil), EvapLeft(evapLeft),
        Area(e.Subcatch[subcatch].Area) {
    Hgs = std::max(0.0, G.Surface - A.Bottom);
    Hcb = G.Threshold - A.Bottom;
    double sw = G.FixedSurface;
    // Surface water depth is FixedSurface when positive, and otherwise the receiving node's
    // current depth.
    if (sw <= 0.0 && G.Node >= 0) sw = e.Nodes[G.Node].Depth;
    Hsw = (G.Node >= 0 ? e.Nodes[G.Node].Invert : G.Threshold) + sw - A.Bottom;
  }

  // theta is the moisture of the unsaturated zone: upper water divided by its thickness, capped at
  // porosity. A zone thinner than THIN is treated as saturated at porosity.
  TRates Rates(double upper, double table) const {
    TRates r;
    const TUnits& u = E.Units;
    double phi = A.Porosity;
    double thick = Hgs - table;
    bool saturated = thick <= THIN;
    double theta = saturated ? phi : std::clamp(upper / thick, 0.0, phi);
    r.Infil = Infil;
    if (theta > A.WiltingPoint) r.UpperEvap = EvapLeft * A.UpperEvapFrac;
    // Lower-zone evaporation applies only while the water table is within LowerEvapDepth of the
    // surface. It falls linearly from its full share at the surface to zero at that depth: with a
    // depth of 2 and a thickness of 0.5 it is 0.75 of the share.
    if (A.LowerEvapDepth > 0.0 && table > 0.0 && thick < A.LowerEvapDepth)
      r.LowerEvap = EvapLeft * (1.0 - A.UpperEvapFrac) * (1.0 - std::max(0.0, thick) / A.LowerEvapDepth);
    // Conductivity falls exponentially with the moisture deficit phi - theta, at the rate KSlope.
    double k = A.Ks * std::exp(-(phi - theta) * A.KSlope);
    if (saturated) {
      r.Perc = std::max(0.0, r.Infil - r.UpperEvap);
    } else {
      if (theta > A.FieldCapacity)
        r.Perc = k * (1.0 + A.TSlope * (theta - A.FieldCapacity) / std::max(0.5 * thick, 0.01));
      // A saturated upper zone passes on what it cannot hold.
      if (theta >= phi - 1.0e-9) r.Perc = std::max(r.Perc, r.Infil - r.UpperEvap);
    }
    // vars is filled only when an expression exists, with values in user units at the indices
    // GwVariable gives to the names.
    double vars[GW_VARIABLES];
    bool custom = !G.Lateral.Empty() || !G.Deep.Empty();
    if (custom) {
      vars[gvHgw] = table / u.Length;
      vars[gvHsw] = Hsw / u.Length;
      vars[gvHcb] = Hcb / u.Length;
      vars[gvHgs] = Hgs / u.Length;
      vars[gvKs] = A.Ks / u.Rain;
      vars[gvK] = k / u.Rain;
      vars[gvTheta] = theta;
      vars[gvPhi] = phi;
      vars[gvFi] = r.Infil / u.Rain;
      vars[gvFu] = r.Perc / u.Rain;
      vars[gvA] = Area / u.Area;
    }
    // Deep loss and lateral outflow need a water table above the bottom. A deep-loss expression
    // result that is negative or not finite counts as 0.
    if (table > 0.0) {
      r.Deep = G.Deep.Empty() ? A.DeepRate : G.Deep.Evaluate(vars) * u.Rain;
      if (!std::isfinite(r.Deep) || r.Deep < 0.0) r.Deep = 0.0;
      double q = 0.0;
      // Built-in lateral flow applies only while the table is above the threshold: A1·(Hgw-Hcb)^B1
      // - A2·(Hsw-Hcb)^B2 + A3·Hgw·Hsw in user lengths. A custom expression is added at any table
      // height, and a negative total is floored at 0.
      if (table > Hcb) {
        double hg = (table - Hcb) / u.Length, hs = (Hsw - Hcb) / u.Length;
        q = G.A1 * std::pow(hg, G.B1);
        if (hs > 0.0) q -= G.A2 * std::pow(hs, G.B2);
        q += G.A3 * table / u.Length * Hsw / u.Length;
      }
      if (!G.Lateral.Empty()) q += G.Lateral.Evaluate(vars);
      r.Lateral = std::isfinite(q) ? std::max(0.0, q) * LateralUnit(u) : 0.0;
    }
    // room is the unfilled pore fraction, at least 1% of porosity, and it sets how fast the table
    // moves under a net flux. With phi 0.4 and theta 0.3, room is 0.1, so a net 1e-6 m/s raises
    // the table by 1e-5 m/s.
    double room = std::max(phi - theta, 0.01 * phi);
    double net = r.Perc - r.LowerEvap - r.Deep - r.Lateral;
    if (saturated && net > 0.0) {
      // The water table is at the surface: what cannot be stored leaves sideways.
      r.Lateral += net;
      net = 0.0;
    }
    r.DTable = net / room;
    // As the table rises by DTable, the unsaturated zone loses a layer holding phi - room of water
    // per unit height, so that amount is taken from DUpper.
    r.DUpper = saturated ? 0.0 : r.Infil - r.UpperEvap - r.Perc - (phi - room) * r.DTable;
    return r;
  }

  // A state is accepted when it stays physical within 1e-9: the table lies between the bottom and
  // the surface, and the upper water fits in the unsaturated pores.
  bool Valid(double upper, double table) const {
    if (table < -1.0e-9 || table > Hgs + 1.0e-9 || upper < -1.0e-9) return false;
    double thick = Hgs - table;
    return thick <= THIN || upper <= A.Porosity * thick + 1.0e-9;
  }

  // Heun's method with adaptive sub-steps. Each step is cut so that the predicted change stays
  // within 2% of the table (using at least 0.05) or of the upper water (using at least 0.005), but
  // never below 1 s or the time left. A rejected corrector halves h while h exceeds 1 s. After
  // each accepted step h doubles, and guard caps the loop at 100000 passes.
  void Run(double dt) {
    double t = 0.0, h = dt;
    TRates sum;
    int guard = 0;
    while (t < dt - 1.0e-9 && guard++ < 100000) {
      h = std::min(h, dt - t);
      TRates r1 = Rates(G.Upper, G.Table);
      // Steps small enough that the state moves by a few percent.
      double limit = 0.02 * std::max(G.Table, 0.05);
      if (std::fabs(r1.DTable) * h > limit) h = limit / std::fabs(r1.DTable);
      double ulimit = 0.02 * std::max(G.Upper, 0.005);
      if (std::fabs(r1.DUpper) * h > ulimit) h = ulimit / std::fabs(r1.DUpper);
      h = std::max(h, std::min(1.0, dt - t));
      double u1 = G.Upper + h * r1.DUpper, t1 = G.Table + h * r1.DTable;
      TRates r2 = Rates(std::max(0.0, u1), std::clamp(t1, 0.0, Hgs));
      double u2 = G.Upper + 0.5 * h * (r1.DUpper + r2.DUpper);
      double t2 = G.Table + 0.5 * h * (r1.DTable + r2.DTable);
      if (!Valid(u2, t2) && h > 1.0) {
        h *= 0.5;
        continue;
      }
      G.Upper = std::max(0.0, u2);
      G.Table = std::clamp(t2, 0.0, Hgs);
      // Each total receives the trapezoid mean of its rate over the accepted sub-step.
      auto add = [&](double TRates::*f) { sum.*f += 0.5 * h * (r1.*f + r2.*f); };
      add(&TRates::Infil);
      add(&TRates::UpperEvap);
      add(&TRates::LowerEvap);
      add(&TRates::Deep);
      add(&TRates::Lateral);
      t += h;
      h *= 2.0;
    }
    G.Infil += sum.Infil;
    G.UpperEvap += sum.UpperEvap;
    G.LowerEvap += sum.LowerEvap;
    G.DeepLoss += sum.Deep;
    G.LateralOut += sum.Lateral;
    // Flow is the step's mean lateral rate times the area, and MaxFlow keeps the largest value
    // seen.
    G.Flow = sum.Lateral / dt * Area;
    G.MaxFlow = std::max(G.MaxFlow, G.Flow);
    TGroundwaterData& gw = E.Gw;
    gw.Infil += sum.Infil * Area;
    gw.UpperEvap += sum.UpperEvap * Area;
    gw.LowerEvap += sum.LowerEvap * Area;
    gw.DeepLoss += sum.Deep * Area;
    gw.Lateral += sum.Lateral * Area;
  }

 private:
  TEngine& E;
  TSubcatchGw& G;
  const TAquiferE& A;
  double Infil, EvapLeft, Area;
  double Hgs = 0.0, Hcb = 0.0, Hsw = 0.0;
};

// Resolver for the groundwater expressions. It returns the name's position in names, which Rates
// fills through gvHgw to gvA, or -1 for an unknown name.
int GwVariable(std::string_view name) {
  static const char* const names[] = {"HGW", "HSW", "HCB", "HGS", "KS", "K", "THETA", "PHI", "FI", "FU", "A"};
  std::string upper = UpperCase(name);
  for (int k = 0; k < GW_VARIABLES; ++k)
    if (upper == names[k]) return k;
  return -1;
}

}  // namespace

// Reads the aquifers first and indexes them by upper-case ID. It then reads each subcatchment with
// at least two groundwater fields whose aquifer is not none. Problems are reported through TReader
// and reading continues, and the function always returns true.
bool ReadGroundwater(TEngine& e, const TProject& p, const TLookup& lk) {
  TGroundwaterData& gw = e.Gw;
  const TUnits& u = e.Units;
  gw.Sub.assign(e.Subcatch.size(), {});
  const TItemList& list = p.Lists[ocAquifer];
  std::unordered_map<std::string, int> index;
  for (int i = 0; i < list.Count(); ++i) {
    const auto& P = list.ObjectAs<TAquifer>(i)->Props;
    TAquiferE a;
    a.Id = list.Text(i);
    TReader r(e, "el acuífero " + a.Id);
    a.Porosity = r.Positive(P[0], "la porosidad");
    a.WiltingPoint = r.NonNegative(P[1], 0.0, "el punto de marchitamiento");
    a.FieldCapacity = r.NonNegative(P[2], 0.0, "la capacidad de campo");
    a.Ks = r.NonNegative(P[3], 0.0, "la conductividad") * u.Rain;
    a.KSlope = r.NonNegative(P[4], 0.0, "la pendiente de conductividad");
    a.TSlope = r.NonNegative(P[5], 0.0, "la pendiente de tensión") * u.Depth;
    a.UpperEvapFrac = r.NonNegative(P[6], 0.0, "la fracción de evaporación superior");
    a.LowerEvapDepth = r.NonNegative(P[7], 0.0, "la profundidad de evaporación inferior") * u.Length;
    a.DeepRate = r.NonNegative(P[8], 0.0, "la pérdida profunda") * u.Rain;
    a.Bottom = r.Num(P[9], 0.0, "la cota del fondo") * u.Length;
    a.WaterTable = r.Num(P[10], 0.0, "el nivel freático") * u.Length;
    a.UpperMoisture = r.NonNegative(P[11], 0.0, "la humedad inicial");
    // The ordering check runs only when the values above were all read.
    if (r.Ok && !(a.WiltingPoint < a.FieldCapacity && a.FieldCapacity < a.Porosity && a.Porosity <= 1.0))
      r.Fail("debe cumplirse punto de marchitamiento < capacidad de campo < porosidad <= 1");
    if (r.Ok && a.UpperMoisture > a.Porosity) r.Fail("la humedad inicial supera la porosidad");
    if (a.UpperEvapFrac > 1.0) r.Fail("la fracción de evaporación superior supera 1");
    index[UpperCase(a.Id)] = static_cast<int>(gw.Aquifers.size());
    gw.Aquifers.push_back(a);
  }
  bool any = false;
  for (int i = 0; i < p.Lists[ocSubcatch].Count(); ++i) {
    const TSubcatch* sc = p.SubcatchAt(ocSubcatch, i);
    const TStringList& g = sc->GwParams;
    if (g.size() < 2 || IsNone(g[0])) continue;
    TReader r(e, "el flujo subterráneo de la subcuenca " + e.Subcatch[i].Id);
    TSubcatchGw& s = gw.Sub[i];
    auto it = index.find(UpperCase(Trim(g[0])));
    if (it == index.end()) {
      r.Undefined("el acuífero", g[0]);
      continue;
    }
    // a is copied by value because the push_back below can reallocate gw.Aquifers.
    const TAquiferE a = gw.Aquifers[it->second];
    s.Aquifer = it->second;
    if (!IsNone(g[1])) {
      s.Node = lk.Find(lk.Nodes, g[1]);
      if (s.Node < 0) r.Undefined("el nudo", g[1]);
    }
    auto param = [&](std::size_t k, double fallback, const char* what) {
      return k < g.size() && !IsNone(g[k]) ? r.Num(g[k], fallback, what) : fallback;
    };
    s.Surface = param(2, 0.0, "cota del terreno") * u.Length;
    s.A1 = param(3, 0.0, "coeficiente A1");
    s.B1 = param(4, 0.0, "exponente B1");
    s.A2 = param(5, 0.0, "coeficiente A2");
    s.B2 = param(6, 0.0, "exponente B2");
    s.A3 = param(7, 0.0, "coeficiente A3");
    s.FixedSurface = param(8, 0.0, "nivel fijo del agua superficial") * u.Length;
    // The default threshold is the node's invert, or the aquifer bottom when there is no node, in
    // user units before conversion.
    double nodeInvert = s.Node >= 0 ? e.Nodes[s.Node].Invert / u.Length : a.Bottom / u.Length;
    s.Threshold = param(9, nodeInvert, "nivel freático umbral") * u.Length;
    // Optional overrides of the aquifer's bottom, water table and moisture.
    double bottom = param(10, a.Bottom / u.Length, "cota del fondo") * u.Length;
    double table = param(11, a.WaterTable / u.Length, "nivel freático inicial") * u.Length;
    double moisture = param(12, a.UpperMoisture, "humedad inicial");
    if (bottom != a.Bottom || table != a.WaterTable || moisture != a.UpperMoisture) {
      // A subcatchment with its own bottom, water table or moisture uses a copy of the aquifer.
      TAquiferE copy = a;
      copy.Bottom = bottom;
      copy.WaterTable = table;
      copy.UpperMoisture = moisture;
      s.Aquifer = static_cast<int>(gw.Aquifers.size());
      gw.Aquifers.push_back(copy);
    }
    if (s.Surface < gw.Aquifers[s.Aquifer].Bottom) r.Fail("la cota del terreno está por debajo del fondo del acuífero");
    std::string error;
    if (!Trim(sc->GwLateralExpr).empty() && !s.Lateral.Compile(sc->GwLateralExpr, GwVariable, error))
      r.Fail("expresión de flujo lateral no válida (" + error + ")");
    if (!Trim(sc->GwDeepExpr).empty() && !s.Deep.Compile(sc->GwDeepExpr, GwVariable, error))
      r.Fail("expresión de pérdida profunda no válida (" + error + ")");
    any = true;
  }
  // Groundwater is active only when at least one subcatchment got this far and the option does not
  // ignore it.
  gw.On = any && !e.Opt.IgnoreGroundwater;
  return true;
}

// Resets all totals and sets each state. The table height comes from the aquifer's water table,
// clamped between the bottom and the surface, and the upper water is moisture times the
// unsaturated thickness. Bottom 0, surface 10, table 4 and moisture 0.2 give an upper water of
// 1.2.
void InitGroundwater(TEngine& e) {
  TGroundwaterData& gw = e.Gw;
  gw.LatFlow = 0.0;
  gw.Infil = gw.UpperEvap = gw.LowerEvap = gw.DeepLoss = gw.Lateral = 0.0;
  for (TSubcatchGw& s : gw.Sub) {
    if (s.Aquifer < 0) continue;
    const TAquiferE& a = gw.Aquifers[s.Aquifer];
    double hgs = std::max(0.0, s.Surface - a.Bottom);
    s.Table = std::clamp(a.WaterTable - a.Bottom, 0.0, hgs);
    s.Upper = std::min(a.UpperMoisture, a.Porosity) * (hgs - s.Table);
    s.Flow = s.MaxFlow = 0.0;
    s.Infil = s.UpperEvap = s.LowerEvap = s.DeepLoss = s.LateralOut = 0.0;
  }
  // InitStore is measured only after the states above are set.
  gw.InitStore = GroundwaterStorage(e);
}

void GroundwaterStep(TEngine& e, int subcatch, double infil, double evapLeft, double dt) {
  if (e.Gw.Sub[subcatch].Aquifer < 0 || dt <= 0.0) return;
  TGwModel(e, subcatch, std::max(0.0, infil), std::max(0.0, evapLeft)).Run(dt);
}

// Stored water per unit area is the upper water plus porosity times the table height.
double GroundwaterStorage(const TEngine& e) {
  double v = 0.0;
  for (std::size_t i = 0; i < e.Gw.Sub.size(); ++i) {
    const TSubcatchGw& s = e.Gw.Sub[i];
    if (s.Aquifer < 0) continue;
    v += (s.Upper + e.Gw.Aquifers[s.Aquifer].Porosity * s.Table) * e.Subcatch[i].Area;
  }
  return v;
}

// Adds each positive groundwater flow onto its node's LatFlow without clearing it first; only the
// total gw.LatFlow is reset here.
void AddGroundwaterInflows(TEngine& e) {
  TGroundwaterData& gw = e.Gw;
  gw.LatFlow = 0.0;
  for (const TSubcatchGw& s : gw.Sub) {
    if (s.Aquifer < 0 || s.Node < 0 || s.Flow <= 0.0) continue;
    e.Nodes[s.Node].LatFlow += s.Flow;
    gw.LatFlow += s.Flow;
  }
}

// The continuity error is 100·(in - out)/max(|in|, |out|): in 100 and out 99 give 1%.
void FinishGroundwaterBalance(TEngine& e) {
  TGroundwaterData& gw = e.Gw;
  gw.FinalStore = GroundwaterStorage(e);
  double in = gw.InitStore + gw.Infil;
  double out = gw.UpperEvap + gw.LowerEvap + gw.DeepLoss + gw.Lateral + gw.FinalStore;
  double denom = std::max(std::fabs(in), std::fabs(out));
  gw.Error = denom > 0.0 ? static_cast<float>(100.0 * (in - out) / denom) : 0.0f;
}

// Returns 0 for a subcatchment without an aquifer.
double WaterTableElevation(const TEngine& e, int subcatch) {
  const TSubcatchGw& s = e.Gw.Sub[subcatch];
  if (s.Aquifer < 0) return 0.0;
  return e.Gw.Aquifers[s.Aquifer].Bottom + s.Table;
}

}  // namespace nimb::engine
