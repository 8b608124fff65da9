/*
 * Checks property tables and object records: the shape of each category's row table, the defaults
 * new objects take, how later default changes and the infiltration model affect objects added
 * afterwards, the packed TPropTexts storage, transect checks, and defaults of data objects and
 * options. PropRows gives the rows for a category. Each row holds a record with caption, edit
 * style and edit mask, plus a default and a hint. RecordsTest rebuilds a new project before each
 * test, so objects added in a test take the table defaults through the project's Add methods.
 */
#include <gtest/gtest.h>

#include <set>

#include "model/Uglobals.h"
#include "model/Uproject.h"
#include "model/Uproptables.h"
#include "model/Utext.h"

using namespace nimb;

namespace {

struct RecordsTest : ::testing::Test {
  void SetUp() override {
    ResetGlobals();
    p.ClearAll();
    p.SetDefaultProps();
    p.InitFixedPages();
  }
  TProject p;
};

}  // namespace

// Every row table must have the shape the grid and the editors rely on.
TEST(PropTables, ShapeOfEveryTable) {
  // Each pair is a category and its row count. Adding or removing a row in any of these tables
  // fails here first.
  const std::pair<int, std::size_t> expected[] = {
      {ocRainGage, 15}, {ocSubcatch, 24}, {ocJunction, 12}, {ocOutfall, 16}, {ocDivider, 22}, {ocStorage, 20},
      {ocConduit, 18},  {ocPump, 9},      {ocOrifice, 13},  {ocWeir, 14},    {ocOutlet, 13},  {ocMapLabel, 5}};
  for (auto [cat, rows] : expected) {
    const std::vector<TPropRow>& table = PropRows(cat);
    ASSERT_EQ(table.size(), rows) << ObjectName(cat);
    for (std::size_t k = 0; k < table.size(); ++k) {
      const TPropRow& row = table[k];
      // Every failure inside the loop reports the category name, row number and caption.
      SCOPED_TRACE(ObjectName(cat) + " row " + std::to_string(k) + " " + row.Record.Caption);
      EXPECT_FALSE(row.Record.Caption.empty());
      // A fixed-list row must offer choices, and its default, when it has one, must be among them.
      if (row.Record.EditStyle == psFixedList) {
        std::vector<std::string> choices = PropChoices(row.Record);
        ASSERT_FALSE(choices.empty());
        if (!row.Default.empty()) {
          EXPECT_NE(std::find(choices.begin(), choices.end(), row.Default), choices.end());
        }
      }
      // Heading rows carry neither a default nor a hint. Every other row must have a hint.
      if (row.Record.EditStyle == psHeading) {
        EXPECT_TRUE(row.Default.empty());
        EXPECT_TRUE(row.Hint.empty());
      } else {
        EXPECT_FALSE(row.Hint.empty());
      }
      // Numeric defaults must parse with ParseDouble, and non-negative rows must not default below
      // zero.
      if (!row.Default.empty() && (row.Record.EditMask == pmNumber || row.Record.EditMask == pmNonNegative)) {
        double v = 0;
        EXPECT_TRUE(ParseDouble(row.Default, v));
        if (row.Record.EditMask == pmNonNegative) {
          EXPECT_GE(v, 0.0);
        }
      }
    }
    // The first rows are the ID and, for everything but links and labels, the coordinates.
    if (!IsLink(cat) && cat != ocMapLabel) {
      EXPECT_EQ(table[1].Record.Caption, "Coordenada X");
    }
  }
  // Exact captions are pinned, including leading characters, and control curves have no row table
  // at all.
  EXPECT_EQ(PropRows(ocOrifice)[0].Record.Caption, "´Nombre");
  EXPECT_EQ(PropRows(ocRainGage)[10].Record.Caption, " - Nombre de la Serie");
  EXPECT_TRUE(PropRows(ocControlCurve).empty());
}

