/*
 * Drives the browser panel without a window. It holds a fixed category tree, works out the toolbar
 * commands for a category and item, and builds a sort key that puts numeric IDs first. Moves and
 * sorts run inside a TEditTransaction marked as not affecting results, then set the category's
 * CurrentIndex to the item's new place. TPeriodState keeps the chosen date, time and period of a
 * results file in step: ChooseDate and ChooseTime narrow from a date down to a period, while
 * ChoosePeriod and the steps work back from a period to its date and time.
 */
#include "map/Ubrowser.h"

#include <algorithm>
#include <cmath>

#include "editing/Uedit.h"
#include "editing/Uundo.h"
#include "model/Uproject.h"
#include "model/Utext.h"
#include "results/Uperiods.h"

namespace nimb {

namespace {

// Listed in display order. Group nodes have category -1, and BrowserNodeOf returns the first node
// that shows a category.
const std::array<TBrowserNode, BROWSER_NODES> Tree = {{
    {"Título/Notas", ocTitle, 0},
    {"Opciones", ocOptions, 0},
    {"Climatología", ocClimatology, 0},
    {"Hidrología", -1, 0},
    {"Lluvias", ocRainGage, 1},
    {"Subcuencas", ocSubcatch, 1},
    {"Acuíferos", ocAquifer, 1},
    {"Capa de Nieve", ocSnowpack, 1},
    {"Hidrogramas Unitarios", ocUnitHydrograph, 1},
    {"Hidráulica", -1, 0},
    {"Nudos", -1, 1},
    {"Conexiones", ocJunction, 2},
    {"Vertidos", ocOutfall, 2},
    {"Divisores", ocDivider, 2},
    {"Depósitos", ocStorage, 2},
    {"Líneas", -1, 1},
    {"Conductos", ocConduit, 2},
    {"Bombas", ocPump, 2},
    {"Orificios", ocOrifice, 2},
    {"Vertederos", ocWeir, 2},
    {"Descargas", ocOutlet, 2},
    {"Secciones Transversales", ocTransect, 1},
    {"Controles", ocControlRule, 1},
    {"Calidad", -1, 0},
    {"Contaminantes", ocPollutant, 1},
    {"Usos del Suelo", ocLanduse, 1},
    {"Curvas", -1, 0},
    {"Curvas de Control", ocControlCurve, 1},
    {"Curvas de División", ocDiversionCurve, 1},
    {"Curvas de Bombas", ocPumpCurve, 1},
    {"Curvas de Descarga", ocRatingCurve, 1},
    {"Curvas de Geometría", ocShapeCurve, 1},
    {"Curvas de Depósitos", ocStorageCurve, 1},
    {"Curvas de Marea", ocTidalCurve, 1},
    {"Series Temporales", ocTimeSeries, 0},
    {"Patrones Temporales", ocPattern, 0},
    {"Etiquetas del Mapa", ocMapLabel, 0},
}};

// Categories whose one entry, or fixed pages, can only be edited.
bool EditOnly(int cat) {
  return cat == ocTitle || cat == ocOptions || cat == ocControlRule || cat == ocClimatology;
}

// The accented capitals U+00C0..U+00DF (UTF-8 C3 80..C3 9F) by their plain
// letters; an empty entry keeps the letter.
const char* const PlainCapitals[32] = {"A", "A", "A", "A",  "A", "A", "AE", "C", "E", "E", "E",
                                       "E", "I", "I", "I",  "I", "D", "N",  "O", "O", "O", "O",
                                       "O", "",  "O", "U",  "U", "U", "U",  "Y", "",  "SS"};

std::string FoldAccents(const std::string& upper) {
  std::string folded;
  folded.reserve(upper.size());
  for (std::size_t i = 0; i < upper.size(); ++i) {
    const auto c = static_cast<unsigned char>(upper[i]);
    const auto next = i + 1 < upper.size() ? static_cast<unsigned char>(upper[i + 1]) : 0;
    // The input is already upper case. A C3 byte followed by 80..9F with a non-empty entry becomes
    // that entry, and both bytes are consumed. Any other byte, including a C3 whose entry is
    // empty, is copied unchanged.
    if (c == 0xC3 && next >= 0x80 && next <= 0x9F && *PlainCapitals[next - 0x80]) {
      folded += PlainCapitals[next - 0x80];
      ++i;
    } else {
      folded += upper[i];
    }
  }
  return folded;
}

// Rounded to the second, so that a time a hair before midnight is shown on
// its own day.
TDateTime WholeSeconds(TDateTime t) { return std::round(t * 86400.0) / 86400.0; }

}  // namespace

const std::array<TBrowserNode, BROWSER_NODES>& BrowserTree() { return Tree; }

int BrowserNodeOf(int cat) {
  if (cat < 0) return -1;
  for (int k = 0; k < BROWSER_NODES; ++k)
    if (Tree[k].Category == cat) return k;
  return -1;
}

TBrowserCommands BrowserCommands(const TProject& project, int cat, int index) {
  TBrowserCommands c;
  // An out-of-range category gets every command false. An empty list allows no Edit, Delete, move
  // or sort.
  if (cat < 0 || cat >= CATEGORY_COUNT) return c;
  const int count = project.Lists[cat].Count();
  const bool any = count > 0;
  c.Edit = any;
  if (EditOnly(cat)) return c;
  // Map labels are never added from here, and a link needs at least two nodes to join.
  c.Add = cat != ocMapLabel && !(IsLink(cat) && project.CountNodes() < 2);
  c.Delete = any;
  // For example, with 3 items, index 2 allows Up but not Down, and index 0 allows Down but not Up.
  c.Up = any && index > 0 && index < count;
  c.Down = any && index >= 0 && index < count - 1;
  c.Sort = any && CanAddItems(cat);
  return c;
}

bool TBrowserSortKey::operator<(const TBrowserSortKey& other) const {
  // Numbers come before texts. Numbers then order by value and texts by folded form. Equal keys
  // fall back to the upper-case text, so 1 and 1.0 still get a fixed order.
  if (IsText != other.IsText) return !IsText;
  if (!IsText && Number != other.Number) return Number < other.Number;
  if (IsText && Folded != other.Folded) return Folded < other.Folded;
  return Upper < other.Upper;
}

TBrowserSortKey BrowserSortKey(std::string_view id) {
  TBrowserSortKey key;
  key.Upper = UpperCase(id);
  // Infinities and NaN would not order; such IDs sort as text.
  key.IsText = !ParseDouble(id, key.Number) || !std::isfinite(key.Number);
  if (key.IsText) key.Folded = FoldAccents(key.Upper);
  return key;
}

bool MoveBrowserItem(TEditHistory& history, int cat, int index, int delta) {
  TProject& p = history.Project();
  if (cat < 0 || cat >= CATEGORY_COUNT || (delta != -1 && delta != 1)) return false;
  const int target = index + delta;
  if (index < 0 || index >= p.Lists[cat].Count() || target < 0 || target >= p.Lists[cat].Count()) return false;
  TEditTransaction tx(history, EditText(delta < 0 ? "Subir" : "Bajar", cat, p.Lists[cat].Text(index)));
  tx.MoveItem(cat, index, target);
  p.CurrentIndex[cat] = target;
  // The order of a list is not read by a run's calculation.
  tx.SetAffectsResults(false);
  tx.Commit();
  return true;
}

bool SortBrowserItems(TEditHistory& history, int cat) {
  TProject& p = history.Project();
  if (!CanAddItems(cat) || p.Lists[cat].Empty()) return false;
  // order lists the old indexes in their new order, so the old current item's new place is its
  // position in order. For example, order 2 0 1 moves item 0 to place 1.
  std::vector<int> order = p.Lists[cat].SortedOrderBy(BrowserSortKey);
  const int current = p.CurrentIndex[cat];
  TEditTransaction tx(history, "Ordenar Objetos");
  // A refused reorder returns before CurrentIndex is touched or the transaction is committed.
  if (!tx.ReorderItems(cat, order)) return false;
  if (current >= 0) {
    const auto at = std::find(order.begin(), order.end(), current);
    p.CurrentIndex[cat] = at == order.end() ? -1 : static_cast<int>(at - order.begin());
  }
  tx.SetAffectsResults(false);
  tx.Commit();
  return true;
}

void TPeriodState::Load(const TResultsHeader& header) {
  Header = header;
  DateList = ResultDates(header);
  CurrentPeriod = 0;
  CurrentDate = -1;
  CurrentTime = -1;
  TimeList.clear();
  if (Header.Nperiods > 0) ChoosePeriod(0);
}

void TPeriodState::Clear() {
  Header = TResultsHeader{};
  DateList.clear();
  TimeList.clear();
  CurrentDate = -1;
  CurrentTime = -1;
  CurrentPeriod = 0;
}

void TPeriodState::FillTimes() { TimeList = PeriodsOfDate(Header, CurrentDate); }

void TPeriodState::ChooseDate(int dateIndex, bool lastTime) {
  if (dateIndex < 0 || dateIndex >= static_cast<int>(DateList.size())) return;
  CurrentDate = dateIndex;
  FillTimes();
  // A date with no reported periods leaves CurrentTime at -1 and CurrentPeriod as it was.
  if (TimeList.empty()) {
    CurrentTime = -1;
    return;
  }
  ChooseTime(lastTime ? static_cast<int>(TimeList.size()) - 1 : 0);
}

void TPeriodState::ChooseTime(int timeIndex) {
  if (timeIndex < 0 || timeIndex >= static_cast<int>(TimeList.size())) return;
  CurrentTime = timeIndex;
  CurrentPeriod = TimeList[static_cast<std::size_t>(timeIndex)];
}

void TPeriodState::ChoosePeriod(int period) {
  if (period < 0 || period >= Header.Nperiods) return;
  // The date a period falls on, then its place among that date's times.
  int date = period;
  // With a report step under a day, the date index is the day offset from the first period's day.
  // For example, a first period at 100.75 and this one at 101.25 give 1. Otherwise there is one
  // date per period, so the index equals the period.
  if (Header.ReportStep < 1.0) {
    const double first = std::floor(WholeSeconds(Header.FirstPeriodTime));
    date = static_cast<int>(std::floor(WholeSeconds(Header.PeriodTime(period))) - first);
  }
  // The estimate is tried first, then the days on either side of it. If none lists the period,
  // nothing changes.
  for (int d : {date, date - 1, date + 1}) {
    if (d < 0 || d >= static_cast<int>(DateList.size())) continue;
    const std::vector<int> times = PeriodsOfDate(Header, d);
    const auto at = std::find(times.begin(), times.end(), period);
    if (at == times.end()) continue;
    CurrentDate = d;
    TimeList = times;
    CurrentTime = static_cast<int>(at - times.begin());
    CurrentPeriod = period;
    return;
  }
}

// The times of the dates list the periods in order, so the next time, or
// the first time of the next date, is the next period.
bool TPeriodState::StepForward() {
  if (Header.Nperiods <= 0 || CurrentPeriod >= Header.Nperiods - 1) return false;
  ChoosePeriod(CurrentPeriod + 1);
  return true;
}

bool TPeriodState::StepBackward() {
  if (Header.Nperiods <= 0 || CurrentPeriod <= 0) return false;
  ChoosePeriod(CurrentPeriod - 1);
  return true;
}

std::string TPeriodState::DateText(int dateIndex) const {
  if (dateIndex < 0 || dateIndex >= static_cast<int>(DateList.size())) return {};
  return DateToStr(DateList[static_cast<std::size_t>(dateIndex)]);
}

std::string TPeriodState::TimeText(int period) const { return TimeToStr(WholeSeconds(Header.PeriodTime(period))); }

std::string TPeriodState::PeriodText() const {
  if (Header.Nperiods <= 0) return {};
  // If no date is chosen, DateText gives empty text, which leaves only the blank and the time.
  return DateText(CurrentDate) + " " + TimeText(CurrentPeriod);
}

std::string TPeriodState::ElapsedText() const {
  if (Header.Nperiods <= 0) return {};
  // Elapsed time is rounded to whole seconds. For example, 1.5 days is 129600 s, written as 1.
  // followed by the time of 43200 s.
  const long long seconds = std::llround(Header.ElapsedTime(CurrentPeriod) * 86400.0);
  return " " + IntToStr(seconds / 86400) + "." + TimeToStr(static_cast<double>(seconds % 86400) / 86400.0);
}

}  // namespace nimb
