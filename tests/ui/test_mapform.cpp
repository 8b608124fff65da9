// The map window: full extent on showing a project, redraw on resize,
// status-bar texts, legend boxes and their menu checks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalSpy>
#include <string>

#include "Recorder.h"
#include "map/Fmap.h"
#include "map/Ulegendbox.h"
#include "model/Uglobals.h"
#include "model/Uproject.h"
#include "results/Uviewvars.h"

using namespace nimb;

namespace {

// Each test builds the map window directly on a project of 1000 by 1000 metres. Its one junction,
// with an invert of 60, sits at the centre (500, 500), so the node falls in the middle of any
// window at full extent.
struct MapFormTest : ::testing::Test {
  void SetUp() override {
    ResetGlobals();
    p.ClearAll();
    p.SetDefaultProps();
    p.MapDimensions.LowerLeft = {0, 0};
    p.MapDimensions.UpperRight = {1000, 1000};
    p.MapDimensions.Units = muMeters;
    TNode& node = p.AddNode(ocJunction, "J1");
    node.X = 500;
    node.Y = 500;
    node.Props.Set(NODE_INVERT_INDEX, "60");
  }
  // The legend boxes that are shown.
  int ShownLegends(TMapForm& form) {
    int n = 0;
    for (QWidget* w : form.findChildren<TMapBox*>())
      if (w->isVisible()) ++n;
    return n;
  }

  test::TRecorder recorder;
  TProject p;
};

}  // namespace

TEST_F(MapFormTest, OpensAtFullExtentAndFollowsItsSize) {
  TMapForm form(p);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Mapa del Área de Estudio"));
  EXPECT_EQ(form.minimumSize(), QSize(100, 100));
  // The spy is attached before ShowProject so that the zoom signal sent on showing is caught.
  QSignalSpy zoom(&form, &TMapForm::ZoomLevelChanged);
  form.resize(400, 300);
  form.ResetDisplay();
  form.ShowProject();
  form.show();
  ASSERT_FALSE(zoom.isEmpty());
  EXPECT_EQ(zoom.last().at(0).toString(), QStringLiteral(" Nivel de Zoom: 100%  "));
  EXPECT_EQ(form.Map().View.ZoomIndex, 0);
  EXPECT_EQ(form.Map().Bitmap().size(), QSize(400, 300));
  EXPECT_EQ(form.Map().Bitmap().pixel(200, 150), QColor(Qt::black).rgb()) << "the node in the window's centre";

  // After processEvents the bitmap has the new size, and the node is drawn at the new centre (100,
  // 250).
  form.resize(200, 500);
  QApplication::processEvents();
  EXPECT_EQ(form.Map().Bitmap().size(), QSize(200, 500));
  EXPECT_EQ(form.Map().Bitmap().pixel(100, 250), QColor(Qt::black).rgb()) << "redrawn for the new size";
}

TEST_F(MapFormTest, StatusBarTexts) {
  TMapForm form(p);
  form.resize(200, 100);
  form.ShowProject();
  form.show();
  QSignalSpy pointer(&form, &TMapForm::PointerMoved);
  // 1000 world units over 100 pixels: 10 per pixel, centred on 500.
  EXPECT_EQ(form.PointerText(QPoint(100, 50)), QStringLiteral("  X,Y: 500.000, 500.000 m"));
  p.MapDimensions.Units = muDegrees;
  p.MapDimensions.Digits = 6;
  form.ShowProject();
  // Traced at 10 units per pixel: pixel x 0 is 100 pixels left of centre, so 500 - 1000 = -500.
  // Pixel y 100 is 50 pixels below centre, so 500 - 500 = 0. The degree sign and six digits follow
  // the new settings after ShowProject.
  EXPECT_EQ(form.PointerText(QPoint(0, 100)), QStringLiteral("  X,Y: -500.000000, 0.000000 º"));
  // A real mouse move sends PointerMoved once, with the same text PointerText gives for that
  // point.
  QMouseEvent move(QEvent::MouseMove, QPointF(100, 50), QPointF(100, 50), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&form, &move);
  ASSERT_EQ(pointer.count(), 1);
  EXPECT_EQ(pointer.at(0).at(0).toString(), QStringLiteral("  X,Y: 500.000000, 500.000000 º"));
}

