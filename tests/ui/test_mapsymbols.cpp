// Pixel geometry of the map symbols: where a link's symbol and labels go
// and the points of arrows and pump bodies.
#include <gtest/gtest.h>

#include <vector>

#include "map/Umapsymbols.h"

using namespace nimb;

TEST(MapSymbols, MiddleSegmentOfALink) {
  const TPixelPoint a{0, 0}, v1{10, 0}, v2{20, 0}, v3{30, 0}, b{40, 0};
  struct Case {
    std::vector<TPixelPoint> path;
    TPixelPoint p1, p2;
  };
  const std::vector<Case> cases = {
      {{a, b}, a, b},                  // no bend: the two end nodes
      {{a, v1, b}, a, v1},             // one bend: the first node and the bend
      {{a, v1, v2, b}, v1, v2},        // bends 1 and 2
      {{a, v1, v2, v3, b}, v1, v2},    // n = 3: bend n div 2 and its successor
  };
  for (const Case& c : cases) {
    const TSegment s = MiddleSegment(c.path);
    EXPECT_EQ(s.P1, c.p1) << c.path.size();
    EXPECT_EQ(s.P2, c.p2) << c.path.size();
  }
}

TEST(MapSymbols, ArrowBarbsTrailTheTip) {
  struct Case {
    TPixelPoint from, to;
    TPixelPoint b1, b2;
  };
  // Tip at (50, 50), size 10, spread 0.5.
  const std::vector<Case> cases = {
      {{0, 50}, {100, 50}, {40, 45}, {40, 55}},   // to the right
      {{100, 50}, {0, 50}, {60, 55}, {60, 45}},   // to the left
      {{50, 0}, {50, 100}, {55, 40}, {45, 40}},   // downward on screen
  };
  for (const Case& c : cases) {
    const TArrowHead head = ArrowHead({50, 50}, DirectionOf(c.from, c.to), 10, 0.5);
    EXPECT_EQ(head.Tip, (TPixelPoint{50, 50}));
    EXPECT_EQ(head.B1, c.b1) << c.to.X << "," << c.to.Y;
    EXPECT_EQ(head.B2, c.b2) << c.to.X << "," << c.to.Y;
  }
  EXPECT_EQ(FancyArrowPoint({50, 50}, DirectionOf({0, 50}, {100, 50}), 10), (TPixelPoint{57, 50}));
}

TEST(MapSymbols, PumpBodyLiesOnOneSideOfTheLink) {
  const auto right = PumpBody({50, 50}, {{0, 50}, {100, 50}}, 5);
  EXPECT_EQ(right[1], (TPixelPoint{60, 50}));
  EXPECT_EQ(right[2], (TPixelPoint{60, 45}));
  EXPECT_EQ(right[3], (TPixelPoint{50, 45}));
  const auto left = PumpBody({50, 50}, {{100, 50}, {0, 50}}, 5);
  EXPECT_EQ(left[1], (TPixelPoint{40, 50}));
  EXPECT_EQ(left[2], (TPixelPoint{40, 45})) << "drawn on the upper side whichever way the link runs";
}

TEST(MapSymbols, LinkLabelPlacement) {
  const int offset = 3, width = 20, th = 10;
  struct Case {
    TSegment segment;
    TPixelPoint id, value;
  };
  const std::vector<Case> cases = {
      // Nearly horizontal: ID centred above, value centred below.
      {{{0, 50}, {100, 52}}, {40, 38}, {40, 54}},
      // P1 left of and above P2: ID left and below, value right and above.
      {{{0, 0}, {100, 100}}, {27, 53}, {53, 37}},
      // P1 left of and below P2: ID left and above, value right and below.
      {{{0, 100}, {100, 0}}, {27, 37}, {53, 53}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LinkIdPosition(c.segment, offset, width, th), c.id) << c.segment.P2.Y;
    EXPECT_EQ(LinkValuePosition(c.segment, offset, width, th), c.value) << c.segment.P2.Y;
  }
}

TEST(MapSymbols, ClippingRectangles) {
  EXPECT_EQ(NodeBounds({10, 20}, 4).Left, 6);
  EXPECT_EQ(NodeBounds({10, 20}, 4).Right, 15);
  const TPixelRect span = SpanBounds({{10, 10}, {30, 20}}, 2);
  EXPECT_EQ(span.Left, 4);
  EXPECT_EQ(span.Top, 4);
  EXPECT_EQ(span.Right, 32);
  EXPECT_EQ(span.Bottom, 22);
  EXPECT_TRUE(Intersects({0, 0, 10, 10}, {9, 9, 20, 20}));
  EXPECT_FALSE(Intersects({0, 0, 10, 10}, {10, 0, 20, 10}));
  EXPECT_FALSE(Intersects(SpanBounds({}, 2), {0, 0, 100, 100}));
}
