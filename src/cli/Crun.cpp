// nimb run IN [REPORT] [RESULTS]: simulates a project file with the engine,
// as the program's run command does, and prints the continuity errors.
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "Ccommands.h"
#include "inputfile/Uimport.h"
#include "model/Uglobals.h"
#include "model/Uproject.h"
#include "model/Utempfiles.h"
#include "model/Utext.h"
#include "model/Uutils.h"
#include "nimb5api.h"
#include "results/Uoutput.h"
#include "simulation/Usimul.h"

namespace nimb::cli {

namespace {

// Printed by CheckArgs on --help. Its first line is the usage line, and the exit statuses listed
// are those RunRun returns.
const std::string RunHelp =
    "Uso: nimb run ARCHIVO [INFORME] [RESULTADOS]\n"
    "\n"
    "Simula el proyecto ARCHIVO con el motor de cálculo. El informe de estado\n"
    "se escribe en INFORME y los resultados binarios en RESULTADOS; sin esos\n"
    "nombres se usan ARCHIVO con las extensiones .rpt y .out.\n"
    "\n"
    "Los archivos de informe y de resultados anteriores se borran antes de\n"
    "simular. Ctrl+C detiene la simulación; sus resultados quedan parciales.\n"
    "\n"
    "Estado de salida:\n"
    "  0   la simulación se realizó con éxito\n"
    "  1   la simulación no se realizó (ver el informe de estado)\n"
    "  2   el archivo de proyecto no se puede leer\n"
    "  3   error del sistema o versión incorrecta del simulador\n"
    "  4   la simulación se detuvo antes de completarse (resultados parciales)\n"
    "  64  argumentos incorrectos\n";

// Does nothing when the duration is zero or less, which avoids dividing by zero. The leading \r
// rewrites the same line: elapsed 0.25 of a duration 1 prints 25%.
void Progress(double elapsed, double duration) {
  if (duration <= 0) return;
  std::fprintf(stderr, "\rCalculando ... %3d%%", static_cast<int>(elapsed / duration * 100.0));
}

// Ctrl+C asks the run to stop after the current step, as the run window's
// stop button does.
volatile std::sig_atomic_t Interrupted = 0;
// Only sets the flag. The run sees it through observer.ProcessEvents, so the stop comes at the
// engine's next call there.
extern "C" void OnInterrupt(int) { Interrupted = 1; }

}  // namespace

int RunRun(const TArgs& args) {
  TParsedArgs parsed = ParseArgs(args, {});
  // Clamping lets CheckArgs accept 1 to 3 names. With none it expects 1 and reports missing
  // arguments; with four or more it expects 3 and names the fourth as extra.
  std::size_t names = std::clamp<std::size_t>(parsed.Positional.size(), 1, 3);
  if (auto status = CheckArgs("run", parsed, names, RunHelp)) return *status;
  std::string input = AbsolutePath(parsed.Positional[0]);
  // Without a second or third name, the report and results take the input's name with .rpt and
  // .out.
  std::string report = parsed.Positional.size() > 1 ? AbsolutePath(parsed.Positional[1]) : ChangeFileExt(input, ".rpt");
  std::string results =
      parsed.Positional.size() > 2 ? AbsolutePath(parsed.Positional[2]) : ChangeFileExt(input, ".out");
  // SameText ignores case, so names that differ only in case count as the same. Both output files
  // are deleted below, so neither may be the project or each other.
  if (SameText(report, input) || SameText(results, input) || SameText(report, results)) {
    return UsageError("run", "los archivos de informe y de resultados deben ser distintos del proyecto y entre sí.",
                      RunHelp);
  }

  // Both folders are checked before anything is deleted or run.
  for (const std::string& output : {report, results}) {
    std::string folder = ExtractFileDir(output);
    if (!DirectoryExists(folder)) {
      // The trailing slash is trimmed for the message only; a bare "/" is kept because its size is
      // 1.
      if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
      return UsageError("run", "la carpeta " + folder + " no existe.", RunHelp);
    }
  }

  // Files of an earlier run must not pass for this run's.
  DeleteFileIfExists(report);
  // Deleted before the project is even opened, so a failed read also leaves no stale output.
  DeleteFileIfExists(results);
  TProject project;
  std::string errorReport;
  // Set before OpenInputFile and before the run's temporary input file is made in it below.
  TempFolder = TempDirectory();
  if (!OpenInputFile(project, input, errorReport)) {
    std::fprintf(stderr, "nimb run: no se puede leer el archivo %s.\n", parsed.Positional[0].c_str());
    return 2;
  }
  if (!errorReport.empty()) {
    std::fputs("nimb run: el archivo tiene líneas con errores, que no se simulan:\n", stderr);
    // The report is shown and its file deleted, but the run still goes on.
    ShowErrorReport(errorReport);
  }

  // Registered for as long as the run lasts, then deleted and forgotten just after it.
  RunInputFile = NewTempFile(TempFolder, "nimb");
  RegisterTempFile(RunInputFile);
  // RunSimulation is passed no file names; these globals are set just before it.
  ProjectFile = input;
  RunReportFile = report;
  RunResultsFile = results;
  // Captured by value in the progress callback, so every report measures against the same
  // duration.
  double duration = SimulationDuration(project);
  TRunObserver observer;
  observer.Status = [](const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); };
  observer.Progress = [duration](double elapsed) { Progress(elapsed, duration); };
  // Turns the Ctrl+C flag into a stop request on the global RunState each time the run lets events
  // through.
  observer.ProcessEvents = [] {
    if (Interrupted) RunState = runStopRequested;
  };
  // Cleared before the handler is installed, so a flag left over from before cannot stop this run.
  Interrupted = 0;
  // The earlier handler is saved and put back after the run, so Ctrl+C after the run behaves as
  // before.
  auto previous = std::signal(SIGINT, OnInterrupt);
  TRunSummary run = RunSimulation(EngineLibrary(), project, observer);
  std::signal(SIGINT, previous);
  // Ends the line that the \r progress updates kept rewriting.
  std::fprintf(stderr, "\n");
  DeleteFileIfExists(RunInputFile);
  ForgetTempFile(RunInputFile);

  // The outcome is judged from the report and results files on disk, after which the results are
  // closed.
  TRunState state = CheckRunOutcome(report, results);
  CloseResults(project);
  std::printf("%s\n", RunOutcomeText(state, run.Stopped).c_str());
  if (state == runOk) {
    const TContinuityErrors& errors = run.Errors;
    std::printf("Error de continuidad\n");
    std::printf("  Escorrentía superficial: %s\n", FormatContinuityError(errors.Runoff).c_str());
    std::printf("  Cálculo hidráulico:      %s\n", FormatContinuityError(errors.Routing).c_str());
    std::printf("  Cálculo de calidad:      %s\n", FormatContinuityError(errors.Quality).c_str());
    // A stopped run whose files check out still returns 4, because its results cover only part of
    // the period.
    return run.Stopped ? 4 : 0;
  }
  if (!ResultsProblem().empty()) std::printf("%s\n", ResultsProblem().c_str());
  std::printf("Informe de estado: %s\n", report.c_str());
  // runFailed gives 1; any other state that is not runOk gives 3.
  return state == runFailed ? 1 : 3;
}

}  // namespace nimb::cli
