/*
 * Tests the map's coordinate geometry: outline centroids and areas, unit conversion factors, link
 * lengths along bend points, automatic conduit lengths and subcatchment areas, measured polygons
 * and polylines, project bounds, fitting the extent, and remapping every coordinate from one box
 * to another. Dims derives a map's factors by setting its units and then calling UpdateMapUnits.
 * The CoordsTest fixture resets globals and rebuilds an empty project with default properties
 * before each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "map/Ucoords.h"
#include "model/Uglobals.h"
#include "model/Uproject.h"
#include "model/Utext.h"

using namespace nimb;

namespace {

TVertexList Outline(const std::vector<TWorldPoint>& points) {
  TVertexList list;
  for (const TWorldPoint& p : points) list.Add(p.X, p.Y);
  return list;
}

TMapDimensions Dims(int units, int system) {
  TMapDimensions dims;
  dims.Units = units;
  // UpdateMapUnits derives LengthUCF, AreaUCF and Digits from Units and the unit system, so Units
  // must be set first.
  UpdateMapUnits(dims, system);
  return dims;
}

struct CoordsTest : ::testing::Test {
  void SetUp() override {
    // Globals are reset before the project is cleared, so no state carries over from an earlier
    // test.
    ResetGlobals();
    p.ClearAll();
    p.SetDefaultProps();
    p.InitFixedPages();
  }
  TNode& Node(const std::string& id, double x, double y) {
    TNode& n = p.AddNode(ocJunction, id);
    n.X = x;
    n.Y = y;
    return n;
  }
  TProject p;
};

}  // namespace

TEST(Centroid, SimpleAndDegenerateOutlines) {
  struct Case {
    const char* name;
    std::vector<TWorldPoint> points;
    TWorldPoint centroid;
  };
  // Outlines with zero area fall back to simpler rules, e.g. the mean of the collinear points 0, 1
  // and 5 is 2. For the L shape, a 200-unit rectangle centred at (10, 5) and a 100-unit square
  // centred at (5, 15) give (2000 + 500) / 300 = 25/3 on both axes.
  const std::vector<Case> cases = {
      {"one vertex", {{3, 4}}, {3, 4}},
      {"two vertices: midpoint", {{0, 0}, {10, 4}}, {5, 2}},
      {"three collinear: mean", {{0, 0}, {1, 1}, {5, 5}}, {2, 2}},
      {"collinear, not representable", {{0.1, 0.7}, {0.2, 1.4}, {0.6, 4.2}}, {0.3, 2.1}},
      {"all at one point", {{7, 7}, {7, 7}, {7, 7}, {7, 7}}, {7, 7}},
      {"square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {5, 5}},
      {"square, clockwise", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, {5, 5}},
      {"right triangle", {{0, 0}, {6, 0}, {0, 6}}, {2, 2}},
      {"L shape", {{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}}, {25.0 / 3, 25.0 / 3}},
      {"far from the origin", {{500000, 4400000}, {500010, 4400000}, {500010, 4400010}, {500000, 4400010}},
       {500005, 4400005}},
  };
  for (const Case& c : cases) {
    TWorldPoint got = OutlineCentroid(Outline(c.points));
    EXPECT_NEAR(got.X, c.centroid.X, 1e-9) << c.name;
    EXPECT_NEAR(got.Y, c.centroid.Y, 1e-9) << c.name;
  }
  // An empty outline has no centroid, so both coordinates come back as MISSING.
  TWorldPoint none = OutlineCentroid(TVertexList{});
  EXPECT_EQ(none.X, MISSING);
  EXPECT_EQ(none.Y, MISSING);
}

TEST(Area, OutlineAreaIsClosedAndUnsigned) {
  EXPECT_DOUBLE_EQ(OutlineArea(Outline({{0, 0}, {10, 0}, {10, 10}, {0, 10}})), 100);
  // The same square listed clockwise still gives +100, and the outline is closed from its last
  // vertex back to its first.
  EXPECT_DOUBLE_EQ(OutlineArea(Outline({{0, 10}, {10, 10}, {10, 0}, {0, 0}})), 100);
  EXPECT_DOUBLE_EQ(OutlineArea(Outline({{0, 0}, {10, 0}})), 0);
  EXPECT_DOUBLE_EQ(OutlineArea(Outline({{0, 0}, {1, 1}, {2, 2}})), 0);
}

TEST(Area, SubcatchmentAreaTextInTheProjectsUnits) {
  TSubcatch s;
  s.Props.Set(SUBCATCH_AREA_INDEX, "5");
  // Without an outline the stored area text is returned unchanged.
  EXPECT_EQ(SubcatchAreaText(Dims(muMeters, SI), s), "5");  // no outline: kept
  s.Outline = Outline({{0, 0}, {200, 0}, {200, 100}, {0, 100}});
  // 200 × 100 m = 20000 m², which is 2 ha in SI. In US units 20000 × 2.471e-4 = 4.94 ac. In feet,
  // 20000 ft² × 9.2903e-6 = 0.186, shown as 0.19 ha.
  EXPECT_EQ(SubcatchAreaText(Dims(muMeters, SI), s), "2.00");   // ha
  EXPECT_EQ(SubcatchAreaText(Dims(muMeters, US), s), "4.94");   // ac
  EXPECT_EQ(SubcatchAreaText(Dims(muFeet, SI), s), "0.19");     // 20000 ft2 in ha
  TMapDimensions degrees;  // around the equator: a degree is as long both ways
  degrees.Units = muDegrees;
  degrees.LowerLeft = {-1, -1};
  degrees.UpperRight = {1, 1};
  UpdateMapUnits(degrees, SI);
  s.Outline = Outline({{0, 0}, {0.01, 0}, {0.01, 0.01}, {0, 0.01}});
  // Here 0.01° × 0.01° is 0.0001 square degrees, at 111195 m per degree each way, converted from
  // m² to ha.
  EXPECT_EQ(SubcatchAreaText(degrees, s), FormatFixed(0.0001 * 111195.0 * 111195.0 * 1e-4, 2));
}

TEST(Units, UpdateSetsFactorsAndDigits) {
  struct Case {
    int units, system;
    double length, area;
    int digits;
  };
  const std::vector<Case> cases = {
      {muFeet, US, 1, 2.2956e-5, 3},    {muNone, US, 1, 2.2956e-5, 3},     {muMeters, US, 3.281, 2.471e-4, 3},
      {muDegrees, US, 3.281, 2.471e-4, 6}, {muMeters, SI, 1, 1e-4, 3},     {muNone, SI, 1, 1e-4, 3},
      {muDegrees, SI, 1, 1e-4, 6},      {muFeet, SI, 0.3048, 9.2903e-6, 3},
  };
  for (const Case& c : cases) {
    TMapDimensions dims = Dims(c.units, c.system);
    EXPECT_DOUBLE_EQ(dims.LengthUCF, c.length) << c.units << "/" << c.system;
    EXPECT_DOUBLE_EQ(dims.AreaUCF, c.area) << c.units << "/" << c.system;
    EXPECT_EQ(dims.Digits, c.digits);
  }
}

TEST(Units, ADegreeOfLongitudeAtSixtyDegreesIsHalfADegreeOfLatitude) {
  TMapDimensions dims;
  dims.Units = muDegrees;
  dims.LowerLeft = {10, 59};
  dims.UpperRight = {12, 61};
  UpdateMapUnits(dims, SI);
  // Over latitudes 59 to 61 a degree of longitude is shortened by cos 60° = 0.5, while a degree of
  // latitude stays 111195 m.
  EXPECT_NEAR(MapDistance(dims, 1, 0), 111195.0 * 0.5, 1e-6);
  EXPECT_DOUBLE_EQ(MapDistance(dims, 0, 1), 111195.0);
  UpdateMapUnits(dims, SI);  // repeating the update does not narrow again
  EXPECT_NEAR(dims.MetersPerDegX, 111195.0 * 0.5, 1e-6);
}

TEST(Units, UnitWordsMatchByTheirFirstLetter) {
  // Only the first letter decides, in either case: M gives metres, G degrees, P feet and N none.
  // An F is not recognised and gives -1.
  EXPECT_EQ(FindMapUnits("Metros"), muMeters);
  EXPECT_EQ(FindMapUnits("meters"), muMeters);
  EXPECT_EQ(FindMapUnits("Mxyz"), muMeters);
  EXPECT_EQ(FindMapUnits("grados"), muDegrees);
  EXPECT_EQ(FindMapUnits("Pies"), muFeet);
  EXPECT_EQ(FindMapUnits("None"), muNone);
  EXPECT_EQ(FindMapUnits("Feet"), -1);
}

TEST_F(CoordsTest, LinkLengthFollowsTheBendPoints) {
  TNode& a = Node("A", 0, 0);
  TNode& b = Node("B", 30, 40);
  TLink& c = p.AddLink(ocConduit, "C", &a, &b);
  TMapDimensions metres = Dims(muMeters, SI);
  // The direct 30-40 path is 50. Through the bend at (0, 40) it becomes 40 + 30 = 70, and in US
  // units 70 × 3.281 = 229.67.
  EXPECT_DOUBLE_EQ(LinkLength(metres, c), 50);
  c.Vertices.Add(0, 40);
  EXPECT_DOUBLE_EQ(LinkLength(metres, c), 70);
  EXPECT_EQ(LinkLengthText(metres, c), "70.00");
  EXPECT_EQ(LinkLengthText(Dims(muMeters, US), c), "229.67");
  b.Y = MISSING;
  // With an end node unplaced, no length can be measured, and the stored length text is returned.
  EXPECT_EQ(LinkLengthText(metres, c), c.Props[CONDUIT_LENGTH_INDEX]);
}

TEST_F(CoordsTest, AutoLengthsStoreConduitLengthsAndSubcatchmentAreas) {
  TNode& a = Node("A", 0, 0);
  TNode& b = Node("B", 0, 120);
  p.AddLink(ocConduit, "C", &a, &b);
  TLink& pump = p.AddLink(ocPump, "P", &b, &a);
  TSubcatch& s = p.AddSubcatch("S");
  s.Outline = Outline({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
  TSubcatch& bare = p.AddSubcatch("T");
  bare.Props.Set(SUBCATCH_AREA_INDEX, "3.5");
  UpdateAllAutoLengths(p, Dims(muMeters, SI));
  // Only conduits get a computed length; the pump keeps its default. The 100 × 100 m outline gives
  // 1 ha, while the subcatchment without an outline keeps its typed area.
  EXPECT_EQ(p.LinkAt(ocConduit, 0)->Props[CONDUIT_LENGTH_INDEX], "120.00");
  EXPECT_EQ(pump.Props[CONDUIT_LENGTH_INDEX], p.DefProps[ocPump].Values[CONDUIT_LENGTH_INDEX]);
  EXPECT_EQ(s.Props[SUBCATCH_AREA_INDEX], "1.00");
  EXPECT_EQ(bare.Props[SUBCATCH_AREA_INDEX], "3.5");
}

TEST(Measure, OpenPolygonAndPolylineInProjectUnits) {
  TMapDimensions dims = Dims(muMeters, SI);
  std::vector<TWorldPoint> closedByHand = {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}};
  // The repeated closing vertex adds nothing to the 10000 m² (1 ha) area, but it does add its
  // segment to the length: 4 × 100 = 400.
  EXPECT_DOUBLE_EQ(OpenPolygonArea(dims, closedByHand), 1.0);
  EXPECT_DOUBLE_EQ(OpenPolygonArea(dims, {{0, 0}, {1, 1}}), 0);
  EXPECT_DOUBLE_EQ(PolylineLength(dims, closedByHand), 400);
  EXPECT_DOUBLE_EQ(PolylineLength(dims, {{5, 5}}), 0);
}

TEST_F(CoordsTest, BoundsOfASingleNodeAreSpreadThenPadded) {
  struct Case {
    TWorldPoint node, lowerLeft, upperRight;
  };
  // The expected corners fit this rule: a lone coordinate spreads 5 % either way (5 units when it
  // is 0), then 5 % of the width is added to each side. For example, X 100 becomes 95..105 and
  // then 94.5..105.5.
  const std::vector<Case> cases = {
      {{100, 200}, {94.5, 189}, {105.5, 211}},
      {{0, 0}, {-5.5, -5.5}, {5.5, 5.5}},
      {{-100, 0}, {-105.5, -5.5}, {-94.5, 5.5}},
  };
  for (const Case& c : cases) {
    p.ClearAll();
    Node("N", c.node.X, c.node.Y);
    TWorldPoint ll, ur;
    GetBounds(p, ll, ur);
    EXPECT_DOUBLE_EQ(ll.X, c.lowerLeft.X);
    EXPECT_DOUBLE_EQ(ll.Y, c.lowerLeft.Y);
    EXPECT_DOUBLE_EQ(ur.X, c.upperRight.X);
    EXPECT_DOUBLE_EQ(ur.Y, c.upperRight.Y);
  }
}

TEST_F(CoordsTest, BoundsCountGagesNodesAndOutlinesButNotLinkBendsOrLabels) {
  TNode& a = Node("A", 0, 0);
  TNode& b = Node("B", 100, 0);
  Node("Unplaced", MISSING, MISSING);
  // Neither this bend point nor the far label may widen the bounds.
  p.AddLink(ocConduit, "C", &a, &b).Vertices.Add(5000, 5000);
  TMapLabel& label = p.AddLabel("far");
  label.X = label.Y = -9000;
  TRaingage& g = p.AddRaingage("G");
  g.X = 50;
  g.Y = 100;
  p.AddSubcatch("S").Outline = Outline({{20, 20}, {40, 20}, {40, 200}});
  TWorldPoint ll, ur;
  // Nodes span X 0..100 and the gage and outline take Y to 0..200. Padding of 5 % per side gives
  // -5..105 and -10..210.
  GetBounds(p, ll, ur);
  EXPECT_DOUBLE_EQ(ll.X, -5);
  EXPECT_DOUBLE_EQ(ur.X, 105);
  EXPECT_DOUBLE_EQ(ll.Y, -10);
  EXPECT_DOUBLE_EQ(ur.Y, 210);
}

TEST_F(CoordsTest, WithoutPlacedObjectsTheExtentIsTheDefault) {
  Node("N", MISSING, MISSING);
  TWorldPoint ll, ur;
  GetBounds(p, ll, ur);
  // With nothing placed the bounds come back inverted, lower left above upper right.
  EXPECT_GT(ll.X, ur.X);
  EXPECT_GT(ll.Y, ur.Y);
  TMapDimensions dims;
  dims.LowerLeft = {1, 1};
  dims.UpperRight = {2, 2};
  // With inverted bounds the extent is reset to the default 0..10000 rather than kept at the given
  // box.
  FitExtentToData(p, dims);
  EXPECT_DOUBLE_EQ(dims.LowerLeft.X, 0);
  EXPECT_DOUBLE_EQ(dims.UpperRight.Y, 10000);
  Node("M", 500, 500);
  FitExtentToData(p, dims);
  // A single node at 500 spreads to 475..525 and is padded by 2.5 each side.
  EXPECT_DOUBLE_EQ(dims.LowerLeft.X, 472.5);
  EXPECT_DOUBLE_EQ(dims.UpperRight.Y, 527.5);
}

TEST_F(CoordsTest, TransformCoordsRemapsEveryPlacedCoordinate) {
  TNode& a = Node("A", 10, 20);
  TNode& b = Node("B", MISSING, MISSING);
  TLink& c = p.AddLink(ocConduit, "C", &a, &b);
  c.Vertices.Add(5, 5);
  TSubcatch& s = p.AddSubcatch("S");
  s.Outline = Outline({{0, 0}, {10, 0}, {10, 10}});
  UpdateCentroid(s);
  TRaingage& g = p.AddRaingage("G");
  g.X = 0;
  g.Y = 10;
  TMapLabel& label = p.AddLabel("L");
  label.X = 10;
  label.Y = 10;
  label.Anchor = &a;

  // The old 10 × 10 box maps onto a 20 × 10 box, so X doubles and Y keeps its scale. Node A at
  // (10, 20) becomes (100 + 20, 1000 + 20) and the bend (5, 5) becomes (110, 1005). The centroid
  // is recomputed, and the unplaced node and the label's anchor are left alone.
  TransformCoords(p, {0, 0}, {10, 10}, {100, 1000}, {120, 1010});
  EXPECT_DOUBLE_EQ(a.X, 120);
  EXPECT_DOUBLE_EQ(a.Y, 1020);
  EXPECT_EQ(b.X, MISSING);
  EXPECT_DOUBLE_EQ(c.Vertices[0].X, 110);
  EXPECT_DOUBLE_EQ(c.Vertices[0].Y, 1005);
  EXPECT_DOUBLE_EQ(s.Outline[2].X, 120);
  TWorldPoint centroid = OutlineCentroid(s.Outline);
  EXPECT_NEAR(s.X, centroid.X, 1e-9);
  EXPECT_NEAR(s.Y, centroid.Y, 1e-9);
  EXPECT_DOUBLE_EQ(g.X, 100);
  EXPECT_DOUBLE_EQ(label.X, 120);
  EXPECT_EQ(label.Anchor, &a);

  TransformCoords(p, {0, 0}, {0, 10}, {0, 0}, {1, 1});  // empty old X range: nothing happens
  EXPECT_DOUBLE_EQ(a.X, 120);
}

TEST_F(CoordsTest, CentroidsOfAllSubcatchments) {
  TSubcatch& s = p.AddSubcatch("S");
  s.Outline = Outline({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
  TSubcatch& empty = p.AddSubcatch("E");
  empty.X = empty.Y = 3;
  // A subcatchment without an outline has its centroid set to MISSING, even if it had coordinates.
  UpdateAllCentroids(p);
  EXPECT_DOUBLE_EQ(s.X, 2);
  EXPECT_DOUBLE_EQ(s.Y, 2);
  EXPECT_EQ(empty.X, MISSING);
}
