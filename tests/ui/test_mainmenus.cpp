// Every menu item and toolbar button of the main window, with a project
// open and results present: each is enabled by its rule and, when
// triggered, does something (a dialog, a window, a tool, a state change)
// without a message about something missing.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "Recorder.h"
#include "editing/Ueditor.h"
#include "help/Fhelp.h"
#include "help/Uhelp.h"
#include "map/Fmap.h"
#include "map/Umaptool.h"
#include "model/Uglobals.h"
#include "model/Uoptions.h"
#include "model/Uprefs.h"
#include "model/Uproject.h"
#include "results/Uviewvars.h"
#include "shell/Dprefs.h"
#include "shell/Dtools.h"
#include "shell/Fmain.h"
#include "shell/Umodal.h"
#include "shell/Utools.h"
#include "simulation/Fsimul.h"
#include "simulation/Fstatus.h"
#include "test_filedialogs.h"

using namespace nimb;

namespace {

// Reduces a menu text to its label: the shortcut after a tab is cut and mnemonic ampersands
// removed, so "&Guardar\tCtrl+S" gives "Guardar".
QString Plain(QString text) {
  text = text.section(QChar('\t'), 0, 0);
  return text.remove(QChar('&'));
}

struct TItem {
  QString Path;
  QAction* Action;
  QMenu* Menu;  // the menu that holds it, opened before it is used
};

// Every command item of a menu and its submenus, by path ("Ver/Objetos/Nudos").
void CollectItems(QMenu* menu, const QString& path, std::vector<TItem>& items) {
  // Raising aboutToShow lets menus that build or enable their items on opening do so before the
  // items are read. Separators and hidden items are skipped.
  emit menu->aboutToShow();
  for (QAction* a : menu->actions()) {
    if (a->isSeparator() || !a->isVisible()) continue;
    const QString itemPath = path + QChar('/') + Plain(a->text());
    if (a->menu())
      CollectItems(a->menu(), itemPath, items);
    else
      items.push_back({itemPath, a, menu});
  }
}

// Opens the menus from the top down to the one that holds an item, as a user would.
void OpenMenusOf(QMenu* menu) {
  // Walks from the item's menu up through its QObject parents, inserting each menu at the front.
  // The top menu therefore opens first and the holding menu last.
  std::vector<QMenu*> chain;
  for (QObject* o = menu; o; o = o->parent())
    if (auto* m = qobject_cast<QMenu*>(o)) chain.insert(chain.begin(), m);
  for (QMenu* m : chain) emit m->aboutToShow();
}

// The fixture writes one tool file before the form is built, so the form reads it at start-up. It
// installs a modal runner that records each dialog's class name, runs a simulation dialog, and
// rejects every other dialog. It then opens the sample project and runs it from the menu so
// results exist. The map is left in front with a node output theme and the measure tool.
struct MainMenusTest : ::testing::Test {
  void SetUp() override {
    ResetGlobals();
    ResetPrefs();
    dir = test::ScratchFolder();
    setenv("APPDATA", dir.c_str(), 1);
    // One registered tool, read at start-up like the user's own.
    std::filesystem::create_directories(dir + "OKRNIMB");
    std::ofstream(dir + "OKRNIMB/nimb5tools.ini") << "[Eco]\nExeName=/bin/true\nParams=$INPFILE\n";
    form = std::make_unique<TMainForm>(dir, TCommandLine{});
    SetUserInterface(&recorder);
    SetFileDialogs(&files);
    SetModalRunner([this](QDialog& d) {
      Dialogs.push_back(QString::fromLatin1(d.metaObject()->className()));
      if (auto* run = qobject_cast<TSimulationForm*>(&d)) {
        run->Execute();
        return static_cast<int>(QDialog::Accepted);
      }
      d.reject();
      return static_cast<int>(QDialog::Rejected);
    });
    TempFolder = dir;
    project = dir + "cuenca.inp";
    std::filesystem::copy_file(NIMB_EXAMPLES "cuenca-urbana.inp", project,
                               std::filesystem::copy_options::overwrite_existing);
    form->OpenProject(project);
    form->resize(1200, 800);
    form->show();
    QApplication::processEvents();
    Command("MnuProjectRunSimulation")->trigger();
    form->MapWindow()->SetViewVariable(NODES, NODEOUTVAR);
    form->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(form->MapWindow()->parentWidget()));
    form->MapWindow()->SetTool(mtMeasure);
    // Cleared so the simulation dialog of the set-up run is not counted by the tests.
    Dialogs.clear();
  }
  void TearDown() override {
    SetModalRunner(nullptr);
    SetFileDialogs(nullptr);
    ToolList.clear();
    // The help window is deleted before the form is destroyed.
    if (THelpForm* help = HelpWindow()) delete help;
    ProjectChanged = false;
    form.reset();
    unsetenv("APPDATA");
  }
  QAction* Command(const char* name) { return form->findChild<QAction*>(QString::fromLatin1(name)); }
  // Collects every command item under each top-level menu, opening each menu on the way.
  std::vector<TItem> Items() {
    std::vector<TItem> items;
    for (QAction* top : form->menuBar()->actions()) CollectItems(top->menu(), Plain(top->text()), items);
    return items;
  }

