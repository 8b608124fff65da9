/*
 * Checks how TMapView turns world coordinates into window pixels and back. Resize and
 * SetDimensions set BaseScale, the world units per pixel that fit the whole extent. ZoomIn,
 * ZoomAbout, ZoomOut and FullExtent move ZoomIndex through the ZoomState entries, while Pan shifts
 * only OffsetX and OffsetY. Pixel y grows downward while world y grows upward, and measurements
 * and label positions go through the same conversions.
 */
#include <gtest/gtest.h>

#include "map/Umap.h"
#include "model/Uglobals.h"
#include "model/Urecords.h"

using namespace nimb;

namespace {

// A 500 x 400 window on the default 10000 x 10000 extent: 25 units per pixel.
struct MapViewTest : ::testing::Test {
  // 10000 / 400 = 25 is larger than 10000 / 500 = 20, so 25 is kept and the extent fits both ways:
  // its 10000 units span 400 of the 500 pixels across, leaving 50 on each side.
  MapViewTest() { view.Resize({0, 0, 500, 400}); }
  TMapView view;
};

}  // namespace

TEST_F(MapViewTest, FullExtentFitsTheWindowAndCentresTheMap) {
  EXPECT_DOUBLE_EQ(view.BaseScale, 25);
  EXPECT_EQ(view.GetX(5000), 250);
  EXPECT_EQ(view.GetY(5000), 200);
  // World y 0, the bottom of the extent, lands on the window's bottom row.
  EXPECT_EQ(view.GetY(0), 400);
  EXPECT_DOUBLE_EQ(view.GetXcoord(250), 5000);
  EXPECT_DOUBLE_EQ(view.GetYcoord(0), 10000);
  EXPECT_EQ(view.ZoomLevel, 100);
  EXPECT_EQ(view.PointOf(MISSING, 10), NULL_POINT);
  EXPECT_EQ(view.PointOf(10, MISSING), NULL_POINT);
}

TEST_F(MapViewTest, ReversedCornersStillGiveAPositiveScale) {
  TMapDimensions dims;
  dims.LowerLeft = {10000, 10000};
  dims.UpperRight = {0, 0};
  view.SetDimensions(dims);
  // Swapped corners still give 25 units per pixel, so width and height are taken as positive.
  EXPECT_DOUBLE_EQ(view.BaseScale, 25);
  EXPECT_EQ(view.GetX(5000), 250);
}

TEST_F(MapViewTest, ADegenerateExtentStillGivesAUsableView) {
  TMapDimensions dims;
  dims.LowerLeft = dims.UpperRight = {300, 700};
  view.SetDimensions(dims);
  EXPECT_GT(view.BaseScale, 0);
  // A zero-size extent is drawn at the window centre (250, 200).
  EXPECT_EQ(view.GetX(300), 250);
  EXPECT_EQ(view.GetY(700), 200);
  view.ZoomIn({0, 0, 0, 0});
  EXPECT_EQ(view.ZoomIndex, 1);
  TMapView tiny;
  tiny.Resize({0, 0, 0, 0});  // a window without area
  EXPECT_GT(tiny.BaseScale, 0);
}

TEST_F(MapViewTest, AClickDoublesTheMagnificationAndCentresOnIt) {
  const double x = view.GetXcoord(100), y = view.GetYcoord(100);
  view.ZoomIn({100, 100, 100, 100});
  EXPECT_EQ(view.ZoomIndex, 1);
  EXPECT_EQ(view.ZoomLevel, 200);
  // A click halves the units per pixel, 25 * 0.5 = 12.5, and ZoomLevel goes from 100 to 200.
  EXPECT_DOUBLE_EQ(view.ScaleX, 12.5);
  EXPECT_NEAR(view.GetXcoord(250), x, view.ScaleX);
  EXPECT_NEAR(view.GetYcoord(200), y, view.ScaleY);
}

TEST_F(MapViewTest, ARectangleSetsTheFactorByItsLargerSide) {
  view.ZoomIn({300, 300, 200, 200});  // drawn backwards: normalised
  // Normalised to 200..300, the rectangle is 100 x 100 pixels; 100 / 500 = 0.2 and 100 / 400 =
  // 0.25, the larger ratio becomes the factor, and 100 / 0.25 gives ZoomLevel 400.
  EXPECT_DOUBLE_EQ(view.ZoomState[1].ZoomFactor, 0.25);
  EXPECT_EQ(view.ZoomLevel, 400);
  EXPECT_DOUBLE_EQ(view.ZoomState[1].Xcenter, view.GetXcoord(250));
}

TEST_F(MapViewTest, ZoomingInStopsAtTheTenthLevel) {
  for (int i = 0; i < 10; ++i) {
    EXPECT_TRUE(view.CanZoomIn());
    view.ZoomIn({250, 200, 250, 200});
  }
  EXPECT_EQ(view.ZoomIndex, 10);
  EXPECT_FALSE(view.CanZoomIn());
  const double scale = view.ScaleX;
  view.ZoomIn({250, 200, 250, 200});
  EXPECT_EQ(view.ZoomIndex, 10);
  EXPECT_DOUBLE_EQ(view.ScaleX, scale);
}

