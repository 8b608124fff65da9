// Snow on the subcatchments that name a snow pack: snowfall below the snow
// temperature, degree-day melt with a seasonal melt coefficient (rain on
// snow by an energy budget that uses the wind speed), cold content from an
// antecedent temperature index, free water held in the pack, areal
// depletion of the impervious and pervious cover, and redistribution of
// the snow on the plowable area.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace nimb {
class TProject;
}

namespace nimb::engine {

struct TEngine;
class TReader;
struct TLookup;

enum TSnowSurface : int { ssPlowable = 0, ssImpervious = 1, ssPervious = 2 };

// Melt parameters of one kind of surface (internal units: m, s, ºC).
struct TSnowSurfaceParams {
  double CMin = 0.0, CMax = 0.0;  // melt coefficients (m/s/ºC)
  double TBase = 0.0;             // ºC
  double FwFrac = 0.0;            // free water capacity as a fraction of the pack
  double InitSnow = 0.0, InitFree = 0.0;  // m of water
  double Si100 = 0.0;             // snow at 100 % cover (m); 0: always covered
};

struct TSnowpackE {
  std::string Id;
  double PlowFrac = 0.0;  // of the impervious area
  std::array<TSnowSurfaceParams, 3> Surf;
  double RemoveDepth = 0.0;       // m on the plowable area before removal starts
  double FracOut = 0.0, FracImperv = 0.0, FracPerv = 0.0, FracMelt = 0.0, FracOther = 0.0;
  std::string OtherName;          // subcatchment that receives moved snow
};

struct TSnowSurfaceState {
  double Frac = 0.0;   // of the subcatchment area
  double Snow = 0.0;   // water equivalent (m)
  double Free = 0.0;   // free water in the pack (m)
  double Cold = 0.0;   // cold content (m of melt to be made up)
  double Ati = 0.0;    // antecedent temperature index (ºC)
  double Out = 0.0;    // liquid water leaving the surface in the last step (m/s)
};

struct TSubcatchSnow {
  int Pack = -1;
  int Other = -1;  // subcatchment receiving moved snow
  std::array<TSnowSurfaceState, 3> Surf;
  double Incoming = 0.0;  // snow moved here by another subcatchment in the last step (m3)
};

struct TSnowData {
  bool On = false;
  bool Snowing = false;                 // precipitation falls as snow now
  std::vector<TSnowpackE> Packs;
  std::vector<TSubcatchSnow> Sub;       // one per subcatchment
  double SnowTemp = 1.0;                // ºC
  double AtiWeight = 0.5, NegMeltRatio = 0.6;
  double Elevation = 0.0;               // m
  std::array<double, 10> AdcImperv{}, AdcPerv{};
  double Removed = 0.0;                 // m3 of snow moved out of the watershed
};

// Reads snow packs and the snowmelt climate data; false on errors.
bool ReadSnow(TEngine& e, const TProject& p, const TLookup& lk);
void InitSnow(TEngine& e);
// Water equivalent of the snow on a subcatchment (m3) and its mean depth (m).
double SnowVolume(const TEngine& e, int subcatch);
double SnowDepth(const TEngine& e, int subcatch);
double TotalSnowVolume(const TEngine& e);
// One step of the snow on a subcatchment given the precipitation (m/s);
// returns in `liquid` the water reaching the surface of the impervious and
// pervious subareas (m/s over each).
void SnowStep(TEngine& e, int subcatch, double precip, double dt, double& impervLiquid, double& pervLiquid);
// Moves the snow that plowing sent to other subcatchments (after a runoff step).
void DeliverMovedSnow(TEngine& e);

}  // namespace nimb::engine
