// The main window's project life cycle: new, open, reopen, save, save as,
// the changed flag, read-only projects, backups and recent files.
#include <QAction>
#include <QDir>
#include <QEvent>
#include <QIcon>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>

#include "dialogs/Dcombine.h"
#include "editing/Fproped.h"
#include "editing/Ueditor.h"
#include "editing/Uoptionsedit.h"
#include "inputfile/Uexport.h"
#include "inputfile/Uimport.h"
#include "model/Uglobals.h"
#include "model/Uprefs.h"
#include "model/Utext.h"
#include "model/Uupdate.h"
#include "model/Uutils.h"
#include "results/Ucalib.h"
#include "printing/Upagesetup.h"
#include "results/Ugraphopts.h"
#include "results/Uoutput.h"
#include "settings/Uinifile.h"
#include "settings/Uprogini.h"
#include "settings/Uprojini.h"
#include "shell/Fmain.h"
#include "shell/Ufiledlg.h"
#include "shell/Umodal.h"
#include "shell/Ulifecycle.h"
#include "map/Fbrowser.h"
#include "map/Fmap.h"
#include "simulation/Fstatus.h"
#include "simulation/Usimul.h"

namespace nimb {

namespace {
// Filters are "label|pattern" pairs joined by '|'. The open filter also lists .BAK backups, which
// the save filter leaves out.
const char* kOpenFilter = "Archivo de Datos (*.INP)|*.INP|Copia de Seguridad (*.BAK)|*.BAK|Todos los archivos|*.*";
const char* kSaveFilter = "Archivo de Datos (*.INP)|*.INP|Todos los archivos|*.*";
}  // namespace

// Builds the File menu and the standard toolbar. The toolbar reuses the same QAction objects for
// New, Open, Save and Print, so shortcuts and enabled state are shared. The Reopen submenu gets
// MAXRECENTFILES hidden actions up front, and UpdateFileMenu fills them in each time the menu
// opens.
void TMainForm::CreateFileMenu() {
  QMenu* fileMenu = menuBar()->addMenu(QStringLiteral("&Archivo"));
  QStyle* st = style();
  QAction* actNew = fileMenu->addAction(st->standardIcon(QStyle::SP_FileIcon), QStringLiteral("&Nuevo"), this,
                                        &TMainForm::NewCommand);
  actNew->setShortcut(QKeySequence::New);
  QAction* actOpen = fileMenu->addAction(st->standardIcon(QStyle::SP_DialogOpenButton), QStringLiteral("&Abrir"),
                                         this, &TMainForm::OpenCommand);
  actOpen->setShortcut(QKeySequence::Open);
  ReopenMenu = fileMenu->addMenu(QStringLiteral("&Reabrir"));
  for (int k = 0; k < MAXRECENTFILES; ++k) {
    // k is captured by value so each action reopens its own recent-file slot.
    RecentActions[k] = ReopenMenu->addAction(QString(), this, [this, k] { ReopenCommand(k); });
    RecentActions[k]->setVisible(false);
  }
  QAction* actSave = fileMenu->addAction(st->standardIcon(QStyle::SP_DialogSaveButton), QStringLiteral("&Guardar"),
                                         this, &TMainForm::SaveCommand);
  actSave->setShortcut(QKeySequence::Save);
  fileMenu->addAction(QStringLiteral("G&uardar como"), this, &TMainForm::SaveAsCommand);
  fileMenu->addSeparator();
  QMenu* exportMenu = fileMenu->addMenu(QStringLiteral("&Exportar"));
  ActExportMap = AddCommand(exportMenu, "&Mapa", &TMainForm::ExportMapCommand, "MnuExportMap");
  ActExportHotStart = AddCommand(exportMenu, "Archivo de inicio", &TMainForm::ExportHotStartCommand, "MnuExportHotStart");
  fileMenu->addAction(QStringLiteral("&Combinar"), this, [this] {
    TFileCombineForm form(this);
    RunModal(form);
  })->setObjectName(QStringLiteral("MnuFileCombine"));
  fileMenu->addSeparator();
  ActPageSetup = AddCommand(fileMenu, "Configurar página", &TMainForm::PageSetupCommand, "MnuPageSetup");
  ActPrintPreview = AddCommand(fileMenu, "&Vista preliminar", &TMainForm::PrintPreviewCommand, "MnuPrintPreview");
  ActPrint = AddCommand(fileMenu, "&Imprimir", &TMainForm::PrintCommand, "MnuPrint");
  ActPrint->setIcon(QIcon(QStringLiteral(":/images/cmd_print.svg")));
  ActPrint->setToolTip(QStringLiteral("Imprimir"));
  ActPrint->setShortcut(QKeySequence::Print);
  fileMenu->addSeparator();
  // Exit calls QWidget::close, so it goes through the same close event as the window's own close
  // button.
  QAction* exitAction = fileMenu->addAction(QStringLiteral("&Salir"), this, &QWidget::close);
  exitAction->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
  exitAction->setObjectName(QStringLiteral("MnuFileExit"));
  // The recent-file entries and the enabled states are refreshed just before the menu is shown.
  connect(fileMenu, &QMenu::aboutToShow, this, &TMainForm::UpdateFileMenu);

  QToolBar* standard = addToolBar(QStringLiteral("Estándar"));
  standard->setObjectName(QStringLiteral("StdToolbar"));
  standard->addAction(actNew);
  standard->addAction(actOpen);
  standard->addAction(actSave);
  standard->addAction(ActPrint);
  actNew->setToolTip(QStringLiteral("Nuevo"));
  actOpen->setToolTip(QStringLiteral("Abrir"));
  actSave->setToolTip(QStringLiteral("Guardar"));
  StandardToolbar = standard;
}

void TMainForm::UpdateFileMenu() {
  // Hot-start export needs simulation results.
  ActExportHotStart->setEnabled(ResultsAvailable);
  UpdateActiveCommands();
  bool any = false;
  for (int k = 0; k < MAXRECENTFILES; ++k) {
    const std::string& entry = RecentFiles[k];
    RecentActions[k]->setVisible(!entry.empty());
    // Each entry is labelled with its zero-based slot and path, e.g. slot 0 reads "0 drain.inp".
    // Empty slots are hidden.
    RecentActions[k]->setText(QString::number(k) + QStringLiteral(" ") + QString::fromStdString(entry));
    any = any || !entry.empty();
  }
  // The Reopen submenu is disabled when every slot is empty.
  ReopenMenu->setEnabled(any);
}

void TMainForm::UpdateCaption() {
  Caption = QStringLiteral("NIMB 5 vE");
  // Only the file name is shown, not the folder.
  if (!ProjectFile.empty()) Caption += QStringLiteral(" - ") + QString::fromStdString(ExtractFileName(ProjectFile));
  setWindowTitle(Caption);
}

void TMainForm::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // Any other change of the title is set back to Caption. The inequality check stops the reset
  // from repeating, because the restored title already matches.
  if (event->type() == QEvent::WindowTitleChange && windowTitle() != Caption) setWindowTitle(Caption);
}

