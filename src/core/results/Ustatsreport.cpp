/*
 * Turns a statistics selection and its results into text: names and units for captions and axis
 * titles, the summary lines, table headings, and rows with exceedance frequency and return period.
 * It also builds a histogram, frequency-plot points and tab-separated table lines. Each lookup in
 * the fixed name tables clamps its index, so an out-of-range code reads the first or last entry.
 */
#include "results/Ustatsreport.h"

#include <algorithm>
#include <cmath>

#include "model/Udates.h"
#include "model/Uproject.h"
#include "model/Utext.h"
#include "model/Uutils.h"
#include "results/Uviewvars.h"

namespace nimb {

namespace {

// Indexed by TStatsType, in the order of its codes.
const char* const StatsNames[STATSTYPES] = {"Media",        "Máx.",         "Total",       "Duración",
                                            "Tiempo entre eventos", "Conce. Media", "Concen. Máx.",
                                            "Carga Media",  "Carga Máx.",   "Carga Total"};
const char* const PeriodNames[STATSPERIODS] = {"Evento", "Diario", "Mensual", "Anual"};
// The summary's name of the time period: events are cut by the variable.
const char* const SummaryPeriodNames[STATSPERIODS] = {"Variable", "Diario", "Mensual", "Anual"};
// In event mode the gap between events is in hours; calendar periods count whole days, months or
// years between event starts.
const char* const InterEventUnits[STATSPERIODS] = {"(horas)", "(días)", "(meses)", "(años)"};
// Indexed by the flow-unit code, in the same order as the factor tables of the event search.
const char* const VolumeUnits[6] = {"(ft3)", "(gal)", "(Mgal)", "(m3)", "(litros)", "(Mlitros)"};
const char* const Footnotes[STATSPERIODS] = {
    "  *Fracción de los periodos del informe que contienen algún evento.",
    "  *Fracción de días que contienen algún evento.", "  *Fracción de meses que contienen algún evento.",
    "  *Fracción de años que contienen algún evento."};

// Clamped(7, 4) gives 3 and Clamped(-2, 4) gives 0.
int Clamped(int value, int count) { return std::clamp(value, 0, count - 1); }

// Empty units stay empty, so Words drops them instead of printing "()".
std::string InParens(const std::string& units) { return units.empty() ? std::string() : "(" + units + ")"; }

// Words joined by single blanks, empty ones left out.
std::string Words(std::initializer_list<std::string> words) {
  // Example: Words({"A", "", "B"}) gives "A B".
  std::string text;
  for (const std::string& w : words) {
    if (w.empty()) continue;
    if (!text.empty()) text += ' ';
    text += w;
  }
  return text;
}

std::string VariableName(const TProject& project, const TStatsSelection& s) {
  return ViewVarName(project, s.ObjectType, s.Variable);
}

std::string VariableUnits(const TProject& project, const TStatsSelection& s) {
  return InParens(ViewVarUnits(project, s.ObjectType, s.Variable));
}

std::string ObjectText(const TStatsSelection& s) {
  // The system is shown by its kind name only, without an ID.
  return Words({KindName(s.ObjectType), s.ObjectType == SYS ? std::string() : s.ObjectId});
}

std::string Fixed(double value, int decimals) { return FormatFixed(value, decimals); }

}  // namespace

std::string StatsName(int statsType) { return StatsNames[Clamped(statsType, STATSTYPES)]; }

std::string StatsPeriodName(int timePeriod) { return PeriodNames[Clamped(timePeriod, STATSPERIODS)]; }

std::string StatsVolumeUnits(const TStatsSelection& s, int flowUnits) {
  int code = Clamped(flowUnits, 6);
  // Depth rates give depths: the first three flow-unit codes in inches, the rest in millimetres.
  if (s.IsRate) return code < 3 ? "(in)" : "(mm)";
  return VolumeUnits[code];
}

std::string StatsUnits(const TProject& project, const TStatsSelection& s, int flowUnits) {
  // Uppercased so that the unit tests below ignore case. UG/L and #/L choose their own load units;
  // any other unit gives kilograms.
  std::string concen = UpperCase(ViewVarUnits(project, s.ObjectType, s.Variable));
  switch (s.StatsType) {
    case stTotal: return StatsVolumeUnits(s, flowUnits);
    case stDuration: return "(horas)";
    case stInterEvent: return InterEventUnits[Clamped(s.TimePeriod, STATSPERIODS)];
    case stMeanLoad:
    case stPeakLoad: return concen == "UG/L" ? "(g/día)" : concen == "#/L" ? "(millones/día)" : "(kg/día)";
    case stTotalLoad: return concen == "UG/L" ? "(gramos)" : concen == "#/L" ? "(millones)" : "(kg)";
    // Means and peaks, of values or concentrations, keep the variable's own units.
    default: return VariableUnits(project, s);
  }
}

std::string StatsCaption(const TProject& project, const TStatsSelection& s) {
  return "Estadística - " + StatsChartTitle(project, s);
}

std::string StatsChartTitle(const TProject& project, const TStatsSelection& s) {
  return Words({ObjectText(s), VariableName(project, s)});
}

std::string StatsAxisTitle(const TProject& project, const TStatsSelection& s, int flowUnits) {
  // Durations and inter-event times leave out the variable's name, since the value is a time.
  bool time = s.StatsType == stDuration || s.StatsType == stInterEvent;
  return Words({StatsPeriodName(s.TimePeriod), StatsName(s.StatsType), time ? std::string() : VariableName(project, s),
                StatsUnits(project, s, flowUnits)});
}

std::vector<std::string> StatsSummaryLines(const TProject& project, const TStatsSelection& s,
                                           const TStatsResults& r) {
  int period = Clamped(s.TimePeriod, STATSPERIODS);
  std::string variable = VariableName(project, s);
  std::string units = VariableUnits(project, s);
  std::vector<std::string> lines = {"", "  R E S U M E N   E S T A D Í S T I C A S",
                                    "  ======================================="};
  lines.push_back("  Objeto  ..................... " + ObjectText(s));
  lines.push_back("  Variable .................... " + Words({variable, units}));
  lines.push_back(std::string("  Periodo del evento .......... ") + SummaryPeriodNames[period]);
  lines.push_back("  Estadística del evento ...... " +
                  Words({StatsName(s.StatsType), StatsUnits(project, s, r.FlowUnits)}));
  // Negative thresholds mean none, so their lines are left out.
  if (s.MinEventValue >= 0)
    lines.push_back("  Umbral del evento ........... " + Words({variable, ">", Fixed(s.MinEventValue, 4), units}));
  if (s.MinEventVolume >= 0)
    lines.push_back("  Umbral del evento ........... Volumen del evento > " + Fixed(s.MinEventVolume, 4) + " " +
                    StatsVolumeUnits(s, r.FlowUnits));
  // The separation time only cuts events in event mode, so it is shown only there.
  if (period == spEvent && s.MinEventDelta > 0)
    lines.push_back("  Umbral del evento ........... Tiempo de separación >= " + Fixed(s.MinEventDelta, 1) +
                    " (horas)");
  lines.push_back("  Periodo del registro ........ " + DateTimeToStr(r.FirstPeriodTime) + " a " +
                  DateTimeToStr(r.LastPeriodTime));
  lines.push_back(" ");
  lines.push_back("  Número de eventos ........... " + IntToStr(static_cast<long long>(r.Events.size())));
  lines.push_back("  Frecuencia del evento* ...... " + Fixed(r.Summary.Frequency, 3));
  // Min, max, mean, deviation and skew are printed only when there are events.
  if (!r.Events.empty()) {
    const TStatsSummary& sum = r.Summary;
    lines.push_back("  Valor mínimo ................ " + Fixed(sum.Min, 3));
    lines.push_back("  Valor máximo ................ " + Fixed(sum.Max, 3));
    lines.push_back("  Valor medio ................. " + Fixed(sum.Mean, 3));
    lines.push_back("  Desviación estandard ........ " + Fixed(sum.StdDev, 3));
    lines.push_back("  Coeficiente de asimatría .... " + Fixed(sum.Skew, 3));
  }
  lines.push_back("");
  // Explains the asterisk on the frequency line.
  lines.push_back(Footnotes[period]);
  return lines;
}

TStatsHeadings StatsTableHeadings(const TProject& project, const TStatsSelection& s, const TStatsResults& r) {
  std::string period = StatsPeriodName(s.TimePeriod);
  std::string units = StatsUnits(project, s, r.FlowUnits);
  TStatsHeadings h;
  h[0] = {" Orden", "", ""};
  h[1] = {" Fecha", " Inicio", ""};
  h[2] = {period, " Duración,", " (horas)"};
  // The inter-event column has its own title; the others show the period and statistic names.
  h[3] = s.StatsType == stInterEvent ? std::array<std::string, 3>{"Tiempo", "entre Eventos", units}
                                     : std::array<std::string, 3>{period, StatsName(s.StatsType), units};
  h[4] = {" Frecuencia", " Exceso", " (%)"};
  h[5] = {" Periodo", " Retorno", r.Summary.ReturnPeriodUnit == ruYears ? "(years)" : "(months)"};
  return h;
}

TStatsRow StatsTableRow(const TStatsEvent& e, int eventCount, const TStatsSummary& summary) {
  // A rank of 0 would divide by zero below, so it counts as 1.
  double rank = std::max(1, e.Rank);
  return {IntToStr(e.Rank),
          DateTimeToStr(e.StartDate),
          Fixed(e.Duration, 1),
          Fixed(e.Value, 3),
          Fixed(rank * 100.0 / (eventCount + 1), 2),
          Fixed((summary.RecordUnits + 1.0) / rank, 2)};
}

TStatsHistogram StatsHistogram(const std::vector<TStatsEvent>& events) {
  constexpr int MAXBINS = 50;
  TStatsHistogram h;
  int n = static_cast<int>(events.size());
  if (n == 0) return h;
  auto [lo, hi] = std::minmax_element(events.begin(), events.end(),
                                      [](const TStatsEvent& a, const TStatsEvent& b) { return a.Value < b.Value; });
  double min = lo->Value, max = hi->Value;
  // Up to 9 events use 10 bins, 20 or more use 50, and those in between use 20. The width is the
  // range over the bins, rounded up by RoundUpNice.
  int bins = n <= 9 ? 10 : n >= 20 ? MAXBINS : 20;
  h.Width = RoundUpNice((max - min) / bins);
  // Bin edges are multiples of the width: a value on an edge belongs to
  // the bin above it, whatever the rounding of the division.
  auto edges = [&](double v) { return std::floor(v / h.Width + 1e-9); };
  // The first edge is the multiple of the width at or below the smallest value.
  h.First = edges(min) * h.Width;
  int count = static_cast<int>(std::ceil((max - h.First) / h.Width - 1e-9));
  // When the largest value lies exactly on an edge, it gets its own bin. Example: min 0, max 10
  // and width 1 give ceil(10) = 10 bins, then 11.
  if (edges(max - h.First) >= count) ++count;
  count = std::clamp(count, 1, MAXBINS);
  h.Percent.assign(count, 0.0);
  for (const TStatsEvent& e : events) {
    int bin = static_cast<int>(edges(e.Value - h.First));
    // Each event adds 100 / n percent to its bin, so the bins sum to 100.
    h.Percent[std::clamp(bin, 0, count - 1)] += 100.0 / n;
  }
  return h;
}

TPointList StatsFrequencyPoints(const std::vector<TStatsEvent>& events) {
  TPointList points;
  int n = static_cast<int>(events.size());
  // Keeps at most about 200 points: 1000 events take every 5th one. The y value is rank × 100 / n
  // percent.
  int every = std::max(1, n / 200);
  for (int i = 0; i < n; i += every) points.push_back({events[i].Value, events[i].Rank * 100.0 / n});
  return points;
}

void StatsTableLines(const std::string& projectTitle, const std::string& caption, const TStatsHeadings& headings,
                     const std::vector<TStatsRow>& rows, const std::vector<int>& columns, TLineList& lines) {
  // Each column is padded to 12 characters and tab-separated. The column list picks and orders the
  // fields, and each index is clamped to the table.
  constexpr std::size_t width = 12;
  auto line = [&](auto field) {
    std::string text;
    for (std::size_t i = 0; i < columns.size(); ++i) {
      if (i > 0) text += '\t';
      text += PadRight(field(Clamped(columns[i], STATSCOLUMNS)), width);
    }
    lines.Add(text);
  };
  lines.Add(projectTitle);
  lines.Add(caption);
  // Three heading rows per column, then one line per row.
  for (int k = 0; k < 3; ++k) line([&](int c) { return headings[c][k]; });
  for (const TStatsRow& row : rows) line([&](int c) { return row[c]; });
}

}  // namespace nimb
