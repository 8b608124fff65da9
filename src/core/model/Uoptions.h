// The analysis options and the climate data of a project.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace nimb {

constexpr int MAXOPTIONS = 40;

enum : int {
  FLOW_UNITS_INDEX = 0, INFILTRATION_INDEX = 1, ROUTING_MODEL_INDEX = 2,
  START_DATE_INDEX = 3, START_TIME_INDEX = 4, REPORT_START_DATE_INDEX = 5,
  REPORT_START_TIME_INDEX = 6, END_DATE_INDEX = 7, END_TIME_INDEX = 8,
  SWEEP_START_INDEX = 9, SWEEP_END_INDEX = 10, DRY_DAYS_INDEX = 11,
  REPORT_STEP_INDEX = 12, WET_STEP_INDEX = 13, DRY_STEP_INDEX = 14,
  ROUTING_STEP_INDEX = 15, ALLOW_PONDING_INDEX = 16, INERTIAL_DAMPING_INDEX = 17,
  VARIABLE_STEP_INDEX = 18, LENGTHEN_STEP_INDEX = 19, MIN_SURFAREA_INDEX = 20,
  NORMAL_FLOW_LIMITED_INDEX = 21, SKIP_STEADY_STATE_INDEX = 22, COMPATIBILITY_INDEX = 23,
  REPORT_CONTROLS_INDEX = 24, REPORT_INPUT_INDEX = 25, FORCE_MAIN_EQN_INDEX = 26,
  LINK_OFFSETS_INDEX = 27, MIN_SLOPE_INDEX = 28, IGNORE_RAINFALL_INDEX = 29,
  IGNORE_SNOWMELT_INDEX = 30, IGNORE_GWATER_INDEX = 31, IGNORE_ROUTING_INDEX = 32,
  IGNORE_QUALITY_INDEX = 33,
  // Tuning of the dynamic wave and of the control rules; their defaults are
  // empty ("not given"), and only options a project gives are written.
  MAX_TRIALS_INDEX = 34, HEAD_TOLERANCE_INDEX = 35, MINIMUM_STEP_INDEX = 36,
  SYS_FLOW_TOL_INDEX = 37, LAT_FLOW_TOL_INDEX = 38, THREADS_INDEX = 39, RULE_STEP_INDEX = 40,
};

// Option keywords in index order; entries 24 and 25 have no keyword.
extern const std::vector<std::string_view> OptionKeywords;
// The option default table.
extern const std::array<std::string, MAXOPTIONS + 1> OptionDefaults;

struct TOptions {
  TOptions() : Props(OptionDefaults) {}
  std::array<std::string, MAXOPTIONS + 1> Props;
};

// The values of the options that offer a choice, in the order the
// dialogs list them.
extern const std::array<const char*, 3> InfiltrationKeywords;  // HORTON, GREEN_AMPT, CURVE_NUMBER
extern const std::array<const char*, 3> RoutingKeywords;       // STEADY, KINWAVE, DYNWAVE
extern const std::array<const char*, 3> InertialKeywords;      // NONE, PARTIAL, FULL
extern const std::array<const char*, 3> NormalFlowKeywords;    // SLOPE, FROUDE, BOTH
extern const std::array<const char*, 2> ForceMainKeywords;     // H-W, D-W

// Index of an option keyword (whole word, letter case ignored); -1 if unknown.
int FindOptionKeyword(std::string_view keyword);

// 0 = US units, 1 = SI units, from a flow units keyword.
int MeasurementSystemOf(std::string_view flowUnits);

struct TClimatology {
  TClimatology() { Reset(); }
  void Reset();

  int TempSource = 0;
  std::string TempSeries;
  std::string TempFile;
  std::string TempFileStart;
  int EvapType = 0;
  std::string EvapSeries;
  std::array<std::string, 12> EvapRates;
  std::array<std::string, 12> PanCoeffs;
  std::string RecoveryPattern;
  // Evaporation only in periods without rain.
  bool EvapDryOnly = false;
  int WindType = 1;
  std::array<std::string, 12> WindSpeeds;
  std::array<std::string, 6> SnowMelt;
  std::array<std::string, 10> AdcImperv;
  std::array<std::string, 10> AdcPerv;
};

// Evaporation source codes of TClimatology::EvapType.
enum : int { EVAP_CONSTANT = 0, EVAP_TIMESERIES = 1, EVAP_FILE = 2, EVAP_MONTHLY = 3, EVAP_TEMPERATURE = 5 };

// The two depletion curves offered by the climatology dialog.
extern const std::array<std::string, 10> NoDepletionCurve;
extern const std::array<std::string, 10> NaturalAreaDepletionCurve;

}  // namespace nimb