void TMainForm::MarkChanged() { MarkProjectChanged(); }

// Bundles the map options and themes that the project settings file reads and writes.
TMapLook TMainForm::MapLook() { return {MapForm->Map().Options, MapForm->Themes()}; }

void TMainForm::CloseChildWindows() {
  // Every subwindow is closed except one whose widget has a true "permanent" property; a subwindow
  // with no widget is closed.
  for (QMdiSubWindow* sub : Mdi->subWindowList())
    if (!sub->widget() || !sub->widget()->property("permanent").toBool()) sub->close();
}

void TMainForm::OfferToKeepResults() {
  // The offer applies only to unsaved results of a project that has a file name.
  if (!ResultsAvailable || ResultsSaved || ProjectFile.empty()) return;
  // With AutoSave on, results are kept without asking.
  bool keep = AutoSave || MessageDlg("¿Desea guardar los resultados de la simulación?", TMsgKind::mtConfirmation,
                                     TMsgButtons::mbYesNo) == TMsgResult::mrYes;
  if (!keep) return;
  KeepResults(ProjectFile);
  // A read-only project keeps its results, but its settings file is not written.
  if (!ProjectReadOnly) WriteProjectSettings(*ProjectData, MapLook(), ProjectFile);
}

TMsgResult TMainForm::AskSaveChanges() {
  // A read-only or unchanged project returns mrNo without asking, after the results offer. A No
  // answer also returns mrNo, but skips the results offer.
  if (ProjectReadOnly || !ProjectChanged) {
    OfferToKeepResults();
    return TMsgResult::mrNo;
  }
  TMsgResult answer =
      MessageDlg("¿Desea guardar cambios para este proyecto?", TMsgKind::mtConfirmation, TMsgButtons::mbYesNoCancel);
  if (answer == TMsgResult::mrYes) {
    SaveCommand();
    // A save that did not happen (cancelled dialog, write error) keeps the project open.
    if (ProjectChanged) return TMsgResult::mrCancel;
    OfferToKeepResults();
  }
  return answer;
}

