// Group edits and group deletes over a map region: the arithmetic and its
// number format, the tag filter, which objects a region holds, the
// properties each kind offers, and one undo step for the whole change.
#include <cmath>

#include "EditTestSupport.h"
#include "editing/Ugroupedit.h"
#include "map/Ucoords.h"

using namespace nimb;
using nimb::test::EditTest;
using nimb::test::SavedText;

namespace {

// Pozo1, Pozo5 and Pozo2 (and the conduits between them), not Pozo3 below.
const TMapRegion NorthWest =
    TMapRegion::Polygon({{440150, 4474600}, {440450, 4474600}, {440450, 4474980}, {440150, 4474980}});

// Apply finds the property by its caption in GroupProperties and fills a TGroupEdit. It runs
// ApplyGroupEdit over NorthWest unless another region is given, and returns its result, which the
// tests compare with the number of objects changed.
struct GroupEditTest : EditTest {
  int Apply(int kind, const std::string& caption, int operation, const std::string& value,
            const TMapRegion& region = NorthWest) {
    TGroupEdit edit;
    edit.Kind = kind;
    edit.Property = PropertyIndex(kind, caption);
    edit.Operation = operation;
    edit.Value = value;
    return ApplyGroupEdit(History, Index, region, edit);
  }
  // Returns the position of the caption in the list for that kind. A missing caption fails the
  // test and yields -1.
  int PropertyIndex(int kind, const std::string& caption) {
    const auto list = GroupProperties(Project, kind);
    for (std::size_t k = 0; k < list.size(); ++k)
      if (list[k].Caption == caption) return static_cast<int>(k);
    ADD_FAILURE() << "no property " << caption;
    return -1;
  }
  // The property is converted to std::string so that EXPECT_EQ compares text with the expected
  // literals.
  std::string LinkProp(const std::string& id, int k) { return std::string(Link(id)->Props[k]); }
  std::string NodeProp(const std::string& id, int k) { return std::string(Node(id)->Props[k]); }
  // One default-built map index, passed to every group edit in these tests.
  TMapIndex Index;
};

// A number and the exact text GroupValueText must give for it.
struct TFormatCase {
  double X;
  const char* Text;
};

}  // namespace

// Decimal places follow the magnitude: six below 0.01, four below 1, three below 10, two
// otherwise. The choice is made on the unrounded value, so 9.9996 falls in the three-decimal band
// and gives "10.000".
TEST(GroupValueText, DecimalsByMagnitude) {
  const TFormatCase cases[] = {{0.008, "0.008000"}, {-0.0099, "-0.009900"}, {0.01, "0.0100"}, {-0.5, "-0.5000"},
                               {1.0, "1.000"},      {9.9996, "10.000"},      {10.0, "10.00"}, {300.0, "300.00"},
                               {-1234.567, "-1234.57"}};
  for (const TFormatCase& c : cases) EXPECT_EQ(GroupValueText(c.X), c.Text) << c.X;
}

// Only conduits with both end nodes in the region change. Tramo1 goes from 150 to 300.00 and
// Tramo5 from 0.004 to 0.008000, each in the format of its magnitude.
TEST_F(GroupEditTest, MultiplyingConduitLengthsInsideTheRegion) {
  Link("Tramo1")->Props.Set(CONDUIT_LENGTH_INDEX, "150");
  Link("Tramo5")->Props.Set(CONDUIT_LENGTH_INDEX, "0.004");
  const std::string before = SavedText(Project);
  EXPECT_EQ(Apply(gkConduit, "Longitud", goMultiply, "2"), 2);
  EXPECT_EQ(LinkProp("Tramo1", CONDUIT_LENGTH_INDEX), "300.00");
  EXPECT_EQ(LinkProp("Tramo5", CONDUIT_LENGTH_INDEX), "0.008000");
  EXPECT_EQ(LinkProp("Tramo2", CONDUIT_LENGTH_INDEX), "160.0") << "one end node outside the region";
  // The whole edit is one history step, labelled "Editar Grupo".
  EXPECT_EQ(History.UndoText(), "Editar Grupo");
  History.Undo();
  EXPECT_EQ(SavedText(Project), before) << "one step undoes the whole edit";
}

