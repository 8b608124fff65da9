// Readers of the general settings and hydrology sections: options, report,
// interface files, rain gages, climate, subcatchments and what belongs to
// them, aquifers, snow packs and unit hydrographs.
#include <algorithm>
#include <cmath>

#include "inputfile/Uimport_context.h"
#include "model/Udates.h"

namespace nimb {

namespace {

// The largest time option given as a number of hours (a century).
constexpr double MAX_OPTION_HOURS = 24.0 * 36525.0;

// Checks and rewrites the value of one option; 0 or an error code.
int CheckOptionValue(TReadContext& ctx, int index, std::string& value) {
  // number and date only receive parse results; value is the only output, and ReadOptionData
  // stores it only when this returns 0, so a refused value leaves the option as it was.
  double number = 0.0;
  TDateTime date = 0.0;
  switch (index) {
    // The three old abbreviations become the current names by position, e.g. "KW" becomes
    // "KINWAVE"; any other word passes unchecked. NONE never reaches here, because ReadOptionData
    // handles it first.
    case ROUTING_MODEL_INDEX: {
      static const std::vector<std::string_view> oldNames = {"UF", "KW", "DW"};
      static const char* const newNames[] = {"STEADY", "KINWAVE", "DYNWAVE"};
      int k = FindKeyword(value, oldNames, 3);
      if (k >= 0) value = newNames[k];
      return 0;
    }
    // The normalised date text is what gets stored, and only when StrToDate accepts it.
    case START_DATE_INDEX:
    case REPORT_START_DATE_INDEX:
    case END_DATE_INDEX:
      value = NormaliseDate(value);
      return StrToDate(value, date) ? 0 : LogInputError(ctx, errDateTime);
    case START_TIME_INDEX:
    case REPORT_START_TIME_INDEX:
    case END_TIME_INDEX:
      // A clock time, or a plain number of hours (settled with the dates).
      if (StrToTime(value, date)) return 0;
      // A plain number passes only within 0 to MAX_OPTION_HOURS (876,600). It is kept as written,
      // e.g. "6.5" stays "6.5".
      return ParseDouble(value, number) && number >= 0.0 && number <= MAX_OPTION_HOURS ? 0
                                                                                        : LogInputError(ctx, errDateTime);
    case SWEEP_START_INDEX:
    case SWEEP_END_INDEX:
      value = NormaliseDate(value);
      // Sweep dates carry only month and day, so a year is appended just for the check. The stored
      // text has no year.
      return StrToDate(value + "/1947", date) ? 0 : LogInputError(ctx, errDateTime);
    case REPORT_STEP_INDEX:
    case WET_STEP_INDEX:
    case DRY_STEP_INDEX:
      // A negative result from HoursFromText means the text could not be read. A readable step is
      // kept as written.
      return HoursFromText(value) < 0.0 ? LogInputError(ctx, errTimeStep) : 0;
    // A plain number is taken as seconds and kept. Other text is converted with HoursFromText
    // times 86400 and rounded, e.g. a result of 0.0005 gives "43". The negated test also refuses
    // NaN, and isfinite refuses overflow.
    case ROUTING_STEP_INDEX: {
      if (ParseDouble(value, number)) return 0;
      double seconds = HoursFromText(value) * 86400.0;
      if (!(seconds > 0.0) || !std::isfinite(seconds)) return LogInputError(ctx, errTimeStep);
      value = FormatFixed(seconds, 0);
      return 0;
    }
    case INERTIAL_DAMPING_INDEX:
      // A numeric value maps to a word: nonzero gives PARTIAL and zero gives NONE. A word passes
      // unchanged.
      if (ParseDouble(value, number)) value = number != 0.0 ? "PARTIAL" : "NONE";
      return 0;
    case VARIABLE_STEP_INDEX:
      // Stored as a whole number of hundredths, e.g. "0.75" becomes "75". Unreadable text, or a
      // product that overflows, becomes "0".
      number = ParseDouble(value, number) ? std::nearbyint(100.0 * number) : 0.0;
      value = std::isfinite(number) ? FormatFixed(number, 0) : "0";
      return 0;
    case LENGTHEN_STEP_INDEX:
    case MIN_SURFAREA_INDEX:
    case MIN_SLOPE_INDEX:
      // Zero, negative or unreadable values become "0" instead of logging an error.
      if (!ParseDouble(value, number) || number <= 0.0) value = "0";
      return 0;
    case NORMAL_FLOW_LIMITED_INDEX:
      // The old YES/NO forms are mapped: NO gives SLOPE and YES gives FROUDE. Anything else is an
      // error and the option keeps its earlier value.
      if (SameText(value, "NO") || SameText(value, "SLOPE"))
        value = "SLOPE";
      else if (SameText(value, "YES") || SameText(value, "FROUDE"))
        value = "FROUDE";
      else if (SameText(value, "BOTH"))
        value = "BOTH";
      else
        return LogInputError(ctx, errKeyword, value);
      return 0;
    case COMPATIBILITY_INDEX:
      // The stored value is always "4", whatever the file gives.
      value = "4";
      return 0;
    case FORCE_MAIN_EQN_INDEX:
    case LINK_OFFSETS_INDEX: {
      static const char* const equations[] = {"H-W", "D-W"};
      static const char* const offsets[] = {"DEPTH", "ELEVATION"};
      // The value is replaced by the first of the two words that StartsText pairs it with, so the
      // stored text is one of them. When neither matches, errKeyword is logged.
      const char* const* words = index == FORCE_MAIN_EQN_INDEX ? equations : offsets;
      for (int k = 0; k < 2; ++k)
        if (StartsText(words[k], value)) {
          value = words[k];
          return 0;
        }
      return LogInputError(ctx, errKeyword, value);
    }
    case IGNORE_RAINFALL_INDEX:
    case IGNORE_SNOWMELT_INDEX:
    case IGNORE_GWATER_INDEX:
    case IGNORE_ROUTING_INDEX:
    case IGNORE_QUALITY_INDEX:
      // Only YES or NO is accepted, letter case ignored, and it is stored in upper case.
      if (!SameText(value, "YES") && !SameText(value, "NO")) return LogInputError(ctx, errKeyword, value);
      value = UpperCase(value);
      return 0;
    default:
      return 0;
  }
}

}  // namespace

int ReadOptionData(TReadContext& ctx) {
  // A keyword without value, and the engine's temporary folder (the
  // program always gives its own), are not part of the options.
  if (ctx.Ntoks() < 2 || SameText(ctx.Tok(0), "TEMPDIR")) {
    // KeepWhole marks the line as not held by the model. It is reported as read in part, not as an
    // error.
    ctx.KeepWhole(ctx.Tok(0));
    return 0;
  }
  // An unknown keyword is an error and leaves every option untouched.
  int index = FindKeyword(ctx.Tok(0), OptionKeywords, MAXOPTIONS, 17);
  if (index < 0) return LogInputError(ctx, errKeyword, ctx.Tok(0));
  TOptions& options = ctx.Project.Options;
  // NONE does not change the routing model; it switches routing off through the IGNORE_ROUTING
  // option instead.
  if (index == ROUTING_MODEL_INDEX && SameText(ctx.Tok(1), "NONE")) {
    options.Props[IGNORE_ROUTING_INDEX] = "YES";
    return 0;
  }
  // The check works on a copy, so a failed value cannot overwrite what earlier lines stored.
  std::string value = ctx.Tok(1);
  int err = CheckOptionValue(ctx, index, value);
  if (err == 0) options.Props[index] = value;
  return err;
}

int ReadReportData(TReadContext& ctx) {
  TOptions& options = ctx.Project.Options;
  const std::string& keyword = ctx.Tok(0);
  // Any second token other than YES, including a missing one, gives NO for CONTROLS and INPUT.
  bool yes = ctx.Ntoks() > 1 && SameText(ctx.Tok(1), "YES");
  if (SameText(keyword, "CONTROLS"))
    options.Props[REPORT_CONTROLS_INDEX] = yes ? "YES" : "NO";
  else if (SameText(keyword, "INPUT"))
    options.Props[REPORT_INPUT_INDEX] = yes ? "YES" : "NO";
  else if (ctx.Project.ReportSelection.ReadLine(ctx.Tokens))
    ctx.UseTokens(ctx.Ntoks() - 1);
  else
    ctx.KeepWhole(keyword);
  return 0;
}

int ReadFileData(TReadContext& ctx) {
  if (ctx.Ntoks() < 3) return LogInputError(ctx, errTooFewItems);
  // A statement is three items; one of more is kept as it stands rather
  // than read in part.
  if (ctx.Ntoks() > 3) {
    ctx.KeepWhole(ctx.Tok(3));
    return 0;
  }
  // The line is rebuilt from its first two tokens and the file name in quotes. A name without a
  // folder gets the input file's folder, as WithInputFolder does.
  ctx.Project.IfaceFiles.push_back(ctx.Tok(0) + " " + ctx.Tok(1) + " \"" + WithInputFolder(ctx, ctx.Tok(2)) + "\"");
  return 0;
}

int ReadRaingageData(TReadContext& ctx) {
  int n = ctx.Ntoks();
  if (n < 2) return LogInputError(ctx, errTooFewItems);
  TProject& project = ctx.Project;
  // Duplicates are found through the project's rain gage list, as rain gages have no TIdIndex.
  if (project.Lists[ocRainGage].IndexOf(ctx.Tok(0)) >= 0) return LogInputError(ctx, errDuplicate, ctx.Tok(0));
  TRaingage& gage = project.AddRaingage(ctx.Tok(0));
  project.CategoryHasItems[ocRainGage] = true;
  ctx.SetLineObject(&gage, true);
  // The comment lines gathered before this line go to the new gage.
  gage.Props.Set(COMMENT_INDEX, ctx.PendingComment);
  static const std::vector<std::string_view> sources = {"TIMESERIES", "FILE"};
  // In the old layout, token 1 names the source. In the newer one, tokens 1..3 are format values
  // and token 4 names the source, e.g. "G1 INTENSITY 0:15 1.0 TIMESERIES TS1" stores three format
  // items and the series TS1.
  int oldSource = FindKeyword(ctx.Tok(1), sources, 4);
  if (oldSource == 0) {
    gage.Props.Set(GAGE_DATA_SOURCE, "TIMESERIES");
    CopyTokens(ctx, 2, 2, gage.Props, GAGE_SERIES_NAME);
    CopyTokens(ctx, 3, 4, gage.Props, GAGE_DATA_FORMAT);
  } else if (oldSource == 1) {
    gage.Props.Set(GAGE_DATA_SOURCE, "FILE");
    CopyTokens(ctx, 2, 3, gage.Props, GAGE_FILE_NAME);
  } else {
    CopyTokens(ctx, 1, 3, gage.Props, GAGE_DATA_FORMAT);
    // When the source keyword is missing or unknown, the gage source stays unset and no error is
    // logged.
    int source = n > 4 ? FindKeyword(ctx.Tok(4), sources, 4) : -1;
    if (source == 0) {
      gage.Props.Set(GAGE_DATA_SOURCE, "TIMESERIES");
      CopyTokens(ctx, 5, 5, gage.Props, GAGE_SERIES_NAME);
    } else if (source == 1) {
      gage.Props.Set(GAGE_DATA_SOURCE, "FILE");
      if (n > 5) gage.Props.Set(GAGE_FILE_NAME, WithInputFolder(ctx, ctx.Tok(5)));
      CopyTokens(ctx, 6, 7, gage.Props, GAGE_STATION_NAME);
    }
  }
  return 0;
}

int ReadEvaporationData(TReadContext& ctx) {
  static const std::vector<std::string_view> keywords = {"CONSTANT", "TIMESERIES", "FILE",       "MONTHLY",
                                                         "RECOVERY", "TEMPERATURE", "DRY_ONLY"};
  constexpr int RECOVERY = 4;
  constexpr int DRY_ONLY = 6;
  int k = FindKeyword(ctx.Tok(0), keywords, 4);
  if (k < 0) return LogInputError(ctx, errKeyword, ctx.Tok(0));
  // Only TEMPERATURE may come without a value; every other keyword needs token 1.
  if (k != EVAP_TEMPERATURE && ctx.Ntoks() < 2) return LogInputError(ctx, errTooFewItems);
  TClimatology& climate = ctx.Project.Climatology;
  if (k == DRY_ONLY) {
    if (!SameText(ctx.Tok(1), "YES") && !SameText(ctx.Tok(1), "NO")) return LogInputError(ctx, errKeyword, ctx.Tok(1));
    climate.EvapDryOnly = SameText(ctx.Tok(1), "YES");
    return 0;
  }
  // EvapType takes the keyword's position in the list. RECOVERY sets only the pattern, and
  // DRY_ONLY has returned already.
  if (k != RECOVERY) climate.EvapType = k;
  switch (k) {
    // CONSTANT gives every entry of EvapRates the same text.
    case EVAP_CONSTANT: climate.EvapRates.fill(ctx.Tok(1)); break;
    case EVAP_TIMESERIES: climate.EvapSeries = ctx.Tok(1); break;
    // The twelve values after FILE are optional. Missing ones leave the earlier coefficients in
    // place.
    case EVAP_FILE: CopyTokens(ctx, 1, 12, climate.PanCoeffs, 0); break;
    case EVAP_MONTHLY: CopyTokens(ctx, 1, 12, climate.EvapRates, 0); break;
    case RECOVERY: climate.RecoveryPattern = ctx.Tok(1); break;
    default: break;
  }
  return 0;
}

int ReadTemperatureData(TReadContext& ctx) {
  static const std::vector<std::string_view> keywords = {"TIMESERIES", "FILE", "WINDSPEED", "SNOWMELT", "ADC"};
  int n = ctx.Ntoks();
  if (n < 2) return LogInputError(ctx, errTooFewItems);
  int k = FindKeyword(ctx.Tok(0), keywords, std::string_view("TIMESERIES").size());
  if (k < 0) return LogInputError(ctx, errKeyword, ctx.Tok(0));
  TClimatology& climate = ctx.Project.Climatology;
  switch (k) {
    case 0:
      // TempSource is 1 for a time series and 2 for a file. The file's start date, token 2, is
      // optional.
      climate.TempSource = 1;
      climate.TempSeries = ctx.Tok(1);
      break;
    case 1:
      climate.TempSource = 2;
      climate.TempFile = WithInputFolder(ctx, ctx.Tok(1));
      if (n > 2) climate.TempFileStart = ctx.Tok(2);
      break;
    case 2:
      if (SameText(ctx.Tok(1), "MONTHLY")) {
        // MONTHLY needs twelve speeds in tokens 2..13, hence at least 14 tokens. FILE takes no
        // values.
        if (n < 14) return LogInputError(ctx, errTooFewItems);
        climate.WindType = 1;
        CopyTokens(ctx, 2, 13, climate.WindSpeeds, 0);
      } else if (SameText(ctx.Tok(1), "FILE")) {
        climate.WindType = 0;
      } else {
        return LogInputError(ctx, errKeyword, ctx.Tok(1));
      }
      break;
    case 3:
      // SNOWMELT needs six values, tokens 1..6.
      if (n < 7) return LogInputError(ctx, errTooFewItems);
      CopyTokens(ctx, 1, 6, climate.SnowMelt, 0);
      break;
    default:
      // ADC needs the surface word and ten values, tokens 2..11, hence at least 12 tokens.
      if (n < 12) return LogInputError(ctx, errTooFewItems);
      if (SameText(ctx.Tok(1), "IMPERVIOUS"))
        CopyTokens(ctx, 2, 11, climate.AdcImperv, 0);
      else if (SameText(ctx.Tok(1), "PERVIOUS"))
        CopyTokens(ctx, 2, 11, climate.AdcPerv, 0);
      else
        return LogInputError(ctx, errKeyword, ctx.Tok(1));
      break;
  }
  return 0;
}

int ReadSubcatchmentData(TReadContext& ctx) {
  // Eight tokens are the ID and seven values. The snow pack, token 8, is optional.
  if (ctx.Ntoks() < 8) return LogInputError(ctx, errTooFewItems);
  // Later lines find subcatchments through SubcatchLookup, so it is also used here to refuse a
  // second one of the same ID.
  if (ctx.SubcatchLookup.Find(ctx.Tok(0))) return LogInputError(ctx, errDuplicate, ctx.Tok(0));
  TProject& project = ctx.Project;
  TSubcatch& s = project.AddSubcatch(ctx.Tok(0));
  project.CategoryHasItems[ocSubcatch] = true;
  ctx.SetLineObject(&s, true);
  ctx.SubcatchLookup.Add(&s);
  s.Props.Set(COMMENT_INDEX, ctx.PendingComment);
  static const int props[] = {SUBCATCH_RAINGAGE_INDEX, SUBCATCH_OUTLET_INDEX, SUBCATCH_AREA_INDEX,
                              SUBCATCH_IMPERV_INDEX,   SUBCATCH_WIDTH_INDEX,  SUBCATCH_SLOPE_INDEX,
                              SUBCATCH_CURBLENGTH_INDEX, SUBCATCH_SNOWPACK_INDEX};
  // Token t goes to props[t - 1]. The bound t <= 8 keeps the index inside the eight-entry table,
  // so tokens after 8 stay unread.
  for (int t = 1; t < ctx.Ntoks() && t <= 8; ++t) s.Props.Set(props[t - 1], ctx.Tok(t));
  return 0;
}

int ReadSubareaData(TReadContext& ctx) {
  int err = 0;
  TSubcatch* s = FindLineObject(ctx, ctx.SubcatchLookup, 7, errSubcatch, err);
  if (!s) return err;
  // Tokens 1..7 land in Props from index 11 on.
  CopyTokens(ctx, 1, 7, s->Props, 11);
  return 0;
}

int ReadInfiltrationData(TReadContext& ctx) {
  int err = 0;
  TSubcatch* s = FindLineObject(ctx, ctx.SubcatchLookup, 1, errSubcatch, err);
  if (!s) return err;
  // All given parameters are stored. The next line then sets LastTokenRead outright instead of
  // taking the maximum, e.g. with 6 tokens and a model of 3 parameters, tokens 4 and 5 count as
  // unused.
  CopyTokens(ctx, 1, MAXINFILPROPS, s->InfilParams, 0);
  // Only the parameters of the project's model are written back.
  ctx.LastTokenRead = std::min(InfilParamCount(ctx.Project.Options.Props[INFILTRATION_INDEX]), ctx.Ntoks() - 1);
  return 0;
}

int ReadAquiferData(TReadContext& ctx) {
  // Thirteen tokens are the ID and twelve values, stored from Props index 0.
  if (ctx.Ntoks() < 13) return LogInputError(ctx, errTooFewItems);
  if (ctx.Project.Lists[ocAquifer].IndexOf(ctx.Tok(0)) >= 0) return LogInputError(ctx, errDuplicate, ctx.Tok(0));
  TAquifer& aquifer = ctx.Project.AddDataObject<TAquifer>(ocAquifer, ctx.Tok(0));
  ctx.Project.CategoryHasItems[ocAquifer] = true;
  ctx.SetLineObject(&aquifer, true);
  CopyTokens(ctx, 1, 12, aquifer.Props, 0);
  return 0;
}

int ReadGroundwaterData(TReadContext& ctx) {
  int err = 0;
  TSubcatch* s = FindLineObject(ctx, ctx.SubcatchLookup, 1, errSubcatch, err);
  if (!s) return err;
  // Every token after the ID is stored as given, with no count checked. The subcatchment's
  // groundwater flag is then set to YES.
  s->GwParams.assign(ctx.Tokens.begin() + 1, ctx.Tokens.end());
  ctx.UseTokens(ctx.Ntoks() - 1);
  s->Props.Set(SUBCATCH_GWATER_INDEX, "YES");
  return 0;
}

int ReadGwfData(TReadContext& ctx) {
  static const std::vector<std::string_view> kinds = {"LATERAL", "DEEP"};
  if (ctx.Ntoks() < 3) return LogInputError(ctx, errTooFewItems);
  int err = 0;
  TSubcatch* s = FindLineObject(ctx, ctx.SubcatchLookup, 3, errSubcatch, err);
  if (!s) return err;
  int kind = FindKeyword(ctx.Tok(1), kinds, 4);
  if (kind < 0) return LogInputError(ctx, errKeyword, ctx.Tok(1));
  (kind == 0 ? s->GwLateralExpr : s->GwDeepExpr) = Trim(TextAfterTokens(ctx.DataText, 2));
  ctx.UseTokens(ctx.Ntoks() - 1);
  return 0;
}

int ReadSnowpackData(TReadContext& ctx) {
  static const std::vector<std::string_view> keywords = {"PLOWABLE", "IMPERVIOUS", "PERVIOUS", "REMOVAL"};
  int n = ctx.Ntoks();
  if (n < 8) return LogInputError(ctx, errTooFewItems);
  int k = FindKeyword(ctx.Tok(1), keywords, 7);
  if (k < 0) return LogInputError(ctx, errKeyword, ctx.Tok(1));
  // The pack is found or made before the per-keyword length check, so a short PLOWABLE line still
  // creates it.
  TSnowpack& pack = FindOrAddObject<TSnowpack>(ctx, ocSnowpack, ctx.Tok(0));
  // PLOWABLE, IMPERVIOUS and PERVIOUS need nine tokens. REMOVAL needs eight, and its last value
  // may be missing.
  if (k < 3 && n < 9) return LogInputError(ctx, errTooFewItems);
  switch (k) {
    case 0:
      // Tokens 2..7 go to Props 2..7 and token 8 to Props[1]. The other keywords put tokens 2..8
      // at Props 9, 16 and 23.
      CopyTokens(ctx, 2, 7, pack.Props, 2);
      pack.Props[1] = ctx.Tok(8);
      break;
    case 1: CopyTokens(ctx, 2, 8, pack.Props, 9); break;
    case 2: CopyTokens(ctx, 2, 8, pack.Props, 16); break;
    default: CopyTokens(ctx, 2, 8, pack.Props, 23); break;
  }
  return 0;
}

int ReadHydrographData(TReadContext& ctx) {
  static const std::vector<std::string_view> months = {"All", "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  static const std::vector<std::string_view> responses = {"Short", "Medium", "Long"};
  int n = ctx.Ntoks();
  if (n < 2) return LogInputError(ctx, errTooFewItems);
  THydrograph& hydrograph = FindOrAddObject<THydrograph>(ctx, ocUnitHydrograph, ctx.Tok(0));
  // A two-token line only names the hydrograph's rain gage.
  if (n == 2) {
    hydrograph.RainGage = ctx.Tok(1);
    return 0;
  }
  if (n < 6) return LogInputError(ctx, errTooFewItems);
  // Month index 0 is "All" and 1..12 are January to December.
  int month = FindKeyword(ctx.Tok(1), months, 3);
  if (month < 0) return LogInputError(ctx, errKeyword, ctx.Tok(1));
  int response = FindKeyword(ctx.Tok(2), responses, 3);
  if (response >= 0) {
    // Tokens 3..5 fill the three values of one response, and tokens 6..8 its optional abstraction
    // values.
    CopyTokens(ctx, 3, 5, hydrograph.UhParams[month][response], 0);
    CopyTokens(ctx, 6, 8, hydrograph.IaParams[month][response], 0);
    return 0;
  }
  // Without a response word, tokens 2..10 are three triples, for short, medium and long. Tokens
  // 11..13 give one abstraction set that all three share. For example, "UH1 Jan 0.1 1 2 0.2 3 4
  // 0.3 5 6" gives short 0.1 1 2 and long 0.3 5 6.
  if (n < 11) return LogInputError(ctx, errTooFewItems);
  std::array<std::string, 3> abstraction;
  CopyTokens(ctx, 11, 13, abstraction, 0);
  for (int r = 0; r < 3; ++r) {
    CopyTokens(ctx, 2 + 3 * r, 4 + 3 * r, hydrograph.UhParams[month][r], 0);
    hydrograph.IaParams[month][r] = abstraction;
  }
  return 0;
}

}  // namespace nimb
