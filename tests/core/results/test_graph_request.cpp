/*
 * Tests the checks and the labels behind a report request. CheckReportRequest returns an empty
 * text when a request can be shown and a Spanish message when it cannot. ReportVariables lists
 * each object kind's graphable variables once results are open. TimeSeriesLabels and ScatterLabels
 * build titles, axis texts and series names from the project, its flow units and the request.
 */
#include <gtest/gtest.h>

#include "results/Ugraphdata.h"
#include "results/Uviewvars.h"
#include "test_graph_fixture.h"

using namespace nimb;
using namespace nimb::test;

namespace {

// Requests cover date indices 0 to 2 unless others are given.
TReportRequest Request(int type, int kind, std::vector<std::string> items, std::vector<int> vars, int start = 0,
                       int end = 2) {
  TReportRequest r;
  r.ReportType = type;
  r.ObjectType = kind;
  r.Items = std::move(items);
  r.Variables = std::move(vars);
  r.StartDateIndex = start;
  r.EndDateIndex = end;
  return r;
}

}  // namespace

// A time series takes up to six objects, a table by variable up to eleven, and a table by object
// only one. A scatter needs both entries non-blank, and blanks alone count as empty. System
// requests need variables but no objects. The end date index must exceed the start, so 2 to 3 is
// one date and 2 to 2 is refused.
TEST(GraphRequest, ChecksRefuseWhatCannotBeShown) {
  const std::vector<std::string> six = {"1", "2", "3", "4", "5", "6"};
  std::vector<std::string> seven = six;
  seven.push_back("7");
  const std::vector<std::string> eleven(11, "N"), twelve(12, "N");
  struct TCase {
    const char* name;
    TReportRequest request;
    const char* message;
  } cases[] = {
      {"six nodes", Request(rtTimeSeries, NODES, six, {2}), ""},
      {"seven nodes", Request(rtTimeSeries, NODES, seven, {2}), "Demasiados elementos para mostrar"},
      {"no object", Request(rtTimeSeries, LINKS, {}, {4}), "No hay objetos para representar"},
      {"system needs no object", Request(rtTimeSeries, SYS, {}, {0, 3}), ""},
      {"no variable", Request(rtTimeSeries, NODES, {"J1"}, {}), "No se seleccionaron variables"},
      {"system without variable", Request(rtTimeSeries, SYS, {}, {}), "No se seleccionaron variables"},
      {"end before start", Request(rtTimeSeries, NODES, {"J1"}, {2}, 2, 2),
       "Final de simulación anterior al inicio."},
      {"one date", Request(rtTimeSeries, NODES, {"J1"}, {2}, 2, 3), ""},
      {"eleven columns", Request(rtTableByVariable, NODES, eleven, {2}), ""},
      {"twelve columns", Request(rtTableByVariable, NODES, twelve, {2}), "Demasiados elementos para mostrar"},
      {"table of one object", Request(rtTableByObject, LINKS, {"C1"}, {4, 5, 6}), ""},
      {"table of two objects", Request(rtTableByObject, LINKS, {"C1", "C2"}, {4}), "Demasiados elementos para mostrar"},
      {"scatter", Request(rtScatter, LINKS, {"J1", "C1"}, {2, 4}), ""},
      {"scatter without Y", Request(rtScatter, LINKS, {"J1", "  "}, {2, 4}), "Pocos elementos para mostrar"},
      {"scatter without X", Request(rtScatter, LINKS, {"", "C1"}, {2, 4}), "Pocos elementos para mostrar"},
      {"scatter end before start", Request(rtScatter, LINKS, {"J1", "C1"}, {2, 4}, 1, 1),
       "Final de simulación anterior al inicio."},
  };
  for (const TCase& c : cases) EXPECT_EQ(CheckReportRequest(c.request), c.message) << c.name;
}