  // What a command can change, seen from outside.
  struct TState {
    QStringList Dialogs;
    QString FileRequest;
    int SubWindows = 0;
    QMdiSubWindow* Active = nullptr;
    QRect ActiveGeometry;
    QStringList TopLevels;
    int MapTool = 0;
    bool MapRegion = false;
    std::vector<bool> Options;
    std::vector<bool> Bars;
    std::vector<bool> Legends;
    QString HelpPage;
    std::string RunInput;
    std::size_t Messages = 0;
    std::filesystem::file_time_type Saved;
    bool operator==(const TState&) const = default;
  };
  TState State() {
    TState s;
    s.Dialogs = Dialogs;
    s.FileRequest = files.LastRequest.Title;
    s.SubWindows = static_cast<int>(form->MdiArea()->subWindowList().size());
    s.Active = form->MdiArea()->activeSubWindow();
    if (s.Active) s.ActiveGeometry = s.Active->geometry();
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w != form.get()) s.TopLevels << QString::fromLatin1(w->metaObject()->className());
    s.TopLevels.sort();
    TMapForm& map = *form->MapWindow();
    s.MapTool = map.Tool();
    s.MapRegion = map.HasRegion();
    const TMapOptions& o = map.Map().Options;
    s.Options = {o.ShowGages, o.ShowSubcatchs, o.ShowNodes, o.ShowLinks, o.ShowLabels};
    for (QToolBar* bar : form->findChildren<QToolBar*>()) s.Bars.push_back(bar->isVisible());
    for (int box = 0; box < LEGEND_BOX_COUNT; ++box) s.Legends.push_back(map.LegendChecked(box));
    s.HelpPage = HelpWindow()->isVisible() ? HelpWindow()->CurrentPage() : QString();
    s.RunInput = RunInputFile;
    s.Messages = recorder.Messages.size();
    // The project file's write time, so a save shows up as a change.
    s.Saved = std::filesystem::last_write_time(project);
    return s;
  }

  std::string dir;
  std::string project;
  test::TRecorder recorder;
  test::TAnsweringDialogs files;
  QStringList Dialogs;
  std::unique_ptr<TMainForm> form;
};

}  // namespace

