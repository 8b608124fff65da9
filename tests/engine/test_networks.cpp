// Whole projects: the sample project and generated networks (with loops
// and storage units under the dynamic wave, with water quality and
// groundwater) keep continuity within 0.5 % and write no value that is not
// a number.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>

#include "QualityTestSupport.h"
#include "inputfile/Uimport.h"
#include "gen_network.h"

namespace nimb::test {
namespace {

// Clears the project before reading, so a reused TProject starts empty. It returns false at once
// if the reader fails. Otherwise it normalises the dates and still returns false when the reader
// logged any error.
bool ReadProject(const std::string& file, TProject& p) {
  p.ClearAll();
  TReadReport report;
  if (!ReadInputFile(p, file, report)) return false;
  NormaliseProjectDates(p);
  return report.ErrorCount == 0;
}

// Opening and stepping must both return 0, and each of the four continuity errors must stay under
// 0.5 in absolute value. The results file must then end with the reader's expected marker and hold
// at least one period of finite values. A failed ASSERT here only leaves this helper, so the
// calling test carries on.
void ExpectSoundRun(const TProject& p) {
  TRunResult run = RunProject(p);
  ASSERT_EQ(run.OpenCode, 0) << run.ReportText();
  ASSERT_EQ(run.StepCode, 0) << run.ReportText();
  EXPECT_LT(std::fabs(run.Mass.RunoffError), 0.5);
  EXPECT_LT(std::fabs(run.Mass.RoutingError), 0.5);
  EXPECT_LT(std::fabs(run.Mass.QualityError), 0.5);
  EXPECT_LT(std::fabs(run.Engine->Gw.Error), 0.5);
  TResultsReader r(run.Results);
  ASSERT_EQ(r.EndMagic, 516114522);
  ASSERT_GT(r.Periods, 0);
  // Value's first argument picks the object group: 1 is the Nn nodes with Vn variables, 2 is the
  // Nl links with Vl variables, and 3 is the system variables, read at object index 0.
  for (int k = 0; k < r.Periods; ++k) {
    for (int i = 0; i < r.Nn; ++i)
      for (int v = 0; v < r.Vn; ++v) ASSERT_TRUE(std::isfinite(r.Value(1, v, k, i)));
    for (int i = 0; i < r.Nl; ++i)
      for (int v = 0; v < r.Vl; ++v) ASSERT_TRUE(std::isfinite(r.Value(2, v, k, i)));
    for (int v = 0; v < r.Vsys; ++v) ASSERT_TRUE(std::isfinite(r.Value(3, v, k, 0)));
  }
}

// Pairs a sample file with a routing model. The model is written into the options after reading,
// so it replaces whatever the file sets.
struct TSampleCase {
  const char* File;
  const char* Routing;
};

class SampleProject : public ::testing::TestWithParam<TSampleCase> {};

TEST_P(SampleProject, KeepsContinuity) {
  TProject p;
  // NIMB_EXAMPLES is joined straight to the file name, so it must end with a path separator.
  ASSERT_TRUE(ReadProject(std::string(NIMB_EXAMPLES) + GetParam().File, p));
  p.Options.Props[ROUTING_MODEL_INDEX] = GetParam().Routing;
  ExpectSoundRun(p);
}

TEST_P(SampleProject, ReportWritesNoNegativeZero) {
  TProject p;
  ASSERT_TRUE(ReadProject(std::string(NIMB_EXAMPLES) + GetParam().File, p));
  p.Options.Props[ROUTING_MODEL_INDEX] = GetParam().Routing;
  TRunResult run = RunProject(p);
  ASSERT_EQ(run.StepCode, 0) << run.ReportText();
  // Matches a token made of -0, a point and one or more zeros, bounded by a space or a line edge.
  // " -0.000 " matches; "-0.001", "-0.5" and "-10.00" do not.
  const std::regex negativeZero("(^| )-0\\.0+( |$)");
  std::istringstream report(run.ReportText());
  for (std::string line; std::getline(report, line);) EXPECT_FALSE(std::regex_search(line, negativeZero)) << line;
}

// Five cases: the urban sample under all three models, and the process sample under KINWAVE and
// DYNWAVE only.
INSTANTIATE_TEST_SUITE_P(Routing, SampleProject,
                         ::testing::Values(TSampleCase{"cuenca-urbana.inp", "STEADY"},
                                           TSampleCase{"cuenca-urbana.inp", "KINWAVE"},
                                           TSampleCase{"cuenca-urbana.inp", "DYNWAVE"},
                                           TSampleCase{"cuenca-procesos.inp", "KINWAVE"},
                                           TSampleCase{"cuenca-procesos.inp", "DYNWAVE"}));

// The sample of every process uses each of them.
TEST(SampleProject, ProcessSampleRunsEveryProcess) {
  TProject p;
  ASSERT_TRUE(ReadProject(std::string(NIMB_EXAMPLES) + "cuenca-procesos.inp", p));
  // Runs with the routing the file itself sets. The checks need all three processes switched on,
  // positive RDII and groundwater volumes, positive dry-weather and reacted mass for pollutant 0,
  // at least one control action, and each named report section.
  TRunResult run = RunProject(p);
  ASSERT_EQ(run.OpenCode, 0) << run.ReportText();
  const engine::TEngine& e = *run.Engine;
  EXPECT_TRUE(e.Qual.On && e.Gw.On && e.Rdii.On);
  EXPECT_GT(run.Mass.Rdii, 0.0);
  EXPECT_GT(run.Mass.Groundwater, 0.0);
  EXPECT_GT(e.Qual.Balance[0].Dwf, 0.0);
  EXPECT_GT(e.Qual.Balance[0].Reacted, 0.0);
  EXPECT_FALSE(e.Ctrl.Actions.empty());
  std::string report = run.ReportText();
  for (const char* text : {"Acciones de Control", "(regla RETENCION)", "Resumen de Arrastre en Subcuencas",
                           "Continuidad de Calidad en el Cálculo", "Resumen de Flujo Subterráneo"})
    EXPECT_NE(report.find(text), std::string::npos) << text;
}

// The sample with two pollutants on two land uses, a dry-weather flow with
// its concentration, a decaying pollutant, and an aquifer under half of the
// subcatchments.
void AddProcesses(TProject& p) {
  // The second argument is the first-order decay rate per day, as DecayInStorage checks against
  // exp(-0.5). So SST decays and Zinc gets no rate.
  AddPollutant(p, "SST", 0.3);
  AddPollutant(p, "Zinc");
  TLanduse& res = AddLanduse(p, "Residencial");
  // As in the sweeping test, Props[0] is the sweeping interval in days and Props[1] the share
  // within reach: swept every 5 days, with 60 % available.
  res.Props[0] = "5";
  res.Props[1] = "0.6";
  res.Props[2] = "2";
  TLanduse& com = AddLanduse(p, "Comercial");
  // Comercial gets SST buildup and washoff, but for Zinc only an EMC washoff with no buildup.
  SetBuildup(res, "SST", "EXP", "60", "0.4", "0");
  SetWashoff(res, "SST", "EXP", "0.12", "1.3", "50", "10");
  SetBuildup(res, "Zinc", "SAT", "2", "0", "3");
  SetWashoff(res, "Zinc", "RC", "0.5", "1.0");
  SetBuildup(com, "SST", "POW", "80", "10", "0.6");
  SetWashoff(com, "SST", "EMC", "90", "0");
  SetWashoff(com, "Zinc", "EMC", "0.3", "0");
  // Four dry days let buildup accumulate before the run starts.
  p.Options.Props[DRY_DAYS_INDEX] = "4";
  TAquifer& a = p.AddDataObject<TAquifer>(ocAquifer, "A1");
  a.Props = {"0.45", "0.1", "0.25", "20", "8", "10", "0.4", "2", "0.01", "0", "0", "0.25"};
  for (int i = 0; i < p.Lists[ocSubcatch].Count(); ++i) {
    TSubcatch* s = p.SubcatchAt(ocSubcatch, i);
    // Residential coverage grows with the index, for example 30 % at i = 2, beside a fixed 40 %
    // commercial share.
    s->Coverages = {"Residencial=" + std::to_string(20 + 5 * i), "Comercial=40"};
    // Only subcatchment 0 starts with a Zinc loading.
    if (i == 0) s->InitLoadings = {"Zinc=0.5"};
    TNode* n = s->OutletNode;
    // Only even-indexed subcatchments whose outlet is a node get groundwater, which gives the half
    // under the aquifer.
    if (i % 2 == 0 && n) {
      double invert = std::stod(std::string(n->Props[NODE_INVERT_INDEX]));
      // The elevations come from the outlet's invert: for an invert of 10 they are 13, 9.5, 5 and
      // 9.8. The subcatchment's outlet name is reused as the receiving node.
      s->GwParams = {"A1", std::string(s->Props[SUBCATCH_OUTLET_INDEX]), std::to_string(invert + 3.0), "0.002", "1.5", "0",
                     "0", "0", "0", std::to_string(invert - 0.5), std::to_string(invert - 5.0), std::to_string(invert - 0.2),
                     "0.3"};
    }
  }
  // The first junction receives a dry-weather flow of 2.5 with an SST concentration of 180.
  TNode* first = p.NodeAt(ocJunction, 0);
  first->DryWeatherInflows.push_back("FLOW=2.5");
  first->DryWeatherInflows.push_back("SST=180");
}

class SampleWithProcesses : public ::testing::TestWithParam<const char*> {};

TEST_P(SampleWithProcesses, KeepsQualityAndGroundwaterContinuity) {
  TProject p;
  ASSERT_TRUE(ReadProject(std::string(NIMB_EXAMPLES) + "cuenca-urbana.inp", p));
  p.Options.Props[ROUTING_MODEL_INDEX] = GetParam();
  AddProcesses(p);
  ExpectSoundRun(p);
  // ExpectSoundRun makes its own run. This second run supplies the engine state inspected below,
  // so both runs must behave alike.
  TRunResult run = RunProject(p);
  const engine::TEngine& e = *run.Engine;
  ASSERT_TRUE(e.Qual.On && e.Gw.On);
  EXPECT_GT(e.Qual.Balance[0].Runoff, 0.0);
  EXPECT_GT(e.Qual.Balance[0].Outflow, 0.0);
  EXPECT_GT(e.Gw.Lateral, 0.0);
  std::string report = run.ReportText();
  for (const char* text : {"Resumen de Arrastre en Subcuencas", "Continuidad de Calidad en Escorrentía",
                           "Continuidad del Flujo Subterráneo", "Calidad del agua ............... SI"})
    EXPECT_NE(report.find(text), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(Routing, SampleWithProcesses, ::testing::Values("KINWAVE", "DYNWAVE"));

// Loops and Storage are fractions handed to the network generator. Step is the routing step as
// text. Processes switches quality and groundwater on together.
struct TGeneratedCase {
  const char* Routing;
  double Loops, Storage;
  const char* Step;
  bool Processes = false;
};

class GeneratedNetwork : public ::testing::TestWithParam<TGeneratedCase> {};

// Builds 400 junctions over 8 hours. The generated text goes through the same reader as the sample
// files.
TEST_P(GeneratedNetwork, KeepsContinuity) {
  bench::TNetworkShape shape;
  shape.Junctions = 400;
  shape.Routing = GetParam().Routing;
  shape.LoopFraction = GetParam().Loops;
  shape.StorageFraction = GetParam().Storage;
  shape.RoutingStep = GetParam().Step;
  shape.DurationHours = 8.0;
  shape.Quality = shape.Groundwater = GetParam().Processes;
  std::string file = ScratchFolder() + "red.inp";
  // The temporary stream closes at the end of this statement, so the file is flushed before
  // ReadProject opens it. Every case overwrites the same file.
  std::ofstream(file) << bench::GenerateNetworkInp(shape);
  TProject p;
  ASSERT_TRUE(ReadProject(file, p));
  ExpectSoundRun(p);
}

// The two DYNWAVE cases without processes differ only in routing step, 20 against 30. The KINWAVE
// cases have no loops.
INSTANTIATE_TEST_SUITE_P(Routing, GeneratedNetwork,
                         ::testing::Values(TGeneratedCase{"KINWAVE", 0.0, 0.1, "30"},
                                           TGeneratedCase{"DYNWAVE", 0.05, 0.1, "20"},
                                           TGeneratedCase{"DYNWAVE", 0.05, 0.1, "30"},
                                           TGeneratedCase{"KINWAVE", 0.0, 0.1, "30", true},
                                           TGeneratedCase{"DYNWAVE", 0.05, 0.1, "20", true}));


}  // namespace
}  // namespace nimb::test
