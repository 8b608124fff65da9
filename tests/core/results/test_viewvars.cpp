/*
 * Checks the view-variable helpers and map legends. It covers FormatViewValue's text for a value
 * and a decimal count, and the mapping from a kind and view variable to a results code and a
 * pollutant index. It also covers names and units under each flow unit, and the legend interval a
 * value falls in. Legends come from DefaultLegend or from TMapLegends, where the pollutant
 * variables of one kind share one legend object.
 */
#include <gtest/gtest.h>

#include "map/Ulegend.h"
#include "model/Uoptions.h"
#include "model/Uproject.h"
#include "results/Uviewvars.h"

using namespace nimb;

TEST(FormatViewValue, SevenSignificantDigitsThenTheDecimals) {
  struct Case {
    double value;
    int decimals;
    const char* text;
  } cases[] = {
      {1234.5678, 2, "1234.57"},
      {0.1f, 2, "0.10"},                // a single-precision value shows as typed
      {123456.789, 2, "123456.80"},     // seven digits, then zero-padded
      {1234567.89, 2, "1234568.00"},
      {12345678.0, 2, "1.234568E+07"},  // more whole digits than the precision
      {1.125, 2, "1.13"},               // halves round away from zero
      {-1.125, 2, "-1.13"},
      {9.999, 2, "10.00"},
      {0.006, 2, "0.01"},
      {0.004, 2, "0.00"},
      {-0.001, 2, "0.00"},
      {0.0, 2, "0.00"},
      {-10100.5, 2, "-10100.50"},
      {2.5, 0, "3"},
  };
  // Values are cut to seven significant digits, then padded to the decimals: 123456.789 becomes
  // 123456.8 and prints as 123456.80. 12345678 has eight whole digits and goes to exponent form. A
  // value that rounds to zero prints with no minus sign.
  for (const Case& c : cases) EXPECT_EQ(FormatViewValue(c.value, c.decimals), c.text) << c.value;
}

TEST(ViewVariables, CodesOfResultsAndPollutants) {
  struct Case {
    int kind, viewVar, code, pollutant;
  } cases[] = {
      {SUBCATCHMENTS, 4, -1, -1}, {SUBCATCHMENTS, 5, 0, -1}, {SUBCATCHMENTS, 10, 5, -1},
      {SUBCATCHMENTS, 11, 6, 0},  {SUBCATCHMENTS, 13, 8, 2}, {NODES, 1, -1, -1},
      {NODES, 2, 0, -1},          {NODES, 8, 6, 0},          {NODES, 9, 7, 1},
      {LINKS, 3, -1, -1},         {LINKS, 4, 0, -1},         {LINKS, 9, 5, 0},
      {LINKS, 12, 8, 3},          {SYS, 13, 13, -1},         {NODES, 0, -1, -1},
  };
  // Results start at view variable 5 for subcatchments, 2 for nodes and 4 for links, so the code
  // is the view variable minus that start. Pollutants follow, with 11, 8 and 9 as pollutant 0.
  // Earlier variables give -1, and system variables keep their number.
  for (const Case& c : cases) {
    EXPECT_EQ(ViewVarCode(c.kind, c.viewVar), c.code) << c.kind << " " << c.viewVar;
    EXPECT_EQ(PollutantOf(c.kind, c.viewVar), c.pollutant) << c.kind << " " << c.viewVar;
  }
  // Variables with no results code name their source instead: a slope, or a property index.
  EXPECT_EQ(ViewVariable(LINKS, 3).Source, TViewSource::vsSlope);
  EXPECT_EQ(ViewVariable(SUBCATCHMENTS, 4).Index, SUBCATCH_IMPERV_INDEX);
  EXPECT_EQ(ViewVariable(LINKS, 2).Index, CONDUIT_ROUGHNESS_INDEX);
  EXPECT_EQ(ViewVarRows(SYS), 14);
}