TEST_F(MapFormTest, LegendBoxesFollowThemesAndChecks) {
  TMapForm form(p);
  form.resize(400, 400);
  form.ShowProject();
  form.show();
  EXPECT_EQ(ShownLegends(form), 0);
  QSignalSpy changed(&form, &TMapForm::LegendsChanged);
  // Theming nodes by variable 1 puts the invert of 60 in legend interval 2, drawn green, and shows
  // one legend. The time legend stays unavailable without results.
  form.SetViewVariable(NODES, 1);
  EXPECT_EQ(p.NodeAt(ocJunction, 0)->LegendIndex, 2);
  EXPECT_EQ(form.Map().Bitmap().pixel(200, 200), QColor(Qt::green).rgb());
  EXPECT_EQ(ShownLegends(form), 1);
  EXPECT_FALSE(form.LegendAvailable(lbTime)) << "no results";

  form.ToggleLegend(lbNode);
  EXPECT_FALSE(form.LegendChecked(lbNode));
  EXPECT_EQ(ShownLegends(form), 0);
  // LegendsChanged is counted right after the first toggle only.
  EXPECT_EQ(changed.count(), 1);
  form.ToggleLegend(lbNode);
  EXPECT_EQ(ShownLegends(form), 1);

  // The node legend sits below the (hidden) subcatchment legend.
  auto* box = form.findChildren<TLegendBox*>()[NODES];
  EXPECT_EQ(box->pos(), QPoint(0, box->height() + 1));
  EXPECT_EQ(box->Look().VarName, QStringLiteral("Cota"));

  // A double click hides it and unticks its check.
  QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(box, &click);
  EXPECT_FALSE(form.LegendChecked(lbNode));
  EXPECT_FALSE(box->isVisible());
}

TEST_F(MapFormTest, PopupMenuTogglesObjectsAndLegends) {
  TMapForm form(p);
  form.resize(300, 300);
  form.ShowProject();
  form.show();
  std::unique_ptr<QMenu> menu(form.CreatePopupMenu(&form));
  // The popup's first two actions open the objects and legends submenus.
  QMenu* objects = menu->actions()[0]->menu();
  QMenu* legends = menu->actions()[1]->menu();
  ASSERT_TRUE(objects && legends);
  EXPECT_EQ(objects->actions()[2]->text(), QStringLiteral("&Nudos"));
  EXPECT_FALSE(objects->actions()[5]->isEnabled()) << "no backdrop file";
  EXPECT_FALSE(legends->actions()[lbNode]->isEnabled()) << "no node theme";
  // Turning nodes off redraws at once, so the centre pixel shows the white background.
  objects->actions()[2]->trigger();
  EXPECT_FALSE(form.Map().Options.ShowNodes);
  EXPECT_EQ(form.Map().Bitmap().pixel(150, 150), QColor(Qt::white).rgb());
}

TEST_F(MapFormTest, ClosingOnlyMinimises) {
  TMapForm form(p);
  form.show();
  // close is refused and the window is minimised instead.
  EXPECT_FALSE(form.close());
  EXPECT_TRUE(form.isMinimized());
}

namespace {
// A stand-in for the map window that counts the pop-up menus asked of it.
struct TMenuCounter : QWidget {
  int Menus = 0;
  // Accepting stops the event here, so Menus counts only the menus asked of this widget.
  void contextMenuEvent(QContextMenuEvent* event) override {
    ++Menus;
    event->accept();
  }
};
}  // namespace

TEST(MapBoxes, RightClickOnALegendOpensOnlyItsEditor) {
  TMenuCounter map;
  // Both boxes are children of the counter, so a context event they left unaccepted could reach
  // its contextMenuEvent. Menus staying at 0 shows that neither box did.
  auto* legend = new TLegendBox(LINKS, &map);
  auto* time = new TTimeLegend(&map);
  QSignalSpy edit(legend, &TLegendBox::EditRequested);
  QContextMenuEvent onLegend(QContextMenuEvent::Mouse, QPoint(5, 5), legend->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(legend, &onLegend);
  ASSERT_EQ(edit.count(), 1);
  EXPECT_EQ(edit[0][0].toInt(), LINKS);
  QContextMenuEvent onTime(QContextMenuEvent::Mouse, QPoint(5, 5), time->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(time, &onTime);
  EXPECT_EQ(map.Menus, 0) << "the map's menu stays closed";
  // Sent straight to the counter, the event is counted, which shows that the counter itself works.
  QContextMenuEvent onMap(QContextMenuEvent::Mouse, QPoint(150, 150), map.mapToGlobal(QPoint(150, 150)));
  QApplication::sendEvent(&map, &onMap);
  EXPECT_EQ(map.Menus, 1);
}

TEST_F(MapFormTest, DefaultLegendPlacesNeverOverlap) {
  TMapForm form(p);
  form.resize(400, 200);  // too short for three boxes under each other
  form.ShowProject();
  form.show();
  form.SetViewVariable(SUBCATCHMENTS, 1);
  form.SetViewVariable(NODES, 1);
  form.SetViewVariable(LINKS, 1);
  QList<TLegendBox*> boxes = form.findChildren<TLegendBox*>();
  ASSERT_EQ(boxes.size(), 3);
  for (TLegendBox* box : boxes) {
    ASSERT_TRUE(box->isVisible());
    EXPECT_EQ(box->height(), LegendBoxHeight(false));
    // Each of the three boxes keeps the normal height and lies wholly inside the window.
    EXPECT_TRUE(form.rect().contains(box->geometry()));
  }
  // Each pair of boxes is checked once for overlap.
  for (int i = 0; i < 3; ++i)
    for (int j = i + 1; j < 3; ++j) EXPECT_FALSE(boxes[i]->geometry().intersects(boxes[j]->geometry())) << i << j;
}
