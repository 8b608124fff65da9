// Editing shapes and kinds: vertices of links and outlines, reversing a
// link, converting a node or link to another kind, and the map's
// dimensions with lengths and areas computed again.
#include <cmath>

#include "EditTestSupport.h"
#include "editing/Uconvert.h"
#include "editing/Umapdimsedit.h"
#include "editing/Ureshapeedit.h"
#include "map/Ucoords.h"

using namespace nimb;
using nimb::test::EditTest;
using nimb::test::SavedText;

// Tramo1 runs straight down 160 from Y 4474820 to 4474660, so each inserted vertex lands halfway
// along its segment and can be traced by its Y.
TEST_F(EditTest, VerticesInsertedAlongALinkAndDeleted) {
  AutoLengthOn = true;
  const int tramo1 = IndexOf(ocConduit, "Tramo1");  // Pozo1 (440400, 4474820) to Pozo2 (440400, 4474660)
  TLink* link = Link("Tramo1");
  const std::string before = SavedText(Project);
  // With no vertices, index -1 splits the whole link at (4474820 + 4474660) / 2 = 4474740,
  // returned as vertex 0.
  EXPECT_EQ(InsertVertex(History, ocConduit, tramo1, -1), 0) << "a link without vertices is split in two";
  EXPECT_DOUBLE_EQ(link->Vertices[0].Y, 4474740);
  // Inserting after vertex 0, now the last one, halves the span to Pozo2: (4474740 + 4474660) / 2
  // = 4474700, which becomes vertex 1.
  EXPECT_EQ(InsertVertex(History, ocConduit, tramo1, 0), 1) << "after the last vertex: towards the end node";
  EXPECT_DOUBLE_EQ(link->Vertices[1].Y, 4474700);
  // Inserting after vertex 0 again halves 4474740 to 4474700, giving 4474720, and the old vertex 1
  // shifts to index 2.
  EXPECT_EQ(InsertVertex(History, ocConduit, tramo1, 0), 1) << "between two vertices";
  EXPECT_DOUBLE_EQ(link->Vertices[1].Y, 4474720);
  EXPECT_EQ(link->Vertices.Count(), 3);

  // Vertex 1 moves 30 east of the line, so the path is 80 down to vertex 0, two legs of hypot(30,
  // 20) out and back, then 40 from vertex 2 at 4474700 to Pozo2; with AutoLengthOn the length is
  // rewritten with two decimals.
  TEditTransaction tx(History, "Mover Vértice");
  MoveVertex(tx, ocConduit, tramo1, 1, 440430, 4474720);
  tx.Commit();
  EXPECT_EQ(link->Props[CONDUIT_LENGTH_INDEX], FormatFixed(2 * std::hypot(30.0, 20.0) + 80 + 40, 2))
      << "the length follows the shape";
  // Deleting returns the index to select next: the vertex before the deleted one, vertex 0 when
  // the first goes, and -1 once no vertex is left, when CanDeleteVertex also refuses.
  EXPECT_TRUE(CanDeleteVertex(Project, ocConduit, tramo1, 2));
  EXPECT_EQ(DeleteVertex(History, ocConduit, tramo1, 1), 0) << "the previous vertex is selected";
  EXPECT_EQ(DeleteVertex(History, ocConduit, tramo1, 0), 0) << "the new first vertex";
  EXPECT_EQ(DeleteVertex(History, ocConduit, tramo1, 0), -1) << "none left";
  EXPECT_FALSE(CanDeleteVertex(Project, ocConduit, tramo1, 0));
  // With every vertex gone the length is again the straight 160.
  EXPECT_EQ(link->Props[CONDUIT_LENGTH_INDEX], "160.00");
  while (History.CanUndo()) History.Undo();
  // Undoing every step, including the automatic length rewrites, must give back the saved text
  // exactly.
  EXPECT_EQ(SavedText(Project), before);
}

