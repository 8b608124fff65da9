// The main window: a multiple-document frame that owns the project, the
// browser panel on the left, the status bar and the menus. Start-up and the
// exit sequence live here.
#pragma once

#include <QMainWindow>
#include <array>
#include <memory>
#include <vector>

#include "editing/Uundo.h"
#include "map/Umapoptions.h"
#include "model/Uglobals.h"
#include "model/Umessages.h"
#include "model/Uproject.h"
#include "shell/Ustartup.h"
#include "shell/Uinterface.h"

class QAction;
class QMenu;
class QMdiArea;
class QDockWidget;
class QLabel;
class QProgressBar;

namespace nimb {

struct TMapLook;

class TMainForm : public QMainWindow {
  Q_OBJECT
 public:
  // programFolder: folder of the program file; commandLine: what the
  // program was started with.
  TMainForm(const std::string& programFolder, const TCommandLine& commandLine, QWidget* parent = nullptr);
  ~TMainForm() override;

  TProject& Project() { return *ProjectData; }
  // Every change of the project's data goes through this editor.
  class TProjectEditor& Editor() { return *ProjectEditor; }
  class TPropEditForm* PropertyEditor() const { return PropEditor; }
  // The browser panel: the current category and object, the period shown.
  class TBrowserForm* Browser() const { return BrowserPanel; }
  // Opens the editor of the category's current object: the property
  // editor for map objects.
  void OpenEditor(int cat);
  // Makes an object the current one of its category (index -1 for none):
  // the browser's list and the property editor follow, and every window
  // that shows a selection hears of it through CurrentObjectChanged.
  void SelectObject(int cat, int index);
  // The add command of the browser for a category: a new object (map
  // objects without a place, links between the last two nodes), made
  // current, with its editor open. False when nothing could be added.
  bool AddObjectCommand(int cat);
  // The delete command of the browser and the map: asks first when the
  // ConfirmDelete preference is on; the category's current item is shown
  // again afterwards.
  void DeleteObjectCommand(int cat, int index);
  // "Valores por defecto": the project defaults dialog.
  void DefaultsCommand();
  class TMapForm* MapWindow() const { return MapForm; }
  QMdiArea* MdiArea() const { return Mdi; }

  // The status report window, created and loaded when not open yet; null,
  // with a message, when there is no report to show.
  class TStatusForm* ShowStatusReport();
  void ShowProjectSummary();
  // The calibration data dialog; its files' measurements are drawn again
  // on the open graphs.
  void CalibrationDataCommand();
  // The run command: closes old results, runs the engine behind the run
  // window, then refreshes every view.
  void RunSimulation();
  // Opens the results after a run (or after kept results were taken up)
  // and lets every view follow.
  void AfterRunRefresh();
  void RefreshResultsIndicator();
  // Shows the window maximised or in its kept normal placement, as the
  // program settings file says.
  void ShowAsPlaced();

  // Project life cycle.
  void MarkChanged();
  // Yes, No or Cancel; callers stop on Cancel.
  TMsgResult AskSaveChanges();
  void NewCommand();
  void OpenCommand();
  void ReopenCommand(int index);
  void SaveCommand();
  void SaveAsCommand();
  // "Archivo de inicio": the network's state at the map's period as a hot start file.
  void ExportHotStartCommand();
  // Printing: the print preview or print of the active window through the
  // printing layer (pdPreview or pdPrinter); false when it cannot be printed.
  class TPrintControl& PrintControl() { return *Printing; }
  bool PrintTo(int destination);
  // "Configurar página": the page setup dialog, kept in the project settings.
  void PageSetupCommand();
  // Windows the copy dialog can copy: the map, graphs, profile plots,
  // tables and the statistics report (the status report copies its selection).
  static bool CanCopyWindow(QWidget* window);
  void OpenProject(const std::string& fileName);
  bool SaveProject(const std::string& fileName);
  // keepRunFiles: the run files stay (a tool's project is read from one).
  void ClearProject(bool keepRunFiles = false);
  // "&Herramientas" commands: preferences, the external tools dialog and
  // running one tool by its menu caption (false when it did not run).
  void PreferencesCommand();
  void ConfigureToolsCommand();
  bool RunToolCommand(const QString& caption);
  // The status bar's project buttons.
  void SetAutoLength(bool on);
  void SetOffsetConvention(bool toElevation);
  void SetFlowUnits(const std::string& units);
  // The child window of a given class, or null.
  template <class T>
  T* FindChild() const;
  // The active child window's widget, or null.
  QWidget* ActiveChild() const;
  QList<QWidget*> ChildWidgets() const;

