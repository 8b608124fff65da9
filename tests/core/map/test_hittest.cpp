// Hit-testing the map: the segment test, the order in which kinds are
// tested, show options, and the spatial index against a test of every
// object, also after objects moved.
#include <gtest/gtest.h>

#include <random>

#include "editing/Uedit.h"
#include "editing/Uundo.h"
#include "map/Ucoords.h"
#include "map/Uhittest.h"
#include "map/Umapsymbols.h"
#include "model/Uglobals.h"
#include "model/Uproject.h"

using namespace nimb;

namespace {

// One segment A-B in pixels, a probe point P, and whether P should count as a hit.
struct TSegmentCase {
  TPixelPoint A, B, P;
  bool Hit;
};

// A horizontal conduit from (100,100) to (200,100), a vertical one, and
// degenerate and diagonal cases.
const TSegmentCase SegmentCases[] = {
    {{100, 100}, {200, 100}, {150, 104}, true},   // 4 pixels off
    {{100, 100}, {200, 100}, {150, 96}, true},
    {{100, 100}, {200, 100}, {150, 105}, true},   // at the tolerance
    {{100, 100}, {200, 100}, {150, 106}, false},  // 6 pixels off
    {{100, 100}, {200, 100}, {201, 100}, false},  // beyond the end
    {{100, 100}, {200, 100}, {99, 100}, false},   // before the start
    {{200, 100}, {100, 100}, {100, 100}, true},   // either direction, end included
    {{100, 100}, {100, 200}, {104, 150}, true},
    {{100, 100}, {100, 200}, {106, 150}, false},
    {{100, 100}, {100, 200}, {100, 201}, false},
    {{100, 100}, {100, 100}, {100, 100}, false},  // zero length
    {{0, 0}, {100, 100}, {50, 53}, true},         // across the main axis 3 px
    {{0, 0}, {100, 100}, {50, 57}, false},
};

// The diagonal cases show how the offset is measured. (50, 57) lies only 7/√2 ≈ 4.95 px from the
// line at right angles, yet it misses. The offset is therefore taken across the segment's main
// axis, where it is 7 px.
TEST(SegmentHit, WithinToleranceAcrossAndWithinSpanAlong) {
  for (const TSegmentCase& c : SegmentCases) {
    SCOPED_TRACE(testing::Message() << c.A.X << "," << c.A.Y << " " << c.B.X << "," << c.B.Y << " p " << c.P.X
                                    << "," << c.P.Y);
    EXPECT_EQ(SegmentHit(c.A, c.B, c.P, LINK_HIT_TOLERANCE), c.Hit);
  }
}

// One world unit per pixel: world (x, y) is pixel (x, 1000 - y).
struct HitTestFixture : ::testing::Test {
  void SetUp() override {
    ResetGlobals();
    p.ClearAll();
    p.SetDefaultProps();
    p.MapDimensions.LowerLeft = {0, 0};
    p.MapDimensions.UpperRight = {1000, 1000};
    // The view takes the map's dimensions before it is sized to the 1000 × 1000 pixel window.
    view.SetDimensions(p.MapDimensions);
    view.Resize({0, 0, 1000, 1000});
  }
  TNode& Node(int cat, const char* id, double x, double y) {
    TNode& n = p.AddNode(cat, id);
    n.X = x;
    n.Y = y;
    return n;
  }
  TMapHitTest Hit() {
    // A fresh hit test is built on each call, so changes to the options and to LabelRects apply at
    // once. Label rectangles are looked up by label index, and at() throws for a label with no
    // rectangle.
    return TMapHitTest(p, view, options, index, [this](int i) { return LabelRects.at(static_cast<std::size_t>(i)); });
  }
  // A single probe at a pixel, returning the first object hit or an invalid item.
  TMapItem At(int x, int y) { return Hit().ObjectAt({x, y}); }

