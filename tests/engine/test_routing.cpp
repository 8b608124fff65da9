// Steady and kinematic-wave routing: normal depth in conduits under a
// constant inflow, a pulse through a chain of conduits keeping its volume,
// and continuity with runoff.
#include <gtest/gtest.h>

#include <cmath>

#include "EngineTestSupport.h"

namespace nimb::test {
namespace {

// Flow area in a circular section of diameter d at depth y, using the central angle theta =
// 2·acos(1 − y/r). At half depth y = r, theta is pi, which gives half the circle's area.
double CircleArea(double y, double d) {
  double r = d / 2, theta = 2 * std::acos(1 - y / r);
  return r * r * (theta - std::sin(theta)) / 2;
}

// Geom1 is the diameter or depth of the section; Geom2 is the width of the rectangular shape.
struct TDepthCase {
  const char* Routing;
  const char* Shape;
  double Geom1, Geom2, Flow;
};

class NormalDepthInConduit : public ::testing::TestWithParam<TDepthCase> {};

TEST_P(NormalDepthInConduit, ConstantInflowSettlesAtManningDepth) {
  const TDepthCase& c = GetParam();
  TProject p;
  // Two hours reported every 15 minutes gives the 8 periods asserted below.
  SetRunOptions(p, c.Routing, 2.0, 15);
  TNode& j = AddJunction(p, "J1", 10.5, 3.0);
  TNode& o = AddOutfall(p, "O1", 10.0);
  AddConduit(p, "C1", j, o, c.Shape, c.Geom1, c.Geom2, 100.0, 0.013);
  AddConstantInflow(j, c.Flow);
  j.Props.Set(NODE_INFLOWS_INDEX, "YES");
  TRunResult run = RunProject(p);
  ASSERT_EQ(run.OpenCode, 0) << run.ReportText();
  TResultsReader r(run.Results);
  ASSERT_EQ(r.Periods, 8);
  // The slope is the 0.5 m drop from the junction invert at 10.5 to the outfall at 10.0 over the
  // 100 m conduit.
  double s = 0.5 / 100.0, n = 0.013;
  double lo = 0, hi = c.Geom1;
  // Bisection on depth between 0 and the full height: wherever Manning flow exceeds the inflow, hi
  // moves down to y; otherwise lo moves up. After 100 halvings lo and hi meet at normal depth.
  for (int k = 0; k < 100; ++k) {
    double y = (lo + hi) / 2;
    double a = std::string(c.Shape) == "CIRCULAR" ? CircleArea(y, c.Geom1) : c.Geom2 * y;
    // The circular wetted perimeter d·acos(1 − 2y/d) equals r·theta; the rectangle's is b + 2y.
    double per = std::string(c.Shape) == "CIRCULAR" ? c.Geom1 * std::acos(1 - 2 * y / c.Geom1) : c.Geom2 + 2 * y;
    (a / n * std::pow(a / per, 2.0 / 3.0) * std::sqrt(s) > c.Flow ? hi : lo) = y;
  }
  double expected = (lo + hi) / 2;
  int last = r.Periods - 1;
  // In the last period the conduit's flow must match the inflow, its depth must be within 2 % of
  // normal depth, and node 1, the outfall, must receive the flow.
  EXPECT_NEAR(r.Value(2, 0, last, 0), c.Flow, 0.001 * c.Flow);
  EXPECT_NEAR(r.Value(2, 1, last, 0), expected, 0.02 * expected);
  EXPECT_NEAR(r.Value(1, 4, last, 1), c.Flow, 0.01 * c.Flow);  // outfall inflow
}

INSTANTIATE_TEST_SUITE_P(Conduits, NormalDepthInConduit,
                         ::testing::Values(TDepthCase{"KINWAVE", "CIRCULAR", 1.0, 0.0, 0.3},
                                           TDepthCase{"KINWAVE", "RECT_OPEN", 1.5, 2.0, 1.2},
                                           TDepthCase{"STEADY", "CIRCULAR", 1.0, 0.0, 0.6},
                                           TDepthCase{"STEADY", "RECT_OPEN", 1.5, 2.0, 0.5}));

// A chain of five conduits with a triangular inflow pulse at its head.
void ChainProject(TProject& p, const std::string& routing) {
  SetRunOptions(p, routing, 6.0, 5);
  // A triangle from 0 up to 0.8 at 0.5 h and back to 0 at 1.5 h holds 0.8·1.5·3600/2 = 2160 units
  // of volume.
  AddSeries(p, "Pulso", {{0.0, 0.0}, {0.5, 0.8}, {1.5, 0.0}});
  std::vector<TNode*> nodes;
  // Inverts fall 0.4 m per 150 m conduit, giving the slope the velocity test uses.
  for (int k = 0; k < 5; ++k) nodes.push_back(&AddJunction(p, "J" + std::to_string(k), 20.0 - 0.4 * k, 2.0));
  nodes.push_back(&AddOutfall(p, "O1", 20.0 - 0.4 * 5));
  for (int k = 0; k < 5; ++k)
    AddConduit(p, "C" + std::to_string(k), *nodes[k], *nodes[k + 1], "CIRCULAR", 1.0, 0, 150.0, 0.013);
  nodes[0]->DirectInflows.push_back("FLOW=Pulso\rFLOW\r1.0\r1.0\r\r");
  nodes[0]->Props.Set(NODE_INFLOWS_INDEX, "YES");
}

TEST(Kinwave, PulseThroughChainKeepsItsVolume) {
  TProject p;
  ChainProject(p, "KINWAVE");
  TRunResult run = RunProject(p);
  ASSERT_EQ(run.OpenCode, 0) << run.ReportText();
  TResultsReader r(run.Results);
  const double inflowVolume = 0.8 * 1.5 * 3600.0 / 2.0;
  double outVolume = 0.0, peakIn = 0.0, peakOut = 0.0;
  for (int k = 0; k < r.Periods; ++k) {
    // Summing system variable 11 times the report step in seconds gives the volume compared with
    // the pulse.
    outVolume += r.Value(3, 11, k, 0) * r.ReportStep;
    // Node variable 4 is read at node 0, the head junction, and at node 5, the outfall, for the
    // peak comparison.
    peakIn = std::max<double>(peakIn, r.Value(1, 4, k, 0));
    peakOut = std::max<double>(peakOut, r.Value(1, 4, k, 5));
  }
  EXPECT_NEAR(outVolume, inflowVolume, 0.02 * inflowVolume);
  EXPECT_NEAR(run.Mass.External, inflowVolume, 0.02 * inflowVolume);
  EXPECT_LT(std::fabs(run.Mass.RoutingError), 0.5);
  EXPECT_LE(peakOut, peakIn * 1.001);  // storage in the chain only attenuates
}

TEST(Kinwave, VelocityOfAFillingConduitIsItsManningVelocity) {
  // While the pulse wets the chain, flow and area are averages over the
  // wetting front; their ratio must not turn into length / time step.
  TProject p;
  ChainProject(p, "KINWAVE");
  TRunResult run = RunProject(p);
  ASSERT_EQ(run.OpenCode, 0) << run.ReportText();
  TResultsReader r(run.Results);
  const double slope = 0.4 / 150.0;
  // Full-pipe Manning velocity of the 1 m pipe, with hydraulic radius d/4 = 0.25.
  const double fullVelocity = 1.0 / 0.013 * std::pow(0.25, 2.0 / 3.0) * std::sqrt(slope);
  double highest = 0.0;
  for (int k = 0; k < r.Periods; ++k)
    for (int c = 0; c < 5; ++c) highest = std::max<double>(highest, r.Value(2, 2, k, c));
  EXPECT_GT(highest, 0.5 * fullVelocity);
  EXPECT_LE(highest, 1.15 * fullVelocity);  // a part-full circle runs at most ~14 % faster than full
}

TEST(Kinwave, FlowAboveCapacityFloodsTheUpstreamNode) {
  TProject p;
  SetRunOptions(p, "KINWAVE", 1.0, 15);
  TNode& j = AddJunction(p, "J1", 10.5, 2.0);
  TNode& o = AddOutfall(p, "O1", 10.0);
  AddConduit(p, "C1", j, o, "CIRCULAR", 0.3, 0, 100.0, 0.013);
  AddConstantInflow(j, 1.0);
  TRunResult run = RunProject(p);
  ASSERT_EQ(run.OpenCode, 0);
  TResultsReader r(run.Results);
  // Full-pipe Manning flow of the 0.3 m pipe at slope 0.005 (area π·0.09/4, R = 0.075), scaled by
  // 1.076.
  double qMax = 1.0 / 0.013 * std::sqrt(0.005) * M_PI * 0.09 / 4 * std::pow(0.075, 2.0 / 3.0) * 1.076;
  // By period 3 the node must overflow the difference between the 1.0 inflow and the capacity,
  // while the conduit carries the capacity.
  EXPECT_NEAR(r.Value(1, 5, 3, 0), 1.0 - qMax, 0.03);
  EXPECT_NEAR(r.Value(2, 0, 3, 0), qMax, 0.03 * qMax);
  EXPECT_LT(std::fabs(run.Mass.RoutingError), 0.5);
  EXPECT_NE(run.ReportText().find("Resumen de Inundación en Nudos"), std::string::npos);
}

// Five 2-ha subcatchments feed J0 to J4 with rain in half-hour blocks of 20, 60 and 10, on top of
// the chain's pulse.
TEST(Kinwave, RunoffAndRoutingContinuity) {
  TProject p;
  ChainProject(p, "KINWAVE");
  AddSeries(p, "Lluvia", {{0.0, 20.0}, {0.5, 60.0}, {1.0, 10.0}, {1.5, 0.0}});
  TRaingage& g = p.AddRaingage("P1");
  g.Props.Set(GAGE_DATA_FREQ, "0:30");
  g.Props.Set(GAGE_SERIES_NAME, "Lluvia");
  for (int k = 0; k < 5; ++k) {
    TSubcatch& s = p.AddSubcatch("S" + std::to_string(k));
    s.Props.Set(SUBCATCH_RAINGAGE_INDEX, "P1");
    s.Props.Set(SUBCATCH_OUTLET_INDEX, "J" + std::to_string(k));
    s.Props.Set(SUBCATCH_AREA_INDEX, "2");
    s.Props.Set(SUBCATCH_WIDTH_INDEX, "150");
  }
  TRunResult run = RunProject(p);
  ASSERT_EQ(run.OpenCode, 0) << run.ReportText();
  EXPECT_LT(std::fabs(run.Mass.RunoffError), 0.5);
  EXPECT_LT(std::fabs(run.Mass.RoutingError), 0.5);
  // All runoff generated must reach the network as wet-weather inflow.
  EXPECT_NEAR(run.Mass.WetWeather, run.Mass.Runoff, 0.01 * run.Mass.Runoff);
  std::string report = run.ReportText();
  for (const char* heading : {"Opciones de Análisis", "Resumen de Elementos", "Errores de Continuidad",
                              "Resumen de Escorrentía en Subcuencas", "Resumen de Nivel en Nudos",
                              "Resumen de Aportes en Nudos", "Resumen de Inundación en Nudos", "Resumen de Vertidos",
                              "Resumen de Caudal en Líneas"})
    EXPECT_NE(report.find(heading), std::string::npos) << heading;
}

}  // namespace
}  // namespace nimb::test
