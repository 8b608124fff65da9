/*
 * Edited values go through VerifyEditedValue on a fresh fixture for each case of a table, and the
 * message returned must match the expected text exactly, an empty one meaning the value is
 * accepted. A refused value must leave the saved text, the undo stack and the changed flag as they
 * were. The other tests follow accepted values to where they land: trimmed text, a subcatchment
 * outlet, a weir shape, a coordinate, a rename by letter case, elevation offsets, lengths that
 * follow a moved node and map label fields.
 */
#include "EditTestSupport.h"
#include "editing/Uedit.h"
#include "editing/Uvalidate.h"
#include "model/Uupdate.h"

using namespace nimb;
using nimb::test::EditTest;
using nimb::test::SavedText;

namespace {

// Row is the property row edited, 0 being the ID; Message is the exact text expected back.
struct TValueCase {
  int Cat;
  const char* Id;
  int Row;
  const char* Value;
  // Empty when the value is accepted.
  const char* Message;
};

// Node IDs clash with subcatchments and other nodes but not with links, conduit IDs with any link;
// an ID differing from its own only in case is accepted, and a blank one gets the in-use message.
// Link ends match node names whatever their case. Zero is refused for length and roughness but not
// for an offset, a blank tide table is allowed while a blank fixed stage is not, and an invert may
// be negative while a width may not.
const TValueCase ValueCases[] = {
    // IDs: the name space, letter case, characters that would break the file.
    {ocJunction, "Pozo1", 0, "SubNorte", "Etiqueta ID actualmente en uso."},
    {ocJunction, "Pozo1", 0, "Deposito", "Etiqueta ID actualmente en uso."},
    {ocJunction, "Pozo1", 0, "Tramo1", ""},
    {ocJunction, "Pozo1", 0, "pozo1", ""},
    {ocJunction, "Pozo1", 0, "   ", "Etiqueta ID actualmente en uso."},
    {ocJunction, "Pozo1", 0, "Pozo 1", "Un ID no puede contener espacios, comillas ni punto y coma."},
    {ocJunction, "Pozo1", 0, "P;1", "Un ID no puede contener espacios, comillas ni punto y coma."},
    {ocConduit, "Tramo1", 0, "Tramo2", "Etiqueta ID actualmente en uso."},
    {ocConduit, "Tramo1", 0, "Orificio1", "Etiqueta ID actualmente en uso."},
    // Link ends.
    {ocConduit, "Tramo1", 2, "Pozo1", "Los nudos y las cuencas no pueden conectarse a si mismos."},
    {ocConduit, "Tramo1", 1, "Nada", "No hay ningún nudo llamado Nada"},
    {ocConduit, "Tramo1", 2, "pozo8", ""},
    // Subcatchment outlets: a node, else a subcatchment.
    {ocSubcatch, "SubNorte", 6, "", "No hay nudos ni cuencas llamados "},
    {ocSubcatch, "SubNorte", 6, "Nada", "No hay nudos ni cuencas llamados Nada"},
    {ocSubcatch, "SubNorte", 6, "SubNorte", "Los nudos y las cuencas no pueden conectarse a si mismos."},
    {ocSubcatch, "SubNorte", 6, "SubSur", ""},
    // Zero and blank.
    {ocConduit, "Tramo1", CONDUIT_LENGTH_INDEX, "0", "Esta propiedad no puede ser 0."},
    {ocConduit, "Tramo1", CONDUIT_LENGTH_INDEX, "0.0", "Esta propiedad no puede ser 0."},
    {ocConduit, "Tramo1", CONDUIT_LENGTH_INDEX, "", "Este campo de datos no puede dejarse en blanco."},
    {ocConduit, "Tramo1", CONDUIT_ROUGHNESS_INDEX, "0", "Esta propiedad no puede ser 0."},
    {ocConduit, "Tramo1", CONDUIT_INLET_HT_INDEX, "0", ""},
    {ocSubcatch, "SubNorte", SUBCATCH_AREA_INDEX, " ", "Este campo de datos no puede dejarse en blanco."},
    {ocJunction, "Pozo1", NODE_INVERT_INDEX, "", "Este campo de datos no puede dejarse en blanco."},
    {ocRainGage, "Pluvio1", GAGE_DATA_FREQ, "", "Este campo de datos no puede dejarse en blanco."},
    {ocOutfall, "Vertido", OUTFALL_FIXED_STAGE_INDEX, "", "Este campo de datos no puede dejarse en blanco."},
    {ocOutfall, "Vertido", OUTFALL_TIDE_TABLE_INDEX, "", ""},
    // Numbers the keystroke filter promises.
    {ocSubcatch, "SubNorte", SUBCATCH_IMPERV_INDEX, "101", "Un porcentaje no puede ser mayor que 100."},
    {ocSubcatch, "SubNorte", SUBCATCH_WIDTH_INDEX, "-3", "El valor introducido no puede ser negativo."},
    {ocJunction, "Pozo1", NODE_INVERT_INDEX, "-3", ""},
    {ocJunction, "Pozo1", NODE_INVERT_INDEX, "abc", "El valor introducido no es un número válido."},
    {ocConduit, "Tramo1", CONDUIT_INLET_HT_INDEX, "*", "El valor introducido no es un número válido."},
    // Free texts.
    {ocJunction, "Pozo1", TAG_INDEX, "", ""},
    {ocJunction, "Pozo1", COMMENT_INDEX, "Pozo de registro", ""},
    // Coordinates that do not convert are accepted without effect.
    {ocJunction, "Pozo1", 1, "abc", ""},
};

}  // namespace

