/*
 * Builds and tears down the main window. The constructor's order matters: the global pointer is
 * registered first, then the command line overrides the folders and numeric formats are fixed. The
 * project and its editor, the MDI area, the status bar, the map window (which also creates the
 * browser dock), the property editor and the browser follow, each using widgets made before it.
 * Settings are read after that, and the interface font is applied from them. The first project is
 * opened only after the first show. closeEvent runs the exit sequence, and an application-wide
 * event filter routes plain F1 to context help.
 */
#include "shell/Fmain.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <clocale>

#include "shell/Umodal.h"
#include "editing/Fproped.h"
#include "editing/Ueditor.h"
#include "help/Uhelp.h"
#include "model/Uprefs.h"
#include "shell/Dprefs.h"
#include "shell/Utools.h"
#include "model/Uglobals.h"
#include "resources/Uresources.h"
#include "results/Uoutput.h"
#include "map/Fbrowser.h"
#include "map/Fmap.h"
#include "map/Umapcommands.h"
#include "map/Umaptool.h"
#include "results/Dcalib1.h"
#include "results/Dreport.h"
#include "results/Dstats.h"
#include "results/Fgraph.h"
#include "results/Fstats.h"
#include "results/Fproplot.h"
#include "results/Ftable.h"
#include "simulation/Fstatus.h"
#include "simulation/Fsummary.h"
#include "printing/Xprinter.h"
#include "shell/Uchildwin.h"
#include "simulation/Usimul.h"
#include "model/Uupdate.h"
#include "model/Uutils.h"

namespace nimb {

namespace {
// Set in the constructor and cleared in the destructor only if it still points at that form.
TMainForm* theMainForm = nullptr;
}

TMainForm* MainForm() { return theMainForm; }

void ApplyFixedFormats() {
  // The C library's printf/strtod family and Qt's own number conversions
  // must use "." whatever the desktop's language.
  std::setlocale(LC_NUMERIC, "C");
  // QLocale objects made with the default afterwards use "." and no group separator, e.g. 1234.5
  // rather than 1,234.5.
  QLocale fixed(QLocale::English, QLocale::UnitedStates);
  fixed.setNumberOptions(QLocale::OmitGroupSeparator);
  QLocale::setDefault(fixed);
}

TMainForm::TMainForm(const std::string& programFolder, const TCommandLine& commandLine, QWidget* parent)
    : QMainWindow(parent) {
  // Set first, so code run during construction that calls MainForm() finds this window.
  theMainForm = this;
  InitUiResources();
  setWindowIcon(QIcon(QStringLiteral(":/images/nimb.svg")));
  SetupFolders(programFolder);
  setWindowTitle(QStringLiteral("NIMB 5 vE"));
  // An empty project file makes StartFirstProject begin a new project instead of opening one.
  ProjectFile.clear();
  if (!commandLine.SettingsFolder.empty()) SettingsFolder = commandLine.SettingsFolder;
  if (!commandLine.ProjectFile.empty()) ProjectFile = commandLine.ProjectFile;
  // Runs before any settings or project are read, so numbers are parsed with ".".
  ApplyFixedFormats();

  ProjectData = std::make_unique<TProject>();
  ProjectEditor = new TProjectEditor(*ProjectData, this);
  connect(ProjectEditor, &TProjectEditor::Changed, this, &TMainForm::ProjectEdited);
  RunState = runNotDone;
  ProjectChanged = false;

  Mdi = new QMdiArea(this);
  Mdi->setViewMode(QMdiArea::SubWindowView);
  setCentralWidget(Mdi);

  // The status bar comes first because CreateMapWindow connects map signals to ZoomText and
  // PointerText.
  CreateStatusBar();
  CreateMapWindow();
  CreatePropertyEditor();
  // Needs PropEditor, MapForm and the BrowserDock that CreateMapWindow made.
  CreateBrowser();
  ToolList = ReadTools(ToolsFileName());
  Printing = std::make_unique<TPrintControl>();
  CreateMenus();
  SetUserInterface(&Interface);
  // The report dialogs' "add object" buttons take the current object.
  SetCurrentObjectSource([this] {
    int cat = BrowserPanel->CurrentCategory();
    // With no current category, the report dialogs get an empty object reference.
    if (cat < 0) return TObjectRef{};
    return TObjectRef{cat, ProjectData->CurrentIndex[cat]};
  });
  ReadSettings();
  // Applied after ReadSettings, which supplies the font preferences.
  ApplyInterfaceFont();
  MapForm->BoldFonts = BoldFonts;
  // Installed on the application, so F1 pressed in any window, dialogs included, reaches
  // eventFilter.
  qApp->installEventFilter(this);
}

TMainForm::~TMainForm() {
  // Undoes each registration the constructor made, so no callback or lookup reaches a destroyed
  // form.
  qApp->removeEventFilter(this);
  SetCurrentObjectSource(nullptr);
  SetUserInterface(nullptr);
  if (theMainForm == this) theMainForm = nullptr;
}

void TMainForm::ProjectEdited(const TChangeSet&) { RefreshResultsIndicator(); }

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  // Only F1 with no modifier is taken. Returning true consumes the key, so the focused widget does
  // not handle it as well.
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1 &&
      static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
    QWidget* focus = QApplication::focusWidget();
    if (!focus) focus = QApplication::activeWindow();
    // With the main window in front, the active child window names the page.
    if (!focus || focus->window() == this) focus = ActiveChild() ? ActiveChild() : this;
    ShowContextHelp(focus);
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

QList<QWidget*> TMainForm::ChildWidgets() const {
  QList<QWidget*> widgets;
  for (QMdiSubWindow* sub : Mdi->subWindowList())
    if (sub->widget()) widgets << sub->widget();
  return widgets;
}

QWidget* TMainForm::ActiveChild() const {
  QMdiSubWindow* sub = Mdi->activeSubWindow();
  return sub ? sub->widget() : nullptr;
}

TStatusForm* TMainForm::ShowStatusReport() {
  TStatusForm* form = FindChild<TStatusForm>();
  // The report file is needed only to create the window; an already open report window is reused
  // without this check.
  if (!form && !FileExists(RunReportFile)) {
    ShowWarningMessage("No hay ningún archivo de informe que presentar.");
    return nullptr;
  }
  if (!form) {
    form = new TStatusForm;
    form->RefreshReport();
    ShowChildWindow(Mdi, form);
  }
  // The form's parent is taken as its sub-window and activated, so a reused report comes to the
  // front.
  Mdi->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(form->parentWidget()));
  form->setFocus();
  return form;
}

