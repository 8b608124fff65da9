// Control rules: parsing the rule text and applying the rules before each
// routing step.
#include "Econtrols.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Eclimfile.h"
#include "Einput.h"
#include "model/Udates.h"
#include "model/Uproject.h"
#include "model/Uutils.h"

namespace nimb::engine {

namespace {

// NaN marks a link in Target that has no setting it is moving toward; ApplyControls tests for it
// with std::isnan.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
// Cap on the entries kept in the control log; ActionCount keeps counting past it, so the report
// can tell how many actions were dropped.
constexpr std::size_t MAX_LOGGED = 10000;

// Object words of conditions and actions; link words also name the link's kind.
struct TObjectWord {
  const char* Word;
  int Object;
  int LinkKind;  // -1: any
};
// The lookup in Variable compares whole words, so each word must appear once. A link word with a
// kind demands that kind: "PUMP P1" fails unless P1 is a pump, while "LINK P1" accepts any link.
const TObjectWord ObjectWords[] = {
    {"NODE", roNode, -1},     {"JUNCTION", roNode, -1}, {"STORAGE", roNode, -1}, {"OUTFALL", roNode, -1},
    {"DIVIDER", roNode, -1},  {"LINK", roLink, -1},     {"CONDUIT", roLink, lkConduit}, {"PUMP", roLink, lkPump},
    {"ORIFICE", roLink, lkOrifice}, {"WEIR", roLink, lkWeir}, {"OUTLET", roLink, lkOutlet},
    {"SIMULATION", roSimulation, -1}};

struct TAttributeWord {
  const char* Word;
  int Attribute;
  int Object;
};
// DEPTH is listed twice, for nodes and for links, because Variable matches the word and the object
// together.
const TAttributeWord AttributeWords[] = {
    {"DEPTH", raDepth, roNode},     {"HEAD", raHead, roNode},       {"VOLUME", raVolume, roNode},
    {"INFLOW", raInflow, roNode},   {"FLOW", raFlow, roLink},       {"DEPTH", raDepth, roLink},
    {"STATUS", raStatus, roLink},   {"SETTING", raSetting, roLink}, {"TIME", raTime, roSimulation},
    {"DATE", raDate, roSimulation}, {"CLOCKTIME", raClockTime, roSimulation}, {"MONTH", raMonth, roSimulation},
    {"DAY", raDay, roSimulation},   {"DAYOFYEAR", raDayOfYear, roSimulation}};

// The position of each operator equals its TRelOp value (opEq to opGe), so Condition stores the
// found index directly as Op.
const char* const RelOps[] = {"=", "<>", "<", "<=", ">", ">="};
// Indexed by the LinkKind of ObjectWords, so its order has to follow the values lkConduit to
// lkOutlet.
const char* const KindNames[] = {"un conducto", "una bomba", "un orificio", "un vertedero", "una salida"};

// A state machine over the rule lines: RULE goes to stRule, IF to stIf, where AND and OR add
// conditions, THEN to stThen and ELSE to stElse, where AND adds actions. A faulty line is reported
// and skipped, and parsing goes on.
class TRuleParser {
 public:
  TRuleParser(TEngine& e, const TLookup& lk) : E(e), Lk(lk) {}

