// The find and query windows over the sample after a run: finding every
// kind of object, neighbours, following the selection, the status report's
// find command; query counts checked against the results file, the red
// highlight, and the themes brought back when the query closes.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <cmath>
#include <filesystem>

#include "Recorder.h"
#include "map/Dfind.h"
#include "map/Dquery.h"
#include "map/Fbrowser.h"
#include "map/Fbrowsermap.h"
#include "map/Fmap.h"
#include "map/Ulegendbox.h"
#include "map/Umaptool.h"
#include "model/Uglobals.h"
#include "model/Uprefs.h"
#include "model/Uproject.h"
#include "results/Uoutput.h"
#include "results/Uviewvars.h"
#include "shell/Fmain.h"
#include "shell/Umodal.h"
#include "simulation/Fsimul.h"
#include "simulation/Fstatus.h"
#include "test_graph_screenshot.h"

using namespace nimb;

namespace {

// Each test gets a fresh main form on a scratch folder, with the sample project opened from a
// copy. The helpers below reach its windows through menu actions found by object name, so renaming
// an action breaks them.
struct FindQueryTest : ::testing::Test {
  void SetUp() override {
    ResetGlobals();
    ResetPrefs();
    dir = test::ScratchFolder();
    // Pointing APPDATA at the scratch folder keeps whatever the main form keeps under that
    // variable inside the folder. TearDown unsets it only after the form is gone.
    setenv("APPDATA", dir.c_str(), 1);
    form = std::make_unique<TMainForm>(dir, TCommandLine{});
    SetUserInterface(&recorder);
    TempFolder = dir;
    // Only the simulation dialog is really run, synchronously through Execute, and reported as
    // accepted. Every other modal dialog is rejected at once, so no dialog waits for a user.
    SetModalRunner([](QDialog& d) {
      if (auto* run = qobject_cast<TSimulationForm*>(&d)) {
        run->Execute();
        return static_cast<int>(QDialog::Accepted);
      }
      d.reject();
      return static_cast<int>(QDialog::Rejected);
    });
    project = dir + "cuenca.inp";
    // The project is opened from a copy, overwriting any copy left in the folder, so the run's
    // files and any edits stay in the scratch folder.
    std::filesystem::copy_file(NIMB_EXAMPLES "cuenca-urbana.inp", project,
                               std::filesystem::copy_options::overwrite_existing);
    form->OpenProject(project);
    form->resize(1100, 750);
    form->show();
    QApplication::processEvents();
  }
  void TearDown() override {
    // The runner is cleared and ProjectChanged is reset before the form is destroyed. Destruction
    // therefore runs without the test's dialog handler and without the project marked as changed.
    SetModalRunner({});
    ProjectChanged = false;
    form.reset();
    unsetenv("APPDATA");
  }
  // The run completes inside trigger because the modal runner executes the simulation form. The
  // ASSERT only returns from Run, so a failure here still lets the calling test go on.
  void Run() {
    Command("MnuProjectRunSimulation")->trigger();
    QApplication::processEvents();
    ASSERT_TRUE(ResultsAvailable);
  }
  QAction* Command(const char* name) { return form->findChild<QAction*>(QString::fromLatin1(name)); }
  TMapForm& Map() { return *form->MapWindow(); }
  TProject& Project() { return form->Project(); }
  // Each call triggers the find command again and returns the first TFindForm found under the main
  // form.
  TFindForm& Find() {
    Command("MnuEditFindObject")->trigger();
    return *form->findChild<TFindForm*>();
  }
  TQueryForm& Query() {
    Command("MnuViewQuery")->trigger();
    return *form->findChild<TQueryForm*>();
  }
  // Runs a query by the window's own fields.
  int RunQuery(int kind, const char* variable, int relation, const char* value) {
    TQueryForm& q = Query();
    q.KindBox()->setCurrentIndex(kind);
    const int row = q.VariableBox()->findText(QString::fromUtf8(variable));
    EXPECT_GE(row, 0) << variable;
    q.VariableBox()->setCurrentIndex(row);
    q.RelationBox()->setCurrentIndex(relation);
    q.ValueField()->setText(QString::fromUtf8(value));
    q.RunQuery();
    return q.ResultLine()->text().section(QChar(' '), 0, 0).toInt();
  }
  // The objects of a kind whose value at the map's period passes the test,
  // read from the results file (absolute values where the query takes them).
  int Expected(int kind, int viewVar, int relation, float threshold, bool absolute) {
    int first = kind == SUBCATCHMENTS ? ocSubcatch : kind == NODES ? ocJunction : ocConduit;
    int last = kind == SUBCATCHMENTS ? ocSubcatch : kind == NODES ? ocStorage : ocOutlet;
    int count = 0;
    for (int cat = first; cat <= last; ++cat)
      for (int i = 0; i < Project().Lists[cat].Count(); ++i) {
        float v = GetValue(kind, ViewVarCode(kind, viewVar), Map().Themes().Period,
                           Project().Lists[cat].ObjectAs<TMapObject>(i));
        if (v == static_cast<float>(MISSING)) continue;
        if (absolute) v = std::fabs(v);
        // Any relation other than qrBelow or qrEqual counts as above. The bool result adds 0 or 1
        // to the count.
        count += relation == qrBelow ? v < threshold : relation == qrEqual ? v == threshold : v > threshold;
      }
    return count;
  }

