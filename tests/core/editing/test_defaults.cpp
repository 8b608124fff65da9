/*
 * Tests the defaults dialog logic. LoadDefaults reads the project's ID prefixes, default
 * properties and options into three pages of ten text rows, and ApplyDefaults writes an edited set
 * back through History as one undoable step. The tests check the page shapes and the validation
 * messages, how the ID increment and counters are applied, the offset-reference question, and
 * which changes put results out of date. The EditTest fixture supplies Project, History, Recorder
 * and the global flags read here.
 */
#include "EditTestSupport.h"
#include "editing/Udefaults.h"
#include "model/Uupdate.h"

using namespace nimb;
using nimb::test::EditTest;
using nimb::test::SavedText;

// Rows hold the text the dialog shows, so the routing model appears by its Spanish label and the
// force main equation by its full name. A blank value, where a single space counts as blank, is
// refused on the node/link page. An empty value on the ID page passes.
TEST_F(EditTest, DefaultsPagesShowTheProjectDefaults) {
  TDefaultsData d = LoadDefaults(Project);
  ASSERT_EQ(d.Values[DEFAULTS_ID_PAGE].size(), 10u);
  ASSERT_EQ(d.Values[DEFAULTS_SUBCATCH_PAGE].size(), 10u);
  ASSERT_EQ(d.Values[DEFAULTS_NODE_LINK_PAGE].size(), 10u);
  EXPECT_EQ(d.Values[DEFAULTS_ID_PAGE][DEF_INCREMENT_ROW], "1");
  EXPECT_EQ(d.Values[DEFAULTS_SUBCATCH_PAGE][DEF_INFIL_ROW], "HORTON");
  EXPECT_EQ(d.Values[DEFAULTS_NODE_LINK_PAGE][DEF_ROUTING_ROW], "Onda Cinemática");
  EXPECT_EQ(d.Values[DEFAULTS_NODE_LINK_PAGE][DEF_FORCE_MAIN_ROW], "Darcy-Weisbach");
  EXPECT_EQ(d.Shape, "CIRCULAR");
  for (int page = 0; page < DEFAULTS_PAGES; ++page) EXPECT_EQ(DefaultsRows(page).size(), 10u);
  EXPECT_EQ(DefaultsRows(DEFAULTS_ID_PAGE)[0].MaxLength, 6);
  EXPECT_EQ(CheckDefaultValue(DEFAULTS_NODE_LINK_PAGE, " "), "Este campo no puede dejarse en blanco.");
  EXPECT_EQ(CheckDefaultValue(DEFAULTS_ID_PAGE, ""), "");
}

TEST_F(EditTest, DefaultsApplyAsOneStepThatUndoes) {
  std::string before = SavedText(Project);
  // The junction counter is set before loading so its effect can be seen. With an increment of 5,
  // the expectations pair this 12 with 17 for junctions, which exist, and give 5 to pumps, which
  // do not.
  Project.NextIdNumber[ocJunction] = 12;
  TDefaultsData d = LoadDefaults(Project);
  // Raw row 2 sets the junction prefix, and raw row 8 sets one prefix that lands on both weirs and
  // outlets.
  d.Values[DEFAULTS_ID_PAGE][2] = "N-";
  d.Values[DEFAULTS_ID_PAGE][8] = "R";
  d.Values[DEFAULTS_ID_PAGE][DEF_INCREMENT_ROW] = "5";
  d.Values[DEFAULTS_SUBCATCH_PAGE][0] = "7.5";
  // One node invert row feeds the outfall defaults. One ponded area row feeds both the storage
  // defaults and value 11 of the divider defaults.
  d.Values[DEFAULTS_NODE_LINK_PAGE][DEF_NODE_INVERT_ROW] = "100";
  d.Values[DEFAULTS_NODE_LINK_PAGE][DEF_PONDED_AREA_ROW] = "30";
  // Labels are turned into option codes: "Onda Dinámica" is stored as DYNWAVE in both the live
  // options and the default options, and "Hazen-Williams" as H-W.
  d.Values[DEFAULTS_NODE_LINK_PAGE][DEF_ROUTING_ROW] = "Onda Dinámica";
  d.Values[DEFAULTS_NODE_LINK_PAGE][DEF_FORCE_MAIN_ROW] = "Hazen-Williams";
  ApplyDefaults(History, d);

  EXPECT_EQ(Project.IdPrefix[ocJunction], "N-");
  EXPECT_EQ(Project.IdPrefix[ocWeir], "R");
  EXPECT_EQ(Project.IdPrefix[ocOutlet], "R");
  EXPECT_EQ(Project.IdIncrement, 5);
  EXPECT_EQ(Project.NextIdNumber[ocJunction], 17);  // the project has junctions
  EXPECT_EQ(Project.NextIdNumber[ocPump], 5);       // it has no pumps
  EXPECT_EQ(Project.DefProps[ocSubcatch].Values[SUBCATCH_AREA_INDEX], "7.5");
  EXPECT_EQ(Project.DefProps[ocOutfall].Values[NODE_INVERT_INDEX], "100");
  EXPECT_EQ(Project.DefProps[ocStorage].Values[STORAGE_PONDED_AREA_INDEX], "30");
  EXPECT_EQ(Project.DefProps[ocDivider].Values[11], "30");
  EXPECT_EQ(Project.Options.Props[ROUTING_MODEL_INDEX], "DYNWAVE");
  EXPECT_EQ(Project.DefProps[ocOptions].Values[ROUTING_MODEL_INDEX], "DYNWAVE");
  EXPECT_EQ(Project.Options.Props[FORCE_MAIN_EQN_INDEX], "H-W");
  EXPECT_TRUE(ProjectChanged);

  // A single Undo reverts every change. The junction counter returns to 12, its value when
  // ApplyDefaults ran, not its value before the test.
  History.Undo();
  EXPECT_EQ(Project.IdIncrement, 1);
  EXPECT_EQ(Project.NextIdNumber[ocJunction], 12);
  EXPECT_EQ(Project.IdPrefix[ocJunction], "");
  EXPECT_EQ(SavedText(Project), before);
}

