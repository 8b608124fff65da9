// What a results report shows (the request the report selection dialog
// hands to the results window), the checks a request must pass, and the
// data of time-series and scatter graphs: their reporting periods, time
// axis, titles and points read from the results file.
#pragma once

#include <string>
#include <vector>

#include "inputfile/Uexport.h"
#include "results/Uoutfile.h"

namespace nimb {

class TProject;
struct TMapObject;

enum TReportType : int {
  rtTimeSeries = 0,
  rtProfile = 1,
  rtScatter = 2,
  rtTableByVariable = 4,
  rtTableByObject = 5
};

// Objects of a time-series graph and of a table by variable.
constexpr int MAXSERIES = 6;
constexpr int MAXCOLS = 11;
// From this many periods on, series are drawn as plain fast lines.
constexpr int FASTLINE_PERIODS = 32000;

struct TReportRequest {
  int ReportType = rtTimeSeries;
  int XObjectType = 0;  // scatter graphs: kind of the X object
  int ObjectType = 0;   // kind of the objects (scatter: of the Y object)
  int StartDateIndex = 0;
  int EndDateIndex = 0;  // index of the last date plus 1
  // Object IDs (scatter: the X ID then the Y ID).
  std::vector<std::string> Items;
  // View variables of the kind; system variables by their position
  // (scatter: the X variable then the Y variable).
  std::vector<int> Variables;
  bool DateTimeDisplay = false;  // time axis in dates rather than elapsed time
};

// Most objects a report of the type takes.
int MaxReportItems(int reportType);
// The error message of the first rule a graph or table request breaks;
// empty when it can be shown. Profile requests are checked by their page.
std::string CheckReportRequest(const TReportRequest& request);

// The variables a report offers for a kind, as view variables: the kind's
// results variables followed by one per pollutant of the project, or the
// system variables of the open results file by their position.
std::vector<int> ReportVariables(const TProject& project, int kind);

// The object kind of a category: SUBCATCHMENTS, NODES, LINKS, or -1 for
// categories without results.
int ObjectKindOf(int category);
// "Subcuenca", "Nudo", "Línea" or "Sistema".
std::string KindName(int kind);
// The subcatchment, node or link of the kind with the ID; null when none.
const TMapObject* FindReportObject(const TProject& project, int kind, const std::string& id);

// The reporting periods of a date range and the whole days they cover.
struct TGraphSpan {
  int FirstPeriod = 0;
  int LastPeriod = -1;
  int Count = 0;
  double Start = 0.0;
  double End = 0.0;
  bool SameDays(const TGraphSpan& other) const { return Start == other.Start && End == other.End; }
};
TGraphSpan GraphSpan(const TResultsHeader& header, int startDateIndex, int endDateIndex);

struct TTimeAxis {
  bool Dates = false;
  double Scale = 1.0;  // elapsed days times Scale: 1 for days, 24 for hours
  std::string Title;
  std::string Format;  // label format of a date axis (d, m, y, h, n, s letters)
};
// Dates get the given format or one chosen from the days spanned; elapsed
// time is shown in days beyond a week, in hours otherwise.
TTimeAxis GraphTimeAxis(const TGraphSpan& span, bool dates, const std::string& dateTimeFormat);

// The ticks of a date axis fitted to times from firstDay to lastDay (days
// since 30 December 1899): round calendar times (minutes, hours, days,
// weeks from Monday, months or years) from the last one at or before the
// first time to the first one at or after the last, with the smallest
// step that keeps the axis to at most eight intervals. The first and last
// ticks are the axis ends; there are always at least two.
std::vector<double> DateAxisTicks(double firstDay, double lastDay);

struct TGraphLabels {
  std::string Title;
  std::string XAxis;  // scatter graphs only; a time axis takes its own
  std::string YAxis;
  std::vector<std::string> Series;
};
TGraphLabels TimeSeriesLabels(const TProject& project, const TReportRequest& request);
TGraphLabels ScatterLabels(const TProject& project, const TReportRequest& request);
// Number of series of a time-series graph: one per object, or one per
// variable of the system.
int TimeSeriesCount(const TReportRequest& request);

struct TGraphPoint {
  double X = 0.0;
  double Y = 0.0;
};
using TPointList = std::vector<TGraphPoint>;

// The points of every series of a time-series graph, read from the open
// results file: x is the period's date or elapsed time on the axis, and a
// period without a value gives no point. An object that is missing or not
// reported gives an empty series. Progress shows while reading.
std::vector<TPointList> ReadTimeSeriesGraph(const TProject& project, const TReportRequest& request,
                                            const TGraphSpan& span, const TTimeAxis& axis);
// The (X value, Y value) pairs of a scatter graph, one per period in which
// both objects have a value; empty when either object is missing.
TPointList ReadScatterGraph(const TProject& project, const TReportRequest& request, const TGraphSpan& span);

// A chart as text: its title's first line, a header of "Series" and the
// two axis titles, then one line per point of every series with the
// series title, x and y.
struct TSeriesData {
  std::string Title;
  TPointList Points;
};
void ChartDataLines(const std::string& title, const std::string& xTitle, const std::string& yTitle,
                    const std::vector<TSeriesData>& series, TLineList& lines);

}  // namespace nimb
