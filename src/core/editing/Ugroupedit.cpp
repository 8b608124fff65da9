/*
 * Edits or deletes the objects of a map region as a group. GroupProperties lists each group kind's
 * editable properties with a property index and a value kind (text, number or dialog).
 * ApplyGroupEdit picks one of them, collects the kind's objects in the region through
 * ObjectsInRegion, optionally filters them by tag, and then replaces the text, does arithmetic on
 * the stored number, or applies dialog data. Everything goes into one transaction, which is
 * committed only when some object changed. ApplyGroupDelete gathers the chosen categories in the
 * region and passes them to DeleteObjects.
 */
#include "editing/Ugroupedit.h"

#include <algorithm>
#include <cmath>

#include "editing/Uedit.h"
#include "editing/Uundo.h"
#include "model/Uproject.h"
#include "model/Uproptables.h"
#include "model/Utext.h"
#include "model/Uutils.h"

namespace nimb {

namespace {

// The default branch maps gkSubcatch, gkInfiltration and any other kind to ocSubcatch.
int CategoryOf(int kind) {
  switch (kind) {
    case gkJunction: return ocJunction;
    case gkStorage: return ocStorage;
    case gkConduit: return ocConduit;
    default: return ocSubcatch;
  }
}

const std::string& Caption(int cat, int row) { return PropRows(cat)[static_cast<std::size_t>(row)].Record.Caption; }

std::vector<TGroupProperty> SubcatchProperties() {
  std::vector<TGroupProperty> list = {{"Marca", TAG_INDEX, TGroupValue::Text},
                                      {"Pluviómetro", SUBCATCH_RAINGAGE_INDEX, TGroupValue::Text}};
  // Property table rows from SUBCATCH_AREA_INDEX through 15 take their table captions and
  // TGroupProperty's default value kind.
  for (int row = SUBCATCH_AREA_INDEX; row <= 15; ++row) list.push_back({Caption(ocSubcatch, row), row});
  list.push_back({"Usos del suelo", SUBCATCH_LANDUSE_INDEX, TGroupValue::Dialog});
  list.push_back({"Longitud Cauce", SUBCATCH_CURBLENGTH_INDEX});
  list.push_back({"Capa de nieve", SUBCATCH_SNOWPACK_INDEX, TGroupValue::Text});
  list.push_back({"Aguas Subterráneas", SUBCATCH_GWATER_INDEX, TGroupValue::Dialog});
  return list;
}

std::vector<TGroupProperty> InfiltrationProperties(const TProject& project) {
  // The option is upper-cased, so any letter case of GREEN or CURVE picks the matching list. Any
  // other model gets the five-entry list, indexed 0 to 4 in InfilParams.
  const std::string model = UpperCase(project.Options.Props[INFILTRATION_INDEX]);
  std::vector<std::string> captions;
  if (model.find("GREEN") != std::string::npos)
    captions = {"Altura succión", "Conductividad", "Déficit inicial"};
  else if (model.find("CURVE") != std::string::npos)
    captions = {"Número de Curva", "Conductividad", "Tiempo secado"};
  else
    captions = {"Tasa Infilt. Máx.", "Tasa Infilt. Mín.", "Cte. Decaimiento", "Tiempo secado", "Volumen máximo"};
  std::vector<TGroupProperty> list;
  for (std::size_t k = 0; k < captions.size(); ++k) list.push_back({captions[k], static_cast<int>(k)});
  return list;
}

std::vector<TGroupProperty> StorageProperties() {
  std::vector<TGroupProperty> list = {{"Marca", TAG_INDEX, TGroupValue::Text},
                                      {"Cota del fondo", NODE_INVERT_INDEX},
                                      {"Nivel Máximo", STORAGE_MAX_DEPTH_INDEX},
                                      {"Nivel inicial", STORAGE_INIT_DEPTH_INDEX},
                                      {"Area de inundación", STORAGE_PONDED_AREA_INDEX},
                                      {"Factor de evaporación", STORAGE_EVAP_FACTOR_INDEX}};
  for (int row : {STORAGE_COEFF_INDEX, STORAGE_EXPON_INDEX, STORAGE_CONSTANT_INDEX})
    list.push_back({"Curve" + Caption(ocStorage, row), row});
  list.push_back({"Curve  Name", STORAGE_ATABLE_INDEX, TGroupValue::Text});
  return list;
}

// The property texts of the object a group edit changes.
template <class F>
void WithProps(TProject& p, int kind, int i, F f) {
  // Infiltration edits target InfilParams rather than Props, so `f` must be generic over both
  // types.
  if (kind == gkSubcatch) f(p.SubcatchAt(ocSubcatch, i)->Props);
  else if (kind == gkInfiltration) f(p.SubcatchAt(ocSubcatch, i)->InfilParams);
  else if (kind == gkConduit) f(p.LinkAt(ocConduit, i)->Props);
  else f(p.NodeAt(CategoryOf(kind), i)->Props);
}

std::string_view TagOf(const TProject& p, int cat, int i) {
  if (cat == ocRainGage) return p.GageAt(i)->Props[TAG_INDEX];
  if (IsSubcatch(cat)) return p.SubcatchAt(cat, i)->Props[TAG_INDEX];
  if (IsNode(cat)) return p.NodeAt(cat, i)->Props[TAG_INDEX];
  if (IsLink(cat)) return p.LinkAt(cat, i)->Props[TAG_INDEX];
  // Categories outside these four have no tag and yield an empty view.
  return {};
}

// A dialog-edited property set on one subcatchment or conduit; false when
// the object is left as it was.
bool ApplyDialogEdit(TEditTransaction& tx, const TGroupEdit& edit, int propIndex, int i) {
  TProject& p = tx.Project();
  if (edit.Kind == gkConduit) {
    TLink& link = *p.LinkAt(ocConduit, i);
    // Seven shape entries are needed: the shape, four geometries, the barrels and the transect.
    // With fewer, the conduit is left unchanged.
    if (edit.Shape.size() < 7) return false;
    tx.KeepObject(ocConduit, &link);
    const int rows[] = {CONDUIT_SHAPE_INDEX,  CONDUIT_GEOM1_INDEX,   CONDUIT_GEOM2_INDEX, CONDUIT_GEOM3_INDEX,
                        CONDUIT_GEOM4_INDEX, CONDUIT_BARRELS_INDEX, CONDUIT_TSECT_INDEX};
    for (std::size_t k = 0; k < 7; ++k) link.Props.Set(static_cast<std::size_t>(rows[k]), edit.Shape[k]);
    return true;
  }
  TSubcatch& s = *p.SubcatchAt(ocSubcatch, i);
  if (propIndex == SUBCATCH_LANDUSE_INDEX) {
    tx.KeepObject(ocSubcatch, &s);
    s.Coverages = edit.Coverages;
    // The land-use property text holds the coverage count; three coverages give "3".
    s.Props.Set(SUBCATCH_LANDUSE_INDEX, IntToStr(static_cast<long long>(s.Coverages.size())));
    return true;
  }
  // Groundwater.
  const TStringList& gw = edit.Groundwater;
  // An empty list or a blank first entry clears the groundwater data.
  if (gw.empty() || gw[0].empty()) {
    if (s.GwParams.empty()) return false;
    tx.KeepObject(ocSubcatch, &s);
    s.GwParams.clear();
    return true;
  }
  // At most ten entries are used. An entry of "*" keeps the stored value, so {"*","2.5"} changes
  // only entry 1.
  const std::size_t n = std::min<std::size_t>(gw.size(), 10);
  // A subcatchment without groundwater data has nothing to keep: it takes
  // the edit only when every entry is given.
  if (s.GwParams.empty() && std::any_of(gw.begin(), gw.begin() + static_cast<std::ptrdiff_t>(n),
                                        [](const std::string& v) { return v == "*"; }))
    return false;
  tx.KeepObject(ocSubcatch, &s);
  // Stored data shorter than the edit is grown to n entries.
  if (s.GwParams.size() < n) s.GwParams.resize(n);
  for (std::size_t k = 0; k < n; ++k)
    if (gw[k] != "*") s.GwParams[k] = gw[k];
  return true;
}

}  // namespace

const std::string& GroupKindName(int kind) {
  static const std::string names[GROUP_KINDS] = {"Subcuenca", "Infiltración", "Conexión", "Depósito", "Conducto"};
  // Out-of-range kinds are clamped: -1 gives "Subcuenca" and 9 gives "Conducto".
  return names[std::clamp(kind, 0, GROUP_KINDS - 1)];
}

std::vector<TGroupProperty> GroupProperties(const TProject& project, int kind) {
  switch (kind) {
    case gkInfiltration: return InfiltrationProperties(project);
    case gkJunction:
      return {{"Marca", TAG_INDEX, TGroupValue::Text},
              {"Cota del fondo", NODE_INVERT_INDEX},
              {"Profundidad Máxima", JUNCTION_MAX_DEPTH_INDEX},
              {"Nivel inicial", JUNCTION_INIT_DEPTH_INDEX},
              {"Altura de Sobrepresión", JUNCTION_SURCHARGE_DEPTH_INDEX},
              {"Área de inundación", JUNCTION_PONDED_AREA_INDEX}};
    case gkStorage: return StorageProperties();
    case gkConduit:
      return {{"Marca", TAG_INDEX, TGroupValue::Text},
              {"Forma", CONDUIT_SHAPE_INDEX, TGroupValue::Dialog},
              {"Altura (Prof.Máx.)", CONDUIT_GEOM1_INDEX},
              {"Longitud", CONDUIT_LENGTH_INDEX},
              {"Coef. Manning (n)", CONDUIT_ROUGHNESS_INDEX},
              {"Desnivel Entrada", CONDUIT_INLET_HT_INDEX},
              {"Desnivel Salida", CONDUIT_OUTLET_HT_INDEX},
              {"Caudal inicial", CONDUIT_INIT_FLOW_INDEX},
              {"Caudal máximo", CONDUIT_MAX_FLOW_INDEX},
              {"Coef. Pérd. Entrada", CONDUIT_ENTRY_LOSS_INDEX},
              {"Coef. Pérd. Salida", CONDUIT_EXIT_LOSS_INDEX},
              {"Coef. Pérd. Medio", CONDUIT_AVG_LOSS_INDEX}};
    default: return SubcatchProperties();
  }
}

std::string GroupValueText(double x) {
  const double a = std::fabs(x);
  // Decimals follow the magnitude: 0.005 gets 6, 0.5 gets 4, 5 gets 3 and 50 gets 2. The sign is
  // ignored through fabs.
  return FormatFixed(x, a < 0.01 ? 6 : a < 1.0 ? 4 : a < 10.0 ? 3 : 2);
}

int ApplyGroupEdit(TEditHistory& history, TMapIndex& index, const TMapRegion& region, const TGroupEdit& edit) {
  TProject& p = history.Project();
  const std::vector<TGroupProperty> properties = GroupProperties(p, edit.Kind);
  if (edit.Property < 0 || edit.Property >= static_cast<int>(properties.size())) return 0;
  const TGroupProperty& property = properties[static_cast<std::size_t>(edit.Property)];
  const int cat = CategoryOf(edit.Kind);
  // Only numeric properties use the chosen operation; text and dialog properties always replace.
  const int operation = property.Value == TGroupValue::Number ? edit.Operation : goReplace;
  double operand = 0.0;
  // An operand that does not parse returns 0 before any transaction is opened.
  if (operation != goReplace && !TextToExtended(edit.Value, operand)) return 0;

  TEditTransaction tx(history, "Editar Grupo");
  // A tag-only change does not affect results. Infiltration always does, whatever its index is
  // compared with TAG_INDEX.
  tx.SetAffectsResults(edit.Kind == gkInfiltration || property.Index != TAG_INDEX);
  int count = 0;
  const TRegionObjects inside = ObjectsInRegion(p, index, region, {cat});
  for (int i : inside[cat]) {
    // The tag comparison ignores letter case.
    if (edit.UseTag && !SameText(TagOf(p, cat, i), edit.Tag)) continue;
    TObject* object = p.Lists[cat].Object(i);
    if (property.Value == TGroupValue::Dialog) {
      if (ApplyDialogEdit(tx, edit, property.Index, i)) ++count;
      continue;
    }
    WithProps(p, edit.Kind, i, [&](auto& props) {
      std::string text = edit.Value;
      if (operation != goReplace) {
        double value = 0.0;
        // A stored value that is not a number is skipped, left unchanged and not counted.
        // Multiplying a stored 2 by 1.5 writes "3.000".
        if (!TextToExtended(props[static_cast<std::size_t>(property.Index)], value)) return;
        text = GroupValueText(operation == goMultiply ? value * operand : value + operand);
      }
      tx.KeepObject(cat, object);
      props.Set(static_cast<std::size_t>(property.Index), text);
      ++count;
    });
  }
  // When nothing changed, the transaction is not committed, so no step enters the history.
  if (count > 0) tx.Commit();
  return count;
}

int ApplyGroupDelete(TEditHistory& history, TMapIndex& index, const TMapRegion& region, const TGroupDelete& request) {
  TProject& p = history.Project();
  std::vector<int> cats;
  if (request.Gages) cats.push_back(ocRainGage);
  if (request.Subcatchs) cats.push_back(ocSubcatch);
  if (request.Nodes)
    for (int cat = ocJunction; cat <= ocStorage; ++cat) cats.push_back(cat);
  if (request.Labels) cats.push_back(ocMapLabel);
  const TRegionObjects inside = ObjectsInRegion(p, index, region, cats);
  std::vector<std::pair<int, int>> objects;
  bool affectsResults = false;
  for (int cat : cats) {
    // Labels are never filtered by tag.
    const bool useTag = cat == ocRainGage ? request.UseGageTag : IsSubcatch(cat) ? request.UseSubcatchTag
                        : IsNode(cat)      ? request.UseNodeTag
                                           : false;
    const std::string& tag = cat == ocRainGage ? request.GageTag : IsSubcatch(cat) ? request.SubcatchTag
                                                                                   : request.NodeTag;
    for (int i : inside[cat]) {
      if (useTag && !SameText(TagOf(p, cat, i), tag)) continue;
      objects.emplace_back(cat, i);
      // A delete made up only of labels does not affect results.
      affectsResults = affectsResults || cat != ocMapLabel;
    }
  }
  // When nothing matches, no transaction is opened.
  if (objects.empty()) return 0;

  TEditTransaction tx(history, "Borrar Grupo");
  tx.SetAffectsResults(affectsResults);
  const int deleted = DeleteObjects(tx, objects);
  for (int cat = FIRST_INDEXED_CAT; cat <= ocMapLabel; ++cat)
    p.CurrentIndex[cat] = std::min(p.CurrentIndex[cat], p.Lists[cat].Count() - 1);
  tx.Commit();
  return deleted;
}

}  // namespace nimb
