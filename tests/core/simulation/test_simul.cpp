/*
 * Checks the simulation driver. RunSimulation writes the run input and calls the engine through a
 * TEngineApi table for open, start, step, end, mass balance and close. It reports status through
 * an observer and returns a summary holding continuity errors and whether the run was stopped.
 * FakeEngine fills that table with static functions that log each call and count steps, and
 * SimulTest resets globals and makes fresh run files in a scratch folder before each test. Other
 * tests cover run duration, the progress readout, outcome texts and the refusal of SAVE statements
 * aimed at files the run or program needs.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "Recorder.h"
#include "model/Uglobals.h"
#include "model/Uproject.h"
#include "model/Uutils.h"
#include "simulation/Usimul.h"

using namespace nimb;

namespace {

// A stand-in engine that records its calls and simulates a given number of steps.
struct FakeEngine {
  // Log of engine calls in order, read by the tests after each run.
  static inline std::vector<std::string> calls;
  // The value Open returns; a non-zero value makes the run skip to Close.
  static inline int openResult = 0;
  static inline int steps = 0;
  // The step number at which a stop is requested; -1 never matches.
  static inline int stopAfter = -1;
  // Logs the first line of the input file as well, which shows the run input was written before
  // the engine opened it.
  static int Open(const char* in, const char*, const char*) {
    calls.push_back("open");
    std::ifstream f(in);
    std::string first;
    std::getline(f, first);
    calls.push_back(first);
    return openResult;
  }
  static int Start(int save) {
    calls.push_back("start" + std::to_string(save));
    return 0;
  }
  // Elapsed time grows by 0.01 per step for four steps, then step 5 returns 0.0, which ends the
  // stepping, so a full run takes five steps.
  static int Step(double* elapsed) {
    ++steps;
    if (steps == stopAfter) RunState = runStopRequested;
    *elapsed = steps < 5 ? steps * 0.01 : 0.0;
    return 0;
  }
  static int End() {
    calls.push_back("end");
    return 0;
  }
  // The runoff error 0.1 and routing error -0.2 come back in the summary's Errors.
  static int MassBal(float* a, float* b, float* c) {
    *a = 0.1f;
    *b = -0.2f;
    *c = 0.0f;
    calls.push_back("massbal");
    return 0;
  }
  static int Close() {
    calls.push_back("close");
    return 0;
  }
  static TEngineApi Api() { return {Open, Start, Step, End, MassBal, Close}; }
  // Static state outlives each test, so SetUp and the loops call Reset.
  static void Reset() {
    calls.clear();
    openResult = 0;
    steps = 0;
    stopAfter = -1;
  }
};

struct SimulTest : ::testing::Test {
  void SetUp() override {
    ResetGlobals();
    FakeEngine::Reset();
    TempFolder = test::ScratchFolder();
    // MakeRunFiles picks RunInputFile, RunReportFile and RunResultsFile inside TempFolder, and
    // fails if that folder is missing.
    ASSERT_TRUE(MakeRunFiles());
  }
  TProject project;
};

}  // namespace

TEST_F(SimulTest, CallsTheEngineInOrderAndStepsToTheEnd) {
  std::vector<std::string> statuses;
  TRunObserver observer;
  observer.Status = [&](const std::string& s) { statuses.push_back(s); };
  TRunSummary run = RunSimulation(FakeEngine::Api(), project, observer);
  const TContinuityErrors& errors = run.Errors;
  EXPECT_FALSE(run.Stopped);
  // Start receives 1, End comes before MassBal, and MassBal comes before Close.
  EXPECT_EQ(FakeEngine::calls,
            (std::vector<std::string>{"open", "[TITLE]\r", "start1", "end", "massbal", "close"}));
  EXPECT_EQ(FakeEngine::steps, 5);
  EXPECT_FLOAT_EQ(errors.Runoff, 0.1f);
  EXPECT_FLOAT_EQ(errors.Routing, -0.2f);
  // There are four status messages, the first about saving the project data and the last about
  // calculating.
  ASSERT_EQ(statuses.size(), 4u);
  EXPECT_EQ(statuses[0], "Guardando los datos del proyecto...");
  EXPECT_EQ(statuses[3], "Calculando ...");
  // The run file ends with the option line naming the temporary folder.
  std::ifstream in(RunInputFile);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("TEMPDIR    \"" + TempFolder + "\""), std::string::npos);
}

TEST_F(SimulTest, ARefusedInputSkipsToClose) {
  // A non-zero Open result skips Start, the stepping, End and MassBal, leaving the errors at zero.
  FakeEngine::openResult = 200;
  TRunSummary run = RunSimulation(FakeEngine::Api(), project, {});
  EXPECT_EQ(FakeEngine::calls, (std::vector<std::string>{"open", "[TITLE]\r", "close"}));
  EXPECT_EQ(FakeEngine::steps, 0);
  EXPECT_EQ(run.Errors.Runoff, 0.0f);
  EXPECT_FALSE(run.Stopped);
}

TEST_F(SimulTest, AStopRequestEndsTheSteppingButStillEnds) {
  // Step 2 sets RunState to runStopRequested, and the run stops after that step yet still calls
  // End, MassBal and Close.
  FakeEngine::stopAfter = 2;
  EXPECT_TRUE(RunSimulation(FakeEngine::Api(), project, {}).Stopped);
  EXPECT_EQ(FakeEngine::steps, 2);
  EXPECT_EQ(FakeEngine::calls.back(), "close");
  EXPECT_NE(std::find(FakeEngine::calls.begin(), FakeEngine::calls.end(), "massbal"), FakeEngine::calls.end());
}

TEST_F(SimulTest, RunFilesAreReplacedUnlessKept) {
  std::string oldReport = RunReportFile;
  std::string oldInput = RunInputFile;
  ResultsSaved = true;
  ASSERT_TRUE(MakeRunFiles());
  // The old input file is removed, while the old report is kept when ResultsSaved is true.
  EXPECT_FALSE(std::ifstream(oldInput).good());
  EXPECT_TRUE(std::ifstream(oldReport).good());  // kept with the project
  ResultsSaved = false;
  std::string report = RunReportFile;
  ASSERT_TRUE(MakeRunFiles());
  // Without saved results, the earlier report is removed.
  EXPECT_FALSE(std::ifstream(report).good());
  TempFolder = "/no/such/folder/";
  // A missing temporary folder makes MakeRunFiles fail.
  EXPECT_FALSE(MakeRunFiles());
}

TEST(Simul, DurationFromTheOptions) {
  TProject p;
  auto& o = p.Options.Props;
  o[START_DATE_INDEX] = "01/01/2025";
  o[START_TIME_INDEX] = "00:00:00";
  o[END_DATE_INDEX] = "01/21/2025";
  o[END_TIME_INDEX] = "06:00:00";
  // Twenty days plus six hours is 20.25 days.
  EXPECT_DOUBLE_EQ(SimulationDuration(p), 20.25);
  o[END_TIME_INDEX] = "nonsense";
  // An unreadable time gives a duration of 0.
  EXPECT_EQ(SimulationDuration(p), 0.0);
}

TEST(Simul, ProgressReadout) {
  TProgressReadout shortRun(19.9);
  EXPECT_FALSE(shortRun.LongRun());
  // 1.5 + 2/24 + 5/1440 is about 1.587 days, which shows as day 1 at 14:05. 1.587/19.9 is 7.97
  // percent, shown as 7, so the percentage is truncated. Update returns true because the
  // percentage went up.
  EXPECT_TRUE(shortRun.Update(1.5 + 2.0 / 24 + 5.0 / 1440));
  EXPECT_EQ(shortRun.Percent(), 7);
  EXPECT_EQ(shortRun.Days(), "1");
  EXPECT_EQ(shortRun.Hours(), "14:05");
  EXPECT_FALSE(shortRun.Update(1.0));  // the percentage never goes down
  EXPECT_EQ(shortRun.Percent(), 7);

  TProgressReadout longRun(20.0);
  // 19.9 is a short run and 20.0 already a long one, and the long run's day counter moves as
  // traced below.
  EXPECT_TRUE(longRun.LongRun());
  longRun.Update(0.5);
  EXPECT_EQ(longRun.Days(), "0");
  longRun.Update(1.2);  // reaches the counter 1: shows it, counter becomes 1
  EXPECT_EQ(longRun.Days(), "1");
  longRun.Update(2.6);  // shows 1 again, counter becomes 3
  EXPECT_EQ(longRun.Days(), "1");
  longRun.Update(3.0);
  EXPECT_EQ(longRun.Days(), "3");

  TProgressReadout unknown(0.0);
  // With no known duration there is no percentage, and Update reports no change.
  EXPECT_FALSE(unknown.Update(5.0));
  EXPECT_EQ(unknown.Percent(), 0);
}

TEST(Simul, OutcomeTexts) {
  EXPECT_EQ(RunOutcomeText(runOk), "La simulación se realizó con éxito.");
  EXPECT_EQ(RunOutcomeText(runFailed), "La simulación no se realizó.\nVer las razones en el informe de estado.");
  EXPECT_EQ(RunOutcomeText(runNotDone), "Imposible realizar la simulación. ");
  // A stopped run is never called a success; one that left no readable results failed.
  EXPECT_EQ(RunOutcomeText(runOk, true).find("éxito"), std::string::npos);
  EXPECT_EQ(RunOutcomeText(runOk, true).rfind("La simulación se detuvo antes de completarse.\n", 0), 0u);
  EXPECT_EQ(RunOutcomeText(runFailed, true), RunOutcomeText(runFailed));
  // The value is rounded to two decimals in a field seven wide, followed by a space and %.
  EXPECT_EQ(FormatContinuityError(0.126f), "   0.13 %");
  EXPECT_EQ(FormatContinuityError(-12.5f), " -12.50 %");
}

// A SAVE statement naming a file the run or the program depends on is
// refused before the engine is called; the reason goes to the status report
// and the file keeps its bytes.
TEST_F(SimulTest, ASaveOverTheProjectOrItsRunFilesIsRefused) {
  // The project and both settings files are placed in TempFolder so the SAVE statements can name
  // them.
  ProjectFile = TempFolder + "proyecto.inp";
  SettingsFolder = TempFolder;
  std::ofstream(ProjectFile) << "[TITLE]\n";
  std::ofstream(TempFolder + SettingsFileName) << "[Preferencias]\n";
  struct TCase {
    std::string Statements[2];
    std::string Target;
    std::string Says;
  };
  // Each case names a file a SAVE must not overwrite: the project input (also reached through a ./
  // path), its settings file, the results file, the program settings file, a file a USE statement
  // reads, and a file an earlier SAVE writes. Target is set only for files created above, whose
  // bytes are compared before and after.
  const TCase cases[] = {
      {{"SAVE HOTSTART \"" + ProjectFile + "\""}, ProjectFile, "el archivo de entrada del proyecto"},
      {{"SAVE OUTFLOWS \"" + TempFolder + "./proyecto.inp\""}, ProjectFile, "el archivo de entrada del proyecto"},
      {{"SAVE RUNOFF \"" + TempFolder + "proyecto.ini\""}, "", "el archivo de configuración del proyecto"},
      {{"SAVE RDII \"" + RunResultsFile + "\""}, "", "el archivo de resultados de la simulación"},
      {{"SAVE RAINFALL \"" + TempFolder + SettingsFileName + "\""}, TempFolder + SettingsFileName,
       "el archivo de configuración del programa"},
      {{"USE RAINFALL \"" + TempFolder + "lluvia.rff\"", "SAVE RUNOFF \"" + TempFolder + "lluvia.rff\""}, "",
       "el archivo que lee la instrucción USE RAINFALL"},
      {{"SAVE RUNOFF \"" + TempFolder + "a.txt\"", "SAVE OUTFLOWS \"" + TempFolder + "a.txt\""}, "",
       "el archivo de la instrucción SAVE RUNOFF"},
  };
  for (const TCase& c : cases) {
    FakeEngine::Reset();
    project.IfaceFiles.clear();
    for (const std::string& s : c.Statements)
      if (!s.empty()) project.IfaceFiles.push_back(s);
    std::string before;
    if (!c.Target.empty()) ReadFileBytes(c.Target, before);
    RunSimulation(FakeEngine::Api(), project, {});
    // An empty call log is how the test sees the refusal.
    EXPECT_TRUE(FakeEngine::calls.empty()) << c.Says;
    std::string report;
    ASSERT_TRUE(ReadFileBytes(RunReportFile, report));
    // The status report names error 320 and the kind of file that would be overwritten.
    EXPECT_NE(report.find("ERROR 320: La instrucción SAVE"), std::string::npos) << report;
    EXPECT_NE(report.find("escribiría sobre " + c.Says), std::string::npos) << report;
    if (!c.Target.empty()) {
      std::string after;
      ReadFileBytes(c.Target, after);
      EXPECT_EQ(after, before) << c.Says;
    }
  }
  // A hot start file read at the start may be written again at the end.
  FakeEngine::Reset();
  project.IfaceFiles = {"USE HOTSTART \"" + TempFolder + "e.hsf\"", "SAVE HOTSTART \"" + TempFolder + "e.hsf\""};
  RunSimulation(FakeEngine::Api(), project, {});
  // A non-empty call log shows that this pair passed the check.
  EXPECT_FALSE(FakeEngine::calls.empty());
}
