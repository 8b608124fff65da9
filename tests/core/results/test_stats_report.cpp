// The texts, table, histogram and frequency points of a statistics report.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "inputfile/Uexport.h"
#include "model/Udates.h"
#include "model/Uproject.h"
#include "results/Ustatsreport.h"
#include "results/Uviewvars.h"

using namespace nimb;

namespace {

// Checks the Spanish statistics report built from a fixed selection and a hand-made set of
// results. It covers the summary lines, the caption and axis titles, the unit of each statistic,
// the event table's headings and rows, the tab-separated copy of chosen columns, and the histogram
// and frequency-curve data. The fixture holds one junction, one pollutant, a selection for the
// mean of a node's total inflow, and two events over twelve hourly periods. SetDerivedFields must
// run after a selection's fields are set and before a report call reads it. The last two tests
// build their own events.
constexpr double HOUR = 1.0 / 24.0;
// Flow-unit code given to the results and the axis title; the expected texts print it as CMS.
constexpr int CMS = 3;
// Built when asked: the date helpers' own constants may not exist yet
// while this file's are made.
double T1() { return EncodeDate(2023, 6, 15) + HOUR; }

// Project, selection and results shared by the report calls; gtest runs SetUp afresh for each
// test, so one test's edits never reach another.
struct TReportFixture : ::testing::Test {
  TProject Project;
  TStatsSelection Sel;
  TStatsResults Results;

  void SetUp() override {
    Project.Options.Props[FLOW_UNITS_INDEX] = "CMS";
    Project.TitleLine = "Cuenca de prueba";
    Project.AddNode(ocJunction, "J1");
    // The pollutant's first property is its concentration unit, which the load and concentration
    // unit cases below swap.
    TPollutant& tss = Project.AddDataObject<TPollutant>(ocPollutant, "TSS");
    tss.Props[0] = "MG/L";
    Sel.ObjectType = NODES;
    Sel.ObjectId = "J1";
    Sel.Variable = 6;  // "Aporte total"
    Sel.StatsType = stMean;
    // Printed as the separation line ">= 2.0 (horas)", while the zero value and volume thresholds
    // print as "> 0.0000".
    Sel.MinEventDelta = 2.0f;
    Sel.MinEventValue = 0.0f;
    Sel.MinEventVolume = 0.0f;
    // Runs after every field above is set, as each selection in these tests does before a report
    // call reads it.
    SetDerivedFields(Sel);
    // Two storms over twelve hourly periods, means 3 and 2.
    Results.Events = {{T1() + HOUR, 3.0, 2.0, 1}, {T1() + 6 * HOUR, 2.0, 3.0, 2}};
    // The second field is the record length the return period uses. The deviation of 3 and 2 about
    // 2.5 is sqrt((0.25 + 0.25) / 1) = 0.707. The frequency is the five event hours over twelve
    // periods, 5/12, printed as 0.417.
    Results.Summary = {ruMonths, 0, 2.5, std::sqrt(0.5), 0.0, 2.0, 3.0, 5.0 / 12.0};
    // T1 is one in the morning and the last period starts eleven hours later, so the record prints
    // from 01:00:00 to 12:00:00.
    Results.FirstPeriodTime = T1();
    Results.LastPeriodTime = T1() + 11 * HOUR;
    Results.FlowUnits = CMS;
  }
};

}  // namespace

// With both thresholds at zero each threshold line is printed, and the count, minimum, maximum,
// mean and deviation all come from the events and Summary built in SetUp.
TEST_F(TReportFixture, SummaryOfTwoEvents) {
  std::vector<std::string> expected = {
      "",
      "  R E S U M E N   E S T A D Í S T I C A S",
      "  =======================================",
      "  Objeto  ..................... Nudo J1",
      "  Variable .................... Aporte total (CMS)",
      "  Periodo del evento .......... Variable",
      "  Estadística del evento ...... Media (CMS)",
      "  Umbral del evento ........... Aporte total > 0.0000 (CMS)",
      "  Umbral del evento ........... Volumen del evento > 0.0000 (m3)",
      "  Umbral del evento ........... Tiempo de separación >= 2.0 (horas)",
      "  Periodo del registro ........ 06/15/2023 01:00:00 a 06/15/2023 12:00:00",
      " ",
      "  Número de eventos ........... 2",
      "  Frecuencia del evento* ...... 0.417",
      "  Valor mínimo ................ 2.000",
      "  Valor máximo ................ 3.000",
      "  Valor medio ................. 2.500",
      "  Desviación estandard ........ 0.707",
      "  Coeficiente de asimatría .... 0.000",
      "",
      "  *Fracción de los periodos del informe que contienen algún evento."};
  EXPECT_EQ(StatsSummaryLines(Project, Sel, Results), expected);
}