TEST_F(RecordsTest, NewObjectsTakeTheirCategoryDefaults) {
  TNode& j = p.AddNode(ocJunction, "J1");
  EXPECT_EQ(j.Props[NODE_INFLOWS_INDEX], "NO");
  EXPECT_EQ(j.Props[NODE_TREAT_INDEX], "NO");
  // The loop relies on every index from invert through ponded area being a junction row, and each
  // of those rows starts at 0.
  for (int k = NODE_INVERT_INDEX; k <= JUNCTION_PONDED_AREA_INDEX; ++k) EXPECT_EQ(j.Props[k], "0");
  EXPECT_EQ(j.Kind, ocJunction);
  // A new node has no coordinates yet and no position in an output file.
  EXPECT_EQ(j.X, MISSING);
  EXPECT_EQ(j.OutFileIndex, -1);

  // Both ends are j, since only the link defaults are checked.
  TLink& c = p.AddLink(ocConduit, "C1", &j, &j);
  EXPECT_EQ(c.Props[CONDUIT_SHAPE_INDEX], "CIRCULAR");
  EXPECT_EQ(c.Props[CONDUIT_GEOM1_INDEX], "1");
  EXPECT_EQ(c.Props[CONDUIT_LENGTH_INDEX], "400");
  EXPECT_EQ(c.Props[CONDUIT_ROUGHNESS_INDEX], "0.01");
  EXPECT_EQ(c.Props[CONDUIT_CHECK_VALVE_INDEX], "NO");
  EXPECT_EQ(c.Props[CONDUIT_BARRELS_INDEX], "1");
  EXPECT_EQ(c.Props[CONDUIT_GEOM2_INDEX], "0");
  // The culvert code defaults to empty text, which the table check allows.
  EXPECT_EQ(c.Props[CONDUIT_CULVERT_CODE_INDEX], "");

  struct Case {
    int cat;
    int index;
    const char* value;
  } cases[] = {{ocOutfall, OUTFALL_TYPE_INDEX, "FREE"},     {ocDivider, DIVIDER_TYPE_INDEX, "CUTOFF"},
               {ocStorage, STORAGE_COEFF_INDEX, "1000"},    {ocStorage, STORAGE_GEOMETRY_INDEX, "FUNCTIONAL"},
               {ocPump, PUMP_STATUS_INDEX, "ON"},           {ocOrifice, ORIFICE_COEFF_INDEX, "0.65"},
               {ocWeir, WEIR_COEFF_INDEX, "2.4"},           {ocWeir, WEIR_SHAPE_INDEX, "RECT_OPEN"},
               {ocOutlet, OUTLET_TYPE_INDEX, "FUNCTIONAL/DEPTH"}};
  for (const Case& cs : cases) {
    // Nodes and links need different Add calls. Each test link hangs between j and itself.
    if (IsNode(cs.cat))
      EXPECT_EQ(p.AddNode(cs.cat, "N" + std::to_string(cs.index)).Props[cs.index], cs.value);
    else
      EXPECT_EQ(p.AddLink(cs.cat, "L" + std::to_string(cs.index), &j, &j).Props[cs.index], cs.value);
  }
  TRaingage& g = p.AddRaingage("G1");
  EXPECT_EQ(g.Props[GAGE_DATA_FORMAT], "INTENSITY");
  EXPECT_EQ(g.Props[GAGE_DATA_FREQ], "1:00");
  EXPECT_EQ(g.Props[GAGE_RAIN_UNITS], "MM");
  TSubcatch& s = p.AddSubcatch("S1");
  EXPECT_EQ(s.Props[SUBCATCH_AREA_INDEX], "5");
  EXPECT_EQ(s.Props[SUBCATCH_OUTLET_INDEX], "*");
  // These subcatchment values come from InfilDefaults as left by the fixture's SetUp.
  EXPECT_EQ(s.InfilParams, (TInfilParams{"75", "10", "4", "7", "0", ""}));
  TMapLabel& label = p.AddLabel("Hola");
  EXPECT_EQ(label.FontName, "Arial");
  EXPECT_EQ(label.FontSize, 10);
  EXPECT_EQ(p.AddDataObject<TPollutant>(ocPollutant, "TSS").Props[0], "MG/L");
}