TEST_F(GroupEditTest, AddingANegativeNumberAndReplacing) {
  Node("Pozo1")->Props.Set(NODE_INVERT_INDEX, "0.5");
  // Three junctions lie in the region. Pozo1 goes from 0.5 to -0.5, written with four decimals
  // because its magnitude is below 1.
  EXPECT_EQ(Apply(gkJunction, "Cota del fondo", goAdd, "-1"), 3);
  EXPECT_EQ(NodeProp("Pozo1", NODE_INVERT_INDEX), "-0.5000");
  EXPECT_EQ(NodeProp("Pozo2", NODE_INVERT_INDEX), "109.80");
  EXPECT_EQ(NodeProp("Pozo3", NODE_INVERT_INDEX), "109.60") << "outside";
  // Replace writes the value as typed, "4" rather than "4.000", unlike the arithmetic operations.
  EXPECT_EQ(Apply(gkJunction, "Profundidad Máxima", goReplace, "4"), 3);
  EXPECT_EQ(NodeProp("Pozo5", JUNCTION_MAX_DEPTH_INDEX), "4");
}

// "CABECERA" matches only Pozo1 over the whole map, so the tag compare ignores case. A tag that
// matches nothing returns 0 and adds no history step.
TEST_F(GroupEditTest, TheTagFilterIgnoresLetterCase) {
  TGroupEdit edit;
  edit.Kind = gkJunction;
  edit.Property = PropertyIndex(gkJunction, "Nivel inicial");
  edit.Operation = goReplace;
  edit.Value = "0.3";
  edit.UseTag = true;
  edit.Tag = "CABECERA";
  EXPECT_EQ(ApplyGroupEdit(History, Index, TMapRegion::Everything(), edit), 1);
  EXPECT_EQ(NodeProp("Pozo1", JUNCTION_INIT_DEPTH_INDEX), "0.3");
  EXPECT_EQ(NodeProp("Pozo2", JUNCTION_INIT_DEPTH_INDEX), "0");
  edit.Tag = "Otra";
  const int steps = History.Count();
  EXPECT_EQ(ApplyGroupEdit(History, Index, TMapRegion::Everything(), edit), 0);
  EXPECT_EQ(History.Count(), steps) << "nothing changed, no step";
}

TEST_F(GroupEditTest, ValuesThatAreNotNumbersAreLeftAndNotCounted) {
  Node("Pozo5")->Props.Set(NODE_INVERT_INDEX, "alto");
  // Of three junctions in the region, only the two with numeric inverts change. "alto" is skipped
  // and not counted. A non-number operand changes nothing.
  EXPECT_EQ(Apply(gkJunction, "Cota del fondo", goMultiply, "2"), 2);
  EXPECT_EQ(NodeProp("Pozo5", NODE_INVERT_INDEX), "alto");
  EXPECT_EQ(Apply(gkJunction, "Cota del fondo", goMultiply, "dos"), 0);
}

TEST_F(GroupEditTest, SubcatchmentsByCentroidAndTheirInfiltration) {
  // SubNorte and SubOeste have their centroids in the region; SubCentro's
  // outline reaches into it but its centroid does not.
  EXPECT_EQ(Apply(gkSubcatch, "Ancho", goReplace, "111"), 2);
  EXPECT_EQ(Project.FindSubcatch("SubNorte")->Props[SUBCATCH_WIDTH_INDEX], "111");
  EXPECT_EQ(Project.FindSubcatch("SubCentro")->Props[SUBCATCH_WIDTH_INDEX], "320");
  // Infiltration edits act on the InfilParams of the same two subcatchments, and the result uses
  // the group number format.
  EXPECT_EQ(Apply(gkInfiltration, "Tasa Infilt. Mín.", goMultiply, "0.5"), 2);
  EXPECT_EQ(Project.FindSubcatch("SubOeste")->InfilParams[1], "5.000");
}