  TProject p;
  TMapView view;
  TMapOptions options;
  TMapIndex index;
  std::vector<TPixelRect> LabelRects;
};

TEST_F(HitTestFixture, KindsAreTestedInOrderAndTheFirstHitWins) {
  TNode& a = Node(ocJunction, "A", 100, 900);
  TNode& b = Node(ocJunction, "B", 300, 900);
  Node(ocStorage, "S", 300, 900);  // on top of B
  p.AddLink(ocConduit, "C1", &a, &b);
  p.AddLink(ocPump, "P1", &a, &b);  // the same path as C1
  TSubcatch& s = p.AddSubcatch("S1");
  for (TWorldPoint v : std::vector<TWorldPoint>{{500, 500}, {700, 500}, {700, 700}, {500, 700}}) s.Outline.Add(v.X, v.Y);
  UpdateCentroid(s);
  TRaingage& g = p.AddRaingage("G1");
  g.X = 800;
  g.Y = 200;
  TMapLabel& label = p.AddLabel("Nota");
  label.X = 150;
  label.Y = 905;
  // Label world (150, 905) is pixel (150, 95). Its rectangle 150..190 × 95..110 covers the probe
  // (160, 100), which also lies on C1.
  LabelRects = {{150, 95, 190, 110}};

  EXPECT_EQ(At(100, 100), (TMapItem{ocJunction, 0})) << "a node on a link";
  EXPECT_EQ(At(300, 100), (TMapItem{ocStorage, 0})) << "storage units before junctions";
  EXPECT_EQ(At(160, 100), (TMapItem{ocMapLabel, 0})) << "labels before links";
  EXPECT_EQ(At(250, 104), (TMapItem{ocConduit, 0})) << "conduits first, 4 pixels off";
  EXPECT_FALSE(At(250, 106).Valid()) << "6 pixels off";
  // The centroid of the square, world (600, 600), is pixel (600, 400).
  EXPECT_EQ(At(600, 400), (TMapItem{ocSubcatch, 0})) << "the centroid square";
  EXPECT_FALSE(At(520, 480).Valid()) << "inside the polygon, away from the centroid";
  EXPECT_EQ(At(800, 800), (TMapItem{ocRainGage, 0}));
  const TPixelRect glyph = GageRect({800, 800});
  // The gage glyph's right and bottom edges are exclusive: one pixel inside hits and the edge
  // itself misses.
  EXPECT_EQ(At(glyph.Right - 1, glyph.Bottom - 1), (TMapItem{ocRainGage, 0}));
  EXPECT_FALSE(At(glyph.Right, glyph.Bottom).Valid());
  // A node square runs from X - s to X + s inclusive.
  EXPECT_EQ(At(100 + options.NodeSize, 100 - options.NodeSize), (TMapItem{ocJunction, 0}));

  options.ShowNodes = false;
  // With nodes hidden, the probe at node A falls through to the conduit that starts there.
  EXPECT_EQ(At(100, 100), (TMapItem{ocConduit, 0})) << "hidden nodes are not hit";
  EXPECT_FALSE(Hit().NodeAt({100, 100}).Valid());
  options.ShowLinks = false;
  options.ShowLabels = false;
  EXPECT_FALSE(At(160, 100).Valid());
  options.ShowLinks = true;
  // ShapeAt returns subcatchments and links, and it still finds both with nodes hidden.
  EXPECT_EQ(Hit().ShapeAt({600, 400}), (TMapItem{ocSubcatch, 0}));
  EXPECT_EQ(Hit().ShapeAt({200, 100}), (TMapItem{ocConduit, 0}));
}

TEST_F(HitTestFixture, ObjectsWithoutAPlaceAreNeverHit) {
  TNode& a = Node(ocJunction, "A", 100, 900);
  TNode& b = p.AddNode(ocJunction, "B");  // no coordinates
  p.AddLink(ocConduit, "C1", &a, &b);
  p.AddRaingage("G1");
  p.AddSubcatch("S1");
  EXPECT_EQ(At(100, 100), (TMapItem{ocJunction, 0}));
  // The link to an unplaced node is never hit, and neither are the gage and subcatchment. Pixel
  // (0, 1000) is world (0, 0).
  EXPECT_FALSE(At(110, 100).Valid());
  EXPECT_FALSE(At(0, 1000).Valid());
}

// Many objects on a small map, tested through the index and one by one in
// the hit order; then half the nodes move through the edit history and the
// index follows.
TEST_F(HitTestFixture, TheIndexFindsWhatATestOfEveryObjectFinds) {
  // The fixed seed makes every run place and probe the same objects.
  std::mt19937 random(7);
  std::uniform_real_distribution<double> coord(0.0, 1000.0);
  std::vector<TNode*> nodes;
  const int kinds[] = {ocJunction, ocOutfall, ocDivider, ocStorage};
  for (int i = 0; i < 400; ++i)
    nodes.push_back(&Node(kinds[i % 4], ("N" + std::to_string(i)).c_str(), coord(random), coord(random)));
  for (int i = 0; i < 300; ++i) {
    // Link kinds cycle through the five categories counted from ocConduit, and both ends are drawn
    // at random.
    TLink& link = p.AddLink(ocConduit + i % 5, "L" + std::to_string(i), nodes[random() % nodes.size()],
                            nodes[random() % nodes.size()]);
    if (i % 3 == 0) link.Vertices.Add(coord(random), coord(random));
  }
  for (int i = 0; i < 100; ++i) {
    TSubcatch& s = p.AddSubcatch("S" + std::to_string(i));
    const double x = coord(random), y = coord(random);
    for (TWorldPoint v : std::vector<TWorldPoint>{{x, y}, {x + 30, y}, {x + 30, y + 30}}) s.Outline.Add(v.X, v.Y);
    UpdateCentroid(s);
    // Every other subcatchment drains to a node, so moving that node also affects its outlet line.
    if (i % 2 == 0) s.OutletNode = nodes[static_cast<std::size_t>(i)];
  }
  for (int i = 0; i < 50; ++i) {
    TRaingage& g = p.AddRaingage("G" + std::to_string(i));
    g.X = coord(random);
    g.Y = coord(random);
  }

  // The reference result tests every object one by one in the order the first test showed, with
  // storage units first and rain gages last, and the first hit wins.
  auto brute = [&](TPixelPoint at) {
    TMapHitTest hit = Hit();
    const int order[] = {ocStorage, ocDivider, ocOutfall, ocJunction, ocConduit, ocPump, ocOrifice,
                         ocWeir,    ocOutlet,  ocSubcatch, ocRainGage};
    for (int cat : order)
      for (int i = 0; i < p.Lists[cat].Count(); ++i)
        if (hit.Hits({cat, i}, at)) return TMapItem{cat, i};
    return TMapItem{};
  };
  auto compare = [&] {
    int hits = 0;
    for (int k = 0; k < 1500; ++k) {
      const TPixelPoint at{static_cast<int>(random() % 1000), static_cast<int>(random() % 1000)};
      const TMapItem expected = brute(at);
      hits += expected.Valid() ? 1 : 0;
      // ASSERT_EQ inside the lambda stops only the current compare on the first mismatch.
      ASSERT_EQ(Hit().ObjectAt(at), expected) << at.X << "," << at.Y;
    }
    EXPECT_GT(hits, 150) << "the sample hits objects often enough to mean something";
  };
  compare();

  TEditHistory history(p);
  TWorldBox touched;
  // Every second node moves in its own committed transaction. The index is then updated for that
  // node alone, and the reported boxes are gathered.
  for (std::size_t i = 0; i < nodes.size(); i += 2) {
    const int cat = nodes[i]->Kind;
    TEditTransaction tx(history, "Mover");
    MoveObject(tx, cat, p.Lists[cat].IndexOfObject(nodes[i]), coord(random), coord(random));
    tx.Commit();
    TWorldBox box;
    ASSERT_TRUE(index.Update(p, {{cat, nodes[i]}}, box));
    touched.Include(box);
  }
  EXPECT_FALSE(touched.Empty());
  compare();
  // Undo reverts only the last transaction, which moved nodes[398], so only that node needs a new
  // update in the index.
  history.Undo();
  TWorldBox box;
  ASSERT_TRUE(index.Update(p, {{nodes[398]->Kind, nodes[398]}}, box));
  compare();
}

TEST_F(HitTestFixture, AnUpdateReportsWhereTheObjectAndItsLinksWereAndAre) {
  TNode& a = Node(ocJunction, "A", 100, 100);
  TNode& b = Node(ocJunction, "B", 200, 100);
  TNode& c = Node(ocJunction, "C", 900, 900);
  p.AddLink(ocConduit, "C1", &a, &b);
  TSubcatch& s = p.AddSubcatch("S1");
  s.Outline.Add(150, 300);
  UpdateCentroid(s);
  s.OutletNode = &a;
  index.Build(p);
  a.X = 50;
  a.Y = 20;
  TWorldBox touched;
  // The box covers A's old place (100, 100) and new place (50, 20), link C1's far end at X 200,
  // and the centroid at Y 300 of the subcatchment draining to A.
  ASSERT_TRUE(index.Update(p, {{ocJunction, &a}}, touched));
  EXPECT_DOUBLE_EQ(touched.Xmin, 50);
  EXPECT_DOUBLE_EQ(touched.Ymin, 20);
  EXPECT_DOUBLE_EQ(touched.Xmax, 200) << "the link's far end";
  EXPECT_DOUBLE_EQ(touched.Ymax, 300) << "the subcatchment draining to it";
  std::vector<TMapItem> found;
  // The query box is in world units and finds only node C at (900, 900), index 2.
  index.Query({800, 800, 1000, 1000}, found);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0], (TMapItem{ocJunction, 2}));

  // An object that left its list cannot be updated: the index asks to be rebuilt.
  TEditHistory history(p);
  // After the delete, C is no longer in its list, so updating the index with it fails and leaves
  // the index unbuilt until Ensure rebuilds it.
  DeleteObject(history, ocJunction, 2);
  TWorldBox box;
  EXPECT_FALSE(index.Update(p, {{ocJunction, &c}}, box));
  EXPECT_FALSE(index.IsBuilt());
  index.Ensure(p);
  found.clear();
  index.Query({800, 800, 1000, 1000}, found);
  EXPECT_TRUE(found.empty());
}

}  // namespace