void TMainForm::CalibrationDataCommand() {
  TCalibDataForm form(*ProjectData, this);
  if (RunModal(form) != QDialog::Accepted) return;
  // Graphs are redrawn only when the dialog was accepted.
  for (QWidget* w : ChildWidgets())
    if (auto* graph = qobject_cast<TGraphForm*>(w)) graph->RefreshGraph();
}

void TMainForm::ShowProjectSummary() {
  TProjectSummaryForm summary(*ProjectData, this);
  RunModal(summary);
}

void TMainForm::CreateMapWindow() {
  MapForm = new TMapForm(*ProjectData);
  // Marks the map as permanent, so CloseChildWindows leaves it open.
  MapForm->setProperty("permanent", true);
  QMdiSubWindow* sub = Mdi->addSubWindow(MapForm);
  sub->setWindowIcon(windowIcon());
  sub->show();
  FillWorkspace(Mdi, sub);
  connect(MapForm, &TMapForm::ZoomLevelChanged, ZoomText, &QLabel::setText);
  MapForm->SetEditor(ProjectEditor);
  connect(MapForm, &TMapForm::SelectRequested, this, &TMainForm::SelectObject);
  connect(MapForm, &TMapForm::EditRequested, this, &TMainForm::OpenEditor);
  connect(MapForm, &TMapForm::DeleteRequested, this, &TMainForm::DeleteObjectCommand);
  connect(this, &TMainForm::CurrentObjectChanged, MapForm, &TMapForm::ShowSelection);
  connect(MapForm, &TMapForm::PointerMoved, PointerText, &QLabel::setText);
  // A period chosen on the map is passed to every results window.
  connect(MapForm, &TMapForm::PeriodChanged, this, [](int period) { SetResultWindowsPeriod(period); });

  // The dock is created here, empty; CreateBrowser fills it. It can be moved but not closed or
  // floated.
  BrowserDock = new QDockWidget(QStringLiteral("Navegador"), this);
  BrowserDock->setObjectName(QStringLiteral("BrowserDock"));
  BrowserDock->setFeatures(QDockWidget::DockWidgetMovable);
  BrowserDock->setMinimumWidth(180);
  addDockWidget(Qt::LeftDockWidgetArea, BrowserDock);
}

