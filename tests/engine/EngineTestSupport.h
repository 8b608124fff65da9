// Helpers of the engine tests: small projects built in code, a run of the
// engine over a project, and an independent reader of the results file
// that follows the published layout (not the engine's writer).
#pragma once

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Eengine.h"
#include "Recorder.h"
#include "model/Uproject.h"

namespace nimb::test {

// A project in SI units (CMS) with the given routing, 00:00 to `hours` on
// 01/01/2025, reporting every `reportMinutes`.
inline void SetRunOptions(TProject& p, const std::string& routing, double hours, int reportMinutes,
                          const std::string& flowUnits = "CMS") {
  auto& o = p.Options.Props;
  o[FLOW_UNITS_INDEX] = flowUnits;
  o[ROUTING_MODEL_INDEX] = routing;
  o[START_DATE_INDEX] = "01/01/2025";
  o[START_TIME_INDEX] = "00:00:00";
  o[REPORT_START_DATE_INDEX] = "01/01/2025";
  o[REPORT_START_TIME_INDEX] = "00:00:00";
  int total = static_cast<int>(hours * 3600.0 + 0.5);
  char buf[32];
  std::snprintf(buf, sizeof buf, "01/%02d/2025", 1 + total / 86400);
  o[END_DATE_INDEX] = buf;
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", total % 86400 / 3600, total / 60 % 60, total % 60);
  o[END_TIME_INDEX] = buf;
  std::snprintf(buf, sizeof buf, "00:%02d:00", reportMinutes);
  o[REPORT_STEP_INDEX] = buf;
  o[WET_STEP_INDEX] = "00:01:00";
  o[DRY_STEP_INDEX] = "00:05:00";
  o[ROUTING_STEP_INDEX] = "10";
}

// A time series of (hours, value) points without dates.
inline TTimeSeries& AddSeries(TProject& p, const std::string& id, const std::vector<std::pair<double, double>>& points) {
  TTimeSeries& ts = p.AddDataObject<TTimeSeries>(ocTimeSeries, id);
  for (auto [h, v] : points) {
    ts.Dates.emplace_back();
    ts.Times.push_back(std::to_string(h));
    ts.Readings.push_back(std::to_string(v));
  }
  return ts;
}

inline TNode& AddJunction(TProject& p, const std::string& id, double invert, double maxDepth) {
  TNode& n = p.AddNode(ocJunction, id);
  n.Props.Set(NODE_INVERT_INDEX, std::to_string(invert));
  n.Props.Set(JUNCTION_MAX_DEPTH_INDEX, std::to_string(maxDepth));
  return n;
}

inline TNode& AddOutfall(TProject& p, const std::string& id, double invert) {
  TNode& n = p.AddNode(ocOutfall, id);
  n.Props.Set(NODE_INVERT_INDEX, std::to_string(invert));
  return n;
}

inline TLink& AddConduit(TProject& p, const std::string& id, TNode& from, TNode& to, const std::string& shape,
                         double geom1, double geom2, double length, double n) {
  TLink& l = p.AddLink(ocConduit, id, &from, &to);
  l.Props.Set(CONDUIT_SHAPE_INDEX, shape);
  l.Props.Set(CONDUIT_GEOM1_INDEX, std::to_string(geom1));
  l.Props.Set(CONDUIT_GEOM2_INDEX, std::to_string(geom2));
  l.Props.Set(CONDUIT_LENGTH_INDEX, std::to_string(length));
  l.Props.Set(CONDUIT_ROUGHNESS_INDEX, std::to_string(n));
  return l;
}

// A rain gage reading intensities (mm/h in SI projects) from a series, at
// the given recording interval ("h:mm").
inline TRaingage& AddRainGage(TProject& p, const std::string& id, const std::string& series,
                              const std::string& interval) {
  TRaingage& g = p.AddRaingage(id);
  g.Props.Set(GAGE_DATA_FORMAT, "INTENSITY");
  g.Props.Set(GAGE_DATA_FREQ, interval);
  g.Props.Set(GAGE_SERIES_NAME, series);
  return g;
}

// A subcatchment of `areaHa` hectares with impervious area without
// depression storage, no infiltration on the pervious part (Horton rates 0).
inline TSubcatch& AddSubcatchment(TProject& p, const std::string& id, const std::string& gage,
                                  const std::string& outlet, double areaHa, double imperv) {
  TSubcatch& s = p.AddSubcatch(id);
  s.Props.Set(SUBCATCH_RAINGAGE_INDEX, gage);
  s.Props.Set(SUBCATCH_OUTLET_INDEX, outlet);
  s.Props.Set(SUBCATCH_AREA_INDEX, std::to_string(areaHa));
  s.Props.Set(SUBCATCH_WIDTH_INDEX, "200");
  s.Props.Set(SUBCATCH_SLOPE_INDEX, "1");
  s.Props.Set(SUBCATCH_IMPERV_INDEX, std::to_string(imperv));
  s.Props.Set(11, "0.015");
  s.Props.Set(12, "0.1");
  s.Props.Set(13, "0");
  s.Props.Set(14, "0");
  s.Props.Set(15, "100");
  s.InfilParams.Set(0, "0");
  s.InfilParams.Set(1, "0");
  s.InfilParams.Set(2, "4");
  s.InfilParams.Set(3, "7");
  s.InfilParams.Set(4, "0");
  return s;
}

// A constant flow into a node, given in the project's flow units.
inline void AddConstantInflow(TNode& n, double flow) {
  n.DirectInflows.push_back("FLOW=\rFLOW\r1.0\r1.0\r" + std::to_string(flow) + "\r");
}

struct TRunResult {
  int OpenCode = 0, StartCode = 0, StepCode = 0, EndCode = 0;
  std::string Report, Results;
  engine::TMassBal Mass;
  // The engine as the run left it, for the balances of the processes.
  std::shared_ptr<engine::TEngine> Engine;
  std::string ReportText() const {
    std::ifstream in(Report, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

// Runs the engine over a project through its open, start, step and end stages.
inline TRunResult RunProject(const TProject& p) {
  TRunResult r;
  std::string dir = ScratchFolder();
  r.Report = dir + "run.rpt";
  r.Results = dir + "run.out";
  std::ofstream(r.Results).close();
  r.Engine = std::make_shared<engine::TEngine>();
  engine::TEngine& e = *r.Engine;
  e.RptFile = r.Report;
  e.OutFile = r.Results;
  r.OpenCode = engine::EngineOpen(e, p);
  if (r.OpenCode == 0) r.StartCode = engine::EngineStart(e);
  if (r.OpenCode == 0 && r.StartCode == 0) {
    double elapsed = 0.0;
    long guard = 0;
    do {
      r.StepCode = engine::EngineStep(e, elapsed);
    } while (elapsed > 0.0 && r.StepCode == 0 && ++guard < 10000000);
    r.EndCode = engine::EngineEnd(e);
  }
  r.Mass = e.Mass;
  return r;
}

// Object kinds and variable codes of the results file.
enum TResultKind : int { resSubcatch = 0, resNode = 1, resLink = 2, resSystem = 3 };
enum TNodeVariable : int { nvDepth = 0, nvHead = 1, nvVolume = 2, nvLateralInflow = 3, nvTotalInflow = 4, nvFlooding = 5 };
enum TLinkVariable : int { lvFlow = 0, lvDepth = 1, lvVelocity = 2, lvFroude = 3, lvCapacity = 4 };

// Reader of the results file written from its published layout.
class TResultsReader {
 public:
  explicit TResultsReader(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    Bytes.assign(std::istreambuf_iterator<char>(in), {});
    if (Bytes.size() < 52) return;
    Magic = Int(0);
    Version = Int(4);
    FlowUnits = Int(8);
    Ns = Int(12);
    Nn = Int(16);
    Nl = Int(20);
    Np = Int(24);
    long long end = static_cast<long long>(Bytes.size());
    IdPos = Int(end - 24);
    PropPos = Int(end - 20);
    ResultPos = Int(end - 16);
    Periods = Int(end - 12);
    ErrorCode = Int(end - 8);
    EndMagic = Int(end - 4);
    long long pos = PropPos + 4LL * (Ns + 2) + 4LL * (3 * Nn + 4) + 4LL * (5 * Nl + 6);
    Vs = Int(pos);
    pos += 4 + 4LL * Vs;
    Vn = Int(pos);
    pos += 4 + 4LL * Vn;
    Vl = Int(pos);
    pos += 4 + 4LL * Vl;
    Vsys = Int(pos);
    pos += 4 + 4LL * Vsys;
    StartDate = Double(pos);
    ReportStep = Int(pos + 8);
    Valid = true;
  }
  long long RecordSize() const { return 8 + 4LL * (Ns * Vs + Nn * Vn + Nl * Vl + Vsys); }
  double PeriodDate(int k) const { return Double(ResultPos + k * RecordSize()); }
  // kind 0 subcatchment, 1 node, 2 link, 3 system
  float Value(int kind, int code, int period, int index) const {
    long long x = 0;
    switch (kind) {
      case 0: x = code + 1LL * index * Vs; break;
      case 1: x = 1LL * Ns * Vs + code + 1LL * index * Vn; break;
      case 2: x = 1LL * Ns * Vs + 1LL * Nn * Vn + code + 1LL * index * Vl; break;
      default: x = 1LL * Ns * Vs + 1LL * Nn * Vn + 1LL * Nl * Vl + code; break;
    }
    float v = 0.0f;
    std::memcpy(&v, Bytes.data() + ResultPos + period * RecordSize() + 8 + 4 * x, 4);
    return v;
  }
  std::string Id(int n) const {
    long long pos = IdPos;
    for (int k = 0; k < n; ++k) pos += 4 + Int(pos);
    int len = Int(pos);
    return std::string(Bytes.begin() + pos + 4, Bytes.begin() + pos + 4 + len);
  }
  bool Valid = false;
  int Magic = 0, Version = 0, FlowUnits = 0, Ns = 0, Nn = 0, Nl = 0, Np = 0;
  int IdPos = 0, PropPos = 0, ResultPos = 0, Periods = 0, ErrorCode = 0, EndMagic = 0;
  int Vs = 0, Vn = 0, Vl = 0, Vsys = 0, ReportStep = 0;
  double StartDate = 0.0;
  std::vector<char> Bytes;

 private:
  int Int(long long pos) const {
    int v = 0;
    if (pos >= 0 && pos + 4 <= static_cast<long long>(Bytes.size())) std::memcpy(&v, Bytes.data() + pos, 4);
    return v;
  }
  double Double(long long pos) const {
    double v = 0;
    if (pos >= 0 && pos + 8 <= static_cast<long long>(Bytes.size())) std::memcpy(&v, Bytes.data() + pos, 8);
    return v;
  }
};

}  // namespace nimb::test
