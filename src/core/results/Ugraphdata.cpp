/*
 * Turns a report request into graph data read from the results file. CheckReportRequest validates
 * the item and variable counts, GraphSpan maps the chosen date indexes to periods and whole-day
 * limits, and GraphTimeAxis picks the axis title and format. ReadTimeSeriesGraph and
 * ReadScatterGraph then fetch values through ReadValues, which updates progress as it reads.
 * DateAxisTicks supplies tidy tick positions for date axes, and ChartDataLines writes finished
 * series as tab-separated text. The results file and the user interface are reached through the
 * shared ResultsFile() and UserInterface() accessors rather than being passed in.
 */
#include "results/Ugraphdata.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "model/Udates.h"
#include "model/Umessages.h"
#include "model/Uproject.h"
#include "model/Utext.h"
#include "results/Uoutput.h"
#include "results/Uperiods.h"
#include "results/Uviewvars.h"

namespace nimb {

namespace {

// Values are compared as float, so the missing marker is narrowed once to match the fill value
// ReadValues uses.
constexpr float MISSING_VALUE = static_cast<float>(MISSING);

std::string WithUnits(const std::string& name, const std::string& units) {
  return units.empty() ? name : name + " (" + units + ")";
}

// The name used in the title of a graph of several objects.
std::string GroupName(int kind) { return kind == SUBCATCHMENTS ? "Cuenca" : KindName(kind); }

// System variables are used as result codes directly; other kinds translate the view variable
// first.
int ValueCode(int kind, int v) { return kind == SYS ? v : ViewVarCode(kind, v); }

// The period times of a span on a time axis.
struct TPeriodAxis {
  double X0 = 0.0;
  double Dx = 0.0;
  double At(int k) const { return X0 + k * Dx; }
};

// With dates, period k sits at FirstPeriodTime + (FirstPeriod + k) × ReportStep. Without dates,
// elapsed time puts period 0 at one step: with an hourly step and Scale 24, period 0 is at 1 and
// period 5 at 6.
TPeriodAxis PeriodAxis(const TResultsHeader& header, const TGraphSpan& span, const TTimeAxis& axis) {
  double step = header.ReportStep;
  if (axis.Dates) return {span.FirstPeriod * step + header.FirstPeriodTime, step};
  return {(span.FirstPeriod + 1) * step * axis.Scale, step * axis.Scale};
}

// NaN and infinities are rejected as well as the missing marker.
bool HasValue(float value) { return value != MISSING_VALUE && std::isfinite(value); }

// Reads the values of one object over the span, a hundredth of the periods
// at a time so that the progress bar moves and the interface breathes.
// Periods that cannot be read stay MISSING.
std::vector<float> ReadValues(int kind, int code, int index, const TGraphSpan& span) {
  // A negative Count gives an empty vector; every slot starts as missing until read.
  std::vector<float> values(std::max(span.Count, 0), MISSING_VALUE);
  // A chunk is a hundredth of the span but at least 1, so 250 periods are read 2 at a time and 50
  // periods 1 at a time.
  int chunk = std::max(1, span.Count / 100);
  TUserInterface& ui = UserInterface();
  for (int done = 0; done < span.Count; done += chunk) {
    int n = std::min(chunk, span.Count - done);
    ResultsFile().ReadSeries(kind, code, index, span.FirstPeriod + done, n, values.data() + done);
    // The percentage is computed in 64-bit arithmetic so that a large count times 100 cannot
    // overflow int.
    ui.ShowProgress(static_cast<int>(100LL * (done + n) / span.Count));
    ui.ProcessEvents();
  }
  return values;
}

// File position of an object's values; -1 when it has none.
int ResultIndex(int kind, const TMapObject* object) {
  // System results have a single set of values, at index 0.
  if (kind == SYS) return 0;
  return object ? object->OutFileIndex : -1;
}

constexpr int MAX_DATE_INTERVALS = 8;
constexpr double MINUTES_PER_DAY = 1440.0;
// Period times are sums of fractions of a day: a time within this many
// minutes of a tick counts as on it.
constexpr double TICK_SLACK = 1.0e-4;

// Ticks every `step` minutes, counted from midnight of 30 December 1899
// shifted by `offset` minutes (weeks start on Mondays); none when they
// would make too many intervals.
std::vector<double> EvenTicks(double firstDay, double lastDay, double step, double offset) {
  // Tick numbers count steps from the offset. For step 60 over days 0.5 to 0.6, 720/60 = 12 and
  // 864/60 = 14.4 give ticks 12 to 15, that is 12:00, 13:00, 14:00 and 15:00.
  double lo = std::floor((firstDay * MINUTES_PER_DAY - offset) / step + TICK_SLACK / step);
  double hi = std::ceil((lastDay * MINUTES_PER_DAY - offset) / step - TICK_SLACK / step);
  // A range shorter than one step still gets two ticks.
  hi = std::max(hi, lo + 1.0);
  std::vector<double> ticks;
  // More than MAX_DATE_INTERVALS intervals means this step is too fine, and the caller tries the
  // next one.
  if (hi - lo > MAX_DATE_INTERVALS) return ticks;
  for (double k = lo; k <= hi; k += 1.0) ticks.push_back((k * step + offset) / MINUTES_PER_DAY);
  return ticks;
}

// Ticks on the first day of every `step` months, aligned so that quarters
// start in January, April, July and October and years on multiples of
// their step; none when they would make too many intervals.
std::vector<double> MonthTicks(double firstDay, double lastDay, int step) {
  auto monthOf = [](double day) {
    TDateParts d = DecodeDate(day);
    return static_cast<long long>(d.Year) * 12 + (d.Month - 1);
  };
  auto dayOf = [](long long month) {
    return EncodeDate(static_cast<int>(month / 12), static_cast<int>(month % 12) + 1, 1);
  };
  // The slack moves a start lying a hair before the first of a month into that month.
  long long lo = monthOf(firstDay + TICK_SLACK / MINUTES_PER_DAY);
  // Rounds down to a multiple of step, negative month numbers included. Since year × 12 is a
  // multiple of 3, a May start with step 3 moves back to April.
  lo -= ((lo % step) + step) % step;
  std::vector<double> ticks{dayOf(lo)};
  // Ticks are added until one reaches lastDay, with at least two. Once nine ticks, eight
  // intervals, still fall short, this step is abandoned.
  for (long long m = lo + step; ticks.size() < 2 || ticks.back() < lastDay - TICK_SLACK / MINUTES_PER_DAY;
       m += step) {
    if (static_cast<int>(ticks.size()) > MAX_DATE_INTERVALS) return {};
    ticks.push_back(dayOf(m));
  }
  return ticks;
}

}  // namespace

// INT_MAX stands for no limit on the other report types.
int MaxReportItems(int reportType) {
  switch (reportType) {
    case rtTimeSeries: return MAXSERIES;
    case rtScatter: return 2;
    case rtTableByVariable: return MAXCOLS;
    case rtTableByObject: return 1;
    default: return INT_MAX;
  }
}

std::string CheckReportRequest(const TReportRequest& r) {
  // Profiles skip every check, the dates included.
  if (r.ReportType == rtProfile) return {};
  if (r.ReportType == rtScatter) {
    // A scatter needs two non-blank items, one per axis.
    bool blank = r.Items.size() < 2 || Trim(r.Items[0]).empty() || Trim(r.Items[1]).empty();
    if (blank) return "Pocos elementos para mostrar";
  } else {
    // A system report needs no objects, only variables.
    if (r.ObjectType != SYS && r.Items.empty()) return "No hay objetos para representar";
    if (static_cast<int>(r.Items.size()) > MaxReportItems(r.ReportType)) return "Demasiados elementos para mostrar";
    if (r.Variables.empty()) return "No se seleccionaron variables";
  }
  // The end index must be greater than the start index; equal indexes are rejected.
  if (r.EndDateIndex - 1 < r.StartDateIndex) return "Final de simulación anterior al inicio.";
  return {};
}

std::vector<int> ReportVariables(const TProject& project, int kind) {
  std::vector<int> vars;
  if (kind == SYS) {
    for (int v = 0; v < ResultsFile().Header().SysViewVars; ++v) vars.push_back(v);
    return vars;
  }
  // Kinds other than the system and the three object kinds yield no variables.
  if (kind < SUBCATCHMENTS || kind > LINKS) return vars;
  int qual = ViewVarRows(kind) - 1;  // the row that stands for the first pollutant
  // Output variables run from FirstOutputVar up to the pollutant row, which is replaced by one
  // variable per project pollutant: with 3 pollutants, qual, qual+1 and qual+2.
  for (int v = FirstOutputVar(kind); v < qual; ++v) vars.push_back(v);
  for (int k = 0; k < project.Lists[ocPollutant].Count(); ++k) vars.push_back(qual + k);
  return vars;
}

int ObjectKindOf(int category) {
  if (IsSubcatch(category)) return SUBCATCHMENTS;
  if (IsNode(category)) return NODES;
  if (IsLink(category)) return LINKS;
  return -1;
}

std::string KindName(int kind) {
  switch (kind) {
    case SUBCATCHMENTS: return "Subcuenca";
    case NODES: return "Nudo";
    case LINKS: return "Línea";
    default: return "Sistema";
  }
}

const TMapObject* FindReportObject(const TProject& project, int kind, const std::string& id) {
  int cat = -1, i = -1;
  // Each kind uses its own project lookup; any other kind finds nothing and gives null.
  bool found = kind == SUBCATCHMENTS ? project.FindSubcatchId(id, cat, i)
               : kind == NODES       ? project.FindNodeId(id, cat, i)
               : kind == LINKS       ? project.FindLinkId(id, cat, i)
                                     : false;
  return found ? project.Lists[cat].ObjectAs<TMapObject>(i) : nullptr;
}

TGraphSpan GraphSpan(const TResultsHeader& header, int startDateIndex, int endDateIndex) {
  TGraphSpan span;
  span.FirstPeriod = DateIndexToPeriod(header, startDateIndex);
  span.LastPeriod = DateIndexToPeriod(header, endDateIndex);
  // Count is never negative, even when the end comes before the start.
  span.Count = std::max(0, span.LastPeriod - span.FirstPeriod + 1);
  // Period times are sums of fractions of a day: whole days are taken with
  // some slack so that a time at midnight is not pushed a day out.
  constexpr double slack = 1.0e-6;
  span.Start = std::floor(span.FirstPeriod * header.ReportStep + header.FirstPeriodTime + slack);
  // The end rounds up to the next midnight, so a span ending at noon covers that whole day.
  span.End = std::ceil(span.LastPeriod * header.ReportStep + header.FirstPeriodTime - slack);
  return span;
}

TTimeAxis GraphTimeAxis(const TGraphSpan& span, bool dates, const std::string& dateTimeFormat) {
  TTimeAxis axis;
  axis.Dates = dates;
  // Start and End are whole days, so the rounding only absorbs floating error.
  double days = std::round(span.End - span.Start);
  if (dates) {
    axis.Title = " ";
    // A given format overrides the choice by span length.
    if (!dateTimeFormat.empty())
      axis.Format = dateTimeFormat;
    else if (days <= 3)
      axis.Format = "h:nn";
    else if (days <= 10)
      axis.Format = "h:nn m/d/yy";
    else if (days <= 60)
      axis.Format = "m/d yyyy";
    else if (days > 3650)
      axis.Format = "yyyy";
    else
      axis.Format = "mmm yyyy";
  } else if (days > 7) {
    // Spans over a week keep Scale as it is; shorter ones switch to hours with a Scale of 24,
    // which PeriodAxis and ReadCalibPoints multiply by.
    axis.Title = "Tiempo transcurrido (días)";
  } else {
    axis.Title = "Tiempo transcurrido (horas)";
    axis.Scale = 24.0;
  }
  return axis;
}

std::vector<double> DateAxisTicks(double firstDay, double lastDay) {
  // Reversed ends are swapped, so either order works.
  if (lastDay < firstDay) std::swap(firstDay, lastDay);
  // Steps are tried finest first: minutes up to two days, then one and two weeks, then months. The
  // first step giving at most MAX_DATE_INTERVALS intervals wins.
  constexpr double evenSteps[] = {1, 2, 5, 10, 15, 30, 60, 120, 180, 360, 720, 1440, 2880};
  constexpr double weekSteps[] = {7 * 1440, 14 * 1440};
  // 1 January 1900, the first Monday after the day count's origin.
  constexpr double monday = 2 * 1440;
  constexpr int monthSteps[] = {1, 2, 3, 6, 12, 24, 60, 120, 240, 600, 1200, 2400, 6000};
  for (double step : evenSteps)
    if (std::vector<double> ticks = EvenTicks(firstDay, lastDay, step, 0.0); !ticks.empty()) return ticks;
  for (double step : weekSteps)
    if (std::vector<double> ticks = EvenTicks(firstDay, lastDay, step, monday); !ticks.empty()) return ticks;
  for (int step : monthSteps)
    if (std::vector<double> ticks = MonthTicks(firstDay, lastDay, step); !ticks.empty()) return ticks;
  // Beyond four thousand years: the two ends.
  return {firstDay, std::max(lastDay, firstDay + 1.0)};
}

int TimeSeriesCount(const TReportRequest& r) {
  // A system graph has one series per variable; an object graph has one series per item, all on
  // the first variable.
  return static_cast<int>(r.ObjectType == SYS ? r.Variables.size() : r.Items.size());
}

TGraphLabels TimeSeriesLabels(const TProject& project, const TReportRequest& r) {
  TGraphLabels labels;
  int kind = r.ObjectType;
  int n = TimeSeriesCount(r);
  if (n == 0 || r.Variables.empty()) return labels;
  std::string name = ViewVarName(project, kind, r.Variables[0]);
  std::string units = ViewVarUnits(project, kind, r.Variables[0]);
  if (kind == SYS)
    labels.Title = n == 1 ? KindName(kind) + " " + name : "Resultados del sistema";
  else
    labels.Title = n == 1 ? KindName(kind) + " " + r.Items[0] + " " + name : GroupName(kind) + " " + name;
  // A system graph with several variables gets no y-axis title; each of its series labels carries
  // its own units instead.
  if (kind != SYS || n == 1) labels.YAxis = WithUnits(name, units);
  for (int i = 0; i < n; ++i) {
    if (n == 1)
      labels.Series.push_back("Calculado");
    else if (kind == SYS)
      labels.Series.push_back(ViewVarName(project, kind, r.Variables[i]) + " - " +
                              ViewVarUnits(project, kind, r.Variables[i]));
    else
      labels.Series.push_back(KindName(kind) + " " + r.Items[i]);
  }
  return labels;
}

TGraphLabels ScatterLabels(const TProject& project, const TReportRequest& r) {
  TGraphLabels labels;
  if (r.Items.size() < 2 || r.Variables.size() < 2) return labels;
  auto object = [&](int kind, const std::string& id, int v) {
    return KindName(kind) + " " + id + " " + ViewVarName(project, kind, v);
  };
  std::string x = object(r.XObjectType, r.Items[0], r.Variables[0]);
  std::string y = object(r.ObjectType, r.Items[1], r.Variables[1]);
  // The title reads y versus x, taken from the second and the first item respectively.
  labels.Title = y + " v. " + x;
  labels.XAxis = WithUnits(x, ViewVarUnits(project, r.XObjectType, r.Variables[0]));
  labels.YAxis = WithUnits(y, ViewVarUnits(project, r.ObjectType, r.Variables[1]));
  labels.Series.push_back("Línea de dispersión");
  return labels;
}

std::vector<TPointList> ReadTimeSeriesGraph(const TProject& project, const TReportRequest& r,
                                            const TGraphSpan& span, const TTimeAxis& axis) {
  int n = TimeSeriesCount(r);
  std::vector<TPointList> series(n);
  // Without variables, every series stays empty, but the vector still holds one entry per series.
  if (r.Variables.empty()) return series;
  TPeriodAxis times = PeriodAxis(ResultsFile().Header(), span, axis);
  TUserInterface& ui = UserInterface();
  for (int i = 0; i < n; ++i) {
    ui.SetStatusText("Recuperando series de datos " + std::to_string(i + 1) + "... ");
    int kind = r.ObjectType;
    int v = kind == SYS ? r.Variables[i] : r.Variables[0];
    // An object that cannot be found leaves its own series empty instead of failing the whole
    // graph.
    int index = ResultIndex(kind, kind == SYS ? nullptr : FindReportObject(project, kind, r.Items[i]));
    if (index < 0) continue;
    std::vector<float> values = ReadValues(kind, ValueCode(kind, v), index, span);
    TPointList& points = series[i];
    points.reserve(values.size());
    for (int k = 0; k < static_cast<int>(values.size()); ++k)
      if (HasValue(values[k])) points.push_back({times.At(k), values[k]});
  }
  return series;
}

TPointList ReadScatterGraph(const TProject& project, const TReportRequest& r, const TGraphSpan& span) {
  TPointList points;
  if (r.Items.size() < 2 || r.Variables.size() < 2) return points;
  UserInterface().SetStatusText("Retrieving data... ");
  int xKind = r.XObjectType, yKind = r.ObjectType;
  int xIndex = ResultIndex(xKind, FindReportObject(project, xKind, r.Items[0]));
  int yIndex = ResultIndex(yKind, FindReportObject(project, yKind, r.Items[1]));
  if (xIndex < 0 || yIndex < 0) return points;
  // Both reads cover the same span, so the two vectors have Count entries each and pair up by
  // period.
  std::vector<float> x = ReadValues(xKind, ValueCode(xKind, r.Variables[0]), xIndex, span);
  std::vector<float> y = ReadValues(yKind, ValueCode(yKind, r.Variables[1]), yIndex, span);
  points.reserve(x.size());
  for (std::size_t k = 0; k < x.size(); ++k)
    if (HasValue(x[k]) && HasValue(y[k])) points.push_back({x[k], y[k]});
  return points;
}

void ChartDataLines(const std::string& title, const std::string& xTitle, const std::string& yTitle,
                    const std::vector<TSeriesData>& series, TLineList& lines) {
  constexpr std::size_t width = 16;
  // Only the title's first line is written.
  lines.Add(title.substr(0, title.find('\n')));
  lines.Add(PadRight("Series", width) + "\t" + PadRight(xTitle, width) + "\t" + PadRight(yTitle, width));
  for (const TSeriesData& s : series)
    for (const TGraphPoint& p : s.Points)
      lines.Add(PadRight(s.Title, width) + "\t" + PadRight(FormatFixed(p.X, 4), width) + "\t" +
                PadRight(FormatFixed(p.Y, 4), width));
}

}  // namespace nimb
