// The map drawn into small images: a world of 100 x 100 units shown in a
// window of 100 x 100 pixels, so world (x, y) is pixel (x, 100 - y).
#include <gtest/gtest.h>

#include <QPainter>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../../bench/gen_results.h"
#include "Recorder.h"
#include "map/Umapdraw.h"
#include "model/Uglobals.h"
#include "model/Uproject.h"
#include "results/Uoutput.h"

using namespace nimb;

namespace {

// Renders small projects through TMap into a 100 x 100 bitmap, then checks single pixel colours or
// counts of non-white pixels in chosen rectangles. Objects are built straight into the project.
// The map is created lazily on first use, so options set before a draw apply to the same map that
// later draws. Each Draw recolours every object from the current themes before a full redraw, so
// theme, period and result changes must come before it. TearDown closes any results file a test
// opened.
constexpr QRgb WHITE = 0xFFFFFFFF;
constexpr QRgb BLACK = 0xFF000000;
constexpr QRgb GREEN = 0xFF00FF00;
constexpr QRgb BLUE = 0xFF0000FF;
constexpr QRgb GRAY = 0xFF808080;

// Visits the rectangle inclusively; QRect's right() and bottom() are left + width - 1, so a 1 x 8
// rectangle visits exactly eight pixels.
int CountPixels(const QImage& image, const QRect& area, std::function<bool(QRgb)> test) {
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (test(image.pixel(x, y))) ++n;
  return n;
}

// Any pixel other than opaque white counts as ink, so gray and coloured pixels count too.
int Inked(const QImage& image, const QRect& area) {
  return CountPixels(image, area, [](QRgb c) { return c != WHITE; });
}

struct MapRenderTest : ::testing::Test {
  // The map extent equals the window size, so at full extent one world unit is one pixel.
  void SetUp() override {
    ResetGlobals();
    p.ClearAll();
    p.SetDefaultProps();
    p.MapDimensions.LowerLeft = {0, 0};
    p.MapDimensions.UpperRight = {100, 100};
  }
  // Runs after every test, including those that never opened results.
  void TearDown() override { CloseResults(p); }

