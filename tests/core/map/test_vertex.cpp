/*
 * Exercises TVertexList, a list of points with a cursor that Add, Delete, First, Next and
 * FindVertex move, and the reshaping helpers that work on it. SplitLinkSegment and
 * SplitOutlineEdge insert a midpoint after the cursor vertex, and ReverseLink turns a link end for
 * end. The fixture's nodes at (0, 0) and (100, 0) keep every midpoint easy to compute.
 */
#include <gtest/gtest.h>

#include <vector>

#include "map/Ureshape.h"
#include "map/Uvertex.h"
#include "model/Ucategories.h"
#include "model/Urecords.h"

using namespace nimb;

namespace {

std::vector<double> Xs(const TVertexList& list) {
  std::vector<double> xs;
  for (const TVertex& v : list) xs.push_back(v.X);
  return xs;
}

// Each vertex gets Y = -X, so a vertex can be found by a window on either axis.
TVertexList ListOf(std::initializer_list<double> xs) {
  TVertexList list;
  for (double x : xs) list.Add(x, -x);
  return list;
}

}  // namespace

TEST(VertexList, AddAppendsInCallOrderAndInsertsAfterCursor) {
  TVertexList list;
  EXPECT_EQ(list.First(), nullptr);
  TVertex* head = list.Add(1, 10);
  EXPECT_EQ(list.First(), head);
  list.Add(2, 20);
  list.Add(3, 30);
  EXPECT_EQ(Xs(list), (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(list.Current()->X, 3);
  list.First();
  // Add inserts after the cursor, not at the end, and moves the cursor to the new vertex.
  list.Add(1.5, 15);
  EXPECT_EQ(Xs(list), (std::vector<double>{1, 1.5, 2, 3}));
  EXPECT_EQ(list.CurrentIndex(), 1);
}

TEST(VertexList, NextStopsAtTheEndWithoutMovingTheCursor) {
  TVertexList list = ListOf({1, 2});
  EXPECT_EQ(list.First()->X, 1);
  EXPECT_EQ(list.Next()->X, 2);
  EXPECT_EQ(list.Next(), nullptr);
  EXPECT_EQ(list.Current()->X, 2);
  TVertexList empty;
  EXPECT_EQ(empty.Next(), nullptr);
}

TEST(VertexList, DeleteMovesTheCursorToThePredecessorOrTheNewHead) {
  TVertexList list = ListOf({1, 2, 3, 4});
  // Deleting the head leaves the cursor on the new head, 2.
  TVertex* cursor = list.Delete(&list[0]);
  ASSERT_NE(cursor, nullptr);
  EXPECT_EQ(cursor->X, 2);
  EXPECT_EQ(list.CurrentIndex(), 0);
  // The list is now 2, 3, 4; deleting 4 puts the cursor on its predecessor, 3.
  cursor = list.Delete(&list[2]);
  EXPECT_EQ(cursor->X, 3);
  EXPECT_EQ(Xs(list), (std::vector<double>{2, 3}));

  TVertexList other = ListOf({9});
  list.First();
  EXPECT_EQ(list.Delete(&other[0])->X, 2);  // not in the list: nothing changes
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Delete(nullptr), nullptr);
  list.Delete(&list[0]);
  list.Delete(&list[0]);
  EXPECT_TRUE(list.Empty());
  EXPECT_EQ(list.Current(), nullptr);
}

TEST(VertexList, FindVertexSetsTheCursorOnlyWhenFound) {
  TVertexList list = ListOf({1, 2, 3});
  list.First();
  // The window covers only the vertex (2, -2).
  EXPECT_EQ(list.FindVertex(1.5, 2.5, -2.5, -1.5)->X, 2);
  EXPECT_EQ(list.CurrentIndex(), 1);
  EXPECT_EQ(list.FindVertex(5, 6, -6, -5), nullptr);
  EXPECT_EQ(list.CurrentIndex(), 1);
}

TEST(VertexList, ReverseMoveAndAssign) {
  TVertexList list = ListOf({1, 2, 3});
  list.Reverse();
  EXPECT_EQ(Xs(list), (std::vector<double>{3, 2, 1}));
  list.Move(10, 100);
  // Move shifts every vertex by (10, 100): x 3 becomes 13 and y -3 becomes 97.
  EXPECT_EQ(Xs(list), (std::vector<double>{13, 12, 11}));
  EXPECT_DOUBLE_EQ(list[0].Y, 97);
  TVertexList copy = ListOf({7});
  copy.Assign(list);
  EXPECT_EQ(Xs(copy), Xs(list));
  copy.Add(0, 0);  // appends after the copied vertices
  EXPECT_EQ(Xs(copy).back(), 0);
  copy.Assign(copy);
  EXPECT_EQ(copy.Count(), 4);
}

namespace {

struct ReshapeTest : ::testing::Test {
  ReshapeTest() {
    from.X = 0, from.Y = 0;
    to.X = 100, to.Y = 0;
    link.Kind = ocConduit;
    link.FromNode = &from;
    link.ToNode = &to;
  }
  TNode from, to;
  TLink link;
};

}  // namespace

TEST_F(ReshapeTest, ABendPointOnALinkWithoutVerticesGoesMidwayBetweenItsNodes) {
  TVertex* v = SplitLinkSegment(link);
  ASSERT_NE(v, nullptr);
  // With no bend points, the new vertex is the midpoint of the nodes (0, 0) and (100, 0).
  EXPECT_DOUBLE_EQ(v->X, 50);
  EXPECT_DOUBLE_EQ(v->Y, 0);
}

TEST_F(ReshapeTest, ABendPointSplitsTheSegmentAfterTheCursor) {
  link.Vertices.Add(20, 40);
  link.Vertices.Add(60, 40);
  link.Vertices.First();
  EXPECT_DOUBLE_EQ(SplitLinkSegment(link)->X, 40);  // between the two vertices
  link.Vertices.FindVertex(59, 61, 39, 41);
  // FindVertex put the cursor on (60, 40); the next point is the end node (100, 0), so the
  // midpoint is (80, 20).
  TVertex* v = SplitLinkSegment(link);  // after the last vertex: towards the second end node
  EXPECT_DOUBLE_EQ(v->X, 80);
  EXPECT_DOUBLE_EQ(v->Y, 20);
  EXPECT_EQ(Xs(link.Vertices), (std::vector<double>{20, 40, 60, 80}));
}

TEST_F(ReshapeTest, NoBendPointTowardsAnUnplacedNode) {
  to.X = MISSING;
  // A missing end-node position returns null and adds nothing.
  EXPECT_EQ(SplitLinkSegment(link), nullptr);
  EXPECT_TRUE(link.Vertices.Empty());
}

TEST(Reshape, AnOutlineEdgeSplitAfterTheLastVertexClosesOnTheFirst) {
  TSubcatch s;
  EXPECT_EQ(SplitOutlineEdge(s), nullptr);
  s.Outline.Add(0, 0);
  s.Outline.Add(10, 0);
  s.Outline.Add(10, 10);
  // After Add, the cursor is on (10, 10), the last vertex, so the split edge runs back to (0, 0)
  // and its midpoint is (5, 5).
  TVertex* v = SplitOutlineEdge(s);
  EXPECT_DOUBLE_EQ(v->X, 5);
  EXPECT_DOUBLE_EQ(v->Y, 5);
  EXPECT_EQ(s.Outline.Count(), 4);
  s.Outline.First();
  // From the first vertex, the edge to (10, 0) is split at (5, 0), which becomes index 1.
  EXPECT_DOUBLE_EQ(SplitOutlineEdge(s)->X, 5);
  EXPECT_DOUBLE_EQ(s.Outline[1].Y, 0);
}

TEST_F(ReshapeTest, ReversingSwapsNodesBendPointsAndConduitOffsets) {
  link.Props.Set(CONDUIT_INLET_HT_INDEX, "1.5");
  link.Props.Set(CONDUIT_OUTLET_HT_INDEX, "0");
  link.Vertices.Add(10, 0);
  link.Vertices.Add(20, 0);
  ReverseLink(link);
  EXPECT_EQ(link.FromNode, &to);
  EXPECT_EQ(link.ToNode, &from);
  EXPECT_EQ(Xs(link.Vertices), (std::vector<double>{20, 10}));
  EXPECT_EQ(link.Props[CONDUIT_INLET_HT_INDEX], "0");
  EXPECT_EQ(link.Props[CONDUIT_OUTLET_HT_INDEX], "1.5");

  TLink pump;
  pump.Kind = ocPump;
  pump.FromNode = &from;
  pump.ToNode = &to;
  pump.Props.Set(CONDUIT_INLET_HT_INDEX, "ON");
  pump.Props.Set(CONDUIT_OUTLET_HT_INDEX, "OFF");
  ReverseLink(pump);
  EXPECT_EQ(pump.FromNode, &to);
  // For a pump, the same property slots are not swapped.
  EXPECT_EQ(pump.Props[CONDUIT_INLET_HT_INDEX], "ON");
}
