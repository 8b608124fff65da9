// Control rules of the "[CONTROLS]" text:
//   RULE id
//   IF condition  { AND | OR condition }
//   THEN action   { AND action }
//   [ELSE action  { AND action }]
//   [PRIORITY n]
// A condition compares a node's DEPTH, HEAD, VOLUME or INFLOW, a link's
// FLOW, DEPTH, STATUS or SETTING, or the SIMULATION's TIME (elapsed hours),
// DATE, CLOCKTIME, MONTH, DAY (of the week, 1 = Sunday) or DAYOFYEAR with
// a value or with another such variable (=, <>, <, <=, >, >=). AND binds
// tighter than OR. An action sets a pump's STATUS (ON/OFF) or SETTING, a
// conduit's STATUS (OPEN/CLOSED), or the SETTING of an orifice, weir or
// outlet: to a value, to a CURVE of the first condition's variable, to a
// TIMESERIES of time, or by PID control of the first condition's variable
// toward its value. Rules are evaluated before every routing step; where
// several act on one link the highest priority wins (the first listed
// among equals).
#pragma once

#include <string>
#include <vector>

namespace nimb {
class TProject;
}

namespace nimb::engine {

struct TEngine;
struct TLookup;

enum TRuleObject : int { roNode = 0, roLink, roSimulation };
enum TRuleAttribute : int {
  raDepth, raHead, raVolume, raInflow, raFlow, raStatus, raSetting,
  raTime, raDate, raClockTime, raMonth, raDay, raDayOfYear
};
enum TRelOp : int { opEq, opNe, opLt, opLe, opGt, opGe };

struct TRuleVariable {
  int Object = roSimulation;
  int Index = -1;
  int Attribute = raTime;
};

struct TCondition {
  bool Or = false;          // starts a new OR clause
  TRuleVariable Left;
  int Op = opEq;
  bool RightIsVariable = false;
  TRuleVariable Right;
  double Value = 0.0;       // internal units (m, m3, m3/s, hours, days)
};

enum TActionKind : int { akValue, akCurve, akSeries, akPid };

struct TAction {
  int Link = -1;
  bool Status = false;      // STATUS keyword (ON/OFF, OPEN/CLOSED)
  int Kind = akValue;
  double Value = 0.0;
  int Table = -1;           // curve or time series
  double Kp = 0.0, Ki = 0.0, Kd = 0.0;  // PID gains (Ki, Kd in minutes)
};

struct TRule {
  std::string Id;
  std::vector<TCondition> Conditions;
  std::vector<TAction> Then, Else;
  double Priority = 0.0;
  // PID memory: the last two errors.
  double E1 = 0.0, E2 = 0.0;
  bool PidStarted = false;
};

struct TControlLogEntry {
  double Date = 0.0;
  int Link = -1;
  double Setting = 0.0;
  int Rule = -1;
};

struct TControlData {
  std::vector<TRule> Rules;
  std::vector<double> Target;   // per link: setting the rules ask for (NaN: none)
  std::vector<double> OpenRate; // per link: setting change per second (0: immediate)
  bool Log = false;
  std::vector<TControlLogEntry> Actions;
  std::size_t ActionCount = 0;  // also those beyond the kept log
};

// Parses the rule text; every fault is an "  ERROR " message naming the rule.
bool ReadControls(TEngine& e, const TProject& p, const TLookup& lk);
// Evaluates the rules at the start of a routing step of length dt and
// moves the link settings.
void ApplyControls(TEngine& e, double dt);

}  // namespace nimb::engine
