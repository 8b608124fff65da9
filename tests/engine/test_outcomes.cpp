// Honest outcomes: what cannot be simulated is refused with a message
// naming why, and a run ended before its end says that its results are
// partial.
#include <gtest/gtest.h>

#include "EngineTestSupport.h"

namespace nimb::test {
namespace {

// Name also becomes the test name. Build fills an empty project.
struct TRefusal {
  const char* Name;
  void (*Build)(TProject&);
  const char* Said;  // text of the error line
};

class Refused : public ::testing::TestWithParam<TRefusal> {};

// The open must fail. The expected text must appear at or after the first "  ERROR " line. The
// results file must not end with the complete-file marker.
TEST_P(Refused, WithAMessageAndNoResults) {
  TProject p;
  GetParam().Build(p);
  TRunResult run = RunProject(p);
  EXPECT_NE(run.OpenCode, 0);
  std::string report = run.ReportText();
  std::size_t at = report.find("  ERROR ");
  ASSERT_NE(at, std::string::npos) << report;
  EXPECT_NE(report.find(GetParam().Said, at), std::string::npos) << report;
  EXPECT_NE(TResultsReader(run.Results).EndMagic, 516114522);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Refused,
    ::testing::Values(
        TRefusal{"empty network", [](TProject& p) { SetRunOptions(p, "DYNWAVE", 1.0, 15); }, "no tiene nudos"},
        TRefusal{"report step longer than the run",
                 [](TProject& p) {
                   // A one-hour run with a two-hour report step.
                   SetRunOptions(p, "KINWAVE", 1.0, 15);
                   p.Options.Props[REPORT_STEP_INDEX] = "02:00:00";
                   AddOutfall(p, "O1", 0.0);
                 },
                 "intervalo de informe (02:00:00) es más largo"},
        TRefusal{"tuning option that is not a number",
                 [](TProject& p) {
                   SetRunOptions(p, "DYNWAVE", 1.0, 15);
                   p.Options.Props[MAX_TRIALS_INDEX] = "muchos";
                   AddOutfall(p, "O1", 0.0);
                 },
                 "MAX_TRIALS"}),
    [](const auto& info) {
      // Test names allow only letters, digits and underscores, so each space becomes an
      // underscore.
      std::string n = info.param.Name;
      for (char& c : n)
        if (c == ' ') c = '_';
      return n;
    });

// Drives the engine directly instead of through RunProject, so the run can be stopped early.
TEST(StoppedRun, SaysItsResultsArePartial) {
  TProject p;
  SetRunOptions(p, "DYNWAVE", 2.0, 15);
  TNode& j = AddJunction(p, "J1", 10.0, 2.0);
  TNode& o = AddOutfall(p, "O1", 9.0);
  AddConduit(p, "C1", j, o, "CIRCULAR", 0.5, 0, 100, 0.013);
  AddConstantInflow(j, 0.05);
  std::string dir = ScratchFolder();
  engine::TEngine e;
  e.RptFile = dir + "parada.rpt";
  e.OutFile = dir + "parada.out";
  ASSERT_EQ(engine::EngineOpen(e, p), 0);
  ASSERT_EQ(engine::EngineStart(e), 0);
  double elapsed = 0.0;
  // Elapsed time is in days, so 0.5/24 is half an hour of the 2 h run. Stepping also stops on any
  // nonzero return.
  while (engine::EngineStep(e, elapsed) == 0 && elapsed < 0.5 / 24.0) {
  }
  // Ending early must still give a complete results file. With 15-minute report periods, half an
  // hour gives the two periods checked below.
  engine::EngineEnd(e);
  TResultsReader r(e.OutFile);
  EXPECT_EQ(r.EndMagic, 516114522);
  EXPECT_EQ(r.ErrorCode, 0);
  EXPECT_EQ(r.Periods, 2);
  std::ifstream in(e.RptFile);
  std::string report((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(report.find("se detuvo a las 0.50 h de las 2.00 h previstas; sus resultados son parciales"),
            std::string::npos)
      << report;
  // The completion line must be absent, so a partial run is never reported as finished.
  EXPECT_EQ(report.find("Simulación completada."), std::string::npos);
}

}  // namespace
}  // namespace nimb::test