  // dir is joined directly to file names, so it must end with a separator.
  std::string dir;
  std::string project;
  // Declared before form, the recorder is destroyed after it.
  test::TRecorder recorder;
  std::unique_ptr<TMainForm> form;
};

}  // namespace

TEST_F(FindQueryTest, FindSelectsBringsIntoViewAndListsNeighbours) {
  TFindForm& f = Find();
  ASSERT_TRUE(f.isVisible());
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Buscador del plano"));
  TMapView& view = Map().Map().View;

  // Visible at full extent: found, selected, the view stays.
  Map().SetTool(mtPan);
  // Kind index 1 finds nodes. The ID is typed in lower case yet the junction made current is
  // "Pozo3", so ID matching here ignores case.
  f.KindBox()->setCurrentIndex(1);
  f.IdField()->setText(QStringLiteral("pozo3"));
  const double offsetX = view.OffsetX;
  f.Find();
  EXPECT_EQ(Map().Tool(), mtSelect) << "the select tool comes back";
  EXPECT_EQ(Project().IdAt(ocJunction, Project().CurrentIndex[ocJunction]), "Pozo3");
  EXPECT_EQ(Map().Selection().Cat, ocJunction);
  // Pozo3 is visible at full extent, so Find selects it without moving the view.
  EXPECT_EQ(view.OffsetX, offsetX);
  EXPECT_EQ(f.ListCaption()->text(), QStringLiteral("Líneas adyacentes"));
  QStringList links;
  for (int k = 0; k < f.Neighbours()->count(); ++k) links << f.Neighbours()->item(k)->text();
  // The order of the links is checked as well as the set.
  EXPECT_EQ(links, (QStringList{"Tramo3", "Tramo6", "Tramo2"}));

  // Zoomed in elsewhere: the view centres the object.
  view.ZoomIn({0, 0, 0, 0});
  view.ZoomIn({0, 0, 0, 0});
  Map().ViewChanged();
  f.IdField()->setText(QStringLiteral("Vertido"));
  f.Find();
  const TNode* outfall = Project().FindNode("Vertido");
  EXPECT_NEAR(view.GetX(outfall->X), Map().width() / 2, 2);
  EXPECT_NEAR(view.GetY(outfall->Y), Map().height() / 2, 2);

  // A neighbour is found without changing the kind and ID.
  f.IdField()->setText(QStringLiteral("Pozo3"));
  f.Find();
  f.PickNeighbour(QStringLiteral("Tramo6"));
  EXPECT_EQ(Map().Selection().Cat, ocConduit);
  EXPECT_EQ(f.KindBox()->currentIndex(), 1);
  EXPECT_EQ(f.IdField()->text(), QStringLiteral("Pozo3"));

  // Not there.
  f.IdField()->setText(QStringLiteral("Nadie"));
  f.Find();
  EXPECT_EQ(recorder.LastText(), "No existe este objeto en el plano");
  EXPECT_EQ(f.Neighbours()->count(), 0);

  // Following the selection made elsewhere.
  form->SelectObject(ocSubcatch, 0);
  EXPECT_EQ(f.KindBox()->currentIndex(), 0);
  EXPECT_EQ(f.IdField()->text().toStdString(), Project().IdAt(ocSubcatch, 0));
  EXPECT_EQ(f.ListCaption()->text(), QStringLiteral("Salida"));
}

