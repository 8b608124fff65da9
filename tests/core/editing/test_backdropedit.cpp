// The backdrop's file and corners as undoable steps: loading (with the map
// widened or scaled to the picture), unloading and aligning.
#include <gtest/gtest.h>

#include "EditTestSupport.h"
#include "editing/Ubackdropedit.h"
#include "map/Ubackdrop.h"

using namespace nimb;

namespace {

// The picture covers a 200-by-200 square, from (100, 200) to (300, 400) in map units.
struct BackdropEditTest : test::EditTest {
  TBackdropPlace Place() const {
    TBackdropPlace place;
    place.FileName = "/planos/calle.png";
    place.LowerLeft = {100, 200};
    place.UpperRight = {300, 400};
    return place;
  }
};

}  // namespace

TEST_F(BackdropEditTest, LoadingWideningTheMapIsOneStepThatUndoes) {
  const TMapDimensions dims = Project.MapDimensions;
  const std::string before = test::SavedText(Project);
  TBackdropPlace place = Place();
  place.NewExtent = true;
  place.ExtentLowerLeft = {dims.LowerLeft.X - 500, dims.LowerLeft.Y};
  place.ExtentUpperRight = dims.UpperRight;
  // Visibility is set before the edit so that the undo can be shown to leave it alone.
  Project.Backdrop.Visible = true;
  // The loading and the map's widening by 500 to the left must make a single undo step.
  PlaceBackdrop(History, "Cargar Fondo", place);
  EXPECT_EQ(Project.Backdrop.FileName, "/planos/calle.png");
  EXPECT_TRUE(SamePoint(Project.Backdrop.LowerLeft, place.LowerLeft));
  EXPECT_TRUE(SamePoint(Project.MapDimensions.LowerLeft, place.ExtentLowerLeft));
  EXPECT_EQ(History.UndoText(), "Cargar Fondo");
  EXPECT_TRUE(ProjectChanged);

  History.Undo();
  EXPECT_EQ(test::SavedText(Project), before);
  EXPECT_TRUE(Project.Backdrop.FileName.empty());
  EXPECT_TRUE(Project.Backdrop.Visible) << "showing it is the project's look, not an edit";
  EXPECT_FALSE(ProjectChanged);
  History.Redo();
  EXPECT_TRUE(SamePoint(Project.Backdrop.UpperRight, place.UpperRight));
}

// With RemapObjects, each object keeps its fractional place across the old extent within the new
// one. The new extent is 200 wide starting at 100, so a node halfway across (fx 0.5) lands at X
// 200.
TEST_F(BackdropEditTest, ScalingTheMapToThePictureRemapsEveryObjectAndKeepsResults) {
  const TMapDimensions dims = Project.MapDimensions;
  TNode* node = Node("Pozo1");
  ASSERT_NE(node, nullptr);
  const TWorldPoint at{node->X, node->Y};
  const std::string before = test::SavedText(Project);
  ResultsAvailable = true;
  // The run point marks the present state as the one the results belong to, so ResultsOutOfDate
  // can be checked after the edit.
  History.SetRunPoint();
  TBackdropPlace place = Place();
  place.NewExtent = true;
  place.RemapObjects = true;
  place.ExtentLowerLeft = place.LowerLeft;
  place.ExtentUpperRight = place.UpperRight;
  PlaceBackdrop(History, "Redimensionar Fondo", place);
  const double fx = (at.X - dims.LowerLeft.X) / (dims.UpperRight.X - dims.LowerLeft.X);
  EXPECT_NEAR(node->X, 100 + fx * 200, 1e-9);
  EXPECT_TRUE(SamePoint(Project.MapDimensions.UpperRight, place.UpperRight));
  EXPECT_FALSE(ResultsOutOfDate) << "no length or area changed";

  History.Undo();
  EXPECT_EQ(test::SavedText(Project), before);
  EXPECT_EQ(node->X, at.X);
  // The global is cleared here so that the results set for this test do not carry over.
  ResultsAvailable = false;
}

// Aligning shifts both corners by (10, -20): (100, 200) becomes (110, 180) and (300, 400) becomes
// (310, 380). The two undos remove the unloading first, then the aligning.
TEST_F(BackdropEditTest, UnloadingAndAligning) {
  PlaceBackdrop(History, "Cargar Fondo", Place());
  MoveBackdrop(History, 10.0, -20.0);
  EXPECT_TRUE(SamePoint(Project.Backdrop.LowerLeft, TWorldPoint{110, 180}));
  EXPECT_TRUE(SamePoint(Project.Backdrop.UpperRight, TWorldPoint{310, 380}));
  EXPECT_EQ(History.UndoText(), "Alinear Fondo");
  UnloadBackdrop(History);
  // After unloading, the backdrop must equal a default-constructed one.
  EXPECT_TRUE(SameBackdrop(Project.Backdrop, TMapBackDrop{}));
  History.Undo();
  EXPECT_EQ(Project.Backdrop.FileName, "/planos/calle.png");
  EXPECT_TRUE(SamePoint(Project.Backdrop.LowerLeft, TWorldPoint{110, 180}));
  History.Undo();
  EXPECT_TRUE(SamePoint(Project.Backdrop.LowerLeft, TWorldPoint{100, 200}));
}
