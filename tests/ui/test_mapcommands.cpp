// The map's tools and commands in the main window: the "Mapa" and
// "Objetos" toolbars, the menu items, and the map's requests to select,
// edit and delete objects going through the main window.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <filesystem>

#include "Recorder.h"
#include "editing/Fproped.h"
#include "map/Fmap.h"
#include "map/Umaptool.h"
#include "model/Uglobals.h"
#include "model/Uprefs.h"
#include "model/Uproject.h"
#include "shell/Fmain.h"

using namespace nimb;

namespace {

struct MapCommandsTest : ::testing::Test {
  void SetUp() override {
    ResetGlobals();
    ResetPrefs();
    dir = test::ScratchFolder();
    setenv("APPDATA", dir.c_str(), 1);
    form = std::make_unique<TMainForm>(dir, TCommandLine{});
    SetUserInterface(&recorder);
    const std::string file = dir + "cuenca.inp";
    std::filesystem::copy_file(NIMB_EXAMPLES "cuenca-urbana.inp", file,
                               std::filesystem::copy_options::overwrite_existing);
    form->OpenProject(file);
    form->show();
    QApplication::processEvents();
  }
  void TearDown() override {
    ProjectChanged = false;
    form.reset();
    unsetenv("APPDATA");
  }
  // Map tools and object tools share one action naming scheme, "MapTool" followed by the tool's
  // code.
  QAction* Tool(int code) { return form->findChild<QAction*>(QStringLiteral("MapTool%1").arg(code)); }
  TMapForm& Map() { return *form->MapWindow(); }

  std::string dir;
  test::TRecorder recorder;
  std::unique_ptr<TMainForm> form;
};

}  // namespace

TEST_F(MapCommandsTest, EveryToolHasItsButton) {
  auto* mapBar = form->findChild<QToolBar*>(QStringLiteral("MapToolbar"));
  auto* objectBar = form->findChild<QToolBar*>(QStringLiteral("ObjectToolbar"));
  ASSERT_TRUE(mapBar && objectBar);
  EXPECT_EQ(mapBar->windowTitle(), QStringLiteral("Mapa"));
  EXPECT_EQ(mapBar->actions().size(), 8);
  EXPECT_EQ(objectBar->actions().size(), 12);
  EXPECT_EQ(Tool(mtSelect)->toolTip(), QStringLiteral("Seleccionar Objecto"));
  EXPECT_EQ(Tool(ocJunction)->toolTip(), QStringLiteral("Conexión"));
  EXPECT_FALSE(Tool(ocJunction)->icon().isNull());
  // The select tool is checked when the window opens.
  EXPECT_TRUE(Tool(mtSelect)->isChecked()) << "down at start";
  EXPECT_FALSE(Tool(mtVertex)->isEnabled()) << "nothing selected";
  EXPECT_FALSE(Tool(mtZoomOut)->isEnabled()) << "not zoomed in";

  // Choosing an object tool unchecks the map tools, and a map tool unchecks the object tools.
  Tool(ocConduit)->trigger();
  EXPECT_EQ(Map().Tool(), ocConduit);
  EXPECT_FALSE(Tool(mtSelect)->isChecked()) << "choosing an object tool raises the map tools";
  Tool(mtZoomIn)->trigger();
  EXPECT_FALSE(Tool(ocConduit)->isChecked());
  Map().SetTool(mtSelect);
  EXPECT_TRUE(Tool(mtSelect)->isChecked()) << "the buttons follow the map";
  // ViewChanged after a direct zoom lets the toolbar enable zoom-out; a single zoom-out returns to
  // index 0 and keeps the select tool.
  Map().Map().View.ZoomIn({0, 0, 0, 0});
  Map().ViewChanged();
  ASSERT_TRUE(Tool(mtZoomOut)->isEnabled());
  Tool(mtZoomOut)->trigger();
  EXPECT_EQ(Map().Map().View.ZoomIndex, 0);
  EXPECT_EQ(Map().Tool(), mtSelect);
}

TEST_F(MapCommandsTest, TheMapSelectsEditsAndDeletesThroughTheMainWindow) {
  TProject& p = form->Project();
  const int pozo3 = p.Lists[ocJunction].IndexOf("Pozo3");
  // A selection made on the map becomes the project's current junction.
  Map().SelectItem({ocJunction, pozo3});
  EXPECT_EQ(p.CurrentIndex[ocJunction], pozo3);
  EXPECT_FALSE(Tool(mtVertex)->isEnabled()) << "a node has no vertices";
  Map().EditSelection();
  EXPECT_TRUE(form->PropertyEditor()->isVisible());

  int tramo2 = p.Lists[ocConduit].IndexOf("Tramo2");
  // Selecting in the main window moves the map's selection, and a conduit has vertices, so the
  // vertex tool is enabled.
  form->SelectObject(ocConduit, tramo2);
  EXPECT_EQ(Map().Selection(), (TMapItem{ocConduit, tramo2})) << "the map shows the main window's selection";
  EXPECT_TRUE(Tool(mtVertex)->isEnabled());

  // With ConfirmDelete off, the Delete key removes the conduit without asking, leaving eight
  // conduits.
  ConfirmDelete = false;
  Map().setFocus();
  QTest::keyClick(&Map(), Qt::Key_Delete);
  EXPECT_EQ(p.Lists[ocConduit].IndexOf("Tramo2"), -1);
  EXPECT_EQ(p.Lists[ocConduit].Count(), 8);
}

TEST_F(MapCommandsTest, GroupCommandsNeedARegion) {
  auto* groupEdit = form->findChild<QAction*>(QStringLiteral("MnuGroupEdit"));
  auto* groupDelete = form->findChild<QAction*>(QStringLiteral("MnuGroupDelete"));
  ASSERT_TRUE(groupEdit && groupDelete);
  EXPECT_FALSE(groupEdit->isEnabled());
  // SelectAll gives the map a region, which enables the group edit and group delete items.
  Map().SelectAll();
  EXPECT_TRUE(groupEdit->isEnabled());
  EXPECT_TRUE(groupDelete->isEnabled());
  QStringList menus;
  for (QAction* action : form->menuBar()->actions()) menus << action->text();
  EXPECT_TRUE(menus.contains(QStringLiteral("&Ver")));
  EXPECT_NE(form->findChild<QAction*>(QStringLiteral("MnuMapDimensions")), nullptr);
}