TEST_F(EditTest, EditedValuesAreCheckedAndRefusedOnesChangeNothing) {
  for (const TValueCase& c : ValueCases) {
    SCOPED_TRACE(std::string(ObjectName(c.Cat)) + " " + c.Id + " fila " + std::to_string(c.Row) + " '" + c.Value +
                 "'");
    // SetUp rebuilds the project and history for each case, so each check starts from the same
    // saved text with nothing to undo.
    SetUp();
    std::string before = SavedText(Project);
    std::string value = c.Value;
    std::string message;
    bool accepted = VerifyEditedValue(History, c.Cat, IndexOf(c.Cat, c.Id), c.Row, value, message);
    EXPECT_EQ(message, c.Message);
    EXPECT_EQ(accepted, std::string(c.Message).empty());
    if (!accepted) {
      EXPECT_EQ(SavedText(Project), before);
      EXPECT_FALSE(History.CanUndo());
      EXPECT_FALSE(ProjectChanged);
    }
  }
}

TEST_F(EditTest, AcceptedValuesLandWhereTheyBelong) {
  // The value comes back trimmed, and the stored roughness is the trimmed text.
  std::string value = " 0.016 ";
  std::string message;
  ASSERT_TRUE(VerifyEditedValue(History, ocConduit, 0, CONDUIT_ROUGHNESS_INDEX, value, message));
  EXPECT_EQ(value, "0.016");
  EXPECT_EQ(Project.LinkAt(ocConduit, 0)->Props[CONDUIT_ROUGHNESS_INDEX], "0.016");

  // Naming a subcatchment as outlet sets OutletSubcatch and clears OutletNode.
  value = "SubSur";
  ASSERT_TRUE(VerifyEditedValue(History, ocSubcatch, IndexOf(ocSubcatch, "SubNorte"), 6, value, message));
  TSubcatch* s = Project.FindSubcatch("SubNorte");
  EXPECT_EQ(s->OutletSubcatch, Project.FindSubcatch("SubSur"));
  EXPECT_EQ(s->OutletNode, nullptr);

  // Choosing V-NOTCH as the weir type also sets the shape row to TRIANGULAR.
  value = "V-NOTCH";
  CreateLink(History, ocWeir, Node("Pozo1"), Node("Pozo2"), {});
  ASSERT_TRUE(VerifyEditedValue(History, ocWeir, 0, WEIR_TYPE_INDEX, value, message));
  EXPECT_EQ(Project.LinkAt(ocWeir, 0)->Props[WEIR_SHAPE_INDEX], "TRIANGULAR");

  // Row 1 sets only X, and the step takes the node's move name.
  double y = Node("Pozo3")->Y;
  value = "77.5";
  ASSERT_TRUE(VerifyEditedValue(History, ocJunction, IndexOf(ocJunction, "Pozo3"), 1, value, message));
  EXPECT_EQ(Node("Pozo3")->X, 77.5);
  EXPECT_EQ(Node("Pozo3")->Y, y);
  EXPECT_EQ(History.UndoText(), "Mover Nudo Pozo3");
}

