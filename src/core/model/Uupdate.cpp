/*
 * Rewrites the references that other objects hold to a renamed or deleted object, and keeps the
 * link offset convention consistent across the project. The public rename and remove functions
 * build a TIdMatch predicate, which compares IDs ignoring case through SameText for a single ID.
 * They pass it with the new ID, or with null for a deletion, to TReferenceRewriter. Its Run method
 * picks the fields to inspect from the category of the changed object, and each rewrite hands the
 * owner to the transaction before changing it, so undo restores it. The offset functions keep the
 * hints, keystroke masks and defaults of the rows in kOffsetRows in step with the LINK_OFFSETS
 * option, and they convert offsets between depth and elevation using the invert of the link's end
 * node.
 */
#include "model/Uupdate.h"

#include <algorithm>

#include "editing/Uundo.h"

#include "model/Uglobals.h"
#include "model/Umessages.h"
#include "model/Uproject.h"
#include "model/Uproptables.h"
#include "model/Utext.h"
#include "model/Uutils.h"

namespace nimb {

namespace {

// Visits the nodes of every category from ocJunction through ocStorage, so the node categories
// must stay consecutive in that range. The category is passed along so that a changed node goes to
// the transaction under its own list.
template <class F>
void ForEachNode(TProject& p, F f) {
  for (int c = ocJunction; c <= ocStorage; ++c)
    for (int i = 0; i < p.Lists[c].Count(); ++i) f(c, *p.NodeAt(c, i));
}

template <class F>
void ForEachSubcatch(TProject& p, F f) {
  for (int i = 0; i < p.Lists[ocSubcatch].Count(); ++i) f(*p.SubcatchAt(ocSubcatch, i));
}

// Rewrites the references to one ID (renamed when newId is set, deleted
// otherwise) or to a set of deleted IDs. Every object is handed to the
// transaction, when there is one, before it changes.
class TReferenceRewriter {
 public:
  // Match and the project are held by reference and must outlive the rewriter. A null newId
  // selects deletion, and then each rewrite writes the onDelete text, removes the entry, or leaves
  // the reference alone, depending on the field.
  TReferenceRewriter(TProject& p, const TIdMatch& match, const std::string* newId, TEditTransaction* tx)
      : P(p), Match(match), NewId(newId), Tx(tx) {}

  void Run(int cat);

 private:
  // Without a transaction the change is made in place with nothing recorded. The owner is handed
  // over once for each field that changes, so one object can reach the transaction several times
  // in one Run.
  void Keep(int cat, TObject* object) {
    if (Tx) Tx->KeepObject(cat, object);
  }
  template <class T>
  void KeepValue(T& value) {
    if (Tx) Tx->Keep(value);
  }
  // A text field of an object: rewritten when it names the ID.
  void Field(int cat, TObject* owner, std::string& field, const std::string& onDelete) {
    // On deletion the field takes onDelete. For example, a subcatchment's groundwater node
    // reference becomes "*" when that node is deleted.
    if (!Match(field)) return;
    Keep(cat, owner);
    field = NewId ? *NewId : onDelete;
  }
  template <class Props>
  void Prop(int cat, TObject* owner, Props& props, int k, const std::string& onDelete) {
    if (!Match(props[k])) return;
    Keep(cat, owner);
    props.Set(k, NewId ? *NewId : onDelete);
  }
  // Renamed only: deletions leave these references in place.
  template <class Props>
  void RenamedProp(int cat, TObject* owner, Props& props, int k) {
    // The empty onDelete is never written, because Prop is only reached here when NewId is set.
    if (NewId) Prop(cat, owner, props, k, std::string());
  }
  // The whole report selection is kept only when at least one ID of this kind matches. A rename
  // replaces each matching ID in place, while a deletion removes it, so the list gets shorter.
  void Selection(int kind) {
    auto& ids = P.ReportSelection.Ids[kind];
    if (std::none_of(ids.begin(), ids.end(), [&](const std::string& id) { return Match(id); })) return;
    KeepValue(P.ReportSelection);
    if (NewId) {
      for (std::string& id : ids)
        if (Match(id)) id = *NewId;
    } else {
      std::erase_if(ids, [&](const std::string& id) { return Match(id); });
    }
  }
  // The name=value entries of a list: renamed or deleted.
  void Entries(int cat, TObject* owner, TStringList& list) {
    // Only the name part before the first "=" is matched. For example, renaming pollutant TSS to
    // SED turns "TSS=0.5" into "SED=0.5", while deleting TSS drops that entry from the list.
    if (std::none_of(list.begin(), list.end(), [&](const std::string& e) { return Match(EntryName(e)); })) return;
    Keep(cat, owner);
    if (NewId) {
      for (std::string& entry : list)
        if (Match(EntryName(entry))) entry = *NewId + "=" + EntryValue(entry);
    } else {
      std::erase_if(list, [&](const std::string& e) { return Match(EntryName(e)); });
    }
  }
  // The CR-delimited pattern fields of dry-weather inflow values.
  void PatternFields(int cat, TNode& node) {
    // Each CR-separated field of the value is checked, and the entry is rebuilt only when one
    // matches. A deleted pattern leaves an empty field, so the other fields keep their positions,
    // and trimming only removes blanks at the ends. For example, deleting P2 turns "1.0\rP1\rP2"
    // into "1.0\rP1", while deleting P1 turns "1.0\rP1\rP2" into "1.0\r\rP2".
    for (std::string& entry : node.DryWeatherInflows) {
      std::vector<std::string> fields = SplitText(EntryValue(entry), '\r');
      if (std::none_of(fields.begin(), fields.end(), [&](const std::string& f) { return Match(f); })) continue;
      Keep(cat, &node);
      for (std::string& f : fields)
        if (Match(f)) f = NewId ? *NewId : std::string();
      std::string value = JoinText(fields, "\r");
      if (!NewId) value = Trim(value);
      entry = EntryName(entry) + "=" + value;
    }
  }

