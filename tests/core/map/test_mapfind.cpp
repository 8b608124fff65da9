// Finding subcatchments, nodes and links on the map by ID, their
// neighbours, their world points and bringing them into view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../inputfile/ReaderTest.h"
#include "map/Ubackdrop.h"
#include "map/Umapfind.h"

using namespace nimb;
using nimb::test::DataFile;

namespace {

// Every test reads map/find.inp and stops at the first error, showing its first logged line.
struct MapFindTest : nimb::test::ReaderTest {
  void SetUp() override {
    nimb::test::ReaderTest::SetUp();
    ASSERT_TRUE(ReadInputFile(Project, DataFile("map/find.inp"), Report));
    ASSERT_EQ(Report.ErrorCount, 0) << (Report.ErrorLines.empty() ? "" : Report.ErrorLines[0]);
  }
};

}  // namespace

// Lookups ignore letter case and blanks around the ID, and the kind limits the search. A node ID
// is not found as a link, a subcatchment ID is not found as a node, and a blank ID finds nothing.
TEST_F(MapFindTest, EveryCategoryIsFoundIgnoringLetterCaseAndBlanks) {
  struct TCase {
    int Kind;
    const char* Typed;
    int Cat;
    const char* Id;
  };
  const TCase cases[] = {
      {fkSubcatch, "cuenca1", ocSubcatch, "Cuenca1"}, {fkNode, "POZO2", ocJunction, "Pozo2"},
      {fkNode, " salida ", ocOutfall, "Salida"},      {fkNode, "dIV1", ocDivider, "Div1"},
      {fkNode, "dep1", ocStorage, "Dep1"},            {fkLink, "tubo1", ocConduit, "Tubo1"},
      {fkLink, "BOMBA1", ocPump, "Bomba1"},           {fkLink, "orif1", ocOrifice, "Orif1"},
      {fkLink, "vert1", ocWeir, "Vert1"},             {fkLink, "desc1", ocOutlet, "Desc1"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Typed);
    int cat = -1, index = -1;
    ASSERT_TRUE(FindMapObject(Project, c.Kind, c.Typed, cat, index));
    EXPECT_EQ(cat, c.Cat);
    EXPECT_EQ(Project.IdAt(cat, index), c.Id);
  }
  int cat = -1, index = -1;
  EXPECT_FALSE(FindMapObject(Project, fkLink, "Pozo1", cat, index)) << "a node is not a link";
  EXPECT_FALSE(FindMapObject(Project, fkNode, "Cuenca1", cat, index));
  EXPECT_FALSE(FindMapObject(Project, fkNode, "   ", cat, index));
}

TEST_F(MapFindTest, NeighboursOfEachKindAndPickingThem) {
  // Finds the object by kind and ID, then returns the IDs MapObjectNeighbours lists for it.
  auto neighbours = [this](int kind, const char* id) {
    int cat = -1, index = -1;
    EXPECT_TRUE(FindMapObject(Project, kind, id, cat, index));
    return MapObjectNeighbours(Project, cat, index);
  };
  // A subcatchment's neighbour is its outlet, which is a node or another subcatchment; a link's
  // neighbours are its end nodes.
  EXPECT_EQ(neighbours(fkSubcatch, "Cuenca1"), std::vector<std::string>{"Pozo1"});
  EXPECT_EQ(neighbours(fkSubcatch, "Cuenca2"), std::vector<std::string>{"Cuenca1"});
  EXPECT_EQ(neighbours(fkLink, "Bomba1"), (std::vector<std::string>{"Pozo2", "Dep1"}));
  // Link categories in order, each list from its last item to its first.
  EXPECT_EQ(neighbours(fkNode, "Pozo2"), (std::vector<std::string>{"Tubo3", "Tubo1", "Bomba1", "Vert1"}));

  int cat = -1, index = -1;
  // The kind passed here is that of the object whose neighbour is picked, and the ID may be in
  // another category. From a subcatchment it may be a subcatchment or a node, from a node a link,
  // and from a link a node. A link ID picked from a link is refused.
  ASSERT_TRUE(FindNeighbour(Project, fkSubcatch, "Cuenca1", cat, index)) << "an outlet subcatchment";
  EXPECT_EQ(cat, ocSubcatch);
  ASSERT_TRUE(FindNeighbour(Project, fkSubcatch, "Pozo1", cat, index)) << "an outlet node";
  EXPECT_EQ(cat, ocJunction);
  ASSERT_TRUE(FindNeighbour(Project, fkNode, "Vert1", cat, index));
  EXPECT_EQ(cat, ocWeir);
  ASSERT_TRUE(FindNeighbour(Project, fkLink, "Dep1", cat, index));
  EXPECT_EQ(cat, ocStorage);
  EXPECT_FALSE(FindNeighbour(Project, fkLink, "Tubo1", cat, index));
}