 signals:
  // The current object changed (category -1: none).
  void CurrentObjectChanged(int cat, int index);

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // Keeps the caption the program's and the project's: a maximised child
  // window would add its own title to it.
  void changeEvent(QEvent* event) override;

 private:
  void CreateMenus();
  void CreateFileMenu();
  void UpdateFileMenu();
  void UpdateCaption();
  // The map's look that the project settings file keeps.
  TMapLook MapLook();
  // Closes every child window except the permanent ones.
  void CloseChildWindows();
  // Offers (or, with AutoSave, performs) keeping the results beside the project.
  void OfferToKeepResults();
  // An edit, undo or redo: the windows that show the project follow.
  void ProjectEdited(const TChangeSet& changes);
  // Enables the commands that need results.
  void UpdateResultCommands();
  void CreateStatusBar();
  void CreateMapWindow();
  void CreatePropertyEditor();
  // The dialogs behind the subcatchment and storage unit rows.
  void CreateSubcatchDialogs();
  void CreateBrowser();
  void StartFirstProject();
  // The program settings file, read at start-up and written at exit.
  void ReadSettings();
  void WriteSettings();
  void ReadPropertyEditorPlace(const class TIniFile& ini, const QRect& screen);
  // Docks take their kept sizes only once the window is laid out.
  void ApplyBrowserWidth();

  std::unique_ptr<TProject> ProjectData;
  class TProjectEditor* ProjectEditor = nullptr;
  class TPropEditForm* PropEditor = nullptr;
  QString Caption = QStringLiteral("NIMB 5 vE");
  TQtUserInterface Interface;
  QMdiArea* Mdi = nullptr;
  QDockWidget* BrowserDock = nullptr;
  QLabel* StatusText = nullptr;
  QProgressBar* ProgressBar = nullptr;
  std::unique_ptr<class TPrintControl> Printing;
  // The temporary file the project data viewer shows.
  std::string DetailsFile;
  QMenu* ReopenMenu = nullptr;
  class QToolBar* StandardToolbar = nullptr;
  QAction* RecentActions[MAXRECENTFILES] = {};
  QLabel* RunStatusImage = nullptr;
  QLabel* ZoomText = nullptr;
  QLabel* PointerText = nullptr;
  class TMapForm* MapForm = nullptr;
  class TBrowserForm* BrowserPanel = nullptr;
  bool FirstShowDone = false;

  // Menus, toolbars and their enabling rules (Fmain_menus.cpp).
  enum TActiveKind { akNone, akMap, akStatus, akGraph, akStats, akTable, akProfile, akOther };
  TActiveKind ActiveKind() const;
  QAction* AddCommand(QMenu* menu, const char* text, void (TMainForm::*slot)(), const char* name);
  void CreateEditMenu();
  void CreateViewMenu();
  void CreateProjectMenu();
  void CreateReportMenu();
  void CreateToolsMenu();
  void CreateWindowMenu();
  void CreateHelpMenu();
  void CreateStandardToolbar();
  void CreateToolbarMenu();
  void UpdateActiveCommands();
  void UpdateViewMenu();
  void UpdateWindowMenu();
  void RebuildToolItems();
  void CopyCommand();
  void SelectAllCommand();
  // Printing and export (Fmain_print.cpp): "&Vista preliminar",
  // "&Imprimir", "&Exportar" › "&Mapa" (text map file, metafile, SVG or DXF
  // drawing) and "&Detalles" (the project written as an input file, shown
  // in the data viewer).
  void PrintPreviewCommand();
  void PrintCommand();
  void ExportMapCommand();
  void ProjectDetailsCommand();
  void FindObjectCommand();
  void FindTextCommand();
  void StatusReportCommand();
  void OptionsCommand();
  void HelpContentsCommand();
  void CascadeCommand();
  void TileCommand();
  void CloseAllCommand();
  void BackdropShowCommand();
  // The map's windows and dialogs (Fmain_map.cpp).
  void BackdropLoadCommand();
  void BackdropUnloadCommand();
  void BackdropAlignCommand();
  void BackdropResizeCommand();
  void BackdropWatermarkCommand();
  void QueryCommand();
  void OverviewCommand();
  void FindMapObjectCommand();
  void MapOptionsCommand();
  void ProfileCommand();
  void TableByObjectCommand();
  void TableByVariableCommand();
  void CustomizeCommand();
  // The map's tool windows and the backdrop checks (Fmain_map.cpp).
  void CreateMapWindows();
  class TOVMapForm* OverviewMap();
  // A project was shown on the map: the tool windows close and a missing
  // or unreadable backdrop picture is looked for or removed.
  void MapProjectShown();
  void CheckBackdropFile();
  // Shows the find window, with an ID when one is given.
  void ShowFindForm(const QString& id);
  // The status bar's project buttons (Fmain_status.cpp).
  void CreateStatusButtons();
  void UpdateStatusButtons();
  // After a tool (Fmain_tools.cpp): the project it rewrote, the results it left.
  void ReloadFromTool(bool keepResults);
  void TakeUpToolResults();
  // Refreshes every results window (after a run, or a new interface font).
  void RefreshResultWindows();
  // F1 anywhere: the help page of the window that has the focus.
  bool eventFilter(QObject* watched, QEvent* event) override;

