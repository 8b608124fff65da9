// Dynamic-wave routing against hydraulic solutions: a reservoir draining
// through an orifice, backwater behind a fixed-stage outfall, full-pipe
// flow in a surcharged conduit, a pump cycling on its curve, and the
// kinematic answer where no backwater exists.
#include <gtest/gtest.h>

#include <cmath>

#include "EngineTestSupport.h"

namespace nimb::test {
namespace {

TEST(Dynwave, ReservoirDrainsThroughOrificeAsTorricelliSays) {
  TProject p;
  SetRunOptions(p, "DYNWAVE", 3.0, 10);
  p.Options.Props[ROUTING_STEP_INDEX] = "5";
  TNode& st = p.AddNode(ocStorage, "D1");
  st.Props.Set(NODE_INVERT_INDEX, "10");
  st.Props.Set(STORAGE_MAX_DEPTH_INDEX, "4");
  st.Props.Set(STORAGE_INIT_DEPTH_INDEX, "3");
  st.Props.Set(STORAGE_COEFF_INDEX, "0");
  st.Props.Set(STORAGE_CONSTANT_INDEX, "1000");
  TNode& o = AddOutfall(p, "O1", 5.0);
  TLink& orifice = p.AddLink(ocOrifice, "OR1", &st, &o);
  orifice.Props.Set(ORIFICE_TYPE_INDEX, "BOTTOM");
  orifice.Props.Set(ORIFICE_SHAPE_INDEX, "CIRCULAR");
  orifice.Props.Set(ORIFICE_HEIGHT_INDEX, "0.3");
  orifice.Props.Set(ORIFICE_COEFF_INDEX, "0.65");
  TRunResult run = RunProject(p);
  ASSERT_EQ(run.OpenCode, 0) << run.ReportText();
  TResultsReader r(run.Results);
  // From A·dh/dt = −Cd·a·√(2gh), √h falls linearly: √h = √h0 − k·t with k = Cd·a·√(2g)/(2A). Here
  // a ≈ 0.0707 m2 and A = 1000 m2 give k ≈ 1.02e-4, so after 600 s the depth is (1.7321 − 0.0610)²
  // ≈ 2.79 m.
  const double a = M_PI * 0.09 / 4, k = 0.65 * a * std::sqrt(2 * 9.80665) / (2 * 1000.0);
  for (int per = 0; per < r.Periods; ++per) {
    double t = (per + 1) * 600.0;
    double root = std::sqrt(3.0) - k * t;
    // The formula holds only while the depth exceeds the 0.3 m opening; after 3 hours it still
    // predicts about 0.40 m.
    if (root < std::sqrt(0.3)) break;
    double expected = root * root;
    EXPECT_NEAR(r.Value(1, 0, per, 1), expected, 0.02 * expected) << "t " << t;  // outfall first, then storage
  }
  EXPECT_LT(std::fabs(run.Mass.RoutingError), 0.5);
}

TEST(Dynwave, BackwaterBehindFixedStageOutfallIsFlat) {
  TProject p;
  SetRunOptions(p, "DYNWAVE", 6.0, 30);
  TNode& j1 = AddJunction(p, "J1", 10.0, 3.0);
  TNode& j2 = AddJunction(p, "J2", 9.9, 3.0);
  TNode& o = AddOutfall(p, "O1", 9.8);
  o.Props.Set(OUTFALL_TYPE_INDEX, "FIXED");
  // A fixed stage of 11.2 m puts 1.2 m of water over J1's invert and 1.3 m over J2's; these depths
  // scale the 2 % tolerances on the heads below.
  o.Props.Set(OUTFALL_FIXED_STAGE_INDEX, "11.2");
  AddConduit(p, "C1", j1, j2, "RECT_OPEN", 2.5, 2.0, 100, 0.015);
  AddConduit(p, "C2", j2, o, "RECT_OPEN", 2.5, 2.0, 100, 0.015);
  AddConstantInflow(j1, 0.002);
  TRunResult run = RunProject(p);
  ASSERT_EQ(run.OpenCode, 0) << run.ReportText();
  TResultsReader r(run.Results);
  // After the network has filled from the outfall the water surface is flat
  // at the outfall's stage (within 2 % of the depth), and what remains moves
  // only the small inflow on average.
  double meanFlow = 0.0;
  int count = 0;
  // With 30-minute reports over 6 hours, the second half is periods 6 to 11; node code 1 is head,
  // checked for J1 and then J2.
  for (int k = r.Periods / 2; k < r.Periods; ++k) {
    EXPECT_NEAR(r.Value(1, 1, k, 0), 11.2, 0.02 * 1.2) << "period " << k;
    EXPECT_NEAR(r.Value(1, 1, k, 1), 11.2, 0.02 * 1.3) << "period " << k;
    meanFlow += r.Value(2, 0, k, 0);
    ++count;
  }
  EXPECT_NEAR(meanFlow / count, 0.002, 0.03);
  EXPECT_LT(std::fabs(run.Mass.RoutingError), 0.5);
}

struct TFullPipeCase {
  const char* Shape;
  const char* Equation;
  double Roughness;  // Manning n, or the force main's roughness height (m)
};

class SurchargedPipe : public ::testing::TestWithParam<TFullPipeCase> {};

TEST_P(SurchargedPipe, CarriesFullPipeFlowWithFrictionHeadLoss) {
  const TFullPipeCase& c = GetParam();
  TProject p;
  SetRunOptions(p, "DYNWAVE", 2.0, 15);
  p.Options.Props[FORCE_MAIN_EQN_INDEX] = c.Equation;
  p.Options.Props[ROUTING_STEP_INDEX] = "5";
  TNode& j = AddJunction(p, "J1", 10.0, 12.0);
  TNode& o = AddOutfall(p, "O1", 9.0);
  o.Props.Set(OUTFALL_TYPE_INDEX, "FIXED");
  // A 12 m stage is above the crowns of the 0.5 m pipe at both ends (10.5 m and 9.5 m), so the
  // conduit runs full.
  o.Props.Set(OUTFALL_FIXED_STAGE_INDEX, "12");
  // The force main equation is D-W in both cases; geom2 carries the roughness height for
  // FORCE_MAIN and 0 for CIRCULAR.
  TLink& l = AddConduit(p, "C1", j, o, c.Shape, 0.5, c.Roughness, 200, 0.013);
  const double q = 0.6;
  AddConstantInflow(j, q);
  TRunResult run = RunProject(p);
  ASSERT_EQ(run.OpenCode, 0) << run.ReportText();
  (void)l;
  TResultsReader r(run.Results);
  int last = r.Periods - 1;
  // Full circular section of 0.5 m: area 0.196 m2 and hydraulic radius D/4 = 0.125 m, so 0.6 m3/s
  // moves at about 3.06 m/s.
  double area = M_PI * 0.25 / 4, radius = 0.125, v = q / area;
  double loss = 0.0;
  if (std::string(c.Shape) == "CIRCULAR") {
    // Manning's friction loss L·n²·v²/R^(4/3): 200 · 0.000169 · 9.34 / 0.0625 ≈ 5.05 m.
    loss = 200 * 0.013 * 0.013 * v * v / std::pow(radius, 4.0 / 3.0);
  } else {
    // The Reynolds number is about 1.5e6 with a viscosity of 1e-6 m2/s; the Swamee–Jain factor is
    // then about 0.0178 and the Darcy–Weisbach loss near 3.39 m.
    double re = v * 0.5 / 1.0e-6;
    double f = 0.25 / std::pow(std::log10(c.Roughness / (3.7 * 0.5) + 5.74 / std::pow(re, 0.9)), 2.0);
    loss = f * 200 / 0.5 * v * v / (2 * 9.80665);
  }
  EXPECT_NEAR(r.Value(2, 0, last, 0), q, 0.01 * q);
  // J1's head above the 12 m outfall stage is compared with the friction loss alone, within 2 %.
  EXPECT_NEAR(r.Value(1, 1, last, 0) - 12.0, loss, 0.02 * loss);
  EXPECT_NE(run.ReportText().find("Resumen de Sobrecarga en Nudos"), std::string::npos);
  EXPECT_LT(std::fabs(run.Mass.RoutingError), 0.5);
}

INSTANTIATE_TEST_SUITE_P(Friction, SurchargedPipe,
                         ::testing::Values(TFullPipeCase{"CIRCULAR", "D-W", 0.0},
                                           TFullPipeCase{"FORCE_MAIN", "D-W", 0.0003}));

TEST(Dynwave, PumpCyclesOnItsCurve) {
  TProject p;
  SetRunOptions(p, "DYNWAVE", 2.0, 1);
  p.Options.Props[ROUTING_STEP_INDEX] = "2";
  TNode& well = p.AddNode(ocStorage, "Pozo");
  well.Props.Set(NODE_INVERT_INDEX, "0");
  well.Props.Set(STORAGE_MAX_DEPTH_INDEX, "5");
  well.Props.Set(STORAGE_COEFF_INDEX, "0");
  // A constant area of 10 m2 under 0.05 m3/s rises 0.005 m per second, so refilling from the 0.6 m
  // shutoff to the 2.0 m startup takes about 280 s.
  well.Props.Set(STORAGE_CONSTANT_INDEX, "10");
  AddConstantInflow(well, 0.05);
  TNode& o = AddOutfall(p, "O1", 6.0);
  TCurve& curve = p.AddDataObject<TCurve>(ocPumpCurve, "Curva");
  curve.CurveType = "PUMP4";
  curve.PumpType = 4;
  // The curve is linear between (0.5 m, 0.06 m3/s) and (2.5 m, 0.14 m3/s), a slope of 0.04 per
  // metre; at 1.5 m the expected flow is 0.10 m3/s.
  curve.XValues = {"0.5", "2.5"};
  curve.YValues = {"0.06", "0.14"};
  TLink& pump = p.AddLink(ocPump, "B1", &well, &o);
  pump.Props.Set(PUMP_CURVE_INDEX, "Curva");
  pump.Props.Set(PUMP_STATUS_INDEX, "OFF");
  pump.Props.Set(PUMP_STARTUP_INDEX, "2.0");
  pump.Props.Set(PUMP_SHUTOFF_INDEX, "0.6");
  TRunResult run = RunProject(p);
  ASSERT_EQ(run.OpenCode, 0) << run.ReportText();
  TResultsReader r(run.Results);
  int onPeriods = 0, switches = 0;
  bool wasOn = false;
  for (int k = 0; k < r.Periods; ++k) {
    double depth = r.Value(1, 0, k, 1), flow = r.Value(2, 0, k, 0);
    // Depth stays near the 2.0 m startup because the running pump removes more than the inflow:
    // 0.12 − 0.05 = 0.07 m3/s at 2.0 m.
    EXPECT_LE(depth, 2.1);
    if (flow > 0.0) {
      ++onPeriods;
      double expected = 0.06 + (depth - 0.5) * 0.04;
      EXPECT_NEAR(flow, expected, 0.02 * expected) << "minute " << k + 1;
      EXPECT_GE(depth, 0.55);
    }
    // Each on/off change between consecutive minutes counts, starting from off.
    if ((flow > 0.0) != wasOn) ++switches;
    wasOn = flow > 0.0;
  }
  EXPECT_GE(switches, 6);  // at least three starts in two hours
  EXPECT_GT(onPeriods, 10);
  EXPECT_NE(run.ReportText().find("Resumen de Bombas"), std::string::npos);
  EXPECT_LT(std::fabs(run.Mass.RoutingError), 0.5);
}

TEST(Dynwave, SteadyFlowWithoutBackwaterMatchesKinematicWave) {
  auto build = [](TProject& p, const char* routing) {
    SetRunOptions(p, routing, 2.0, 15);
    TNode& j1 = AddJunction(p, "J1", 20.0, 3.0);
    TNode& j2 = AddJunction(p, "J2", 18.5, 3.0);
    TNode& j3 = AddJunction(p, "J3", 17.0, 3.0);
    TNode& o = AddOutfall(p, "O1", 15.5);
    AddConduit(p, "C1", j1, j2, "CIRCULAR", 1.0, 0, 150, 0.013);
    AddConduit(p, "C2", j2, j3, "CIRCULAR", 1.0, 0, 150, 0.013);
    AddConduit(p, "C3", j3, o, "CIRCULAR", 1.0, 0, 150, 0.013);
    AddConstantInflow(j1, 0.8);
  };
  TProject kw, dw;
  build(kw, "KINWAVE");
  build(dw, "DYNWAVE");
  TRunResult a = RunProject(kw), b = RunProject(dw);
  ASSERT_EQ(b.OpenCode, 0) << b.ReportText();
  TResultsReader ra(a.Results), rb(b.Results);
  int last = ra.Periods - 1;
  // Only C1 and C2 are compared; C3, which ends at the outfall, is left out. Flow must agree
  // within 0.016 m3/s, and depth within 2 % of the kinematic depth.
  for (int link = 0; link < 2; ++link) {
    EXPECT_NEAR(rb.Value(2, 0, last, link), ra.Value(2, 0, last, link), 0.02 * 0.8);
    EXPECT_NEAR(rb.Value(2, 1, last, link), ra.Value(2, 1, last, link), 0.02 * ra.Value(2, 1, last, link));
  }
  EXPECT_LT(std::fabs(b.Mass.RoutingError), 0.5);
}

}  // namespace
}  // namespace nimb::test
