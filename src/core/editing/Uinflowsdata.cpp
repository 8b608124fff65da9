/*
 * Moves a node's direct, dry-weather and RDII inflows and its treatment expressions between the
 * node's "name=fields" entry lists and per-constituent dialog records. Load builds one record per
 * constituent, and Store clears and rebuilds the node's lists and sets its YES/NO flag.
 * ApplyNodeInflows and ApplyTreatments run Store on a scratch node, compare the result with the
 * live node, and record an EditObject only when something differs.
 */
#include "editing/Uinflowsdata.h"

#include "editing/Uedit.h"
#include "editing/Uundo.h"
#include "model/Uproject.h"
#include "model/Utext.h"

namespace nimb {

namespace {

// Separates the fields inside one entry's value, both when reading and when writing.
constexpr char CR = '\r';

// The fields of an entry's value, at least `count` of them.
std::vector<std::string> Fields(const std::string& entry, std::size_t count) {
  // Padding with empty texts lets callers index up to count - 1 even when the stored entry has
  // fewer fields.
  std::vector<std::string> fields = SplitText(EntryValue(entry), CR);
  if (fields.size() < count) fields.resize(count);
  return fields;
}

std::string Joined(const std::vector<std::string>& fields) {
  std::vector<std::string> trimmed;
  trimmed.reserve(fields.size());
  // Each field is trimmed before joining, so stored entries never carry blanks around fields.
  for (const std::string& f : fields) trimmed.push_back(Trim(f));
  return JoinText(trimmed, std::string(1, CR));
}

std::string YesNo(bool yes) { return yes ? "YES" : "NO"; }

// The node's inflow lists and "Aportes" value after storing the inflows.
struct TInflowLists {
  std::vector<std::string> Direct, DryWeather, Rdii;
  std::string Flag;
};

// A snapshot of exactly what StoreNodeInflows rewrites, used to compare before and after.
TInflowLists ListsOf(const TNode& node) {
  return {node.DirectInflows, node.DryWeatherInflows, node.RdiiInflow, std::string(node.Props[NODE_INFLOWS_INDEX])};
}

}  // namespace

const std::array<const char*, 2> InflowTypeKeywords = {"CONCEN", "MASS"};
const std::array<const char*, 2> InflowTypeNames = {"CONCENTRACIÓN", "MASA"};

int InflowTypeIndex(const std::string& type) {
  const std::string t = Trim(type);
  // A blank or unknown type counts as concentration, index 0.
  return SameText(t, InflowTypeKeywords[1]) || SameText(t, InflowTypeNames[1]) ? 1 : 0;
}

TDirectInflow DefaultDirectInflow(bool flow) {
  TDirectInflow d;
  d.Type = flow ? "FLOW" : InflowTypeKeywords[0];
  d.MassFactor = "1.0";
  d.ScaleFactor = "1.0";
  return d;
}

// Constituent 0 is always "FLOW", followed by the pollutants in list order. Direct and DryWeather
// get one record per constituent at the same position. A constituent with no stored entry keeps
// the defaults.
TNodeInflows LoadNodeInflows(const TProject& project, const TNode& node) {
  TNodeInflows in;
  in.Constituents.push_back("FLOW");
  for (const std::string& id : project.Lists[ocPollutant].Texts()) in.Constituents.push_back(id);
  for (std::size_t k = 0; k < in.Constituents.size(); ++k) {
    const std::string& name = in.Constituents[k];
    TDirectInflow direct = DefaultDirectInflow(k == 0);
    if (int i = FindEntry(node.DirectInflows, name); i >= 0) {
      std::vector<std::string> f = Fields(node.DirectInflows[i], 6);
      direct = {f[0], f[1], f[2], f[3], f[4], f[5]};
    }
    in.Direct.push_back(direct);
    TDryWeatherInflow dry;
    if (int i = FindEntry(node.DryWeatherInflows, name); i >= 0) {
      std::vector<std::string> f = Fields(node.DryWeatherInflows[i], 5);
      dry.Average = f[0];
      // Field 0 is the average, and fields 1 to 4 are the four patterns.
      for (std::size_t p = 0; p < dry.Patterns.size(); ++p) dry.Patterns[p] = f[p + 1];
    }
    in.DryWeather.push_back(dry);
  }
  // RDII is loaded only when both the group and the area are stored. Otherwise the group stays
  // blank and the area "0".
  if (node.RdiiInflow.size() >= 2) {
    in.UnitHydrograph = node.RdiiInflow[0];
    in.SewershedArea = node.RdiiInflow[1];
  }
  return in;
}

void StoreNodeInflows(const TNodeInflows& in, TNode& node) {
  node.DirectInflows.clear();
  node.DryWeatherInflows.clear();
  node.RdiiInflow.clear();
  for (std::size_t k = 0; k < in.Constituents.size(); ++k) {
    const std::string& name = in.Constituents[k];
    // Records missing at the end of Direct or DryWeather are skipped instead of indexed.
    if (k < in.Direct.size()) {
      const TDirectInflow& d = in.Direct[k];
      const bool baseline = !Trim(d.Baseline).empty();
      // For example, series "TS1" with no baseline writes "FLOW=TS1", "FLOW", "1.0", "1.0" and two
      // empty fields, joined by CR. A pattern is written only alongside a baseline.
      if (!Trim(d.Series).empty() || baseline)
        node.DirectInflows.push_back(name + "=" +
                                     Joined({d.Series, d.Type, d.MassFactor, d.ScaleFactor, d.Baseline,
                                             baseline ? d.Pattern : std::string()}));
    }
    if (k < in.DryWeather.size() && !Trim(in.DryWeather[k].Average).empty()) {
      const TDryWeatherInflow& d = in.DryWeather[k];
      std::vector<std::string> fields = {d.Average};
      fields.insert(fields.end(), d.Patterns.begin(), d.Patterns.end());
      // Patterns left blank at the end are not written.
      while (fields.size() > 1 && Trim(fields.back()).empty()) fields.pop_back();
      node.DryWeatherInflows.push_back(name + "=" + Joined(fields));
    }
  }
  // The area is stored even when blank, so a named group always gives two entries, which is what
  // NodeHasInflows and LoadNodeInflows expect.
  if (!Trim(in.UnitHydrograph).empty()) node.RdiiInflow = {Trim(in.UnitHydrograph), Trim(in.SewershedArea)};
  // This must come after the lists are rebuilt, because the flag is read from them.
  node.Props.Set(NODE_INFLOWS_INDEX, YesNo(NodeHasInflows(node)));
}

bool NodeHasInflows(const TNode& node) {
  // An RDII list with fewer than two entries does not count as an inflow.
  return !node.DirectInflows.empty() || !node.DryWeatherInflows.empty() || node.RdiiInflow.size() >= 2;
}

std::vector<std::string> LoadTreatments(const TProject& project, const TNode& node) {
  std::vector<std::string> expressions;
  for (const std::string& id : project.Lists[ocPollutant].Texts()) {
    int i = FindEntry(node.Treatments, id);
    // Blank for a pollutant without a treatment, so the result always has one entry per pollutant.
    expressions.push_back(i >= 0 ? EntryValue(node.Treatments[i]) : std::string());
  }
  return expressions;
}

void StoreTreatments(const TProject& project, const std::vector<std::string>& expressions, TNode& node) {
  node.Treatments.clear();
  const std::vector<std::string> pollutants = project.Lists[ocPollutant].Texts();
  // Expressions are paired with pollutants by position. Any extra expressions are ignored, and
  // non-blank ones are stored untrimmed.
  for (std::size_t k = 0; k < pollutants.size() && k < expressions.size(); ++k)
    if (!Trim(expressions[k]).empty()) node.Treatments.push_back(pollutants[k] + "=" + expressions[k]);
  node.Props.Set(NODE_TREAT_INDEX, YesNo(!node.Treatments.empty()));
}

bool ApplyNodeInflows(TEditHistory& history, int cat, int index, const TNodeInflows& inflows) {
  TNode& node = *history.Project().NodeAt(cat, index);
  // The scratch node gets a copy of Props so that StoreNodeInflows can set the flag without
  // touching the live node.
  TNode result;
  result.Props = node.Props;
  StoreNodeInflows(inflows, result);
  const TInflowLists before = ListsOf(node), after = ListsOf(result);
  // When the lists and the flag all come out unchanged, nothing is recorded in the history.
  if (before.Direct == after.Direct && before.DryWeather == after.DryWeather && before.Rdii == after.Rdii &&
      before.Flag == after.Flag)
    return false;
  // Only the three lists and the inflow flag are written, leaving the node's other data as it was.
  EditObject(history, cat, index, [&](TObject& object) {
    auto& n = static_cast<TNode&>(object);
    n.DirectInflows = after.Direct;
    n.DryWeatherInflows = after.DryWeather;
    n.RdiiInflow = after.Rdii;
    n.Props.Set(NODE_INFLOWS_INDEX, after.Flag);
  });
  return true;
}

bool ApplyTreatments(TEditHistory& history, int cat, int index, const std::vector<std::string>& expressions) {
  TProject& project = history.Project();
  TNode& node = *project.NodeAt(cat, index);
  TNode result;
  result.Props = node.Props;
  StoreTreatments(project, expressions, result);
  // Both the treatments and the "Tratamiento" flag are compared. A change to either one records an
  // edit.
  if (result.Treatments == node.Treatments && result.Props[NODE_TREAT_INDEX] == node.Props[NODE_TREAT_INDEX])
    return false;
  EditObject(history, cat, index, [&](TObject& object) {
    auto& n = static_cast<TNode&>(object);
    n.Treatments = result.Treatments;
    n.Props.Set(NODE_TREAT_INDEX, result.Props[NODE_TREAT_INDEX]);
  });
  return true;
}

}  // namespace nimb
