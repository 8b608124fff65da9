// Water quality: pollutants built up on the land uses of each subcatchment
// and washed off by runoff, swept from streets and reduced by BMPs; added
// by rain, groundwater, RDII, dry-weather and direct inflows; carried
// through the network as completely mixed volumes with first-order decay
// and the treatment expressions of the nodes.
//
// Masses are held as concentration × m3 (for mg/L one unit is a gram); the
// report converts them to kg or lb (or counts).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "Eexpr.h"

namespace nimb {
class TProject;
}

namespace nimb::engine {

struct TEngine;
struct TLookup;

enum TConcUnits : int { cuMgL = 0, cuUgL = 1, cuCountL = 2 };
enum TBuildupFunc : int { bfNone = 0, bfPower, bfExp, bfSat, bfExt };
enum TWashoffFunc : int { wfNone = 0, wfExp, wfRating, wfEmc };

struct TPollutantE {
  std::string Id;
  int Units = cuMgL;
  double CRain = 0.0, CGw = 0.0, CRdii = 0.0, CDwf = 0.0;  // concentrations
  double Decay = 0.0;   // 1/s
  bool SnowOnly = false;
  int CoPollutant = -1;
  double CoFraction = 0.0;
  double MassPerKg = 1.0;  // mass units per kg (or per lb in US units; 1 per count)
};

struct TBuildupE {
  int Func = bfNone;
  double C1 = 0.0, C2 = 0.0, C3 = 0.0;  // C2 per day, C3 in days where they are times
  bool PerCurb = false;
  int Series = -1;
};

struct TWashoffE {
  int Func = wfNone;
  double C1 = 0.0, C2 = 0.0;
  double SweepEff = 0.0, BmpEff = 0.0;  // fractions
};

struct TLanduseE {
  std::string Id;
  double SweepInterval = 0.0;  // s, 0: never swept
  double SweepAvail = 0.0;
  double LastSwept = 0.0;      // s before the start
  std::vector<TBuildupE> Buildup;  // one per pollutant
  std::vector<TWashoffE> Washoff;
};

struct TSubcatchQual {
  std::vector<double> LandFrac;   // per land use, fraction of the area
  std::vector<double> InitLoad;   // per pollutant, initial loading (lb/ac or kg/ha); NaN for none
  double CurbLength = 0.0;
  std::vector<double> Buildup;    // [land use × pollutant] mass on the surface
  std::vector<double> SweepTimer; // per land use, s since last swept
  std::vector<double> Load;       // per pollutant, mass rate leaving in runoff (mass/s)
  std::vector<double> RunonLoad;  // per pollutant, mass rate arriving as run-on
  std::vector<double> Washoff;    // per pollutant, total mass washed off (for the report)
};

// A pollutant's direct inflow at a node.
struct TQualInflow {
  int Node = -1, Pollutant = -1;
  int Series = -1, Pattern = -1;
  bool Mass = false;       // mass flow (× factor gives mass/s), else concentration
  double Factor = 1.0;     // scale × mass units factor
  double Baseline = 0.0;
};

// A pollutant's dry-weather concentration at a node.
struct TQualDwf {
  int Node = -1, Pollutant = -1;
  double Average = 0.0;
  std::array<int, 4> Patterns = {-1, -1, -1, -1};
};

struct TTreatment {
  int Node = -1, Pollutant = -1;
  bool Removal = true;  // "R = ...", else "C = ..."
  TExpression Expr;
  std::vector<int> Needs;  // pollutants whose removal (R_name) the expression uses
};

// Mass balance of one pollutant (mass units).
struct TQualBalance {
  // Surface
  double InitBuildup = 0, Buildup = 0, Deposition = 0, Sweeping = 0, Bmp = 0, Runoff = 0, FinalBuildup = 0;
  // Network
  double Dwf = 0, Wet = 0, Gw = 0, Rdii = 0, Ext = 0, Outflow = 0, Flooding = 0, Seepage = 0, Reacted = 0;
  double InitStored = 0, FinalStored = 0;
  double RunoffError = 0, RoutingError = 0;  // percent
};

struct TQualityData {
  bool On = false;
  std::vector<TPollutantE> Pollutants;
  std::vector<TLanduseE> Landuses;
  std::vector<TSubcatchQual> Sub;
  std::vector<TQualInflow> Inflows;
  std::vector<TQualDwf> Dwf;
  std::vector<TTreatment> Treatments;
  std::vector<int> TreatOf;         // [node × pollutant]: entry in Treatments, -1 for none
  double SweepStart = 1.0, SweepEnd = 365.0;  // days of the year
  double DryDays = 0.0;
  // Network state, [object × pollutant]
  std::vector<double> NodeMass, NodeConc, LinkMass, LinkConc;
  std::vector<double> NodeIn;       // mass arriving at each node this step
  std::vector<double> LatMass;      // lateral mass rate into each node now (mass/s)
  // Per pollutant, the lateral mass rates by source (dry weather, runoff,
  // groundwater, RDII, direct) now.
  std::vector<std::array<double, 5>> SourceRate;
  std::vector<int> DwfOf;           // [node × pollutant]: entry in Dwf, -1 for none
  std::vector<double> NodeExtFlow;  // per node, direct inflow of water now (m3/s)
  std::vector<double> Hrt;          // per node, residence time (s)
  std::vector<double> Discharged;   // [node × pollutant] mass that left the network there
  std::vector<long long> LinkFixed; // dynamic wave: step at which the link's concentration was fixed
  std::vector<int> Order;           // dynamic wave: nodes roughly from upstream to downstream
  long long StepNo = 0;
  std::vector<TQualBalance> Balance;
};

bool ReadQuality(TEngine& e, const TProject& p, const TLookup& lk);
void InitQuality(TEngine& e);
// Buildup per normalising unit (area or curb length) after `days` of dry
// weather from nothing.
double BuildupAt(const TBuildupE& b, double days);
// Mass units per unit of buildup of a land use on a subcatchment: the land
// use's area (ac or ha) or curb length times the mass conversion.
double BuildupNormaliser(const TEngine& e, int subcatch, std::size_t landuse, std::size_t pollutant);
// The subcatchment's initial loading of a pollutant (lb/ac or kg/ha), if it has one.
bool InitialLoading(const TEngine& e, int subcatch, int pollutant, double& loading);
// Order of the nodes for dynamic-wave quality routing.
void PrepareQualityRouting(TEngine& e);
// Run-on loads of this runoff step: what the subcatchments draining onto
// others sent in the last step.
void PrepareRunonLoads(TEngine& e);
// Buildup, sweeping and washoff of a subcatchment over a runoff step.
void SurfaceQualityStep(TEngine& e, int subcatch, double dt);
// The mass the nodes' lateral inflows bring at a date (once per routing step).
void LateralMass(TEngine& e, double date);
// Mixing, decay and treatment in the network after a routing step, or
// after each part of a dynamic-wave step, with the flows the routing used.
void RoutingQualityStep(TEngine& e, double dt);
void FinishQualityBalance(TEngine& e);
// Runoff concentration of a subcatchment's runoff now.
double RunoffConcentration(const TEngine& e, int subcatch, int pollutant);
// Mass in the network (mass units).
double StoredMass(const TEngine& e, int pollutant);
// Kilograms (pounds in US units, counts for #/L) of a mass.
double ReportMass(const TEngine& e, int pollutant, double mass);

}  // namespace nimb::engine
