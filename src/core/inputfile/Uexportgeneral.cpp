// Writing the general settings and hydrology sections: title, options,
// report, interface files, rain gages, evaporation, temperature,
// subcatchments, subareas, infiltration, aquifers, groundwater, snow packs
// and unit hydrographs.
#include <cmath>

#include "inputfile/Uexportwriter.h"
#include "model/Utext.h"
#include "model/Uutils.h"

namespace nimb {

namespace {

// The text an option is written with: empty report and end dates and
// times take the start's, the variable step is a fraction, a routing step
// of whole seconds is a clock time.
std::string OptionText(const TOptions& options, int i) {
  // Props is indexed by the option index constants; each case only picks or reformats the stored
  // text and never changes it.
  const auto& p = options.Props;
  switch (i) {
    // A blank report start or end date falls back to the start date's text, so the line still has
    // a value and WriteOptions does not drop it.
    case REPORT_START_DATE_INDEX:
    case END_DATE_INDEX:
      return p[i].empty() ? p[START_DATE_INDEX] : p[i];
    case REPORT_START_TIME_INDEX:
    case END_TIME_INDEX:
      return p[i].empty() ? p[START_TIME_INDEX] : p[i];
    // The variable step is stored as a percent and written as a fraction with two decimals: "75"
    // parses to 75, and 75 / 100 is written as 0.75. Text that does not parse is written
    // unchanged.
    case VARIABLE_STEP_INDEX: {
      double percent = 0.0;
      return ParseDouble(p[i], percent) ? FormatFixed(percent / 100.0, 2) : p[i];
    }
    case ROUTING_STEP_INDEX: {
      // Zero or negative steps stay numbers: as clock times they would be
      // refused on reading.
      double seconds = 0.0;
      // Only positive whole numbers of seconds become a clock time; "30" goes to
      // SecondsToClock(30), while "0.5" or "-5" stay as typed. The upper bound keeps the cast to
      // long long in range.
      if (ParseDouble(p[i], seconds) && seconds > 0.0 && seconds < 1.0e15 && seconds == std::floor(seconds))
        return SecondsToClock(static_cast<long long>(seconds));
      return p[i];
    }
    default:
      return p[i];
  }
}

// Whitespace-only text counts as blank because it is trimmed first; the option and hydrograph
// writers use this to skip empty values.
bool IsBlankText(std::string_view s) { return Trim(s).empty(); }

}  // namespace

// Title lines go through Lines.Add, not Field, so they are written exactly as stored, after one
// fixed comment line.
void WriteTitle(TSectionWriter& w) {
  w.Lines.Add("[TITLE]");
  w.Lines.Add("; Creado por NIMB 5.0.18 vE (KRAV - QVA)");
  const TItemList& title = w.Project.Lists[ocTitle];
  // Each title item becomes one line. An empty title gives only the header and the comment line.
  for (int i = 0; i < title.Count(); ++i) w.Lines.Add(title.Text(i));
}

// Options are written in four groups, each with its own rule for when a line appears; the order of
// the lines follows the order of the loops.
void WriteOptions(TSectionWriter& w) {
  const TOptions& options = w.Project.Options;
  w.Header("[OPTIONS]");
  // An option without a value was not given: a keyword alone would not read back.
  auto line = [&](int i, std::string_view value) {
    // The keyword is padded to 20 columns and followed by the value; a blank value writes nothing
    // at all for that option.
    if (!IsBlankText(value)) w.Field(OptionKeywords[i], 20).Field(value).EndLine();
  };
  // This range goes through OptionText, so dates, times and the two steps get their derived forms.
  // It relies on the option index constants from FLOW_UNITS to SKIP_STEADY_STATE being
  // consecutive.
  for (int i = FLOW_UNITS_INDEX; i <= SKIP_STEADY_STATE_INDEX; ++i) line(i, OptionText(options, i));
  // These three options are written as stored, with no derived form.
  for (int i : {FORCE_MAIN_EQN_INDEX, LINK_OFFSETS_INDEX, MIN_SLOPE_INDEX}) line(i, options.Props[i]);
  // An ignore option is written only when its value is YES; any other value leaves the line out.
  for (int i = IGNORE_RAINFALL_INDEX; i <= IGNORE_QUALITY_INDEX; ++i)
    if (SameText(options.Props[i], "YES")) line(i, options.Props[i]);
  // Tuning options only when the project gives them, so files without them keep their bytes.
  for (int i = MAX_TRIALS_INDEX; i <= RULE_STEP_INDEX; ++i)
    if (!IsBlankText(options.Props[i])) line(i, options.Props[i]);
}

// The INPUT and CONTROLS keywords carry their own padding as literals instead of a field width.
void WriteReport(TSectionWriter& w) {
  const auto& p = w.Project.Options.Props;
  w.Header("[REPORT]");
  w.Field("INPUT     ").Field(p[REPORT_INPUT_INDEX]).EndLine();
  w.Field("CONTROLS  ").Field(p[REPORT_CONTROLS_INDEX]).EndLine();
  static constexpr std::string_view keywords[3] = {"SUBCATCHMENTS", "NODES", "LINKS"};
  const TReportSelection& selection = w.Project.ReportSelection;
  // keywords is indexed by the kind itself, so the order of the report kinds from rkSubcatch to
  // rkLink must match the order of the three keywords.
  for (int kind = rkSubcatch; kind <= rkLink; ++kind) {
    const std::vector<std::string>& ids = selection.Ids[kind];
    // ALL takes precedence over any list of IDs; when ALL is off and the list is empty, NONE is
    // written.
    if (selection.All[kind]) {
      w.Field(keywords[kind]).Field("ALL").EndLine();
    } else if (ids.empty()) {
      w.Field(keywords[kind]).Field("NONE").EndLine();
    } else {
      // IDs go four to a line, and each line repeats the keyword: 10 IDs give lines of 4, 4 and 2.
      for (std::size_t i = 0; i < ids.size(); i += 4) {
        w.Field(keywords[kind]);
        for (std::size_t k = i; k < ids.size() && k < i + 4; ++k) w.Field(ids[k]);
        w.EndLine();
      }
    }
  }
}

// The section is left out when there are no interface file statements.
void WriteFiles(TSectionWriter& w) {
  const TStringList& files = w.Project.IfaceFiles;
  if (files.empty()) return;
  w.Header("[FILES]");
  TStringVec tokens;
  for (const std::string& statement : files) {
    // Statements with fewer than three tokens are skipped. Only the first three tokens are
    // written, and the third goes through FileName like the other file names in these sections.
    Tokenize(statement, tokens);
    if (tokens.size() < 3) continue;
    w.Field(tokens[0]).Field(tokens[1]).Field(w.FileName(tokens[2])).EndLine();
  }
}

// There is no section when the project has no rain gages.
void WriteRaingages(TSectionWriter& w) {
  const TItemList& gages = w.Project.Lists[ocRainGage];
  if (gages.Empty()) return;
  w.Header("[RAINGAGES]");
  w.Row({";;              ", "Tipo de  ", "Interv", "Factor", "Origen de "});
  w.Row({";;Nombre        ", "Lluvia   ", "Tiempo", "Nieve ", "Datos     "});
  w.Row({";;--------------", "---------", "------", "------", "----------"});
  for (int i = 0; i < gages.Count(); ++i) {
    const TRaingage& gage = *w.Project.GageAt(i);
    const auto& p = gage.Props;
    // The description comment precedes the object's line, including when a kept line stands in for
    // it.
    w.Description(p[COMMENT_INDEX]);
    // When WriteKept reports that it wrote the object's kept line, the line built from the
    // properties is skipped.
    if (w.WriteKept(gage, gages.Text(i))) continue;
    w.Field(gages.Text(i), 16)
        .Field(p[GAGE_DATA_FORMAT], 9)
        .Field(p[GAGE_DATA_FREQ], 6)
        .Field(p[GAGE_SNOW_CATCH], 6)
        .Field(p[GAGE_DATA_SOURCE], 10);
    // A TIMESERIES source writes the series name. Any other source writes the file name, station
    // and rain units.
    if (SameText(p[GAGE_DATA_SOURCE], "TIMESERIES"))
      w.Field(p[GAGE_SERIES_NAME], 16);
    else
      w.Field(w.FileName(p[GAGE_FILE_NAME]), 16).Field(p[GAGE_STATION_NAME], 10).Field(p[GAGE_RAIN_UNITS], 5);
    w.EndLine();
  }
}

// This section is written even when no evaporation type matches, because the header comes before
// the switch.
void WriteEvaporation(TSectionWriter& w) {
  const TClimatology& c = w.Project.Climatology;
  w.Header("[EVAPORATION]");
  w.Row({";;Tipo      ", "Parámetros"});
  w.Row({";;----------", "----------"});
  switch (c.EvapType) {
    case EVAP_CONSTANT:
      // A constant rate uses only the first entry of EvapRates.
      w.Field("CONSTANT", 12).Field(c.EvapRates[0]).EndLine();
      break;
    case EVAP_TIMESERIES:
      w.Field("TIMESERIES", 12).Field(c.EvapSeries).EndLine();
      break;
    case EVAP_FILE:
      w.Field("FILE", 12);
      for (const std::string& v : c.PanCoeffs) w.Field(v, 6);
      w.EndLine();
      break;
    case EVAP_MONTHLY:
      w.Field("MONTHLY", 12);
      for (const std::string& v : c.EvapRates) w.Field(v, 6);
      w.EndLine();
      break;
    case EVAP_TEMPERATURE:
      // TEMPERATURE has no parameters, so the whole line, trailing blank included, is added as a
      // literal.
      w.Lines.Add("TEMPERATURE ");
      break;
    default:
      break;
  }
  // RECOVERY and its pattern are joined into one line by Lines.Add, so the tab preference does not
  // apply to this line.
  if (!c.RecoveryPattern.empty()) w.Lines.Add("RECOVERY     " + QuotedIfBlank(c.RecoveryPattern));
  if (c.EvapDryOnly) w.Field("DRY_ONLY", 12).Field("YES").EndLine();
}

void WriteTemperature(TSectionWriter& w) {
  const TClimatology& c = w.Project.Climatology;
  // A TempSource of 0 writes nothing. Otherwise the wind, snowmelt and ADC lines are always
  // written, whatever the source.
  if (c.TempSource == 0) return;
  w.Header("[TEMPERATURE]");
  // An empty series or file name writes no source line, but the lines after it are still written.
  if (c.TempSource == 1 && !c.TempSeries.empty()) w.Field("TIMESERIES  ").Field(c.TempSeries).EndLine();
  if (c.TempSource == 2 && !c.TempFile.empty()) {
    w.Field("FILE        ").Field(w.FileName(c.TempFile));
    if (!c.TempFileStart.empty()) w.Field(c.TempFileStart, 10);
    w.EndLine();
  }
  // A WindType of 1 gives monthly speeds; any other value writes FILE.
  if (c.WindType == 1) {
    w.Field("WINDSPEED   ").Field("MONTHLY   ");
    for (const std::string& v : c.WindSpeeds) w.Field(v);
    w.EndLine();
  } else {
    w.Field("WINDSPEED   ").Field("FILE").EndLine();
  }
  w.Field("SNOWMELT              ");
  for (const std::string& v : c.SnowMelt) w.Field(v);
  w.EndLine();
  w.Field("ADC         ").Field("IMPERVIOUS");
  for (const std::string& v : c.AdcImperv) w.Field(v);
  w.EndLine();
  w.Field("ADC         ").Field("PERVIOUS  ");
  for (const std::string& v : c.AdcPerv) w.Field(v);
  w.EndLine();
}

void WriteSubcatchments(TSectionWriter& w) {
  const TItemList& list = w.Project.Lists[ocSubcatch];
  if (list.Empty()) return;
  // The three rows that start with ";;" are column captions and rules; their widths match the
  // field widths used below.
  w.Header("[SUBCATCHMENTS]");
  w.Row({";;              ", "                ", "                ", "Área    ", "Porcent.", "Anchura ", "Pend.   ",
         "Longitud", "Capa de "});
  w.Row({";;Nombre        ", "Pluviómetro     ", "Salida          ", "Total   ", "Imperm. ", "Width   ", "Porcent.",
         "Cuneta  ", "Nieve   "});
  w.Row({";;--------------", "----------------", "----------------", "--------", "--------", "--------", "--------",
         "--------", "--------"});
  for (int i = 0; i < list.Count(); ++i) {
    const TSubcatch& s = *w.Project.SubcatchAt(ocSubcatch, i);
    const auto& p = s.Props;
    w.Description(p[COMMENT_INDEX]);
    if (w.WriteKept(s, list.Text(i))) continue;
    w.Field(list.Text(i), 16)
        .Field(p[SUBCATCH_RAINGAGE_INDEX], 16)
        .Field(p[SUBCATCH_OUTLET_INDEX], 16)
        .Field(p[SUBCATCH_AREA_INDEX], 8)
        .Field(p[SUBCATCH_IMPERV_INDEX], 8)
        .Field(p[SUBCATCH_WIDTH_INDEX], 8)
        .Field(p[SUBCATCH_SLOPE_INDEX], 8)
        .Field(p[SUBCATCH_CURBLENGTH_INDEX], 8)
        .Field(p[SUBCATCH_SNOWPACK_INDEX], 16)
        .EndLine();
  }
}

// SUBAREAS has no description lines, because the description was already written under
// SUBCATCHMENTS.
void WriteSubareas(TSectionWriter& w) {
  const TItemList& list = w.Project.Lists[ocSubcatch];
  if (list.Empty()) return;
  w.Header("[SUBAREAS]");
  w.Row({";;Subcuenca     ", "n Imperm. ", "n Perm.   ", "S Imperm. ", "S Perm.   ", "% Sin A/D ", "Encauzam. ",
         "% Encauzam."});
  w.Row({";;--------------", "----------", "----------", "----------", "----------", "----------", "----------",
         "-----------"});
  for (int i = 0; i < list.Count(); ++i) {
    const TSubcatch& s = *w.Project.SubcatchAt(ocSubcatch, i);
    if (w.WriteKept(s, list.Text(i))) continue;
    const auto& p = s.Props;
    w.Field(list.Text(i), 16);
    // Props 11 to 16 hold the six fixed subarea fields, and 16 is the routing target.
    for (int k = 11; k <= 16; ++k) w.Field(p[k], 10);
    // The routed percent, p[17], is written only when the routing target is not OUTLET.
    if (!SameText(p[16], "OUTLET")) w.Field(p[17], 10);
    w.EndLine();
  }
}

void WriteInfiltration(TSectionWriter& w) {
  const TItemList& list = w.Project.Lists[ocSubcatch];
  if (list.Empty()) return;
  const std::string& model = w.Project.Options.Props[INFILTRATION_INDEX];
  w.Header("[INFILTRATION]");
  // The number of parameters written for each subcatchment comes from the infiltration model. A
  // model with no case below gets no caption rows, but its rows are still written.
  const int count = InfilParamCount(model);
  if (SameText(model, "HORTON") || SameText(model, "MODIFIED_HORTON")) {
    w.Row({";;Subcuenca     ", "Tasa Máx. ", "Tasa Mín. ", "Disminuc. ", "Tiempo Sec", "Máx Infil."});
    w.Row({";;--------------", "----------", "----------", "----------", "----------", "----------"});
  } else if (SameText(model, "GREEN_AMPT") || SameText(model, "MODIFIED_GREEN_AMPT")) {
    w.Row({";;Subcuenca     ", "Succión   ", "Cond. Hid.", "Déficit In"});
    w.Row({";;--------------", "----------", "----------", "----------"});
  } else if (SameText(model, "CURVE_NUMBER")) {
    w.Row({";;Subcuenca     ", "Nº Curva  ", "Cond. Hid.", "Tiempo Sec"});
    w.Row({";;--------------", "----------", "----------", "----------"});
  }
  for (int i = 0; i < list.Count(); ++i) {
    const TSubcatch* s = w.Project.SubcatchAt(ocSubcatch, i);
    if (w.WriteKept(*s, list.Text(i))) continue;
    w.Field(list.Text(i), 16);
    // This reads the first count entries of InfilParams, so the list must hold at least as many
    // entries as the model needs.
    for (int k = 0; k < count; ++k) w.Field(s->InfilParams[k], 10);
    w.EndLine();
  }
}

void WriteAquifers(TSectionWriter& w) {
  const TItemList& list = w.Project.Lists[ocAquifer];
  if (list.Empty()) return;
  w.Header("[AQUIFERS]");
  w.Row({";;              ", "Poro- ", "Punto ", "Capac.", "Cond. ", "Pend. ", "Pend. ", "Evap. ", "Evap. ", "Pérd. ",
         "Cota  ", "Nivel ", "Humed."});
  w.Row({";;Nombre        ", "sidad ", "March.", "Campo ", "Hid.  ", "Cond. ", "Tens. ", "Sup.  ", "Inf.  ", "Inf.  ",
         "Fondo ", "Freát.", "Sup.  "});
  w.Row({";;--------------", "------", "------", "------", "------", "------", "------", "------", "------", "------",
         "------", "------", "------"});
  for (int i = 0; i < list.Count(); ++i) {
    const TAquifer& aquifer = *w.Project.ObjectAt<TAquifer>(ocAquifer, i);
    if (w.WriteKept(aquifer, list.Text(i))) continue;
    w.Field(list.Text(i), 16);
    // Every aquifer property is written in a field 6 wide, in stored order.
    for (const std::string& v : aquifer.Props) w.Field(v, 6);
    w.EndLine();
  }
}

void WriteGroundwater(TSectionWriter& w) {
  // The section follows the aquifer list: it is left out when there are no aquifers, even if
  // subcatchments hold groundwater parameters.
  if (w.Project.Lists[ocAquifer].Empty()) return;
  w.Header("[GROUNDWATER]");
  w.Row({";;              ", "                ", "                ", "Cota  ", "      ", "      ", "      ", "      ",
         "      ", "Prof. ", "Nivel "});
  w.Row({";;Subcuenca     ", "Acuífero        ", "Node            ", "Super.", "A1    ", "B1    ", "A2    ", "B2    ",
         "A3    ", "Fija  ", "F. Sub"});
  w.Row({";;--------------", "----------------", "----------------", "------", "------", "------", "------", "------",
         "------", "------", "------"});
  const TItemList& list = w.Project.Lists[ocSubcatch];
  for (int i = 0; i < list.Count(); ++i) {
    const TStringList& gw = w.Project.SubcatchAt(ocSubcatch, i)->GwParams;
    // A subcatchment whose GwParams has fewer than two entries has no groundwater line. gw[0] and
    // gw[1] fill the two 16-wide columns, which are captioned aquifer and node.
    if (gw.size() < 2) continue;
    w.Field(list.Text(i), 16).Field(gw[0], 16).Field(gw[1], 16);
    for (std::size_t k = 2; k < gw.size(); ++k) w.Field(gw[k], 6);
    w.EndLine();
  }
}

void WriteGroundwaterFlows(TSectionWriter& w) {
  const TItemList& list = w.Project.Lists[ocSubcatch];
  bool any = false;
  // The scan stops at the first subcatchment that has either expression; with none, the section is
  // not written.
  for (int i = 0; i < list.Count() && !any; ++i) {
    const TSubcatch* s = w.Project.SubcatchAt(ocSubcatch, i);
    any = !s->GwLateralExpr.empty() || !s->GwDeepExpr.empty();
  }
  if (!any) return;
  w.Header("[GWF]");
  w.Row({";;Subcuenca     ", "Flujo     ", "Expresión"});
  w.Row({";;--------------", "----------", "----------"});
  for (int i = 0; i < list.Count(); ++i) {
    const TSubcatch* s = w.Project.SubcatchAt(ocSubcatch, i);
    // The expression is written with Raw, not Field, after the name and the flow kind. A
    // subcatchment can have two lines here, one LATERAL and one DEEP.
    if (!s->GwLateralExpr.empty()) w.Field(list.Text(i), 16).Field("LATERAL", 10).Raw(s->GwLateralExpr).EndLine();
    if (!s->GwDeepExpr.empty()) w.Field(list.Text(i), 16).Field("DEEP", 10).Raw(s->GwDeepExpr).EndLine();
  }
}

void WriteSnowpacks(TSectionWriter& w) {
  const TItemList& list = w.Project.Lists[ocSnowpack];
  if (list.Empty()) return;
  w.Header("[SNOWPACKS]");
  for (int i = 0; i < list.Count(); ++i) {
    const TSnowpack& pack = *w.Project.ObjectAt<TSnowpack>(ocSnowpack, i);
    const std::string& id = list.Text(i);
    if (w.WriteKept(pack, id)) continue;
    const auto& p = pack.Props;
    // Each pack takes four lines. On the PLOWABLE line, p[2] to p[7] come first and p[1] comes
    // last.
    w.Field(id, 16).Field("PLOWABLE  ");
    for (int k = 2; k <= 7; ++k) w.Field(p[k], 10);
    w.Field(p[1], 10).EndLine();
    w.Field(id, 16).Field("IMPERVIOUS");
    for (int k = 9; k <= 15; ++k) w.Field(p[k], 10);
    w.EndLine();
    w.Field(id, 16).Field("PERVIOUS  ");
    for (int k = 16; k <= 22; ++k) w.Field(p[k], 10);
    w.EndLine();
    w.Field(id, 16).Field("REMOVAL   ");
    for (int k = 23; k <= 28; ++k) w.Field(p[k], 10);
    // p[29] ends the REMOVAL line with no field width.
    w.Field(p[29]).EndLine();
  }
}

void WriteHydrographs(TSectionWriter& w) {
  static constexpr std::string_view months[13] = {"All", "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  static constexpr std::string_view responses[3] = {"Short", "Medium", "Long"};
  const TItemList& list = w.Project.Lists[ocUnitHydrograph];
  if (list.Empty()) return;
  w.Header("[HYDROGRAPHS]");
  w.Row({";;              ", "Pluviómetro/    "});
  w.Row({";;Nombre        ", "Mes             ", "Respuesta", "R       ", "T       ", "K       ", "IA_max  ",
         "IA_rec  ", "IA_ini  "});
  w.Row({";;--------------", "----------------", "--------", "--------", "--------", "--------", "--------",
         "--------", "--------"});
  // A blank value is written as "0", so a row written for a month and response always has all six
  // values.
  auto value = [](const std::string& s) -> std::string_view { return IsBlankText(s) ? "0" : std::string_view(s); };
  for (int i = 0; i < list.Count(); ++i) {
    const THydrograph* h = w.Project.ObjectAt<THydrograph>(ocUnitHydrograph, i);
    const std::string& id = list.Text(i);
    if (w.WriteKept(*h, id)) continue;
    // The first line of each hydrograph holds only its name and rain gage.
    w.Field(id, 16).Field(h->RainGage, 16).EndLine();
    // 13 months times 3 responses allows up to 39 rows; a row is skipped when R, T and K are all
    // blank, even if its IA values are given.
    for (int m = 0; m < 13; ++m) {
      for (int r = 0; r < 3; ++r) {
        const auto& uh = h->UhParams[m][r];
        if (IsBlankText(uh[0]) && IsBlankText(uh[1]) && IsBlankText(uh[2])) continue;
        w.Field(id, 16).Field(months[m], 16).Field(responses[r], 8);
        for (const std::string& v : uh) w.Field(value(v), 8);
        for (const std::string& v : h->IaParams[m][r]) w.Field(value(v), 8);
        w.EndLine();
      }
    }
  }
  // The blank line after the section is written only when there is at least one hydrograph.
  w.Lines.Add("");
}

}  // namespace nimb