// Each kind lists its result variables from its first code and ends with the pollutant. With one
// pollutant this gives 7 subcatchment, 7 node, 6 link and 14 system variables, matching the
// shape's counts, and node variable 8 is named after TSS.
TEST(GraphRequest, VariablesOfEachKindAreItsResultsThenPollutants) {
  TGraphProject g;
  ASSERT_TRUE(g.Run());
  EXPECT_EQ(ReportVariables(g.Project, SUBCATCHMENTS), (std::vector<int>{5, 6, 7, 8, 9, 10, 11}));
  EXPECT_EQ(ReportVariables(g.Project, NODES), (std::vector<int>{2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(ReportVariables(g.Project, LINKS), (std::vector<int>{4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(ViewVarName(g.Project, NODES, 8), "TSS");
  EXPECT_EQ(ReportVariables(g.Project, SYS).size(), 14u);
}

// Labels here are built without a results run. One object puts its kind and id in the title and
// names its series "Calculado"; several objects drop the id and name each series. The Y axis adds
// units from the flow units, or none for a dimensionless variable. Several system variables share
// an empty Y axis and name each series with its unit.
TEST(GraphRequest, TimeSeriesTitlesNameKindObjectsAndVariable) {
  TGraphProject g;
  g.Project.Options.Props[FLOW_UNITS_INDEX] = "LPS";
  struct TCase {
    const char* name;
    TReportRequest request;
    const char* title;
    const char* yAxis;
    std::vector<std::string> series;
  } cases[] = {
      {"one node", Request(rtTimeSeries, NODES, {"J1"}, {2}), "Nudo J1 Nivel", "Nivel (m)", {"Calculado"}},
      {"two subcatchments", Request(rtTimeSeries, SUBCATCHMENTS, {"S1", "S2"}, {8}), "Cuenca Escorrentía",
       "Escorrentía (LPS)", {"Subcuenca S1", "Subcuenca S2"}},
      {"link pollutant", Request(rtTimeSeries, LINKS, {"C1", "W1"}, {9}), "Línea TSS", "TSS (MG/L)",
       {"Línea C1", "Línea W1"}},
      {"unitless", Request(rtTimeSeries, LINKS, {"C1"}, {7}), "Línea C1 Nº Froude", "Nº Froude", {"Calculado"}},
      {"one system variable", Request(rtTimeSeries, SYS, {}, {1}), "Sistema Precipitación", "Precipitación (mm/h)",
       {"Calculado"}},
      {"system variables", Request(rtTimeSeries, SYS, {}, {0, 4}), "Resultados del sistema", "",
       {"Temperatura - ºC", "Escorrentía - LPS"}},
  };
  for (const TCase& c : cases) {
    TGraphLabels labels = TimeSeriesLabels(g.Project, c.request);
    EXPECT_EQ(labels.Title, c.title) << c.name;
    EXPECT_EQ(labels.YAxis, c.yAxis) << c.name;
    EXPECT_EQ(labels.Series, c.series) << c.name;
  }
}

// In a scatter the first item is the X object, of XObjectType, and the second is the Y object. The
// title reads "Y v. X", and CFS flow units give depths in feet.
TEST(GraphRequest, ScatterTitlesNameBothObjects) {
  TGraphProject g;
  g.Project.Options.Props[FLOW_UNITS_INDEX] = "CFS";
  TReportRequest r = Request(rtScatter, LINKS, {"J1", "C1"}, {3, 4});
  r.XObjectType = NODES;
  TGraphLabels labels = ScatterLabels(g.Project, r);
  EXPECT_EQ(labels.Title, "Línea C1 Caudal v. Nudo J1 Altura");
  EXPECT_EQ(labels.XAxis, "Nudo J1 Altura (ft)");
  EXPECT_EQ(labels.YAxis, "Línea C1 Caudal (CFS)");
  EXPECT_EQ(labels.Series, std::vector<std::string>{"Línea de dispersión"});
}
