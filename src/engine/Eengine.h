// The engine's context: one object holds the whole model, the run's state,
// the open output files and the messages. The six library functions drive
// it; the functions of each unit act on it.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Eclimfile.h"
#include "Econtrols.h"
#include "Egwater.h"
#include "Eiface.h"
#include "Emodel.h"
#include "Eparallel.h"
#include "Equality.h"
#include "Erdii.h"
#include "Esnow.h"

namespace nimb {
class TProject;
}

namespace nimb::engine {

enum TEngineState : int { esClosed = 0, esOpened, esStarted, esEnded };

// Error codes returned by the library functions.
enum TErrorCode : int {
  ecNone = 0,
  ecInput = 200,        // the input has errors (listed in the report)
  ecAlreadyOpen = 401,  // open without a close
  ecNotOpen = 402,      // start, step or end out of order
  ecFile = 303,         // a file could not be opened or written
  ecNumeric = 501,      // the computation broke down
  ecMemory = 502,
};

struct TEngine {
  int State = esClosed;
  int ErrorCode = ecNone;
  std::string InpFile, RptFile, OutFile;
  std::string Title;
  std::vector<TMessage> Messages;

  TUnits Units;
  std::string FlowUnitsText;
  TOptionsE Opt;
  std::vector<TTable> Curves;
  std::vector<std::string> CurveTypes;
  std::vector<TSeries> Series;
  std::vector<TPatternData> Patterns;
  std::vector<TGage> Gages;
  std::vector<TSubcatchE> Subcatch;
  std::vector<TNodeE> Nodes;
  std::vector<TLinkE> Links;
  std::vector<TExtInflow> ExtInflows;
  std::vector<TDwfInflow> DwfInflows;
  TXsectBuilder Xsects;
  std::vector<std::string> PollutantIds;
  std::vector<int> PollutantUnits;

  // Climate
  int EvapType = 0;
  std::array<double, 12> EvapMonthly{};  // m/s
  int EvapSeries = -1;
  int RecoveryPattern = -1;
  int TempSeries = -1;
  double SnowTemp = 34.0;  // in the project's temperature units
  double Evap = 0.0;       // m/s now
  double Temperature = 0.0;

  // Processes of their own units
  TClimateData Clim;
  TSnowData Snow;
  TGroundwaterData Gw;
  TRdiiData Rdii;
  TQualityData Qual;
  TControlData Ctrl;
  TIfaceData Iface;

  // Order of the nodes from upstream to downstream (steady and kinematic wave).
  std::vector<int> NodeOrder;
  std::vector<int> Pumps;
  std::vector<int> FluxNodes;  // outfalls and storage units: where water leaves
  // Worker threads of the dynamic wave (THREADS above 1), and one value per
  // thread for the loops' partial results.
  std::unique_ptr<TWorkPool> Pool;
  std::vector<double> SliceWork;
  double CourantStep = 0.0;  // dynamic wave: the longest step the conduits allow next
  double StepFlooding = 0.0;   // flooding lost in the current routing step (m3/s)

  // Clock (s from the start)
  double Elapsed = 0.0;        // routing time
  double RunoffTime = 0.0;     // end of the last runoff step
  double OldRunoffTime = 0.0;
  double TotalDuration = 0.0;  // s
  double NextReport = 0.0;     // s from the start
  double RouteStep = 0.0;      // the last routing step
  bool Raining = false;
  long long Periods = 0;
  bool Steady = false;
  // System totals of the lateral inflows now (m3/s).
  double LatDwf = 0.0, LatWet = 0.0, LatExt = 0.0;
  double LateralTime = -1.0;  // runoff time of the lateral flows last computed
  bool LateralSet = false, LateralFresh = false;

  // Results file
  std::FILE* Out = nullptr;
  long long IdPos = 0, PropPos = 0, ResultPos = 0;
  std::vector<int> RptSubcatch, RptNodes, RptLinks;  // reported objects, file order
  std::vector<float> Buffer;

  TMassBal Mass;
  std::vector<TNodeStats> NodeStats;
  std::vector<TLinkStats> LinkStats;
  TStepStats StepStats;
  std::vector<double> SysMax;  // system flows' peaks (unused slots 0)