// An increment of "0" is stored as 1. A non-number leaves the increment, here set to 3 by hand,
// and the counters as they were.
TEST_F(EditTest, DefaultsIncrementZeroCountsAsOne) {
  TDefaultsData d = LoadDefaults(Project);
  d.Values[DEFAULTS_ID_PAGE][DEF_INCREMENT_ROW] = "0";
  ApplyDefaults(History, d);
  EXPECT_EQ(Project.IdIncrement, 1);
  d.Values[DEFAULTS_ID_PAGE][DEF_INCREMENT_ROW] = "x";
  Project.IdIncrement = 3;
  ApplyDefaults(History, d);
  EXPECT_EQ(Project.IdIncrement, 3);  // not a number: increment and counters stay
}

TEST_F(EditTest, DefaultOffsetsChangeAsksToConvertAndUndoesTheTexts) {
  TDefaultsData d = LoadDefaults(Project);
  d.Values[DEFAULTS_NODE_LINK_PAGE][DEF_OFFSETS_ROW] = "ELEVATION";
  // The answer must be queued before ApplyDefaults, because the question is asked while it runs.
  Recorder.Answer(TMsgResult::mrYes);
  ApplyDefaults(History, d);
  EXPECT_EQ(Recorder.LastText(),
            "Has cambiado la referencia de desnivel de profundidad a cota.\r"
            "¿Desea convertir todos los desniveles de las líneas a cotas?");
  // Answering yes converts conduit offsets: the first conduit's inlet height becomes "*" and that
  // row loses its non-negative mask. Undo restores the option, the text "0", the mask and the
  // depth-based hint.
  EXPECT_EQ(Project.LinkAt(ocConduit, 0)->Props[CONDUIT_INLET_HT_INDEX], "*");
  EXPECT_EQ(PropRows(ocConduit)[CONDUIT_INLET_HT_INDEX].Record.EditMask, pmNone);
  History.Undo();
  EXPECT_EQ(Project.Options.Props[LINK_OFFSETS_INDEX], "DEPTH");
  EXPECT_EQ(Project.LinkAt(ocConduit, 0)->Props[CONDUIT_INLET_HT_INDEX], "0");
  EXPECT_EQ(PropRows(ocConduit)[CONDUIT_INLET_HT_INDEX].Record.EditMask, pmNonNegative);
  EXPECT_EQ(PropRows(ocConduit)[CONDUIT_INLET_HT_INDEX].Hint, "Altura del conducto sobre el fondo del nudo inicial");
}

TEST_F(EditTest, OnlyDefaultOptionsPutResultsOutOfDate) {
  ResultsAvailable = true;
  // From this run point, changing an ID prefix leaves results current. Changing flow units to CFS
  // puts them out of date and switches the measurement system to US, and undoing back to the run
  // point clears both.
  History.SetRunPoint();
  TDefaultsData d = LoadDefaults(Project);
  d.Values[DEFAULTS_ID_PAGE][0] = "G";
  ApplyDefaults(History, d);
  EXPECT_FALSE(ResultsOutOfDate);
  d.Values[DEFAULTS_NODE_LINK_PAGE][DEF_FLOW_UNITS_ROW] = "CFS";
  ApplyDefaults(History, d);
  EXPECT_TRUE(ResultsOutOfDate);
  EXPECT_EQ(MeasurementSystem, US);
  History.Undo();
  EXPECT_EQ(MeasurementSystem, SI);
  EXPECT_FALSE(ResultsOutOfDate);
}