TEST_F(MainMenusTest, EveryItemIsEnabledByItsRuleAndDoesSomething) {
  ASSERT_TRUE(ResultsAvailable);
  // Disabled with the map active, results present, no region, no backdrop,
  // a node theme and nothing to undo.
  const std::set<QString> disabled = {
      "Editar/Deshacer", "Editar/Rehacer", "Editar/Seleccionar Vértice", "Editar/Buscar Texto",
      "Editar/Editar Grupo", "Editar/Borrar Grupo", "Ver/Fondo/Descargar", "Ver/Fondo/Alinear",
      "Ver/Fondo/Redimensionar", "Ver/Fondo/Marca de Agua", "Ver/Zoom Alejar", "Ver/Objetos/Fondo",
      "Ver/Leyendas/Subcuenca", "Ver/Leyendas/Línea", "Ver/Leyendas/Modificar/Subcuenca",
      "Ver/Leyendas/Modificar/Línea", "Informe/Personalizar", "Ventana/Mosaico", "Ventana/Cerrar Todas"};
  // Left for the end or elsewhere: they replace the project or end the program.
  const std::set<QString> notTriggered = {"Archivo/Nuevo", "Archivo/Salir"};
  // Items under this prefix would replace the open project and are not triggered.
  const QString reopen = QStringLiteral("Archivo/Reabrir/");
  // The commands that ask before they act; nothing else speaks.
  const std::set<QString> asking = {"Archivo/Exportar/Archivo de inicio", "Archivo/Abrir"};

  std::vector<TItem> items = Items();
  std::set<QString> seen;
  for (const TItem& item : items) seen.insert(item.Path);
  for (const QString& path : disabled) EXPECT_TRUE(seen.count(path)) << "missing item " << path.toStdString();
  // The recent file entry, the registered tool, About, a toolbar toggle and the statistics report
  // must all be present. "Informe/E" "stadísticas" is one literal once the adjacent strings are
  // joined.
  for (const char* path : {"Archivo/Reabrir/0 " , "Herramientas/Eco", "Ayuda/Acerca de NIMB 5 vE",
                           "Ver/Barras de Herramientas/Objeto", "Informe/E" "stadísticas"}) {
    bool found = false;
    for (const QString& p : seen) found = found || p.startsWith(QString::fromUtf8(path));
    EXPECT_TRUE(found) << path;
  }

  const std::set<QString> windowCommands = {"Ventana/Cascada", "Ventana/Mosaico", "Ventana/Cerrar Todas"};
  for (const TItem& item : items) {
    const QString& path = item.Path;
    // The list of windows is made afresh each time its menu opens (below).
    if (path.startsWith(QStringLiteral("Ventana/")) && !windowCommands.count(path)) continue;
    QAction* action = item.Action;
    SCOPED_TRACE(path.toStdString());
    // Each menu enables its items as it opens.
    OpenMenusOf(item.Menu);
    // An item is enabled exactly when it is not listed as disabled.
    EXPECT_EQ(action->isEnabled(), !disabled.count(path));
    if (!action->isEnabled() || notTriggered.count(path) || path.startsWith(reopen)) continue;
    recorder.Messages.clear();
    const TState before = State();
    action->trigger();
    QApplication::processEvents();
    const TState after = State();
    EXPECT_FALSE(before == after) << "nothing happened";
    // A message is allowed only from a command listed as asking, and only when it offers a choice
    // rather than a bare OK.
    for (const auto& m : recorder.Messages)
      EXPECT_TRUE(asking.count(path) && m.Buttons != TMsgButtons::mbOK) << m.Text;
    // A toggle goes back, so that the next items see the same state.
    if (action->isCheckable() && path.startsWith(QStringLiteral("Ver/"))) action->trigger();
    // Every window the command opened is hidden or closed, except the help window, and the map is
    // made active again. The next command then starts from the fixture's state.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != form.get() && w->isVisible() && !qobject_cast<THelpForm*>(w)) w->hide();
    for (QMdiSubWindow* sub : form->MdiArea()->subWindowList())
      if (sub->widget() != form->MapWindow()) sub->close();
    QApplication::processEvents();
    form->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(form->MapWindow()->parentWidget()));
    // A tool no menu item chooses, so that choosing any of them shows.
    form->MapWindow()->ClearRegion();
    form->MapWindow()->SetTool(mtMeasure);
  }
  // These dialogs can only be reached through menu items, so finding them shows their commands
  // ran.
  EXPECT_TRUE(Dialogs.contains(QStringLiteral("nimb::TPreferencesForm")));
  EXPECT_TRUE(Dialogs.contains(QStringLiteral("nimb::TToolsForm")));
  EXPECT_TRUE(Dialogs.contains(QStringLiteral("nimb::TAboutForm")));
  EXPECT_TRUE(Dialogs.contains(QStringLiteral("nimb::TSimulationForm")));
}

