// The map options dialog and the overview map.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>
#include <filesystem>

#include "Recorder.h"
#include "map/Dmap.h"
#include "map/Fmap.h"
#include "map/Fovmap.h"
#include "model/Uglobals.h"
#include "model/Uprefs.h"
#include "model/Uproject.h"
#include "shell/Fmain.h"
#include "shell/Umodal.h"
#include "test_graph_screenshot.h"

using namespace nimb;

namespace {

// As in the find tests, each test opens a copy of the sample in a fresh main form on a scratch
// folder. No modal runner is set here; RunOptions installs one.
struct MapOptionsTest : ::testing::Test {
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
    form->resize(1000, 700);
    form->show();
    QApplication::processEvents();
  }
  void TearDown() override {
    SetModalRunner({});
    ProjectChanged = false;
    form.reset();
    unsetenv("APPDATA");
  }
  QAction* Command(const char* name) { return form->findChild<QAction*>(QString::fromLatin1(name)); }
  TMapForm& Map() { return *form->MapWindow(); }
  // Runs the options command; the function sets the dialog's fields.
  void RunOptions(const std::function<void(TMapOptionsForm&)>& edit) {
    // The runner applies edit to the options dialog and accepts it, rejecting any other dialog. It
    // stays installed after the command returns, until it is replaced or cleared in TearDown.
    SetModalRunner([&](QDialog& d) {
      auto* f = qobject_cast<TMapOptionsForm*>(&d);
      if (!f) return static_cast<int>(QDialog::Rejected);
      edit(*f);
      f->accept();
      return static_cast<int>(QDialog::Accepted);
    });
    Command("MnuToolsMapOptions")->trigger();
  }

  std::string dir;
  test::TRecorder recorder;
  std::unique_ptr<TMainForm> form;
};

}  // namespace

TEST_F(MapOptionsTest, DialogShowsEveryFieldAndGivesItBack) {
  TMapOptionsForm f;
  // There are eight pages, the last one being the background page.
  EXPECT_EQ(f.PageList()->count(), 8);
  EXPECT_EQ(f.PageList()->item(7)->text(), QStringLiteral("  Fondo"));
  TMapOptions o;
  o.SubcatchFillStyle = fsCrossHatch;
  o.NodeSize = 42;  // outside its range: shown as the nearest limit
  o.ShowLinkIDs = true;
  o.ArrowStyle = asFancy;
  o.ColorIndex = 5;
  o.NotationZoom = 700;
  // Loading with true treats a query as shown, which disables the node symbols choice.
  f.LoadOptions(o, true);
  EXPECT_EQ(f.FillStyle->currentText(), QStringLiteral("Cuadriculado"));
  // 42 is shown as 9, the field's upper limit.
  EXPECT_EQ(f.NodeSize->value(), 9);
  EXPECT_EQ(f.ArrowSize->value(), 5) << "the default arrow size is below the field's range";
  EXPECT_FALSE(f.NodeSymbols->isEnabled()) << "disabled while a query is shown";
  TMapOptions back;
  f.UnloadOptions(back);
  TMapOptions expected = o;
  expected.NodeSize = 9;
  expected.ArrowSize = 5;
  // Only the clamped sizes differ from what was loaded, so every other field comes back unchanged.
  EXPECT_TRUE(back == expected);

  f.PageList()->setCurrentRow(6);
  EXPECT_EQ(f.PageStack()->currentIndex(), 6);
  f.reject();
  TMapOptionsForm again;
  // The chosen page is remembered across dialog instances, so a fresh dialog opens on page 6.
  EXPECT_EQ(again.PageList()->currentRow(), 6) << "opens on the page used last";
}

