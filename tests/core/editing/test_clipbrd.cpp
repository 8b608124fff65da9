// Copying the properties of one object and pasting them onto another.
#include "EditTestSupport.h"
#include "editing/Uclipbrd.h"

using namespace nimb;
using nimb::test::EditTest;
using nimb::test::SavedText;

// A paste is allowed only onto the category that was copied. The failed paste onto an orifice adds
// no undo step.
TEST_F(EditTest, PasteOnlyOntoTheCopiedCategory) {
  EXPECT_FALSE(CanPaste(Project, ocConduit)) << "nothing copied yet";
  CopyProperties(Project, ocConduit, IndexOf(ocConduit, "Tramo8"));
  EXPECT_TRUE(CanPaste(Project, ocConduit));
  EXPECT_FALSE(CanPaste(Project, ocPump));
  EXPECT_FALSE(PasteProperties(History, ocOrifice, 0));
  EXPECT_FALSE(History.CanUndo());

  const std::string before = SavedText(Project);
  // Properties of Tramo8 go onto Tramo1. The length and outlet height come over, while the tag and
  // the end nodes stay Tramo1's own.
  ASSERT_TRUE(PasteProperties(History, ocConduit, IndexOf(ocConduit, "Tramo1")));
  TLink* tramo1 = Link("Tramo1");
  EXPECT_EQ(tramo1->Props[CONDUIT_LENGTH_INDEX], "280.0");
  EXPECT_EQ(tramo1->Props[CONDUIT_OUTLET_HT_INDEX], "2.0");
  EXPECT_EQ(tramo1->Props[TAG_INDEX], "") << "the tag is not copied";
  EXPECT_EQ(tramo1->ToNode, Node("Pozo2")) << "nor the connections";
  EXPECT_EQ(History.UndoText(), "Pegar Conducto Tramo1");
  History.Undo();
  EXPECT_EQ(SavedText(Project), before);
}

// SubNorte is given a new gage, outlet node, land use coverage and infiltration value before the
// copy. SubSur then takes all of these, with its outlet pointer found again by ID.
TEST_F(EditTest, PasteOntoASubcatchmentTakesGageOutletAndLandUsesButNotGroundwater) {
  Project.AddRaingage("Pluvio2");
  TSubcatch* norte = Project.FindSubcatch("SubNorte");
  norte->Props.Set(SUBCATCH_RAINGAGE_INDEX, "Pluvio2");
  norte->Props.Set(SUBCATCH_OUTLET_INDEX, "Pozo3");
  norte->OutletNode = Node("Pozo3");
  norte->Coverages = {"Residencial=100"};
  norte->InfilParams.Set(0, "99");
  norte->GwParams = {"A1", "Pozo1"};
  CopyProperties(Project, ocSubcatch, IndexOf(ocSubcatch, "SubNorte"));

  TSubcatch* sur = Project.FindSubcatch("SubSur");
  // SubSur's groundwater entries are set apart from SubNorte's, so keeping them shows groundwater
  // is not pasted.
  sur->GwParams = {"A2", "Pozo8"};
  ASSERT_TRUE(PasteProperties(History, ocSubcatch, IndexOf(ocSubcatch, "SubSur")));
  EXPECT_EQ(sur->Props[SUBCATCH_RAINGAGE_INDEX], "Pluvio2");
  EXPECT_EQ(sur->Props[SUBCATCH_OUTLET_INDEX], "Pozo3");
  EXPECT_EQ(sur->OutletNode, Node("Pozo3")) << "the outlet is looked up again";
  EXPECT_EQ(sur->Coverages, norte->Coverages);
  EXPECT_EQ(sur->InfilParams[0], "99");
  EXPECT_EQ(sur->GwParams, (TStringList{"A2", "Pozo8"}));
  EXPECT_EQ(sur->Props[SUBCATCH_AREA_INDEX], "2.64");
  // Undo must restore the outlet pointer as well as the text, back to Pozo7.
  History.Undo();
  EXPECT_EQ(sur->OutletNode, Node("Pozo7"));
}

// SubNorte drains to SubOeste. Pasting its outlet onto SubOeste would make SubOeste its own
// outlet, so SubOeste is expected to keep the outlet node Pozo5 with no subcatchment outlet.
TEST_F(EditTest, ASubcatchmentIsNeverPastedItsOwnOutlet) {
  TSubcatch* norte = Project.FindSubcatch("SubNorte");
  norte->Props.Set(SUBCATCH_OUTLET_INDEX, "SubOeste");
  norte->OutletNode = nullptr;
  norte->OutletSubcatch = Project.FindSubcatch("SubOeste");
  CopyProperties(Project, ocSubcatch, IndexOf(ocSubcatch, "SubNorte"));
  ASSERT_TRUE(PasteProperties(History, ocSubcatch, IndexOf(ocSubcatch, "SubOeste")));
  TSubcatch* oeste = Project.FindSubcatch("SubOeste");
  EXPECT_EQ(oeste->Props[SUBCATCH_OUTLET_INDEX], "Pozo5");
  EXPECT_EQ(oeste->OutletNode, Node("Pozo5"));
  EXPECT_EQ(oeste->OutletSubcatch, nullptr);
}

// Direct inflows travel with a node's properties, while treatments stay behind.
TEST_F(EditTest, NodesTakeTheirInflowsAndLabelsTheirFont) {
  TNode* pozo1 = Node("Pozo1");
  pozo1->DirectInflows = {"FLOW", "Serie", "FLOW", "1.0", "1.0", "", ""};
  pozo1->Treatments = {"X"};
  CopyProperties(Project, ocJunction, IndexOf(ocJunction, "Pozo1"));
  ASSERT_TRUE(PasteProperties(History, ocJunction, IndexOf(ocJunction, "Pozo3")));
  EXPECT_EQ(Node("Pozo3")->DirectInflows, pozo1->DirectInflows);
  EXPECT_EQ(Node("Pozo3")->Props[NODE_INVERT_INDEX], "112.00");
  EXPECT_TRUE(Node("Pozo3")->Treatments.empty()) << "treatment is not copied";

  // Label 0's settings go onto label 1. The bold, italic and size of its font are checked, and so
  // is its text.
  CopyProperties(Project, ocMapLabel, 0);
  ASSERT_TRUE(PasteProperties(History, ocMapLabel, 1));
  TMapLabel* label = Project.LabelAt(1);
  EXPECT_EQ(label->FontSize, 12);
  EXPECT_TRUE(label->FontBold);
  EXPECT_FALSE(label->FontItalic);
  EXPECT_EQ(label->Text, "Arroyo del Molino");
}
