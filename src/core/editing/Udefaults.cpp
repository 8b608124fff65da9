/*
 * Drives the project defaults dialog, which has three pages: ID prefixes and increment,
 * subcatchment defaults, and node, link and option defaults. DefaultsRows gives each page's row
 * layout. LoadDefaults fills TDefaultsData with one text per row, in the same order. ApplyDefaults
 * writes those texts back as one transaction, turning routing and force-main display names into
 * stored keywords. The row order in the layout, the load and the apply must stay aligned.
 */
#include "editing/Udefaults.h"

#include "editing/Uundo.h"
#include "model/Uglobals.h"
#include "model/Uoptions.h"
#include "model/Uproject.h"
#include "model/Utext.h"
#include "model/Uupdate.h"
#include "model/Uutils.h"

namespace nimb {

namespace {

// The categories whose prefixes the first page shows; the last row's
// prefix goes to orifices, weirs and outlets alike.
const int PrefixCategories[] = {ocRainGage, ocSubcatch, ocJunction, ocOutfall, ocDivider,
                                ocStorage,  ocConduit,  ocPump,     ocOrifice};
// Row 8, the last prefix row, is written to all three of these categories.
const int RegulatorCategories[] = {ocOrifice, ocWeir, ocOutlet};

const char* const RoutingNames[] = {"Flujo Uniforme", "Onda Cinemática", "Onda Dinámica"};

const int ConduitDimensionProps[] = {CONDUIT_GEOM1_INDEX, CONDUIT_GEOM2_INDEX, CONDUIT_GEOM3_INDEX,
                                     CONDUIT_GEOM4_INDEX};

// Nine prefix rows follow PrefixCategories' order; the increment row comes last.
std::vector<TPropRecord> IdRows() {
  std::vector<TPropRecord> rows;
  for (const char* caption : {"Lluvias", "Cuencas", "Conexiones", "Vertidos", "Divisores", "Depósitos", "Conductos",
                              "Bombas", "Reguladores"})
    rows.push_back({caption, psEdit, pmNoSpace, 6, ""});
  rows.push_back({"Incremento ID", psEdit, pmNonNegative, 0, ""});
  return rows;
}

std::vector<TPropRecord> SubcatchRows() {
  std::vector<TPropRecord> rows;
  for (const char* caption : {"Area", "Ancho", "Pendiente (%)", "Área Impermeable (%)", "Coef. n (Impermeable)",
                              "Coef. n (Permeable)", "Alm. Dep. (Impermeable)", "Alm. Dep. (Permeable)",
                              "(%) Area Imperm. sin Alm.Dep."})
    rows.push_back({caption, psEdit, pmNonNegative, 0, ""});
  rows.push_back({"Modelo de infiltración", psButton, pmNone, 0, ""});
  return rows;
}

std::vector<TPropRecord> NodeLinkRows() {
  return {{"Cota Fondo del Nudos", psEdit, pmNumber, 0, ""},
          {"Profundidad Max. Nudos", psEdit, pmNonNegative, 0, ""},
          {"Área Inund. Nudos", psEdit, pmNumber, 0, ""},
          {"Longitud Conductos", psEdit, pmNonNegative, 0, ""},
          {"Geometría Conductos", psButton, pmNone, 0, ""},
          {"n Manning Conductos", psEdit, pmNonNegative, 0, ""},
          {"Unidades de caudal", psFixedList, pmNone, 0, "CFS\rGPM\rMGD\rCMS\rLPS\rMLD"},
          {"Desnivel Líneas", psFixedList, pmNone, 0, "DEPTH\rELEVATION"},
          {"Modelo cálculo hidráulico", psFixedList, pmNone, 0, "Flujo Uniforme\rOnda Cinemática\rOnda Dinámica"},
          {"Ecuación Tub. Forzada", psFixedList, pmNone, 0, "Hazen-Williams\rDarcy-Weisbach"}};
}

// A keyword matching none of the three is shown unchanged.
std::string RoutingName(const std::string& keyword) {
  for (int k = 0; k < 3; ++k)
    if (SameText(keyword, RoutingKeywords[k])) return RoutingNames[k];
  return keyword;
}

}  // namespace

const std::vector<TPropRecord>& DefaultsRows(int page) {
  // Built once and indexed by page; page must be below DEFAULTS_PAGES.
  static const std::array<std::vector<TPropRecord>, DEFAULTS_PAGES> pages = {IdRows(), SubcatchRows(), NodeLinkRows()};
  return pages[static_cast<std::size_t>(page)];
}

std::string DefaultsHeading1(int page) {
  return page == DEFAULTS_ID_PAGE ? "Objeto" : page == DEFAULTS_SUBCATCH_PAGE ? "Propiedad" : "Opción";
}

std::string DefaultsHeading2(int page) { return page == DEFAULTS_ID_PAGE ? "Prefijo" : "Valor predeterminado"; }

TDefaultsData LoadDefaults(const TProject& p) {
  TDefaultsData d;
  auto& ids = d.Values[DEFAULTS_ID_PAGE];
  for (int cat : PrefixCategories) ids.push_back(p.IdPrefix[cat]);
  ids.push_back(IntToStr(p.IdIncrement));

  auto& subcatch = d.Values[DEFAULTS_SUBCATCH_PAGE];
  // Default properties 7 to 15 are the nine subcatchment rows, followed by the infiltration model.
  for (int k = 7; k <= 15; ++k) subcatch.push_back(p.DefProps[ocSubcatch].Values[k]);
  subcatch.push_back(p.DefProps[ocOptions].Values[INFILTRATION_INDEX]);

  const auto& conduit = p.DefProps[ocConduit].Values;
  const auto& options = p.DefProps[ocOptions].Values;
  d.Values[DEFAULTS_NODE_LINK_PAGE] = {
      p.DefProps[ocJunction].Values[NODE_INVERT_INDEX],
      p.DefProps[ocJunction].Values[JUNCTION_MAX_DEPTH_INDEX],
      p.DefProps[ocJunction].Values[JUNCTION_PONDED_AREA_INDEX],
      conduit[CONDUIT_LENGTH_INDEX],
      conduit[CONDUIT_SHAPE_INDEX],
      conduit[CONDUIT_ROUGHNESS_INDEX],
      options[FLOW_UNITS_INDEX],
      options[LINK_OFFSETS_INDEX],
      RoutingName(options[ROUTING_MODEL_INDEX]),
      SameText(options[FORCE_MAIN_EQN_INDEX], "H-W") ? "Hazen-Williams" : "Darcy-Weisbach"};
  d.Shape = conduit[CONDUIT_SHAPE_INDEX];
  for (int k = 0; k < 4; ++k) d.Dimensions[static_cast<std::size_t>(k)] = conduit[ConduitDimensionProps[k]];
  // InfilDefaults is shared state outside the project, and the transaction keeps it as well.
  d.InfilParams = InfilDefaults;
  return d;
}

std::string CheckDefaultValue(int page, const std::string& value) {
  // Blank texts are accepted only on the ID page.
  if (page != DEFAULTS_ID_PAGE && Trim(value).empty()) return "Este campo no puede dejarse en blanco.";
  return {};
}

void ApplyDefaults(TEditHistory& history, const TDefaultsData& d) {
  TProject& p = history.Project();
  TEditTransaction tx(history, "Valores Predeterminados");
  tx.Keep(p.IdPrefix);
  tx.Keep(p.IdIncrement);
  tx.Keep(p.DefProps);
  tx.Keep(p.Options);
  tx.Keep(InfilDefaults);
  // Snapshots taken after Keep and before any write; both are compared at the end.
  std::string offsetsBefore = p.Options.Props[LINK_OFFSETS_INDEX];
  const TOptions optionsBefore = p.Options;

  const auto& ids = d.Values[DEFAULTS_ID_PAGE];
  for (std::size_t k = 0; k < std::size(PrefixCategories); ++k) p.IdPrefix[PrefixCategories[k]] = ids[k];
  for (int cat : RegulatorCategories) p.IdPrefix[cat] = ids[8];
  long long increment = 0;
  // The increment applies only when it parses, clamped to 1–1000000: "0" gives 1 and "5000000"
  // gives 1000000.
  if (ParseIntLoose(ids[DEF_INCREMENT_ROW], increment)) {
    int v = increment <= 0 ? 1 : static_cast<int>(std::min<long long>(increment, 1000000));
    p.IdIncrement = v;
    for (int cat = 0; cat < CATEGORY_COUNT; ++cat) {
      // With v 10, a category holding objects whose next number is 25 moves to 35; an empty
      // category, or one whose next number is at or below v, restarts at 10.
      if (v < p.NextIdNumber[cat] && !p.Lists[cat].Empty())
        p.NextIdNumber[cat] += v;
      else
        p.NextIdNumber[cat] = v;
    }
  }

  const auto& subcatch = d.Values[DEFAULTS_SUBCATCH_PAGE];
  for (int k = 7; k <= 15; ++k) p.DefProps[ocSubcatch].Values[k] = subcatch[static_cast<std::size_t>(k - 7)];
  auto& options = p.DefProps[ocOptions].Values;
  options[INFILTRATION_INDEX] = subcatch[DEF_INFIL_ROW];
  InfilDefaults = d.InfilParams;

  const auto& nl = d.Values[DEFAULTS_NODE_LINK_PAGE];
  // Category range ocJunction through ocStorage, all node kinds.
  for (int cat = ocJunction; cat <= ocStorage; ++cat) p.DefProps[cat].Values[NODE_INVERT_INDEX] = nl[DEF_NODE_INVERT_ROW];
  // Property 8 of these three node kinds takes the depth row.
  for (int cat : {ocJunction, ocDivider, ocStorage}) p.DefProps[cat].Values[8] = nl[DEF_NODE_DEPTH_ROW];
  p.DefProps[ocJunction].Values[JUNCTION_PONDED_AREA_INDEX] = nl[DEF_PONDED_AREA_ROW];
  p.DefProps[ocDivider].Values[11] = nl[DEF_PONDED_AREA_ROW];
  p.DefProps[ocStorage].Values[STORAGE_PONDED_AREA_INDEX] = nl[DEF_PONDED_AREA_ROW];
  auto& conduit = p.DefProps[ocConduit].Values;
  conduit[CONDUIT_LENGTH_INDEX] = nl[DEF_CONDUIT_LENGTH_ROW];
  conduit[CONDUIT_SHAPE_INDEX] = d.Shape;
  for (int k = 0; k < 4; ++k) conduit[ConduitDimensionProps[k]] = d.Dimensions[static_cast<std::size_t>(k)];
  conduit[CONDUIT_ROUGHNESS_INDEX] = nl[DEF_CONDUIT_ROUGHNESS_ROW];

  options[FLOW_UNITS_INDEX] = nl[DEF_FLOW_UNITS_ROW];
  options[LINK_OFFSETS_INDEX] = nl[DEF_OFFSETS_ROW];
  // A routing name that matches none of the three leaves the stored keyword as it was.
  for (int k = 0; k < 3; ++k)
    if (nl[DEF_ROUTING_ROW] == RoutingNames[k]) options[ROUTING_MODEL_INDEX] = RoutingKeywords[k];
  options[FORCE_MAIN_EQN_INDEX] = nl[DEF_FORCE_MAIN_ROW] == "Hazen-Williams" ? "H-W" : "D-W";
  // These five options are copied from the defaults into the project's live options.
  for (int k : {FLOW_UNITS_INDEX, INFILTRATION_INDEX, ROUTING_MODEL_INDEX, FORCE_MAIN_EQN_INDEX, LINK_OFFSETS_INDEX})
    p.Options.Props[k] = options[k];

  ApplyFlowUnits(p);
  UpdateOffsetTexts(p);
  // Only the analysis options change what a run does.
  tx.SetAffectsResults(p.Options.Props != optionsBefore.Props);
  // The offset convention is switched only when the offsets text changed, compared without regard
  // to case.
  if (!SameText(offsetsBefore, p.Options.Props[LINK_OFFSETS_INDEX]))
    SwitchOffsetConvention(tx, OffsetsAreElevations(p));
  tx.Commit();
}

}  // namespace nimb