TEST(ViewVariables, NamesAndUnitsFollowTheFlowUnits) {
  TProject p;
  TPollutant& lead = p.AddDataObject<TPollutant>(ocPollutant, "Plomo");
  lead.Props[0] = "UG/L";
  struct Case {
    const char* flowUnits;
    int kind, viewVar;
    const char* name;
    const char* units;
  } cases[] = {
      {"LPS", SUBCATCHMENTS, 1, "Area", "ha"},
      {"CFS", SUBCATCHMENTS, 1, "Area", "ac"},
      {"cms", SUBCATCHMENTS, 5, "Lluvia", "mm/h"},
      {"GPM", SUBCATCHMENTS, 5, "Lluvia", "in/hr"},
      {"MLD", SUBCATCHMENTS, 8, "Escorrentía", "MLD"},
      {"LPS", SUBCATCHMENTS, 11, "Plomo", "UG/L"},
      {"LPS", SUBCATCHMENTS, 12, "", ""},
      {"MGD", NODES, 4, "Volumen", "ft3"},
      {"LPS", NODES, 7, "Inundación", "LPS"},
      {"LPS", LINKS, 2, "Coef. Manning", ""},
      {"CFS", LINKS, 6, "Velocidad", "fps"},
      {"LPS", LINKS, 6, "Velocidad", "m/s"},
      {"LPS", LINKS, 7, "Nº Froude", ""},
      {"CFS", SYS, 0, "Temperatura", "ºF"},
      {"LPS", SYS, 12, "Alamacenamiento", "m3"},
      {"LPS", SYS, 13, "Evaporación", "mm/día"},
      {"LPS", NODES, 0, "Ninguna", ""},
  };
  // The flow units text picks US or metric names, and "cms" in lower case still gives metric. View
  // variable 12 would be a second pollutant, which this project lacks, so its name and units are
  // empty.
  for (const Case& c : cases) {
    p.Options.Props[FLOW_UNITS_INDEX] = c.flowUnits;
    EXPECT_EQ(ViewVarName(p, c.kind, c.viewVar), c.name) << c.kind << " " << c.viewVar;
    EXPECT_EQ(ViewVarUnits(p, c.kind, c.viewVar), c.units) << c.kind << " " << c.viewVar << " " << c.flowUnits;
  }
}

TEST(MapLegend, IntervalOfAValue) {
  TMapLegend legend = DefaultLegend(SUBCATCHMENTS, 1);
  struct Case {
    float value;
    int index;
  } cases[] = {{10, 0}, {25, 1}, {49.9f, 1}, {99.9f, 3}, {100, 4}, {1e6f, 4}, {-30, 0}};
  // A value equal to a break moves up, as 100 gives 4 while 99.9 gives 3. Values below the first
  // break give 0, and large values stop at the interval count.
  for (const Case& c : cases) EXPECT_EQ(LegendIntervalIndex(legend, c.value), c.index) << c.value;
  legend.Nintervals = 2;
  // The top index is Nintervals, so two intervals cap it at 2 and none at 0.
  EXPECT_EQ(LegendIntervalIndex(legend, 1e6f), 2);
  legend.Nintervals = 0;
  EXPECT_EQ(LegendIntervalIndex(legend, 1e6f), 0);
}

TEST(MapLegend, DefaultsAndSharedPollutantLegends) {
  TMapLegends legends;
  const TMapLegend& volume = legends.For(NODES, 4);
  EXPECT_EQ(volume.Intervals, (std::array<float, 4>{100, 1000, 10000, 100000}));
  EXPECT_EQ(volume.Nintervals, 4);
  EXPECT_EQ(volume.Ltype, NODES);
  EXPECT_EQ(volume.ViewVar, 4);
  EXPECT_EQ(legends.For(LINKS, 2).Intervals, (std::array<float, 4>{0.001f, 0.005f, 0.01f, 0.1f}));
  // Every pollutant of a kind uses the kind's last legend.
  EXPECT_EQ(&legends.For(SUBCATCHMENTS, 11), &legends.For(SUBCATCHMENTS, 14));
  // The shared legend is Node[8] for nodes and Link[9] for links, so an edit made through one
  // pollutant variable shows through the others.
  EXPECT_EQ(&legends.For(NODES, 12), &legends.Node[8]);
  EXPECT_EQ(&legends.For(LINKS, 9), &legends.Link[9]);
  legends.For(LINKS, 10).Nintervals = 2;
  EXPECT_EQ(legends.For(LINKS, 9).Nintervals, 2);
  // SetDefaults restores the shared link legend, with intervals of its own.
  legends.SetDefaults();
  EXPECT_EQ(legends.For(LINKS, 9).Nintervals, 4);
  EXPECT_EQ(legends.For(LINKS, 9).Intervals, (std::array<float, 4>{0.25f, 0.5f, 0.75f, 1}));
}
