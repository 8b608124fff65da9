/*
 * Makes the three temporary run files, writes the project into the input file and drives the
 * engine through its function table while calling the observer's callbacks. RunSimulation checks
 * SAVE statements against protected files that include the run's report and results names, so
 * MakeRunFiles must have set those names first. The report receives either a refusal or the
 * engine's own text, followed by an appended note on project lines that could not be read. The
 * remaining functions turn a run's numbers into the texts the run window shows.
 */
#include "simulation/Usimul.h"

#include <chrono>
#include <cmath>
#include <fstream>
#include <vector>

#include "inputfile/Uexport.h"
#include "inputfile/Usections.h"
#include "model/Udates.h"
#include "model/Uglobals.h"
#include "model/Uproject.h"
#include "model/Utempfiles.h"
#include "model/Utext.h"
#include "model/Uutils.h"
#include "settings/Uprogini.h"
#include "shell/Ulifecycle.h"
#include "simulation/Uifacefiles.h"

namespace nimb {

void DeleteRunFiles() {
  DeleteFileIfExists(RunInputFile);
  ForgetTempFile(RunInputFile);
  if (!ResultsSaved) {
    DeleteFileIfExists(RunReportFile);
    DeleteFileIfExists(RunResultsFile);
  }
}

bool MakeRunFiles() {
  // Deleting the previous files first means calling this again does not leave the last run's files
  // behind. Only the input file is passed to RegisterTempFile.
  DeleteRunFiles();
  RunInputFile = NewTempFile(TempFolder, "nimb");
  RunReportFile = NewTempFile(TempFolder, "nimb");
  RunResultsFile = NewTempFile(TempFolder, "nimb");
  RegisterTempFile(RunInputFile);
  // Success needs all three names, since an empty name counts as a failed NewTempFile.
  return !RunInputFile.empty() && !RunReportFile.empty() && !RunResultsFile.empty();
}

bool WriteRunFile(const TProject& project, const std::string& fileName) {
  TExportContext context = MakeExportContext();
  return SaveBuiltLines(
      fileName,
      [&](TLineList& lines) {
        WriteCoreSections(project, lines, context);
        WriteRunOptions(lines, context);
      },
      project.FileEncoding);
}

namespace {

// Tells in the status report which lines of the project's file the run
// did not use: those the program keeps without being able to read them
// whole, which never go into the run file.
void ReportUnusedLines(const TProject& project, const std::string& reportFile) {
  std::vector<const TKeptLine*> unused;
  for (const TKeptLine& kept : project.KeptLines)
    if (IsEngineSection(kept.Section)) unused.push_back(&kept);
  // Nothing is appended when FileSize gives zero or less, so this note never creates a report on
  // its own.
  if (unused.empty() || FileSize(reportFile) <= 0) return;
  std::ofstream out(reportFile, std::ios::binary | std::ios::app);
  out << "\n  AVISO: " << unused.size()
      << (unused.size() == 1 ? " línea del proyecto no se ha podido leer entera"
                             : " líneas del proyecto no se han podido leer enteras")
      << "; lo que no se ha leído no se ha usado en la simulación:\n";
  for (const TKeptLine* kept : unused) out << "    " << SectionHeader(kept->Section) << "  " << kept->Text << "\n";
}

// The files of the program and of this run that no SAVE statement may write.
std::vector<TProtectedFile> RunProtectedFiles() {
  std::vector<TProtectedFile> files;
  if (!ProjectFile.empty()) {
    files.push_back({ProjectFile, "el archivo de entrada del proyecto"});
    files.push_back({ProjectSettingsFileName(ProjectFile), "el archivo de configuración del proyecto"});
  }
  files.push_back({RunReportFile, "el informe de estado de la simulación"});
  files.push_back({RunResultsFile, "el archivo de resultados de la simulación"});
  if (!SettingsFolder.empty()) files.push_back({ProgramSettingsFileName(), "el archivo de configuración del programa"});
  return files;
}

// A run refused before the engine is called leaves its reason in the status
// report, where the run window and "nimb run" send the user.
void WriteRefusalReport(const std::string& reportFile, const std::string& reason) {
  std::ofstream out(reportFile, std::ios::binary | std::ios::trunc);
  out << "\n  NIMB 5 vE\n\n  ERROR 320: " << reason
      << "\n\n  La simulación no se ha podido completar por los errores indicados.\n";
}

}  // namespace

double SimulationDuration(const TProject& project) {
  const auto& o = project.Options.Props;
  TDateTime startDate = 0, startTime = 0, endDate = 0, endTime = 0;
  if (!StrToDate(o[START_DATE_INDEX], startDate) || !StrToTime(o[START_TIME_INDEX], startTime) ||
      !StrToDate(o[END_DATE_INDEX], endDate) || !StrToTime(o[END_TIME_INDEX], endTime))
    return 0.0;
  // Dates and times are day counts, so the difference is in days; e.g. a start at midnight and an
  // end two days later at 12:00 gives 2.5.
  return (endDate + endTime) - (startDate + startTime);
}

TRunSummary RunSimulation(const TEngineApi& engine, const TProject& project, const TRunObserver& observer) {
  auto status = [&](const std::string& text) {
    if (observer.Status) observer.Status(text);
  };
  TRunSummary run;
  TContinuityErrors& errors = run.Errors;
  // The check comes before anything is written, so a refused run leaves the input file untouched
  // and the engine uncalled.
  std::string refusal = SaveTargetRefusal(project.IfaceFiles, RunProtectedFiles());
  if (!refusal.empty()) {
    WriteRefusalReport(RunReportFile, refusal);
    return run;
  }
  status("Guardando los datos del proyecto...");
  // A failed write returns before Open, so Close is not called; once Open has been called, Close
  // runs whatever Open or Start returned.
  if (!WriteRunFile(project, RunInputFile)) return run;
  status("Leyendo los datos del proyecto..");
  int rc = engine.Open(RunInputFile.c_str(), RunReportFile.c_str(), RunResultsFile.c_str());
  if (rc == 0) {
    status("Verificando los datos del proyecto...");
    rc = engine.Start(1);
  }
  if (rc == 0) {
    status("Calculando ...");
    using TClock = std::chrono::steady_clock;
    TClock::time_point last = TClock::now();
    double elapsed = 0.0;
    do {
      if (observer.ProcessEvents) observer.ProcessEvents();
      rc = engine.Step(&elapsed);
      TClock::time_point now = TClock::now();
      // Progress is throttled by wall-clock time rather than by step count, so fast runs do not
      // flood the window.
      if (now - last > std::chrono::milliseconds(100)) {
        if (observer.Progress) observer.Progress(elapsed);
        last = now;
      }
    } while (elapsed != 0.0 && rc <= 0 && RunState != runStopRequested);
    run.Stopped = elapsed != 0.0 && rc <= 0;
    engine.End();
    engine.GetMassBalErr(&errors.Runoff, &errors.Routing, &errors.Quality);
  }
  engine.Close();
  ReportUnusedLines(project, RunReportFile);
  return run;
}

bool TProgressReadout::Update(double elapsed) {
  bool grew = false;
  if (Duration > 0.0) {
    // E.g. a Duration of 10 and an elapsed time of 2.57 give 25. A value below Position is ignored
    // and one above 100 is capped.
    int p = static_cast<int>(std::floor(elapsed / Duration * 100.0));
    if (p > Position) {
      Position = std::min(p, 100);
      grew = true;
    }
  }
  if (LongRun()) {
    // The days text changes only once the elapsed time reaches the counter; e.g. at 19.6 with the
    // counter at 19, the text shows 19 and the counter becomes 20.
    if (elapsed >= DayCounter) {
      DaysText = IntToStr(DayCounter);
      DayCounter = static_cast<int>(std::nearbyint(elapsed));
    }
  } else {
    DaysText = IntToStr(static_cast<long long>(std::floor(elapsed)));
    // The fraction of the day gives hh:mm; e.g. 1.75 days shows 1 and 18:00.
    TTimeParts t = DecodeTime(elapsed);
    auto two = [](int v) { return (v < 10 ? "0" : "") + IntToStr(v); };
    HoursText = two(t.Hour) + ":" + two(t.Minute);
  }
  return grew;
}

std::string RunOutcomeText(int runState, bool stopped) {
  switch (runState) {
    case runOk:
      return stopped ? "La simulación se detuvo antes de completarse.\nSus resultados son parciales: llegan hasta donde se detuvo."
                     : "La simulación se realizó con éxito.";
    case runFailed: return "La simulación no se realizó.\nVer las razones en el informe de estado.";
    case runBadVersion: return "La simulación no se realizó con éxito.\nVersión incorrecta del simulador.";
    case runSystemError: return "La simulación no se realizó con éxito dedibo a un error del sistema.";
    default: return "Imposible realizar la simulación. ";
  }
}

std::string FormatContinuityError(float percent) {
  std::string value = FormatFixed(percent, 2);
  // The value is right-aligned to seven characters, e.g. -0.5 becomes "  -0.50 %"; longer values
  // are not cut.
  if (value.size() < 7) value.insert(0, 7 - value.size(), ' ');
  return value + " %";
}

}  // namespace nimb
