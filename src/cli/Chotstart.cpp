// nimb hotstart PROJECT RESULTS PERIOD OUT: the state of the network at one
// reporting period of a run, as a hot start file for a later run.
#include <cmath>
#include <cstdio>

#include "Ccommands.h"
#include "inputfile/Uexport.h"
#include "inputfile/Uimport.h"
#include "model/Udates.h"
#include "model/Uglobals.h"
#include "model/Uproject.h"
#include "model/Utext.h"
#include "model/Uutils.h"
#include "results/Uoutput.h"

namespace nimb::cli {

namespace {

// Printed by CheckArgs on --help. Its first line is the usage line, and the exit statuses listed
// are those RunHotstart returns.
const std::string HotstartHelp =
    "Uso: nimb hotstart PROYECTO RESULTADOS PERIODO SALIDA\n"
    "\n"
    "Escribe en SALIDA el archivo de inicio (hot start) con el estado de la\n"
    "red del PROYECTO en un periodo de informe de RESULTADOS, el archivo de\n"
    "resultados de una simulación de ese proyecto. PERIODO es el número del\n"
    "periodo (1 el primero) o su fecha y hora, \"mm/dd/aaaa hh:mm:ss\".\n"
    "\n"
    "Estado de salida:\n"
    "  0   correcto\n"
    "  1   el periodo no está en los resultados, o los resultados no son de\n"
    "      este proyecto\n"
    "  2   el proyecto o los resultados no se pueden leer\n"
    "  3   el archivo de inicio no se ha podido escribir\n"
    "  64  argumentos incorrectos\n";

// The period of the results that a number or a date and time names; -1 if none.
int PeriodOf(const TResultsHeader& h, const std::string& text) {
  // A plain number is read as a 1-based period: "1" gives 0, Nperiods gives Nperiods - 1, and 0 or
  // anything past Nperiods gives -1.
  int number = 0;
  if (ParseInt(text, number)) return number >= 1 && number <= h.Nperiods ? number - 1 : -1;
  // Otherwise the text must be exactly two tokens, a date and a time.
  TStringVec parts = Tokenize(text);
  TDateTime date = 0.0, time = 0.0;
  if (parts.size() != 2 || !StrToDate(parts[0], date) || !StrToTime(parts[1], time)) return -1;
  // The difference of the date-times is in days, so multiplying by 86400 gives seconds since
  // StartDate.
  double seconds = ((date + time) - h.StartDate) * 86400.0;
  double step = h.ReportStepSeconds;
  // A step of zero or less would divide by zero or flip the sign, so it names no period.
  if (step <= 0) return -1;
  // Period k ends (k + 1) steps after the start. With a step of 900 s, a time 1800 s after the
  // start gives llround(2) - 1 = 1, the second period.
  long long k = std::llround(seconds / step) - 1;
  // Times more than half a second off the reporting grid are refused. With a step of 900 s, 1000 s
  // rounds to k = 0 but lies 100 s from 900 s, so it gives -1.
  if (k < 0 || k >= h.Nperiods || std::fabs(seconds - (k + 1) * step) > 0.5) return -1;
  return static_cast<int>(k);
}

}  // namespace

int RunHotstart(const TArgs& args) {
  TParsedArgs parsed = ParseArgs(args, {});
  if (auto status = CheckArgs("hotstart", parsed, 4, HotstartHelp)) return *status;
  const std::string& projectName = parsed.Positional[0];
  const std::string& resultsName = parsed.Positional[1];

  TProject project;
  TReadReport report;
  if (!ReadInputFile(project, AbsolutePath(projectName), report)) {
    std::fprintf(stderr, "nimb hotstart: no se puede leer el proyecto %s.\n", projectName.c_str());
    return 2;
  }
  // The results are checked before OpenResults, so a file that is not complete stops with status
  // 2.
  if (CheckResultsFile(AbsolutePath(resultsName)) != runOk) {
    std::fprintf(stderr, "nimb hotstart: %s no es un archivo de resultados completo.\n", resultsName.c_str());
    return 2;
  }
  // ResultsAvailable is global state, set before OpenResults. OpenResults and ResultsFile() take
  // no file name and work from the results checked just above.
  ResultsAvailable = true;
  if (!OpenResults(project)) {
    std::fprintf(stderr, "nimb hotstart: los resultados %s no son de este proyecto.\n", resultsName.c_str());
    return 1;
  }
  int period = PeriodOf(ResultsFile().Header(), parsed.Positional[2]);
  if (period < 0) {
    std::fprintf(stderr, "nimb hotstart: no hay ningún periodo %s en los resultados.\n", parsed.Positional[2].c_str());
    // Once OpenResults has succeeded, the results are closed on every path: here, and after the
    // export whether it failed or not.
    CloseResults(project);
    return 1;
  }
  // An empty string means the hot start file was written; otherwise it holds the message shown
  // with status 3.
  std::string error = ExportHotStartFile(project, period, AbsolutePath(parsed.Positional[3]));
  CloseResults(project);
  if (!error.empty()) {
    std::fprintf(stderr, "nimb hotstart: %s\n", error.c_str());
    return 3;
  }
  return 0;
}

}  // namespace nimb::cli
