// What the dynamic wave must hold whatever its routing step: still water
// stays still, a network filled from its outfall settles at the outfall's
// stage without overshoot, a node whose outlet is blocked floods no more
// than reaches it, steps converge within the trial limit on stiff cases,
// and worker threads change nothing in the results.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "EngineTestSupport.h"
#include "gen_network.h"
#include "inputfile/Uimport.h"

namespace nimb::test {
namespace {

using engine::TMassBal;

constexpr double OUTFALL_INVERT = 8.5;  // m

// Four junctions at different inverts joined by closed and open conduits,
// some with offsets, draining to an outfall held at a fixed stage. With
// `still` every node starts level with the stage (or dry above it).
void BuildLake(TProject& p, double stage, const std::string& step, bool still) {
  SetRunOptions(p, "DYNWAVE", 4.0, 5);
  p.Options.Props[ROUTING_STEP_INDEX] = step;
  p.Options.Props[VARIABLE_STEP_INDEX] = "0";
  const std::pair<const char*, double> junctions[] = {{"J1", 10.0}, {"J2", 9.5}, {"J3", 9.0}, {"J4", 9.2}};
  std::vector<TNode*> j;
  for (auto [id, invert] : junctions) {
    TNode& n = AddJunction(p, id, invert, 4.0);
    if (still) n.Props.Set(JUNCTION_INIT_DEPTH_INDEX, std::to_string(std::max(0.0, stage - invert)));
    j.push_back(&n);
  }
  TNode& o = AddOutfall(p, "O1", OUTFALL_INVERT);
  o.Props.Set(OUTFALL_TYPE_INDEX, "FIXED");
  o.Props.Set(OUTFALL_FIXED_STAGE_INDEX, std::to_string(stage));
  AddConduit(p, "C1", *j[0], *j[1], "CIRCULAR", 1.0, 0, 100, 0.013);
  AddConduit(p, "C2", *j[1], *j[2], "CIRCULAR", 1.2, 0, 100, 0.013).Props.Set(CONDUIT_OUTLET_HT_INDEX, "0.2");
  AddConduit(p, "C3", *j[3], *j[2], "RECT_OPEN", 1.5, 2.0, 80, 0.015).Props.Set(CONDUIT_INLET_HT_INDEX, "0.1");
  AddConduit(p, "C4", *j[2], o, "CIRCULAR", 1.5, 0, 120, 0.013);
}

// Full-flow capacity of C1, the smallest conduit (Manning, circular 1 m, slope 0.005).
const double SMALLEST_CAPACITY = 1.0 / 0.013 * (M_PI / 4) * std::pow(0.25, 2.0 / 3.0) * std::sqrt(0.005);

struct TLakeCase {
  double Stage;
  const char* Step;
};

class LakeAtRest : public ::testing::TestWithParam<TLakeCase> {};

TEST_P(LakeAtRest, HeadsAndFlowsStayPut) {
  const TLakeCase& c = GetParam();
  TProject p;
  BuildLake(p, c.Stage, c.Step, true);
  TRunResult run = RunProject(p);
  ASSERT_EQ(run.OpenCode, 0) << run.ReportText();
  TResultsReader r(run.Results);
  ASSERT_EQ(r.Periods, 48);
  const double inverts[] = {10.0, 9.5, 9.0, 9.2, OUTFALL_INVERT};
  for (int k = 0; k < r.Periods; ++k) {
    for (int n = 0; n < 5; ++n)
      ASSERT_NEAR(r.Value(resNode, nvHead, k, n), std::max(c.Stage, inverts[n]), 0.001) << "node " << n << " period " << k;
    for (int l = 0; l < 4; ++l)
      ASSERT_LT(std::fabs(r.Value(resLink, lvFlow, k, l)), 0.001 * SMALLEST_CAPACITY) << "link " << l << " period " << k;
  }
}

// Stages that leave the highest conduit partly dry, fill every conduit
// part way, and surcharge every one of them; steps from 1 s to 30 s.
INSTANTIATE_TEST_SUITE_P(StagesAndSteps, LakeAtRest,
                         ::testing::Values(TLakeCase{9.8, "1"}, TLakeCase{9.8, "10"}, TLakeCase{9.8, "30"},
                                           TLakeCase{10.5, "1"}, TLakeCase{10.5, "10"}, TLakeCase{10.5, "30"},
                                           TLakeCase{11.5, "1"}, TLakeCase{11.5, "10"}, TLakeCase{11.5, "30"}));

class FilledFromOutfall : public ::testing::TestWithParam<const char*> {};

// Water rushing in from the outfall swings about the stage like water in a
// U-tube (the mass oscillation of the pipes' water against their small
// surfaces) and settles as friction takes the swing's energy; the level it
// settles at is the stage, within 1 % of the water's depth there.
TEST_P(FilledFromOutfall, SettlesAtTheStageAndKeepsContinuity) {
  const double stage = 10.5;
  TProject p;
  BuildLake(p, stage, GetParam(), false);
  TRunResult run = RunProject(p);
  ASSERT_EQ(run.OpenCode, 0) << run.ReportText();
  TResultsReader r(run.Results);
  const double allowed = 0.01 * (stage - OUTFALL_INVERT);
  for (int k = r.Periods / 2; k < r.Periods; ++k)
    for (int n = 0; n < 4; ++n)
      ASSERT_NEAR(r.Value(resNode, nvHead, k, n), stage, allowed) << "node " << n << " period " << k;
  // All the water came in through the outfall (some of it went out and
  // back as it swung): what came in is counted as inflow.
  const TMassBal& m = run.Mass;
  EXPECT_GT(m.External, 0.0);
  EXPECT_NEAR(m.External - m.Outflow - m.Flooding, m.FinalRouteStore, 0.005 * m.FinalRouteStore);
  EXPECT_LT(std::fabs(m.RoutingError), 0.5);
  EXPECT_LE(run.Engine->StepStats.NotConverged, 0.05 * run.Engine->StepStats.Steps);
}

INSTANTIATE_TEST_SUITE_P(Steps, FilledFromOutfall, ::testing::Values("1", "10", "30"));

// J0 takes a flood hydrograph and drains through C0 into J1, whose only
// way out is held shut by a flap gate against a high outfall stage.
void BuildBlockedNode(TProject& p, const std::string& step) {
  SetRunOptions(p, "DYNWAVE", 6.0, 5);
  p.Options.Props[ROUTING_STEP_INDEX] = step;
  TNode& j0 = AddJunction(p, "J0", 11.0, 2.0);
  TNode& j1 = AddJunction(p, "J1", 10.0, 2.0);
  TNode& o = AddOutfall(p, "O1", 9.0);
  o.Props.Set(OUTFALL_TYPE_INDEX, "FIXED");
  o.Props.Set(OUTFALL_FIXED_STAGE_INDEX, "13");
  o.Props.Set(OUTFALL_TIDE_GATE_INDEX, "YES");
  AddConduit(p, "C0", j0, j1, "CIRCULAR", 0.8, 0, 150, 0.013);
  AddConduit(p, "C1", j1, o, "CIRCULAR", 0.8, 0, 150, 0.013);
  AddSeries(p, "Crecida", {{0, 0}, {0.5, 0.2}, {1.5, 1.0}, {3.0, 0.3}, {4.0, 0}});
  j0.DirectInflows.push_back("FLOW=Crecida\rFLOW\r1.0\r1.0\r\r");
}

TEST(DynwaveFlooding, ABlockedNodeFloodsNoMoreThanReachesIt) {
  for (const char* step : {"1", "10", "30"}) {
    TProject p;
    BuildBlockedNode(p, step);
    TRunResult run = RunProject(p);
    ASSERT_EQ(run.OpenCode, 0) << run.ReportText();
    TResultsReader r(run.Results);
    double flooded = 0.0, reached = 0.0;
    for (int k = 0; k < r.Periods; ++k) {
      double flooding = r.Value(resNode, nvFlooding, k, 1), inflow = r.Value(resNode, nvTotalInflow, k, 1);
      EXPECT_LE(flooding, inflow + 1.0e-4) << "step " << step << " period " << k;
      flooded += flooding;
      reached += inflow;
    }
    EXPECT_GT(flooded, 0.5 * reached) << step;
    // Everything that came in either floods or is still in the network.
    EXPECT_NEAR(run.Mass.Flooding + run.Mass.FinalRouteStore, run.Mass.External, 0.005 * run.Mass.External) << step;
    EXPECT_EQ(run.Mass.Outflow, 0.0) << step;
    EXPECT_LE(run.Engine->StepStats.NotConverged, 0.05 * run.Engine->StepStats.Steps) << step;
  }
}

// The trial limit holds in every step, and a limit too low for the network
// costs a bounded number of extra steps: one trial cannot settle and is not
// taken again; two or three take a step again in halves, at most down to
// eighths. Continuity holds whatever the limit.
TEST(DynwaveTuning, TheTrialLimitHoldsAndALowOneCostsFewSteps) {
  const double routingSteps = 4.0 * 3600.0 / 10.0;
  for (int limit : {1, 2, 3}) {
    TProject p;
    BuildLake(p, 10.5, "10", false);
    p.Options.Props[MAX_TRIALS_INDEX] = std::to_string(limit);
    TRunResult run = RunProject(p);
    ASSERT_EQ(run.OpenCode, 0) << run.ReportText();
    const engine::TStepStats& s = run.Engine->StepStats;
    EXPECT_LE(s.Iterations, limit * s.Steps) << limit;
    EXPECT_LE(s.Steps, 8.0 * routingSteps) << limit;
    if (limit == 1) {
      EXPECT_EQ(s.Steps, routingSteps);
      EXPECT_EQ(s.NotConverged, s.Steps);
    }
    EXPECT_NE(run.ReportText().find("(límite de " + std::to_string(limit) + " intentos)"), std::string::npos) << limit;
    EXPECT_LT(std::fabs(run.Mass.RoutingError), 0.5) << limit;
  }
}

// Steps whose trials did not settle, as a share of all steps, and the
// report's count of them.
void ExpectConverged(const TRunResult& run, const std::string& what) {
  ASSERT_EQ(run.OpenCode, 0) << run.ReportText();
  ASSERT_GT(run.Engine->StepStats.Steps, 0) << what;
  EXPECT_LE(run.Engine->StepStats.NotConverged, 0.05 * run.Engine->StepStats.Steps) << what;
  EXPECT_NE(run.ReportText().find("Intervalos sin convergencia"), std::string::npos) << what;
  EXPECT_LT(std::fabs(run.Mass.RoutingError), 0.5) << what;
}

TEST(DynwaveConvergence, SampleAndGeneratedNetworks) {
  TProject sample;
  TReadReport report;
  ASSERT_TRUE(ReadInputFile(sample, std::string(NIMB_EXAMPLES) + "cuenca-urbana.inp", report));
  NormaliseProjectDates(sample);
  sample.Options.Props[ROUTING_MODEL_INDEX] = "DYNWAVE";
  ExpectConverged(RunProject(sample), "sample");

  bench::TNetworkShape shape;
  shape.Junctions = 300;
  shape.Routing = "DYNWAVE";
  shape.DurationHours = 6.0;
  std::string file = ScratchFolder() + "red300.inp";
  std::ofstream(file) << bench::GenerateNetworkInp(shape);
  TProject generated;
  ASSERT_TRUE(ReadInputFile(generated, file, report));
  NormaliseProjectDates(generated);
  ExpectConverged(RunProject(generated), "generated");
}

TEST(DynwaveConvergence, StiffCases) {
  // Short, wide conduits that a flood surcharges behind a narrow outlet,
  // at the variable step (at most 30 s).
  TProject shortPipes;
  SetRunOptions(shortPipes, "DYNWAVE", 4.0, 5);
  shortPipes.Options.Props[ROUTING_STEP_INDEX] = "30";
  TNode* up = &AddJunction(shortPipes, "J0", 10.0, 3.0);
  AddSeries(shortPipes, "Crecida", {{0, 0}, {0.5, 3.0}, {1.0, 0.5}, {2.0, 0}});
  up->DirectInflows.push_back("FLOW=Crecida\rFLOW\r1.0\r1.0\r\r");
  for (int k = 1; k <= 6; ++k) {
    TNode& down = AddJunction(shortPipes, "J" + std::to_string(k), 10.0 - 0.02 * k, 3.0);
    AddConduit(shortPipes, "C" + std::to_string(k), *up, down, "CIRCULAR", 1.5, 0, 5, 0.013);
    up = &down;
  }
  TNode& o = AddOutfall(shortPipes, "O1", 9.8);
  AddConduit(shortPipes, "C7", *up, o, "CIRCULAR", 0.6, 0, 50, 0.013);
  ExpectConverged(RunProject(shortPipes), "short conduits");

  TProject blocked;
  BuildBlockedNode(blocked, "30");
  ExpectConverged(RunProject(blocked), "flooding node");
}

TEST(DynwaveThreads, TwoThreadsGiveTheSameResultsAsOne) {
  bench::TNetworkShape shape;
  shape.Junctions = 2100;  // enough links for the loops to be sliced
  shape.Routing = "DYNWAVE";
  shape.LoopFraction = 0.05;
  shape.StorageFraction = 0.1;
  shape.DurationHours = 0.75;
  std::string file = ScratchFolder() + "red2100.inp";
  std::ofstream(file) << bench::GenerateNetworkInp(shape);
  std::string results[2];
  for (int threads = 1; threads <= 2; ++threads) {
    TProject p;
    TReadReport report;
    ASSERT_TRUE(ReadInputFile(p, file, report));
    NormaliseProjectDates(p);
    p.Options.Props[THREADS_INDEX] = std::to_string(threads);
    TRunResult run = RunProject(p);
    ASSERT_EQ(run.OpenCode, 0) << run.ReportText();
    std::ifstream in(run.Results, std::ios::binary);
    results[threads - 1].assign(std::istreambuf_iterator<char>(in), {});
  }
  ASSERT_GT(results[0].size(), 1000u);
  EXPECT_TRUE(results[0] == results[1]);
}

}  // namespace
}  // namespace nimb::test