  void Line(const TStringVec& tok) {
    if (tok.empty()) return;
    std::string key = UpperCase(tok[0]);
    if (key == "RULE") {
      if (tok.size() < 2) return Fail("falta el nombre de la regla");
      // push_back can move the earlier rules, but Rule is set again at once and only ever points
      // at the newest one.
      E.Ctrl.Rules.push_back({});
      Rule = &E.Ctrl.Rules.back();
      Rule->Id = tok[1];
      State = stRule;
      return;
    }
    // Lines before the first RULE have no rule to belong to.
    if (!Rule) return Fail("línea fuera de una regla: '" + tok[0] + "'");
    std::vector<std::string> rest(tok.begin() + 1, tok.end());
    if (key == "IF") {
      if (State != stRule) return Fail("IF fuera de su lugar");
      State = stIf;
      Condition(rest, false);
    } else if (key == "OR") {
      if (State != stIf) return Fail("OR fuera de las condiciones");
      Condition(rest, true);
    } else if (key == "AND") {
      // The meaning of AND depends on the section it is in: a condition after IF, an action after
      // THEN or ELSE.
      if (State == stIf) Condition(rest, false);
      else if (State == stThen) Action(rest, Rule->Then);
      else if (State == stElse) Action(rest, Rule->Else);
      else Fail("AND fuera de su lugar");
    } else if (key == "THEN") {
      if (State != stIf) return Fail("THEN sin condiciones");
      State = stThen;
      Action(rest, Rule->Then);
    } else if (key == "ELSE") {
      if (State != stThen) return Fail("ELSE sin THEN");
      State = stElse;
      Action(rest, Rule->Else);
    } else if (key == "PRIORITY") {
      double v = 0.0;
      if (rest.empty() || !ParseDouble(rest[0], v)) return Fail("prioridad no válida");
      Rule->Priority = v;
    } else {
      Fail("palabra clave no reconocida '" + tok[0] + "'");
    }
  }

  // Runs once after all lines. A rule whose conditions or actions all failed to parse also lands
  // here, since faulty parts are never added.
  void End() {
    for (const TRule& r : E.Ctrl.Rules)
      if (r.Conditions.empty() || r.Then.empty())
        E.Error("213: la regla " + r.Id + " no tiene condiciones o acciones.");
  }

 private:
  void Fail(const std::string& reason) {
    if (Rule) E.Error("213: " + reason + " en la regla " + Rule->Id + ".");
    else E.Error("213: " + reason + " en las reglas de control.");
  }

  // A variable from tokens [k, ...); returns the number of tokens used, 0 on error.
  std::size_t Variable(const std::vector<std::string>& t, std::size_t k, TRuleVariable& v, int* linkKind = nullptr) {
    if (k >= t.size()) {
      Fail("condición incompleta");
      return 0;
    }
    std::string word = UpperCase(t[k]);
    const TObjectWord* ow = nullptr;
    for (const TObjectWord& w : ObjectWords)
      if (word == w.Word) ow = &w;
    if (!ow) {
      Fail("objeto no reconocido '" + t[k] + "'");
      return 0;
    }
    v.Object = ow->Object;
    std::size_t used = 1;
    if (ow->Object != roSimulation) {
      if (k + 1 >= t.size()) {
        Fail("falta el nombre del objeto");
        return 0;
      }
      const std::string& id = t[k + 1];
      if (ow->Object == roNode) {
        v.Index = Lk.Find(Lk.Nodes, id);
        if (v.Index < 0) {
          Fail("nudo no definido '" + id + "'");
          return 0;
        }
      } else {
        v.Index = Lk.Find(Lk.Links, id);
        if (v.Index < 0) {
          Fail("línea no definida '" + id + "'");
          return 0;
        }
        // A kind of -1 (LINK) accepts any link; otherwise the link must be of the named kind.
        if (ow->LinkKind >= 0 && E.Links[v.Index].Kind != ow->LinkKind) {
          Fail("la línea " + id + " no es " + KindNames[ow->LinkKind]);
          return 0;
        }
      }
      if (linkKind) *linkKind = ow->LinkKind;
      used = 2;
    }
    if (k + used >= t.size()) {
      Fail("falta el atributo");
      return 0;
    }
    std::string attr = UpperCase(t[k + used]);
    for (const TAttributeWord& w : AttributeWords) {
      if (attr == w.Word && w.Object == ow->Object) {
        v.Attribute = w.Attribute;
        return used + 1;
      }
    }
    Fail("atributo no reconocido '" + t[k + used] + "'");
    return 0;
  }

