// The main window's way to the analysis options dialog and the reporting
// options window: what the options dialog gives back becomes one undoable
// edit; the reporting window changes the report selection through its own
// undoable commands.
#pragma once

namespace nimb {

class TMainForm;
class TReportingForm;

// The editor of the browser's options entries: the reporting window for
// "Informes" (page 5), otherwise the analysis options dialog on that page.
void OpenOptionsEditor(TMainForm& main, int page);

// Runs the analysis options dialog on a page; accepted with a change, the
// options are applied as one undoable edit. True when they changed.
bool EditAnalysisOptions(TMainForm& main, int page);

// The one reporting window of the main window, created on first use; it
// takes the objects the user selects.
TReportingForm* ShowReportingOptions(TMainForm& main);
// Hides it (a project closed or replaced).
void HideReportingOptions(TMainForm& main);

}  // namespace nimb