TEST_F(MapViewTest, ZoomingOutReturnsToThePreviousFactorKeepingThePannedCentre) {
  EXPECT_FALSE(view.CanZoomOut());
  view.ZoomOut();
  EXPECT_EQ(view.ZoomIndex, 0);
  view.ZoomIn({125, 100, 375, 300});
  view.ZoomIn({125, 100, 375, 300});
  view.Pan(-40, 0);  // the view moves right by 40 pixels
  const double centreX = view.GetXcoord(250);
  // ZoomOut restores the previous factor (ScaleX 12.5) but keeps the centre as panned, not the
  // centre stored when zooming in.
  view.ZoomOut();
  EXPECT_EQ(view.ZoomIndex, 1);
  EXPECT_DOUBLE_EQ(view.ScaleX, 12.5);
  EXPECT_NEAR(view.GetXcoord(250), centreX, 1e-9);
  view.FullExtent();
  EXPECT_EQ(view.ZoomIndex, 0);
  EXPECT_DOUBLE_EQ(view.GetXcoord(250), 5000);
}

TEST_F(MapViewTest, PanningMovesOnlyTheOffsetsUntilTheNextRescale) {
  view.ZoomIn({250, 200, 250, 200});
  const double offsetX = view.OffsetX, offsetY = view.OffsetY;
  view.Pan(10, -20);
  // A y move of -20 pixels subtracts 20 * ScaleY because world y runs opposite to pixel y.
  EXPECT_DOUBLE_EQ(view.OffsetX, offsetX - 10 * view.ScaleX);
  EXPECT_DOUBLE_EQ(view.OffsetY, offsetY - 20 * view.ScaleY);
  // Resize recomputes the offsets from the stored zoom state, so the pan is dropped.
  view.Resize({0, 0, 500, 400});
  EXPECT_DOUBLE_EQ(view.OffsetX, offsetX);
  EXPECT_DOUBLE_EQ(view.OffsetY, offsetY);
}

TEST_F(MapViewTest, MeasuresInProjectUnits) {
  TMapDimensions dims = view.Dimensions();
  dims.Units = muMeters;
  UpdateMapUnits(dims, SI);
  view.SetDimensions(dims);
  // At 25 m per pixel, the 4 + 3 = 7 pixel path measures 7 * 25 = 175.
  EXPECT_DOUBLE_EQ(view.MeasuredLength({{0, 0}, {4, 0}, {4, 3}}), 175);
  // 40 x 40 pixels = 1000 m x 1000 m = 100 ha
  EXPECT_NEAR(view.MeasuredArea({{0, 0}, {40, 0}, {40, 40}, {0, 40}, {0, 0}}), 100, 1e-9);
  EXPECT_DOUBLE_EQ(view.MeasuredArea({{0, 0}, {40, 0}}), 0);
}

TEST_F(MapViewTest, AnAnchoredLabelKeepsItsPixelDistanceFromItsNodeWhenZoomed) {
  TNode node;
  node.X = 5000;
  node.Y = 5000;
  TMapLabel label;
  label.X = 5250;  // 10 pixels right of and 4 above the node at full extent
  label.Y = 5100;
  label.Anchor = &node;
  // 250 / 25 = 10 pixels right and 100 / 25 = 4 up turn the node's (250, 200) into (260, 196).
  EXPECT_EQ(view.LabelPosition(label), (TPixelPoint{260, 196}));
  view.ZoomIn({200, 150, 300, 250});
  const TPixelPoint nodeAt = view.PointOf(node.X, node.Y);
  EXPECT_EQ(view.LabelPosition(label), (TPixelPoint{nodeAt.X + 10, nodeAt.Y - 4}));
  // A drag to 20 and 8 pixels off the node stores 20 * 25 = 500 and -8 * 25 = -200: the offset is
  // converted at the full-extent scale, not the zoomed one.
  TWorldPoint moved = view.LabelPositionFromPixel(label, nodeAt.X + 20, nodeAt.Y + 8);
  EXPECT_DOUBLE_EQ(moved.X, 5500);
  EXPECT_DOUBLE_EQ(moved.Y, 4800);

  TMapLabel free = label;
  free.Anchor = nullptr;
  EXPECT_EQ(view.LabelPosition(free), view.PointOf(label.X, label.Y));
  TWorldPoint plain = view.LabelPositionFromPixel(free, 100, 100);
  EXPECT_DOUBLE_EQ(plain.X, view.GetXcoord(100));
  node.X = MISSING;  // an anchor without a position is ignored
  EXPECT_EQ(view.LabelPosition(label), view.PointOf(label.X, label.Y));
}

TEST_F(MapViewTest, TheWheelZoomKeepsThePointUnderThePointer) {
  const double x = view.GetXcoord(100), y = view.GetYcoord(300);
  view.ZoomAbout(100, 300, true);
  EXPECT_EQ(view.ZoomLevel, 200);
  EXPECT_NEAR(view.GetXcoord(100), x, 1e-9);
  EXPECT_NEAR(view.GetYcoord(300), y, 1e-9);
  view.ZoomAbout(100, 300, true);
  EXPECT_EQ(view.ZoomLevel, 400);
  view.ZoomAbout(400, 50, false);
  EXPECT_EQ(view.ZoomLevel, 200);
  const double x2 = view.GetXcoord(400), y2 = view.GetYcoord(50);
  view.ZoomAbout(400, 50, true);
  view.ZoomAbout(400, 50, false);
  EXPECT_NEAR(view.GetXcoord(400), x2, 1e-9);
  EXPECT_NEAR(view.GetYcoord(50), y2, 1e-9);
  // Out to the full extent: the map is centred again whatever the pointer.
  view.ZoomAbout(0, 0, false);
  EXPECT_EQ(view.ZoomIndex, 0);
  EXPECT_EQ(view.GetX(5000), 250);
  view.ZoomAbout(0, 0, false);
  EXPECT_EQ(view.ZoomIndex, 0);
  for (int k = 0; k < 12; ++k) view.ZoomAbout(250, 200, true);
  EXPECT_EQ(view.ZoomIndex, MAXZOOMINDEX);
}
