// The engine under faults: a data file that is a pipe fails the run
// instead of blocking it, every failed write (a full disk, a file-size
// limit) fails the run, and an ID of any length reads back from the
// results file.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "FileSizeLimit.h"
#include "EngineTestSupport.h"
#include "results/Uoutfile.h"

namespace nimb::test {
namespace {

// Runs small networks through the engine under faulty files: a named pipe as a data file,
// /dev/full as report or results file, a file-size limit in force, and a 5000-character ID,
// checking the run's codes, its report and the results check. SmallNetwork builds a kinematic-wave
// run of 2 h reported every 10 min in LPS: rain of 10 for an hour on gage P1 over subcatchment S1,
// draining to J1 and through conduit C1 to outfall O1.
void SmallNetwork(TProject& p) {
  SetRunOptions(p, "KINWAVE", 2.0, 10, "LPS");
  AddSeries(p, "Lluvia", {{0.0, 10.0}, {1.0, 0.0}});
  TRaingage& g = p.AddRaingage("P1");
  g.Props.Set(GAGE_SERIES_NAME, "Lluvia");
  TNode& o = AddOutfall(p, "O1", 8.0);
  TNode& j = AddJunction(p, "J1", 10.0, 2.0);
  AddConduit(p, "C1", j, o, "CIRCULAR", 0.6, 0, 100, 0.013);
  TSubcatch& s = p.AddSubcatch("S1");
  s.Props.Set(SUBCATCH_RAINGAGE_INDEX, "P1");
  s.Props.Set(SUBCATCH_OUTLET_INDEX, "J1");
}

// Ends the test program if a run blocks, which fails the test.
class TWatchdog {
 public:
  // alarm raises SIGALRM after the given seconds, whose default action ends the process; the
  // destructor cancels it with alarm(0).
  explicit TWatchdog(unsigned seconds) { ::alarm(seconds); }
  ~TWatchdog() { ::alarm(0); }
};

TEST(EngineFaults, DataFilesThatArePipesFailTheRunWithoutWaiting) {
  const std::string pipe = ScratchFolder() + "lluvia.dat";
  // Opening a named pipe for reading waits for a writer, so a run that opens it plainly would
  // block until the watchdog fires.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  TWatchdog watchdog(60);
  {
    TProject p;
    SmallNetwork(p);
    TRaingage& g = *p.GageAt(0);
    g.Props.Set(GAGE_DATA_SOURCE, "FILE");
    g.Props.Set(GAGE_FILE_NAME, pipe);
    g.Props.Set(GAGE_STATION_NAME, "EST1");
    TRunResult run = RunProject(p);
    EXPECT_NE(run.OpenCode, 0);
    EXPECT_NE(run.ReportText().find("no se puede abrir el archivo de lluvia '" + pipe + "'"), std::string::npos)
        << run.ReportText();
  }
  {
    TProject p;
    SmallNetwork(p);
    // The same pipe, this time as the file of the first time series instead of a gage's data file.
    p.ObjectAt<TTimeSeries>(ocTimeSeries, 0)->FileName = pipe;
    TRunResult run = RunProject(p);
    EXPECT_NE(run.OpenCode, 0);
  }
}

// The verdict of the core's results check on a run's results file.
std::string ResultsVerdict(const TRunResult& run) {
  TResultsFile file;
  // Check returns runOk or another outcome, whose reason Problem gives.
  return file.Check(run.Results) == runOk ? "ok" : file.Problem();
}

TEST(EngineFaults, AReportThatCannotBeWrittenFailsTheRun) {
  TProject p;
  SmallNetwork(p);
  engine::TEngine e;
  // Writes to /dev/full fail with "no space left on device".
  e.RptFile = "/dev/full";
  e.OutFile = ScratchFolder() + "run.out";
  ASSERT_EQ(engine::EngineOpen(e, p), 0);
  ASSERT_EQ(engine::EngineStart(e), 0);
  double elapsed = 0.0;
  // Stepping succeeds throughout; elapsed comes back as 0 once the run is over, and only EngineEnd
  // reports the failed writes, with ecFile.
  do ASSERT_EQ(engine::EngineStep(e, elapsed), 0);
  while (elapsed > 0.0);
  EXPECT_EQ(engine::EngineEnd(e), engine::ecFile);
  TResultsFile file;
  EXPECT_EQ(file.Check(e.OutFile), runFailed);
  EXPECT_NE(file.Problem().find("el simulador no pudo escribir todos sus archivos"), std::string::npos)
      << file.Problem();
}

TEST(EngineFaults, AResultsFileThatCannotBeWrittenFailsTheRun) {
  TProject p;
  SmallNetwork(p);
  engine::TEngine e;
  e.RptFile = ScratchFolder() + "run.rpt";
  e.OutFile = "/dev/full";
  ASSERT_EQ(engine::EngineOpen(e, p), 0);
  ASSERT_EQ(engine::EngineStart(e), 0);
  double elapsed = 0.0;
  int code = 0;
  // With the results file unwritable, a step may itself fail, so the loop also stops on a nonzero
  // code.
  do code = engine::EngineStep(e, elapsed);
  while (elapsed > 0.0 && code == 0);
  EXPECT_NE(engine::EngineEnd(e), 0);
  std::ifstream in(e.RptFile);
  std::string report((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(report.find("ERROR 303: no se puede escribir el archivo de resultados"), std::string::npos) << report;
}


TEST(EngineFaults, AReportCutShortByAFullDiskFailsTheRun) {
  TProject p;
  SmallNetwork(p);
  TRunResult whole = RunProject(p);
  ASSERT_EQ(ResultsVerdict(whole), "ok");
  const auto reportSize = std::filesystem::file_size(whole.Report);
  const auto resultsSize = std::filesystem::file_size(whole.Results);
  // The limit is the midpoint of the two sizes, so it lies above the results file and below the
  // report: only the report is cut.
  ASSERT_LT(resultsSize + 100, reportSize) << "the limit must fall inside the report";
  TRunResult cut;
  {
    // The limit is in force only within this block.
    TFileSizeLimit limit((resultsSize + reportSize) / 2);
    cut = RunProject(p);
  }
  EXPECT_LT(std::filesystem::file_size(cut.Report), reportSize);
  EXPECT_EQ(cut.EndCode, engine::ecFile);
  EXPECT_NE(ResultsVerdict(cut).find("terminó con el error 303"), std::string::npos) << ResultsVerdict(cut);
}

TEST(EngineFaults, IdsOfAnyLengthReadBackFromTheResults) {
  TProject p;
  SmallNetwork(p);
  const std::string longId(5000, 'n');
  // The outlet of S1 is renamed as well, so that it still names the junction.
  p.SetItemId(ocJunction, 0, longId);
  p.SubcatchAt(ocSubcatch, 0)->Props.Set(SUBCATCH_OUTLET_INDEX, longId);
  TRunResult run = RunProject(p);
  ASSERT_EQ(ResultsVerdict(run), "ok") << run.ReportText();
  TResultsFile file;
  ASSERT_EQ(file.Check(run.Results), runOk);
  std::array<std::vector<std::string>, 4> ids;
  ASSERT_TRUE(file.ReadObjectIds(ids));
  // Junctions come before outfalls in the file.
  ASSERT_EQ(ids[1].size(), 2u);
  EXPECT_TRUE(ids[1][0] == longId);
  EXPECT_EQ(ids[1][1], "O1");
}

}  // namespace
}  // namespace nimb::test