// SubNorte starts as a four-vertex ring; inserting after index 3 puts vertex 4 at the midpoint of
// the closing edge, and deleting it returns 3, the vertex before.
TEST_F(EditTest, OutlineVerticesKeepTheCentroidAndAtLeastThree) {
  AutoLengthOn = true;
  const int norte = IndexOf(ocSubcatch, "SubNorte");
  TSubcatch* s = Project.FindSubcatch("SubNorte");
  ASSERT_EQ(s->Outline.Count(), 4);
  // After the last vertex the new one closes the ring towards the first.
  EXPECT_EQ(InsertVertex(History, ocSubcatch, norte, 3), 4);
  EXPECT_DOUBLE_EQ(s->Outline[4].X, (440280.0 + 440300.0) / 2);
  EXPECT_DOUBLE_EQ(s->Outline[4].Y, (4474960.0 + 4474840.0) / 2);
  EXPECT_EQ(DeleteVertex(History, ocSubcatch, norte, 4), 3);
  // Moving vertex 2 sets the subcatchment's own X and Y to the new outline centroid and rewrites
  // its area text from the map dimensions.
  TEditTransaction tx(History, "Mover Vértice");
  MoveVertex(tx, ocSubcatch, norte, 2, 440520, 4475160);
  tx.Commit();
  const TWorldPoint centroid = OutlineCentroid(s->Outline);
  EXPECT_DOUBLE_EQ(s->X, centroid.X);
  EXPECT_DOUBLE_EQ(s->Y, centroid.Y);
  EXPECT_EQ(s->Props[SUBCATCH_AREA_INDEX], SubcatchAreaText(Project.MapDimensions, *s));
  // From four vertices one delete is allowed, leaving three; after that CanDeleteVertex refuses
  // and DeleteVertex returns -1 with the outline unchanged.
  EXPECT_TRUE(CanDeleteVertex(Project, ocSubcatch, norte, 0));
  EXPECT_EQ(DeleteVertex(History, ocSubcatch, norte, 0), 0);
  EXPECT_FALSE(CanDeleteVertex(Project, ocSubcatch, norte, 0)) << "three vertices stay";
  EXPECT_EQ(DeleteVertex(History, ocSubcatch, norte, 0), -1);
  EXPECT_EQ(s->Outline.Count(), 3);
}

// Reversal swaps the end nodes and the inlet and outlet offsets in one undo step named after the
// conduit, and one Undo puts the original start node back.
TEST_F(EditTest, ReversingALinkSwapsEndsVerticesAndOffsets) {
  TLink* link = Link("Tramo8");
  ReverseLinkEdit(History, ocConduit, IndexOf(ocConduit, "Tramo8"));
  EXPECT_EQ(link->FromNode, Node("Deposito"));
  EXPECT_EQ(link->ToNode, Node("Derivador"));
  EXPECT_EQ(link->Props[CONDUIT_INLET_HT_INDEX], "2.0");
  EXPECT_EQ(link->Props[CONDUIT_OUTLET_HT_INDEX], "0");
  EXPECT_EQ(History.UndoText(), "Invertir Conducto Tramo8");
  History.Undo();
  EXPECT_EQ(link->FromNode, Node("Derivador"));
}

TEST_F(EditTest, AJunctionBecomesAStorageUnitAndTakesItsConnections) {
  TNode* old = Node("Pozo2");
  // Pozo2 gets direct inflows first so the test can see them carried over to the storage unit.
  old->DirectInflows = {"FLOW", "Serie"};
  const std::string before = SavedText(Project);
  // The converted node is appended as the last storage unit and leaves the junction list; its ID,
  // position, invert and depth text stay, and every link end, subcatchment outlet and current
  // index that named the junction now points at the new object.
  const int index = ConvertObject(History, ocJunction, IndexOf(ocJunction, "Pozo2"), ocStorage);
  ASSERT_EQ(index, Project.Lists[ocStorage].Count() - 1);
  EXPECT_EQ(IndexOf(ocJunction, "Pozo2"), -1);
  TNode* storage = Project.NodeAt(ocStorage, index);
  EXPECT_EQ(storage->ID, "Pozo2");
  EXPECT_EQ(storage->Kind, ocStorage);
  EXPECT_DOUBLE_EQ(storage->X, 440400);
  EXPECT_EQ(storage->Props[NODE_INVERT_INDEX], "110.80");
  EXPECT_EQ(storage->Props[STORAGE_MAX_DEPTH_INDEX], "2.5");
  EXPECT_EQ(storage->DirectInflows, old->DirectInflows);
  EXPECT_EQ(Link("Tramo1")->ToNode, storage);
  EXPECT_EQ(Link("Tramo2")->FromNode, storage);
  EXPECT_EQ(Project.FindSubcatch("SubCentro")->OutletNode, storage);
  EXPECT_EQ(Project.CurrentIndex[ocStorage], index);
  // Undo restores the saved text and the original TNode object itself, so Tramo1's ToNode is the
  // old pointer again; Redo brings the storage unit back.
  History.Undo();
  EXPECT_EQ(SavedText(Project), before);
  EXPECT_EQ(Link("Tramo1")->ToNode, old);
  History.Redo();
  EXPECT_EQ(Node("Pozo2")->Kind, ocStorage);
}