TEST_F(MapOptionsTest, AcceptingMarksTheProjectOnlyWhenSomethingChanged) {
  // The default arrow size lies outside its field: the first acceptance stores 5.
  RunOptions([](TMapOptionsForm&) {});
  EXPECT_EQ(Map().Map().Options.ArrowSize, 5);
  EXPECT_TRUE(ProjectChanged);
  ProjectChanged = false;
  RunOptions([](TMapOptionsForm&) {});
  EXPECT_FALSE(ProjectChanged) << "nothing touched";

  RunOptions([](TMapOptionsForm& f) {
    f.FillStyle->setCurrentIndex(3);
    f.Colors->button(5)->setChecked(true);
  });
  // Fill style entry 3 is stored as style 7. Colour choice 5 gives a black background, read at
  // pixel (2, 2) after the redraw.
  EXPECT_EQ(Map().Map().Options.SubcatchFillStyle, 7);
  EXPECT_EQ(Map().Map().Options.ColorIndex, 5);
  EXPECT_EQ(Map().Map().Bitmap().pixelColor(2, 2), QColor(0, 0, 0)) << "the background follows";
  EXPECT_TRUE(ProjectChanged);
  // Reopening the dialog shows the stored fill style.
  RunOptions([](TMapOptionsForm& f) { EXPECT_EQ(f.FillStyle->currentText(), QStringLiteral("Cuadriculado")); });

  // "Cancelar" changes nothing.
  ProjectChanged = false;
  // The node size is edited and the dialog rejected; the size stays at 3 and the project
  // unchanged.
  SetModalRunner([](QDialog& d) {
    if (auto* f = qobject_cast<TMapOptionsForm*>(&d)) f->NodeSize->setValue(8);
    d.reject();
    return static_cast<int>(QDialog::Rejected);
  });
  Command("MnuToolsMapOptions")->trigger();
  EXPECT_EQ(Map().Map().Options.NodeSize, 3);
  EXPECT_FALSE(ProjectChanged);
}

TEST_F(MapOptionsTest, OverviewShowsTheViewRectangleAndMovesTheMap) {
  QAction* item = Command("MnuViewOverview");
  item->trigger();
  auto* ov = form->findChild<TOVMapForm*>();
  ASSERT_NE(ov, nullptr);
  ASSERT_TRUE(ov->isVisible());
  EXPECT_TRUE(item->isChecked());
  EXPECT_EQ(ov->windowTitle(), QStringLiteral("Vista general del plano"));
  // At full extent the overview draws no rectangle.
  EXPECT_TRUE(ov->ViewRect().isNull()) << "no rectangle at full extent";

  TMapView& view = Map().Map().View;
  // One zoom step doubles the magnification, with ScaleX checked later as BaseScale/2. The
  // rectangle therefore spans about half the overview, within a tenth of its width.
  view.ZoomIn({0, 0, 0, 0});
  Map().ViewChanged();
  const QRect r = ov->ViewRect();
  ASSERT_FALSE(r.isNull());
  EXPECT_NEAR(r.width(), ov->width() / 2, ov->width() / 10) << "half the map at twice the magnification";
  test::Screenshot(*ov, "overview.png");

  // Dragged completely outside, nothing moves.
  const double x = view.OffsetX, y = view.OffsetY;
  // Moved 5000 pixels right, the rectangle leaves the overview entirely, and both offsets must
  // keep their exact values.
  ov->DropRect(r.translated(5000, 0));
  EXPECT_EQ(view.OffsetX, x);
  EXPECT_EQ(view.OffsetY, y);
  // Dragged right by 20 pixels: the map's left edge follows.
  QTest::mousePress(ov, Qt::LeftButton, {}, r.center());
  QTest::mouseMove(ov, r.center() + QPoint(10, 0));
  QTest::mouseRelease(ov, Qt::LeftButton, {}, r.center() + QPoint(20, 0));
  EXPECT_NEAR(view.OffsetX, ov->Map().View.GetXcoord(r.left() + 20), 1e-9);
  EXPECT_DOUBLE_EQ(view.ScaleX, view.BaseScale / 2) << "the zoom stays";
  EXPECT_NEAR(ov->ViewRect().left(), r.left() + 20, 1);

  // Closing the overview also unchecks its menu item.
  ov->close();
  EXPECT_FALSE(ov->isVisible());
  EXPECT_FALSE(item->isChecked());
}
