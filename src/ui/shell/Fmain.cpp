#include "shell/Fmain.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QIcon>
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

#include "editing/Fproped.h"
#include "editing/Ueditor.h"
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
#include "simulation/Fstatus.h"
#include "simulation/Fsummary.h"
#include "shell/Uchildwin.h"
#include "simulation/Usimul.h"
#include "model/Uupdate.h"
#include "model/Uutils.h"

namespace nimb {

namespace {
TMainForm* theMainForm = nullptr;
}

TMainForm* MainForm() { return theMainForm; }

void ApplyFixedFormats() {
  // The C library's printf/strtod family and Qt's own number conversions
  // must use "." whatever the desktop's language.
  std::setlocale(LC_NUMERIC, "C");
  QLocale fixed(QLocale::English, QLocale::UnitedStates);
  fixed.setNumberOptions(QLocale::OmitGroupSeparator);
  QLocale::setDefault(fixed);
}

TMainForm::TMainForm(const std::string& programFolder, const TCommandLine& commandLine, QWidget* parent)
    : QMainWindow(parent) {
  theMainForm = this;
  InitUiResources();
  setWindowIcon(QIcon(QStringLiteral(":/images/nimb.svg")));
  SetupFolders(programFolder);
  setWindowTitle(QStringLiteral("NIMB 5 vE"));
  ProjectFile.clear();
  if (!commandLine.SettingsFolder.empty()) SettingsFolder = commandLine.SettingsFolder;
  if (!commandLine.ProjectFile.empty()) ProjectFile = commandLine.ProjectFile;
  ApplyFixedFormats();

  ProjectData = std::make_unique<TProject>();
  ProjectEditor = new TProjectEditor(*ProjectData, this);
  connect(ProjectEditor, &TProjectEditor::Changed, this, &TMainForm::ProjectEdited);
  RunState = runNotDone;
  ProjectChanged = false;

  Mdi = new QMdiArea(this);
  Mdi->setViewMode(QMdiArea::SubWindowView);
  setCentralWidget(Mdi);

  CreateStatusBar();
  CreateMapWindow();
  CreatePropertyEditor();
  CreateBrowser();
  CreateMenus();
  SetUserInterface(&Interface);
  ReadSettings();
}

TMainForm::~TMainForm() {
  SetUserInterface(nullptr);
  if (theMainForm == this) theMainForm = nullptr;
}

void TMainForm::CreateMenus() {
  CreateFileMenu();

  QMenu* editMenu = menuBar()->addMenu(QStringLiteral("&Editar"));
  editMenu->addAction(ProjectEditor->UndoAction());
  editMenu->addAction(ProjectEditor->RedoAction());
  editMenu->addSeparator();
  ActCopy = editMenu->addAction(QStringLiteral("&Copiar"), this, [this] {
    if (auto* status = qobject_cast<TStatusForm*>(ActiveChild())) status->CopyToClipboard();
    if (auto* graph = qobject_cast<TGraphForm*>(ActiveChild())) graph->CopyTo(cfBitmap, QString());
    if (auto* stats = qobject_cast<TStatsReportForm*>(ActiveChild())) stats->CopyTo(cfBitmap, QString());
  });
  auto* mapCommands = new TMapCommands(*MapForm, this);
  mapCommands->BeforeGroupDialog = [this] { PropEditor->hide(); };
  for (int tool : {mtSelect, mtVertex, mtRegion}) editMenu->addAction(mapCommands->Action(tool));
  ActSelectAll = editMenu->addAction(QStringLiteral("Seleccionar &Todo"), this, [this] {
    if (auto* status = qobject_cast<TStatusForm*>(ActiveChild())) status->SelectAll();
    if (auto* stats = qobject_cast<TStatsReportForm*>(ActiveChild())) stats->SelectAll();
    if (ActiveChild() == MapForm) MapForm->SelectAll();
  });
  ActFindText = editMenu->addAction(QStringLiteral("Buscar &Texto"), this, [this] {
    if (auto* status = qobject_cast<TStatusForm*>(ActiveChild())) status->FindTextCommand();
  });
  editMenu->addAction(mapCommands->GroupEditAction());
  editMenu->addAction(mapCommands->GroupDeleteAction());
  connect(editMenu, &QMenu::aboutToShow, this, &TMainForm::UpdateEditMenu);

  QMenu* viewMenu = menuBar()->addMenu(QStringLiteral("&Ver"));
  viewMenu->addAction(mapCommands->DimensionsAction());
  viewMenu->addSeparator();
  for (int tool : {mtPan, mtZoomIn, mtZoomOut, mtFullExtent}) viewMenu->addAction(mapCommands->Action(tool));
  addToolBar(mapCommands->MapToolbar());
  addToolBar(Qt::LeftToolBarArea, mapCommands->ObjectToolbar());

  QMenu* projectMenu = menuBar()->addMenu(QStringLiteral("&Proyecto"));
  projectMenu->addAction(QStringLiteral("&Resumen"), this, &TMainForm::ShowProjectSummary);
  projectMenu->addAction(QStringLiteral("Valores por defecto"), this, &TMainForm::DefaultsCommand);
  projectMenu->addAction(QStringLiteral("Datos de Calibración"), this, &TMainForm::CalibrationDataCommand);
  ActRun = projectMenu->addAction(QStringLiteral("&Calcular"), this, &TMainForm::RunSimulation);
  ActRun->setObjectName(QStringLiteral("MnuProjectRunSimulation"));
  ActRun->setShortcut(QKeySequence(Qt::Key_F5));

  QMenu* reportMenu = menuBar()->addMenu(QStringLiteral("&Informe"));
  reportMenu->addAction(QStringLiteral("&Estado"), this, &TMainForm::ShowStatusReport);
  QMenu* graphMenu = reportMenu->addMenu(QStringLiteral("&Gráficos"));
  ActGraphTime = graphMenu->addAction(QIcon(QStringLiteral(":/images/graph_time.svg")),
                                      QStringLiteral("&Evolución Temporal"), this,
                                      [] { ShowReportSelection(rtTimeSeries); });
  ActGraphTime->setToolTip(QStringLiteral("Gráfico Evolución"));
  ActGraphScatter = graphMenu->addAction(QIcon(QStringLiteral(":/images/graph_scatter.svg")),
                                         QStringLiteral("&Dispersión"), this, [] { ShowReportSelection(rtScatter); });
  ActGraphScatter->setToolTip(QStringLiteral("Gráfico de Dispersión"));
  ActStats = reportMenu->addAction(QIcon(QStringLiteral(":/images/stats.svg")), QStringLiteral("E&stadísticas"), this,
                                   [] { ShowStatsSelection(); });
  ActStats->setToolTip(QStringLiteral("Estadísticas"));

  StandardToolbar->addSeparator();
  StandardToolbar->addAction(ProjectEditor->UndoAction());
  StandardToolbar->addAction(ProjectEditor->RedoAction());

  ActRun->setIcon(QIcon(QStringLiteral(":/images/run.svg")));
  ActRun->setToolTip(QStringLiteral("Calcular"));
  StandardToolbar->addSeparator();
  StandardToolbar->addAction(ActRun);
  StandardToolbar->addSeparator();
  StandardToolbar->addAction(ActGraphTime);
  StandardToolbar->addAction(ActGraphScatter);
  StandardToolbar->addAction(ActStats);
  UpdateResultCommands();
}

void TMainForm::UpdateResultCommands() {
  ActGraphTime->setEnabled(ResultsAvailable);
  ActGraphScatter->setEnabled(ResultsAvailable);
  ActStats->setEnabled(ResultsAvailable);
}

void TMainForm::ProjectEdited(const TChangeSet&) { RefreshResultsIndicator(); }

void TMainForm::UpdateEditMenu() {
  bool status = qobject_cast<TStatusForm*>(ActiveChild()) != nullptr;
  auto* stats = qobject_cast<TStatsReportForm*>(ActiveChild());
  ActCopy->setEnabled(status || stats || qobject_cast<TGraphForm*>(ActiveChild()) != nullptr);
  ActSelectAll->setEnabled(status || ActiveChild() == MapForm ||
                           (stats && stats->Pages()->currentIndex() == TStatsReportForm::pgEvents));
  ActFindText->setEnabled(status);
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
  if (!form && !FileExists(RunReportFile)) {
    ShowWarningMessage("No hay ningún archivo de informe que presentar.");
    return nullptr;
  }
  if (!form) {
    form = new TStatusForm;
    form->RefreshReport();
    ShowChildWindow(Mdi, form);
  }
  Mdi->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(form->parentWidget()));
  form->setFocus();
  return form;
}

void TMainForm::CalibrationDataCommand() {
  TCalibDataForm form(*ProjectData, this);
  if (form.exec() != QDialog::Accepted) return;
  for (QWidget* w : ChildWidgets())
    if (auto* graph = qobject_cast<TGraphForm*>(w)) graph->RefreshGraph();
}

void TMainForm::ShowProjectSummary() {
  TProjectSummaryForm summary(*ProjectData, this);
  summary.exec();
}

void TMainForm::CreateMapWindow() {
  MapForm = new TMapForm(*ProjectData);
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
  Interface.SetStatusWidgets(ProgressBar, StatusText);
  Interface.OnProjectStateChanged = [this] { RefreshResultsIndicator(); };
  RefreshResultsIndicator();
}

void TMainForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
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
  if (ActGraphTime) UpdateResultCommands();
  const char* image = ":/images/results_none.svg";
  const char* hint = "No hay resultados disponibles";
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
  if (AskSaveChanges() == TMsgResult::mrCancel) {
    event->ignore();
    return;
  }
  WriteSettings();
  Mdi->closeAllSubWindows();
  CloseResults(*ProjectData);
  DeleteRunFiles();
  ProjectData->ClearAll();
  event->accept();
}

}  // namespace nimb