// The infiltration captions follow the model in the options: five for the project's default model,
// three each for Green-Ampt and curve number. The subcatchment list has 15 entries, and entry 11
// is edited through a dialog rather than as a value.
TEST_F(GroupEditTest, PropertiesOfferedByKindAndInfiltrationModel) {
  auto captions = [&](int kind) {
    std::vector<std::string> list;
    for (const TGroupProperty& p : GroupProperties(Project, kind)) list.push_back(p.Caption);
    return list;
  };
  EXPECT_EQ(captions(gkInfiltration).size(), 5u);
  Project.Options.Props[INFILTRATION_INDEX] = "GREEN_AMPT";
  EXPECT_EQ(captions(gkInfiltration), (std::vector<std::string>{"Altura succión", "Conductividad", "Déficit inicial"}));
  Project.Options.Props[INFILTRATION_INDEX] = "CURVE_NUMBER";
  EXPECT_EQ(captions(gkInfiltration), (std::vector<std::string>{"Número de Curva", "Conductividad", "Tiempo secado"}));
  const auto storage = captions(gkStorage);
  EXPECT_EQ(storage[6], "Curve  Coeficiente");
  EXPECT_EQ(storage.back(), "Curve  Name");
  const auto subcatch = GroupProperties(Project, gkSubcatch);
  EXPECT_EQ(subcatch.size(), 15u);
  EXPECT_EQ(subcatch[2].Caption, "Área");
  EXPECT_EQ(subcatch[10].Caption, "(%) Area Imperm. sin Alm.Dep.");
  EXPECT_EQ(subcatch[11].Value, TGroupValue::Dialog);
  EXPECT_EQ(captions(gkConduit)[1], "Forma");
  EXPECT_EQ(GroupKindName(gkInfiltration), "Infiltración");
}

TEST_F(GroupEditTest, DialogEditedProperties) {
  TGroupEdit edit;
  edit.Kind = gkSubcatch;
  // A land-use edit replaces the coverage list and sets the land-use property to the count of
  // entries, "2".
  edit.Property = PropertyIndex(gkSubcatch, "Usos del suelo");
  edit.Coverages = {"Residencial=60", "Comercial=40"};
  EXPECT_EQ(ApplyGroupEdit(History, Index, NorthWest, edit), 2);
  EXPECT_EQ(Project.FindSubcatch("SubNorte")->Coverages, edit.Coverages);
  EXPECT_EQ(Project.FindSubcatch("SubNorte")->Props[SUBCATCH_LANDUSE_INDEX], "2");

  // Groundwater: "*" keeps an entry; a subcatchment without groundwater
  // data takes only a complete set.
  Project.FindSubcatch("SubNorte")->GwParams = {"Acuif", "Pozo1", "110", "0.1", "1", "0", "0", "0", "105", "*"};
  edit.Property = PropertyIndex(gkSubcatch, "Aguas Subterráneas");
  edit.Groundwater = {"*", "*", "111", "*", "*", "*", "*", "*", "*", "*"};
  EXPECT_EQ(ApplyGroupEdit(History, Index, NorthWest, edit), 1);
  EXPECT_EQ(Project.FindSubcatch("SubNorte")->GwParams[2], "111");
  EXPECT_EQ(Project.FindSubcatch("SubNorte")->GwParams[0], "Acuif");
  EXPECT_TRUE(Project.FindSubcatch("SubOeste")->GwParams.empty());
  edit.Groundwater = {""};
  EXPECT_EQ(ApplyGroupEdit(History, Index, NorthWest, edit), 1);
  EXPECT_TRUE(Project.FindSubcatch("SubNorte")->GwParams.empty()) << "an empty aquifer removes the data";

  TGroupEdit shape;
  shape.Kind = gkConduit;
  shape.Property = PropertyIndex(gkConduit, "Forma");
  // A shape edit sets all seven shape fields at once: the shape, the geometry values, the barrel
  // count "2" and a blank last field.
  shape.Shape = {"RECT_CLOSED", "1.2", "0.8", "0", "0", "2", ""};
  EXPECT_EQ(ApplyGroupEdit(History, Index, NorthWest, shape), 2);
  EXPECT_EQ(LinkProp("Tramo1", CONDUIT_SHAPE_INDEX), "RECT_CLOSED");
  EXPECT_EQ(LinkProp("Tramo5", CONDUIT_GEOM2_INDEX), "0.8");
  EXPECT_EQ(LinkProp("Tramo5", CONDUIT_BARRELS_INDEX), "2");
}

