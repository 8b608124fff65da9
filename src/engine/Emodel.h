// The engine's numeric model of a project: rain gages, subcatchments,
// nodes and links with their parameters (internal units: m, s, m3/s) and
// their state, held in flat arrays of one context object.
#pragma once

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "Etable.h"
#include "Exsect.h"
#include "Eunits.h"

namespace nimb::engine {

enum TRouting : int { rtSteady = 0, rtKinwave = 1, rtDynwave = 2 };
enum TInfilModel : int { imHorton = 0, imGreenAmpt = 1, imCurveNumber = 2, imModHorton = 3, imModGreenAmpt = 4 };
enum TNodeKind : int { nkJunction = 0, nkOutfall = 1, nkDivider = 2, nkStorage = 3 };
enum TLinkKind : int { lkConduit = 0, lkPump = 1, lkOrifice = 2, lkWeir = 3, lkOutlet = 4 };
enum TOutfallType : int { ofFree = 0, ofNormal, ofFixed, ofTidal, ofTimeseries };
// Storage geometry: area as a power function of depth, a curve, or a shape
// given by its dimensions whose area is a polynomial in depth.
enum TStorageShape : int { ssFunctional = 0, ssTabular, ssCylindrical, ssConical, ssParaboloid, ssPyramidal };
enum TDividerType : int { dvCutoff = 0, dvTabular, dvWeir, dvOverflow };
enum TRainFormat : int { rfIntensity = 0, rfVolume, rfCumulative };
enum TDamping : int { dmNone = 0, dmPartial, dmFull };
enum TNormalFlow : int { nfSlope = 0, nfFroude, nfBoth };

struct TOptionsE {
  TRouting Routing = rtKinwave;
  TInfilModel Infil = imHorton;
  double Start = 0.0, End = 0.0, ReportStart = 0.0;  // days since 30/12/1899
  double WetStep = 300.0, DryStep = 3600.0, RouteStep = 30.0, ReportStep = 900.0;  // s
  bool AllowPonding = false;
  TDamping Damping = dmPartial;
  double VariableStep = 0.75;  // Courant safety factor; 0 = fixed step
  double LengtheningStep = 0.0;
  double MinSurfArea = 0.0;  // m2
  TNormalFlow NormalFlow = nfBoth;
  bool SkipSteadyState = false;
  bool HazenWilliams = false;  // force mains: Hazen-Williams, else Darcy-Weisbach
  bool OffsetsAreElevations = false;
  double MinSlope = 0.0;  // fraction
  bool IgnoreRainfall = false, IgnoreSnowmelt = false, IgnoreGroundwater = false;
  bool IgnoreRouting = false, IgnoreQuality = false;
  // Dynamic-wave tuning
  int MaxTrials = 8;
  double HeadTol = 0.0015;    // m
  double MinStep = 0.5;       // s, shortest variable step
  double SysFlowTol = 0.05;   // relative flow change of a steady network
  double LatFlowTol = 0.05;   // relative lateral inflow change of a steady network
  int Threads = 1;
  double RuleStep = 0.0;      // s between control rule evaluations; 0 = every routing step
};

struct TGage {
  std::string Id;
  int Format = rfIntensity;
  double Interval = 3600.0;  // s
  double SnowCatch = 1.0;
  bool FromFile = false;
  std::string FileName, Station;
  // Rain as intensity (m/s) over [Start[k], Start[k] + Interval).
  std::vector<double> Start;  // days
  std::vector<double> Intensity;
  std::size_t Cursor = 0;
  double Rain = 0.0;  // m/s now
  double NextChange = 0.0;
  bool Used = false;
};

struct TSubarea {
  double Frac = 0.0;     // fraction of the subcatchment area
  double N = 0.0;
  double DStore = 0.0;   // depression storage (m)
  double Alpha = 0.0;    // outflow coefficient: q (m/s) = Alpha·(d − DStore)^(5/3)
  double Depth = 0.0;    // m
  double Runoff = 0.0;   // outflow rate (m/s over the subarea) at the end of the step
  double Inflow = 0.0;   // inflow from another subarea (m/s over this subarea)
};

struct TInfilState {
  // Horton (Fe: infiltration above the minimum rate, modified Horton)
  double F0 = 0, FMin = 0, Decay = 0, Regen = 0, FMax = 0, Tp = 0, Fcum = 0, Fe = 0;
  // Green-Ampt
  double Suction = 0, Ks = 0, Imd = 0, F = 0;
  bool Saturated = false;
  // Curve number
  double SMax = 0, P = 0;
};

struct TSubcatchE {
  std::string Id;
  int Gage = -1;
  int OutNode = -1;
  int OutSubcatch = -1;
  double Area = 0.0, Width = 0.0, Slope = 0.0, FracImperv = 0.0;
  std::array<TSubarea, 3> Sub;  // impervious without storage, impervious with storage, pervious
  int RouteTo = 0;              // 0 outlet, 1 impervious, 2 pervious
  double FracRouted = 1.0;
  TInfilState Infil;
  // State of the last runoff step.
  double Runon = 0.0;                       // m3/s from other subcatchments
  double OldRunoff = 0.0, NewRunoff = 0.0;  // m3/s to the outlet
  double Rain = 0.0, Losses = 0.0;          // m/s during the last step
  double EvapRate = 0.0;
  // Totals for the report (m over the area, or m3).
  double TotRain = 0, TotRunon = 0, TotEvap = 0, TotInfil = 0, TotRunoff = 0, MaxRunoff = 0;
  int OutIndex = -1;
};

struct TExtInflow {
  int Node = -1;
  int Series = -1;
  double Factor = 1.0;    // scale factor × unit conversion
  double Baseline = 0.0;  // m3/s
  int Pattern = -1;
};

struct TDwfInflow {
  int Node = -1;
  double Average = 0.0;  // m3/s
  std::array<int, 4> Patterns = {-1, -1, -1, -1};  // monthly, daily, hourly, weekend
};

struct TNodeE {
  std::string Id;
  int Kind = nkJunction;
  double Invert = 0.0, FullDepth = 0.0, InitDepth = 0.0, SurDepth = 0.0, PondedArea = 0.0;
  // Outfalls
  int OutfallType = ofFree;
  double FixedStage = 0.0;
  int Curve = -1;   // tidal curve, divider curve or storage curve
  int Series = -1;  // outfall stage series
  bool FlapGate = false;
  // Dividers
  int DivLink = -1;
  int DivType = dvCutoff;
  double CutoffFlow = 0.0, WeirQMin = 0.0, WeirDMax = 0.0, WeirCoeff = 0.0;
  // Storage units: area = A1·d^A2 + A0 (project units), the curve, or
  // Poly[0] + Poly[1]·d + Poly[2]·d² (m2, d in m) for the shapes by dimensions
  TStorageShape StorageShape = ssFunctional;
  double A0 = 0.0, A1 = 0.0, A2 = 0.0, EvapFactor = 0.0;
  std::array<double, 3> Poly{};
  double SeepSuction = 0.0, SeepKs = 0.0, SeepImd = 0.0, SeepF = 0.0;
  bool Seepage = false;
  // Topology
  std::vector<int> Out, In;  // links leaving and entering
  // State
  double Depth = 0.0, OldDepth = 0.0;
  double Volume = 0.0, OldVolume = 0.0;  // stored water (storage units and ponding)
  double LatFlow = 0.0, OldLatFlow = 0.0;
  double Inflow = 0.0;                    // total inflow
  double Outflow = 0.0;
  double Overflow = 0.0;                  // flooding rate
  double Ponded = 0.0;                    // ponded volume (m3)
  double EvapLoss = 0.0, SeepLoss = 0.0;  // rates (m3/s)
  // Dynamic wave work space: the surface area and water of the node with its
  // shares of its conduits at the current head, the flows' sensitivity to it.
  double SurfArea = 0.0, SumDqDh = 0.0, CrownElev = 0.0;
  double ShareVolume = 0.0, ShareDepth = 0.0;  // the shares and the depth they were taken at
  double LastInflow = 0.0;  // inflow of the last trial, for ideal pumps, dummy conduits and dividers
  // Kinematic wave: inflow and water depth that the upstream links delivered this step.
  double Pending = 0.0, PendingDepth = 0.0;
  int OutIndex = -1;
};

struct TPumpParams {
  int Curve = -1;  // -1: ideal pump
  int Type = 0;    // 1..4, 0 ideal
  bool InitOn = true;
  double StartDepth = 0.0, StopDepth = 0.0;
};

struct TLinkE {
  std::string Id;
  int Kind = lkConduit;
  int Node1 = -1, Node2 = -1;
  double Offset1 = 0.0, Offset2 = 0.0;  // above the node inverts (m)
  // Conduits
  TXsect Xs;
  bool Dummy = false;
  double Length = 0.0, Roughness = 0.0, Barrels = 1.0, Slope = 0.0;
  double Beta = 0.0;  // sqrt(slope)/n: Q = Beta·A·R^(2/3) per barrel
  double InvBeta = 0.0, PerBarrel = 1.0;  // 1/Beta and 1/Barrels: the routing multiplies by them
  double QFull = 0.0, QMax = 0.0, MaxFlow = 0.0, InitFlow = 0.0;
  double KEntry = 0.0, KExit = 0.0, KAvg = 0.0;
  bool FlapGate = false;
  double ModLength = 0.0, RoughFactor = 0.0;  // dynamic wave: lengthened length, friction factor
  double FmRough = 0.0;                       // force main roughness (C or epsilon, m)
  // Regulators
  TPumpParams Pump;
  int OrificeBottom = 0;     // orifices: 0 side, 1 bottom
  bool OrificeCircular = true;
  double Height = 0.0, Width = 0.0;  // orifice and weir openings (m)
  double Coeff = 0.0, Coeff2 = 0.0;  // discharge coefficients (internal units)
  double Expon = 0.0;
  int WeirType = 0;          // 0 transverse, 1 side flow, 2 V-notch, 3 trapezoidal
  double SideSlope = 0.0;
  int EndContractions = 0;
  int OutletMode = 0;        // 0 functional/depth, 1 tabular/depth, 2 functional/head, 3 tabular/head
  int Curve = -1;
  // State (conduit values are per barrel where noted)
  double Flow = 0.0;  // m3/s, whole link
  // Dynamic wave, kept next to the flow for the nodes that gather them: how
  // the flow follows the head at each end, and the conduit's water and
  // surface area that each end node holds (halves of the conduit).
  double DqDh1 = 0.0, DqDh2 = 0.0;
  double Share1 = 0.0, Share2 = 0.0, SurfArea1 = 0.0, SurfArea2 = 0.0;
  double OldFlow = 0.0;
  double Q1 = 0.0, Q2 = 0.0;          // kinematic wave inflow and outflow (per barrel)
  double A1 = 0.0, A2 = 0.0;          // areas at the ends (per barrel)
  double AMid = 0.0, OldAMid = 0.0;
  double Depth = 0.0, Velocity = 0.0, Froude = 0.0, Capacity = 0.0;  // Froude: dynamic wave only
  double Volume = 0.0, OldVolume = 0.0;
  double Setting = 1.0;
  bool PumpOn = true;
  int FlowClass = 0;
  bool NormalLimited = false, FullUp = false, FullDown = false;
  // Flow changes of the last steps, for the instability index.
  double OldDelta = 0.0;
  int Turns = 0;
  int OutIndex = -1;
};

// Statistics kept for the summary tables of the status report.
struct TNodeStats {
  double SumDepth = 0, MaxDepth = 0, MaxDepthTime = 0, MaxLat = 0, MaxInflow = 0, MaxInflowTime = 0;
  double LatVolume = 0, TotVolume = 0, FloodTime = 0, MaxOverflow = 0, MaxOverflowTime = 0, FloodVolume = 0;
  double MaxPonded = 0, SurchargeTime = 0, MaxSurchargeHeight = 0, MinFreeboard = 1e30;
  double SumVolume = 0, MaxVolume = 0, MaxVolumeTime = 0, MaxOutflow = 0, EvapVolume = 0, SeepVolume = 0;
  double FlowSteps = 0, SumFlow = 0, MaxFlow = 0, OutVolume = 0;  // outfalls
  double Steps = 0;
};

struct TLinkStats {
  double MaxFlow = 0, MaxFlowTime = 0, MaxVelocity = 0, MaxDepth = 0;
  double FullBoth = 0, FullUp = 0, FullDown = 0, AboveNormal = 0, CapLimited = 0;
  std::array<double, 8> ClassTime{};
  double Steps = 0, TotalTime = 0;
  // Pumps
  double OnTime = 0, Starts = 0, MinFlow = 1e30, SumFlow = 0, Volume = 0, OffCurveLow = 0, OffCurveHigh = 0;
  double OnSteps = 0;
};

struct TMassBal {
  // Runoff (m3)
  double Rain = 0, Evap = 0, Infil = 0, Runoff = 0, InitStore = 0, FinalStore = 0;
  // Routing (m3)
  double DryWeather = 0, WetWeather = 0, External = 0, Groundwater = 0, Rdii = 0;
  double Outflow = 0, Flooding = 0, EvapLoss = 0, SeepLoss = 0, InitRouteStore = 0, FinalRouteStore = 0;
  float RunoffError = 0, RoutingError = 0, QualityError = 0;
};

struct TStepStats {
  double MinStep = 1e30, MaxStep = 0, SumStep = 0, Steps = 0, Iterations = 0, NotConverged = 0, SteadySteps = 0;
  double Halved = 0;  // steps taken again as two halves because their trials did not settle
};

struct TMessage {
  bool Error = true;
  std::string Text;
};

}  // namespace nimb::engine
