// The main window's printing commands: page setup, print preview and print
// of the active window through the printing layer, and the map export.
#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTabWidget>

#include "dialogs/Dcopy.h"
#include "dialogs/Dviewer.h"
#include "inputfile/Uexport.h"
#include "map/Dmapexp.h"
#include "map/Fmap.h"
#include "map/Umapexport.h"
#include "model/Uglobals.h"
#include "model/Umessages.h"
#include "model/Uutils.h"
#include "printing/Dpagesetup.h"
#include "printing/Uprintviews.h"
#include "printing/Xprinter.h"
#include "results/Fgraph.h"
#include "results/Fproplot.h"
#include "results/Fstats.h"
#include "results/Ftable.h"
#include "simulation/Fstatus.h"
#include "shell/Fmain.h"
#include "shell/Uchildwin.h"
#include "shell/Ulifecycle.h"
#include "shell/Umodal.h"

namespace nimb {

void TMainForm::PageSetupCommand() {
  // While a job is printing, page setup is refused and the current layout stays as it is.
  if (Printing->Printing()) {
    ShowErrorMessage("Imprimiendo.");
    return;
  }
  TPageSetupForm form(*Printing, this);
  form.LoadData(PageSetup);
  const int result = RunModal(form);
  // The stored setup changes, and the project settings are marked changed, only when the dialog is
  // accepted with values that differ; an accept with equal values marks nothing.
  if (result == QDialog::Accepted && !(form.Data() == PageSetup)) {
    PageSetup = form.Data();
    MarkProjectSettingsChanged();
  }
  // This runs whatever the dialog's outcome, so the printing layer always ends holding PageSetup
  // as stored.
  ApplyPageSetup(*Printing, PageSetup);
}

void TMainForm::PrintPreviewCommand() { PrintTo(pdPreview); }

void TMainForm::PrintCommand() { PrintTo(pdPrinter); }

// Returns false without touching the printing layer when the active child cannot be printed.
// Otherwise the page setup is applied before each job, so preview and print use the same settings.
bool TMainForm::PrintTo(int destination) {
  QWidget* window = ActiveChild();
  if (!CanPrintWindow(window)) return false;
  ApplyPageSetup(*Printing, PageSetup);
  return PrintWindow(*Printing, window, destination);
}

// A cancelled dialog exports nothing. The export always works on the main map window, whichever
// child is active.
void TMainForm::ExportMapCommand() {
  TMapExportForm form(this);
  if (RunModal(form) != QDialog::Accepted) return;
  ExportMap(*MapForm, form.Kind(), form.Junctions(), form.FileName());
}

// These five window kinds open the Copy To dialog; status windows copy directly in CopyCommand.
bool TMainForm::CanCopyWindow(QWidget* window) {
  return qobject_cast<TMapForm*>(window) || qobject_cast<TGraphForm*>(window) ||
         qobject_cast<TStatsReportForm*>(window) || qobject_cast<TTableForm*>(window) ||
         qobject_cast<TProfilePlotForm*>(window);
}

void TMainForm::CopyCommand() {
  QWidget* window = ActiveChild();
  // A status window copies straight to the clipboard without offering formats.
  if (auto* status = qobject_cast<TStatusForm*>(window)) {
    status->CopyToClipboard();
    return;
  }
  if (!CanCopyWindow(window)) return;
  TCopyToForm form(window->windowTitle(), this);
  auto* stats = qobject_cast<TStatsReportForm*>(window);
  // The summary and events pages of a statistics report are text, so the picture formats are
  // turned off. Tables are handled the same way, and maps and profile plots lose the text format.
  const bool textOnly = stats && (stats->Pages()->currentIndex() == TStatsReportForm::pgSummary ||
                                  stats->Pages()->currentIndex() == TStatsReportForm::pgEvents);
  if (textOnly)
    for (TCopyFormat f : {cfBitmap, cfMetafile, cfSvg}) form.DisableFormat(f);
  auto* table = qobject_cast<TTableForm*>(window);
  if (table)
    for (TCopyFormat f : {cfBitmap, cfMetafile, cfSvg}) form.DisableFormat(f);
  if (qobject_cast<TMapForm*>(window) || qobject_cast<TProfilePlotForm*>(window)) form.DisableFormat(cfText);
  if (RunModal(form) != QDialog::Accepted) return;
  const TCopyFormat format = form.Format();
  // Tables are written without a format argument, because only text is left to them.
  if (auto* map = qobject_cast<TMapForm*>(window))
    CopyMap(*map, format, form.FileName());
  else if (auto* graph = qobject_cast<TGraphForm*>(window))
    graph->CopyTo(format, form.FileName());
  else if (auto* plot = qobject_cast<TProfilePlotForm*>(window))
    plot->CopyTo(format, form.FileName());
  else if (table)
    table->CopyTo(form.FileName());
  else if (stats)
    stats->CopyTo(format, form.FileName());
}

// Each call deletes the previous details file and writes the project, without tabs, to a new
// temporary file. A failed save stops without a message. An open data viewer is reused rather than
// a second one opened.
void TMainForm::ProjectDetailsCommand() {
  if (!DetailsFile.empty()) DeleteFileIfExists(DetailsFile);
  DetailsFile = NewTempFile(TempFolder, "nimb");
  if (DetailsFile.empty()) {
    ShowWarningMessage("No se pueden mostrar los datos del proyecto.");
    return;
  }
  TLineList lines;
  TExportContext context = MakeExportContext();
  context.TabDelimited = false;
  WriteProjectLines(*ProjectData, lines, context);
  if (!SaveLines(lines, DetailsFile)) return;
  TDataViewForm* viewer = FindChild<TDataViewForm>();
  if (!viewer) {
    viewer = new TDataViewForm;
    ShowChildWindow(Mdi, viewer);
  }
  viewer->LoadFile(QString::fromStdString(DetailsFile));
  // The viewer's parent is the workspace sub-window created by ShowChildWindow, which is activated
  // to bring the viewer to the front.
  Mdi->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(viewer->parentWidget()));
}

}  // namespace nimb
