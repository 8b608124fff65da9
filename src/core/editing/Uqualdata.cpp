/*
 * Holds the property row tables of the pollutant and land use editors and moves values between
 * those rows and TPollutant and TLanduse objects. A pollutant's row values are its name followed
 * by its properties. A land use is edited as general rows plus one buildup set and one washoff set
 * per pollutant, in the order of the project's pollutant list. Named value lists are read from and
 * written to "name=value" entries, and only positive numbers are kept; a separate check bounds a
 * total of percentages.
 */
#include "editing/Uqualdata.h"

#include "model/Uproject.h"
#include "model/Utext.h"
#include "model/Uutils.h"

namespace nimb {

namespace {

// Each nonpoint source keeps its five buildup values first and its five washoff values after them,
// at Props 5 to 9.
constexpr int BUILDUP_VALUES = 5;

bool ReadsAsNumber(const std::string& text, double& value) { return ParseDouble(Trim(text), value); }

}  // namespace

const std::vector<TPropRow>& PollutantRows() {
  // The row order is fixed: row 0 is the name and row k+1 shows Props[k], which is the order
  // PollutantValues and StorePollutantValues rely on.
  static const std::vector<TPropRow> rows = {
      {{"Nombre", psEdit, pmNoSpace, 0, ""}, "", "", "", "Nombre asignado por el usuario al contaminante."},
      {{"Unidades", psFixedList, pmNone, 0, "MG/L\rUG/L\r#/L"}, "MG/L", "", "",
       "Unidades de concentración del contaminante."},
      {{"Concen. en Lluvia.", psEdit, pmNonNegative, 0, ""}, "0.0", "", "",
       "Concentración de contaminante en el agua de lluvia."},
      {{"Concen. en Ag. Sub.", psEdit, pmNonNegative, 0, ""}, "0.0", "", "",
       "Concentración de contaminante en las aguas subterráneas."},
      {{"Concen. en Aportes I&I", psEdit, pmNonNegative, 0, ""}, "0.0", "", "",
       "Concentración de contaminante en cualquier aporte irregular (RDII)."},
      {{"Concen. en Ag. Res.", psEdit, pmNonNegative, 0, ""}, "0.0", "", "",
       "Concentración de contaminante en aguas residuales en tiempo seco."},
      {{"Coef. Decaimiento", psEdit, pmNonNegative, 0, ""}, "0.0", "", "",
       "Coeficiente de decaimiento de primer orden del contaminante (1/días)."},
      {{"Solo nieve", psFixedList, pmNone, 0, "NO\rYES"}, "NO", "", "",
       "¿Ocurre la acumulación de contaminante únicamente durante los eventos de nieve?"},
      {{"Co-Contaminante", psEdit, pmNoSpace, 0, ""}, "", "", "",
       "Nombre de otro contaminante de cuya escorrentía depende la concentración del contaminante actual."},
      {{"Co-Fracción", psEdit, pmNonNegative, 0, ""}, "", "", "",
       "Fracción de la concentración de escorrentía del co-contaminante que contribuye a la concentración de "
       "escorrentía del contaminante actual."},
  };
  return rows;
}

std::vector<std::string> PollutantValues(const std::string& name, const TPollutant& pollutant) {
  std::vector<std::string> values{name};
  values.insert(values.end(), pollutant.Props.begin(), pollutant.Props.end());
  return values;
}

std::string CheckPollutantValue(int row, const std::string& value) {
  // Rows 2 to 6 are the four concentrations and the decay coefficient; the units, snow-only,
  // co-pollutant and co-fraction rows may be blank.
  if (row >= 2 && row <= 6 && Trim(value).empty()) return "Este campo de datos no puede dejarse en blanco.";
  return {};
}

void StorePollutantValues(const std::vector<std::string>& values, TPollutant& pollutant) {
  // Bounded by both sizes, so a short value list leaves the remaining properties unchanged and
  // extra values are ignored.
  for (std::size_t k = 0; k < pollutant.Props.size() && k + 1 < values.size(); ++k) pollutant.Props[k] = values[k + 1];
}

const std::vector<TPropRow>& LanduseGeneralRows() {
  static const std::vector<TPropRow> rows = {
      {{"Nombre de uso del suelo", psEdit, pmNoSpace, 0, ""}, "", "", "",
       "Nombre asignado por el usuario al uso del suelo."},
      {{"Descripción", psButton, pmNone, 0, ""}, "", "", "",
       "Comentario o descripción opcional del uso del suelo (pulse para editar)."},
      {{"LIMPIEZA DE CALLES", psHeading, pmNone, 0, ""}, "", "", "", ""},
      {{"  Intervalo", psEdit, pmNonNegative, 0, ""}, "0", "", "",
       "Días transcurridos entre dos limpiezas consecutivas dentro del uso de suelo (0 si no hay limpieza)."},
      {{"  Disponibilidad", psEdit, pmNonNegative, 0, ""}, "0", "", "",
       "Fracción de contaminante acumulado disponible para ser eliminado durante la limpieza."},
      {{"  Última limpieza", psEdit, pmNonNegative, 0, ""}, "0", "", "",
       "Número de dias desde que el suelo de este tipo fue limpiado por última vez al inicio de la simulación."},
  };
  return rows;
}

const std::vector<TPropRow>& BuildupRows() {
  // These five rows map onto Props 0 to 4 of a nonpoint source in LoadLanduseData and
  // BuildLanduse.
  static const std::vector<TPropRow> rows = {
      {{"Función", psFixedList, pmNone, 0, "NONE\rPOW\rEXP\rSAT"}, "NINGUNO", "", "",
       "Función de Acumulación: POW = potencial, EXP = exponencial, SAT = saturación."},
      {{"Max. Acumulación", psEdit, pmNumber, 0, ""}, "0.0", "", "",
       "Máxima acumulación posible (kg o lbs por unidad de variable de referencia)."},
      {{"Constante Proporcional", psEdit, pmNumber, 0, ""}, "0.0", "", "",
       "Contante proporcional de la función de acumulación (lbs (kg) por unidad de variable de referencia y por día "
       "para Potencia de la acumulación ó 1/días para la acumulación exponencial."},
      {{"Exponente Potencia/Sat. ", psEdit, pmNumber, 0, ""}, "0.0", "", "",
       "Exponente de tiempo para la acumulación potencial o la mitad de la contante de saturación (días) para la "
       "acumulación por saturación."},
      {{"Variable de Referencia", psFixedList, pmNone, 0, "AREA\rCURB"}, "AREA", "", "",
       "Variable de la cuenca respecto de la cual se normaliza la acumulación: área (acres o hectáreas) o longitud "
       "del cauce (cualquier unidad)."},
  };
  return rows;
}

const std::vector<TPropRow>& WashoffRows() {
  // These five rows map onto Props 5 to 9 of a nonpoint source.
  static const std::vector<TPropRow> rows = {
      {{"Tipo de función", psFixedList, pmNone, 0, "NONE\rEXP\rRC\rEMC"}, "EMC", "", "",
       "Función de arrastre: EXP = exponencial, RC = curva proporcional, EMC = valor medio del evento "
       "concentración."},
      {{"Coeficiente", psEdit, pmNumber, 0, ""}, "0.0", "", "",
       "Coeficiente de arrastre o concentración media del evento (EMC)."},
      {{"Exponente", psEdit, pmNumber, 0, ""}, "0.0", "", "", "Exponente de escorrentía en la función de arrastre."},
      {{"Eficiencia Limpieza", psEdit, pmNumber, 0, ""}, "0.0", "", "",
       "Rendimiento de eliminación en la limpieza de calles (porcentaje) del contaminante."},
      {{"Eficiencia Buenas Prácticas", psEdit, pmNumber, 0, ""}, "0.0", "", "",
       "Rendimiento de eliminación (porcentaje) asociado a cualquier Buena Práctica (BMP) utilizada."},
  };
  return rows;
}

TLanduseData LoadLanduseData(const TProject& project, int index) {
  TLanduseData data;
  // Every pollutant starts with default buildup and washoff rows, so a pollutant the land use has
  // no source for still gets a full set.
  data.General = RowDefaults(LanduseGeneralRows());
  data.Pollutants = project.Lists[ocPollutant].Texts();
  data.Buildup.assign(data.Pollutants.size(), RowDefaults(BuildupRows()));
  data.Washoff.assign(data.Pollutants.size(), RowDefaults(WashoffRows()));
  // A negative index means a new land use, which keeps only the defaults.
  if (index < 0) return data;
  const TLanduse& landuse = *project.ObjectAt<TLanduse>(ocLanduse, index);
  data.General[LANDUSE_NAME_ROW] = project.IdAt(ocLanduse, index);
  // The description is Props[3], while the three street sweeping rows show Props 0 to 2.
  data.General[LANDUSE_DESC_ROW] = landuse.Props[3];
  for (int k = 0; k < 3; ++k) data.General[LANDUSE_SWEEP_ROW + k] = landuse.Props[k];
  for (std::size_t p = 0; p < data.Pollutants.size(); ++p) {
    // Sources are matched by pollutant name, and a pollutant without a source keeps its defaults.
    int k = landuse.Sources.IndexOf(data.Pollutants[p]);
    const auto* source = k >= 0 ? landuse.Sources.ObjectAs<TNonpointSource>(k) : nullptr;
    if (!source) continue;
    for (int v = 0; v < BUILDUP_VALUES; ++v) {
      data.Buildup[p][v] = source->Props[v];
      data.Washoff[p][v] = source->Props[BUILDUP_VALUES + v];
    }
  }
  return data;
}

std::string LanduseName(const TLanduseData& data) { return Trim(data.General[LANDUSE_NAME_ROW]); }

void BuildLanduse(const TLanduseData& data, TLanduse& landuse) {
  for (int k = 0; k < 3; ++k) landuse.Props[k] = data.General[LANDUSE_SWEEP_ROW + k];
  landuse.Props[3] = data.General[LANDUSE_DESC_ROW];
  // Sources are rebuilt from scratch, one per pollutant in list order, so a pollutant left at its
  // defaults still gets a source; Buildup and Washoff need one set per pollutant, as
  // LoadLanduseData provides.
  landuse.Sources.Clear();
  for (std::size_t p = 0; p < data.Pollutants.size(); ++p) {
    auto source = std::make_unique<TNonpointSource>();
    for (int v = 0; v < BUILDUP_VALUES; ++v) {
      source->Props[v] = data.Buildup[p][v];
      source->Props[BUILDUP_VALUES + v] = data.Washoff[p][v];
    }
    landuse.Sources.Add(data.Pollutants[p], std::move(source));
  }
}

std::vector<TPropRecord> NamedValueRecords(const std::vector<std::string>& names) {
  std::vector<TPropRecord> records;
  for (const std::string& name : names) records.push_back({name, psEdit, pmNonNegative, 0, ""});
  return records;
}

std::vector<std::string> EntryValues(const std::vector<std::string>& names, const TStringList& entries) {
  std::vector<std::string> values;
  for (const std::string& name : names) {
    int k = FindEntry(entries, name);
    // A name that is missing from the entries shows as an empty text.
    values.push_back(k >= 0 ? EntryValue(entries[k]) : std::string());
  }
  return values;
}

int StorePositiveEntries(const std::vector<std::string>& names, const std::vector<std::string>& values,
                         TStringList& entries) {
  // The list is cleared first, so it ends up holding only what the value table now gives.
  entries.clear();
  for (std::size_t k = 0; k < names.size() && k < values.size(); ++k) {
    double v = 0.0;
    // Only texts that read as a number above zero are kept: "2.5" is stored as "name=2.5", while
    // "0", "-1" and "abc" are dropped. The returned count is how many were kept.
    if (ReadsAsNumber(values[k], v) && v > 0.0) entries.push_back(names[k] + "=" + Trim(values[k]));
  }
  return static_cast<int>(entries.size());
}

std::string CheckCoverages(const std::vector<std::string>& values) {
  double total = 0.0;
  for (const std::string& text : values) {
    double v = 0.0;
    // Texts that are not numbers add nothing to the total.
    if (ReadsAsNumber(text, v)) total += v;
  }
  // A little over 100 still passes: 60 and 40.5 (100.5) are accepted, while 60 and 41.5 (101.5)
  // are refused.
  if (total > 101.0) return "El porcentaje total excede del 100%.";
  return {};
}

}  // namespace nimb
