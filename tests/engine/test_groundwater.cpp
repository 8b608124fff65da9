// Groundwater against closed forms: an aquifer draining as a linear
// reservoir (by the flow equation or by a custom expression), deep
// seepage at a constant rate, and the groundwater continuity.
#include <gtest/gtest.h>

#include <cmath>

#include "EngineTestSupport.h"
#include "inputfile/Uimport.h"

namespace nimb::test {
namespace {

// A 10 ha subcatchment over an aquifer of porosity 0.5 whose water table
// starts 5 m above its bottom (ground 10 m above it); no rain, no
// evaporation, no percolation. The water table drains to J1.
TSubcatch& AquiferProject(TProject& p, double hours, const std::string& a1) {
  SetRunOptions(p, "KINWAVE", hours, 60);
  TNode& j = AddJunction(p, "J1", 0.0, 2.0);
  TNode& o = AddOutfall(p, "O1", -1.0);
  AddConduit(p, "C1", j, o, "CIRCULAR", 1.0, 0.0, 200.0, 0.013);
  TSubcatch& s = AddSubcatchment(p, "S1", "*", "J1", 10.0, 0.0);
  TAquifer& a = p.AddDataObject<TAquifer>(ocAquifer, "A1");
  a.Props = {"0.5", "0.0", "0.2", "0", "0", "0", "0", "0", "0", "0", "5", "0"};
  s.GwParams = {"A1", "J1", "10", a1, "1", "0", "0", "0", "0", "0"};
  return s;
}

// A1 (cms/ha per m) that empties the aquifer with a time constant of one day:
// q = A1·H·1e-4 m/s and 0.5·dH/dt = −q.
const double A1_ONE_DAY = 0.5 / 8.64;

class LinearReservoir : public ::testing::TestWithParam<bool> {};

TEST_P(LinearReservoir, DrainsExponentially) {
  TProject p;
  bool custom = GetParam();
  TSubcatch& s = AquiferProject(p, 48.0, custom ? "0" : std::to_string(A1_ONE_DAY));
  if (custom) s.GwLateralExpr = std::to_string(A1_ONE_DAY) + " * (Hgw - Hcb)";
  TRunResult run = RunProject(p);
  ASSERT_EQ(run.OpenCode, 0) << run.ReportText();
  TResultsReader r(run.Results);
  ASSERT_EQ(r.Periods, 48);
  for (int k = 0; k < r.Periods; ++k) {
    double t = (k + 1) / 24.0;  // days
    double h = 5.0 * std::exp(-t);
    EXPECT_NEAR(r.Value(0, 5, k, 0), h, 1e-3 * h) << k;                       // water table elevation
    EXPECT_NEAR(r.Value(0, 4, k, 0), A1_ONE_DAY * h * 10.0, 2e-3 * h) << k;  // flow (CMS)
  }
  const engine::TGroundwaterData& g = run.Engine->Gw;
  EXPECT_NEAR(g.Lateral, 0.5 * 5.0 * (1.0 - std::exp(-2.0)) * 100000.0, 1e-3 * g.Lateral);
  EXPECT_LT(std::fabs(g.Error), 0.01);
  EXPECT_NEAR(run.Mass.Groundwater, g.Lateral, 0.005 * g.Lateral);
  EXPECT_LT(std::fabs(run.Mass.RoutingError), 0.5);
}

INSTANTIATE_TEST_SUITE_P(FlowForms, LinearReservoir, ::testing::Values(false, true));

TEST(Groundwater, DeepSeepageAtTheAquifersRate) {
  TProject p;
  TSubcatch& s = AquiferProject(p, 24.0, "0");
  p.ObjectAt<TAquifer>(ocAquifer, 0)->Props[8] = "2";  // 2 mm/h to deep groundwater
  (void)s;
  TRunResult run = RunProject(p);
  ASSERT_EQ(run.OpenCode, 0) << run.ReportText();
  TResultsReader r(run.Results);
  // 48 mm of water over a day from a porosity of 0.5: the table falls 96 mm.
  EXPECT_NEAR(r.Value(0, 5, r.Periods - 1, 0), 5.0 - 0.096, 1e-6);
  EXPECT_NEAR(run.Engine->Gw.DeepLoss, 0.048 * 100000.0, 1e-6 * 4800.0);
}

// Infiltration from a storm recharges the aquifer through the upper zone;
// every volume is accounted for.
TEST(Groundwater, RechargeKeepsContinuity) {
  TProject p;
  SetRunOptions(p, "KINWAVE", 48.0, 60);
  AddSeries(p, "Lluvia", {{0.0, 15.0}, {3.0, 0.0}});
  AddRainGage(p, "P1", "Lluvia", "3:00");
  p.Climatology.EvapRates.fill("3.0");
  TNode& j = AddJunction(p, "J1", 0.0, 2.0);
  TNode& o = AddOutfall(p, "O1", -1.0);
  AddConduit(p, "C1", j, o, "CIRCULAR", 1.0, 0.0, 200.0, 0.013);
  TSubcatch& s = AddSubcatchment(p, "S1", "P1", "J1", 10.0, 20.0);
  s.InfilParams.Set(0, "20");
  s.InfilParams.Set(1, "5");
  TAquifer& a = p.AddDataObject<TAquifer>(ocAquifer, "A1");
  a.Props = {"0.45", "0.1", "0.25", "30", "8", "10", "0.4", "2", "0.01", "0", "4", "0.25"};
  s.GwParams = {"A1", "J1", "6", "0.002", "1.5", "0", "0", "0", "0", "1"};
  TRunResult run = RunProject(p);
  ASSERT_EQ(run.OpenCode, 0) << run.ReportText();
  const engine::TGroundwaterData& g = run.Engine->Gw;
  EXPECT_GT(g.Infil, 0.0);
  EXPECT_GT(g.Lateral, 0.0);
  EXPECT_GT(g.UpperEvap + g.LowerEvap, 0.0);
  EXPECT_LT(std::fabs(g.Error), 0.5);
  EXPECT_LT(std::fabs(run.Mass.RoutingError), 0.5);
  std::string report = run.ReportText();
  EXPECT_NE(report.find("Continuidad del Flujo Subterráneo"), std::string::npos);
  EXPECT_NE(report.find("Resumen de Flujo Subterráneo"), std::string::npos);
}

TEST(Groundwater, BadExpressionIsAnErrorNamingTheSubcatchment) {
  TProject p;
  TSubcatch& s = AquiferProject(p, 2.0, "0");
  s.GwLateralExpr = "0.1 * Hgw +";
  TRunResult run = RunProject(p);
  EXPECT_NE(run.OpenCode, 0);
  std::string report = run.ReportText();
  EXPECT_NE(report.find("  ERROR "), std::string::npos);
  EXPECT_NE(report.find("S1"), std::string::npos);
}

}  // namespace
}  // namespace nimb::test