// Returns the window to an empty project. Run files are deleted and their names forgotten unless
// keepRunFiles is true.
void TMainForm::ClearProject(bool keepRunFiles) {
  TProject& p = *ProjectData;
  // The history refers to the project's objects: it goes before them.
  ProjectEditor->Reset();
  PropEditor->Clear();
  HideReportingOptions(*this);
  CloseResults(p);
  if (!keepRunFiles) {
    DeleteRunFiles();
    RunInputFile.clear();
    RunReportFile.clear();
    RunResultsFile.clear();
  }
  // The project is emptied, given its built-in defaults, and then the defaults from the program
  // settings file are laid over them.
  p.ClearAll();
  p.SetDefaultProps();
  InfilDefaults = InfilDefaultsFor(p.Options.Props[INFILTRATION_INDEX]);
  // The program settings file holds the defaults of every new project.
  ReadNewProjectDefaults(p, TIniFile(ProgramSettingsFileName()));
  // Results flags and the auto-length mode start off for the emptied project.
  ResultsSaved = false;
  ResultsOutOfDate = false;
  NormaliseProjectDates(p);
  AutoLengthOn = false;
  p.InitFixedPages();
  ApplyFlowUnits(p);
  MapForm->ResetDisplay();
  ResetPageSetup();
  GraphOptions.DateTimeFormat.clear();
  BrowserPanel->Reset();
  // The browser is reset and shown in its no-results state, matching the closed results.
  BrowserPanel->ShowWithoutResults();
}

void TMainForm::NewCommand() {
  // A Cancel from the save prompt leaves the current project untouched.
  if (AskSaveChanges() == TMsgResult::mrCancel) return;
  CloseChildWindows();
  ProjectFile.clear();
  ProjectReadOnly = false;
  // The project is emptied before the empty map is shown, so the map draws no stale objects.
  ClearProject();
  MapForm->ShowProject();
  UpdateCaption();
  RefreshResultsIndicator();
  // A new project starts with its title selected in the browser.
  SelectObject(ocTitle, ProjectData->CurrentIndex[ocTitle]);
}

void TMainForm::OpenCommand() {
  if (AskSaveChanges() == TMsgResult::mrCancel) return;
  TFileRequest request;
  request.Title = QStringLiteral("Abrir un proyecto");
  request.Filter = QString::fromUtf8(kOpenFilter);
  request.Folder = QString::fromStdString(ProjectFolder);
  request.FileName = QString::fromStdString(ProjectFile);
  request.ShowReadOnly = true;
  TFileAnswer answer = FileDialogs().OpenFile(this, request);
  if (!answer.Accepted) return;
  std::string file = answer.FileName.toStdString();
  // The project is read-only if the dialog's read-only box was ticked or the file itself is
  // read-only.
  ProjectReadOnly = answer.ReadOnly || IsReadOnly(file);
  ProjectFolder = ExtractFileDir(file);
  OpenProject(file);
}

void TMainForm::ReopenCommand(int index) {
  if (index < 0 || index >= MAXRECENTFILES) return;
  std::string file = RecentFiles[index];
  // Existence is checked before the save prompt, so a vanished entry never asks about saving.
  if (!FileExists(file)) {
    ShowInfoMessage("El archivo de datos no existe.");
    return;
  }
  if (AskSaveChanges() == TMsgResult::mrCancel) return;
  ProjectReadOnly = IsReadOnly(file);
  ProjectFolder = ExtractFileDir(file);
  OpenProject(file);
}

void TMainForm::OpenProject(const std::string& fileName) {
  // The recent-file list is updated and the project cleared before loading, so even a failed load
  // lists the file and leaves no old objects.
  CloseChildWindows();
  ProjectFile = fileName;
  QDir::setCurrent(QString::fromStdString(ExtractFileDir(fileName)));
  AddRecentFile(RecentFiles, fileName);
  ClearProject();
  RefreshResultsIndicator();

  TProject& p = *ProjectData;
  // ProjectReadOnly is saved here and restored after loading, so reading the file cannot change
  // it.
  bool readOnly = ProjectReadOnly;
  if (AutoBackup) MakeBackupCopy(fileName);
  ReadProjectSettings(p, MapLook(), fileName);
  // Results flags are captured after the project settings file is read and before the input file
  // is parsed.
  bool keptResults = ResultsSaved;
  bool keptOutOfDate = ResultsOutOfDate;
  std::string errorReport;
  if (!OpenInputFile(p, fileName, errorReport)) {
    std::string name = ExtractFileName(fileName);
    // A missing file or a negative size gives "cannot open"; any other failure calls the file an
    // invalid project file.
    if (!FileExists(fileName) || FileSize(fileName) < 0)
      ShowErrorMessage("No se puede abrir el archivo " + fileName);
    else
      ShowErrorMessage("El archivo " + name + " no es un archivo de datos de proyecto válido.");
    // Clearing the flag stops NewCommand's save prompt from offering to save the failed load.
    ProjectChanged = false;
    NewCommand();
    return;
  }
  ProjectReadOnly = readOnly;
  // The history is reset after loading, so the loaded objects cannot be undone away.
  ProjectEditor->Reset();
  // The caption names the file only once it is open.
  UpdateCaption();
  MapForm->ShowProject();
  RebuildCalibLocations(p);
  // Each non-empty category selects its first item and each empty one -1. CategoryHasItems is only
  // ever set here, never cleared.
  for (int cat = 0; cat < CATEGORY_COUNT; ++cat) {
    bool has = !p.Lists[cat].Empty();
    p.CurrentIndex[cat] = has ? 0 : -1;
    if (has) p.CategoryHasItems[cat] = true;
  }
  // Problems reported while reading are shown through the status report window.
  if (!errorReport.empty()) {
    RunReportFile = errorReport;
    ShowStatusReport();
  }
  // Saved results are reused only when UseKeptResults accepts them for this file.
  if (keptResults && UseKeptResults(fileName)) {
    RunState = runOk;
    AfterRunRefresh();
    ResultsOutOfDate = keptOutOfDate;
    // Results kept out of date stay so until the next run, whatever is undone.
    if (keptOutOfDate) ProjectEditor->History().ClearRunPoint();
    RefreshResultsIndicator();
  }
  SelectObject(ocTitle, p.CurrentIndex[ocTitle]);
}

