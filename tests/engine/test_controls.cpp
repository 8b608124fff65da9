// Control rules: an orifice closed at a low depth and opened again at a
// high one, a PID rule settling a storage level, rules by time, priorities,
// and rules that name unknown objects or keywords.
#include <gtest/gtest.h>

#include <cmath>

#include "EngineTestSupport.h"

namespace nimb::test {
namespace {

// A storage unit of 100 m2 fed with `inflow` m3/s that drains through a
// circular side orifice of 0.3 m to an outfall.
void TankProject(TProject& p, const std::string& routing, double hours, double inflow) {
  // With one report per minute, period k ends at minute k + 1, so a 3-hour run gives 180 periods
  // and the tests below print k + 1.
  SetRunOptions(p, routing, hours, 1);
  TNode& s = p.AddNode(ocStorage, "T1");
  s.Props.Set(NODE_INVERT_INDEX, "10");
  s.Props.Set(STORAGE_MAX_DEPTH_INDEX, "4");
  s.Props.Set(STORAGE_GEOMETRY_INDEX, "FUNCTIONAL");
  // With a zero coefficient only the constant term remains, so the area is 100 m2 at every depth
  // and each 0.01 m of depth holds 1 m3.
  s.Props.Set(STORAGE_COEFF_INDEX, "0");
  s.Props.Set(STORAGE_EXPON_INDEX, "0");
  s.Props.Set(STORAGE_CONSTANT_INDEX, "100");
  // The flow is in CMS, the units SetRunOptions chose by default: 0.05 m3/s over 100 m2 lifts the
  // level 0.03 m per minute while the orifice is shut.
  AddConstantInflow(s, inflow);
  TNode& o = AddOutfall(p, "O1", 9.0);
  TLink& l = p.AddLink(ocOrifice, "OR1", &s, &o);
  l.Props.Set(ORIFICE_TYPE_INDEX, "SIDE");
  l.Props.Set(ORIFICE_SHAPE_INDEX, "CIRCULAR");
  l.Props.Set(ORIFICE_HEIGHT_INDEX, "0.3");
  l.Props.Set(ORIFICE_BOTTOM_INDEX, "0");
  l.Props.Set(ORIFICE_COEFF_INDEX, "0.65");
  p.Options.Props[ROUTING_STEP_INDEX] = "5";
}

// Splits the text at each newline into one RuleText entry per line, keeping blank lines, and
// replaces any rules set before; a trailing newline adds a final empty entry, so "A\nB\n" gives
// "A", "B" and "".
void SetRules(TProject& p, const std::string& text) {
  p.RuleText.clear();
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    p.RuleText.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
}

// Results file order: the outfall, then the storage unit.
constexpr int TANK = 1;

class ClosingOrifice : public ::testing::TestWithParam<const char*> {};

TEST_P(ClosingOrifice, ClosesAtALowDepthAndOpensAtAHighOne) {
  TProject p;
  TankProject(p, GetParam(), 3.0, 0.05);
  p.Options.Props[REPORT_CONTROLS_INDEX] = "YES";
  // Between 0.5 and 1.0 m neither condition holds, so the orifice keeps its last setting; that gap
  // lets the level swing between the two depths instead of switching at a single one.
  SetRules(p,
           "RULE CIERRE\n"
           "IF NODE T1 DEPTH < 0.5\n"
           "THEN ORIFICE OR1 SETTING = 0\n"
           "\n"
           "RULE APERTURA\n"
           "IF NODE T1 DEPTH > 1.0\n"
           "THEN ORIFICE OR1 SETTING = 1.0\n");
  TRunResult run = RunProject(p);
  ASSERT_EQ(run.OpenCode, 0) << run.ReportText();
  TResultsReader r(run.Results);
  int openings = 0;
  bool open = false;
  double maxDepth = 0.0;
  for (int k = 0; k < r.Periods; ++k) {
    double depth = r.Value(1, 0, k, TANK), flow = r.Value(2, 0, k, 0);
    maxDepth = std::max(maxDepth, depth);
    if (depth < 0.45) {
      EXPECT_NEAR(flow, 0.0, 1e-9) << "minute " << k + 1;  // closed while low
    }
    // A closed-to-open change counts as an opening; requiring at least two shows the close and
    // reopen cycle repeated.
    bool nowOpen = flow > 1e-6;
    if (nowOpen && !open) {
      ++openings;
      EXPECT_GT(depth, 0.9) << "minute " << k + 1;  // opened only once the tank was high
    }
    open = nowOpen;
  }
  EXPECT_GE(openings, 2);
  EXPECT_LT(maxDepth, 1.1);
  std::string report = run.ReportText();
  EXPECT_NE(report.find("Acciones de Control"), std::string::npos);
  EXPECT_NE(report.find("(regla CIERRE)"), std::string::npos);
  EXPECT_NE(report.find("(regla APERTURA)"), std::string::npos);
  EXPECT_LT(std::fabs(run.Mass.RoutingError), 0.5);
}

INSTANTIATE_TEST_SUITE_P(Routing, ClosingOrifice, ::testing::Values("KINWAVE", "DYNWAVE"));

class PidRule : public ::testing::TestWithParam<const char*> {};

TEST_P(PidRule, SettlesTheTankAtItsSetPoint) {
  TProject p;
  TankProject(p, GetParam(), 10.0, 0.1);
  // The condition holds whenever the depth differs from 1.5 m, so the PID action works toward that
  // depth at almost every evaluation.
  SetRules(p,
           "RULE PID1\n"
           "IF NODE T1 DEPTH <> 1.5\n"
           "THEN ORIFICE OR1 SETTING = PID -1.0 5 0\n");
  TRunResult run = RunProject(p);
  ASSERT_EQ(run.OpenCode, 0) << run.ReportText();
  TResultsReader r(run.Results);
  int last = r.Periods - 1;
  // Settled: the last hour stays at the set point with the orifice passing the inflow.
  for (int k = last - 60; k <= last; ++k) {
    EXPECT_NEAR(r.Value(1, 0, k, TANK), 1.5, 0.015) << "minute " << k + 1;
    EXPECT_NEAR(r.Value(2, 0, k, 0), 0.1, 0.002) << "minute " << k + 1;
  }
  // Link variable code 4 is read here as the orifice setting; a value between 0.2 and 0.9 means
  // the controller settled partly open rather than fully open or shut.
  double setting = r.Value(2, 4, last, 0);
  EXPECT_GT(setting, 0.2);
  EXPECT_LT(setting, 0.9);
}

INSTANTIATE_TEST_SUITE_P(Routing, PidRule, ::testing::Values("KINWAVE", "DYNWAVE"));

TEST(ControlRules, TimeRulesAndPrioritiesDecide) {
  TProject p;
  TankProject(p, "KINWAVE", 3.0, 0.05);
  // CERRADO shuts the orifice for the first hour and sets 0.5 afterwards; ABIERTO asks for 1 from
  // 02:00 of the clock with water in the tank, its OR clause needing more than 100 hours of a
  // 3-hour run. Where both act, priority 2 beats priority 1.
  SetRules(p,
           "RULE CERRADO\n"
           "IF SIMULATION TIME < 1:00\n"
           "THEN ORIFICE OR1 SETTING = 0\n"
           "ELSE ORIFICE OR1 SETTING = 0.5\n"
           "PRIORITY 1\n"
           "RULE ABIERTO\n"
           "IF SIMULATION CLOCKTIME >= 02:00\n"
           "AND NODE T1 DEPTH > 0\n"
           "OR SIMULATION TIME > 100\n"
           "THEN ORIFICE OR1 SETTING = 1\n"
           "PRIORITY 2\n");
  TRunResult run = RunProject(p);
  ASSERT_EQ(run.OpenCode, 0) << run.ReportText();
  TResultsReader r(run.Results);
  EXPECT_NEAR(r.Value(2, 4, 30, 0), 0.0, 1e-6);   // 0:31: closed
  EXPECT_NEAR(r.Value(2, 4, 90, 0), 0.5, 1e-6);   // 1:31: half open
  EXPECT_NEAR(r.Value(2, 4, 150, 0), 1.0, 1e-6);  // 2:31: the higher priority opens it
}

class ClosedConduit : public ::testing::TestWithParam<const char*> {};

TEST_P(ClosedConduit, CarriesNothingWhileClosed) {
  TProject p;
  SetRunOptions(p, GetParam(), 2.0, 5);
  TNode& j = AddJunction(p, "J1", 10.0, 2.0);
  TNode& o = AddOutfall(p, "O1", 9.0);
  AddConduit(p, "C1", j, o, "CIRCULAR", 1.0, 0.0, 100.0, 0.013);
  AddConstantInflow(j, 0.2);
  SetRules(p,
           "RULE CORTE\n"
           "IF SIMULATION TIME < 1\n"
           "THEN CONDUIT C1 STATUS = CLOSED\n"
           "ELSE CONDUIT C1 STATUS = OPEN\n");
  TRunResult run = RunProject(p);
  ASSERT_EQ(run.OpenCode, 0) << run.ReportText();
  TResultsReader r(run.Results);
  // TIME < 1 covers the first hour: with 5-minute reports, periods 0 to 10 end at 5 to 55 minutes,
  // all while C1 is closed.
  for (int k = 0; k < 11; ++k) EXPECT_NEAR(r.Value(2, 0, k, 0), 0.0, 1e-9) << "period " << k;
  EXPECT_NEAR(r.Value(2, 0, r.Periods - 1, 0), 0.2, 0.01);
  // The closed hour brings 0.2 · 3600 = 720 m3 to J1, and at least 90 % of it, 648 m3, must show
  // up as flooding.
  EXPECT_GT(run.Mass.Flooding, 0.9 * 0.2 * 3600.0);
  EXPECT_LT(std::fabs(run.Mass.RoutingError), 0.5);
}

INSTANTIATE_TEST_SUITE_P(Routing, ClosedConduit, ::testing::Values("KINWAVE", "DYNWAVE"));

struct TBadRule {
  const char* Text;
  const char* Named;  // the unknown name the message must give
};

class BadRule : public ::testing::TestWithParam<TBadRule> {};

TEST_P(BadRule, IsAnErrorNamingTheRule) {
  TProject p;
  TankProject(p, "KINWAVE", 1.0, 0.05);
  SetRules(p, GetParam().Text);
  TRunResult run = RunProject(p);
  EXPECT_NE(run.OpenCode, 0);
  std::string report = run.ReportText();
  std::size_t at = report.find("  ERROR ");
  ASSERT_NE(at, std::string::npos) << report;
  // Every case names its rule R9, and the first ERROR line of the report must name both R9 and the
  // offending token.
  std::string line = report.substr(at, report.find('\n', at) - at);
  EXPECT_NE(line.find("R9"), std::string::npos) << line;
  EXPECT_NE(line.find(GetParam().Named), std::string::npos) << line;
}

// An unknown node, an unknown attribute, an orifice named as a pump, an unknown curve, an unknown
// keyword and an unknown relation; with no trailing newline each text becomes exactly three rule
// lines.
INSTANTIATE_TEST_SUITE_P(
    Faults, BadRule,
    ::testing::Values(TBadRule{"RULE R9\nIF NODE XX DEPTH > 1\nTHEN ORIFICE OR1 SETTING = 0", "XX"},
                      TBadRule{"RULE R9\nIF NODE T1 NIVEL > 1\nTHEN ORIFICE OR1 SETTING = 0", "NIVEL"},
                      TBadRule{"RULE R9\nIF NODE T1 DEPTH > 1\nTHEN PUMP OR1 STATUS = OFF", "OR1"},
                      TBadRule{"RULE R9\nIF NODE T1 DEPTH > 1\nTHEN ORIFICE OR1 SETTING = CURVE C9", "C9"},
                      TBadRule{"RULE R9\nSI NODE T1 DEPTH > 1\nTHEN ORIFICE OR1 SETTING = 0", "SI"},
                      TBadRule{"RULE R9\nIF NODE T1 DEPTH ~ 1\nTHEN ORIFICE OR1 SETTING = 0", "~"}));

}  // namespace
}  // namespace nimb::test