  // A value given for a variable's attribute, in internal units.
  bool Value(const std::string& text, int attribute, double& out) {
    const TUnits& u = E.Units;
    std::string t = UpperCase(text);
    switch (attribute) {
      case raStatus:
        // ON/OPEN and OFF/CLOSED read as 1 and 0, and a number is accepted too. Action also uses
        // this case for SETTING values.
        if (t == "ON" || t == "OPEN") out = 1.0;
        else if (t == "OFF" || t == "CLOSED") out = 0.0;
        else if (!ParseDouble(text, out)) return false;
        return true;
      case raTime:
      case raClockTime: {
        // A negative result marks a clock text that could not be read. Seconds become hours, e.g.
        // 30600 s gives 8.5 h.
        double s = ClockSeconds(text);
        if (s < 0.0) return false;
        out = s / 3600.0;
        return true;
      }
      case raDate: {
        TDateTime d = 0.0;
        if (!StrToDate(NormaliseDate(text), d)) return false;
        out = d;
        return true;
      }
      default:
        break;
    }
    // MONTH, DAY, DAYOFYEAR and SETTING keep the number as written, unscaled.
    if (!ParseDouble(text, out) || !std::isfinite(out)) return false;
    switch (attribute) {
      case raDepth:
      // The unit factor turns project units into internal ones; InProjectUnits divides by the same
      // factors. With a Length factor of 0.3048, 4 becomes 1.2192.
      case raHead: out *= u.Length; break;
      case raVolume: out *= u.Volume; break;
      case raInflow:
      case raFlow: out *= u.Flow; break;
      default: break;
    }
    return true;
  }

  void Condition(const std::vector<std::string>& t, bool isOr) {
    TCondition c;
    c.Or = isOr;
    std::size_t k = Variable(t, 0, c.Left);
    if (k == 0) return;
    // Operators must match exactly; "=<" is not recognised.
    if (k >= t.size()) return Fail("falta el operador de comparación");
    int op = -1;
    for (int j = 0; j < 6; ++j)
      if (t[k] == RelOps[j]) op = j;
    if (op < 0) return Fail("operador de comparación no reconocido '" + t[k] + "'");
    c.Op = op;
    ++k;
    if (k >= t.size()) return Fail("falta el valor de la condición");
    // Exactly one token left means a constant. More tokens must form a second variable, e.g. "NODE
    // J1 DEPTH > NODE J2 DEPTH", and must use every remaining token.
    if (t.size() - k == 1) {
      if (!Value(t[k], c.Left.Attribute, c.Value)) return Fail("valor no válido '" + t[k] + "'");
    } else {
      c.RightIsVariable = true;
      std::size_t used = Variable(t, k, c.Right);
      if (used == 0) return;
      if (k + used != t.size()) return Fail("texto sobrante en la condición");
    }
    // Only a fully parsed condition is added. A rejected OR condition therefore merges its clause
    // into the one before.
    Rule->Conditions.push_back(c);
  }

  void Action(const std::vector<std::string>& t, std::vector<TAction>& list) {
    TRuleVariable v;
    int linkKind = -1;
    std::size_t k = Variable(t, 0, v, &linkKind);
    if (k == 0) return;
    if (v.Object != roLink || (v.Attribute != raStatus && v.Attribute != raSetting))
      return Fail("una acción solo puede cambiar el estado o el ajuste de una línea");
    TAction a;
    a.Link = v.Index;
    // Status is true for the STATUS keyword and false for SETTING, which decides the value checks
    // and kinds that follow.
    a.Status = v.Attribute == raStatus;
    int kind = E.Links[a.Link].Kind;
    if (a.Status && kind != lkPump && kind != lkConduit)
      return Fail("solo bombas y conductos tienen estado (STATUS)");
    if (!a.Status && kind == lkConduit) return Fail("los conductos no tienen ajuste (SETTING)");
    if (k >= t.size() || t[k] != "=") return Fail("falta '=' en la acción");
    ++k;
    if (k >= t.size()) return Fail("falta el valor de la acción");
    std::string word = UpperCase(t[k]);
    // CURVE, TIMESERIES and PID are recognised only for SETTING; for STATUS these words fall
    // through to the value parse and fail there.
    if (!a.Status && word == "CURVE") {
      if (k + 1 >= t.size()) return Fail("falta el nombre de la curva");
      a.Kind = akCurve;
      a.Table = Lk.Find(Lk.Curves, t[k + 1]);
      if (a.Table < 0) return Fail("curva no definida '" + t[k + 1] + "'");
    } else if (!a.Status && word == "TIMESERIES") {
      if (k + 1 >= t.size()) return Fail("falta el nombre de la serie temporal");
      a.Kind = akSeries;
      a.Table = Lk.Find(Lk.Series, t[k + 1]);
      if (a.Table < 0) return Fail("serie temporal no definida '" + t[k + 1] + "'");
    } else if (!a.Status && word == "PID") {
      if (k + 3 >= t.size() || !ParseDouble(t[k + 1], a.Kp) || !ParseDouble(t[k + 2], a.Ki) ||
          !ParseDouble(t[k + 3], a.Kd))
        return Fail("parámetros PID no válidos");
      a.Kind = akPid;
    } else {
      // A plain value goes through the STATUS reading, so OPEN/ON give 1 and OFF/CLOSED give 0
      // even for a SETTING.
      if (!Value(t[k], raStatus, a.Value)) return Fail("valor de la acción no válido '" + t[k] + "'");
      if (a.Value < 0.0) return Fail("el ajuste no puede ser negativo");
    }
    // CURVE and PID both read the left variable of the rule's first condition, so at least one
    // condition must already have been parsed.
    if ((a.Kind == akCurve || a.Kind == akPid) && Rule->Conditions.empty())
      return Fail("CURVE y PID necesitan una condición");
    // PID takes its setpoint from the constant Value of the first condition.
    if (a.Kind == akPid && Rule->Conditions.front().RightIsVariable)
      return Fail("el control PID necesita un valor de consigna en la primera condición");
    list.push_back(a);
  }

