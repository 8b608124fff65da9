// Placing a backdrop picture: world files, the default placement, fitting
// to the window or the map, the watermark, and the backdrop kept with the
// project in its input and settings files.
#include <gtest/gtest.h>

#include <string>

#include "../inputfile/ReaderTest.h"
#include "inputfile/Uexport.h"
#include "map/Ubackdrop.h"
#include "map/Umapoptions.h"
#include "map/Umaptheme.h"
#include "settings/Uprojini.h"

using namespace nimb;

namespace {

::testing::AssertionResult Corners(TWorldPoint ll, TWorldPoint ur, double x0, double y0, double x1, double y1) {
  const double tol = 1e-9;
  if (std::abs(ll.X - x0) < tol && std::abs(ll.Y - y0) < tol && std::abs(ur.X - x1) < tol && std::abs(ur.Y - y1) < tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "corners " << ll.X << "," << ll.Y << " - " << ur.X << "," << ur.Y;
}

}  // namespace

TEST(WorldFile, SixNumbersPlaceThePictureByItsUpperLeftCorner) {
  TWorldFile world;
  ASSERT_TRUE(ParseWorldFile("2.0\n0\n0\n-2.0\n1000\n5000\n", world));
  TWorldPoint ll, ur;
  PlaceByWorldFile(world, 500, 300, ll, ur);
  EXPECT_TRUE(Corners(ll, ur, 1000, 4400, 2000, 5000));

  // Pixel size and origin as written, CR LF lines, text lines skipped, the
  // rotation terms ignored and lines after the sixth number not read.
  ASSERT_TRUE(ParseWorldFile("cabecera\r\n0.5\r\n0.1\r\n\r\n0.2\r\n-0.25\r\n300.5\r\n800\r\nbasura\r\n", world));
  EXPECT_EQ(world.A, 0.5);
  EXPECT_EQ(world.D, 0.1);
  EXPECT_EQ(world.B, 0.2);
  EXPECT_EQ(world.E, -0.25);
  PlaceByWorldFile(world, 1000, 400, ll, ur);
  EXPECT_TRUE(Corners(ll, ur, 300.5, 700, 800.5, 800));
}

TEST(WorldFile, InvalidFilesAreRefused) {
  TWorldFile world;
  const char* const invalid[] = {
      "2.0\n0\n0\n-2.0\n1000\n",          // five numbers
      "0\n0\n0\n-2.0\n1000\n5000\n",      // A = 0
      "2.0\n0\n0\n0\n1000\n5000\n",       // E = 0
      "2.0\n0\n0\n-2.0\n1000\nx5000\n",   // a sixth line that is not a number
      "",
  };
  for (const char* text : invalid) EXPECT_FALSE(ParseWorldFile(text, world)) << text;
}

TEST(BackdropPlacement, FittingGrowsSmallPicturesAndShrinksLargeOnes) {
  TWorldPoint ll, ur;
  // 2000 x 1000 pixels at 20 units per pixel into a 500 x 500 window: 10000 x 5000, centred.
  FitPicture(2000, 1000, 20.0, 500 * 20.0, 500 * 20.0, {5000, 5000}, ll, ur);
  EXPECT_TRUE(Corners(ll, ur, 0, 2500, 10000, 7500));
  // A small picture is grown until one side fills the area.
  FitPicture(100, 50, 1.0, 1000, 1000, {0, 0}, ll, ur);
  EXPECT_TRUE(Corners(ll, ur, -500, -250, 500, 250));
  // Too tall: the height decides.
  FitPicture(100, 400, 10.0, 1000, 2000, {500, 1000}, ll, ur);
  EXPECT_TRUE(Corners(ll, ur, 250, 0, 750, 2000));
}

TEST(BackdropPlacement, DefaultPlacementHangsFromTheMapsUpperLeftCorner) {
  TMapDimensions dims;
  dims.LowerLeft = {100, 200};
  dims.UpperRight = {1100, 1200};
  TWorldPoint ll, ur;
  DefaultPlacement(300, 100, 2.0, 500, 500, dims, ll, ur);
  EXPECT_TRUE(Corners(ll, ur, 100, 1000, 700, 1200)) << "small enough: its own size at the scale";
  DefaultPlacement(2000, 1000, 2.0, 500, 500, dims, ll, ur);
  EXPECT_TRUE(Corners(ll, ur, 100, 700, 1100, 1200)) << "reduced to the window's width";
}

TEST(BackdropPlacement, OutsideTheMapAndWideningIt) {
  TMapDimensions dims;
  dims.LowerLeft = {0, 0};
  dims.UpperRight = {100, 100};
  struct TCase {
    TWorldPoint Ll, Ur;
    bool Outside;
  };
  const TCase cases[] = {{{150, 0}, {200, 50}, true},    {{-50, 0}, {-10, 50}, true}, {{0, 150}, {50, 200}, true},
                         {{0, -80}, {50, -10}, true},    {{50, 50}, {150, 150}, false}, {{-10, -10}, {200, 200}, false},
                         {{100, 100}, {150, 150}, false}};
  for (const TCase& c : cases) EXPECT_EQ(LiesOutsideMap(c.Ll, c.Ur, dims), c.Outside) << c.Ll.X << "," << c.Ll.Y;
  WidenExtent(dims, {-10, 20}, {50, 300});
  EXPECT_TRUE(Corners(dims.LowerLeft, dims.UpperRight, -10, 0, 100, 300));
}

TEST(BackdropPlacement, WatermarkWashesSeventyPercentTowardWhite) {
  EXPECT_EQ(WatermarkComponent(255), 255);
  EXPECT_EQ(WatermarkComponent(0), 178);
  EXPECT_EQ(WatermarkComponent(100), 208);
}

namespace {
struct BackdropKeptTest : nimb::test::ReaderTest {};
}  // namespace

TEST_F(BackdropKeptTest, FileCornersAndLookComeBackWithTheProject) {
  ASSERT_TRUE(ReadInputFile(Project, nimb::test::DataFile("map/find.inp"), Report));
  const std::string file = nimb::test::ScratchFolder() + "con fondo.inp";
  TMapBackDrop& backdrop = Project.Backdrop;
  backdrop.FileName = "/datos/planos/calle mayor.png";
  backdrop.LowerLeft = {-12.5, 40.25};
  backdrop.UpperRight = {987.5, 1040.25};
  backdrop.Visible = true;
  backdrop.Watermark = true;
  TMapOptions options;
  TMapThemes themes;
  ASSERT_TRUE(WriteProjectFile(Project, file));
  ASSERT_TRUE(WriteProjectSettings(Project, TMapLook{options, themes}, file));

  TProject read;
  read.SetDefaultProps();
  // As a project is opened: its settings first, then its file.
  ReadProjectSettings(read, TMapLook{options, themes}, file);
  std::string errors;
  ASSERT_TRUE(OpenInputFile(read, file, errors));
  EXPECT_TRUE(SameBackdrop(read.Backdrop, backdrop)) << read.Backdrop.FileName;

  // The look is the settings file's; without it a backdrop starts hidden.
  TProject bare;
  bare.SetDefaultProps();
  ASSERT_TRUE(OpenInputFile(bare, file, errors));
  EXPECT_EQ(bare.Backdrop.FileName, backdrop.FileName);
  EXPECT_FALSE(bare.Backdrop.Visible);
  EXPECT_FALSE(bare.Backdrop.Watermark);
}
