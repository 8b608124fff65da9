// Water quality data of a run: pollutants, land uses with their buildup
// and washoff functions, coverages and initial loadings, pollutant inflows,
// treatment expressions; the initial state and the mass balances.
#include "Equality.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "Einput.h"
#include "model/Udates.h"
#include "model/Uproject.h"

namespace nimb::engine {

namespace {

// Keywords are trimmed and upper-cased. Empty, NONE and NINGUNO give bfNone with ok true, while an
// unknown word also gives bfNone but sets ok false so the caller can report it.
int BuildupFunction(std::string_view text, bool& ok) {
  std::string t = UpperCase(Trim(text));
  ok = true;
  if (t.empty() || t == "NONE" || t == "NINGUNO") return bfNone;
  if (t == "POW") return bfPower;
  if (t == "EXP") return bfExp;
  if (t == "SAT") return bfSat;
  if (t == "EXT") return bfExt;
  ok = false;
  return bfNone;
}

// Follows the same rules as BuildupFunction, for the washoff keywords.
int WashoffFunction(std::string_view text, bool& ok) {
  std::string t = UpperCase(Trim(text));
  ok = true;
  if (t.empty() || t == "NONE" || t == "NINGUNO") return wfNone;
  if (t == "EXP") return wfExp;
  if (t == "RC") return wfRating;
  if (t == "EMC") return wfEmc;
  ok = false;
  return wfNone;
}

// Day of the year of a "month/day" text (in a year without 29 February).
bool SweepDay(std::string_view text, double& day) {
  std::vector<std::string> parts = SplitText(Trim(text), '/');
  int m = 0, d = 0;
  // The fixed non-leap year makes "2/29" fail validation. Fields after the second are ignored.
  if (parts.size() < 2 || !ParseInt(parts[0], m) || !ParseInt(parts[1], d) || !IsValidDate(2001, m, d)) return false;
  // Days are counted from 1 January, which gives 1.
  day = EncodeDate(2001, m, d) - EncodeDate(2001, 1, 1) + 1.0;
  return true;
}

// Builds one TPollutantE per list item in list order, so a pollutant's index here equals its
// IndexOf index in the project list, which the other readers rely on. Errors go to TReader and
// reading continues.
void ReadPollutants(TEngine& e, const TProject& p) {
  TQualityData& q = e.Qual;
  const TItemList& list = p.Lists[ocPollutant];
  bool us = !e.Units.SI;
  for (int i = 0; i < list.Count(); ++i) {
    const auto& P = list.ObjectAs<TPollutant>(i)->Props;
    TPollutantE pol;
    pol.Id = list.Text(i);
    TReader r(e, "el contaminante " + pol.Id);
    std::string units = UpperCase(Trim(P[0]));
    // Empty or unrecognised units fall back to mg/L; unrecognised ones are also reported.
    pol.Units = units == "UG/L" ? cuUgL : units == "#/L" ? cuCountL : cuMgL;
    if (units != "MG/L" && units != "UG/L" && units != "#/L" && !units.empty())
      r.Fail("unidades de concentración no reconocidas '" + units + "'");
    // Mass units (concentration × m3) per kg, lb or count.
    double kg = us ? 0.45359237 : 1.0;
    // mg/L × m3 is grams, so 1000 per kg, or 1000 × 0.45359237 ≈ 453.6 per lb in US units. µg/L
    // gives 1e6 per kg. #/L × m3 is 1000 counts, so 1e-3 makes ReportMass multiply by 1000.
    pol.MassPerKg = pol.Units == cuMgL ? 1000.0 * kg : pol.Units == cuUgL ? 1.0e6 * kg : 1.0e-3;
    pol.CRain = r.NonNegative(P[1], 0.0, "concentración en la lluvia");
    pol.CGw = r.NonNegative(P[2], 0.0, "concentración en el agua subterránea");
    pol.CRdii = r.NonNegative(P[3], 0.0, "concentración en el RDII");
    pol.CDwf = r.NonNegative(P[4], 0.0, "concentración en tiempo seco");
    // Converts decay per day to per second: 0.5 per day becomes about 5.79e-6 per second.
    pol.Decay = r.NonNegative(P[5], 0.0, "coeficiente de decaimiento") / 86400.0;
    pol.SnowOnly = YesText(P[6]);
    // The co-fraction is read only when a co-pollutant is named. An unknown name leaves
    // CoPollutant negative, and self-reference is reported.
    if (!IsNone(P[7])) {
      pol.CoPollutant = list.IndexOf(Trim(P[7]));
      if (pol.CoPollutant < 0) r.Undefined("el contaminante", P[7]);
      else if (pol.CoPollutant == i) r.Fail("no puede ser su propio co-contaminante");
      pol.CoFraction = r.NonNegative(P[8], 0.0, "fracción del co-contaminante");
    }
    q.Pollutants.push_back(pol);
  }
}

// Every land use gets exactly one buildup and one washoff entry per pollutant, in pollutant order.
// Pollutants without a nonpoint source keep the defaults bfNone and wfNone.
void ReadLanduses(TEngine& e, const TProject& p, const TLookup& lk) {
  TQualityData& q = e.Qual;
  const TItemList& list = p.Lists[ocLanduse];
  const TItemList& pollutants = p.Lists[ocPollutant];
  for (int i = 0; i < list.Count(); ++i) {
    const TLanduse* lu = list.ObjectAs<TLanduse>(i);
    TLanduseE l;
    l.Id = list.Text(i);
    TReader r(e, "el uso del suelo " + l.Id);
    // Sweep interval and days since last sweeping are converted from days to seconds.
    l.SweepInterval = r.NonNegative(lu->Props[0], 0.0, "intervalo de limpieza") * 86400.0;
    l.SweepAvail = r.NonNegative(lu->Props[1], 0.0, "fracción disponible");
    l.LastSwept = r.NonNegative(lu->Props[2], 0.0, "días desde la última limpieza") * 86400.0;
    if (l.SweepAvail > 1.0) r.Fail("la fracción disponible para la limpieza supera 1");
    for (int k = 0; k < pollutants.Count(); ++k) {
      TBuildupE b;
      TWashoffE w;
      int s = lu->Sources.IndexOf(pollutants.Text(k));
      if (s >= 0) {
        const auto& P = lu->Sources.ObjectAs<TNonpointSource>(s)->Props;
        TReader rp(e, "el uso del suelo " + l.Id + " (contaminante " + pollutants.Text(k) + ")");
        bool ok = true;
        b.Func = BuildupFunction(P[0], ok);
        if (!ok) rp.Fail("función de acumulación no reconocida '" + Trim(P[0]) + "'");
        b.C1 = rp.NonNegative(P[1], 0.0, "acumulación máxima");
        b.C2 = rp.NonNegative(P[2], 0.0, "constante de acumulación");
        // The fourth field holds a time series name for external buildup, and otherwise the
        // exponent or half-saturation constant.
        if (b.Func == bfExt) {
          b.Series = lk.Find(lk.Series, P[3]);
          if (b.Series < 0) rp.Undefined("la serie temporal", P[3]);
        } else {
          b.C3 = rp.NonNegative(P[3], 0.0, "exponente de acumulación");
        }
        std::string norm = UpperCase(Trim(P[4]));
        // CURB normalises by curb length and anything else by area. An empty value is accepted
        // even for active functions.
        b.PerCurb = norm == "CURB";
        if (b.Func != bfNone && norm != "AREA" && norm != "CURB" && !norm.empty())
          rp.Fail("variable de referencia no reconocida '" + norm + "'");
        // A power buildup with a positive rate needs a positive exponent, and saturation buildup
        // needs a positive half-saturation constant.
        if (b.Func == bfPower && b.C3 <= 0.0 && b.C2 > 0.0) rp.Fail("el exponente de la acumulación potencial debe ser mayor que cero");
        if (b.Func == bfSat && b.C3 <= 0.0) rp.Fail("la constante de semisaturación debe ser mayor que cero");
        w.Func = WashoffFunction(P[5], ok);
        if (!ok) rp.Fail("función de arrastre no reconocida '" + Trim(P[5]) + "'");
        w.C1 = rp.NonNegative(P[6], 0.0, "coeficiente de arrastre");
        // Unlike the other coefficients, the washoff exponent may be negative.
        w.C2 = rp.Num(P[7], 0.0, "exponente de arrastre");
        w.SweepEff = rp.NonNegative(P[8], 0.0, "eficiencia de limpieza") / 100.0;
        w.BmpEff = rp.NonNegative(P[9], 0.0, "eficiencia BMP") / 100.0;
        if (w.SweepEff > 1.0 || w.BmpEff > 1.0) rp.Fail("una eficiencia supera el 100 %");
      }
      l.Buildup.push_back(b);
      l.Washoff.push_back(w);
    }
    q.Landuses.push_back(std::move(l));
  }
}

// The same index i addresses the project's subcatchment list and e.Subcatch, so both are taken to
// be in the same order. Each entry's per-land-use and per-pollutant vectors are sized here.
void ReadSurfaces(TEngine& e, const TProject& p) {
  TQualityData& q = e.Qual;
  const TItemList& landuses = p.Lists[ocLanduse];
  const TItemList& pollutants = p.Lists[ocPollutant];
  std::size_t np = q.Pollutants.size(), nl = q.Landuses.size();
  q.Sub.assign(e.Subcatch.size(), {});
  for (int i = 0; i < p.Lists[ocSubcatch].Count(); ++i) {
    const TSubcatch* sc = p.SubcatchAt(ocSubcatch, i);
    TSubcatchQual& sq = q.Sub[i];
    TReader r(e, "la subcuenca " + e.Subcatch[i].Id);
    sq.LandFrac.assign(nl, 0.0);
    double total = 0.0;
    // Percentages for a repeated land use add up. A total up to 101 % is tolerated before it is
    // reported.
    for (const std::string& entry : sc->Coverages) {
      int k = landuses.IndexOf(Trim(EntryName(entry)));
      if (k < 0) {
        r.Undefined("el uso del suelo", EntryName(entry));
        continue;
      }
      double pct = r.NonNegative(EntryValue(entry), 0.0, "porcentaje de uso del suelo");
      sq.LandFrac[k] += pct / 100.0;
      total += pct;
    }
    if (total > 101.0) r.Fail("los usos del suelo cubren más del 100 % del área");
    // NaN marks a pollutant with no initial loading; InitialLoading tests for it.
    sq.InitLoad.assign(np, std::nan(""));
    for (const std::string& entry : sc->InitLoadings) {
      int k = pollutants.IndexOf(Trim(EntryName(entry)));
      if (k < 0) r.Undefined("el contaminante", EntryName(entry));
      else sq.InitLoad[k] = r.NonNegative(EntryValue(entry), 0.0, "acumulación inicial");
    }
    sq.CurbLength = r.NonNegative(sc->Props[SUBCATCH_CURBLENGTH_INDEX], 0.0, "longitud de cuneta");
    // Buildup is flat by land use then pollutant, at index l·np + k.
    sq.Buildup.assign(nl * np, 0.0);
    sq.SweepTimer.assign(nl, 0.0);
    sq.Load.assign(np, 0.0);
    sq.RunonLoad.assign(np, 0.0);
    sq.Washoff.assign(np, 0.0);
  }
}

// Pollutant inflows, dry-weather concentrations and treatments of the nodes.
void ReadNodeQuality(TEngine& e, const TProject& p, const TLookup& lk) {
  TQualityData& q = e.Qual;
  const TItemList& pollutants = p.Lists[ocPollutant];
  int np = pollutants.Count();
  // TreatOf uses index node·np + pollutant, with -1 meaning no treatment.
  q.TreatOf.assign(e.Nodes.size() * np, -1);
  int n = 0;
  // n is the running index into e.Nodes, so nodes are taken in this category order: junctions,
  // outfalls, dividers, storage.
  for (int cat : {ocJunction, ocOutfall, ocDivider, ocStorage}) {
    for (int i = 0; i < p.Lists[cat].Count(); ++i, ++n) {
      const TNode* pn = p.NodeAt(cat, i);
      TReader r(e, "los aportes del nudo " + e.Nodes[n].Id);
      for (const std::string& entry : pn->DirectInflows) {
        std::string name = Trim(EntryName(entry));
        // FLOW entries are skipped here; only pollutant entries are read.
        if (SameText(name, "FLOW")) continue;
        int k = pollutants.IndexOf(name);
        if (k < 0) {
          r.Undefined("el contaminante", name);
          continue;
        }
        std::vector<std::string> f = SplitText(EntryValue(entry), '\r');
        // Padding to six fields turns missing trailing fields into empty strings, so their
        // defaults apply.
        f.resize(6);
        TQualInflow in;
        in.Node = n;
        in.Pollutant = k;
        // A quoted empty string counts as no series.
        if (!IsNone(f[0]) && Trim(f[0]) != "\"\"") {
          in.Series = lk.Find(lk.Series, f[0]);
          if (in.Series < 0) r.Undefined("la serie temporal", f[0]);
        }
        in.Mass = StartsText("MAS", Trim(f[1]));
        // A mass inflow times its units factor is mass per second in the
        // concentration's mass unit (mg, µg or counts): 1/1000 of a mass unit here.
        double units = in.Mass ? r.Num(f[2], 1.0, "factor de unidades de masa") * 1.0e-3 : 1.0;
        in.Factor = r.Num(f[3], 1.0, "factor de escala") * units;
        in.Baseline = r.Num(f[4], 0.0, "valor de referencia") * units;
        if (!IsNone(f[5])) {
          in.Pattern = lk.Find(lk.Patterns, f[5]);
          if (in.Pattern < 0) r.Undefined("el patrón", f[5]);
        }
        q.Inflows.push_back(in);
      }
      for (const std::string& entry : pn->DryWeatherInflows) {
        std::string name = Trim(EntryName(entry));
        if (SameText(name, "FLOW")) continue;
        int k = pollutants.IndexOf(name);
        if (k < 0) {
          r.Undefined("el contaminante", name);
          continue;
        }
        std::vector<std::string> f = SplitText(EntryValue(entry), '\r');
        TQualDwf d;
        d.Node = n;
        d.Pollutant = k;
        // Fields after the average are patterns with quotes stripped. Each fills the slot of its
        // pattern kind, so a later pattern of the same kind replaces an earlier one.
        d.Average = r.NonNegative(f.empty() ? "" : f[0], 0.0, "concentración media");
        for (std::size_t j = 1; j < f.size(); ++j) {
          std::string pat = Trim(f[j]);
          if (pat.size() >= 2 && pat.front() == '"' && pat.back() == '"') pat = pat.substr(1, pat.size() - 2);
          if (IsNone(pat)) continue;
          int idx = lk.Find(lk.Patterns, pat);
          if (idx < 0) {
            r.Undefined("el patrón", pat);
            continue;
          }
          d.Patterns[e.Patterns[idx].Kind] = idx;
        }
        q.Dwf.push_back(d);
      }
      TReader rt(e, "el tratamiento del nudo " + e.Nodes[n].Id);
      for (const std::string& entry : pn->Treatments) {
        std::string name = Trim(EntryName(entry));
        std::string text = Trim(EntryValue(entry));
        // An entry with empty text defines no treatment for that pollutant.
        if (text.empty()) continue;
        int k = pollutants.IndexOf(name);
        if (k < 0) {
          rt.Undefined("el contaminante", name);
          continue;
        }
        TTreatment t;
        t.Node = n;
        t.Pollutant = k;
        std::size_t eq = text.find('=');
        std::string head = eq == std::string::npos ? std::string() : UpperCase(Trim(text.substr(0, eq)));
        if (head != "R" && head != "C") {
          rt.Fail("la expresión de " + name + " debe empezar por 'R =' o 'C =' ('" + text + "')");
          continue;
        }
        t.Removal = head == "R";
        // Variable slots: 0..np-1 hold concentrations, np..2np-1 hold R_name removals, and
        // 2np..2np+4 hold FLOW, DEPTH, HRT, DT and AREA. With np = 3, HRT is slot 8 and R_ of
        // pollutant 1 is slot 4. Process names are matched before pollutant names, and each R_
        // pollutant enters Needs once.
        auto resolve = [&](std::string_view var) -> int {
          std::string v = UpperCase(var);
          static const char* const process[] = {"FLOW", "DEPTH", "HRT", "DT", "AREA"};
          for (int j = 0; j < 5; ++j)
            if (v == process[j]) return 2 * np + j;
          int pk = pollutants.IndexOf(std::string(var));
          if (pk >= 0) return pk;
          if (v.size() > 2 && v.compare(0, 2, "R_") == 0) {
            pk = pollutants.IndexOf(std::string(var.substr(2)));
            if (pk >= 0) {
              if (std::find(t.Needs.begin(), t.Needs.end(), pk) == t.Needs.end()) t.Needs.push_back(pk);
              return np + pk;
            }
          }
          return -1;
        };
        std::string error;
        if (!t.Expr.Compile(text.substr(eq + 1), resolve, error)) {
          rt.Fail("expresión de tratamiento no válida para " + name + " (" + error + ")");
          continue;
        }
        // A second treatment for the same node and pollutant replaces the index, though both stay
        // in Treatments.
        q.TreatOf[static_cast<std::size_t>(n) * np + k] = static_cast<int>(q.Treatments.size());
        q.Treatments.push_back(std::move(t));
      }
    }
  }
}

}  // namespace

// Always returns true, since problems are reported through TReader. With no pollutants or
// IgnoreQuality set, nothing is read and On stays false. The readers run in this order because
// later ones size their data from Pollutants and Landuses.
bool ReadQuality(TEngine& e, const TProject& p, const TLookup& lk) {
  TQualityData& q = e.Qual;
  if (p.Lists[ocPollutant].Empty() || e.Opt.IgnoreQuality) return true;
  ReadPollutants(e, p);
  ReadLanduses(e, p, lk);
  ReadSurfaces(e, p);
  ReadNodeQuality(e, p, lk);
  const auto& o = p.Options.Props;
  TReader r(e, "las opciones de calidad");
  // Sweep dates are optional; without them the defaults of day 1 and day 365 stay.
  if (!Trim(o[SWEEP_START_INDEX]).empty() && !SweepDay(o[SWEEP_START_INDEX], q.SweepStart))
    r.Fail("fecha de inicio de limpieza no válida '" + o[SWEEP_START_INDEX] + "'");
  if (!Trim(o[SWEEP_END_INDEX]).empty() && !SweepDay(o[SWEEP_END_INDEX], q.SweepEnd))
    r.Fail("fecha final de limpieza no válida '" + o[SWEEP_END_INDEX] + "'");
  q.DryDays = r.NonNegative(o[DRY_DAYS_INDEX], 0.0, "días secos previos");
  q.On = true;
  return true;
}

// Does nothing unless quality is on. Otherwise it resets balances and surface loads, seeds
// buildup, and sizes the network state arrays by object × pollutant.
void InitQuality(TEngine& e) {
  TQualityData& q = e.Qual;
  if (!q.On) return;
  std::size_t np = q.Pollutants.size(), nl = q.Landuses.size();
  q.Balance.assign(np, {});
  const TUnits& u = e.Units;
  for (std::size_t i = 0; i < q.Sub.size(); ++i) {
    TSubcatchQual& sq = q.Sub[i];
    const TSubcatchE& s = e.Subcatch[i];
    std::fill(sq.Load.begin(), sq.Load.end(), 0.0);
    std::fill(sq.RunonLoad.begin(), sq.RunonLoad.end(), 0.0);
    std::fill(sq.Washoff.begin(), sq.Washoff.end(), 0.0);
    for (std::size_t l = 0; l < nl; ++l) {
      const TLanduseE& lu = q.Landuses[l];
      sq.SweepTimer[l] = lu.LastSwept;
      for (std::size_t k = 0; k < np; ++k) {
        double& b = sq.Buildup[l * np + k];
        b = 0.0;
        // Land uses absent from a subcatchment start with zero buildup.
        if (sq.LandFrac[l] <= 0.0) continue;
        double loading = 0.0;
        // A given initial loading replaces the dry-days buildup. Loading 2 kg/ha, LandFrac 0.25
        // and 4 ha in mg/L gives 2 × 0.25 × 4 × 1000 = 2000 mass units.
        if (InitialLoading(e, static_cast<int>(i), static_cast<int>(k), loading)) {
          // Initial loadings (per unit area) spread over the land uses by their areas.
          b = loading * sq.LandFrac[l] * s.Area / u.Area * q.Pollutants[k].MassPerKg;
        } else {
          b = BuildupAt(lu.Buildup[k], q.DryDays) * BuildupNormaliser(e, static_cast<int>(i), l, k);
        }
        q.Balance[k].InitBuildup += b;
      }
    }
  }
  q.NodeMass.assign(e.Nodes.size() * np, 0.0);
  q.NodeConc.assign(e.Nodes.size() * np, 0.0);
  q.NodeIn.assign(e.Nodes.size() * np, 0.0);
  q.LatMass.assign(e.Nodes.size() * np, 0.0);
  q.SourceRate.assign(np, {});
  q.LinkMass.assign(e.Links.size() * np, 0.0);
  q.LinkConc.assign(e.Links.size() * np, 0.0);
  // Starting at -1 means no link counts as fixed for StepNo 1.
  q.LinkFixed.assign(e.Links.size(), -1);
  q.Hrt.assign(e.Nodes.size(), 0.0);
  q.Discharged.assign(e.Nodes.size() * np, 0.0);
  q.NodeExtFlow.assign(e.Nodes.size(), 0.0);
  q.DwfOf.assign(e.Nodes.size() * np, -1);
  // Maps each node and pollutant to its dry-weather entry; a duplicate pair keeps the last entry.
  for (std::size_t d = 0; d < q.Dwf.size(); ++d)
    q.DwfOf[static_cast<std::size_t>(q.Dwf[d].Node) * np + q.Dwf[d].Pollutant] = static_cast<int>(d);
  q.StepNo = 0;
  PrepareQualityRouting(e);
}

bool InitialLoading(const TEngine& e, int subcatch, int pollutant, double& loading) {
  loading = e.Qual.Sub[subcatch].InitLoad[pollutant];
  return !std::isnan(loading);
}

// The normaliser is curb length or area (in area units) times the land use's fraction. CurbLength
// 500 with a fraction of 0.4 gives 200 × MassPerKg.
double BuildupNormaliser(const TEngine& e, int subcatch, std::size_t landuse, std::size_t pollutant) {
  const TQualityData& q = e.Qual;
  const TSubcatchQual& sq = q.Sub[subcatch];
  const TBuildupE& b = q.Landuses[landuse].Buildup[pollutant];
  double amount = b.PerCurb ? sq.CurbLength * sq.LandFrac[landuse]
                            : e.Subcatch[subcatch].Area * sq.LandFrac[landuse] / e.Units.Area;
  return amount * q.Pollutants[pollutant].MassPerKg;
}

// Dividing by MassPerKg converts to report units: 2000 units of mg/L mass in SI gives 2 kg.
double ReportMass(const TEngine& e, int pollutant, double mass) {
  return mass / e.Qual.Pollutants[pollutant].MassPerKg;
}

double StoredMass(const TEngine& e, int pollutant) {
  const TQualityData& q = e.Qual;
  std::size_t np = q.Pollutants.size();
  double m = 0.0;
  // The flat arrays are walked with a stride of np, starting at the pollutant's own slot.
  for (std::size_t k = pollutant; k < q.NodeMass.size(); k += np) m += q.NodeMass[k];
  for (std::size_t k = pollutant; k < q.LinkMass.size(); k += np) m += q.LinkMass[k];
  return m;
}

double RunoffConcentration(const TEngine& e, int subcatch, int pollutant) {
  const TSubcatchE& s = e.Subcatch[subcatch];
  // Near-zero runoff returns 0 instead of dividing by it.
  if (!e.Qual.On || s.NewRunoff <= 1.0e-9) return 0.0;
  return e.Qual.Sub[subcatch].Load[pollutant] / s.NewRunoff;
}

void FinishQualityBalance(TEngine& e) {
  TQualityData& q = e.Qual;
  float worst = 0.0f;
  // The error is relative to the larger of inflow and outflow: in 100 and out 95 gives 5 %. Both
  // zero gives 0.
  auto percent = [](double in, double out) {
    double denom = std::max(std::fabs(in), std::fabs(out));
    return denom > 0.0 ? 100.0 * (in - out) / denom : 0.0;
  };
  for (std::size_t k = 0; k < q.Pollutants.size(); ++k) {
    TQualBalance& b = q.Balance[k];
    b.FinalBuildup = 0.0;
    std::size_t np = q.Pollutants.size();
    for (const TSubcatchQual& sq : q.Sub)
      for (std::size_t j = k; j < sq.Buildup.size(); j += np) b.FinalBuildup += sq.Buildup[j];
    b.FinalStored = StoredMass(e, static_cast<int>(k));
    b.RunoffError = percent(b.InitBuildup + b.Buildup + b.Deposition, b.Sweeping + b.Bmp + b.Runoff + b.FinalBuildup);
    b.RoutingError = percent(b.InitStored + b.Dwf + b.Wet + b.Gw + b.Rdii + b.Ext,
                             b.Outflow + b.Flooding + b.Seepage + b.Reacted + b.FinalStored);
    // Keeps the signed error with the largest magnitude over all pollutants and both balances.
    for (double err : {b.RunoffError, b.RoutingError})
      if (std::fabs(err) > std::fabs(worst)) worst = static_cast<float>(err);
  }
  e.Mass.QualityError = worst;
}

}  // namespace nimb::engine