TEST_F(FindQueryTest, AnUnplacedNodeIsSelectedWithoutMovingTheView) {
  // A MISSING X leaves the node without a place on the map; this is set before the find window
  // opens.
  Project().FindNode("Pozo5")->X = MISSING;
  TFindForm& f = Find();
  Map().Map().View.ZoomIn({0, 0, 0, 0});
  Map().ViewChanged();
  const double offsetX = Map().Map().View.OffsetX;
  f.KindBox()->setCurrentIndex(1);
  f.IdField()->setText(QStringLiteral("Pozo5"));
  // The node is reported as unplaced and still made current, and the zoomed view keeps its offset.
  f.Find();
  EXPECT_EQ(recorder.LastText(), "El nudo existe pero no está definido en el plano.");
  EXPECT_EQ(Map().Map().View.OffsetX, offsetX);
  EXPECT_EQ(Project().IdAt(ocJunction, Project().CurrentIndex[ocJunction]), "Pozo5");
}

TEST_F(FindQueryTest, StatusReportHandsItsSelectedIdToTheFindWindow) {
  Run();
  TStatusForm* status = form->ShowStatusReport();
  ASSERT_NE(status, nullptr);
  QApplication::processEvents();
  // The status report text is searched for "Pozo7", and setting the cursor on that match selects
  // it.
  QTextCursor cursor = status->Viewer()->document()->find(QStringLiteral("Pozo7"));
  ASSERT_FALSE(cursor.isNull());
  status->Viewer()->setTextCursor(cursor);
  // The status window must be the active subwindow for the find command to take its selected text
  // as the ID.
  form->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(status->parentWidget()));
  Command("MnuEditFindObject")->trigger();
  auto* f = form->findChild<TFindForm*>();
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->isVisible());
  EXPECT_EQ(f->IdField()->text(), QStringLiteral("Pozo7"));
}

