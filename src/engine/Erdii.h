// Rainfall-dependent infiltration and inflow: each unit hydrograph group
// turns the rain of its gage into three triangular responses (short,
// medium, long term) with the parameters of the month the rain falls in,
// after an initial abstraction that recovers in dry weather. A node's RDII
// inflow is the group's response per unit area times the node's sewershed
// area. The response is computed on the grid of the gage's rain interval;
// each interval's rain is spread over the hydrograph by the share of the
// triangle's volume falling in each later interval, so the volume is
// exactly R · rain · area.
#pragma once

#include <array>
#include <deque>
#include <string>
#include <vector>

namespace nimb {
class TProject;
}

namespace nimb::engine {

struct TEngine;
struct TLookup;

struct TUnitHydrograph {
  double R = 0.0;
  std::vector<double> Weights;  // share of the volume in each rain interval after the rain
  double IaMax = 0.0, IaRecovery = 0.0, IaInit = 0.0;  // m, m/s, m
};

struct TRdiiPulse {
  long long Interval = 0;  // rain interval of the pulse
  int Month = 0;           // 0..11
  double Depth = 0.0;      // rain excess (m) times R
};

struct TRdiiGroup {
  std::string Id;
  int Gage = -1;
  double Interval = 3600.0;  // s
  // [month 0..11][response]; months without their own parameters take those for all months.
  std::array<std::array<TUnitHydrograph, 3>, 12> Uh;
  std::array<double, 3> IaUsed{};
  std::array<std::deque<TRdiiPulse>, 3> Pulses;
  long long Done = -1;       // last rain interval processed
  std::size_t GageCursor = 0;
  std::deque<std::pair<long long, double>> Rates;  // response (m/s per unit area) of recent intervals
  double Rate = 0.0;         // mean response over the last routing step
};

struct TRdiiInflow {
  int Node = -1;
  int Group = -1;
  double Area = 0.0;  // m2
  double Flow = 0.0;  // m3/s now
};

struct TRdiiData {
  bool On = false;
  std::vector<TRdiiGroup> Groups;
  std::vector<TRdiiInflow> Inflows;
  double LatFlow = 0.0;  // total RDII inflow now (m3/s)
  double LastTime = 0.0;                   // s from the start of the last evaluation
};

bool ReadRdii(TEngine& e, const TProject& p, const TLookup& lk);
void InitRdii(TEngine& e);
// Adds the RDII flows to the nodes' lateral inflows: the mean over the time
// since the last call, up to `elapsed` seconds from the start.
void AddRdiiInflows(TEngine& e, double elapsed);

}  // namespace nimb::engine