  class TMapCommands* MapCommands = nullptr;
  class TFindForm* FindForm = nullptr;
  class TQueryForm* QueryForm = nullptr;
  class TOVMapForm* Overview = nullptr;
  class TBackdropDimensionsForm* BackdropDimsForm = nullptr;
  QAction* ActCopy = nullptr;
  QAction* ActSelectAll = nullptr;
  QAction* ActFindObject = nullptr;
  QAction* ActFindText = nullptr;
  QAction* FindTextToolItem = nullptr;
  QAction* ActRun = nullptr;
  QAction* ActExportMap = nullptr;
  QAction* ActExportHotStart = nullptr;
  QAction* ActPageSetup = nullptr;
  QAction* ActPrintPreview = nullptr;
  QAction* ActPrint = nullptr;
  QAction* ActDetails = nullptr;
  QAction* ActBackdropLoad = nullptr;
  QAction* ActBackdropUnload = nullptr;
  QAction* ActBackdropAlign = nullptr;
  QAction* ActBackdropResize = nullptr;
  QAction* ActBackdropWatermark = nullptr;
  QAction* ActBackdropShow = nullptr;
  QAction* ActQuery = nullptr;
  QAction* ActOverview = nullptr;
  QAction* ActGraphProfile = nullptr;
  QAction* ActGraphTime = nullptr;
  QAction* ActGraphScatter = nullptr;
  QAction* ActTableByObject = nullptr;
  QAction* ActTableByVariable = nullptr;
  QAction* ActStats = nullptr;
  QAction* ActCustomize = nullptr;
  QAction* ActMapOptions = nullptr;
  QAction* ActOptions = nullptr;
  QAction* ActCascade = nullptr;
  QAction* ActTile = nullptr;
  QAction* ActCloseAll = nullptr;
  class QToolButton* TableButton = nullptr;
  QMenu* TableMenu = nullptr;
  QMenu* ToolsMenu = nullptr;
  QAction* ToolsSeparator = nullptr;
  std::vector<QAction*> ToolActions;
  QMenu* WindowMenu = nullptr;
  class QActionGroup* WindowList = nullptr;
  QMenu* ToolbarsMenu = nullptr;
  QMenu* ModifyLegendsMenu = nullptr;
  std::vector<std::pair<QAction*, bool TMapOptions::*>> ObjectToggles;
  std::array<QAction*, 4> LegendToggles{};
  std::array<QAction*, 3> LegendEdits{};
  class QToolButton* AutoLengthButton = nullptr;
  class QToolButton* OffsetsButton = nullptr;
  class QToolButton* FlowUnitsButton = nullptr;
  bool StartMaximised = true;
  int BrowserWidth = 0;
  int BrowserSplit = 0;
};

template <class T>
T* TMainForm::FindChild() const {
  for (QWidget* w : ChildWidgets())
    if (T* t = qobject_cast<T*>(w)) return t;
  return nullptr;
}

// Fixes the decimal point, date and time formats of the whole program,
// whatever the user's locale. Called once the application object exists.
void ApplyFixedFormats();

// The one main window of the program (null before it is created).
TMainForm* MainForm();

}  // namespace nimb
