// The run: open (read and check the input), start (initial state and the
// results file), step (runoff and routing up to the next routing time, with
// the control rules before and the water quality after each routing step,
// writing the reporting periods it passes), end (mass balance, closing
// records, status report).
#include <algorithm>
#include <cmath>
#include <limits>

#include "Eengine.h"
#include "model/Uproject.h"

namespace nimb::engine {

void TEngine::Error(const std::string& text) { Messages.push_back({true, "  ERROR " + text}); }
void TEngine::Warning(const std::string& text) { Messages.push_back({false, "  ADVERTENCIA: " + text}); }
bool TEngine::HasErrors() const {
  return std::any_of(Messages.begin(), Messages.end(), [](const TMessage& m) { return m.Error; });
}

namespace {

constexpr double TINY = 1.0e-6;  // s

bool Routes(const TEngine& e) { return !e.Opt.IgnoreRouting && !e.Nodes.empty(); }

bool SubcatchWet(const TEngine& e) {
  if (e.Raining) return true;
  for (const TSubcatchE& s : e.Subcatch) {
    if (s.Runon > 0.0 || s.NewRunoff > 0.0) return true;
    for (const TSubarea& a : s.Sub)
      if (a.Depth > a.DStore || a.Inflow > 0.0) return true;
  }
  return false;
}

// One runoff step that ends no later than `limit` (s from the start).
void AdvanceRunoff(TEngine& e, double limit) {
  double date = e.DateAt(e.RunoffTime);
  UpdateClimate(e, date);
  double dt = SubcatchWet(e) ? e.Opt.WetStep : e.Opt.DryStep;
  double nextRain = NextRainChange(e, date);
  if (nextRain < std::numeric_limits<double>::max()) {
    double toRain = (nextRain - e.Opt.Start) * 86400.0 - e.RunoffTime;
    if (toRain > TINY) dt = std::min(dt, toRain);
  }
  dt = std::min(dt, limit - e.RunoffTime);
  dt = std::max(dt, TINY);
  e.OldRunoffTime = e.RunoffTime;
  RunoffStep(e, dt);
  e.RunoffTime += dt;
  SaveRunoffStep(e);
}

// The runoff up to `time` (s from the start): computed, or read from the
// runoff file.
void RunoffUntil(TEngine& e, double time) {
  if (e.Iface.UseRunoff) {
    UpdateClimate(e, e.DateAt(time));
    e.OldRunoffTime = e.RunoffTime;
    e.RunoffTime = time;
    RunoffFromFile(e, e.DateAt(time));
    return;
  }
  while (e.RunoffTime < time - TINY) AdvanceRunoff(e, e.TotalDuration);
}

bool StateIsFinite(const TEngine& e);

// Writes the reporting periods that the clock has reached; the state is
// checked for values that are not numbers before it is written.
void WriteDuePeriods(TEngine& e) {
  bool due = e.NextReport <= e.Elapsed + TINY && e.NextReport <= e.TotalDuration + TINY;
  if (due && !StateIsFinite(e)) {
    e.Error("501: el cálculo hidráulico no converge (valores no finitos) antes del instante " +
            std::to_string(e.Elapsed) + " s.");
    e.ErrorCode = ecNumeric;
    return;
  }
  while (e.NextReport <= e.Elapsed + TINY && e.NextReport <= e.TotalDuration + TINY) {
    if (!WriteResultsPeriod(e, e.DateAt(e.NextReport))) {
      e.Error("303: no se puede escribir el archivo de resultados.");
      e.ErrorCode = ecFile;
      return;
    }
    SaveReportPeriod(e, e.DateAt(e.NextReport));
    e.NextReport += e.Opt.ReportStep;
  }
}

bool StateIsFinite(const TEngine& e) {
  for (const TNodeE& n : e.Nodes)
    if (!std::isfinite(n.Depth) || !std::isfinite(n.Inflow) || !std::isfinite(n.Volume)) return false;
  for (const TLinkE& l : e.Links)
    if (!std::isfinite(l.Flow) || !std::isfinite(l.Depth)) return false;
  return true;
}

}  // namespace

int EngineOpen(TEngine& e, const TProject& project) {
  bool ok = BuildModel(e, project);
  e.State = ok ? esOpened : esClosed;
  WriteReport(e, false);
  e.ErrorCode = ok ? ecNone : ecInput;
  return e.ErrorCode;
}

int EngineStart(TEngine& e) {
  if (e.State != esOpened) return ecNotOpen;
  PrepareNetwork(e);
  ApplyHotstart(e);
  if (Routes(e) && e.Opt.Routing != rtDynwave && !PrepareKinwave(e)) {
    WriteReport(e, false);
    e.ErrorCode = ecInput;
    return e.ErrorCode;
  }
  if (Routes(e) && e.Opt.Routing == rtDynwave) PrepareDynwave(e);
  PrepareGages(e);
  for (TSubcatchE& s : e.Subcatch) {
    InfilInit(s.Infil);
    for (TSubarea& a : s.Sub) a.Depth = a.Runoff = a.Inflow = 0.0;
    s.OldRunoff = s.NewRunoff = s.Runon = 0.0;
  }
  InitStats(e);
  InitSnow(e);
  InitGroundwater(e);
  InitRdii(e);
  InitQuality(e);
  ApplyHotstartQuality(e);
  e.Mass = TMassBal{};
  for (const TSubcatchE& s : e.Subcatch) e.Mass.InitStore += SubcatchStorage(s);
  e.Mass.InitStore += TotalSnowVolume(e);
  e.Mass.InitRouteStore = RoutingStorage(e);
  e.Elapsed = e.RunoffTime = e.OldRunoffTime = 0.0;
  e.TotalDuration = (e.Opt.End - e.Opt.Start) * 86400.0;
  e.NextReport = (e.Opt.ReportStart - e.Opt.Start) * 86400.0 + e.Opt.ReportStep;
  UpdateClimate(e, e.Opt.Start);
  if (!OpenResults(e) || !OpenIfaceOutputs(e)) {
    WriteReport(e, false);
    e.ErrorCode = ecFile;
    return e.ErrorCode;
  }
  e.State = esStarted;
  return ecNone;
}

int EngineStep(TEngine& e, double& elapsedDays) {
  elapsedDays = 0.0;
  if (e.State != esStarted) return ecNotOpen;
  if (e.ErrorCode != ecNone) return e.ErrorCode;
  if (e.Elapsed >= e.TotalDuration - TINY) return ecNone;
  double limit = std::min(e.TotalDuration, e.NextReport);
  if (Routes(e)) {
    double dt = e.Opt.Routing == rtDynwave ? DynwaveStepSize(e, e.Opt.RouteStep) : e.Opt.RouteStep;
    // Steps end on the reporting times; the last two before one share what
    // is left rather than leave a sliver of a step.
    double left = limit - e.Elapsed;
    if (left <= dt + TINY) dt = left;
    else if (left < 2.0 * dt) dt = 0.5 * left;
    double newTime = e.Elapsed + dt;
    if (!e.Subcatch.empty()) RunoffUntil(e, newTime);
    if (e.Subcatch.empty()) UpdateClimate(e, e.DateAt(newTime));
    ComputeLateralInflows(e, e.DateAt(newTime));
    if (e.Qual.On) LateralMass(e, e.DateAt(newTime));
    SaveRdiiStep(e, e.DateAt(newTime));
    if (!e.Ctrl.Rules.empty()) ApplyControls(e, dt);
    // The dynamic wave keeps continuity, of water and of pollutants, of each
    // part of a step it divides.
    if (e.Opt.Routing == rtDynwave) {
      DynwaveStep(e, dt);
    } else {
      KinwaveStep(e, dt);
      AccumulateRouting(e, dt);
      if (e.Qual.On) RoutingQualityStep(e, dt);
    }
    e.RouteStep = dt;
    e.Elapsed = newTime;
  } else {
    if (e.Subcatch.empty()) {
      e.Elapsed = limit;
      UpdateClimate(e, e.DateAt(e.Elapsed));
    } else if (e.Iface.UseRunoff) {
      RunoffUntil(e, limit);
      e.Elapsed = limit;
    } else {
      AdvanceRunoff(e, limit);
      e.Elapsed = e.RunoffTime;
    }
  }
  WriteDuePeriods(e);
  elapsedDays = e.Elapsed / 86400.0;
  if (elapsedDays <= 0.0) elapsedDays = 1.0e-12;
  return e.ErrorCode;
}

int EngineEnd(TEngine& e) {
  if (e.State != esStarted) {
    if (e.State == esOpened) WriteReport(e, false);
    return ecNotOpen;
  }
  FinishMassBalance(e);
  if (!CloseIfaceOutputs(e)) e.ErrorCode = ecFile;
  if (!CloseResults(e)) {
    e.Error("303: no se puede escribir el archivo de resultados '" + e.OutFile + "'.");
    e.ErrorCode = ecFile;
  }
  e.State = esEnded;
  // A report cut short (a full disk) fails the run: its results say so.
  if (!WriteReport(e, true) && e.ErrorCode == ecNone) {
    e.ErrorCode = ecFile;
    MarkResultsFailed(e);
  }
  return e.ErrorCode;
}

}  // namespace nimb::engine
