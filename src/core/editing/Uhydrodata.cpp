/*
 * Supplies the property-grid rows, default values and hints for the aquifer, subcatchment
 * groundwater and infiltration dialogs, turns an object's stored texts into one value per row, and
 * writes the edited values back. Every row table is a function-local static built on first call
 * and returned by reference. Each Values function and its Store counterpart pair rows with stored
 * entries by position, so a table's row order must follow the order of the object's entries. The
 * unit hydrograph helpers find which of the thirteen month slots hold any R, T or K text.
 */
#include "editing/Uhydrodata.h"

#include "model/Utext.h"

namespace nimb {

namespace {

// A plain edit row: the caption with the psEdit style and the given mask, the default value and
// the hint, and every other field left 0 or empty.
TPropRow Edit(const char* caption, TEditMask mask, const char* value, const char* hint) {
  return {{caption, psEdit, mask, 0, ""}, value, "", "", hint};
}

}  // namespace

// Thirteen rows. Row 0 is the aquifer's name and rows 1 to 12 are Props[0] to Props[11], in the
// order AquiferValues and StoreAquiferValues index them.
const std::vector<TPropRow>& AquiferRows() {
  static const std::vector<TPropRow> rows = {
      Edit("Nombre de Acuífero", pmNoSpace, "", "Nombre asignado al acuífero por el usuario"),
      Edit("Porosidad", pmNonNegative, "0.5", "Volumen de huecos / Volumen total del suelo"),
      Edit("Punto de marchitamiento", pmNonNegative, "0.15",
           "Humedad mínima del suelo a patir de la cual las plantas se marchitan (fracción)"),
      Edit("Capacidad del suelo", pmNonNegative, "0.30",
           "Humedad del suelo después de haber drenado toda el agua (fracción volumétrica)."),
      Edit("Conductividad", pmNonNegative, "5.0",
           "Conductividad hidráulica del suelo completamente saturado (mm/h o pulgadas/h)"),
      Edit("Pendiente de Conductividad", pmNonNegative, "10.0",
           "Pendiente media de la curva que relaciona la conductividad y la humedad del suelo (mm/h o pulgadas/h)"),
      Edit("Pendiente de Tensión", pmNonNegative, "15.0",
           "Pendiente media de la curva que relaciona la tensión y la humedad del suelo (mm o pulgadas)"),
      Edit("Fraccion evaporación superior", pmNonNegative, "0.35",
           "Fracción de la evaporación total disponible para evapotranspiración en la capa de suelo superior "
           "insaturada."),
      Edit("Altura evaporación inferior", pmNonNegative, "14.0",
           "Máxima altura de agua en la capa de suelo inferior saturada sobre la cual puede aparecer la "
           "evapotranspiración (m o pies)"),
      Edit("Tasa pérdida Ag. Sub.", pmNonNegative, "0.002",
           "Tasa de percolación desde la zona saturada hacia aguas subterráneas profundas (mm/h o pulgadas/h)"),
      Edit("Cota del fondo", pmNumber, "0.0", "Cota del fondo del acuífero (m o pies)"),
      Edit("Nivel freático", pmNumber, "10.0",
           "Cota de la lámina de agua del acuífero al comienzo de la simulación (m o ft)"),
      Edit("Humedad zona insaturada", pmNonNegative, "0.30",
           "Contenido en humedad de la zona insaturada superior del acuífero al comienzo de la simulación (fracción "
           "volumétrica). En ningún caso puede exceder la porosidad del suelo."),
  };
  return rows;
}

std::vector<std::string> AquiferValues(const std::string& name, const TAquifer& aquifer) {
  // The name goes first so that value k lines up with row k, and Props[k - 1] follows it.
  std::vector<std::string> values{name};
  values.insert(values.end(), aquifer.Props.begin(), aquifer.Props.end());
  return values;
}

std::string CheckAquiferValue(const std::string& value) {
  // Trimming first means a value of only blanks is refused as well.
  return Trim(value).empty() ? "Este campo no se puede dejar en blanco." : std::string();
}

void StoreAquiferValues(const std::vector<std::string>& values, TAquifer& aquifer) {
  // values[0], the name, is not stored here. The loop stops at whichever side runs out. For
  // example, five values set Props[0] to Props[3] and leave the rest as they were, and values
  // beyond the last Props entry are ignored.
  for (std::size_t k = 0; k < aquifer.Props.size() && k + 1 < values.size(); ++k) aquifer.Props[k] = values[k + 1];
}

// Ten rows in GwParams order, GW_ROWS of them. Row 0 (GW_AQUIFER_ROW) is an edit-list so the
// aquifer can be picked by name. The last row defaults to blank, meaning the node's depth is used.
const std::vector<TPropRow>& GroundwaterRows() {
  static const std::vector<TPropRow> rows = {
      {{"Nombre del acuífero", psEditList, pmNoSpace, 0, ""}, "", "", "",
       "Nombre del acuífero recoje el agua subterránea. Déjese en blanco si no desea que la subcuenca genere flujo "
       "subterráneo."},
      Edit("Nudo receptor", pmNoSpace, "*", "Nombre del nudo que recibe el agua subterránea desde el acuífero."),
      Edit("Cota del terreno", pmNumber, "0",
           "Cota de la superficie del terreno de la cuenca asentada sobre el acuífero, en m o pies."),
      Edit("Coef. Flujo Subterráneo", pmNumber, "0",
           "Coeficiente que multiplica la diferencia entre la altura piezomátrica del agua subterránea y la cota del "
           "fondo del nudo receptor."),
      Edit("Expon. Flujo Subterráneo", pmNumber, "0",
           "Exponente que se aplica a la diferencia entre la altura piezomátrica del agua subterránea y la cota del "
           "fondo del nudo receptor."),
      Edit("Coef. Flujo Superficial", pmNumber, "0", "Coeficiente que multiplica al nivel de agua en el nudo receptor."),
      Edit("Expon. Flujo Superficial", pmNumber, "0", "Exponente que se aplica al nivel de agua en el nudo receptos."),
      Edit("Coef. interacción Subter.-Superf.", pmNumber, "0",
           "Coeficiente que multiplica al producto de la altura piezométrica del nudo receptor y la altura "
           "piezométrica del agua subterránea."),
      Edit("Nivel fijo agua superficial", pmNumber, "0",
           "Nivel fijo del agua superficial en el nudo receptor (m o pies). Póngase a 0 si el nivel varía según el "
           "cálculo hidráulico realizado."),
      Edit("Nivel freático", pmNumber, "",
           "Tabla de nivel freático que debe alcanzarse después de cualquier flujo (pies o metros). Déjese en blanco "
           "para usar la profundidad del nudo."),
  };
  return rows;
}

std::vector<std::string> GroundwaterValues(const TStringList& gwParams) {
  // The texts start from the rows' defaults and are then overwritten position by position. For
  // example, a GwParams list of three texts fills rows 0 to 2, and rows 3 to 9 keep their defaults
  // ("0", or blank for the last). Entries past the tenth are dropped.
  std::vector<std::string> values = RowDefaults(GroundwaterRows());
  for (std::size_t k = 0; k < values.size() && k < gwParams.size(); ++k) values[k] = gwParams[k];
  return values;
}

TStringList StoreGroundwater(const std::vector<std::string>& values) {
  // An empty value list or a blank aquifer name both yield an empty list, which stands for "no
  // groundwater".
  if (values.empty() || Trim(values[GW_AQUIFER_ROW]).empty()) return {};
  TStringList params(values.begin(), values.end());
  // The list is padded with empty texts, or cut, so it always has exactly ten entries.
  params.resize(GW_ROWS);
  return params;
}

// Index 0 is the all-months slot and indices 1 to 12 are the calendar months. This is the same
// indexing as THydrograph::UhParams.
const std::array<std::string, 13> UnitHydMonthNames = {
    "Todos los Meses", "Enero", "Febrero", "Marzo",   "Abril",     "Mayo",      "Junio",
    "Julio",           "Agosto", "Septiembre", "Octubre", "Noviembre", "Diciembre"};

bool MonthHasHydrograph(const THydrograph& group, int month) {
  // The month is not range-checked, so callers must pass 0 to 12. Each response's texts are
  // scanned, and the first non-blank one settles the answer.
  for (const auto& response : group.UhParams[static_cast<std::size_t>(month)])
    for (const std::string& value : response)
      if (!Trim(value).empty()) return true;
  return false;
}

std::string UnitHydMonthCaption(const THydrograph& group, int month) {
  const std::string& name = UnitHydMonthNames[static_cast<std::size_t>(month)];
  return MonthHasHydrograph(group, month) ? name + " (*)" : name;
}

int FirstHydrographMonth(const THydrograph& group) {
  // Months are scanned in order, so month 0 wins when it has data. A group with no data anywhere
  // also gives 0.
  for (int month = 0; month < 13; ++month)
    if (MonthHasHydrograph(group, month)) return month;
  return 0;
}

const std::vector<std::string>& InfilModelNames() {
  // The three base model keywords, matching the tables InfilRows recognises.
  static const std::vector<std::string> names = {"HORTON", "GREEN_AMPT", "CURVE_NUMBER"};
  return names;
}

const std::vector<TPropRow>& InfilRows(const std::string& model) {
  static const std::vector<TPropRow> horton = {
      Edit("Tasa Infiltración Máx.", pmNonNegative, "",
           "Tasa máxima de infiltración de la curva de Horton (in/h o mm/h)"),
      Edit("Tasa Infiltración Mín.", pmNonNegative, "",
           "Tasa mínima de infiltración de la curva de Horton (in/h o mm/h)"),
      Edit("Constante Disminución", pmNonNegative, "",
           "Constante de disminución de la tasa de infiltración según ec. de Horton (1/h)"),
      Edit("Tiempo de secado", pmNonNegative, "",
           "Tiempo necesario (en días) para que un suelo completamente saturado se seque. Valores típicos están entre "
           "2 y 14 días"),
      Edit("Volumen máximo", pmNonNegative, "",
           "Máximo volumen de infiltración posible (en mm o in, 0 si no es aplicable). Puede estimarse como la "
           "diferencia entre la porosidad del suelo y el producto del punto de marchitamiento por el espesor de la "
           "capa de infiltración."),
  };
  static const std::vector<TPropRow> greenAmpt = {
      Edit("Altura de succión", pmNonNegative, "",
           "Valor medio de la capacidad de succión po capilaridad del suelo a lo largo del frente mojado (en mm o in)"),
      Edit("Conductividad", pmNonNegative, "",
           "Conductividad hidráulica del suelo completamente saturado (in/h o mm/h)"),
      Edit("Déficit inicial", pmNonNegative, "",
           "Déficit de la mezcla inicial del suelo (fracción). Diferencia entre la porosidad del suelo y la humedad "
           "inicial (ambas expresadas como fracción)."),
  };
  static const std::vector<TPropRow> curveNumber = {
      Edit("Número de curva (CN)", pmNonNegative, "",
           "Número de curva de escorrentía del SCS, tabulado en la publicación \"SCS Urban Hydrology for Small "
           "Watersheds\""),
      Edit("Conductividad", pmNonNegative, "", "Esta propiedad ha sido eliminada y su valor será ignorado por NIMB"),
      Edit("Tiempo de secado", pmNonNegative, "",
           "Tiempo necesario (en días) para que un suelo completamente saturado se seque. Valores típicos están entre "
           "2 y 14 días"),
  };
  static const std::vector<TPropRow> none;
  // Matching ignores case and surrounding blanks, and a leading "MODIFIED_" (nine characters) is
  // stripped. For example, " Modified_Green_Ampt" becomes "GREEN_AMPT" and gets the Green-Ampt
  // rows.
  std::string base = UpperCase(Trim(model));
  // rfind with position 0 can only match at the start, so this is a prefix test.
  if (base.rfind("MODIFIED_", 0) == 0) base = base.substr(9);
  if (base == "HORTON") return horton;
  if (base == "GREEN_AMPT") return greenAmpt;
  if (base == "CURVE_NUMBER") return curveNumber;
  // The empty table is static because the result is returned by reference.
  return none;
}

// Only positions present in both lists are visited. A blank value leaves its parameter unchanged
// instead of clearing it.
void StoreInfilValues(const std::vector<std::string>& values, std::vector<std::string>& params) {
  for (std::size_t k = 0; k < values.size() && k < params.size(); ++k)
    if (!Trim(values[k]).empty()) params[k] = values[k];
}

}  // namespace nimb