// A daily period and negative thresholds drop the value, volume and separation lines. With no
// events only the count and frequency stay, and the footnote speaks of days instead of report
// periods.
TEST_F(TReportFixture, SummaryWithoutEventsOrThresholds) {
  Sel.TimePeriod = spDaily;
  Sel.MinEventValue = -1.0f;
  Sel.MinEventVolume = -1.0f;
  Results.Events.clear();
  Results.Summary.Frequency = 0.0;
  std::vector<std::string> lines = StatsSummaryLines(Project, Sel, Results);
  // Skips the blank line, title, underline, object and variable lines, which the first test
  // already checks.
  std::vector<std::string> tail(lines.begin() + 5, lines.end());
  std::vector<std::string> expected = {"  Periodo del evento .......... Diario",
                                       "  Estadística del evento ...... Media (CMS)",
                                       "  Periodo del registro ........ 06/15/2023 01:00:00 a 06/15/2023 12:00:00",
                                       " ",
                                       "  Número de eventos ........... 0",
                                       "  Frecuencia del evento* ...... 0.000",
                                       "",
                                       "  *Fracción de días que contienen algún evento."};
  EXPECT_EQ(tail, expected);
}

TEST_F(TReportFixture, CaptionTitlesAndUnits) {
  // The caption is the chart title with the "Estadística - " prefix; the axis title names the
  // statistic and, for a duration, switches the unit to hours.
  EXPECT_EQ(StatsCaption(Project, Sel), "Estadística - Nudo J1 Aporte total");
  EXPECT_EQ(StatsChartTitle(Project, Sel), "Nudo J1 Aporte total");
  EXPECT_EQ(StatsAxisTitle(Project, Sel, CMS), "Evento Media Aporte total (CMS)");
  Sel.StatsType = stDuration;
  EXPECT_EQ(StatsAxisTitle(Project, Sel, CMS), "Evento Duración (horas)");

  // A fresh selection for the whole system sets no object ID, and there variable 4 is named
  // Escorrentía.
  TStatsSelection system;
  system.ObjectType = SYS;
  system.Variable = 4;
  SetDerivedFields(system);
  EXPECT_EQ(StatsCaption(Project, system), "Estadística - Sistema Escorrentía");

  struct TCase {
    int Kind, Variable, Stat, Period, FlowUnits;
    const char* PollutantUnits;
    std::string Units;
  };
  // Node inflow totals become volumes that follow the flow units, inter-event times follow the
  // time period, and loads scale by the pollutant's concentration unit.
  const TCase cases[] = {
      {NODES, 6, stTotal, spEvent, CMS, "", "(m3)"},
      {NODES, 6, stTotal, spEvent, 4, "", "(litros)"},
      {NODES, 6, stTotal, spEvent, 0, "", "(ft3)"},
      {SUBCATCHMENTS, 5, stTotal, spEvent, CMS, "", "(mm)"},
      {SUBCATCHMENTS, 5, stTotal, spEvent, 1, "", "(in)"},
      {NODES, 2, stPeak, spEvent, CMS, "", "(m)"},
      {NODES, 6, stDuration, spMonthly, CMS, "", "(horas)"},
      {NODES, 6, stInterEvent, spEvent, CMS, "", "(horas)"},
      {NODES, 6, stInterEvent, spDaily, CMS, "", "(días)"},
      {NODES, 6, stInterEvent, spMonthly, CMS, "", "(meses)"},
      {NODES, 6, stInterEvent, spAnnual, CMS, "", "(años)"},
      {LINKS, LINKQUAL, stMeanConcen, spEvent, CMS, "MG/L", "(MG/L)"},
      {LINKS, LINKQUAL, stPeakLoad, spEvent, CMS, "MG/L", "(kg/día)"},
      {LINKS, LINKQUAL, stTotalLoad, spEvent, CMS, "MG/L", "(kg)"},
      {LINKS, LINKQUAL, stMeanLoad, spEvent, CMS, "UG/L", "(g/día)"},
      {LINKS, LINKQUAL, stTotalLoad, spEvent, CMS, "UG/L", "(gramos)"},
      {LINKS, LINKQUAL, stPeakLoad, spEvent, CMS, "#/L", "(millones/día)"},
      {LINKS, LINKQUAL, stTotalLoad, spEvent, CMS, "#/L", "(millones)"},
  };
  for (const TCase& c : cases) {
    // Only pollutant 0 exists, so its unit is replaced for each case.
    Project.Lists[ocPollutant].ObjectAs<TPollutant>(0)->Props[0] = c.PollutantUnits;
    TStatsSelection s;
    s.ObjectType = c.Kind;
    s.Variable = c.Variable;
    s.StatsType = c.Stat;
    s.TimePeriod = c.Period;
    SetDerivedFields(s);
    EXPECT_EQ(StatsUnits(Project, s, c.FlowUnits), c.Units) << c.Kind << "/" << c.Variable << "/" << c.Stat;
  }
}

