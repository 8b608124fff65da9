// The objects with a place on the map: rain gages, subcatchments, nodes,
// links and map labels. Property values are texts exactly as typed or
// read; their numeric meaning is taken only where a value is used.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "map/Uvertex.h"
#include "model/Uitemlist.h"
#include "model/Uproptexts.h"

namespace nimb {

// An absent coordinate or value.
constexpr double MISSING = -1.0e10;

constexpr int MAXGAGEPROPS = 14;
constexpr int MAXSUBCATCHPROPS = 23;
constexpr int MAXNODEPROPS = 21;
constexpr int MAXLINKPROPS = 22;
constexpr int MAXINFILPROPS = 5;

using TStringList = std::vector<std::string>;
using TInfilParams = TPropTexts<MAXINFILPROPS + 1>;

// Fields shared by every object that has a results-file position and a
// map theme value.
struct TMapObject : TObject {
  std::string ID;
  int OutFileIndex = -1;
  int LegendIndex = -1;
};

struct TRaingage : TObject {
  std::string ID;
  double X = MISSING;
  double Y = MISSING;
  TPropTexts<MAXGAGEPROPS + 1> Props;
};

struct TNode;

struct TSubcatch : TMapObject {
  double X = MISSING;
  double Y = MISSING;
  TNode* OutletNode = nullptr;
  TSubcatch* OutletSubcatch = nullptr;
  TVertexList Outline;
  TPropTexts<MAXSUBCATCHPROPS + 1> Props;
  TInfilParams InfilParams;
  TStringList GwParams;
  // Custom groundwater expressions ("[GWF]"): lateral flow added to the
  // groundwater flow equation, and deep seepage in place of the aquifer's rate.
  std::string GwLateralExpr;
  std::string GwDeepExpr;
  TStringList Coverages;
  TStringList InitLoadings;
};

struct TNode : TMapObject {
  int Kind = 0;
  double X = MISSING;
  double Y = MISSING;
  TPropTexts<MAXNODEPROPS + 1> Props;
  TStringList DryWeatherInflows;
  TStringList DirectInflows;
  TStringList RdiiInflow;
  TStringList Treatments;
  TPropTexts<3> SeepParams = {"0", "0", "0"};
};

struct TLink : TMapObject {
  int Kind = 0;
  TNode* FromNode = nullptr;
  TNode* ToNode = nullptr;
  TVertexList Vertices;
  TPropTexts<MAXLINKPROPS + 1> Props;
};

struct TMapLabel : TObject {
  std::string Text;
  double X = MISSING;
  double Y = MISSING;
  TObject* Anchor = nullptr;
  std::string FontName = "Arial";
  int FontSize = 10;
  bool FontBold = false;
  bool FontItalic = false;
};

// Property indexes used by more than one unit.
enum : int {
  GAGE_DATA_FORMAT = 5, GAGE_DATA_FREQ = 6, GAGE_SNOW_CATCH = 7, GAGE_DATA_SOURCE = 8,
  GAGE_SERIES_NAME = 10, GAGE_FILE_NAME = 12, GAGE_STATION_NAME = 13, GAGE_RAIN_UNITS = 14,

  COMMENT_INDEX = 3, TAG_INDEX = 4,

  SUBCATCH_RAINGAGE_INDEX = 5, SUBCATCH_OUTLET_INDEX = 6, SUBCATCH_AREA_INDEX = 7,
  SUBCATCH_WIDTH_INDEX = 8, SUBCATCH_SLOPE_INDEX = 9, SUBCATCH_IMPERV_INDEX = 10,
  SUBCATCH_INFIL_INDEX = 18, SUBCATCH_GWATER_INDEX = 19, SUBCATCH_SNOWPACK_INDEX = 20,
  SUBCATCH_LANDUSE_INDEX = 21, SUBCATCH_LOADING_INDEX = 22, SUBCATCH_CURBLENGTH_INDEX = 23,

  NODE_INFLOWS_INDEX = 5, NODE_TREAT_INDEX = 6, NODE_INVERT_INDEX = 7,
  JUNCTION_MAX_DEPTH_INDEX = 8, JUNCTION_INIT_DEPTH_INDEX = 9,
  JUNCTION_SURCHARGE_DEPTH_INDEX = 10, JUNCTION_PONDED_AREA_INDEX = 11,