TEST_F(MapFindTest, WorldPointsAndUnplacedObjects) {
  int cat = -1, index = -1;
  TWorldPoint p;
  ASSERT_TRUE(FindMapObject(Project, fkLink, "Tubo1", cat, index));
  ASSERT_TRUE(MapObjectPoint(Project, cat, index, p));
  EXPECT_TRUE(SamePoint(p, TWorldPoint{200.0, 900.0})) << "the midpoint of its end nodes";
  ASSERT_TRUE(FindMapObject(Project, fkSubcatch, "Cuenca1", cat, index));
  ASSERT_TRUE(MapObjectPoint(Project, cat, index, p));
  EXPECT_NEAR(p.X, 100.0, 1e-9) << "the centroid";
  EXPECT_NEAR(p.Y, 900.0, 1e-9);

  struct TCase {
    int Kind;
    const char* Id;
    const char* Message;
  };
  const TCase unplaced[] = {{fkNode, "Suelto", "El nudo existe pero no está definido en el plano."},
                            {fkLink, "Tubo3", "La línea existe pero no está definida en el plano."},
                            {fkSubcatch, "Cuenca2", "La cuenca existe pero no está definida en el plano."}};
  // Objects that exist without coordinates give no point, and each category has its own message
  // for this.
  for (const TCase& c : unplaced) {
    ASSERT_TRUE(FindMapObject(Project, c.Kind, c.Id, cat, index)) << c.Id;
    EXPECT_FALSE(MapObjectPoint(Project, cat, index, p)) << c.Id;
    EXPECT_EQ(UnplacedObjectMessage(cat), c.Message);
  }
}

// The full 1000 × 1000 extent in a 500-pixel window is zoomed in once about the top-left corner. A
// point already on screen returns false and leaves both offsets unchanged.
TEST(BringIntoView, MovesOnlyForAPointOutsideTheWindow) {
  TMapView view;
  TMapDimensions dims;
  dims.LowerLeft = {0, 0};
  dims.UpperRight = {1000, 1000};
  view.SetDimensions(dims);
  view.Resize({0, 0, 500, 500});
  view.FullExtent();
  view.ZoomIn({0, 0, 0, 0});  // twice the magnification about the top-left corner
  const double offsetX = view.OffsetX, offsetY = view.OffsetY;
  const TWorldPoint inside{view.GetXcoord(100), view.GetYcoord(100)};
  EXPECT_FALSE(BringIntoView(view, inside));
  EXPECT_EQ(view.OffsetX, offsetX);
  EXPECT_EQ(view.OffsetY, offsetY);

  const TWorldPoint outside{950.0, 50.0};
  // Confirms the test's premise that the point starts off screen to the right.
  ASSERT_GT(view.GetX(outside.X), 500);
  // BringIntoView returns true only when it moves the view.
  EXPECT_TRUE(BringIntoView(view, outside));
  EXPECT_NEAR(view.GetX(outside.X), 250, 1) << "the point at the window's centre";
  EXPECT_NEAR(view.GetY(outside.Y), 250, 1);
}