TEST_F(TReportFixture, EventTableHeadingsAndCells) {
  // Each column heading is three text rows; the last two columns hold the exceedance percentage
  // and the return period, whose unit comes from Summary.ReturnPeriodUnit.
  TStatsHeadings h = StatsTableHeadings(Project, Sel, Results);
  TStatsHeadings expected = {{{" Orden", "", ""},
                              {" Fecha", " Inicio", ""},
                              {"Evento", " Duración,", " (horas)"},
                              {"Evento", "Media", "(CMS)"},
                              {" Frecuencia", " Exceso", " (%)"},
                              {" Periodo", " Retorno", "(months)"}}};
  EXPECT_EQ(h, expected);
  // Exceedance is rank / (events + 1): 1/3 gives 33.33 and 2/3 gives 66.67. Return period is
  // (record units + 1) / rank: 1/1 gives 1.00 and 1/2 gives 0.50.
  EXPECT_EQ(StatsTableRow(Results.Events[0], 2, Results.Summary),
            (TStatsRow{"1", "06/15/2023 02:00:00", "2.0", "3.000", "33.33", "1.00"}));
  EXPECT_EQ(StatsTableRow(Results.Events[1], 2, Results.Summary),
            (TStatsRow{"2", "06/15/2023 07:00:00", "3.0", "2.000", "66.67", "0.50"}));

  // An inter-event statistic retitles the value column and keeps hours; a unit in years and three
  // record units change the last heading and the return period.
  Sel.StatsType = stInterEvent;
  Results.Summary.ReturnPeriodUnit = ruYears;
  Results.Summary.RecordUnits = 3;
  h = StatsTableHeadings(Project, Sel, Results);
  EXPECT_EQ(h[3], (std::array<std::string, 3>{"Tiempo", "entre Eventos", "(horas)"}));
  EXPECT_EQ(h[5][2], "(years)");
  EXPECT_EQ(StatsTableRow(Results.Events[1], 2, Results.Summary)[5], "2.00");  // (3 + 1) / 2
}

TEST_F(TReportFixture, CopiedColumnsArePaddedAndTabbed) {
  std::vector<TStatsRow> rows;
  for (const TStatsEvent& e : Results.Events) rows.push_back(StatsTableRow(e, 2, Results.Summary));
  TLineList lines;
  // Only columns 0 and 3 are copied, after the title and caption lines. Each cell is padded to
  // twelve characters and the cells are joined by a tab.
  StatsTableLines(Project.TitleLine, StatsCaption(Project, Sel), StatsTableHeadings(Project, Sel, Results), rows,
                  {0, 3}, lines);
  std::vector<std::string> expected = {"Cuenca de prueba",
                                       "Estadística - Nudo J1 Aporte total",
                                       " Orden      \tEvento      ",
                                       "            \tMedia       ",
                                       "            \t(CMS)       ",
                                       "1           \t3.000       ",
                                       "2           \t2.000       "};
  EXPECT_EQ(lines.Lines(), expected);
}