  // Returns a reference into the project so callers can set properties or move the node
  // afterwards.
  TNode& Node(int cat, const std::string& id, double x, double y) {
    TNode& n = p.AddNode(cat, id);
    n.X = x;
    n.Y = y;
    return n;
  }
  // Always uses the IDs C1, A and B, so each test calls it at most once; the depth string goes
  // into the first geometry property, which the depth theme reads.
  TLink& Conduit(double y, const std::string& depth = "1.5") {
    TLink& link = p.AddLink(ocConduit, "C1", &Node(ocJunction, "A", 10, y), &Node(ocJunction, "B", 90, y));
    link.Props.Set(CONDUIT_GEOM1_INDEX, depth);
    return link;
  }
  // Adds the four corners counter-clockwise from the lower-left one and puts the centroid at the
  // rectangle's centre.
  TSubcatch& Square(double x0, double y0, double x1, double y1) {
    TSubcatch& s = p.AddSubcatch("S1");
    for (TWorldPoint v : {TWorldPoint{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}) s.Outline.Add(v.X, v.Y);
    s.X = (x0 + x1) / 2;
    s.Y = (y0 + y1) / 2;
    return s;
  }
  // Later calls return the same map, so Options and View settings made by a test persist across
  // its draws.
  TMap& Map() {
    if (!map) {
      map = std::make_unique<TMap>(p, themes);
      map->Resize(QRect(0, 0, 100, 100));
    }
    return *map;
  }
  // The returned bitmap belongs to the map and changes on the next draw, so tests that compare two
  // drawings keep a copy by value.
  const QImage& Draw() {
    RecolorAll(p, themes);
    Map().Redraw();
    return Map().Bitmap();
  }
  // Doubles the magnification around the window centre.
  void ZoomIn() { Map().View.ZoomIn({50, 50, 50, 50}); }

  TProject p;
  TMapThemes themes;
  // Declared after p and themes, so it is destroyed before the objects it was built from.
  std::unique_ptr<TMap> map;
};

}  // namespace

// With the theme, the probes fix the symbol's shape: fill from x 48 to 52, a one-pixel border at x
// 47 and 53, and nothing at x 55.
TEST_F(MapRenderTest, JunctionTakesItsThemeColour) {
  Node(ocJunction, "J1", 50, 50).Props.Set(NODE_INVERT_INDEX, "60");
  EXPECT_EQ(Draw().pixel(50, 50), BLACK) << "without a theme the node is gray (black on white)";

  themes.ViewVar[NODES] = 1;  // invert elevation: 60 lies in interval 2
  const QImage& themed = Draw();
  EXPECT_EQ(themed.pixel(50, 50), GREEN);
  EXPECT_EQ(themed.pixel(52, 50), GREEN);
  EXPECT_EQ(themed.pixel(53, 50), BLACK) << "outlined in the foreground colour";
  EXPECT_EQ(themed.pixel(47, 50), BLACK);
  EXPECT_EQ(themed.pixel(55, 50), WHITE);

  // Without the border, the fill reaches the pixel where the outline was.
  Map().Options.ShowNodeBorder = false;
  EXPECT_EQ(Draw().pixel(53, 50), GREEN);
}

TEST_F(MapRenderTest, ArrowFollowsTheFlowAndIsAbsentWithoutFlow) {
  Conduit(50);
  Map().Options.ArrowStyle = asFilled;
  Map().Options.ArrowSize = 10;
  // The arrow's tip is the link's midpoint (50, 50): pointing right its
  // barbs lie at x = 40, pointing left at x = 60.
  const QPoint behindRight(43, 48), behindLeft(57, 48);
  // At full extent the zoom is 100, below this threshold, so no arrow is drawn.
  Map().Options.ArrowZoom = 200;
  EXPECT_EQ(Draw().pixel(behindRight), WHITE) << "below the arrow zoom";
  Map().Options.ArrowZoom = 100;
  const QImage& noResults = Draw();
  EXPECT_NE(noResults.pixel(behindRight), WHITE) << "without results arrows point from the first node";
  EXPECT_EQ(noResults.pixel(behindLeft), WHITE);

  // One flow per period for the link: positive, negative, then zero. These match the three cases
  // below.
  const float flows[] = {10.0f, -10.0f, 0.0f};
  bench::TResultsShape shape;
  shape.Count = {0, 2, 1};
  shape.Nperiods = 3;
  const std::string file = test::ScratchFolder() + "arrows.out";
  // Writes flows[period] for variable code 0 of each link and 1.0 for every other value.
  bench::WriteResultsFile(
      file, shape, [&](int kind, int, int code, int period) { return kind == LINKS && code == 0 ? flows[period] : 1.0f; },
      [](int, int, int) { return 1.0f; });
  p.ReportSelection.All = {true, true, true};
  ASSERT_EQ(CheckResultsFile(file), runOk);
  ASSERT_TRUE(OpenResults(p));
  // The asserts stop the test before the flag is set if the file fails to check or open.
  ResultsAvailable = true;
  themes.ViewVar[LINKS] = 4;  // flow
  struct Case {
    int period;
    bool right, left;
  };
  // Period 0 has flow 10, so the arrow points right and x 43 is inked blue. Period 1 reverses it
  // to x 57. Period 2 has zero flow and draws no arrow.
  for (Case c : {Case{0, true, false}, Case{1, false, true}, Case{2, false, false}}) {
    themes.Period = c.period;
    const QImage& image = Draw();
    EXPECT_EQ(image.pixel(behindRight) == BLUE, c.right) << "period " << c.period;
    EXPECT_EQ(image.pixel(behindLeft) == BLUE, c.left) << "period " << c.period;
  }
}

TEST_F(MapRenderTest, StorageBecomesATankAtTheSymbolZoom) {
  Node(ocStorage, "T1", 50, 50);
  Map().Options.SymbolZoom = 200;
  Map().Options.ShowNodeIDs = true;
  const QRect wall(44, 46, 1, 8);  // the tank's left wall, outside the square
  const QRect above(50, 0, 50, 46);
  // Returns the topmost row in the area above and right of the node that holds any ink, or -1 when
  // no text is drawn there.
  auto topOfText = [&](const QImage& image) {
    for (int y = above.top(); y <= above.bottom(); ++y)
      if (Inked(image, QRect(above.left(), y, above.width(), 1)) > 0) return y;
    return -1;
  };
  const QImage square = Draw();
  EXPECT_EQ(Inked(square, wall), 0);
  // Zooming in doubles the zoom to 200, which reaches SymbolZoom, so the next draw uses the tank.
  ZoomIn();
  const QImage tank = Draw();
  EXPECT_EQ(Inked(tank, wall), wall.height());
  // A smaller screen y is higher, so a difference of 4 means the tank's ID is drawn four rows
  // higher.
  EXPECT_EQ(topOfText(square) - topOfText(tank), 4) << "the ID moves up by the symbol size + 1";

  Map().Options.ShowNodeSymbols = false;
  EXPECT_EQ(Inked(Draw(), wall), 0);
}

TEST_F(MapRenderTest, LabelsVanishBelowTheirZoomThresholds) {
  Node(ocJunction, "J1", 50, 50);
  TMapLabel& label = p.AddLabel("Texto");
  label.X = 30;
  label.Y = 40;
  Map().Options.ShowNodeIDs = true;
  Map().Options.NotationZoom = 200;
  Map().Options.LabelZoom = 200;
  // The label at world (30, 40) is pixel (30, 60) at full extent. After a twofold zoom about the
  // centre it is pixel (10, 70), which lies inside the lower 40 rows.
  const QRect idArea(50, 20, 50, 26);
  const QRect labelArea(0, 60, 100, 40);
  const QImage before = Draw();
  EXPECT_EQ(Inked(before, idArea), 0);
  EXPECT_EQ(Inked(before, labelArea), 0);
  ZoomIn();
  const QImage after = Draw();
  EXPECT_GT(Inked(after, idArea), 0);
  EXPECT_GT(Inked(after, labelArea), 0);
}

TEST_F(MapRenderTest, BlackBackgroundDrawsWhiteOutlinesAndGrayObjects) {
  Square(20, 20, 80, 80);
  Node(ocJunction, "J1", 50, 10);
  // With this colour index, the background at (5, 5) must be black.
  Map().Options.ColorIndex = 5;
  Map().Options.SubcatchFillStyle = fsSolid;
  const QImage& image = Draw();
  EXPECT_EQ(image.pixel(5, 5), BLACK);
  EXPECT_EQ(image.pixel(20, 50), WHITE) << "subcatchment outline";
  EXPECT_EQ(image.pixel(30, 40), GRAY) << "unthemed fill";
  EXPECT_EQ(image.pixel(50, 90), GRAY) << "unthemed node";
  EXPECT_EQ(image.pixel(53, 90), WHITE) << "node border";
}

TEST_F(MapRenderTest, SubcatchmentWithoutOutlineWidthShowsOnlyItsCentroid) {
  Square(20, 20, 80, 80);
  Map().Options.SubcatchFillStyle = fsSolid;
  const QImage outlined = Draw();
  EXPECT_EQ(outlined.pixel(20, 50), BLACK);
  EXPECT_EQ(outlined.pixel(30, 40), BLACK) << "solid gray (black) fill";
  // With an outline width of zero, neither the ring nor the fill is drawn. Only an 11 x 11
  // centroid square remains around pixel (50, 50), hence 121 inked pixels.
  Map().Options.SubcatchLineSize = 0;
  const QImage& bare = Draw();
  EXPECT_EQ(bare.pixel(20, 50), WHITE);
  EXPECT_EQ(bare.pixel(30, 40), WHITE);
  EXPECT_EQ(bare.pixel(50, 50), BLACK) << "the centroid square";
  EXPECT_EQ(Inked(bare, QRect(45, 45, 11, 11)), 121);
}

TEST_F(MapRenderTest, LinkBorderWidensThePen) {
  Conduit(50);
  themes.ViewVar[LINKS] = 1;  // depth 1.5: green
  Map().Options.ShowLinkBorder = true;
  struct Case {
    int size, inner, outer;
  };
  // Each case gives the link size, the green pixels in one column across the line at pixel y 50,
  // and all inked pixels there. The border adds one pixel on each side, so outer is inner + 2.
  for (Case c : {Case{1, 1, 3}, Case{4, 3, 5}, Case{5, 6, 8}}) {
    Map().Options.LinkSize = c.size;
    const QImage& image = Draw();
    const QRect column(30, 30, 1, 40);
    EXPECT_EQ(CountPixels(image, column, [](QRgb px) { return px == GREEN; }), c.inner) << "size " << c.size;
    EXPECT_EQ(Inked(image, column), c.outer) << "size " << c.size;
  }
}

TEST_F(MapRenderTest, PumpSymbolAtTheSymbolZoomElseAnArrow) {
  p.AddLink(ocPump, "P1", &Node(ocJunction, "A", 10, 50), &Node(ocJunction, "B", 90, 50));
  Map().Options.SymbolZoom = 200;
  Map().Options.ArrowStyle = asOpen;
  Map().Options.ArrowSize = 10;
  // The pump circle's top, just above the link midpoint at pixel (50, 50), must be fully inked
  // only at the symbol zoom.
  const QRect circleTop(48, 47, 5, 2);
  const QImage arrow = Draw();
  EXPECT_EQ(Inked(arrow, circleTop), 0);
  EXPECT_GT(Inked(arrow, QRect(40, 44, 3, 4)), 0) << "an open arrow's barb";
  ZoomIn();
  const QImage pump = Draw();
  EXPECT_EQ(Inked(pump, circleTop), circleTop.width() * circleTop.height());
}

TEST_F(MapRenderTest, PartialRedrawTouchesOnlyItsArea) {
  TNode& node = Node(ocJunction, "J1", 20, 50);
  Draw();
  node.X = 80;
  // Only this rectangle is repainted, so the node appears at x 80 while its old image at x 20
  // stays until the full Redraw below.
  Map().RedrawArea(QRect(60, 30, 40, 40));
  const QImage& image = Map().Bitmap();
  EXPECT_EQ(image.pixel(20, 50), BLACK) << "the old place lies outside the redrawn area";
  EXPECT_EQ(image.pixel(80, 50), BLACK);
  Map().Redraw();
  EXPECT_EQ(Map().Bitmap().pixel(20, 50), WHITE);
}

TEST_F(MapRenderTest, OtherDevicesGetTheSameSymbols) {
  Square(20, 20, 80, 80).Props.Set(SUBCATCH_AREA_INDEX, "30");
  Node(ocJunction, "J1", 50, 10).Props.Set(NODE_INVERT_INDEX, "60");
  themes.ViewVar = {1, 1, 0};
  const QImage direct = Draw();
  // The image is not filled first, so its background at (5, 5) must come from DrawMap itself.
  QImage other(100, 100, QImage::Format_ARGB32_Premultiplied);
  {
    QPainter painter(&other);
    Map().DrawMap(painter, other.rect());
  }
  for (QPoint at : {QPoint(50, 90), QPoint(53, 90), QPoint(50, 50), QPoint(55, 55), QPoint(20, 50), QPoint(5, 5)})
    EXPECT_EQ(other.pixel(at), direct.pixel(at)) << at.x() << "," << at.y();
  // Hatch pixels are compared by count over one patch rather than pixel by pixel.
  EXPECT_EQ(CountPixels(other, QRect(25, 25, 20, 20), [](QRgb c) { return c == 0xFF00FFFF; }),
            CountPixels(direct, QRect(25, 25, 20, 20), [](QRgb c) { return c == 0xFF00FFFF; }))
      << "the same hatch";
}

TEST_F(MapRenderTest, BoundingRectangles) {
  TNode& a = Node(ocJunction, "A", 50, 50);
  Node(ocJunction, "B", 70, 50);
  p.AddLink(ocConduit, "C1", &a, p.NodeAt(ocJunction, 1));
  // A node at MISSING coordinates has no place on the map; the last check below expects its
  // rectangle far to the left of any window.
  Node(ocJunction, "Unplaced", MISSING, MISSING);
  const QRect node = Map().GetBoundingRect(ocJunction, 0);
  EXPECT_EQ(node.center(), QPoint(50, 50));
  EXPECT_EQ(node.width(), node.height());
  EXPECT_GT(node.width(), 2 * Map().Options.NodeSize);
  // Links span their points moved up-left by a and widened by 2a, with
  // a = max(4, arrow size) + link size.
  EXPECT_EQ(Map().GetBoundingRect(ocConduit, 0), QRect(QPoint(35, 35), QPoint(74, 54)));
  EXPECT_TRUE(Map().GetBoundingRect(ocJunction, 2).left() < -1000000) << "no place on the map";
}

TEST_F(MapRenderTest, BackdropPlacedAtTheTopLeftAndWashedOutAsWatermark) {
  const std::string file = test::ScratchFolder() + "fondo.png";
  QImage picture(50, 25, QImage::Format_RGB32);
  picture.fill(Qt::black);
  ASSERT_TRUE(picture.save(QString::fromStdString(file)));
  // The 50 x 25 picture is placed at the top left at one world unit per pixel, so it spans x 0 to
  // 50 and y 75 to 100.
  p.Backdrop.FileName = file;
  p.Backdrop.Visible = true;
  ASSERT_TRUE(Map().RedrawBackdrop());
  EXPECT_DOUBLE_EQ(p.Backdrop.LowerLeft.X, 0.0);
  EXPECT_DOUBLE_EQ(p.Backdrop.UpperRight.X, 50.0);
  EXPECT_DOUBLE_EQ(p.Backdrop.UpperRight.Y, 100.0);
  EXPECT_DOUBLE_EQ(p.Backdrop.LowerLeft.Y, 75.0);
  EXPECT_EQ(Draw().pixel(10, 10), BLACK);
  EXPECT_EQ(Map().Bitmap().pixel(60, 10), WHITE);

  p.Backdrop.Watermark = true;
  ASSERT_TRUE(Map().RedrawBackdrop());
  // The watermark lightens black to gray 178, while the white area outside the picture stays
  // white.
  EXPECT_EQ(Draw().pixel(10, 10), qRgb(178, 178, 178));
  EXPECT_EQ(Map().Bitmap().pixel(60, 10), WHITE);

  p.Backdrop.FileName = test::ScratchFolder() + "no-such-picture.png";
  // A file that cannot be loaded makes RedrawBackdrop fail, while a hidden backdrop succeeds
  // without loading anything.
  EXPECT_FALSE(Map().RedrawBackdrop());
  p.Backdrop.Visible = false;
  EXPECT_TRUE(Map().RedrawBackdrop()) << "nothing to do while hidden";
}

TEST_F(MapRenderTest, OutlinesShowOnlyRingsAndLinkPaths) {
  Square(20, 20, 40, 40);
  Conduit(70);
  QImage image(100, 100, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    // DrawOutlines paints onto the given painter in a single colour. The square spans pixels 20 to
    // 40 across and 60 to 80 down, and the conduit runs along pixel row 30.
    Map().DrawOutlines(painter, QColor(0xC0, 0xC0, 0xC0));
  }
  const QRgb silver = qRgb(0xC0, 0xC0, 0xC0);
  EXPECT_EQ(image.pixel(20, 70), silver) << "subcatchment ring";
  EXPECT_EQ(image.pixel(50, 30), silver) << "link path";
  EXPECT_EQ(image.pixel(30, 70), WHITE) << "no fill";
  // Pixel (10, 27) lies three rows above junction A at pixel (10, 30), where its symbol would be.
  EXPECT_EQ(image.pixel(10, 27), WHITE) << "no node symbols";
}

TEST_F(MapRenderTest, ObjectsReachingFarBeyondTheWindowAreClipped) {
  p.AddLink(ocConduit, "C1", &Node(ocJunction, "A", -1.0e12, 50), &Node(ocJunction, "B", 1.0e12, 50.2));
  Square(-1.0e9, -1.0e9, 1.0e9, 1.0e9).OutletNode = p.NodeAt(ocJunction, 0);
  Map().Options.SubcatchFillStyle = fsCrossHatch;
  // End points at 1e12 and a 2e9 wide subcatchment must still yield the visible link through pixel
  // (50, 50) at every zoom step up to MAXZOOMINDEX.
  for (int zoom = 0; zoom < MAXZOOMINDEX; ++zoom) {
    const QImage& image = Draw();
    EXPECT_EQ(image.pixel(50, 50), BLACK) << "the link crosses the window at zoom step " << zoom;
    ZoomIn();
  }
}

TEST_F(MapRenderTest, ValueLabelWithoutAValueIsDrawnToo) {
  Node(ocJunction, "J1", 50, 50);
  Map().Options.ShowNodeValues = true;
  const QRect below(50, 55, 50, 20);
  EXPECT_EQ(Inked(Draw(), below), 0) << "no theme, no value label";
  // A value theme with no results loaded still produces a value label below the node.
  themes.ViewVar[NODES] = 2;  // a result, and no results loaded: "#N/A"
  EXPECT_GT(Inked(Draw(), below), 0);
}

TEST_F(MapRenderTest, LongOutlinesDrawnWithTheirFirstThousandVertices) {
  TSubcatch& s = p.AddSubcatch("S1");
  // The first thousand vertices trace nearly a full circle of radius 10 around (20, 20), since
  // 1000 x 0.00628 is about 6.28 radians. The 1001st vertex jumps to (90, 90), which is pixel (90,
  // 10).
  for (int i = 0; i < 1000; ++i) s.Outline.Add(20 + 10 * std::cos(i * 0.00628), 20 + 10 * std::sin(i * 0.00628));
  s.Outline.Add(90, 90);
  s.X = 20;
  s.Y = 20;
  // The circle lies around pixel (20, 80), so the second check finds its ring inside pixels 25 to
  // 34 across and 75 to 84 down.
  EXPECT_EQ(Inked(Draw(), QRect(85, 8, 6, 6)), 0) << "the 1001st vertex is left out";
  EXPECT_GT(Inked(Map().Bitmap(), QRect(25, 75, 10, 10)), 0);
}
