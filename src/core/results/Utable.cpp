/*
 * Builds a result table's layout from a report request and produces the text of its cells and of
 * copied blocks. BuildTableLayout turns the requested objects and variables into columns, and
 * takes the first period and the row count from the open results file. Each later cell call maps
 * row r to period FirstPeriod + r and reads its value from the results file, finding the column's
 * object again by ID if the lists have changed. TableCopyLines strings the same cell functions
 * together into tab-separated lines.
 */
#include "results/Utable.h"

#include <algorithm>
#include <cmath>

#include "model/Udates.h"
#include "model/Uproject.h"
#include "model/Utext.h"
#include "results/Uoutput.h"
#include "results/Uviewvars.h"

namespace nimb {

namespace {

// A table by variable looks at no more objects than this.
constexpr int MAX_TABLE_OBJECTS = 21;
constexpr long long SECONDS_PER_DAY = 86400;

// The column headings of a table of several objects name the kind so.
std::string ColumnKindName(int kind) { return kind == SUBCATCHMENTS ? "Cuenca" : KindName(kind); }

std::string TwoDigits(long long n) { return (n < 10 ? "0" : "") + IntToStr(n); }

// A time of day in whole seconds, as "hh:mm:ss".
std::string ClockText(long long seconds) {
  // Both callers pass seconds within one day, so the hour stays at most 23; e.g. 45296 s gives
  // "12:34:56".
  return TwoDigits(seconds / 3600) + ":" + TwoDigits(seconds / 60 % 60) + ":" + TwoDigits(seconds % 60);
}

// The project object a column stands for, found again by its ID when the
// list changed since the table was built; category -1 when it is gone.
std::pair<int, int> ColumnObject(const TProject& project, const TTableColumn& c) {
  // Fast path: the stored position still holds an object with the same ID, so no search is needed.
  // Otherwise the ID is searched again within the column's own family of categories, which finds
  // the object even when it now stands at another index or category of that family.
  if (c.Category >= 0 && c.Index >= 0 && c.Index < project.Lists[c.Category].Count() &&
      project.IdAt(c.Category, c.Index) == c.Id)
    return {c.Category, c.Index};
  int cat = -1, index = -1;
  bool found = IsSubcatch(c.Category)   ? project.FindSubcatchId(c.Id, cat, index)
               : IsNode(c.Category)     ? project.FindNodeId(c.Id, cat, index)
               : IsLink(c.Category)     ? project.FindLinkId(c.Id, cat, index)
                                        : false;
  return found ? std::pair{cat, index} : std::pair{-1, -1};
}

// Where an object of a kind stands in the project; category -1 when none.
std::pair<int, int> FindObject(const TProject& project, int kind, const std::string& id) {
  int cat = -1, index = -1;
  bool found = kind == SUBCATCHMENTS ? project.FindSubcatchId(id, cat, index)
               : kind == NODES       ? project.FindNodeId(id, cat, index)
               : kind == LINKS       ? project.FindLinkId(id, cat, index)
                                     : false;
  return found ? std::pair{cat, index} : std::pair{-1, -1};
}

}  // namespace

TTableLayout BuildTableLayout(const TProject& project, const TReportRequest& r) {
  TTableLayout t;
  t.ReportType = r.ReportType;
  t.ObjectKind = r.ObjectType;
  t.Dates = r.DateTimeDisplay;
  t.TimeHeadings = t.Dates ? std::array<std::string, TIMECOLS>{"Fecha", "Hora"}
                           : std::array<std::string, TIMECOLS>{"Días", "Horas"};
  const int kind = r.ObjectType;
  if (r.ReportType == rtTableByVariable) {
    int v = r.Variables.empty() ? 0 : r.Variables[0];
    int looked = 0;
    for (const std::string& id : r.Items) {
      // The limit counts every ID looked at, found or not, so IDs past it are ignored even when
      // earlier ones were missing and dropped.
      if (++looked > MAX_TABLE_OBJECTS) break;
      auto [cat, index] = FindObject(project, kind, id);
      if (cat < 0) continue;
      t.Columns.push_back({ColumnKindName(kind), id, id, cat, index, v});
    }
    t.Caption = "Tabla - " + ColumnKindName(kind) + " " + ViewVarName(project, kind, v);
  } else {
    int cat = -1, index = -1;
    std::string id;
    // Only the first item is used, and the system needs none. When that object cannot be found, no
    // columns are built, but the caption still names the ID.
    if (kind != SYS && !r.Items.empty()) {
      id = r.Items[0];
      std::tie(cat, index) = FindObject(project, kind, id);
    }
    if (kind == SYS || cat >= 0)
      for (int v : r.Variables) {
        std::string units = ViewVarUnits(project, kind, v);
        // The second heading line holds the unit in parentheses, or stays empty for a unitless
        // variable.
        t.Columns.push_back({ViewVarName(project, kind, v), units.empty() ? "" : "(" + units + ")", id, cat, index, v});
      }
    t.Caption = kind == SYS ? "Tabla - Resultados del Sistema" : "Tabla - " + KindName(kind) + " " + id;
  }
  if (ResultsAvailable && ResultsFile().IsOpen()) {
    const TResultsHeader& h = ResultsFile().Header();
    TGraphSpan span = GraphSpan(h, r.StartDateIndex, r.EndDateIndex);
    t.FirstPeriod = span.FirstPeriod;
    // Rows are capped at the file's period count. Without results Rows stays 0, so every cell
    // function returns empty text for any row.
    t.Rows = std::min(span.Count, h.Nperiods);
  }
  return t;
}

std::string TableTimeText(const TTableLayout& t, int row, int column) {
  if (!ResultsFile().IsOpen() || row < 0 || row >= t.Rows) return {};
  const TResultsHeader& h = ResultsFile().Header();
  int period = t.Period(row);
  if (t.Dates) {
    // Rounded to the second, so that a period at midnight keeps its day.
    long long seconds = std::llround(h.PeriodTime(period) * SECONDS_PER_DAY);
    // Using floor rather than truncation keeps the time of day between 0 and 86399 seconds for any
    // date value.
    double day = std::floor(static_cast<double>(seconds) / SECONDS_PER_DAY);
    return column == 0 ? DateToStr(day) : ClockText(seconds - static_cast<long long>(day) * SECONDS_PER_DAY);
  }
  // Elapsed mode splits the rounded seconds into whole days and the remainder; 1.5 days gives
  // 129600 s, shown as "1" and "12:00:00".
  long long seconds = std::llround(h.ElapsedTime(period) * SECONDS_PER_DAY);
  return column == 0 ? IntToStr(seconds / SECONDS_PER_DAY) : ClockText(seconds % SECONDS_PER_DAY);
}

std::string TableValueText(const TProject& project, const TTableLayout& t, int row, int column) {
  // Out-of-range cells give empty text before results are checked, so only real cells show "N/A".
  if (column < 0 || column >= static_cast<int>(t.Columns.size()) || row < 0 || row >= t.Rows) return {};
  if (!ResultsAvailable || !ResultsFile().IsOpen()) return "N/A";
  const TTableColumn& c = t.Columns[column];
  int period = t.Period(row);
  if (t.ObjectKind == SYS) {
    // System values need no object. MISSING is converted to float before comparing, because the
    // value is held as a float; the value is shown with 7 significant digits and 2 decimals.
    float value = GetValue(SYS, c.Variable, period, nullptr);
    return value == static_cast<float>(MISSING) ? "#N/A" : FormatFloatFixed(value, 7, 2);
  }
  auto [cat, index] = ColumnObject(project, c);
  if (cat < 0) return "#N/A";
  return GetValueText(project, c.Variable, period, cat, index);
}

std::string TableCellText(const TProject& project, const TTableLayout& t, int row, int column) {
  return column < TIMECOLS ? TableTimeText(t, row, column) : TableValueText(project, t, row, column - TIMECOLS);
}

void TableCopyLines(const TProject& project, const TTableLayout& t, TTableBlock b, TLineList& lines) {
  constexpr std::size_t timeWidth = 10, valueWidth = 16;
  const int last = t.ColumnCount() - 1;
  // The block is clamped to the grid. Value columns start at TIMECOLS because the time columns are
  // always written separately. A table with no value columns makes LastColumn fall below
  // FirstColumn, so no value fields are written, and a LastRow below FirstRow writes no data rows.
  b.FirstColumn = std::max(b.FirstColumn, TIMECOLS);
  b.LastColumn = std::min(std::max(b.LastColumn, b.FirstColumn), last);
  b.FirstRow = std::max(b.FirstRow, 0);
  b.LastRow = std::min(b.LastRow, t.Rows - 1);
  lines.Add(project.TitleLine.substr(0, project.TitleLine.find_first_of("\r\n")));
  lines.Add(t.Caption);
  auto line = [&](auto&& timeText, auto&& valueText) {
    std::vector<std::string> fields;
    for (int c = 0; c < TIMECOLS; ++c) fields.push_back(PadRight(timeText(c), timeWidth));
    // Block columns are grid columns, so TIMECOLS is subtracted to index Columns.
    for (int c = b.FirstColumn; c <= b.LastColumn; ++c) fields.push_back(PadRight(valueText(c - TIMECOLS), valueWidth));
    lines.Add(JoinText(fields, "\t"));
  };
  line([](int) { return std::string(); }, [&](int c) { return t.Columns[c].Heading; });
  line([&](int c) { return t.TimeHeadings[c]; }, [&](int c) { return t.Columns[c].SubHeading; });
  for (int row = b.FirstRow; row <= b.LastRow; ++row)
    line([&](int c) { return TableTimeText(t, row, c); }, [&](int c) { return TableValueText(project, t, row, c); });
}

}  // namespace nimb