TEST(StatsHistogram, BinsOfANiceWidthFromAMultipleOfIt) {
  // Range 2.5 over 10 bins: width 0.4 from 0.4; 3.0 falls in the seventh bin.
  std::vector<TStatsEvent> events;
  // The events differ only in the second field, their value.
  for (double v : {3.0, 1.9, 1.2, 0.5}) events.push_back({0.0, v, 1.0, 0});
  TStatsHistogram h = StatsHistogram(events);
  EXPECT_DOUBLE_EQ(h.Width, 0.4);
  EXPECT_NEAR(h.First, 0.4, 1e-12);
  // Width 0.4 from 0.4 puts 0.5 in [0.4, 0.8), 1.2 in [1.2, 1.6), 1.9 in [1.6, 2.0) and 3.0 in
  // [2.8, 3.2). Each holds a quarter of the four events, and no bin is kept past the one holding
  // the largest value.
  EXPECT_EQ(h.Percent, (std::vector<double>{25, 0, 25, 25, 0, 0, 25}));

  // The largest value on a bin's end gets a bin of its own; equal values
  // make one bin of width 1.
  events = {{0.0, 10.0, 1.0, 0}, {0.0, 0.0, 1.0, 0}};
  h = StatsHistogram(events);
  // Width 2.0 from 0 gives five bins up to 10, and 10 itself opens a sixth, so the two events fill
  // the first and last bins at 50% each.
  EXPECT_DOUBLE_EQ(h.Width, 2.0);
  ASSERT_EQ(h.Percent.size(), 6u);
  EXPECT_DOUBLE_EQ(h.Percent.front(), 50.0);
  EXPECT_DOUBLE_EQ(h.Percent.back(), 50.0);
  events = {{0.0, 7.0, 1.0, 0}, {0.0, 7.0, 1.0, 0}};
  h = StatsHistogram(events);
  EXPECT_DOUBLE_EQ(h.Width, 1.0);
  EXPECT_EQ(h.Percent, (std::vector<double>{100.0}));
  // No events give no bins.
  EXPECT_TRUE(StatsHistogram({}).Percent.empty());

  // Twenty events or more: fifty bins at most.
  events.clear();
  // Forty squares from 0 to 1521, spread unevenly; whatever the bin count, the percentages must
  // add up to 100.
  for (int i = 0; i < 40; ++i) events.push_back({0.0, i * i * 1.0, 1.0, 0});
  h = StatsHistogram(events);
  EXPECT_LE(h.Percent.size(), 50u);
  double total = 0.0;
  for (double p : h.Percent) total += p;
  EXPECT_NEAR(total, 100.0, 1e-9);
}

TEST(StatsFrequency, OnePointPerEventThinnedBeyondFourHundred) {
  std::vector<TStatsEvent> events;
  // Events come in falling value with ranks 1 to 450; the 450 events keep every second one, giving
  // 225 points, while three events below keep all three.
  for (int i = 0; i < 450; ++i) events.push_back({0.0, 450.0 - i, 1.0, i + 1});
  TPointList points = StatsFrequencyPoints(events);
  ASSERT_EQ(points.size(), 225u);
  EXPECT_DOUBLE_EQ(points[0].X, 450.0);
  // Y is 100 * rank / event count. Rank 1 gives 100/450, and the second point, from the third
  // event with value 448 and rank 3, gives 300/450.
  EXPECT_DOUBLE_EQ(points[0].Y, 100.0 / 450.0);
  EXPECT_DOUBLE_EQ(points[1].X, 448.0);
  EXPECT_DOUBLE_EQ(points[1].Y, 300.0 / 450.0);
  events.resize(3);
  EXPECT_EQ(StatsFrequencyPoints(events).size(), 3u);
}