  enum { stNone, stRule, stIf, stThen, stElse };
  TEngine& E;
  const TLookup& Lk;
  TRule* Rule = nullptr;
  int State = stNone;
};

// Value of a variable now, in internal units.
double VariableValue(const TEngine& e, const TRuleVariable& v, double date) {
  switch (v.Object) {
    case roNode: {
      const TNodeE& n = e.Nodes[v.Index];
      switch (v.Attribute) {
        case raDepth: return n.Depth;
        case raHead: return n.Invert + n.Depth;
        case raVolume: return NodeStoredVolume(e, n);
        default: return n.Inflow;
      }
    }
    case roLink: {
      const TLinkE& l = e.Links[v.Index];
      switch (v.Attribute) {
        case raFlow: return l.Flow;
        case raDepth: return l.Depth;
        // A pump counts as on only if PumpOn is set and its setting is positive; any other link
        // counts as on when its setting is positive.
        case raStatus: return (l.Kind == lkPump ? l.PumpOn && l.Setting > 0.0 : l.Setting > 0.0) ? 1.0 : 0.0;
        default: return l.Setting;
      }
    }
    default:
      switch (v.Attribute) {
        case raTime: return e.Elapsed / 3600.0;
        case raDate: return std::floor(date);
        // The day's fraction in hours, e.g. a fraction of 0.75 gives 18.0.
        case raClockTime: return (date - std::floor(date)) * 24.0;
        case raMonth: return MonthOf(date) + 1;
        case raDay: return WeekdayOf(date) + 1;
        default: return DayOfYear(date);
      }
  }
}

// The same value in the project's units (for curves and PID errors).
double InProjectUnits(const TEngine& e, const TRuleVariable& v, double value) {
  switch (v.Attribute) {
    case raDepth:
    case raHead: return value / e.Units.Length;
    case raVolume: return value / e.Units.Volume;
    case raInflow:
    case raFlow: return value / e.Units.Flow;
    default: return value;
  }
}

// Compares in internal units. Left and right variables may have different attributes; no check is
// made.
bool Holds(const TEngine& e, const TCondition& c, double date, double dt) {
  double left = VariableValue(e, c.Left, date);
  double right = c.RightIsVariable ? VariableValue(e, c.Right, date) : c.Value;
  // A TIME or CLOCKTIME "=" against a constant holds for the one step whose span contains it.
  // Example: left 8.4 h and dt 900 s give the window [8.4, 8.65), so 8.5 holds.
  bool clock = !c.RightIsVariable && (c.Left.Attribute == raTime || c.Left.Attribute == raClockTime);
  if (clock && (c.Op == opEq || c.Op == opNe)) {
    // A time is met by the step that contains it.
    bool within = right >= left - 1.0e-9 && right < left + dt / 3600.0 - 1.0e-9;
    return c.Op == opEq ? within : !within;
  }
  // The tolerance is relative, at least 1e-9: for right = 500 it is 5e-7. Only =, <>, <= and >=
  // use it; < and > are strict.
  double tol = 1.0e-9 * std::max(1.0, std::fabs(right));
  switch (c.Op) {
    case opEq: return std::fabs(left - right) <= tol;
    case opNe: return std::fabs(left - right) > tol;
    case opLt: return left < right;
    case opLe: return left <= right + tol;
    case opGt: return left > right;
    default: return left >= right - tol;
  }
}

// Premise: clauses joined by OR, each the AND of its conditions.
bool Premise(const TEngine& e, const TRule& r, double date, double dt) {
  // Example: C1 AND C2 OR C3 evaluates to (C1 ∧ C2) ∨ C3. An OR flag on the first condition is
  // ignored, and a rule with no conditions counts as true.
  bool any = false, clause = true;
  for (std::size_t k = 0; k < r.Conditions.size(); ++k) {
    const TCondition& c = r.Conditions[k];
    if (c.Or && k > 0) {
      any = any || clause;
      clause = true;
    }
    // Because of the short-circuit, Holds is not called once a clause is already false.
    clause = clause && Holds(e, c, date, dt);
  }
  return any || clause;
}

// Returns NaN-free values only if the curve or series does; ApplyControls drops any non-finite
// result.
double ActionSetting(TEngine& e, TRule& r, const TAction& a, double date, double dt) {
  const TLinkE& l = e.Links[a.Link];
  switch (a.Kind) {
    case akCurve: {
      const TCondition& c = r.Conditions.front();
      return e.Curves[a.Table].Lookup(InProjectUnits(e, c.Left, VariableValue(e, c.Left, date)));
    }
    case akSeries: return e.Series[a.Table].ValueAt(date);
    case akPid: {
      const TCondition& c = r.Conditions.front();
      double sp = InProjectUnits(e, c.Left, c.Value);
      double v = InProjectUnits(e, c.Left, VariableValue(e, c.Left, date));
      // The error is relative to a nonzero setpoint. Example: sp 2, v 1.5 give err 0.25.
      double err = sp != 0.0 ? (sp - v) / sp : sp - v;
      if (!r.PidStarted) {
        // On the first call both past errors equal err, so the proportional and derivative terms
        // start at zero.
        r.E1 = r.E2 = err;
        r.PidStarted = true;
      }
      double minutes = dt / 60.0;
      // Incremental PID in minutes. Example: Kp 0.1, Ki 10, Kd 0, dt 60 s and err 0.25 on the
      // first call give du = 0.1·(1/10·0.25) = 0.0025, added to the present setting. The memory
      // only advances on calls that are not skipped for priority.
      double du = a.Kp * ((err - r.E1) + (a.Ki > 0.0 ? minutes / a.Ki * err : 0.0) +
                          (minutes > 0.0 ? a.Kd / minutes * (err - 2.0 * r.E1 + r.E2) : 0.0));
      r.E2 = r.E1;
      r.E1 = err;
      return l.Setting + du;
    }
    default: return a.Value;
  }
}

}  // namespace

// Always returns true; faults are reported through E.Error, one per bad line.
bool ReadControls(TEngine& e, const TProject& p, const TLookup& lk) {
  TControlData& c = e.Ctrl;
  TRuleParser parser(e, lk);
  TStringVec tok;
  for (const std::string& line : p.RuleText) {
    Tokenize(line, tok);
    parser.Line(tok);
  }
  parser.End();
  c.Log = SameText(Trim(p.Options.Props[REPORT_CONTROLS_INDEX]), "YES");
  // Sized by link count; these vectors are indexed by link in ApplyControls.
  c.Target.assign(e.Links.size(), NaN);
  c.OpenRate.assign(e.Links.size(), 0.0);
  // Orifices open and close over their opening time.
  for (int i = 0; i < p.Lists[ocOrifice].Count(); ++i) {
    int k = lk.Find(lk.Links, p.Lists[ocOrifice].Text(i));
    if (k < 0) continue;
    TReader r(e, "el orificio " + e.Links[k].Id);
    double hours = r.NonNegative(p.LinkAt(ocOrifice, i)->Props[ORIFICE_ORATE_INDEX], 0.0, "tiempo de apertura");
    // Opening time in hours becomes a setting change per second: 0.5 h gives 1/1800 s⁻¹, so a full
    // 0-to-1 move takes 1800 s. Zero means settings change at once.
    c.OpenRate[k] = hours > 0.0 ? 1.0 / (hours * 3600.0) : 0.0;
  }
  return true;
}

void ApplyControls(TEngine& e, double dt) {
  TControlData& c = e.Ctrl;
  double date = e.DateAt(e.Elapsed);
  // The action of the highest priority (first listed among equals) per link.
  struct TChoice {
    int Rule = -1;
    double Priority = 0.0, Setting = 0.0;
  };
  // Pairs of link and choice, searched linearly; there is one entry per link that any rule acts on
  // in this step.
  std::vector<std::pair<int, TChoice>> chosen;
  for (std::size_t ri = 0; ri < c.Rules.size(); ++ri) {
    TRule& r = c.Rules[ri];
    // The ELSE list may be empty, in which case a false premise does nothing.
    const std::vector<TAction>& actions = Premise(e, r, date, dt) ? r.Then : r.Else;
    for (const TAction& a : actions) {
      auto it = std::find_if(chosen.begin(), chosen.end(), [&](const auto& x) { return x.first == a.Link; });
      // A link already held by an equal or higher priority is kept, so the first-listed rule wins
      // ties. The skipped action is not evaluated at all, so its PID memory does not advance.
      if (it != chosen.end() && it->second.Priority >= r.Priority) continue;
      double s = ActionSetting(e, r, a, date, dt);
      // A non-finite setting leaves any earlier choice for the link in place.
      if (!std::isfinite(s)) continue;
      TChoice choice{static_cast<int>(ri), r.Priority, s};
      if (it == chosen.end()) chosen.emplace_back(a.Link, choice);
      else it->second = choice;
    }
  }
  for (auto& [link, choice] : chosen) {
    TLinkE& l = e.Links[link];
    // Settings are never negative. Conduits become 0 or 1, other non-pump links are capped at 1,
    // and pumps have no upper cap.
    double s = std::max(0.0, choice.Setting);
    if (l.Kind == lkConduit) s = s > 0.0 ? 1.0 : 0.0;
    else if (l.Kind != lkPump) s = std::min(s, 1.0);
    // The setting asked for so far: the one being moved to, or the present one.
    double asked = std::isnan(c.Target[link]) ? l.Setting : c.Target[link];
    if (std::fabs(s - asked) <= 1.0e-9) continue;
    // Links with an opening rate get a target to move toward; all others take the new setting at
    // once.
    if (c.OpenRate[link] > 0.0) c.Target[link] = s;
    else l.Setting = s;
    if (c.Log) {
      if (c.Actions.size() < MAX_LOGGED) c.Actions.push_back({date, link, s, choice.Rule});
      ++c.ActionCount;
    }
  }
  // Settings that move over an opening time.
  for (std::size_t k = 0; k < c.Target.size(); ++k) {
    if (std::isnan(c.Target[k])) continue;
    TLinkE& l = e.Links[k];
    // Example: a rate of 1/1800 s⁻¹ and dt 30 s give 1/60 per step, so 0 to 1 takes 60 steps. min
    // and max stop the move from overshooting the target.
    double step = c.OpenRate[k] * dt;
    double next = l.Setting < c.Target[k] ? std::min(c.Target[k], l.Setting + step) : std::max(c.Target[k], l.Setting - step);
    l.Setting = next;
    // Reaching the target clears it, so later requests are compared with the setting itself.
    if (std::fabs(next - c.Target[k]) <= 1.0e-9) c.Target[k] = NaN;
  }
}

}  // namespace nimb::engine
