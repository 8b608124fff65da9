// Membership of the map region used by group edits and deletes: plain and
// holed polygons, outlines that touch themselves, points on the outline,
// the whole map, and which objects of each kind a region holds.
#include <gtest/gtest.h>

#include <random>

#include "map/Ucoords.h"
#include "map/Uregion.h"
#include "model/Uglobals.h"
#include "model/Uproject.h"

using namespace nimb;

namespace {

struct TPointCase {
  double X, Y;
  bool Inside;
  const char* What;
};

// Checks each case in turn and, on a mismatch, reports the case's What text so the failing point
// can be told apart.
void ExpectMembership(const TMapRegion& region, std::initializer_list<TPointCase> cases) {
  for (const TPointCase& c : cases) EXPECT_EQ(region.Contains(c.X, c.Y), c.Inside) << c.What;
}

TEST(MapRegion, SquareWithItsOutlineCountingAsInside) {
  const TMapRegion square = TMapRegion::Polygon({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
  // Points on edges and corners count as inside; a point with a MISSING coordinate is outside.
  ExpectMembership(square, {{50, 50, true, "centre"},
                            {150, 50, false, "right of it"},
                            {50, -0.001, false, "just below"},
                            {100, 50, true, "on the right edge"},
                            {0, 0, true, "on a corner"},
                            {50, 100, true, "on the top edge"},
                            {MISSING, 50, false, "no position"}});
}

// An outline that runs along a cut into an inner ring and back encloses a hole.
TEST(MapRegion, PolygonWithAHole) {
  // The outline runs in along y = 50 from x = 100 to 60, goes round the inner square 40..60 and
  // comes back out the same way, so the cut is traversed twice.
  const TMapRegion holed = TMapRegion::Polygon({{0, 0},
                                                {100, 0},
                                                {100, 50},
                                                {60, 50},
                                                {60, 40},
                                                {40, 40},
                                                {40, 60},
                                                {60, 60},
                                                {60, 50},
                                                {100, 50},
                                                {100, 100},
                                                {0, 100}});
  // Points on the cut or on the inner ring lie on the outline and so count as inside, while the
  // open square between 40 and 60 is excluded.
  ExpectMembership(holed, {{20, 20, true, "in the ring"},
                           {80, 80, true, "in the ring past the cut"},
                           {50, 50, false, "in the hole"},
                           {45, 55, false, "in the hole near its corner"},
                           {40, 50, true, "on the hole's edge"},
                           {80, 50, true, "on the cut"},
                           {150, 50, false, "outside"}});
}

// Two triangles meeting at one vertex of the outline.
TEST(MapRegion, OutlineTouchingItself) {
  const TMapRegion bowtie = TMapRegion::Polygon({{0, 0}, {50, 50}, {100, 0}, {100, 100}, {50, 50}, {0, 100}});
  // The repeated vertex (50, 50) is on the outline and so inside, while points straight below and
  // above it fall between the lobes.
  ExpectMembership(bowtie, {{20, 50, true, "left lobe"},
                            {80, 50, true, "right lobe"},
                            {50, 20, false, "below the touching point"},
                            {50, 80, false, "above the touching point"},
                            {50, 50, true, "the touching point"}});
  // An outline that crosses itself: the two lobes are inside, the gaps
  // between them outside.
  const TMapRegion crossing = TMapRegion::Polygon({{0, 0}, {100, 100}, {100, 0}, {0, 100}});
  ExpectMembership(crossing, {{10, 50, true, "left triangle"},
                              {90, 50, true, "right triangle"},
                              {50, 10, false, "bottom, between the lobes"}});
}

TEST(MapRegion, WholeMapAndNoRegion) {
  // A default region is unset and contains nothing, not even the origin.
  EXPECT_FALSE(TMapRegion().IsSet());
  EXPECT_FALSE(TMapRegion().Contains(0, 0));
  // Fewer than three points leave the polygon unset rather than making an empty region.
  EXPECT_FALSE(TMapRegion::Polygon({{0, 0}, {1, 1}}).IsSet()) << "two points enclose nothing";
  const TMapRegion all = TMapRegion::Everything();
  EXPECT_TRUE(all.IsSet());
  EXPECT_TRUE(all.Contains(1.0e9, -1.0e9));
  EXPECT_TRUE(all.Contains(MISSING, MISSING)) << "on screen or not, placed or not";
}

struct RegionObjects : ::testing::Test {
  // Globals and the project are reset before each test, so object indices start from 0 in every
  // test.
  void SetUp() override {
    ResetGlobals();
    p.ClearAll();
    p.SetDefaultProps();
  }
  // Adds a junction and places it; the reference is returned so links can use it as an end node.
  TNode& Node(const char* id, double x, double y) {
    TNode& n = p.AddNode(ocJunction, id);
    n.X = x;
    n.Y = y;
    return n;
  }
  TProject p;
  TMapIndex index;
};

TEST_F(RegionObjects, EachKindByItsPlace) {
  TNode& in1 = Node("In1", 10, 10);
  TNode& out = Node("Out", 200, 10);
  TNode& in2 = Node("In2", 90, 90);
  // Index 3 has no position, so only Everything picks it up.
  p.AddNode(ocJunction, "Unplaced");
  // Both has both ends inside the square; Half runs from In1 to Out at x = 200, so only index 0
  // qualifies.
  p.AddLink(ocConduit, "Both", &in1, &in2);
  p.AddLink(ocConduit, "Half", &in1, &out);
  TSubcatch& s1 = p.AddSubcatch("Centroid-in");
  for (TWorldPoint v : std::vector<TWorldPoint>{{50, 50}, {300, 50}, {300, 60}, {50, 60}}) s1.Outline.Add(v.X, v.Y);
  UpdateCentroid(s1);  // (175, 55): outside although the outline reaches in
  TSubcatch& s2 = p.AddSubcatch("Small");
  // This outline lies inside the square; it is the subcatchment index 1 expected below.
  s2.Outline.Add(40, 40);
  UpdateCentroid(s2);
  TMapLabel& label = p.AddLabel("Nota");
  label.X = 100;
  label.Y = 100;  // on the corner

  const TMapRegion square = TMapRegion::Polygon({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
  const TRegionObjects inside = ObjectsInRegion(p, index, square, {ocJunction, ocConduit, ocSubcatch, ocMapLabel});
  // Junctions come back as ascending indices within their category list: In1 is 0 and In2 is 2,
  // while Out and Unplaced are left out.
  EXPECT_EQ(inside[ocJunction], (std::vector<int>{0, 2}));
  EXPECT_EQ(inside[ocConduit], (std::vector<int>{0})) << "a conduit needs both ends";
  EXPECT_EQ(inside[ocSubcatch], (std::vector<int>{1})) << "by the centroid";
  EXPECT_EQ(inside[ocMapLabel], (std::vector<int>{0}));
  EXPECT_TRUE(inside[ocOutfall].empty()) << "not asked for";
  EXPECT_EQ(ObjectsInRegion(p, index, TMapRegion::Everything(), {ocJunction})[ocJunction],
            (std::vector<int>{0, 1, 2, 3}));
  EXPECT_TRUE(ObjectsInRegion(p, index, TMapRegion(), {ocJunction})[ocJunction].empty());
}

TEST_F(RegionObjects, TheIndexAgreesWithATestOfEveryObject) {
  // A fixed seed keeps the 2000 node positions and the 20 outlines the same on every run.
  std::mt19937 random(3);
  std::uniform_real_distribution<double> coord(0.0, 1000.0);
  for (int i = 0; i < 2000; ++i) Node(("N" + std::to_string(i)).c_str(), coord(random), coord(random));
  for (int trial = 0; trial < 20; ++trial) {
    std::vector<TWorldPoint> outline;
    // Outlines have 3 to 10 random vertices (3 + trial % 8) and may cross themselves.
    for (int k = 0; k < 3 + trial % 8; ++k) outline.push_back({coord(random), coord(random)});
    const TMapRegion region = TMapRegion::Polygon(outline);
    std::vector<int> expected;
    // The expected list tests every junction directly with Contains, in list order, so the indexed
    // search must find the same set in the same order.
    for (int i = 0; i < p.Lists[ocJunction].Count(); ++i)
      if (region.Contains(p.NodeAt(ocJunction, i)->X, p.NodeAt(ocJunction, i)->Y)) expected.push_back(i);
    EXPECT_EQ(ObjectsInRegion(p, index, region, {ocJunction})[ocJunction], expected);
  }
}

}  // namespace
