// Whole projects: the sample project and generated networks (with loops
// and storage units under the dynamic wave) keep continuity within 0.5 %
// and write no value that is not a number.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>

#include "EngineTestSupport.h"
#include "inputfile/Uimport.h"
#include "gen_network.h"

namespace nimb::test {
namespace {

bool ReadProject(const std::string& file, TProject& p) {
  p.ClearAll();
  TReadReport report;
  if (!ReadInputFile(p, file, report)) return false;
  NormaliseProjectDates(p);
  return report.ErrorCount == 0;
}

void ExpectSoundRun(const TProject& p) {
  TRunResult run = RunProject(p);
  ASSERT_EQ(run.OpenCode, 0) << run.ReportText();
  ASSERT_EQ(run.StepCode, 0) << run.ReportText();
  EXPECT_LT(std::fabs(run.Mass.RunoffError), 0.5);
  EXPECT_LT(std::fabs(run.Mass.RoutingError), 0.5);
  TResultsReader r(run.Results);
  ASSERT_EQ(r.EndMagic, 516114522);
  ASSERT_GT(r.Periods, 0);
  for (int k = 0; k < r.Periods; ++k) {
    for (int i = 0; i < r.Nn; ++i)
      for (int v = 0; v < r.Vn; ++v) ASSERT_TRUE(std::isfinite(r.Value(1, v, k, i)));
    for (int i = 0; i < r.Nl; ++i)
      for (int v = 0; v < r.Vl; ++v) ASSERT_TRUE(std::isfinite(r.Value(2, v, k, i)));
    for (int v = 0; v < r.Vsys; ++v) ASSERT_TRUE(std::isfinite(r.Value(3, v, k, 0)));
  }
}

class SampleProject : public ::testing::TestWithParam<const char*> {};

TEST_P(SampleProject, KeepsContinuity) {
  TProject p;
  ASSERT_TRUE(ReadProject(std::string(NIMB_EXAMPLES) + "cuenca-urbana.inp", p));
  p.Options.Props[ROUTING_MODEL_INDEX] = GetParam();
  ExpectSoundRun(p);
}

TEST_P(SampleProject, ReportWritesNoNegativeZero) {
  TProject p;
  ASSERT_TRUE(ReadProject(std::string(NIMB_EXAMPLES) + "cuenca-urbana.inp", p));
  p.Options.Props[ROUTING_MODEL_INDEX] = GetParam();
  TRunResult run = RunProject(p);
  ASSERT_EQ(run.StepCode, 0) << run.ReportText();
  const std::regex negativeZero("(^| )-0\\.0+( |$)");
  std::istringstream report(run.ReportText());
  for (std::string line; std::getline(report, line);) EXPECT_FALSE(std::regex_search(line, negativeZero)) << line;
}

INSTANTIATE_TEST_SUITE_P(Routing, SampleProject, ::testing::Values("STEADY", "KINWAVE", "DYNWAVE"));

struct TGeneratedCase {
  const char* Routing;
  double Loops, Storage;
  const char* Step;
};

class GeneratedNetwork : public ::testing::TestWithParam<TGeneratedCase> {};

TEST_P(GeneratedNetwork, KeepsContinuity) {
  bench::TNetworkShape shape;
  shape.Junctions = 400;
  shape.Routing = GetParam().Routing;
  shape.LoopFraction = GetParam().Loops;
  shape.StorageFraction = GetParam().Storage;
  shape.RoutingStep = GetParam().Step;
  shape.DurationHours = 8.0;
  std::string file = ScratchFolder() + "red.inp";
  std::ofstream(file) << bench::GenerateNetworkInp(shape);
  TProject p;
  ASSERT_TRUE(ReadProject(file, p));
  ExpectSoundRun(p);
}

INSTANTIATE_TEST_SUITE_P(Routing, GeneratedNetwork,
                         ::testing::Values(TGeneratedCase{"KINWAVE", 0.0, 0.1, "30"},
                                           TGeneratedCase{"DYNWAVE", 0.05, 0.1, "20"},
                                           TGeneratedCase{"DYNWAVE", 0.05, 0.1, "30"}));


}  // namespace
}  // namespace nimb::test