// Checks the order of the standard toolbar and the commands that depend on the window in front.
// Group edit and group delete need a region. With the status report in front, copy, select all and
// both finds act on its text, and the window menu lists and arranges both windows.
TEST_F(MainMenusTest, StandardToolbarInOrderAndCommandsThatFollowTheActiveWindow) {
  auto* bar = form->findChild<QToolBar*>(QStringLiteral("StdToolbar"));
  ASSERT_NE(bar, nullptr);
  QStringList hints;
  for (QAction* a : bar->actions()) {
    if (a->isSeparator()) continue;
    QString hint = a->toolTip();
    // A button with a drop-down menu carries its hint on the button rather than on the action.
    if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(a)); button && button->menu())
      hint = button->toolTip();
    if (!hint.startsWith(QStringLiteral("Deshacer")) && !hint.startsWith(QStringLiteral("Rehacer"))) hints << hint;
  }
  EXPECT_EQ(hints, QStringList({"Nuevo", "Abrir", "Guardar", "Imprimir", "Copiar", "Buscar", "Calcular", "Consulta",
                                "Perfil Longitudinal", "Gráfico Evolución", "Gráfico de Dispersión", "Tabla",
                                "Estadísticas", "Opciones", "Ventanas en Cascada"}));

  // A region over the whole map: group edit and group delete open their dialogs.
  std::map<QString, QAction*> items;
  for (const TItem& item : Items()) items[item.Path] = item.Action;
  items["Editar/Seleccionar Todo"]->trigger();
  // Collected again, since the menus enable their items only as they open, and the region now
  // exists.
  for (const TItem& item : Items()) items[item.Path] = item.Action;
  ASSERT_TRUE(items["Editar/Editar Grupo"]->isEnabled());
  items["Editar/Editar Grupo"]->trigger();
  items["Editar/Borrar Grupo"]->trigger();
  // Both dialogs go through the modal runner, which records and rejects them, in the order
  // triggered.
  EXPECT_EQ(Dialogs, QStringList({"nimb::TGroupEditForm", "nimb::TGroupDeleteForm"}));
  form->MapWindow()->ClearRegion();

  // With the status report in front: copy, select all and both finds work on it.
  Command("MnuReportStatus")->trigger();
  auto* status = form->FindChild<TStatusForm>();
  ASSERT_NE(status, nullptr);
  ASSERT_EQ(form->ActiveChild(), status);
  for (const TItem& item : Items()) items[item.Path] = item.Action;
  for (const char* path : {"Editar/Copiar", "Editar/Seleccionar Todo", "Editar/Buscar Objeto", "Editar/Buscar Texto",
                           "Ventana/Mosaico", "Ventana/Cerrar Todas"})
    EXPECT_TRUE(items[QString::fromUtf8(path)]->isEnabled()) << path;
  EXPECT_FALSE(items["Ver/Zoom Alejar"]->isEnabled());
  QApplication::clipboard()->clear();
  items["Editar/Seleccionar Todo"]->trigger();
  items["Editar/Copiar"]->trigger();
  EXPECT_FALSE(QApplication::clipboard()->text().isEmpty());
  items["Editar/Buscar Texto"]->trigger();
  auto visibleWindow = [](const char* className) -> QWidget* {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w->metaObject()->className() == QByteArray(className)) return w;
    return nullptr;
  };
  QWidget* find = visibleWindow("nimb::TFindTextForm");
  ASSERT_NE(find, nullptr) << "a status report finds text";
  find->hide();
  // "Buscar Objeto" hands the first word of the selection to the map's find window.
  QTextCursor cursor = status->Viewer()->document()->find(QStringLiteral("Pozo1"));
  ASSERT_FALSE(cursor.isNull());
  // The selection runs from "Pozo1" on past the start of the next word. Buscar Objeto must still
  // pass only "Pozo1" to the find window's IdField.
  cursor.movePosition(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
  cursor.movePosition(QTextCursor::NextWord, QTextCursor::KeepAnchor);
  status->Viewer()->setTextCursor(cursor);
  items["Editar/Buscar Objeto"]->trigger();
  QWidget* findObject = visibleWindow("nimb::TFindForm");
  ASSERT_NE(findObject, nullptr);
  EXPECT_EQ(findObject->findChild<QLineEdit*>(QStringLiteral("IdField"))->text(), QStringLiteral("Pozo1"));
  findObject->hide();

  // The list of windows names both, the one in front ticked; choosing one brings it forward.
  for (const TItem& item : Items()) items[item.Path] = item.Action;
  ASSERT_TRUE(items.count("Ventana/1 Mapa de la Red"));
  const QString statusItem = QStringLiteral("Ventana/2 ") + status->parentWidget()->windowTitle();
  ASSERT_TRUE(items.count(statusItem));
  EXPECT_TRUE(items[statusItem]->isChecked());
  items["Ventana/1 Mapa de la Red"]->trigger();
  EXPECT_EQ(form->ActiveChild(), form->MapWindow());
  form->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(status->parentWidget()));
  // Tiling with the status report active is expected to minimise the map's subwindow. Cascading
  // restores it and puts it at the origin.
  items["Ventana/Mosaico"]->trigger();
  EXPECT_TRUE(form->MapWindow()->parentWidget()->isMinimized());
  items["Ventana/Cascada"]->trigger();
  EXPECT_FALSE(form->MapWindow()->parentWidget()->isMinimized());
  EXPECT_EQ(form->MapWindow()->parentWidget()->pos(), QPoint(0, 0));
  items["Ventana/Cerrar Todas"]->trigger();
  QApplication::processEvents();
  EXPECT_EQ(form->FindChild<TStatusForm>(), nullptr);
  EXPECT_EQ(form->MdiArea()->subWindowList().size(), 1);
  // Once every window but the map is closed, "Cerrar Todas" is disabled.
  for (const TItem& item : Items())
    if (item.Path == QStringLiteral("Ventana/Cerrar Todas")) EXPECT_FALSE(item.Action->isEnabled()) << "only the map is left";
}