  TProject& P;
  const TIdMatch& Match;
  const std::string* NewId;
  TEditTransaction* Tx;
};

// "*" is the text that a reference to a deleted rain gage, outlet node or divider link becomes. A
// deleted snowpack leaves an empty text instead.
void TReferenceRewriter::Run(int cat) {
  const std::string none = "*";
  switch (cat) {
    case ocRainGage:
      ForEachSubcatch(P, [&](TSubcatch& s) { Prop(ocSubcatch, &s, s.Props, SUBCATCH_RAINGAGE_INDEX, none); });
      break;
    case ocSubcatch:
      Selection(rkSubcatch);
      break;
    case ocJunction:
    case ocOutfall:
    case ocDivider:
    case ocStorage:
      ForEachSubcatch(P, [&](TSubcatch& s) {
        Prop(ocSubcatch, &s, s.Props, SUBCATCH_OUTLET_INDEX, none);
        // The second groundwater parameter, when there is one, is matched against node IDs like
        // the subcatchment outlet.
        if (s.GwParams.size() >= 2) Field(ocSubcatch, &s, s.GwParams[1], none);
      });
      Selection(rkNode);
      break;
    case ocConduit:
    case ocPump:
    case ocOrifice:
    case ocWeir:
    case ocOutlet:
      for (int i = 0; i < P.Lists[ocDivider].Count(); ++i) {
        TNode* divider = P.NodeAt(ocDivider, i);
        Prop(ocDivider, divider, divider->Props, DIVIDER_LINK_INDEX, none);
      }
      Selection(rkLink);
      break;
    case ocTimeSeries:
      // Deleting a time series leaves every reference to it in place, so the cases below run only
      // for a rename.
      if (!NewId) break;
      for (int i = 0; i < P.Lists[ocRainGage].Count(); ++i)
        RenamedProp(ocRainGage, P.GageAt(i), P.GageAt(i)->Props, GAGE_SERIES_NAME);
      // Climatology is kept once, even when both the temperature and the evaporation series match.
      if (Match(P.Climatology.TempSeries) || Match(P.Climatology.EvapSeries)) {
        KeepValue(P.Climatology);
        if (Match(P.Climatology.TempSeries)) P.Climatology.TempSeries = *NewId;
        if (Match(P.Climatology.EvapSeries)) P.Climatology.EvapSeries = *NewId;
      }
      for (int i = 0; i < P.Lists[ocOutfall].Count(); ++i) {
        TNode* outfall = P.NodeAt(ocOutfall, i);
        RenamedProp(ocOutfall, outfall, outfall->Props, OUTFALL_TIME_SERIES_INDEX);
      }
      // Only the first CR-separated field of a direct inflow value is compared with the series ID;
      // the other fields are copied back unchanged.
      ForEachNode(P, [&](int c, TNode& n) {
        for (std::string& entry : n.DirectInflows) {
          std::vector<std::string> fields = SplitText(EntryValue(entry), '\r');
          if (fields.empty() || !Match(fields[0])) continue;
          Keep(c, &n);
          fields[0] = *NewId;
          entry = EntryName(entry) + "=" + JoinText(fields, "\r");
        }
      });
      break;
    case ocControlCurve:
    case ocDiversionCurve:
    case ocPumpCurve:
    case ocRatingCurve:
    case ocShapeCurve:
    case ocStorageCurve:
    case ocTidalCurve: {
      // Every curve category inspects all of these rows, whatever the kind of the curve renamed. A
      // deletion changes none of them.
      const std::pair<int, int> users[] = {{ocStorage, STORAGE_ATABLE_INDEX},
                                           {ocDivider, DIVIDER_TABLE_INDEX},
                                           {ocOutfall, OUTFALL_TIDE_TABLE_INDEX}};
      for (auto [c, k] : users)
        for (int i = 0; i < P.Lists[c].Count(); ++i) RenamedProp(c, P.NodeAt(c, i), P.NodeAt(c, i)->Props, k);
      const std::pair<int, int> linkUsers[] = {{ocPump, PUMP_CURVE_INDEX}, {ocOutlet, OUTLET_QTABLE_INDEX}};
      for (auto [c, k] : linkUsers)
        for (int i = 0; i < P.Lists[c].Count(); ++i) RenamedProp(c, P.LinkAt(c, i), P.LinkAt(c, i)->Props, k);
      break;
    }
    case ocPattern:
      ForEachNode(P, [&](int c, TNode& n) { PatternFields(c, n); });
      break;
    case ocTransect:
      for (int i = 0; i < P.Lists[ocConduit].Count(); ++i)
        RenamedProp(ocConduit, P.LinkAt(ocConduit, i), P.LinkAt(ocConduit, i)->Props, CONDUIT_TSECT_INDEX);
      break;
    case ocUnitHydrograph:
      ForEachNode(P, [&](int c, TNode& n) {
        // The first RDII item is the unit hydrograph. When that hydrograph is deleted, the node's
        // whole RDII inflow is cleared.
        if (n.RdiiInflow.empty() || !Match(n.RdiiInflow[0])) return;
        Keep(c, &n);
        if (NewId)
          n.RdiiInflow[0] = *NewId;
        else
          n.RdiiInflow.clear();
      });
      break;
    case ocPollutant: {
      for (int i = 0; i < P.Lists[ocPollutant].Count(); ++i) {
        TPollutant* pol = P.ObjectAt<TPollutant>(ocPollutant, i);
        // Props[7] of each pollutant is compared with the ID. A deletion empties both Props[7] and
        // Props[8].
        if (!Match(pol->Props[7])) continue;
        Keep(ocPollutant, pol);
        if (NewId) {
          pol->Props[7] = *NewId;
        } else {
          pol->Props[7].clear();
          pol->Props[8].clear();
        }
      }
      // Only the first sources of a land use are examined, up to the current pollutant count. A
      // deleted pollutant has already left its list when this runs, so the count is one lower than
      // before the deletion.
      int npol = P.Lists[ocPollutant].Count();
      for (int i = 0; i < P.Lists[ocLanduse].Count(); ++i) {
        TLanduse* landuse = P.ObjectAt<TLanduse>(ocLanduse, i);
        TItemList& sources = landuse->Sources;
        for (int k = 0; k < sources.Count() && k < npol; ++k)
          if (Match(sources.Text(k))) {
            Keep(ocLanduse, landuse);
            // On deletion the text is emptied rather than removed, so the later sources keep their
            // positions.
            sources.SetText(k, NewId ? *NewId : std::string());
          }
      }
      ForEachNode(P, [&](int c, TNode& n) {
        Entries(c, &n, n.Treatments);
        Entries(c, &n, n.DirectInflows);
        Entries(c, &n, n.DryWeatherInflows);
      });
      ForEachSubcatch(P, [&](TSubcatch& s) { Entries(ocSubcatch, &s, s.InitLoadings); });
      break;
    }
    case ocLanduse:
      ForEachSubcatch(P, [&](TSubcatch& s) { Entries(ocSubcatch, &s, s.Coverages); });
      break;
    case ocAquifer:
      // Deleting the aquifer named first clears every groundwater parameter of the subcatchment,
      // including its node reference.
      ForEachSubcatch(P, [&](TSubcatch& s) {
        if (s.GwParams.empty() || !Match(s.GwParams[0])) return;
        Keep(ocSubcatch, &s);
        if (NewId)
          s.GwParams[0] = *NewId;
        else
          s.GwParams.clear();
      });
      break;
    case ocSnowpack:
      ForEachSubcatch(P, [&](TSubcatch& s) { Prop(ocSubcatch, &s, s.Props, SUBCATCH_SNOWPACK_INDEX, std::string()); });
      break;
    default:
      break;
  }
}

// One offset row of a link category: its property row, the hint shown under each convention, and
// the mask used when offsets are depths.
struct TOffsetRow {
  int Cat;
  int Row;
  const char* DepthHint;
  const char* ElevationHint;
  // The keystroke filter of the row for depths; elevations take any text,
  // since "*" stands for the node's invert and elevations may be negative.
  TEditMask DepthMask;
};

// The orifice row allows any number as a depth (pmNumber), while the other rows allow only
// non-negative values.
const TOffsetRow kOffsetRows[] = {
    {ocConduit, CONDUIT_INLET_HT_INDEX, "Altura del conducto sobre el fondo del nudo inicial",
     "Cota de la base del conducto en el extremo inicial (introduzca * si coincide con la base del nudo)", pmNonNegative},
    {ocConduit, CONDUIT_OUTLET_HT_INDEX, "Altura del conducto sobre el fondo del nudo final",
     "Cota de la base del conducto en el extremo final (introduzca * si coincide con la base del nudo)", pmNonNegative},
    {ocOrifice, ORIFICE_BOTTOM_INDEX, "Altura de la base del orificio sobre el fondo del nudo inicial",
     "Cota de la base del orificio (introduzca * si coincide con la base del nudo de inicial)", pmNumber},
    {ocWeir, WEIR_CREST_INDEX, "Altura de la cresta del vertedero sobre el fondo del nudo inicial",
     "Cota de la cresta del vertedero (introduzca * si coincide con la base del nudo de inicial)", pmNonNegative},
    {ocOutlet, OUTLET_CREST_INDEX, "Altura de la descarga sobre el fondo del nudo inicial",
     "Cota de la descarga (introduzca * si coincide con la base del nudo de inicial)", pmNonNegative},
};

std::string Format3(float v) { return FormatFixed(static_cast<double>(v), 3); }

// A missing or unreadable invert counts as 0. Converting to elevation gives the depth plus the
// invert, so depth "2.5" with invert 100 gives "102.500", while a zero or unreadable depth gives
// "*". Converting to depth turns "*" into "0" and otherwise subtracts the invert, clamping at
// zero: "102.5" gives "2.500" and "98" gives "0".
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

// The old ID is matched ignoring letter case, and every match is replaced by newId exactly as
// given.
void RenameReferences(TProject& project, int cat, const std::string& oldId, const std::string& newId,
                      TEditTransaction* tx) {
  TIdMatch match = [&](std::string_view text) { return SameText(text, oldId); };
  TReferenceRewriter(project, match, &newId, tx).Run(cat);
}

void RemoveReferences(TProject& project, int cat, const std::string& id, TEditTransaction* tx) {
  TIdMatch match = [&](std::string_view text) { return SameText(text, id); };
  TReferenceRewriter(project, match, nullptr, tx).Run(cat);
}

// The caller's predicate decides which IDs count as deleted, so several objects are handled in one
// pass.
void RemoveReferences(TProject& project, int cat, const TIdMatch& deleted, TEditTransaction* tx) {
  TReferenceRewriter(project, deleted, nullptr, tx).Run(cat);
}

// A conduit whose depth text already equals the given one is skipped, so unchanged conduits never
// reach the transaction.
void ApplyTransectDepth(TProject& project, const std::string& transectId, const std::string& depth,
                        TEditTransaction* tx) {
  for (int i = 0; i < project.Lists[ocConduit].Count(); ++i) {
    TLink* link = project.LinkAt(ocConduit, i);
    if (!SameText(link->Props[CONDUIT_TSECT_INDEX], transectId) || link->Props[CONDUIT_GEOM1_INDEX] == depth) continue;
    if (tx) tx->KeepObject(ocConduit, link);
    link->Props.Set(CONDUIT_GEOM1_INDEX, depth);
  }
}

bool OffsetsAreElevations(const TProject& project) {
  return SameText(project.Options.Props[LINK_OFFSETS_INDEX], "ELEVATION");
}

// Under elevations the mask is pmNone, so "*" and negative values can be typed.
void ShowOffsetConvention(const TProject& project) {
  bool elevation = OffsetsAreElevations(project);
  for (const TOffsetRow& r : kOffsetRows) {
    SetPropHint(r.Cat, r.Row, elevation ? r.ElevationHint : r.DepthHint);
    SetPropMask(r.Cat, r.Row, elevation ? pmNone : r.DepthMask);
  }
}

// New links default to "*" (the node's invert) under elevations and to "0" under depths. The
// option is rewritten in its exact upper-case form.
void UpdateOffsetTexts(TProject& project) {
  ShowOffsetConvention(project);
  bool elevation = OffsetsAreElevations(project);
  for (const TOffsetRow& r : kOffsetRows) project.DefProps[r.Cat].Values[r.Row] = elevation ? "*" : "0";
  project.Options.Props[LINK_OFFSETS_INDEX] = elevation ? "ELEVATION" : "DEPTH";
}

// Options and defaults are kept before anything changes. The option is set before
// RecordDefaultOptions, so the copied defaults include the new convention. The hints changed by
// ShowOffsetConvention are not in the transaction; RefreshDerivedState sets them again after an
// undo.
void SwitchOffsetConvention(TEditTransaction& tx, bool toElevation) {
  TProject& p = tx.Project();
  tx.Keep(p.Options);
  tx.Keep(p.DefProps);
  p.Options.Props[LINK_OFFSETS_INDEX] = toElevation ? "ELEVATION" : "DEPTH";
  RecordDefaultOptions(p);
  UpdateOffsetTexts(p);
  if (p.CountLinks() == 0) return;
  const char* question =
      toElevation ? "Has cambiado la referencia de desnivel de profundidad a cota.\r"
                    "¿Desea convertir todos los desniveles de las líneas a cotas?"
                  : "Has cambiado la referencia de desnivel de cota a profundidad.\r"
                    "¿Desea convertir todos los desniveles de las líneas a profundidades?";
  if (MessageDlg(question, TMsgKind::mtConfirmation, TMsgButtons::mbYesNo) == TMsgResult::mrYes)
    ConvertOffsets(p, toElevation, &tx);
}

// Recomputes values that are not stored in the undo data, so it must run after each undo or redo
// of project-wide data.
void RefreshDerivedState(TProject& project) {
  ApplyFlowUnits(project);
  ShowOffsetConvention(project);
  project.RebuildRuleNames();
}

void ConvertOffsets(TProject& project, bool toElevation, TEditTransaction* tx) {
  // An offset whose text does not change is skipped, so only links with real changes reach the
  // transaction.
  auto convert = [&](int cat, TLink* link, int row, const TNode* node) {
    std::string value = ConvertOffset(link->Props[row], node, toElevation);
    if (value == link->Props[row]) return;
    if (tx) tx->KeepObject(cat, link);
    link->Props.Set(row, value);
  };
  // Conduits convert both ends, each against its own node. Orifices, weirs and outlets below have
  // one offset, taken against the start node.
  for (int i = 0; i < project.Lists[ocConduit].Count(); ++i) {
    TLink* link = project.LinkAt(ocConduit, i);
    convert(ocConduit, link, CONDUIT_INLET_HT_INDEX, link->FromNode);
    convert(ocConduit, link, CONDUIT_OUTLET_HT_INDEX, link->ToNode);
  }
  const std::pair<int, int> singles[] = {
      {ocOrifice, ORIFICE_BOTTOM_INDEX}, {ocWeir, WEIR_CREST_INDEX}, {ocOutlet, OUTLET_CREST_INDEX}};
  for (auto [cat, row] : singles)
    for (int i = 0; i < project.Lists[cat].Count(); ++i) {
      TLink* link = project.LinkAt(cat, i);
      convert(cat, link, row, link->FromNode);
    }
}

void RecordDefaultOptions(TProject& project) {
  for (int k : {FLOW_UNITS_INDEX, INFILTRATION_INDEX, ROUTING_MODEL_INDEX, FORCE_MAIN_EQN_INDEX, LINK_OFFSETS_INDEX})
    project.DefProps[ocOptions].Values[k] = project.Options.Props[k];
}

// Writes the global MeasurementSystem, so code reading it sees the project's units only after this
// runs.
void ApplyFlowUnits(const TProject& project) {
  MeasurementSystem = MeasurementSystemOf(project.Options.Props[FLOW_UNITS_INDEX]);
}

}  // namespace nimb