bool TMainForm::SaveProject(const std::string& name) {
  std::string fileName = ProjectFileNameForSave(name);
  // Saving over the open file while it is read-only is refused; saving under another name is
  // allowed and clears the read-only flag.
  if (ProjectReadOnly && SameText(fileName, ProjectFile)) {
    ShowInfoMessage(ExtractFileName(fileName) +
                    " es de solo lectura.\nUse la opción Archivo >> Guardar Como para guardarlo con un nombre distinto.");
    return false;
  }
  TBusyCursor busy;
  // If the write fails, ProjectFile, the caption and the history keep their old state.
  if (!WriteProjectFile(*ProjectData, fileName)) return false;
  const std::string previousFile = ProjectFile;
  ProjectFile = fileName;
  ProjectFolder = ExtractFileDir(fileName);
  // The old file name is passed along with the new one, and a settings write failure only warns
  // because the project file itself was saved.
  if (!WriteProjectSettings(*ProjectData, MapLook(), fileName, previousFile))
    ShowWarningMessage("No se pudo guardar el archivo de configuración del proyecto " +
                       ProjectSettingsFileName(fileName) + ".");
  UpdateCaption();
  AddRecentFile(RecentFiles, fileName);
  // Marks the history clean, so the project no longer counts as changed.
  ProjectEditor->History().SetClean();
  ProjectReadOnly = false;
  if (AutoBackup) MakeBackupCopy(fileName);
  return true;
}

void TMainForm::SaveCommand() {
  // A project with no file name yet goes through Save As.
  if (ProjectFile.empty())
    SaveAsCommand();
  else
    SaveProject(ProjectFile);
}

void TMainForm::ExportHotStartCommand() {
  if (!ResultsAvailable) return;
  if (MessageDlg("¿Desea guardar el estado actual de la red \nde alcantarillado a un archivo de inicio?",
                 TMsgKind::mtConfirmation, TMsgButtons::mbYesNo) != TMsgResult::mrYes)
    return;
  TFileRequest request;
  request.Title = QStringLiteral("Guardar archivo de inicio como");
  request.Filter = QStringLiteral("Archivo de Inicio (*.HSF)|*.HSF|Todos los archivos|*.*");
  request.DefaultExt = QStringLiteral("hsf");
  request.Folder = QString::fromStdString(ProjectFolder);
  request.FileName = QStringLiteral("*.hsf");
  TFileAnswer answer = FileDialogs().SaveFile(this, request);
  if (!answer.Accepted) return;
  TBusyCursor busy;
  // The hot-start file is written for the map's currently displayed period; a non-empty return is
  // shown as an error.
  std::string error = ExportHotStartFile(*ProjectData, MapForm->Themes().Period, answer.FileName.toStdString());
  if (!error.empty()) ShowErrorMessage(error);
}

void TMainForm::SaveAsCommand() {
  TFileRequest request;
  request.Title = QStringLiteral("Guardar proyecto como");
  request.Filter = QString::fromUtf8(kSaveFilter);
  request.DefaultExt = QStringLiteral("inp");
  request.Folder = QString::fromStdString(ProjectFolder);
  // The suggested name is the current file's name with a .inp extension, e.g. "drain.bak" becomes
  // "drain.inp"; a new project suggests "*.inp".
  request.FileName = ProjectFile.empty() ? QStringLiteral("*.inp")
                                         : QString::fromStdString(ChangeFileExt(ExtractFileName(ProjectFile), ".inp"));
  TFileAnswer answer = FileDialogs().SaveFile(this, request);
  // A cancelled dialog saves nothing.
  if (answer.Accepted) SaveProject(answer.FileName.toStdString());
}

}  // namespace nimb