TEST_F(MainMenusTest, StatusBarButtonsChangeTheProjectOnlyWhenTheChoiceIsNew) {
  auto button = [this](const char* name) { return form->findChild<QToolButton*>(QString::fromLatin1(name)); };
  ASSERT_TRUE(button("BtnAutoLength") && button("BtnOffsets") && button("BtnFlowUnits"));
  EXPECT_EQ(button("BtnFlowUnits")->text(), QStringLiteral("Unidades: LPS"));
  EXPECT_EQ(button("BtnAutoLength")->text(), QStringLiteral("Longitud Auto: NO"));
  EXPECT_EQ(button("BtnOffsets")->text(), QStringLiteral("Desnivel: Profundidad"));
  QStringList units;
  for (QAction* a : button("BtnFlowUnits")->menu()->actions())
    if (!a->isSeparator()) units << a->text();
  EXPECT_EQ(units, QStringList({"CFS", "GPM", "MGD", "CMS", "LPS", "MLD"}));

  ProjectChanged = false;
  // Choosing the flow unit already set leaves the project unchanged. Choosing CFS switches to US
  // units, marks results out of date, and can be undone back to LPS and SI, button text included.
  form->SetFlowUnits("LPS");
  EXPECT_FALSE(ProjectChanged) << "the unit already set changes nothing";
  form->SetFlowUnits("CFS");
  EXPECT_TRUE(ProjectChanged);
  EXPECT_EQ(form->Project().Options.Props[FLOW_UNITS_INDEX], "CFS");
  EXPECT_EQ(MeasurementSystem, US);
  EXPECT_TRUE(ResultsOutOfDate);
  EXPECT_EQ(button("BtnFlowUnits")->text(), QStringLiteral("Unidades: CFS"));
  form->Editor().UndoAction()->trigger();
  EXPECT_EQ(form->Project().Options.Props[FLOW_UNITS_INDEX], "LPS");
  EXPECT_EQ(MeasurementSystem, SI);
  EXPECT_EQ(button("BtnFlowUnits")->text(), QStringLiteral("Unidades: LPS"));

  button("BtnAutoLength")->menu()->actions()[1]->trigger();
  EXPECT_TRUE(AutoLengthOn);
  EXPECT_EQ(button("BtnAutoLength")->text(), QStringLiteral("Longitud Auto: SI"));
  // No is the answer ready for any question the offsets change asks. Either way the option becomes
  // ELEVATION and the button reads "Cota".
  recorder.Answer(TMsgResult::mrNo);
  button("BtnOffsets")->menu()->actions()[1]->trigger();
  EXPECT_EQ(form->Project().Options.Props[LINK_OFFSETS_INDEX], "ELEVATION");
  EXPECT_EQ(button("BtnOffsets")->text(), QStringLiteral("Desnivel: Cota"));
}