  OUTFALL_TIDE_GATE_INDEX = 8, OUTFALL_TYPE_INDEX = 9, OUTFALL_FIXED_STAGE_INDEX = 11,
  OUTFALL_TIDE_TABLE_INDEX = 13, OUTFALL_TIME_SERIES_INDEX = 15,

  DIVIDER_LINK_INDEX = 12, DIVIDER_TYPE_INDEX = 13, DIVIDER_CUTOFF_INDEX = 15,
  DIVIDER_TABLE_INDEX = 17, DIVIDER_QMIN_INDEX = 19, DIVIDER_DMAX_INDEX = 20, DIVIDER_QCOEFF_INDEX = 21,

  STORAGE_MAX_DEPTH_INDEX = 8, STORAGE_INIT_DEPTH_INDEX = 9, STORAGE_PONDED_AREA_INDEX = 10,
  STORAGE_EVAP_FACTOR_INDEX = 11, STORAGE_SEEPAGE_INDEX = 12, STORAGE_GEOMETRY_INDEX = 13,
  STORAGE_COEFF_INDEX = 15, STORAGE_EXPON_INDEX = 16, STORAGE_CONSTANT_INDEX = 17,
  STORAGE_ATABLE_INDEX = 19,

  LINK_FROM_INDEX = 1, LINK_TO_INDEX = 2,

  CONDUIT_SHAPE_INDEX = 5, CONDUIT_GEOM1_INDEX = 6, CONDUIT_LENGTH_INDEX = 7,
  CONDUIT_ROUGHNESS_INDEX = 8, CONDUIT_INLET_HT_INDEX = 9, CONDUIT_OUTLET_HT_INDEX = 10,
  CONDUIT_INIT_FLOW_INDEX = 11, CONDUIT_MAX_FLOW_INDEX = 12, CONDUIT_ENTRY_LOSS_INDEX = 13,
  CONDUIT_EXIT_LOSS_INDEX = 14, CONDUIT_AVG_LOSS_INDEX = 15, CONDUIT_CHECK_VALVE_INDEX = 16,
  CONDUIT_CULVERT_CODE_INDEX = 17, CONDUIT_GEOM2_INDEX = 18, CONDUIT_GEOM3_INDEX = 19,
  CONDUIT_GEOM4_INDEX = 20, CONDUIT_BARRELS_INDEX = 21, CONDUIT_TSECT_INDEX = 22,

  PUMP_CURVE_INDEX = 5, PUMP_STATUS_INDEX = 6, PUMP_STARTUP_INDEX = 7, PUMP_SHUTOFF_INDEX = 8,

  ORIFICE_TYPE_INDEX = 5, ORIFICE_SHAPE_INDEX = 6, ORIFICE_HEIGHT_INDEX = 7,
  ORIFICE_WIDTH_INDEX = 8, ORIFICE_BOTTOM_INDEX = 9, ORIFICE_COEFF_INDEX = 10,
  ORIFICE_FLAPGATE_INDEX = 11, ORIFICE_ORATE_INDEX = 12,

  WEIR_TYPE_INDEX = 5, WEIR_HEIGHT_INDEX = 6, WEIR_WIDTH_INDEX = 7, WEIR_SLOPE_INDEX = 8,
  WEIR_CREST_INDEX = 9, WEIR_COEFF_INDEX = 10, WEIR_FLAPGATE_INDEX = 11,
  WEIR_CONTRACT_INDEX = 12, WEIR_END_COEFF_INDEX = 13, WEIR_SHAPE_INDEX = 14,

  OUTLET_CREST_INDEX = 5, OUTLET_FLAPGATE_INDEX = 6, OUTLET_TYPE_INDEX = 7,
  OUTLET_QCOEFF_INDEX = 9, OUTLET_QEXPON_INDEX = 10, OUTLET_QTABLE_INDEX = 12,
};

}  // namespace nimb

namespace nimb {

// The built-in infiltration parameters of new subcatchments for an
// infiltration model keyword (HORTON, GREEN_AMPT or CURVE_NUMBER).
TInfilParams InfilDefaultsFor(const std::string& model);
// The number of parameters a subcatchment's infiltration line holds for an
// infiltration model keyword; 0 for a model this program does not know.
int InfilParamCount(std::string_view model);

}  // namespace nimb
