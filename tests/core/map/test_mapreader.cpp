/*
 * Tests reading of the map-related input sections: node coordinates, link vertices, subcatchment
 * outlines, tags, labels, profiles, map dimensions and the backdrop, along with the errors logged
 * for bad lines. MapReaderTest reads fixtures from the map data folder and collects the message of
 * each logged error. MapRoundTripTest reads a file, writes it with WriteProjectFile, reads the
 * saved file into a second project and compares the two object by object in list order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../inputfile/ReaderTest.h"
#include "inputfile/Uexport.h"
#include "map/Ucoords.h"
#include "model/Utext.h"

using namespace nimb;
using nimb::test::DataFile;

namespace {

struct MapReaderTest : nimb::test::ReaderTest {
  bool ReadMapFixture(const std::string& name) { return ReadInputFile(Project, DataFile("map/" + name), Report); }
  // The messages of the logged errors (the first of each four lines).
  std::vector<std::string> Messages() const {
    std::vector<std::string> messages;
    // Each error is logged as four lines, with the message first and the section header second, so
    // every fourth line is a message.
    for (std::size_t i = 0; i < Report.ErrorLines.size(); i += 4) messages.push_back(Report.ErrorLines[i]);
    return messages;
  }
  TMapLabel* Label(const std::string& text) const { return Object<TMapLabel>(ocMapLabel, text); }
  const TMapDimensions& Dims() const { return Project.MapDimensions; }
};

::testing::AssertionResult Extent(const TMapDimensions& d, double x0, double y0, double x1, double y1) {
  if (d.LowerLeft.X == x0 && d.LowerLeft.Y == y0 && d.UpperRight.X == x1 && d.UpperRight.Y == y1)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "extent " << d.LowerLeft.X << "," << d.LowerLeft.Y << " - "
                                       << d.UpperRight.X << "," << d.UpperRight.Y;
}

}  // namespace

TEST_F(MapReaderTest, MapSectionsPlaceObjectsAndReportBadLines) {
  ASSERT_TRUE(ReadMapFixture("sections.inp"));
  EXPECT_TRUE(Extent(Dims(), 0, 0, 1000, 500));
  EXPECT_EQ(Dims().Units, muMeters);

  TNode* j1 = Node(ocJunction, "J1");
  EXPECT_DOUBLE_EQ(j1->X, 100);
  EXPECT_DOUBLE_EQ(j1->Y, 400);
  EXPECT_EQ(Node(ocJunction, "J3")->X, MISSING);  // its line failed on Y: nothing stored
  EXPECT_EQ(Node(ocJunction, "J4")->Y, MISSING);

  TLink* c1 = Link(ocConduit, "C1");
  ASSERT_EQ(c1->Vertices.Count(), 2);
  EXPECT_DOUBLE_EQ(c1->Vertices[1].X, 250);
  // The length runs from the start node through both vertices to the end node: about 111.80 + 50 +
  // 70.71 = 232.51.
  EXPECT_DOUBLE_EQ(LinkLength(Dims(), *c1), std::hypot(100, 50) + 50 + std::hypot(50, 50));

  TSubcatch* s1 = Object<TSubcatch>(ocSubcatch, "S1");
  EXPECT_EQ(s1->Outline.Count(), 4);
  EXPECT_DOUBLE_EQ(s1->X, 50);  // centroid computed after reading
  EXPECT_DOUBLE_EQ(s1->Y, 50);
  EXPECT_EQ(SubcatchAreaText(Dims(), *s1), "1.00");  // 1 ha: LPS gives SI units

  TRaingage* g1 = Object<TRaingage>(ocRainGage, "G1");
  EXPECT_DOUBLE_EQ(g1->Y, 450);

  EXPECT_EQ(g1->Props[TAG_INDEX], "Pluvio");  // the later line wins
  EXPECT_EQ(s1->Props[TAG_INDEX], "Residencial");
  EXPECT_EQ(j1->Props[TAG_INDEX], "Cabecera");
  EXPECT_EQ(Node(ocJunction, "J2")->Props[TAG_INDEX], "Intermedio");
  EXPECT_EQ(c1->Props[TAG_INDEX], "Colector");
  EXPECT_EQ(Link(ocConduit, "C2")->Props[TAG_INDEX], "Ramal");
  EXPECT_EQ(Node(ocJunction, "J3")->Props[TAG_INDEX], "");

  // Seven bad lines are each logged once, and reading carries on past every one of them.
  EXPECT_EQ(Messages(), (std::vector<std::string>{
                            "Palabra clave no reconocida (Pozo) en la línea 28:",
                            "Faltan datos en la línea 30:",
                            "Valor numérico no válido (abc) en la línea 39:",
                            "Faltan datos en la línea 41:",
                            "Valor numérico no válido (12.5) en la línea 64:",
                            "Valor numérico no válido (SI) en la línea 65:",
                            "Valor numérico no válido (x) en la línea 66:",
                        }));
  EXPECT_EQ(Report.ErrorLines[1], "[TAG]");
  EXPECT_EQ(Report.ErrorCount, 7);
}

TEST_F(MapReaderTest, LabelsWithAnchorsAndFonts) {
  ASSERT_TRUE(ReadMapFixture("sections.inp"));
  EXPECT_EQ(Project.Lists[ocMapLabel].Count(), 6);  // the one without a position is not made
  EXPECT_TRUE(Project.CategoryHasItems[ocMapLabel]);

  TMapLabel* plain = Label("Sólo texto");
  ASSERT_NE(plain, nullptr);
  EXPECT_DOUBLE_EQ(plain->X, 10);
  EXPECT_DOUBLE_EQ(plain->Y, 20);
  // A label without an anchor gets a null anchor and the default font: Arial, size 10, neither
  // bold nor italic.
  EXPECT_EQ(plain->Anchor, nullptr);
  EXPECT_EQ(plain->FontName, "Arial");
  EXPECT_EQ(plain->FontSize, 10);
  EXPECT_FALSE(plain->FontBold || plain->FontItalic);

  TMapLabel* anchored = Label("Anclada");
  EXPECT_EQ(anchored->Anchor, Node(ocJunction, "J1"));
  EXPECT_EQ(anchored->FontName, "Courier New");
  EXPECT_EQ(anchored->FontSize, 14);
  EXPECT_TRUE(anchored->FontBold && anchored->FontItalic);

  // An anchor naming a subcatchment or an unknown ID leaves the label unanchored.
  EXPECT_EQ(Label("A subcuenca")->Anchor, nullptr);
  EXPECT_EQ(Label("A desconocido")->Anchor, nullptr);

  // A bad font field is reported; the label keeps what came before it.
  TMapLabel* badSize = Label("Tamaño malo");
  // The size follows the font name, so a bad size keeps Times and the default size of 10.
  EXPECT_EQ(badSize->FontName, "Times");
  EXPECT_EQ(badSize->FontSize, 10);
  EXPECT_FALSE(badSize->FontBold);
  TMapLabel* badBold = Label("Negrita mala");
  // Here the size 9 comes before the bad bold field, so it stays, while bold and italic keep their
  // defaults.
  EXPECT_EQ(badBold->FontSize, 9);
  EXPECT_FALSE(badBold->FontBold || badBold->FontItalic);
}

TEST_F(MapReaderTest, ProfilesContinueOverLinesAndIgnoreLetterCase) {
  ASSERT_TRUE(ReadMapFixture("sections.inp"));
  // Only two profile names are read although the first profile's links span several lines. A line
  // naming an existing profile in any letter case adds to it, and the links are stored as one text
  // joined by carriage returns.
  ASSERT_EQ(Project.ProfileNames, (TStringList{"Perfil largo", "Corto"}));
  EXPECT_EQ(SplitText(Project.ProfileLinks[0], '\r'),
            (TStringList{"C1", "C2", "C1", "C2", "C1", "C2", "C1", "C2", "C1", "C2", "C1", "C2"}));
  EXPECT_EQ(Project.ProfileLinks[1], "C1");
}

// Without a [MAP] section the extent is worked out from the placed objects, the far label
// excluded, and no error is logged.
TEST_F(MapReaderTest, WithoutAMapSectionTheExtentComesFromTheData) {
  ASSERT_TRUE(ReadMapFixture("no_map_section.inp"));
  EXPECT_TRUE(Report.ErrorLines.empty());
  EXPECT_TRUE(Extent(Dims(), 94.5, 189, 105.5, 211));  // the far label does not count
  EXPECT_EQ(Node(ocJunction, "J2")->X, MISSING);
}

TEST_F(MapReaderTest, UnreadableDimensionsReportEachValueAndFallBackOnTheData) {
  ASSERT_TRUE(ReadMapFixture("bad_dimensions.inp"));
  // Both bad values on the same line are logged, and the extent then comes from the data.
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Valor numérico no válido (abc) en la línea 8:",
                                                  "Valor numérico no válido (xyz) en la línea 8:"}));
  EXPECT_EQ(Report.ErrorLines[1], "[MAP]");
  EXPECT_TRUE(Extent(Dims(), -5.5, -5.5, 5.5, 5.5));
}

// In the older layout the backdrop section carries the map extent and units as well as the
// picture's file and corners.
TEST_F(MapReaderTest, TheOlderBackdropLayoutGivesTheMapExtentAndPlacesThePicture) {
  ASSERT_TRUE(ReadMapFixture("old_backdrop.inp"));
  EXPECT_TRUE(Report.ErrorLines.empty());
  EXPECT_TRUE(Extent(Dims(), 0, 0, 2000, 1000));
  EXPECT_EQ(Dims().Units, muFeet);
  const TMapBackDrop& b = Project.Backdrop;
  EXPECT_EQ(b.FileName, "plano.bmp");
  EXPECT_DOUBLE_EQ(b.LowerLeft.X, 100);
  EXPECT_DOUBLE_EQ(b.LowerLeft.Y, 500);
  EXPECT_DOUBLE_EQ(b.UpperRight.X, 900);
  EXPECT_DOUBLE_EQ(b.UpperRight.Y, 900);
  EXPECT_DOUBLE_EQ(Dims().LengthUCF, 0.3048);  // feet on a metric (LPS) project
}

TEST_F(MapReaderTest, MapAndBackdropDimensionsAreBothKept) {
  // The extent and digits come from [MAP], while the backdrop keeps its own corners.
  ASSERT_TRUE(ReadMapFixture("both_dimensions.inp"));
  EXPECT_TRUE(Extent(Dims(), 0, 0, 5000, 5000));
  EXPECT_EQ(Dims().Digits, 6);
  EXPECT_DOUBLE_EQ(Project.Backdrop.LowerLeft.Y, 20);
  EXPECT_DOUBLE_EQ(Project.Backdrop.UpperRight.X, 30);
}

TEST_F(MapReaderTest, ObjectsWithoutCoordinatesStayUnplaced) {
  ASSERT_TRUE(ReadMapFixture("no_coordinates.inp"));
  EXPECT_TRUE(Report.ErrorLines.empty());
  // With nothing placed, the extent falls back to 0..10000 and no error is logged.
  EXPECT_EQ(Node(ocJunction, "J1")->X, MISSING);
  EXPECT_EQ(Object<TRaingage>(ocRainGage, "G1")->Y, MISSING);
  EXPECT_EQ(Object<TSubcatch>(ocSubcatch, "S1")->X, MISSING);
  EXPECT_TRUE(Extent(Dims(), 0, 0, 10000, 10000));
  EXPECT_EQ(LinkLengthText(Dims(), *Link(ocConduit, "C1")), "100");
}

// Units are matched by the first letter of the word: M means meters, G means degrees with six
// digits, N means none. An unknown letter such as K is an error and leaves the units as they were,
// so Grados followed by Kilometros keeps degrees. A bare Units line is no error, but an unknown
// keyword is.
TEST_F(MapReaderTest, UnitWordsAreKnownByTheirFirstLetter) {
  struct Case {
    const char* lines;
    int units, digits;
    bool error;
  };
  const std::vector<Case> cases = {
      {"Units Metros\n", muMeters, 3, false},
      {"Units mxyz\n", muMeters, 3, false},
      {"Units Grados\n", muDegrees, 6, false},
      {"Units ninguno\n", muNone, 3, false},
      {"Units Kilometros\n", muNone, 3, true},
      {"Units Grados\nUnits Kilometros\n", muDegrees, 6, true},
      {"Units\n", muNone, 3, false},
      {"Escala 1 2\n", muNone, 3, true},
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh fixture and a cleared report, so that errors and units do not
    // carry over from the previous case.
    SetUp();
    ASSERT_TRUE(ReadText(std::string("[MAP]\nDIMENSIONS 0 0 10 10\n") + c.lines)) << c.lines;
    EXPECT_EQ(Dims().Units, c.units) << c.lines;
    EXPECT_EQ(Dims().Digits, c.digits) << c.lines;
    EXPECT_EQ(Report.ErrorCount > 0, c.error) << c.lines;
    Report = {};
  }
}

namespace {

// A project read from a fixture, saved by the writer and read back.
struct MapRoundTripTest : MapReaderTest {
  void SaveAndReread(const std::string& file) {
    ASSERT_TRUE(ReadInputFile(Project, file, Report));
    const std::string saved = nimb::test::ScratchFolder() + "guardado.inp";
    ASSERT_TRUE(WriteProjectFile(Project, saved));
    Copy.ClearAll();
    Copy.SetDefaultProps();
    ASSERT_TRUE(ReadInputFile(Copy, saved, CopyReport));
  }
  TProject Copy;
  TReadReport CopyReport;
};

// Objects are matched by their index in each category list, so the writer must keep list order.
// Vertices are compared by count and X, subcatchments by outline size and X, and labels field by
// field, with the anchor checked only for presence. The backdrop is checked only for whether it
// names a file.
void ExpectSamePlaces(const TProject& a, const TProject& b) {
  const TMapDimensions &da = a.MapDimensions, &db = b.MapDimensions;
  EXPECT_TRUE(Extent(db, da.LowerLeft.X, da.LowerLeft.Y, da.UpperRight.X, da.UpperRight.Y));
  EXPECT_EQ(da.Units, db.Units);
  for (int cat = ocJunction; cat <= ocStorage; ++cat)
    for (int i = 0; i < a.Lists[cat].Count(); ++i) {
      EXPECT_EQ(a.NodeAt(cat, i)->X, b.NodeAt(cat, i)->X) << a.IdAt(cat, i);
      EXPECT_EQ(a.NodeAt(cat, i)->Y, b.NodeAt(cat, i)->Y) << a.IdAt(cat, i);
      EXPECT_EQ(a.NodeAt(cat, i)->Props[TAG_INDEX], b.NodeAt(cat, i)->Props[TAG_INDEX]);
    }
  for (int cat = ocConduit; cat <= ocOutlet; ++cat)
    for (int i = 0; i < a.Lists[cat].Count(); ++i) {
      const TVertexList &va = a.LinkAt(cat, i)->Vertices, &vb = b.LinkAt(cat, i)->Vertices;
      ASSERT_EQ(va.Count(), vb.Count()) << a.IdAt(cat, i);
      for (int k = 0; k < va.Count(); ++k) EXPECT_EQ(va[k].X, vb[k].X);
      EXPECT_EQ(a.LinkAt(cat, i)->Props[TAG_INDEX], b.LinkAt(cat, i)->Props[TAG_INDEX]);
    }
  for (int i = 0; i < a.Lists[ocSubcatch].Count(); ++i) {
    const TSubcatch *sa = a.SubcatchAt(ocSubcatch, i), *sb = b.SubcatchAt(ocSubcatch, i);
    ASSERT_EQ(sa->Outline.Count(), sb->Outline.Count());
    EXPECT_EQ(sa->X, sb->X);
    EXPECT_EQ(sa->Props[TAG_INDEX], sb->Props[TAG_INDEX]);
  }
  for (int i = 0; i < a.Lists[ocRainGage].Count(); ++i) {
    EXPECT_EQ(a.GageAt(i)->X, b.GageAt(i)->X);
    EXPECT_EQ(a.GageAt(i)->Props[TAG_INDEX], b.GageAt(i)->Props[TAG_INDEX]);
  }
  ASSERT_EQ(a.Lists[ocMapLabel].Count(), b.Lists[ocMapLabel].Count());
  for (int i = 0; i < a.Lists[ocMapLabel].Count(); ++i) {
    const TMapLabel *la = a.LabelAt(i), *lb = b.LabelAt(i);
    EXPECT_EQ(la->Text, lb->Text);
    EXPECT_EQ(la->X, lb->X);
    EXPECT_EQ(la->Y, lb->Y);
    EXPECT_EQ(la->Anchor != nullptr, lb->Anchor != nullptr) << la->Text;
    EXPECT_EQ(la->FontName, lb->FontName);
    EXPECT_EQ(la->FontSize, lb->FontSize);
    EXPECT_EQ(la->FontBold, lb->FontBold);
    EXPECT_EQ(la->FontItalic, lb->FontItalic);
  }
  EXPECT_EQ(a.ProfileNames, b.ProfileNames);
  EXPECT_EQ(a.ProfileLinks, b.ProfileLinks);
  EXPECT_EQ(a.Backdrop.FileName.empty(), b.Backdrop.FileName.empty());
}

}  // namespace

TEST_F(MapRoundTripTest, MapSectionsSurviveASaveAndARead) {
  SaveAndReread(DataFile("map/sections.inp"));
  // The bad lines are saved as they were read, and are refused again.
  EXPECT_EQ(CopyReport.ErrorCount, Report.ErrorCount);
  // Refused lines are kept and written back out, so the copy holds as many as the original.
  EXPECT_EQ(Copy.KeptLines.size(), Project.KeptLines.size());
  ExpectSamePlaces(Project, Copy);
}

TEST_F(MapRoundTripTest, TheSampleProjectSurvivesASaveAndARead) {
  SaveAndReread(std::string(NIMB_EXAMPLES) + "cuenca-urbana.inp");
  EXPECT_EQ(CopyReport.ErrorCount, 0);
  ExpectSamePlaces(Project, Copy);
}

TEST_F(MapRoundTripTest, DegreeCoordinatesKeepSixDecimals) {
  SaveAndReread(DataFile("map/both_dimensions.inp"));
  // The six digits survive the write and the read, and so does the backdrop corner.
  EXPECT_EQ(Copy.MapDimensions.Digits, 6);
  ExpectSamePlaces(Project, Copy);
  EXPECT_DOUBLE_EQ(Copy.Backdrop.UpperRight.Y, 40);
}
