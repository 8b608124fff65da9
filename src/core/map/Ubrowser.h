// The browser's logic without a window: the tree of object categories, the
// commands its toolbar offers for a category and item, the order of its
// "Ordenar Objetos" command, the moves and sorts of a category's list as
// undoable edits, and the reporting period chosen by date and time.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "model/Udates.h"
#include "results/Uoutfile.h"

namespace nimb {

class TEditHistory;
class TProject;

// One node of the category tree, in display order: its caption, the
// category it shows (-1 for a group node) and its depth (0 at the top).
struct TBrowserNode {
  std::string_view Caption;
  int Category = -1;
  int Level = 0;
};
constexpr int BROWSER_NODES = 37;
const std::array<TBrowserNode, BROWSER_NODES>& BrowserTree();
// The tree node that shows a category; -1 for none.
int BrowserNodeOf(int cat);

// Which toolbar commands apply to item `index` of category `cat` (-1: a
// group node, or no item).
struct TBrowserCommands {
  bool Add = false;
  bool Delete = false;
  bool Edit = false;
  bool Up = false;
  bool Down = false;
  bool Sort = false;
};
TBrowserCommands BrowserCommands(const TProject& project, int cat, int index);

// The sort key of an ID in the browser's order: IDs that read as numbers
// come first, by value; other IDs follow as text without regard to letter
// case, accented letters beside their plain ones.
struct TBrowserSortKey {
  bool IsText = false;
  double Number = 0.0;
  std::string Folded;  // upper case, accents removed
  std::string Upper;   // upper case, to tell apart texts that fold alike
  bool operator<(const TBrowserSortKey& other) const;
};
TBrowserSortKey BrowserSortKey(std::string_view id);

// The browser's "Subir" (delta -1) and "Bajar" (+1): exchanges item
// `index` with its neighbour, which keeps it current. False at either end.
bool MoveBrowserItem(TEditHistory& history, int cat, int index, int delta);
// "Ordenar Objetos": sorts the category in the browser's order and keeps
// the current item current. False for a category that cannot be sorted.
bool SortBrowserItems(TEditHistory& history, int cat);

// The reporting period the map and the result views show, chosen by a date
// and a time of that date. Dates run from the day of the first reported
// period to the day of the last, one day apart (the report step apart when
// the step is longer); the times of a date are its reported periods.
class TPeriodState {
 public:
  // The periods of an open results file; the first period is chosen.
  void Load(const TResultsHeader& header);
  // No results: nothing to choose.
  void Clear();

  int Count() const { return Header.Nperiods; }
  int Period() const { return CurrentPeriod; }
  const std::vector<TDateTime>& Dates() const { return DateList; }
  int DateIndex() const { return CurrentDate; }
  // The period of each time of the chosen date.
  const std::vector<int>& TimePeriods() const { return TimeList; }
  int TimeIndex() const { return CurrentTime; }

  // A date: its first time, or its last one when it was reached by
  // stepping backwards. Out-of-range indexes change nothing.
  void ChooseDate(int dateIndex, bool lastTime = false);
  void ChooseTime(int timeIndex);
  // Any period: its date and time become the chosen ones.
  void ChoosePeriod(int period);
  // The next (previous) time, moving to the next (previous) date at the
  // end of a date. False, with nothing changed, at the last (first) period.
  bool StepForward();
  bool StepBackward();

  std::string DateText(int dateIndex) const;
  std::string TimeText(int period) const;
  // The date and time of the chosen period, as the time legend shows them.
  std::string PeriodText() const;
  // The time since the start of the run at the end of the chosen period: a
  // blank, whole days, "." and the rest of the day as a time text.
  std::string ElapsedText() const;

 private:
  void FillTimes();

  TResultsHeader Header;
  std::vector<TDateTime> DateList;
  std::vector<int> TimeList;
  int CurrentDate = -1;
  int CurrentTime = -1;
  int CurrentPeriod = 0;
};

}  // namespace nimb
