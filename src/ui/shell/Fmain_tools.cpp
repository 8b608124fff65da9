// The main window's "&Herramientas" commands: the preferences, the
// external tools dialog, and running a tool with its macros, waiting for
// it and taking up the project and results it left.
#include <QMenu>
#include <filesystem>

#include "editing/Fproped.h"
#include "editing/Ueditor.h"
#include "inputfile/Uexport.h"
#include "inputfile/Uimport.h"
#include "map/Fmap.h"
#include "model/Uglobals.h"
#include "model/Umessages.h"
#include "model/Uprefs.h"
#include "model/Utext.h"
#include "model/Uutils.h"
#include "results/Uoutput.h"
#include "shell/Dprefs.h"
#include "shell/Dtools.h"
#include "shell/Fmain.h"
#include "shell/Ulifecycle.h"
#include "shell/Umodal.h"
#include "shell/Utoolrun.h"
#include "shell/Utools.h"

namespace nimb {

namespace {

// A file whose time cannot be read gives the earliest possible time, so it never counts as newer
// in a later comparison.
std::filesystem::file_time_type ModifiedTime(const std::string& file) {
  std::error_code ec;
  auto t = std::filesystem::last_write_time(file, ec);
  return ec ? std::filesystem::file_time_type::min() : t;
}

// A temporary name in TempFolder for a run file the tool may write.
std::string ExistingOrNewRunFile(std::string& runFile) {
  // The stored name is updated through the reference, so later runs reuse the same file while it
  // exists.
  if (runFile.empty() || !FileExists(runFile)) runFile = NewTempFile(TempFolder, "nimb");
  return runFile;
}

}  // namespace

// Any accepted change redraws the map. A font change also reapplies the interface font, passes the
// bold setting to the map and refreshes the result windows.
void TMainForm::PreferencesCommand() {
  TPreferencesForm form(this);
  if (RunModal(form) != QDialog::Accepted) return;
  if (form.FontChanged()) {
    ApplyInterfaceFont();
    MapForm->BoldFonts = BoldFonts;
    RefreshResultWindows();
  }
  MapForm->RedrawMap();
}

void TMainForm::ConfigureToolsCommand() {
  TToolsForm form(this);
  // Changes to the tool list made while the dialog is open rebuild the menu items at once.
  connect(&form, &TToolsForm::ToolsChanged, this, &TMainForm::RebuildToolItems);
  RunModal(form);
}

bool TMainForm::RunToolCommand(const QString& caption) {
  const int index = FindTool(ToolList, caption.toStdString());
  if (index < 0) {
    std::string name = caption.toStdString();
    // Only the first '&' is removed, so "&Calc" is named as "Calc" in the warning.
    if (std::size_t amp = name.find('&'); amp != std::string::npos) name.erase(amp, 1);
    ShowWarningMessage(name + " es una herramienta no registrada.");
    return false;
  }
  const TTool tool = ToolList[index];

  // Every run writes the project to a new temporary input file.
  DeleteFileIfExists(RunInputFile);
  RunInputFile = NewTempFile(TempFolder, "nimb");
  if (RunInputFile.empty() || !WriteProjectFile(*ProjectData, RunInputFile)) {
    ShowWarningMessage("No se puede ejecutar " + tool.Name);
    return false;
  }
  // The input file's time just after writing is kept, so that a later write by the tool can be
  // detected.
  const auto written = ModifiedTime(RunInputFile);
  TMacroValues values;
  values.ProjDir = ProjectFolder;
  values.NimbDir = ProgramFolder;
  values.InpFile = RunInputFile;
  values.RptFile = ExistingOrNewRunFile(RunReportFile);
  values.OutFile = ExistingOrNewRunFile(RunResultsFile);
  values.RifFile = RunoffInterfaceFile(*ProjectData);
  const std::string folder = ExpandMacros(tool.Folder, values, true);
  const std::vector<std::string> args = ToolArguments(tool, values);

  // A tool with Disable set runs with the main window minimised, and the window is restored and
  // activated afterwards whether or not the tool started.
  if (tool.Disable) showMinimized();
  const int code = StartToolProcess(args, folder, tool.Disable);
  if (tool.Disable) {
    setWindowState(windowState() & ~Qt::WindowMinimized);
    activateWindow();
  }
  // A negative code means the process could not be started.
  if (code < 0) {
    ShowWarningMessage("No se puede ejecutar " + tool.Name);
    return false;
  }
  // Tools without Update leave the project and results as they were.
  if (!tool.Update) return true;

  std::string line;
  // The command line after the program name is searched without regard to case for the run files'
  // names. A named input file that the tool has rewritten is reloaded, and a named results file is
  // taken up as the new results.
  for (std::size_t i = 1; i < args.size(); ++i) line += args[i] + ' ';
  const std::string upperLine = UpperCase(line);
  const bool newResults = !RunResultsFile.empty() && upperLine.find(UpperCase(RunResultsFile)) != std::string::npos;
  const bool namesInput = upperLine.find(UpperCase(RunInputFile)) != std::string::npos;
  // The reload keeps the old results only when the tool did not name a results file.
  if (namesInput && ModifiedTime(RunInputFile) > written) ReloadFromTool(!newResults);
  if (newResults) TakeUpToolResults();
  RefreshResultsIndicator();
  return true;
}

// Clears the project, reads it back from the run input file and resets the editor. Results on show
// before are tied to the new objects again when asked, and their run point is cleared.
// ResultsOutOfDate then matches ResultsAvailable. Load errors replace the report file name and
// show the status report.
void TMainForm::ReloadFromTool(bool keepResults) {
  const bool hadResults = ResultsAvailable;
  PropEditor->hide();
  ClearProject(true);
  std::string errorReport;
  OpenInputFile(*ProjectData, RunInputFile, errorReport);
  ProjectEditor->Reset();
  MapForm->ShowProject();
  SelectObject(ocTitle, ProjectData->CurrentIndex[ocTitle]);
  // Results on show are tied to the objects again, and are now out of date.
  if (hadResults && keepResults) {
    RunState = runOk;
    AfterRunRefresh();
    ProjectEditor->History().ClearRunPoint();
  }
  MarkProjectChanged();
  ResultsOutOfDate = ResultsAvailable;
  if (!errorReport.empty()) {
    RunReportFile = errorReport;
    ShowStatusReport();
  }
}

void TMainForm::TakeUpToolResults() {
  CloseResults(*ProjectData);
  // A report of size zero or less counts as a system error; otherwise the run's outcome is
  // checked. AfterRunRefresh then opens the results only for runOk.
  if (FileSize(RunReportFile) <= 0)
    RunState = runSystemError;
  else
    RunState = CheckRunOutcome();
  AfterRunRefresh();
}

}  // namespace nimb