TEST_F(RecordsTest, ChangedDefaultsApplyToLaterObjectsOnly) {
  TNode& first = p.AddNode(ocJunction, "J1");
  // Changing DefProps after J1 exists leaves J1 at 0, while J2 takes 3.5.
  p.DefProps[ocJunction].Values[JUNCTION_MAX_DEPTH_INDEX] = "3.5";
  TNode& second = p.AddNode(ocJunction, "J2");
  EXPECT_EQ(first.Props[JUNCTION_MAX_DEPTH_INDEX], "0");
  EXPECT_EQ(second.Props[JUNCTION_MAX_DEPTH_INDEX], "3.5");
  // New restores the table defaults.
  p.SetDefaultProps();
  EXPECT_EQ(p.AddNode(ocJunction, "J3").Props[JUNCTION_MAX_DEPTH_INDEX], "0");
}

TEST_F(RecordsTest, InfiltrationModelSwapsTheDefaults) {
  // InfilDefaultsFor picks the parameter set by model name in any letter case. Assigning the
  // result to the global changes what every later subcatchment receives.
  InfilDefaults = InfilDefaultsFor("GREEN_AMPT");
  EXPECT_EQ(p.AddSubcatch("S1").InfilParams, (TInfilParams{"90", "10", "0.25", "", "", ""}));
  InfilDefaults = InfilDefaultsFor("curve_number");
  EXPECT_EQ(p.AddSubcatch("S2").InfilParams, (TInfilParams{"80", "0.5", "7", "", "", ""}));
  InfilDefaults = InfilDefaultsFor("HORTON");
  EXPECT_EQ(p.AddSubcatch("S3").InfilParams[3], "7");
}

// The packed property values must behave exactly like separate strings:
// every change leaves the other values as they were, including changes
// that grow or shrink a value, empty it, or copy one value of the same
// object into another.
TEST(PropTexts, BehaveLikeSeparateStrings) {
  constexpr std::size_t N = 6;
  // TPropTexts is checked against a plain array of strings used as the model, after every step.
  TPropTexts<N> props;
  std::array<std::string, N> model;
  auto expectSame = [&](const std::string& step) {
    for (std::size_t k = 0; k < N; ++k) EXPECT_EQ(props[k], model[k]) << step << ", value " << k;
  };
  expectSame("new");
  const std::array<std::string, N> defaults = {"J1", "", "NO", "0", "10.5", "CIRCULAR"};
  // Assign replaces all N values at once. It is used both on props and, below, to build an equal
  // object.
  props.Assign(defaults);
  model = defaults;
  expectSame("assigned");

  // A value of 70000 characters checks that long values are held and returned in full.
  const std::string longText(70000, 'x');
  const std::pair<std::size_t, std::string> steps[] = {
      {4, "123.456"}, {0, ""},       {5, "X"},         {1, "una descripción\rde dos líneas"},
      {2, "NO"},      {3, longText}, {0, "Nudo-0001"}, {3, "0"},
      {5, ""},        {1, ""}};
  // Each step sets one value to a shorter, longer or empty text and then compares all six, so a
  // change that disturbs a neighbour shows up at once.
  for (const auto& [k, value] : steps) {
    props.Set(k, value);
    model[k] = value;
    expectSame("set " + std::to_string(k) + " to " + value.substr(0, 20));
  }
  // A value of the object itself, to a later and to an earlier position.
  props.Set(5, props[4]);
  model[5] = model[4];
  props.Set(0, props[4]);
  model[0] = model[4];
  props.Set(4, props[4].substr(1));
  model[4] = model[4].substr(1);
  expectSame("copied within");

  // Runs of values set at once, from outside and from the object itself.
  const std::vector<std::string> run = {"a", "una más larga que antes", ""};
  // SetRange writes consecutive values starting at index 1, here 1 to 3.
  props.SetRange(1, run);
  std::copy(run.begin(), run.end(), model.begin() + 1);
  expectSame("run of three");
  // own holds views taken from props before SetRange writes, while ownCopy keeps the texts those
  // views must deliver.
  const std::array<std::string_view, 2> own = {props[2], props[0]};
  const std::array<std::string, 2> ownCopy = {model[2], model[0]};
  props.SetRange(4, own);
  std::copy(ownCopy.begin(), ownCopy.end(), model.begin() + 4);
  expectSame("run from within");
  props.SetRange(5, run);  // only the values that exist are set
  model[5] = run[0];
  expectSame("run past the end");

  TPropTexts<N> other;
  other.Assign(model);
  // Equality compares every value: one differing entry makes the objects unequal.
  EXPECT_TRUE(other == props);
  other.Set(2, "YES");
  EXPECT_FALSE(other == props);
}

