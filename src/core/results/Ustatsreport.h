// What an event statistics report shows: its caption and titles, the unit
// of the statistic, the summary text, the event table's headings and
// cells, the histogram's bins, the exceedance-frequency points, and the
// event table as text for copying.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "results/Ugraphdata.h"
#include "results/Ustats.h"

namespace nimb {

class TProject;

// "Media", "Máx.", "Total", "Duración", "Tiempo entre eventos", "Conce. Media" ...
std::string StatsName(int statsType);
// "Evento", "Diario", "Mensual", "Anual".
std::string StatsPeriodName(int timePeriod);
// The unit of the event values in parentheses: the variable's own, the
// depth or volume unit of totals, hours, days, months or years, or a load
// unit by the pollutant's concentration unit.
std::string StatsUnits(const TProject& project, const TStatsSelection& selection, int flowUnits);
// The depth (depth rates) or volume unit of event volumes.
std::string StatsVolumeUnits(const TStatsSelection& selection, int flowUnits);

// "Estadística - " followed by the object and the variable.
std::string StatsCaption(const TProject& project, const TStatsSelection& selection);
// The charts' title: kind name, ID and variable.
std::string StatsChartTitle(const TProject& project, const TStatsSelection& selection);
// The charts' horizontal axis: time period, statistic, variable (except for
// durations and times between events) and unit.
std::string StatsAxisTitle(const TProject& project, const TStatsSelection& selection, int flowUnits);

// The "Resumen" page, line by line.
std::vector<std::string> StatsSummaryLines(const TProject& project, const TStatsSelection& selection,
                                           const TStatsResults& results);

constexpr int STATSCOLUMNS = 6;
using TStatsHeadings = std::array<std::array<std::string, 3>, STATSCOLUMNS>;
using TStatsRow = std::array<std::string, STATSCOLUMNS>;
// Three heading lines for each column of the event table: rank, start
// date, duration, value, exceedance frequency, return period.
TStatsHeadings StatsTableHeadings(const TProject& project, const TStatsSelection& selection,
                                  const TStatsResults& results);
// The cells of one event: rank, start, duration, value, exceedance
// frequency (%) and return period.
TStatsRow StatsTableRow(const TStatsEvent& event, int eventCount, const TStatsSummary& summary);

// Bars of equal width from First on, each the percentage of the events
// whose value falls in it.
struct TStatsHistogram {
  double First = 0.0;
  double Width = 1.0;
  std::vector<double> Percent;
};
TStatsHistogram StatsHistogram(const std::vector<TStatsEvent>& events);

// (event value, rank · 100 / n) of every event in rank order, thinned to
// about 200 points for long lists.
TPointList StatsFrequencyPoints(const std::vector<TStatsEvent>& events);

// The chosen columns and rows of the event table as text: the project
// title, the caption, the three heading lines, then the rows; fields are
// padded to 12 characters and divided by tabs.
void StatsTableLines(const std::string& projectTitle, const std::string& caption, const TStatsHeadings& headings,
                     const std::vector<TStatsRow>& rows, const std::vector<int>& columns, TLineList& lines);

}  // namespace nimb
