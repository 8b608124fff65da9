// Groundwater below the subcatchments that name an aquifer: an upper
// unsaturated zone (moisture content) over a saturated zone (water table),
// fed by the infiltration of the pervious area and emptied by evaporation
// from both zones, percolation between them, deep seepage and the lateral
// flow to a node. The lateral flow per unit area is
//   A1·(Hgw − Hcb)^B1 − A2·(Hsw − Hcb)^B2 + A3·Hgw·Hsw
// (heights above the aquifer bottom), plus a custom expression when the
// subcatchment has one; a custom deep expression replaces the aquifer's
// constant deep seepage rate.
#pragma once

#include <string>
#include <vector>

#include "Eexpr.h"

namespace nimb {
class TProject;
}

namespace nimb::engine {

struct TEngine;
struct TLookup;

struct TAquiferE {
  std::string Id;
  double Porosity = 0.5, WiltingPoint = 0.15, FieldCapacity = 0.3;
  double Ks = 0.0;           // m/s
  double KSlope = 0.0;       // conductivity slope
  double TSlope = 0.0;       // tension slope (m)
  double UpperEvapFrac = 0.0;
  double LowerEvapDepth = 0.0;  // m
  double DeepRate = 0.0;     // m/s
  double Bottom = 0.0;       // elevation (m)
  double WaterTable = 0.0;   // initial elevation (m)
  double UpperMoisture = 0.0;
};

// Variables of the custom expressions, in this order.
enum TGwVariable : int { gvHgw, gvHsw, gvHcb, gvHgs, gvKs, gvK, gvTheta, gvPhi, gvFi, gvFu, gvA, GW_VARIABLES };

struct TSubcatchGw {
  int Aquifer = -1;       // -1: no groundwater
  int Node = -1;
  double Surface = 0.0;   // ground surface elevation (m)
  double A1 = 0.0, B1 = 0.0, A2 = 0.0, B2 = 0.0, A3 = 0.0;
  double FixedSurface = 0.0;  // fixed surface water depth at the node (m), 0: the node's own
  double Threshold = 0.0;     // elevation above which the water table flows (m)
  TExpression Lateral, Deep;
  // State
  double Upper = 0.0;     // water held in the unsaturated zone (m over the area)
  double Table = 0.0;     // water table height above the bottom (m)
  double Flow = 0.0;      // lateral flow to the node (m3/s) of the last step
  double MaxFlow = 0.0;
  // Totals (m over the area) for the report.
  double Infil = 0.0, UpperEvap = 0.0, LowerEvap = 0.0, DeepLoss = 0.0, LateralOut = 0.0;
};

struct TGroundwaterData {
  bool On = false;
  std::vector<TAquiferE> Aquifers;
  std::vector<TSubcatchGw> Sub;  // one per subcatchment
  double LatFlow = 0.0;  // total lateral flow into the nodes now (m3/s)
  // Continuity (m3)
  double InitStore = 0.0, Infil = 0.0, UpperEvap = 0.0, LowerEvap = 0.0, DeepLoss = 0.0, Lateral = 0.0;
  double FinalStore = 0.0;
  float Error = 0.0f;
};

bool ReadGroundwater(TEngine& e, const TProject& p, const TLookup& lk);
void InitGroundwater(TEngine& e);
// One step of a subcatchment's aquifer, given the infiltration reaching it
// and the evaporation still unmet at the surface (m/s over the subcatchment).
void GroundwaterStep(TEngine& e, int subcatch, double infil, double evapLeft, double dt);
// Water held by all aquifers (m3).
double GroundwaterStorage(const TEngine& e);
// Adds the lateral flows to the nodes' lateral inflows.
void AddGroundwaterInflows(TEngine& e);
void FinishGroundwaterBalance(TEngine& e);
// Water table elevation of a subcatchment (m).
double WaterTableElevation(const TEngine& e, int subcatch);

}  // namespace nimb::engine
