/*
 * Holds the option keyword and default tables, both indexed by the option index constants, along
 * with the choice lists and the climatology starting values. FindOptionKeyword turns a keyword
 * read from a file into its index, and that index then addresses OptionDefaults and
 * TOptions::Props alike. TClimatology::Reset puts every climate field back to its starting value,
 * using the no-depletion curve for both areas.
 */
#include "model/Uoptions.h"

#include "model/Utext.h"

namespace nimb {

// Holds MAXOPTIONS + 1 entries, one for each index. The two blank entries fill the report indexes
// 24 and 25, so every later keyword keeps its index.
const std::vector<std::string_view> OptionKeywords = {
    "FLOW_UNITS",       "INFILTRATION",      "FLOW_ROUTING",        "START_DATE",
    "START_TIME",       "REPORT_START_DATE", "REPORT_START_TIME",   "END_DATE",
    "END_TIME",         "SWEEP_START",       "SWEEP_END",           "DRY_DAYS",
    "REPORT_STEP",      "WET_STEP",          "DRY_STEP",            "ROUTING_STEP",
    "ALLOW_PONDING",    "INERTIAL_DAMPING",  "VARIABLE_STEP",       "LENGTHENING_STEP",
    "MIN_SURFAREA",     "NORMAL_FLOW_LIMITED", "SKIP_STEADY_STATE", "COMPATIBILITY",
    "",                 "",                  "FORCE_MAIN_EQUATION", "LINK_OFFSETS",
    "MIN_SLOPE",        "IGNORE_RAINFALL",   "IGNORE_SNOWMELT",     "IGNORE_GROUNDWATER",
    "IGNORE_ROUTING",   "IGNORE_QUALITY",    "MAX_TRIALS",          "HEAD_TOLERANCE",
    "MINIMUM_STEP",     "SYS_FLOW_TOL",      "LAT_FLOW_TOL",        "THREADS",
    "RULE_STEP"};

// Entry k is the default of option k, matching OptionKeywords index by index. The array size
// allows at most 41 values; if fewer were given, the rest would be empty strings.
const std::array<std::string, MAXOPTIONS + 1> OptionDefaults = {
    "LPS",      "HORTON",   "KINWAVE",  "",   "00:00:00", "",    "",        "",  "02:00:00",
    "1/1",      "12/31",    "0",        "00:15:00", "00:05:00", "01:00:00", "30", "NO", "PARTIAL",
    "75",       "0",        "0",        "BOTH", "NO", "4",    "NO",      "NO", "D-W",
    "DEPTH",    "0",        "NO",       "NO",   "NO", "NO",   "NO",
    "",         "",         "",         "",     "",   "",     ""};

const std::array<const char*, 3> InfiltrationKeywords = {"HORTON", "GREEN_AMPT", "CURVE_NUMBER"};
const std::array<const char*, 3> RoutingKeywords = {"STEADY", "KINWAVE", "DYNWAVE"};
const std::array<const char*, 3> InertialKeywords = {"NONE", "PARTIAL", "FULL"};
const std::array<const char*, 3> NormalFlowKeywords = {"SLOPE", "FROUDE", "BOTH"};
const std::array<const char*, 2> ForceMainKeywords = {"H-W", "D-W"};

// Blank entries are skipped, so an empty keyword never matches 24 or 25. Letter case is ignored:
// "flow_units" gives 0, and an unknown word gives -1.
int FindOptionKeyword(std::string_view keyword) {
  for (int i = 0; i <= MAXOPTIONS; ++i)
    if (!OptionKeywords[i].empty() && SameText(OptionKeywords[i], keyword)) return i;
  return -1;
}

int MeasurementSystemOf(std::string_view flowUnits) {
  // Only the first three letters count: "lps" or "CMS" gives 1, while "CFS" or anything else gives
  // 0. On a shorter text, substr takes what there is.
  std::string u = UpperCase(flowUnits.substr(0, 3));
  return u == "CMS" || u == "LPS" || u == "MLD" ? 1 : 0;
}

// Ten entries each, the size of AdcImperv and AdcPerv, so either curve can be assigned to them
// whole.
const std::array<std::string, 10> NoDepletionCurve = {"1.0", "1.0", "1.0", "1.0", "1.0",
                                                      "1.0", "1.0", "1.0", "1.0", "1.0"};
const std::array<std::string, 10> NaturalAreaDepletionCurve = {"0.10", "0.35", "0.53", "0.66", "0.75",
                                                               "0.82", "0.87", "0.92", "0.95", "0.98"};

void TClimatology::Reset() {
  TempSource = 0;
  TempSeries.clear();
  TempFile.clear();
  TempFileStart.clear();
  EvapType = EVAP_CONSTANT;
  EvapSeries.clear();
  EvapRates.fill("0.0");
  PanCoeffs.fill("1.0");
  RecoveryPattern.clear();
  EvapDryOnly = false;
  WindType = 1;
  WindSpeeds.fill("0.0");
  // The brace list sets all six SnowMelt entries at once.
  SnowMelt = {"34", "0.5", "0.6", "0.0", "40.0", "0.0"};
  AdcImperv = NoDepletionCurve;
  AdcPerv = NoDepletionCurve;
}

}  // namespace nimb