  // Messages
  void Error(const std::string& text);
  void Warning(const std::string& text);
  bool HasErrors() const;

  double DateAt(double elapsedSeconds) const { return Opt.Start + elapsedSeconds / 86400.0; }
};

// Einput: project -> model. False when the project has errors (recorded
// as messages).
bool BuildModel(TEngine& e, const TProject& project);

// Eclimate: rainfall and evaporation.
void PrepareGages(TEngine& e);
void UpdateClimate(TEngine& e, double date);
double NextRainChange(const TEngine& e, double date);

// Einfil: infiltration over a step, given the water supply (m/s).
double InfilStep(TInfilModel model, TInfilState& s, double supply, double inflow, double dt, double regenFactor);
void InfilInit(TInfilState& s);

// Erunoff: one runoff step of every subcatchment.
void RunoffStep(TEngine& e, double dt);
double SubcatchStorage(const TSubcatchE& s);

// Einflows: lateral inflows of the nodes at a date.
void ComputeLateralInflows(TEngine& e, double date);
// Product of the monthly, daily and hourly (or weekend) pattern factors.
double DwfFactor(const TEngine& e, const std::array<int, 4>& patterns, double date);
// A direct inflow: series value × factor + baseline × pattern factor.
double ExtInflowValue(const TEngine& e, int series, double factor, double baseline, int pattern, double date);

// Eflows: flows of regulators and normal flow of conduits.
double ConduitNormalFlow(const TLinkE& l, double depth);
double RegulatorFlow(const TEngine& e, const TLinkE& l, double h1, double h2, double inflow, bool& onCurve);
double DividerFlow(const TEngine& e, const TNodeE& n, double inflow);
double StorageArea(const TEngine& e, const TNodeE& n, double depth);
double StorageVolume(const TEngine& e, const TNodeE& n, double depth);
double StorageDepth(const TEngine& e, const TNodeE& n, double volume);
double OutfallStage(const TEngine& e, const TNodeE& n, double date);  // elevation (m), or NaN when free

// Eprepare: derived link and node properties and the initial state.
void PrepareNetwork(TEngine& e);
void UpdatePumpStatus(TEngine& e);
void SetLinkResults(const TEngine& e, TLinkE& l);
double FroudeNumber(const TLinkE& l);

// Erouting_kw: steady and kinematic-wave routing.
bool PrepareKinwave(TEngine& e);
void KinwaveStep(TEngine& e, double dt);

// Edynwave: dynamic-wave routing.
void PrepareDynwave(TEngine& e);
double DynwaveStepSize(TEngine& e, double fixedStep);
void DynwaveStep(TEngine& e, double dt);

// Emassbal: routing storage and the continuity errors.
double RoutingStorage(const TEngine& e);
// Water held in a node itself (storage unit and ponding), as reported.
double NodeStoredVolume(const TEngine& e, const TNodeE& n);
void AccumulateRouting(TEngine& e, double dt);
// Adds a node's flooding of this step to the step's lost water.
void NoteFlooding(TEngine& e, const TNodeE& n);
void FinishMassBalance(TEngine& e);

// Estats: summary statistics.
void InitStats(TEngine& e);
void UpdateStats(TEngine& e, double dt, double t);
// The same for one node or link at time t (s from the start).
void NodeStatsStep(TEngine& e, std::size_t k, double dt, double t);
void LinkStatsStep(TEngine& e, std::size_t k, double dt, double t);

// Eoutput: the binary results file.
bool OpenResults(TEngine& e);
bool WriteResultsPeriod(TEngine& e, double reportDate);
// False when the closing records could not be written.
bool CloseResults(TEngine& e);
// Marks a closed results file as that of a failed run (its report could
// not be written); the file is removed when it cannot be marked.
void MarkResultsFailed(TEngine& e);

// Ereport: the status report.
// False when the report could not be written whole.
bool WriteReport(const TEngine& e, bool finished);

// Eengine: the run.
int EngineOpen(TEngine& e, const TProject& project);
int EngineStart(TEngine& e);
int EngineStep(TEngine& e, double& elapsedDays);
int EngineEnd(TEngine& e);

}  // namespace nimb::engine