// Deleting Pozo2 also takes its three conduits, 4 objects in all. SubCentro, which drained to
// Pozo2, loses its outlet pointer and gets "*" as outlet text. After Undo, the saved text matches
// again and the outlet points at the restored Pozo2.
TEST_F(EditTest, GroupDeleteTakesTheLinksOfDeletedNodesAndClearsOutlets) {
  const std::string before = SavedText(Project);
  TMapIndex index;
  TGroupDelete request;
  request.Nodes = true;
  // Pozo2 alone.
  const TMapRegion region =
      TMapRegion::Polygon({{440390, 4474650}, {440410, 4474650}, {440410, 4474670}, {440390, 4474670}});
  EXPECT_EQ(ApplyGroupDelete(History, index, region, request), 4) << "Pozo2, Tramo1, Tramo5, Tramo2";
  EXPECT_EQ(Node("Pozo2"), nullptr);
  EXPECT_EQ(Link("Tramo1"), nullptr);
  EXPECT_EQ(Link("Tramo2"), nullptr);
  EXPECT_NE(Link("Tramo6"), nullptr);
  TSubcatch* centro = Project.FindSubcatch("SubCentro");
  EXPECT_EQ(centro->OutletNode, nullptr);
  EXPECT_EQ(centro->Props[SUBCATCH_OUTLET_INDEX], "*");
  EXPECT_EQ(History.UndoText(), "Borrar Grupo");
  History.Undo();
  EXPECT_EQ(SavedText(Project), before);
  EXPECT_EQ(centro->OutletNode, Node("Pozo2"));
}

// The tag "zonaverde" selects one subcatchment, SubParque, and all three map labels go, giving 1 +
// 3. A default TMapRegion holds nothing, so the last call deletes nothing.
TEST_F(EditTest, GroupDeleteByClassAndTag) {
  TMapIndex index;
  TGroupDelete request;
  request.Subcatchs = true;
  request.UseSubcatchTag = true;
  request.SubcatchTag = "zonaverde";
  request.Labels = true;
  EXPECT_EQ(ApplyGroupDelete(History, index, TMapRegion::Everything(), request), 1 + 3);
  EXPECT_EQ(Project.FindSubcatch("SubParque"), nullptr);
  EXPECT_NE(Project.FindSubcatch("SubNorte"), nullptr);
  EXPECT_EQ(Project.Lists[ocMapLabel].Count(), 0);
  EXPECT_EQ(ApplyGroupDelete(History, index, TMapRegion(), request), 0) << "no region, nothing";
}

// A large network deleted and restored in one step each way.
TEST(GroupDelete, ThousandsOfNodesGoAndComeBackInOneStep) {
  test::TRecorder recorder;
  ResetGlobals();
  TProject project;
  project.SetDefaultProps();
  // Builds a 60 by 60 grid of junctions, 3600 in all. Each row is chained by 59 conduits, 3540 in
  // all.
  const int side = 60;
  std::vector<TNode*> grid;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      TNode& n = project.AddNode(ocJunction, "J" + std::to_string(y * side + x));
      n.X = x;
      n.Y = y;
      grid.push_back(&n);
      if (x > 0) project.AddLink(ocConduit, "C" + std::to_string(y * side + x), grid[grid.size() - 2], &n);
    }
  // S has one outline point at (100, 100), outside the region. Its outlet J5 lies in row 0, which
  // is deleted, so the outlet text must become "*".
  TSubcatch& s = project.AddSubcatch("S");
  s.Outline.Add(100, 100);
  UpdateCentroid(s);
  s.OutletNode = grid[5];
  s.Props.Set(SUBCATCH_OUTLET_INDEX, "J5");
  TEditHistory history(project);
  TMapIndex index;
  const std::string before = test::SavedText(project);
  TGroupDelete request;
  request.Nodes = true;
  // The top edge at y = 29.5 takes rows 0 to 29: 1800 nodes. Every conduit lies within one row, so
  // 30 × 59 = 1770 conduits go with them, 3570 objects in all.
  const TMapRegion lowerHalf = TMapRegion::Polygon({{-1, -1}, {side, -1}, {side, side / 2 - 0.5}, {-1, side / 2 - 0.5}});
  EXPECT_EQ(ApplyGroupDelete(history, index, lowerHalf, request), side * side / 2 + (side - 1) * side / 2);
  EXPECT_EQ(project.Lists[ocJunction].Count(), side * side / 2);
  EXPECT_EQ(project.Lists[ocConduit].Count(), (side - 1) * side / 2);
  // Every remaining conduit starts in the upper half, rows 30 and above.
  for (int i = 0; i < project.Lists[ocConduit].Count(); ++i) EXPECT_GE(project.LinkAt(ocConduit, i)->FromNode->Y, side / 2);
  EXPECT_EQ(s.Props[SUBCATCH_OUTLET_INDEX], "*");
  // One Undo restores the saved text exactly, and one Redo deletes the half again.
  history.Undo();
  EXPECT_EQ(test::SavedText(project), before);
  history.Redo();
  EXPECT_EQ(project.Lists[ocJunction].Count(), side * side / 2);
}