TEST_F(FindQueryTest, QueryCountsMatchTheResultsFileAndCloseRestoresThemes) {
  Run();
  TMapBrowserPage& page = *form->Browser()->MapPage();
  // Themes and period are set before any query. ViewVar is saved here so that closing the query
  // can be checked against it.
  Map().SetViewVariable(SUBCATCHMENTS, 4);
  Map().SetViewVariable(LINKS, LINKOUTVAR);
  page.ChoosePeriod(8);
  const std::array<int, 3> themes = Map().Themes().ViewVar;

  // Links by flow below 1: the absolute flow is compared.
  int count = RunQuery(qkLinks, "Caudal", qrBelow, "1");
  EXPECT_EQ(count, Expected(LINKS, LINKOUTVAR, qrBelow, 1.0f, true));
  EXPECT_TRUE(Map().Themes().QueryOn);
  // While a query is shown, each of the three theme boxes on the browser page is disabled.
  for (int kind = 0; kind < 3; ++kind) EXPECT_FALSE(page.Theme(kind)->isEnabled());

  // Nodes by depth above 0.05 at several periods; the count follows the period.
  count = RunQuery(qkNodes, "Nivel", qrAbove, "0.05");
  EXPECT_EQ(count, Expected(NODES, NODEOUTVAR, qrAbove, 0.05f, false));
  // A positive count keeps the comparison from passing with zero on both sides.
  EXPECT_GT(count, 0);
  TQueryForm& q = Query();
  // Choosing a period on the page recomputes the count without another RunQuery.
  for (int period : {4, 12, 20}) {
    page.ChoosePeriod(period);
    EXPECT_EQ(q.ResultLine()->text().section(QChar(' '), 0, 0).toInt(),
              Expected(NODES, NODEOUTVAR, qrAbove, 0.05f, false))
        << period;
  }
  // While the node query is on, only the node theme is set, to NODEOUTVAR; the other two read 0.
  EXPECT_EQ(Map().Themes().ViewVar, (std::array<int, 3>{0, NODEOUTVAR, 0}));
  EXPECT_TRUE(q.ResultLine()->text().endsWith(QStringLiteral(" elementos encontrados")));

  // The highlight: found nodes in red, the others gray; the legends hidden.
  Map().RedrawMap();
  for (int i = 0; i < Project().Lists[ocJunction].Count(); ++i) {
    const TNode* node = Project().NodeAt(ocJunction, i);
    const QPoint p = Map().PixelOf(node->X, node->Y);
    const QColor color = Map().Map().Bitmap().pixelColor(p);
    EXPECT_EQ(color == QColor(255, 0, 0), node->LegendIndex > 0) << Project().IdAt(ocJunction, i);
  }
  for (auto* box : Map().findChildren<TLegendBox*>()) EXPECT_FALSE(box->isVisible());
  test::Screenshot(*form, "map_query.png");

  // A bad number is refused.
  q.ValueField()->setText(QStringLiteral("mucho"));
  q.RunQuery();
  EXPECT_EQ(recorder.LastText(), "'mucho' no es un número válido.");

  // Closing brings back the themes in force before the first query.
  q.reject();
  EXPECT_FALSE(Map().Themes().QueryOn);
  EXPECT_EQ(Map().Themes().ViewVar, themes);
  EXPECT_TRUE(q.ResultLine()->text().isEmpty());
  for (int kind = 0; kind < 3; ++kind) {
    EXPECT_TRUE(page.Theme(kind)->isEnabled());
    EXPECT_EQ(page.Theme(kind)->currentData().toInt(), themes[kind]);
  }
}

TEST_F(FindQueryTest, QueryWindowLayoutFollowsTheKind) {
  TQueryForm& q = Query();
  EXPECT_EQ(q.windowTitle(), QStringLiteral("Consulta"));
  // Inflow queries list four inflow kinds and hide the relation and value fields. Choosing nodes
  // shows the value field again.
  q.KindBox()->setCurrentIndex(qkInflows);
  QStringList entries;
  for (int k = 0; k < q.VariableBox()->count(); ++k) entries << q.VariableBox()->itemText(k);
  EXPECT_EQ(entries, (QStringList{"Aporte Directo", "Aporte Aguas Residuales", "APorte RDII", "Aporte Agua Subterránea"}));
  EXPECT_TRUE(q.RelationBox()->isHidden());
  EXPECT_TRUE(q.ValueField()->isHidden());
  q.KindBox()->setCurrentIndex(qkNodes);
  EXPECT_FALSE(q.ValueField()->isHidden());
  // Without results only the input variables, without "Ninguna".
  EXPECT_EQ(q.VariableBox()->itemText(0).toStdString(), ViewVarName(Project(), NODES, 1));
  EXPECT_EQ(q.VariableBox()->count(), NODEOUTVAR - 1);

  // A query without results turns a saved results theme into none on closing.
  Map().Themes().ViewVar[LINKS] = LINKOUTVAR;
  // Even with a threshold of 100, at least one node must pass on the first input variable.
  EXPECT_GE(RunQuery(qkNodes, ViewVarName(Project(), NODES, 1).c_str(), qrAbove, "100"), 1);
  q.reject();
  EXPECT_EQ(Map().Themes().ViewVar[LINKS], 0);
}