void TMainForm::CreateBrowser() {
  BrowserPanel = new TBrowserForm(*this, *ProjectEditor, *PropEditor, *MapForm, BrowserDock);
  BrowserDock->setWidget(BrowserPanel);
  connect(BrowserPanel, &TBrowserForm::CurrentObjectChanged, this, &TMainForm::CurrentObjectChanged);
}

void TMainForm::CreateStatusBar() {
  StatusText = new QLabel(this);
  ProgressBar = new QProgressBar(this);
  ProgressBar->setRange(0, 100);
  ProgressBar->setMaximumWidth(200);
  ProgressBar->hide();
  RunStatusImage = new QLabel(this);
  statusBar()->addWidget(RunStatusImage);
  statusBar()->addWidget(StatusText, 1);
  ZoomText = new QLabel(this);
  PointerText = new QLabel(this);
  PointerText->setMinimumWidth(220);
  statusBar()->addPermanentWidget(ZoomText);
  statusBar()->addPermanentWidget(PointerText);
  statusBar()->addPermanentWidget(ProgressBar);
  statusBar()->show();
  CreateStatusButtons();
  Interface.SetStatusWidgets(ProgressBar, StatusText);
  Interface.OnProjectStateChanged = [this] { RefreshResultsIndicator(); };
  RefreshResultsIndicator();
}

void TMainForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // The browser width and first project are handled once, on the first show only. The zero-delay
  // timer runs after the event loop has processed the show.
  if (FirstShowDone) return;
  FirstShowDone = true;
  ApplyBrowserWidth();
  // The first project starts once the window is on screen, so that any
  // message it raises has a visible parent.
  QTimer::singleShot(0, this, [this] { StartFirstProject(); });
}

void TMainForm::StartFirstProject() {
  if (ProjectFile.empty()) {
    NewCommand();
  } else {
    ProjectFolder = ExtractFileDir(ProjectFile);
    OpenProject(ProjectFile);
  }
}

void TMainForm::RefreshResultsIndicator() {
  // ActGraphTime is still null when CreateStatusBar calls this, because CreateMenus runs later.
  if (ActGraphTime) UpdateResultCommands();
  // The status bar's project buttons follow the project with it.
  if (AutoLengthButton) UpdateStatusButtons();
  const char* image = ":/images/results_none.svg";
  const char* hint = "No hay resultados disponibles";
  // Out-of-date counts only when results exist; otherwise the "none" image stays.
  if (ResultsAvailable && ResultsOutOfDate) {
    image = ":/images/results_outdated.svg";
    hint = "Los resultados precisan actualización";
  } else if (ResultsAvailable) {
    image = ":/images/results_current.svg";
    hint = "Resultados Actuales";
  }
  RunStatusImage->setPixmap(QIcon(QString::fromUtf8(image)).pixmap(16, 16));
  RunStatusImage->setToolTip(QString::fromUtf8(hint));
}

void TMainForm::closeEvent(QCloseEvent* event) {
  // Cancel keeps the window open, and nothing is written.
  if (AskSaveChanges() == TMsgResult::mrCancel) {
    event->ignore();
    return;
  }
  WriteSettings();
  // A read-only settings folder skips writing the tools file; a failed write only warns, and
  // closing goes on.
  if (!IsReadOnly(SettingsFolder) && !WriteTools(ToolList, ToolsFileName()))
    ShowWarningMessage("No se ha podido guardar la lista de extensiones en el archivo " + ToolsFileName() + ".");
  // The child windows close first, then the results are closed and the run and details files
  // deleted.
  Mdi->closeAllSubWindows();
  CloseResults(*ProjectData);
  DeleteRunFiles();
  if (!DetailsFile.empty()) DeleteFileIfExists(DetailsFile);
  ProjectData->ClearAll();
  event->accept();
}

}  // namespace nimb