TEST_F(EditTest, RenamingOnlyTheLetterCaseIsARename) {
  // POZO1 differs from the ID only in letter case, yet it is stored as typed and written into
  // SubNorte's outlet text.
  std::string value = "POZO1";
  std::string message;
  ASSERT_TRUE(VerifyEditedValue(History, ocJunction, IndexOf(ocJunction, "Pozo1"), 0, value, message));
  EXPECT_EQ(Project.IdAt(ocJunction, 0), "POZO1");
  EXPECT_EQ(Project.FindSubcatch("SubNorte")->Props[SUBCATCH_OUTLET_INDEX], "POZO1");
}

TEST_F(EditTest, ElevationOffsetsTakeTheNodeInvertMark) {
  // With offsets given as elevations, * is accepted for an inlet offset and a negative elevation
  // for an outlet; the option is then set back to DEPTH and the offset texts refreshed.
  Project.Options.Props[LINK_OFFSETS_INDEX] = "ELEVATION";
  UpdateOffsetTexts(Project);
  std::string value = "*";
  std::string message;
  EXPECT_TRUE(VerifyEditedValue(History, ocConduit, 0, CONDUIT_INLET_HT_INDEX, value, message));
  value = "-2.5";
  EXPECT_TRUE(VerifyEditedValue(History, ocConduit, 0, CONDUIT_OUTLET_HT_INDEX, value, message));
  Project.Options.Props[LINK_OFFSETS_INDEX] = "DEPTH";
  UpdateOffsetTexts(Project);
}

TEST_F(EditTest, AutomaticLengthFollowsAMovedNode) {
  AutoLengthOn = true;
  TLink* tramo1 = Link("Tramo1");
  std::string before(tramo1->Props[CONDUIT_LENGTH_INDEX]);
  // Moving Pozo1 to X 0 changes the automatic length of Tramo1, which starts there, and its one
  // undo step puts the old length text back.
  std::string value = "0";
  std::string message;
  ASSERT_TRUE(VerifyEditedValue(History, ocJunction, IndexOf(ocJunction, "Pozo1"), 1, value, message));
  EXPECT_NE(std::string(tramo1->Props[CONDUIT_LENGTH_INDEX]), before);
  History.Undo();
  EXPECT_EQ(std::string(tramo1->Props[CONDUIT_LENGTH_INDEX]), before);
  AutoLengthOn = false;
}

TEST_F(EditTest, LabelEditsDoNotPutResultsOutOfDate) {
  // Row 3 of a label is its anchor node, refused with a message when no node has that name, and
  // row 0 is its text; both mark the project changed but leave results from the run point current.
  ResultsAvailable = true;
  History.SetRunPoint();
  std::string value = "Pozo1";
  std::string message;
  ASSERT_TRUE(VerifyEditedValue(History, ocMapLabel, 0, 3, value, message));
  EXPECT_EQ(Project.LabelAt(0)->Anchor, Node("Pozo1"));
  value = "Nada";
  EXPECT_FALSE(VerifyEditedValue(History, ocMapLabel, 0, 3, value, message));
  EXPECT_EQ(message, "No hay ningún nudo llamado Nada");
  value = "Texto nuevo";
  ASSERT_TRUE(VerifyEditedValue(History, ocMapLabel, 0, 0, value, message));
  EXPECT_EQ(Project.LabelAt(0)->Text, "Texto nuevo");
  EXPECT_TRUE(ProjectChanged);
  EXPECT_FALSE(ResultsOutOfDate);
}