TEST(DataObjects, TransectChecks) {
  TTransect out;
  out.Stations = {"0", "10", "5"};
  out.Elevations = {"100", "96.5", "101.25"};
  // Stations 0, 10, 5 do not increase, so the lists are swapped. MaxDepth then uses the new
  // elevations 0, 10, 5 and gives 10 − 0 = 10.00.
  CheckTransect(out);
  // Out of order: the two lists are exchanged point by point.
  EXPECT_EQ(out.Stations, (TStringList{"100", "96.5", "101.25"}));
  EXPECT_EQ(out.Elevations, (TStringList{"0", "10", "5"}));
  EXPECT_EQ(out.MaxDepth, "10.00");

  TTransect ok;
  ok.Stations = {"0", "5", "10"};
  ok.Elevations = {"100", "96.5", "101.25"};
  CheckTransect(ok);
  EXPECT_EQ(ok.Stations[1], "5");
  // MaxDepth is the highest elevation less the lowest: 101.25 − 96.5 = 4.75, written with two
  // decimals.
  EXPECT_EQ(ok.MaxDepth, "4.75");

  TTransect two;
  two.Stations = {"0", "10"};
  two.Elevations = {"100", "96"};
  // With only two points no depth is computed, and MaxDepth reads N/A.
  CheckTransect(two);
  EXPECT_EQ(two.MaxDepth, "N/A");

  TTransect flat;
  flat.Stations = {"0", "1", "2"};
  flat.Elevations = {"5", "5", "x"};
  // An elevation that does not parse also leaves MaxDepth at N/A.
  CheckTransect(flat);
  EXPECT_EQ(flat.MaxDepth, "N/A");
}

TEST(DataObjects, Defaults) {
  TPattern pattern;
  EXPECT_EQ(pattern.Count, 0);
  EXPECT_EQ(pattern.Factors[23], "1.0");
  TSnowpack snow;
  EXPECT_EQ(snow.Props[2], "0.001");
  EXPECT_EQ(snow.Props[23], "1.0");
  EXPECT_EQ(snow.Props[29], "");
  TTransect t;
  EXPECT_EQ(t.Props[2], "0.01");
  EXPECT_EQ(t.MaxDepth, "N/A");
  TClimatology climate;
  EXPECT_EQ(climate.SnowMelt[0], "34");
  EXPECT_EQ(climate.WindType, 1);
  EXPECT_EQ(climate.PanCoeffs[11], "1.0");
}

TEST(Options, DefaultsAndKeywords) {
  TOptions o;
  EXPECT_EQ(o.Props[FLOW_UNITS_INDEX], "LPS");
  EXPECT_EQ(o.Props[INFILTRATION_INDEX], "HORTON");
  EXPECT_EQ(o.Props[ROUTING_MODEL_INDEX], "KINWAVE");
  EXPECT_EQ(o.Props[END_TIME_INDEX], "02:00:00");
  EXPECT_EQ(o.Props[VARIABLE_STEP_INDEX], "75");
  // Option keywords are found in any letter case. An empty or unknown keyword gives -1.
  EXPECT_EQ(FindOptionKeyword("flow_routing"), ROUTING_MODEL_INDEX);
  EXPECT_EQ(FindOptionKeyword("IGNORE_QUALITY"), IGNORE_QUALITY_INDEX);
  EXPECT_EQ(FindOptionKeyword(""), -1);
  EXPECT_EQ(FindOptionKeyword("TEMPDIR"), -1);
  // MLD and LPS, in any letter case, give system 1. GPM and CFS give 0.
  EXPECT_EQ(MeasurementSystemOf("mld"), 1);
  EXPECT_EQ(MeasurementSystemOf("LPS"), 1);
  EXPECT_EQ(MeasurementSystemOf("GPM"), 0);
  EXPECT_EQ(MeasurementSystemOf("CFS"), 0);
}