// The preferences dialog, run by a runner that ticks "clear recent files" and "large fonts" and
// accepts, takes effect at once. The font grows by 2 points and no recent file is listed.
TEST_F(MainMenusTest, PreferencesAndToolsTakeEffectAtOnce) {
  // Ticking "clear recent files" leaves "Reabrir" disabled.
  SetModalRunner([](QDialog& d) {
    if (auto* prefs = qobject_cast<TPreferencesForm*>(&d)) {
      prefs->Checks()->item(TPreferencesForm::prClearRecent)->setCheckState(Qt::Checked);
      prefs->Checks()->item(TPreferencesForm::prLargeFonts)->setCheckState(Qt::Checked);
      prefs->accept();
    }
    return d.result();
  });
  const qreal size = QApplication::font().pointSizeF();
  form->PreferencesCommand();
  EXPECT_TRUE(LargeFonts);
  EXPECT_DOUBLE_EQ(QApplication::font().pointSizeF(), size + 2);
  for (const TItem& item : Items())
    if (item.Path.startsWith(QStringLiteral("Archivo/Reabrir")))
      ADD_FAILURE() << "a recent file is left: " << item.Path.toStdString();
  bool reopenEnabled = true;
  for (QAction* a : form->menuBar()->actions()[0]->menu()->actions())
    if (a->menu() && Plain(a->text()) == QStringLiteral("Reabrir")) reopenEnabled = a->isEnabled();
  EXPECT_FALSE(reopenEnabled);
  // The normal font is restored so the tool check below sees the usual interface.
  LargeFonts = false;
  ApplyInterfaceFont();

  // A tool added in the dialog has its menu item at once and is kept at exit.
  SetModalRunner([](QDialog& d) {
    if (auto* tools = qobject_cast<TToolsForm*>(&d)) {
      ToolList.push_back({"Nueva", "/bin/true"});
      emit tools->ToolsChanged();
    }
    return static_cast<int>(QDialog::Rejected);
  });
  form->ConfigureToolsCommand();
  QStringList tools;
  // Items whose object names start with "Mnu" are the menu's fixed commands. Only the user tools
  // are left.
  for (const TItem& item : Items())
    if (item.Path.startsWith(QStringLiteral("Herramientas/")) &&
        !item.Action->objectName().startsWith(QStringLiteral("Mnu")))
      tools << item.Path;
  EXPECT_EQ(tools, QStringList({"Herramientas/Eco", "Herramientas/Nueva"}));
  // Cleared so closing does not ask about saving. Closing then writes the two tools to the tool
  // file in the scratch folder.
  ProjectChanged = false;
  form->close();
  TToolList kept = ReadTools(dir + "OKRNIMB/nimb5tools.ini");
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[1].Name, "Nueva");
}

// F1 opens the help page of the window that has focus: the map's page first, then the status
// report's section, and the units item opens the SI section.
TEST_F(MainMenusTest, F1OpensThePageOfTheWindowInFront) {
  QTest::keyClick(form->MapWindow(), Qt::Key_F1);
  ASSERT_TRUE(HelpWindow()->isVisible());
  EXPECT_EQ(HelpWindow()->CurrentPage(), QStringLiteral("mapa.html"));
  Command("MnuReportStatus")->trigger();
  QTest::keyClick(form->FindChild<TStatusForm>(), Qt::Key_F1);
  EXPECT_EQ(HelpWindow()->CurrentPage(), QStringLiteral("resultados.html#estado"));
  Command("MnuHelpUnits")->trigger();
  EXPECT_EQ(HelpWindow()->CurrentPage(), QStringLiteral("unidades.html#si"));
}
