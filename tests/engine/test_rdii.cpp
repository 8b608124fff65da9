// RDII against hand-computed volumes: R · rain · area for each response,
// less an initial abstraction, arriving after the rain as the hydrographs
// say.
#include <gtest/gtest.h>

#include <cmath>

#include "EngineTestSupport.h"

namespace nimb::test {
namespace {

struct TRdiiCase {
  const char* Routing;
  const char* IaMax;  // mm, empty for none
  double RainMm;      // rain that reaches the hydrographs
};

class Rdii : public ::testing::TestWithParam<TRdiiCase> {};

// 10 mm of rain in the first hour over a 20 ha sewershed with a short
// (R 0.05, T 0.5 h, K 2) and a medium (R 0.03, T 2 h, K 3) response.
TEST_P(Rdii, VolumeIsRTimesRainTimesArea) {
  const TRdiiCase& c = GetParam();
  TProject p;
  SetRunOptions(p, c.Routing, 24.0, 15);
  AddSeries(p, "Lluvia", {{0.0, 10.0}, {1.0, 0.0}});
  AddRainGage(p, "P1", "Lluvia", "1:00");
  TNode& j = AddJunction(p, "J1", 10.0, 2.0);
  TNode& o = AddOutfall(p, "O1", 9.0);
  AddConduit(p, "C1", j, o, "CIRCULAR", 1.0, 0.0, 200.0, 0.013);
  THydrograph& h = p.AddDataObject<THydrograph>(ocUnitHydrograph, "UH1");
  h.RainGage = "P1";
  h.UhParams[0][0] = {"0.05", "0.5", "2"};
  h.UhParams[0][1] = {"0.03", "2", "3"};
  h.IaParams[0][0] = {c.IaMax, "0", "0"};
  h.IaParams[0][1] = {c.IaMax, "0", "0"};
  j.RdiiInflow = {"UH1", "20"};
  TRunResult run = RunProject(p);
  ASSERT_EQ(run.OpenCode, 0) << run.ReportText();
  double expected = (0.05 + 0.03) * c.RainMm / 1000.0 * 200000.0;
  EXPECT_NEAR(run.Mass.Rdii, expected, 0.005 * expected);
  EXPECT_LT(std::fabs(run.Mass.RoutingError), 0.5);
  // The short response peaks near T: its flow half an hour in is well above that at 6 h.
  TResultsReader r(run.Results);
  double early = r.Value(3, 7, 3, 0), late = r.Value(3, 7, 23, 0);  // system RDII flow at 1 h and 6 h
  EXPECT_GT(early, 5.0 * late);
  EXPECT_GT(late, 0.0);
}

INSTANTIATE_TEST_SUITE_P(Cases, Rdii,
                         ::testing::Values(TRdiiCase{"KINWAVE", "", 10.0}, TRdiiCase{"DYNWAVE", "", 10.0},
                                           TRdiiCase{"KINWAVE", "4", 6.0}));

TEST(Rdii, MonthOfTheRainChoosesItsHydrographs) {
  TProject p;
  SetRunOptions(p, "KINWAVE", 24.0, 15);
  AddSeries(p, "Lluvia", {{0.0, 10.0}, {1.0, 0.0}});
  AddRainGage(p, "P1", "Lluvia", "1:00");
  TNode& j = AddJunction(p, "J1", 10.0, 2.0);
  TNode& o = AddOutfall(p, "O1", 9.0);
  AddConduit(p, "C1", j, o, "CIRCULAR", 1.0, 0.0, 200.0, 0.013);
  THydrograph& h = p.AddDataObject<THydrograph>(ocUnitHydrograph, "UH1");
  h.RainGage = "P1";
  h.UhParams[0][0] = {"0.05", "0.5", "2"};
  h.UhParams[1][0] = {"0.10", "0.5", "2"};  // January has its own
  j.RdiiInflow = {"UH1", "20"};
  TRunResult run = RunProject(p);
  ASSERT_EQ(run.OpenCode, 0) << run.ReportText();
  EXPECT_NEAR(run.Mass.Rdii, 0.10 * 0.010 * 200000.0, 0.005 * 200.0);
}

TEST(Rdii, HydrographLongerThanTheGridAllowsIsAnErrorNamingTheGroup) {
  TProject p;
  SetRunOptions(p, "KINWAVE", 2.0, 15);
  AddSeries(p, "Lluvia", {{0.0, 10.0}, {1.0, 0.0}});
  AddRainGage(p, "P1", "Lluvia", "0:01");
  TNode& j = AddJunction(p, "J1", 10.0, 2.0);
  TNode& o = AddOutfall(p, "O1", 9.0);
  AddConduit(p, "C1", j, o, "CIRCULAR", 1.0, 0.0, 200.0, 0.013);
  THydrograph& h = p.AddDataObject<THydrograph>(ocUnitHydrograph, "UH9");
  h.RainGage = "P1";
  h.UhParams[0][2] = {"0.01", "1e9", "2"};
  j.RdiiInflow = {"UH9", "20"};
  TRunResult run = RunProject(p);
  EXPECT_NE(run.OpenCode, 0);
  std::string report = run.ReportText();
  std::size_t at = report.find("  ERROR ");
  ASSERT_NE(at, std::string::npos);
  EXPECT_NE(report.substr(at, report.find('\n', at) - at).find("UH9"), std::string::npos);
}

}  // namespace
}  // namespace nimb::test
