// The main window's menus and the "Estándar" toolbar: every command of the
// program, the rules that enable each when its menu opens, and the
// forwarding of copy, select-all and find to the active child window.
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QChartView>
#include <QDockWidget>
#include <QIcon>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include "editing/Fproped.h"
#include "editing/Ueditor.h"
#include "dialogs/ChartDlg.h"
#include "help/Uhelp.h"
#include "map/Fmap.h"
#include "map/Umapcommands.h"
#include "map/Umaptool.h"
#include "map/Ulegendbox.h"
#include "model/Uglobals.h"
#include "printing/Uprintviews.h"
#include "results/Dreport.h"
#include "results/Dstats.h"
#include "results/Fgraph.h"
#include "results/Fproplot.h"
#include "results/Fstats.h"
#include "results/Ftable.h"
#include "shell/Dabout.h"
#include "shell/Fmain.h"
#include "shell/Umodal.h"
#include "shell/Utools.h"
#include "simulation/Fstatus.h"

namespace nimb {

namespace {

// Builds an icon from the resources, for example "run" becomes ":/images/run.svg".
QIcon Icon(const char* name) { return QIcon(QStringLiteral(":/images/%1.svg").arg(QLatin1String(name))); }

// A toolbar button whose drop-down offers a menu's commands.
QToolButton* DropDownButton(QToolBar* bar, QMenu* menu, const char* icon, const char* hint, const char* name) {
  auto* button = new QToolButton(bar);
  button->setIcon(Icon(icon));
  button->setToolTip(QString::fromUtf8(hint));
  button->setObjectName(QString::fromUtf8(name));
  button->setMenu(menu);
  // InstantPopup opens the menu on any click, because the button has no action of its own.
  button->setPopupMode(QToolButton::InstantPopup);
  bar->addWidget(button);
  return button;
}

}  // namespace

// Adds a menu item with UTF-8 text wired to a member slot and gives it an object name. The action
// is returned so the caller can keep it or add an icon.
QAction* TMainForm::AddCommand(QMenu* menu, const char* text, void (TMainForm::*slot)(), const char* name) {
  QAction* action = menu->addAction(QString::fromUtf8(text), this, slot);
  action->setObjectName(QString::fromUtf8(name));
  return action;
}

// The order matters. MapCommands must exist before the edit and view menus, which add its actions.
// The standard toolbar comes after the menus, because it reuses their actions and needs
// ToolbarsMenu from the view menu. The two update calls come last, because they touch TableButton
// and FindTextToolItem, which the toolbar creates.
void TMainForm::CreateMenus() {
  MapCommands = new TMapCommands(*MapForm, this);
  // The property editor is hidden before the group edit dialog opens.
  MapCommands->BeforeGroupDialog = [this] { PropEditor->hide(); };
  CreateFileMenu();
  CreateEditMenu();
  CreateViewMenu();
  CreateProjectMenu();
  CreateReportMenu();
  CreateToolsMenu();
  CreateWindowMenu();
  CreateHelpMenu();
  CreateStandardToolbar();
  addToolBar(MapCommands->MapToolbar());
  addToolBar(Qt::LeftToolBarArea, MapCommands->ObjectToolbar());
  CreateMapWindows();
  UpdateResultCommands();
  UpdateActiveCommands();
  // Enabling is worked out again each time another child window becomes active, as well as when
  // the menus open.
  connect(Mdi, &QMdiArea::subWindowActivated, this, &TMainForm::UpdateActiveCommands);
}

void TMainForm::CreateEditMenu() {
  QMenu* menu = menuBar()->addMenu(QStringLiteral("&Editar"));
  menu->addAction(ProjectEditor->UndoAction());
  menu->addAction(ProjectEditor->RedoAction());
  menu->addSeparator();
  ActCopy = AddCommand(menu, "&Copiar", &TMainForm::CopyCommand, "MnuEditCopy");
  ActCopy->setIcon(Icon("cmd_copy"));
  ActCopy->setToolTip(QStringLiteral("Copiar"));
  // The map's select, vertex and region tools appear here as MapCommands' own actions.
  for (int tool : {mtSelect, mtVertex, mtRegion}) menu->addAction(MapCommands->Action(tool));
  ActSelectAll = AddCommand(menu, "Seleccionar &Todo", &TMainForm::SelectAllCommand, "MnuEditSelectAll");
  menu->addSeparator();
  ActFindObject = AddCommand(menu, "&Buscar Objeto", &TMainForm::FindObjectCommand, "MnuEditFindObject");
  ActFindText = AddCommand(menu, "Buscar &Texto", &TMainForm::FindTextCommand, "MnuEditFindText");
  menu->addSeparator();
  menu->addAction(MapCommands->GroupEditAction());
  menu->addAction(MapCommands->GroupDeleteAction());
  connect(menu, &QMenu::aboutToShow, this, &TMainForm::UpdateActiveCommands);
}

void TMainForm::CreateViewMenu() {
  QMenu* menu = menuBar()->addMenu(QStringLiteral("&Ver"));
  menu->addAction(MapCommands->DimensionsAction());
  QMenu* backdrop = menu->addMenu(QStringLiteral("&Fondo"));
  ActBackdropLoad = AddCommand(backdrop, "&Cargar", &TMainForm::BackdropLoadCommand, "MnuBackdropLoad");
  ActBackdropUnload = AddCommand(backdrop, "&Descargar", &TMainForm::BackdropUnloadCommand, "MnuBackdropUnload");
  ActBackdropAlign = AddCommand(backdrop, "&Alinear", &TMainForm::BackdropAlignCommand, "MnuBackdropAlign");
  ActBackdropResize = AddCommand(backdrop, "&Redimensionar", &TMainForm::BackdropResizeCommand, "MnuBackdropResize");
  ActBackdropWatermark =
      AddCommand(backdrop, "&Marca de Agua", &TMainForm::BackdropWatermarkCommand, "MnuBackdropWatermark");
  // The tick is set by UpdateViewMenu and by BackdropWatermarkCommand.
  ActBackdropWatermark->setCheckable(true);
  menu->addSeparator();
  for (int tool : {mtPan, mtZoomIn, mtZoomOut, mtFullExtent}) menu->addAction(MapCommands->Action(tool));
  menu->addSeparator();
  ActQuery = AddCommand(menu, "&Consulta", &TMainForm::QueryCommand, "MnuViewQuery");
  ActQuery->setIcon(Icon("cmd_query"));
  ActQuery->setToolTip(QStringLiteral("Consulta"));
  ActOverview = AddCommand(menu, "Vista &General", &TMainForm::OverviewCommand, "MnuViewOverview");
  ActOverview->setCheckable(true);
  menu->addSeparator();

  // Drawing of each object class, ticked from the map options.
  QMenu* objects = menu->addMenu(QStringLiteral("&Objetos"));
  // Pairs a label with a pointer to one bool of TMapOptions, so a single lambda serves all five
  // items.
  struct TObjectToggle {
    const char* Text;
    bool TMapOptions::*Option;
  };
  const TObjectToggle toggles[] = {{"&Lluvias", &TMapOptions::ShowGages},
                                   {"&Subcuencas", &TMapOptions::ShowSubcatchs},
                                   {"&Nudos", &TMapOptions::ShowNodes},
                                   {"&Líneas", &TMapOptions::ShowLinks},
                                   {"&Textos", &TMapOptions::ShowLabels}};
  for (const TObjectToggle& t : toggles) {
    QAction* action = objects->addAction(QString::fromUtf8(t.Text));
    action->setCheckable(true);
    const auto option = t.Option;
    // Writes through the member pointer. For example, ticking "&Nudos" sets Options.ShowNodes to
    // true and redraws the map.
    connect(action, &QAction::triggered, this, [this, option](bool on) {
      MapForm->Map().Options.*option = on;
      MapForm->RedrawMap();
    });
    // Kept so UpdateViewMenu can tick each item from the current options.
    ObjectToggles.push_back({action, option});
  }
  ActBackdropShow = objects->addAction(QStringLiteral("&Fondo"));
  ActBackdropShow->setObjectName(QStringLiteral("MnuObjectsBackdrop"));
  ActBackdropShow->setCheckable(true);
  ActBackdropShow->setShortcut(QKeySequence(Qt::Key_F12));
  connect(ActBackdropShow, &QAction::triggered, this, &TMainForm::BackdropShowCommand);
  // Also added to the main window itself, so F12 belongs to the window as well as to the menu.
  addAction(ActBackdropShow);

  QMenu* legends = menu->addMenu(QStringLiteral("&Leyendas"));
  // Holds four names; the loop below needs at least LEGEND_BOX_COUNT of them.
  const char* const legendNames[] = {"&Subcuenca", "&Nudo", "&Línea", "&Tiempo"};
  for (int box = 0; box < LEGEND_BOX_COUNT; ++box) {
    QAction* action = legends->addAction(QString::fromUtf8(legendNames[box]));
    action->setCheckable(true);
    connect(action, &QAction::triggered, this, [this, box] { MapForm->ToggleLegend(box); });
    LegendToggles[box] = action;
  }
  QMenu* modify = legends->addMenu(QStringLiteral("&Modificar"));
  // Only the first three legends get a "Modificar" item; the time legend has none.
  for (int kind = 0; kind < 3; ++kind) {
    LegendEdits[kind] = modify->addAction(QString::fromUtf8(legendNames[kind]));
    connect(LegendEdits[kind], &QAction::triggered, this, [this, kind] { MapForm->EditLegend(kind); });
  }
  ModifyLegendsMenu = modify;
  menu->addSeparator();

  QMenu* toolbars = menu->addMenu(QStringLiteral("&Barras de Herramientas"));
  // Left empty here; CreateToolbarMenu fills it at the end of CreateStandardToolbar.
  ToolbarsMenu = toolbars;
  connect(menu, &QMenu::aboutToShow, this, &TMainForm::UpdateViewMenu);
}

void TMainForm::CreateToolbarMenu() {
  // A toolbar closed by its own means unticks its item.
  const std::pair<const char*, QToolBar*> bars[] = {{"&Estándar", StandardToolbar},
                                                    {"&Mapa", MapCommands->MapToolbar()},
                                                    {"&Objeto", MapCommands->ObjectToolbar()}};
  for (const auto& [text, bar] : bars) {
    // The toolbar's own show/hide action is used and only renamed, so its tick follows the
    // toolbar.
    QAction* toggle = bar->toggleViewAction();
    toggle->setText(QString::fromUtf8(text));
    ToolbarsMenu->addAction(toggle);
  }
}

void TMainForm::CreateProjectMenu() {
  QMenu* menu = menuBar()->addMenu(QStringLiteral("&Proyecto"));
  AddCommand(menu, "&Resumen", &TMainForm::ShowProjectSummary, "MnuProjectSummary");
  ActDetails = AddCommand(menu, "&Detalles", &TMainForm::ProjectDetailsCommand, "MnuProjectDetails");
  AddCommand(menu, "Valores por defecto", &TMainForm::DefaultsCommand, "MnuProjectDefaults");
  AddCommand(menu, "Datos de Calibración", &TMainForm::CalibrationDataCommand, "MnuProjectCalibration");
  menu->addSeparator();
  ActRun = AddCommand(menu, "&Calcular", &TMainForm::RunSimulation, "MnuProjectRunSimulation");
  // The same ActRun is put on the standard toolbar, so F5, the menu item and the button run one
  // command.
  ActRun->setShortcut(QKeySequence(Qt::Key_F5));
  ActRun->setIcon(Icon("run"));
  ActRun->setToolTip(QStringLiteral("Calcular"));
}

void TMainForm::CreateReportMenu() {
  QMenu* menu = menuBar()->addMenu(QStringLiteral("&Informe"));
  AddCommand(menu, "&Estado", &TMainForm::StatusReportCommand, "MnuReportStatus");
  QMenu* graphs = menu->addMenu(QStringLiteral("&Gráficos"));
  ActGraphProfile = AddCommand(graphs, "&Perfil", &TMainForm::ProfileCommand, "MnuGraphProfile");
  ActGraphProfile->setIcon(Icon("cmd_profile"));
  ActGraphProfile->setToolTip(QStringLiteral("Perfil Longitudinal"));
  // These lambdas call the free report functions directly and capture nothing.
  ActGraphTime = graphs->addAction(Icon("graph_time"), QStringLiteral("&Evolución Temporal"), this,
                                   [] { ShowReportSelection(rtTimeSeries); });
  ActGraphTime->setObjectName(QStringLiteral("MnuGraphTime"));
  ActGraphTime->setToolTip(QStringLiteral("Gráfico Evolución"));
  ActGraphScatter = graphs->addAction(Icon("graph_scatter"), QStringLiteral("&Dispersión"), this,
                                      [] { ShowReportSelection(rtScatter); });
  ActGraphScatter->setObjectName(QStringLiteral("MnuGraphScatter"));
  ActGraphScatter->setToolTip(QStringLiteral("Gráfico de Dispersión"));
  // The two table items are enabled or disabled by UpdateResultCommands.
  TableMenu = menu->addMenu(QStringLiteral("&Tabla"));
  ActTableByObject = AddCommand(TableMenu, "Por &Objeto", &TMainForm::TableByObjectCommand, "MnuTableByObject");
  ActTableByVariable =
      AddCommand(TableMenu, "Por &Variable", &TMainForm::TableByVariableCommand, "MnuTableByVariable");
  ActStats = menu->addAction(Icon("stats"), QStringLiteral("E&stadísticas"), this, [] { ShowStatsSelection(); });
  ActStats->setObjectName(QStringLiteral("MnuReportStats"));
  ActStats->setToolTip(QStringLiteral("Estadísticas"));
  menu->addSeparator();
  ActCustomize = AddCommand(menu, "&Personalizar", &TMainForm::CustomizeCommand, "MnuReportCustomize");
  connect(menu, &QMenu::aboutToShow, this, &TMainForm::UpdateActiveCommands);
}

void TMainForm::CreateToolsMenu() {
  ToolsMenu = menuBar()->addMenu(QStringLiteral("&Herramientas"));
  AddCommand(ToolsMenu, "&Preferencias Programa", &TMainForm::PreferencesCommand, "MnuToolsPreferences");
  ActMapOptions = AddCommand(ToolsMenu, "Opciones del &Mapa", &TMainForm::MapOptionsCommand, "MnuToolsMapOptions");
  AddCommand(ToolsMenu, "Configurar E&xtensiones", &TMainForm::ConfigureToolsCommand, "MnuToolsConfigure");
  // Kept so it can be hidden when no user tools are listed.
  ToolsSeparator = ToolsMenu->addSeparator();
  RebuildToolItems();
}

// Removes the previous tool items and adds one for each entry of ToolList, in order, after the
// separator. deleteLater waits for the event loop before deleting. With an empty ToolList the
// separator is hidden.
void TMainForm::RebuildToolItems() {
  for (QAction* a : ToolActions) {
    ToolsMenu->removeAction(a);
    a->deleteLater();
  }
  ToolActions.clear();
  for (const TTool& tool : ToolList) {
    QAction* a = ToolsMenu->addAction(QString::fromStdString(tool.Name));
    // The item passes its own text, which is the tool's Name.
    connect(a, &QAction::triggered, this, [this, a] { RunToolCommand(a->text()); });
    ToolActions.push_back(a);
  }
  ToolsSeparator->setVisible(!ToolActions.empty());
}

void TMainForm::CreateWindowMenu() {
  WindowMenu = menuBar()->addMenu(QStringLiteral("Ventana"));
  ActCascade = AddCommand(WindowMenu, "&Cascada", &TMainForm::CascadeCommand, "MnuWindowCascade");
  ActCascade->setIcon(Icon("cmd_cascade"));
  ActCascade->setToolTip(QStringLiteral("Ventanas en Cascada"));
  ActTile = AddCommand(WindowMenu, "&Mosaico", &TMainForm::TileCommand, "MnuWindowTile");
  ActCloseAll = AddCommand(WindowMenu, "Cerrar &Todas", &TMainForm::CloseAllCommand, "MnuWindowCloseAll");
  WindowMenu->addSeparator();
  // Holds the numbered window items that UpdateWindowMenu rebuilds each time the menu opens.
  WindowList = new QActionGroup(this);
  connect(WindowMenu, &QMenu::aboutToShow, this, &TMainForm::UpdateWindowMenu);
}

void TMainForm::CreateHelpMenu() {
  QMenu* menu = menuBar()->addMenu(QStringLiteral("A&yuda"));
  // F1 itself opens the page of the window that has the focus (the
  // application-wide key filter); the item only names the key.
  AddCommand(menu, "&Contenido de la Ayuda\tF1", &TMainForm::HelpContentsCommand, "MnuHelpContents");
  menu->addAction(QStringLiteral("¿Cómo hacer ...?"), this, [] { ShowHelpKeyword(QStringLiteral("¿Cómo hacer?")); })
      ->setObjectName(QStringLiteral("MnuHelpHowTo"));
  // The units help topic depends on MeasurementSystem: US gets one topic, any other system the
  // other.
  menu->addAction(QStringLiteral("&Unidades"), this, [] { ShowHelpTopic(MeasurementSystem == US ? 211800 : 211810); })
      ->setObjectName(QStringLiteral("MnuHelpUnits"));
  menu->addAction(QStringLiteral("Mensajes de &Error"), this, [] { ShowHelpTopic(212990); })
      ->setObjectName(QStringLiteral("MnuHelpErrors"));
  menu->addSeparator();
  menu->addAction(QStringLiteral("&Acerca de NIMB 5 vE"), this, [this] {
        TAboutForm about(this);
        // Run modally and destroyed when the lambda returns.
        RunModal(about);
      })->setObjectName(QStringLiteral("MnuHelpAbout"));
}

void TMainForm::CreateStandardToolbar() {
  QToolBar* bar = StandardToolbar;
  bar->addAction(ActPrint);
  bar->addSeparator();
  bar->addAction(ActCopy);
  auto* findMenu = new QMenu(bar);
  findMenu->addAction(QStringLiteral("Buscar &Objeto"), this, &TMainForm::FindObjectCommand);
  // Kept so its enabling can copy ActFindText's in UpdateActiveCommands.
  FindTextToolItem = findMenu->addAction(QStringLiteral("Buscar &Texto"), this, &TMainForm::FindTextCommand);
  connect(findMenu, &QMenu::aboutToShow, this, &TMainForm::UpdateActiveCommands);
  DropDownButton(bar, findMenu, "cmd_find", "Buscar", "BtnFind");
  bar->addSeparator();
  bar->addAction(ProjectEditor->UndoAction());
  bar->addAction(ProjectEditor->RedoAction());
  bar->addSeparator();
  bar->addAction(ActRun);
  bar->addSeparator();
  bar->addAction(ActQuery);
  bar->addAction(ActGraphProfile);
  bar->addAction(ActGraphTime);
  bar->addAction(ActGraphScatter);
  auto* tableMenu = new QMenu(bar);
  tableMenu->addAction(QStringLiteral("por &Objeto"), this, &TMainForm::TableByObjectCommand);
  tableMenu->addAction(QStringLiteral("por &Variable"), this, &TMainForm::TableByVariableCommand);
  // Kept so UpdateResultCommands can enable it when either table item is enabled.
  TableButton = DropDownButton(bar, tableMenu, "cmd_table", "Tabla", "BtnTable");
  bar->addAction(ActStats);
  // One button for two commands: OptionsCommand sends it to the map options or to the chart
  // settings.
  ActOptions = bar->addAction(Icon("cmd_options"), QStringLiteral("Opciones"), this, &TMainForm::OptionsCommand);
  ActOptions->setObjectName(QStringLiteral("BtnOptions"));
  bar->addAction(ActCascade);
  // Needs ToolbarsMenu from CreateViewMenu and the map and object toolbars from MapCommands, so it
  // runs after both exist.
  CreateToolbarMenu();
}

// ------------------------------------------------------------ enabling

void TMainForm::UpdateResultCommands() {
  // Only these five follow ResultsAvailable; the profile and run commands are never disabled here.
  for (QAction* a : {ActGraphTime, ActGraphScatter, ActStats, ActTableByObject, ActTableByVariable})
    a->setEnabled(ResultsAvailable);
  TableButton->setEnabled(ActTableByObject->isEnabled() || ActTableByVariable->isEnabled());
}

// Classifies the active child window. The map is recognised by identity and the report forms by
// qobject_cast. Anything else is akOther, and no active child is akNone.
TMainForm::TActiveKind TMainForm::ActiveKind() const {
  QWidget* child = ActiveChild();
  if (!child) return akNone;
  if (child == MapForm) return akMap;
  if (qobject_cast<TStatusForm*>(child)) return akStatus;
  if (qobject_cast<TGraphForm*>(child)) return akGraph;
  if (qobject_cast<TStatsReportForm*>(child)) return akStats;
  if (qobject_cast<TTableForm*>(child)) return akTable;
  if (qobject_cast<TProfilePlotForm*>(child)) return akProfile;
  return akOther;
}

void TMainForm::UpdateActiveCommands() {
  const TActiveKind kind = ActiveKind();
  auto* stats = qobject_cast<TStatsReportForm*>(ActiveChild());
  // The page is -1 when the active child is not a statistics report, so the page tests below fail.
  const int statsPage = stats ? stats->Pages()->currentIndex() : -1;
  // Printing never needs a printer: without one it goes to a PDF file.
  const bool printable = CanPrintWindow(ActiveChild());
  // A status report can always copy; other windows rely on CanCopyWindow.
  ActCopy->setEnabled(kind == akStatus || CanCopyWindow(ActiveChild()));
  // Select all is enabled for the map, a status report, or a statistics report on its events page.
  ActSelectAll->setEnabled(kind == akMap || kind == akStatus ||
                           (kind == akStats && statsPage == TStatsReportForm::pgEvents));
  ActFindText->setEnabled(kind == akStatus);
  FindTextToolItem->setEnabled(ActFindText->isEnabled());
  ActPrintPreview->setEnabled(printable);
  ActPrint->setEnabled(printable);
  // Customizing is enabled for a graph, a profile plot, or a statistics report on its histogram
  // page.
  ActCustomize->setEnabled(
      kind == akGraph || kind == akProfile || (kind == akStats && statsPage == TStatsReportForm::pgHistogram));
  // "Opciones" is the map's options while the map is active.
  ActOptions->setEnabled(kind == akMap || ActCustomize->isEnabled());
  // Cascade needs at least one child window.
  ActCascade->setEnabled(!Mdi->subWindowList().isEmpty());
}

// Runs each time the View menu opens. Loading a backdrop is enabled only when none is set, and the
// other backdrop items only when one is. The ticks are copied from the project and the map
// options.
void TMainForm::UpdateViewMenu() {
  const bool hasBackdrop = !ProjectData->Backdrop.FileName.empty();
  ActBackdropLoad->setEnabled(!hasBackdrop);
  for (QAction* a : {ActBackdropUnload, ActBackdropAlign, ActBackdropResize, ActBackdropWatermark, ActBackdropShow})
    a->setEnabled(hasBackdrop);
  ActBackdropWatermark->setChecked(ProjectData->Backdrop.Watermark);
  ActBackdropShow->setChecked(ProjectData->Backdrop.Visible);
  for (const auto& [action, option] : ObjectToggles) action->setChecked(MapForm->Map().Options.*option);
  const bool queryMode = MapForm->Themes().QueryOn;
  for (int box = 0; box < LEGEND_BOX_COUNT; ++box) {
    LegendToggles[box]->setChecked(MapForm->LegendChecked(box));
    // In query mode only the time legend can be toggled. For example, with QueryOn the node legend
    // is disabled even when it is available.
    LegendToggles[box]->setEnabled(MapForm->LegendAvailable(box) && (box == lbTime || !queryMode));
  }
  ModifyLegendsMenu->setEnabled(!queryMode);
  for (int kind = 0; kind < 3; ++kind) LegendEdits[kind]->setEnabled(MapForm->LegendAvailable(kind));
}

// Tile and Close All need two windows or more. The old numbered items are deleted and new ones are
// built in the workspace's order, such as "&1 Mapa de la Red" for the map, with the active window
// ticked.
void TMainForm::UpdateWindowMenu() {
  const QList<QMdiSubWindow*> subs = Mdi->subWindowList();
  ActCascade->setEnabled(!subs.isEmpty());
  ActTile->setEnabled(subs.size() > 1);
  ActCloseAll->setEnabled(subs.size() > 1);
  for (QAction* a : WindowList->actions()) {
    WindowMenu->removeAction(a);
    delete a;
  }
  int n = 1;
  for (QMdiSubWindow* sub : subs) {
    QString title = sub->windowTitle();
    if (sub->widget() == MapForm) title = QStringLiteral("Mapa de la Red");
    QAction* a = WindowMenu->addAction(QStringLiteral("&%1 %2").arg(n++).arg(title));
    a->setCheckable(true);
    a->setChecked(sub == Mdi->activeSubWindow());
    WindowList->addAction(a);
    connect(a, &QAction::triggered, this, [this, sub] {
      // A minimized window is restored before it is activated, so choosing it brings it into view.
      if (sub->isMinimized()) sub->showNormal();
      Mdi->setActiveSubWindow(sub);
    });
  }
}

// ------------------------------------------------------------ commands

void TMainForm::SelectAllCommand() {
  // Sends Select All to whichever kind of window is active; nothing happens for any other kind.
  QWidget* child = ActiveChild();
  if (auto* status = qobject_cast<TStatusForm*>(child)) status->SelectAll();
  if (auto* stats = qobject_cast<TStatsReportForm*>(child)) stats->SelectAll();
  if (child == MapForm) MapForm->SelectAll();
}

void TMainForm::FindObjectCommand() {
  // A status report hands the ID selected in it to the map's find window.
  if (auto* status = qobject_cast<TStatusForm*>(ActiveChild())) {
    // The ID selected in the report goes to the find window's ID field.
    ShowFindForm(status->SelectedObjectId());
    return;
  }
  FindMapObjectCommand();
}

void TMainForm::FindTextCommand() {
  // Text search exists only in a status report; otherwise the command does nothing.
  if (auto* status = qobject_cast<TStatusForm*>(ActiveChild())) status->FindTextCommand();
}

void TMainForm::StatusReportCommand() { ShowStatusReport(); }

void TMainForm::ProfileCommand() { ShowReportSelection(rtProfile); }

void TMainForm::TableByObjectCommand() { ShowReportSelection(rtTableByObject); }

void TMainForm::TableByVariableCommand() { ShowReportSelection(rtTableByVariable); }

// A profile plot uses its own options editor. Otherwise the chart dialog opens on the active
// graph's chart or on the statistics histogram, with ShowDefault turned off.
void TMainForm::CustomizeCommand() {
  QWidget* child = ActiveChild();
  if (auto* plot = qobject_cast<TProfilePlotForm*>(child)) {
    plot->EditOptions();
    return;
  }
  TChartDialog dialog;
  dialog.ShowDefault = false;
  if (auto* graph = qobject_cast<TGraphForm*>(child)) dialog.Chart = graph->Chart();
  if (auto* stats = qobject_cast<TStatsReportForm*>(child)) dialog.Chart = stats->HistogramView()->chart();
  dialog.Execute(this);
}

// The toolbar's Options button: map options while the map is active, chart settings otherwise.
void TMainForm::OptionsCommand() {
  if (ActiveChild() == MapForm)
    MapOptionsCommand();
  else
    CustomizeCommand();
}

void TMainForm::HelpContentsCommand() { ShowHelpContents(); }

// Toggles with F12 or the "&Fondo" item under "&Objetos"; does nothing when no backdrop is set.
void TMainForm::BackdropShowCommand() {
  TMapBackDrop& backdrop = ProjectData->Backdrop;
  if (backdrop.FileName.empty()) return;
  backdrop.Visible = !backdrop.Visible;
  ActBackdropShow->setChecked(backdrop.Visible);
  MapForm->BackdropChanged();
}

void TMainForm::CascadeCommand() {
  Mdi->cascadeSubWindows();
  // The map goes to the top left, as large as the workspace leaves it.
  if (QMdiSubWindow* map = qobject_cast<QMdiSubWindow*>(MapForm->parentWidget())) {
    map->showNormal();
    const QSize area = Mdi->viewport()->size();
    // The size never goes below 200 by 150. For example, a 1000 by 600 viewport gives a map of 992
    // by 595.
    map->setGeometry(0, 0, std::max(200, area.width() - 8), std::max(150, area.height() - 5));
  }
}

// Does nothing with fewer than two windows. Otherwise the map is minimized and then the rest are
// tiled.
void TMainForm::TileCommand() {
  if (Mdi->subWindowList().size() < 2) return;
  if (QMdiSubWindow* map = qobject_cast<QMdiSubWindow*>(MapForm->parentWidget())) map->showMinimized();
  Mdi->tileSubWindows();
}

// Closes every child window through CloseChildWindows.
void TMainForm::CloseAllCommand() { CloseChildWindows(); }

}  // namespace nimb
