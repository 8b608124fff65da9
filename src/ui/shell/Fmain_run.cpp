// The main window's run command and what follows a run.
#include <QMdiArea>

#include "editing/Ueditor.h"
#include "model/Uglobals.h"
#include "results/Uoutput.h"
#include "shell/Fmain.h"
#include "map/Fbrowser.h"
#include "map/Fmap.h"
#include "results/Dreport.h"
#include "results/Fgraph.h"
#include "results/Fstats.h"
#include "simulation/Fsimul.h"
#include "simulation/Fstatus.h"
#include "nimb5api.h"
#include "simulation/Usimul.h"
#include "shell/Umodal.h"

namespace nimb {

// Open results are closed and status windows release their file before new run files are made. A
// failure to make the files records runSystemError and skips the simulation dialog, but
// AfterRunRefresh still runs.
void TMainForm::RunSimulation() {
  CloseResults(*ProjectData);
  RunState = runNotDone;
  for (QWidget* w : ChildWidgets())
    if (auto* status = qobject_cast<TStatusForm*>(w)) status->ReleaseFile();
  ResultsSaved = false;
  if (!MakeRunFiles()) {
    ShowErrorMessage("No se pueden crear los archivos temporales de la simulación en " + TempFolder);
    RunState = runSystemError;
  } else {
    TSimulationForm form(*ProjectData, EngineLibrary(), this);
    RunModal(form);
  }
  AfterRunRefresh();
}

void TMainForm::AfterRunRefresh() {
  // Results are available only after runOk and a successful OpenResults. A failed open turns the
  // run into runFailed, which brings up the status report below.
  ResultsAvailable = RunState == runOk;
  if (ResultsAvailable && !OpenResults(*ProjectData)) {
    ResultsAvailable = false;
    RunState = runFailed;
  }
  // The results now on show belong to the project as it is.
  if (ResultsAvailable) ProjectEditor->History().SetRunPoint();
  if (RunState == runFailed) ShowStatusReport();
  RefreshResultsIndicator();
  if (ResultsAvailable)
    BrowserPanel->ShowWithResults();
  else
    BrowserPanel->ShowWithoutResults();
  MapForm->RefreshAfterRun();
  RefreshResultWindows();
}

void TMainForm::RefreshResultWindows() {
  // Updates are off while every result window refreshes, so the window repaints once at the end
  // rather than after each step.
  setUpdatesEnabled(false);
  for (QWidget* w : ChildWidgets())
    if (auto* status = qobject_cast<TStatusForm*>(w)) status->RefreshReport();
  RefreshGraphsAfterRun();
  RefreshStatsReportsAfterRun();
  RefreshResultWindowsAfterRun();
  setUpdatesEnabled(true);
}

}  // namespace nimb
