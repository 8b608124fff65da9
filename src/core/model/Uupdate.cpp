#include "model/Uupdate.h"

#include "model/Uglobals.h"
#include "model/Uproject.h"
#include "model/Uproptables.h"
#include "model/Utext.h"
#include "model/Uutils.h"

namespace nimb {

namespace {

void ReplaceIf(std::string& value, const std::string& oldId, const std::string& newId) {
  if (SameText(value, oldId)) value = newId;
}

template <std::size_t N>
void ReplaceIf(TPropTexts<N>& props, int k, const std::string& oldId, const std::string& newId) {
  if (SameText(props[k], oldId)) props.Set(k, newId);
}

template <class F>
void ForEachNode(TProject& p, F f) {
  for (int c = ocJunction; c <= ocStorage; ++c)
    for (int i = 0; i < p.Lists[c].Count(); ++i) f(*p.NodeAt(c, i));
}

template <class F>
void ForEachSubcatch(TProject& p, F f) {
  for (int i = 0; i < p.Lists[ocSubcatch].Count(); ++i) f(*p.SubcatchAt(ocSubcatch, i));
}

// Renames (newId non-null) or deletes the entries of a name=value list.
void RenameEntries(TStringList& list, const std::string& oldId, const std::string* newId) {
  for (std::size_t k = 0; k < list.size();) {
    if (SameText(EntryName(list[k]), oldId)) {
      if (newId) {
        list[k] = *newId + "=" + EntryValue(list[k]);
      } else {
        list.erase(list.begin() + static_cast<long>(k));
        continue;
      }
    }
    ++k;
  }
}

// Rewrites the CR-delimited pattern fields of dry-weather inflow values.
void RenamePatternFields(TStringList& list, const std::string& oldId, const std::string* newId) {
  for (std::string& entry : list) {
    std::vector<std::string> fields = SplitText(EntryValue(entry), '\r');
    bool changed = false;
    for (std::string& f : fields)
      if (SameText(f, oldId)) {
        f = newId ? *newId : std::string();
        changed = true;
      }
    if (!changed) continue;
    std::string value = JoinText(fields, "\r");
    if (!newId) value = Trim(value);
    entry = EntryName(entry) + "=" + value;
  }
}

void ReferencesChange(TProject& p, int cat, const std::string& oldId, const std::string* newId) {
  const std::string none = "*";
  auto rewrite = [&](std::string& field, const std::string& onDelete) {
    if (SameText(field, oldId)) field = newId ? *newId : onDelete;
  };
  auto rewriteProp = [&](auto& props, int k, const std::string& onDelete) {
    if (SameText(props[k], oldId)) props.Set(k, newId ? *newId : onDelete);
  };
  switch (cat) {
    case ocRainGage:
      ForEachSubcatch(p, [&](TSubcatch& s) { rewriteProp(s.Props, SUBCATCH_RAINGAGE_INDEX, none); });
      break;
    case ocSubcatch:
      if (newId)
        p.ReportSelection.RenameId(rkSubcatch, oldId, *newId);
      else
        p.ReportSelection.RemoveId(rkSubcatch, oldId);
      break;
    case ocJunction:
    case ocOutfall:
    case ocDivider:
    case ocStorage:
      ForEachSubcatch(p, [&](TSubcatch& s) {
        rewriteProp(s.Props, SUBCATCH_OUTLET_INDEX, none);
        if (s.GwParams.size() >= 2) rewrite(s.GwParams[1], none);
      });
      if (newId)
        p.ReportSelection.RenameId(rkNode, oldId, *newId);
      else
        p.ReportSelection.RemoveId(rkNode, oldId);
      break;
    case ocConduit:
    case ocPump:
    case ocOrifice:
    case ocWeir:
    case ocOutlet:
      for (int i = 0; i < p.Lists[ocDivider].Count(); ++i)
        rewriteProp(p.NodeAt(ocDivider, i)->Props, DIVIDER_LINK_INDEX, none);
      if (newId)
        p.ReportSelection.RenameId(rkLink, oldId, *newId);
      else
        p.ReportSelection.RemoveId(rkLink, oldId);
      break;
    case ocTimeSeries:
      if (!newId) break;
      for (int i = 0; i < p.Lists[ocRainGage].Count(); ++i)
        ReplaceIf(p.GageAt(i)->Props, GAGE_SERIES_NAME, oldId, *newId);
      ReplaceIf(p.Climatology.TempSeries, oldId, *newId);
      ReplaceIf(p.Climatology.EvapSeries, oldId, *newId);
      for (int i = 0; i < p.Lists[ocOutfall].Count(); ++i)
        ReplaceIf(p.NodeAt(ocOutfall, i)->Props, OUTFALL_TIME_SERIES_INDEX, oldId, *newId);
      ForEachNode(p, [&](TNode& n) {
        for (std::string& entry : n.DirectInflows) {
          std::vector<std::string> fields = SplitText(EntryValue(entry), '\r');
          if (!fields.empty() && SameText(fields[0], oldId)) {
            fields[0] = *newId;
            entry = EntryName(entry) + "=" + JoinText(fields, "\r");
          }
        }
      });
      break;
    case ocControlCurve:
    case ocDiversionCurve:
    case ocPumpCurve:
    case ocRatingCurve:
    case ocShapeCurve:
    case ocStorageCurve:
    case ocTidalCurve:
      if (!newId) break;
      for (int i = 0; i < p.Lists[ocStorage].Count(); ++i)
        ReplaceIf(p.NodeAt(ocStorage, i)->Props, STORAGE_ATABLE_INDEX, oldId, *newId);
      for (int i = 0; i < p.Lists[ocDivider].Count(); ++i)
        ReplaceIf(p.NodeAt(ocDivider, i)->Props, DIVIDER_TABLE_INDEX, oldId, *newId);
      for (int i = 0; i < p.Lists[ocOutfall].Count(); ++i)
        ReplaceIf(p.NodeAt(ocOutfall, i)->Props, OUTFALL_TIDE_TABLE_INDEX, oldId, *newId);
      for (int i = 0; i < p.Lists[ocPump].Count(); ++i)
        ReplaceIf(p.LinkAt(ocPump, i)->Props, PUMP_CURVE_INDEX, oldId, *newId);
      for (int i = 0; i < p.Lists[ocOutlet].Count(); ++i)
        ReplaceIf(p.LinkAt(ocOutlet, i)->Props, OUTLET_QTABLE_INDEX, oldId, *newId);
      break;
    case ocPattern:
      ForEachNode(p, [&](TNode& n) { RenamePatternFields(n.DryWeatherInflows, oldId, newId); });
      break;
    case ocTransect:
      if (!newId) break;
      for (int i = 0; i < p.Lists[ocConduit].Count(); ++i)
        ReplaceIf(p.LinkAt(ocConduit, i)->Props, CONDUIT_TSECT_INDEX, oldId, *newId);
      break;
    case ocUnitHydrograph:
      ForEachNode(p, [&](TNode& n) {
        if (n.RdiiInflow.empty() || !SameText(n.RdiiInflow[0], oldId)) return;
        if (newId)
          n.RdiiInflow[0] = *newId;
        else
          n.RdiiInflow.clear();
      });
      break;
    case ocPollutant: {
      for (int i = 0; i < p.Lists[ocPollutant].Count(); ++i) {
        TPollutant* pol = p.ObjectAt<TPollutant>(ocPollutant, i);
        if (!SameText(pol->Props[7], oldId)) continue;
        if (newId) {
          pol->Props[7] = *newId;
        } else {
          pol->Props[7].clear();
          pol->Props[8].clear();
        }
      }
      int npol = p.Lists[ocPollutant].Count();
      for (int i = 0; i < p.Lists[ocLanduse].Count(); ++i) {
        TItemList& sources = p.ObjectAt<TLanduse>(ocLanduse, i)->Sources;
        for (int k = 0; k < sources.Count() && k < npol; ++k)
          if (SameText(sources.Text(k), oldId)) sources.SetText(k, newId ? *newId : std::string());
      }
      ForEachNode(p, [&](TNode& n) {
        RenameEntries(n.Treatments, oldId, newId);
        RenameEntries(n.DirectInflows, oldId, newId);
        RenameEntries(n.DryWeatherInflows, oldId, newId);
      });
      ForEachSubcatch(p, [&](TSubcatch& s) { RenameEntries(s.InitLoadings, oldId, newId); });
      break;
    }
    case ocLanduse:
      ForEachSubcatch(p, [&](TSubcatch& s) { RenameEntries(s.Coverages, oldId, newId); });
      break;
    case ocAquifer:
      ForEachSubcatch(p, [&](TSubcatch& s) {
        if (s.GwParams.empty() || !SameText(s.GwParams[0], oldId)) return;
        if (newId)
          s.GwParams[0] = *newId;
        else
          s.GwParams.clear();
      });
      break;
    case ocSnowpack:
      ForEachSubcatch(p, [&](TSubcatch& s) { rewriteProp(s.Props, SUBCATCH_SNOWPACK_INDEX, std::string()); });
      break;
    default:
      break;
  }
}

struct TOffsetRow {
  int Cat;
  int Row;
  const char* DepthHint;
  const char* ElevationHint;
};

const TOffsetRow kOffsetRows[] = {
    {ocConduit, CONDUIT_INLET_HT_INDEX, "Altura del conducto sobre el fondo del nudo inicial",
     "Cota de la base del conducto en el extremo inicial (introduzca * si coincide con la base del nudo)"},
    {ocConduit, CONDUIT_OUTLET_HT_INDEX, "Altura del conducto sobre el fondo del nudo final",
     "Cota de la base del conducto en el extremo final (introduzca * si coincide con la base del nudo)"},
    {ocOrifice, ORIFICE_BOTTOM_INDEX, "Altura de la base del orificio sobre el fondo del nudo inicial",
     "Cota de la base del orificio (introduzca * si coincide con la base del nudo de inicial)"},
    {ocWeir, WEIR_CREST_INDEX, "Altura de la cresta del vertedero sobre el fondo del nudo inicial",
     "Cota de la cresta del vertedero (introduzca * si coincide con la base del nudo de inicial)"},
    {ocOutlet, OUTLET_CREST_INDEX, "Altura de la descarga sobre el fondo del nudo inicial",
     "Cota de la descarga (introduzca * si coincide con la base del nudo de inicial)"},
};

std::string Format3(float v) { return FormatFixed(static_cast<double>(v), 3); }

std::string ConvertOffset(std::string_view value, const TNode* node, bool toElevation) {
  float invert = 0.0f;
  TextToSingle(node ? node->Props[NODE_INVERT_INDEX] : std::string_view(), invert);
  float v = 0.0f;
  if (toElevation) {
    if (TextToSingle(value, v) && v != 0.0f) return Format3(v + invert);
    return "*";
  }
  if (Trim(value) == "*") return "0";
  TextToSingle(value, v);
  float d = v - invert;
  return d > 0.0f ? Format3(d) : "0";
}

}  // namespace

void RenameReferences(TProject& project, int cat, const std::string& oldId, const std::string& newId) {
  ReferencesChange(project, cat, oldId, &newId);
}

void RemoveReferences(TProject& project, int cat, const std::string& id) {
  ReferencesChange(project, cat, id, nullptr);
}

bool OffsetsAreElevations(const TProject& project) {
  return SameText(project.Options.Props[LINK_OFFSETS_INDEX], "ELEVATION");
}

void UpdateOffsetTexts(TProject& project) {
  bool elevation = OffsetsAreElevations(project);
  for (const TOffsetRow& r : kOffsetRows) {
    SetPropHint(r.Cat, r.Row, elevation ? r.ElevationHint : r.DepthHint);
    project.DefProps[r.Cat].Values[r.Row] = elevation ? "*" : "0";
  }
  project.Options.Props[LINK_OFFSETS_INDEX] = elevation ? "ELEVATION" : "DEPTH";
}

void ConvertOffsets(TProject& project, bool toElevation) {
  for (int i = 0; i < project.Lists[ocConduit].Count(); ++i) {
    TLink* link = project.LinkAt(ocConduit, i);
    link->Props.Set(CONDUIT_INLET_HT_INDEX,
                    ConvertOffset(link->Props[CONDUIT_INLET_HT_INDEX], link->FromNode, toElevation));
    link->Props.Set(CONDUIT_OUTLET_HT_INDEX,
                    ConvertOffset(link->Props[CONDUIT_OUTLET_HT_INDEX], link->ToNode, toElevation));
  }
  const std::pair<int, int> singles[] = {
      {ocOrifice, ORIFICE_BOTTOM_INDEX}, {ocWeir, WEIR_CREST_INDEX}, {ocOutlet, OUTLET_CREST_INDEX}};
  for (auto [cat, row] : singles)
    for (int i = 0; i < project.Lists[cat].Count(); ++i) {
      TLink* link = project.LinkAt(cat, i);
      link->Props.Set(row, ConvertOffset(link->Props[row], link->FromNode, toElevation));
    }
}

void ApplyFlowUnits(const TProject& project) {
  MeasurementSystem = MeasurementSystemOf(project.Options.Props[FLOW_UNITS_INDEX]);
}

}  // namespace nimb