TEST_F(EditTest, AnOutfallConvertedKeepsOnlyWhatAJunctionShares) {
  // Label 1 is anchored to the outfall before the conversion and must follow it to the new
  // junction, as must Tramo9's end.
  TMapLabel* anchored = Project.LabelAt(1);
  ASSERT_EQ(anchored->Anchor, Node("Vertido"));
  const int index = ConvertObject(History, ocOutfall, 0, ocJunction);
  TNode* junction = Project.NodeAt(ocJunction, index);
  EXPECT_EQ(junction->Props[NODE_INVERT_INDEX], "103.80");
  // Only properties both kinds share carry over: the invert is kept, while the max depth row takes
  // the junction default instead of what the outfall held at that index.
  EXPECT_EQ(junction->Props[JUNCTION_MAX_DEPTH_INDEX], Project.DefProps[ocJunction].Values[JUNCTION_MAX_DEPTH_INDEX])
      << "an outfall's gate flag is no depth";
  EXPECT_EQ(anchored->Anchor, junction);
  EXPECT_EQ(Link("Tramo9")->ToNode, junction);
  // Conversion is refused with -1 when the target kind is in another group or is the same kind.
  EXPECT_EQ(ConvertObject(History, ocJunction, index, ocConduit), -1) << "not across groups";
  EXPECT_EQ(ConvertObject(History, ocJunction, index, ocJunction), -1);
}

TEST_F(EditTest, AConduitBecomesAPumpWithItsPathAndTag) {
  // The pump keeps the conduit's end nodes, its single vertex and its tag, and the ID leaves the
  // conduit list.
  const int index = ConvertObject(History, ocConduit, IndexOf(ocConduit, "Tramo8"), ocPump);
  TLink* pump = Project.LinkAt(ocPump, index);
  EXPECT_EQ(pump->FromNode, Node("Derivador"));
  EXPECT_EQ(pump->ToNode, Node("Deposito"));
  EXPECT_EQ(pump->Vertices.Count(), 1);
  EXPECT_EQ(pump->Props[TAG_INDEX], "Alivio");
  EXPECT_EQ(Project.Lists[ocConduit].IndexOf("Tramo8"), -1);
}

TEST_F(EditTest, MapDimensionsWithLengthsAndAreasComputedAgain) {
  const std::string before = SavedText(Project);
  TMapDimensions dims = Project.MapDimensions;
  dims.LowerLeft = {440000, 4473900};
  dims.UpperRight = {441000, 4475100};
  dims.Units = muFeet;
  // With the last argument false only the map frame changes: feet units give a length factor of
  // 0.3048 for the SI project, and Tramo1's length still reads 160.0 rather than the two-decimal
  // form a recomputation writes.
  SetMapDimensions(History, dims, false);
  EXPECT_EQ(Project.MapDimensions.Units, muFeet);
  EXPECT_DOUBLE_EQ(Project.MapDimensions.LengthUCF, 0.3048) << "an SI project on a map in feet";
  EXPECT_EQ(Link("Tramo1")->Props[CONDUIT_LENGTH_INDEX], "160.0");
  dims.Units = muMeters;
  // With it true, lengths and areas are computed again from the map coordinates and written with
  // two decimals, so Tramo1's straight 160 becomes 160.00.
  SetMapDimensions(History, dims, true);
  EXPECT_EQ(Link("Tramo1")->Props[CONDUIT_LENGTH_INDEX], "160.00");
  EXPECT_EQ(Link("Tramo8")->Props[CONDUIT_LENGTH_INDEX], "280.00");
  EXPECT_EQ(Project.FindSubcatch("SubOeste")->Props[SUBCATCH_AREA_INDEX], "2.76");
  // Two undos, one per SetMapDimensions call, give back the saved text.
  History.Undo();
  History.Undo();
  EXPECT_EQ(SavedText(Project), before);
}

TEST_F(EditTest, AutomaticDimensionsSpanTheDataAndAPlacedBackdrop) {
  TWorldPoint lowerLeft, upperRight;
  // Without a backdrop the automatic frame matches the data bounds from GetBounds.
  AutomaticDimensions(Project, lowerLeft, upperRight);
  TWorldPoint dataLow, dataHigh;
  GetBounds(Project, dataLow, dataHigh);
  EXPECT_DOUBLE_EQ(lowerLeft.X, dataLow.X);
  // A backdrop with a file name widens the frame to the union of both boxes: its left edge 430000
  // and top 4480000 win, while the data's right edge lies at or beyond 440500.
  Project.Backdrop.FileName = "fondo.png";
  Project.Backdrop.LowerLeft = {430000, 4474000};
  Project.Backdrop.UpperRight = {440500, 4480000};
  AutomaticDimensions(Project, lowerLeft, upperRight);
  EXPECT_DOUBLE_EQ(lowerLeft.X, 430000);
  EXPECT_DOUBLE_EQ(upperRight.Y, 4480000);
  EXPECT_DOUBLE_EQ(upperRight.X, dataHigh.X);
  // A project with no objects still gets a frame, here reaching 10000 on the right.
  TProject empty;
  AutomaticDimensions(empty, lowerLeft, upperRight);
  EXPECT_DOUBLE_EQ(upperRight.X, 10000);
}
