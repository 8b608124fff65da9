/*
 * Tests the map browser's logic: the tree of category nodes, the sort key for object IDs, which
 * commands each selection allows, and the period state used to step through reported results by
 * date and time. Header builds a results header as the results reader would, Sorted orders IDs
 * with BrowserSortKey, and TimesOf lists the time texts of the date that is currently chosen. Each
 * period test loads a header first and then picks dates, times or periods on the loaded state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "map/Ubrowser.h"
#include "model/Udates.h"
#include "model/Uproject.h"

using namespace nimb;

namespace {

// The header fields the period state uses, as the results reader derives them.
TResultsHeader Header(TDateTime start, int stepSeconds, int periods) {
  TResultsHeader h;
  h.StartDate = start;
  h.ReportStepSeconds = stepSeconds;
  // The step is stored in days: 900 s gives 900 / 86400 ≈ 0.0104 day.
  h.ReportStep = stepSeconds / 86400.0;
  h.Nperiods = periods;
  // The first reported period is one step after the start, so 900 s steps begin at 00:15, not at
  // midnight.
  h.FirstPeriodTime = start + h.ReportStep;
  // For 192 quarter hours the last period is 48 h after the start, at 03/03 00:00. That gives
  // three dates: 95 times on the first, 96 on the second and one on the third.
  h.LastPeriodTime = h.FirstPeriodTime + (periods - 1) * h.ReportStep;
  return h;
}

const TDateTime March1 = EncodeDate(2024, 3, 1);

std::vector<std::string> Sorted(std::vector<std::string> ids) {
  // A stable sort keeps IDs with equal keys in their input order, so each expected list depends
  // only on how the keys compare.
  std::stable_sort(ids.begin(), ids.end(),
                   [](const std::string& a, const std::string& b) { return BrowserSortKey(a) < BrowserSortKey(b); });
  return ids;
}

std::vector<std::string> TimesOf(const TPeriodState& s) {
  std::vector<std::string> times;
  for (int period : s.TimePeriods()) times.push_back(s.TimeText(period));
  return times;
}

}  // namespace

TEST(BrowserTree, EveryCategoryHasOneNodeAndGroupsHaveNone) {
  std::vector<int> seen(CATEGORY_COUNT, 0);
  int groups = 0;
  for (const TBrowserNode& node : BrowserTree()) {
    // A negative Category marks a group node that holds no objects.
    if (node.Category < 0)
      ++groups;
    else
      ++seen[node.Category];
  }
  EXPECT_EQ(groups, 6);
  for (int cat = 0; cat < CATEGORY_COUNT; ++cat) {
    EXPECT_EQ(seen[cat], 1) << cat;
    // BrowserNodeOf must invert the tree: the node it returns for a category carries that category
    // back.
    EXPECT_EQ(BrowserTree()[BrowserNodeOf(cat)].Category, cat);
  }
  EXPECT_EQ(BrowserTree()[16].Caption, "Conductos");
  EXPECT_EQ(BrowserNodeOf(-1), -1);
}

// Numbers compare by value, so "02" follows "-1" and "1e1" (10) follows "2.5". Texts follow all
// numbers and compare without case, and "inf" and "nan" count as texts.
TEST(BrowserSortKey, NumbersByValueBeforeTextsWithoutCase) {
  struct TCase {
    std::vector<std::string> ids;
    std::vector<std::string> sorted;
  } cases[] = {
      {{"10", "9", "A2", "a1"}, {"9", "10", "a1", "A2"}},
      {{"2.5", "-1", "1e1", "02"}, {"-1", "02", "2.5", "1e1"}},
      // Texts that begin with digits are texts: they never split the numbers.
      {{"15a", "2", "10"}, {"2", "10", "15a"}},
      // Accented capitals beside their plain letters.
      {{"Ñu", "Nz", "Óvalo", "Oa", "b"}, {"b", "Ñu", "Nz", "Oa", "Óvalo"}},
      {{"inf", "nan", "3"}, {"3", "inf", "nan"}},
  };
  for (const TCase& c : cases) EXPECT_EQ(Sorted(c.ids), c.sorted) << c.ids.front();
}

TEST(BrowserCommands, FollowTheCategoryItemsAndNodes) {
  TProject p;
  p.InitFixedPages();
  auto commands = [&](int cat, int index) {
    const TBrowserCommands c = BrowserCommands(p, cat, index);
    // Each flag becomes one letter (Add, Delete, Edit, Up, Down as B, Sort) or a dash, so one
    // string shows the whole command set.
    return std::string() + (c.Add ? "A" : "-") + (c.Delete ? "D" : "-") + (c.Edit ? "E" : "-") + (c.Up ? "U" : "-") +
           (c.Down ? "B" : "-") + (c.Sort ? "S" : "-");
  };
  EXPECT_EQ(commands(-1, -1), "------") << "a group";
  EXPECT_EQ(commands(ocJunction, -1), "A-----") << "an empty list";
  // Adding a conduit needs two nodes to join, so it stays off until the outfall is added.
  EXPECT_EQ(commands(ocConduit, -1), "------") << "no nodes to join";
  TNode& a = p.AddNode(ocJunction, "J1");
  EXPECT_EQ(commands(ocConduit, -1), "------") << "one node";
  TNode& b = p.AddNode(ocOutfall, "O1");
  EXPECT_EQ(commands(ocConduit, -1), "A-----");
  p.AddLink(ocConduit, "C1", &a, &b);
  p.AddLink(ocConduit, "C2", &a, &b);
  p.AddLink(ocConduit, "C3", &a, &b);
  // The first conduit cannot move up and the last cannot move down; the middle one allows both.
  EXPECT_EQ(commands(ocConduit, 0), "ADE-BS");
  EXPECT_EQ(commands(ocConduit, 1), "ADEUBS");
  EXPECT_EQ(commands(ocConduit, 2), "ADEU-S");
  p.AddLabel("Nota");
  EXPECT_EQ(commands(ocMapLabel, 0), "-DE--S") << "labels are added on the map";
  for (int cat : {ocOptions, ocClimatology}) EXPECT_EQ(commands(cat, 0), "--E---") << cat;
  EXPECT_EQ(commands(ocTitle, -1), "------") << "no title lines to edit";
  p.Lists[ocTitle].Add("Cuenca");
  EXPECT_EQ(commands(ocTitle, 0), "--E---");
  p.Lists[ocSnowpack].Add("Nieve", std::make_unique<TSnowpack>());
  EXPECT_EQ(commands(ocSnowpack, 0), "ADE---") << "snow packs are not sorted";
}

TEST(PeriodState, QuarterHoursFromQuarterPastMidnight) {
  TPeriodState s;
  s.Load(Header(March1, 900, 192));
  ASSERT_EQ(s.Dates().size(), 3u);
  EXPECT_EQ(s.DateText(0), "03/01/2024");
  std::vector<std::string> first = TimesOf(s);
  ASSERT_EQ(first.size(), 95u);
  EXPECT_EQ(first.front(), "00:15:00");
  EXPECT_EQ(first.back(), "23:45:00");
  EXPECT_EQ(s.Period(), 0);
  EXPECT_EQ(s.PeriodText(), "03/01/2024 00:15:00");
  EXPECT_EQ(s.ElapsedText(), " 0.00:15:00");

  // Time 94 is the last time of the first date. Stepping forward crosses to the next date at its
  // first time, which is period 95.
  s.ChooseTime(94);
  ASSERT_TRUE(s.StepForward());
  EXPECT_EQ(s.DateIndex(), 1);
  EXPECT_EQ(s.TimeIndex(), 0);
  EXPECT_EQ(TimesOf(s).front(), "00:00:00");
  EXPECT_EQ(s.Period(), 95);
  EXPECT_EQ(s.ElapsedText(), " 1.00:00:00");
  // Back again: the previous date at its last time.
  ASSERT_TRUE(s.StepBackward());
  EXPECT_EQ(s.DateIndex(), 0);
  EXPECT_EQ(s.TimeIndex(), 94);

  s.ChooseDate(2);
  EXPECT_EQ(s.TimeIndex(), 0);
  // The second argument picks the date's last time instead of its first.
  s.ChooseDate(1, true);
  EXPECT_EQ(s.TimeIndex(), 95) << "reached backwards: its last time";
  s.ChoosePeriod(191);
  EXPECT_EQ(s.DateIndex(), 2);
  EXPECT_FALSE(s.StepForward()) << "at the last period";
  EXPECT_EQ(s.Period(), 191);
  s.ChoosePeriod(0);
  EXPECT_FALSE(s.StepBackward());
  // Date 7 and time 500 both lie outside the loaded range.
  s.ChooseDate(7);
  s.ChooseTime(500);
  EXPECT_EQ(s.Period(), 0) << "out of range changes nothing";
}

TEST(PeriodState, StepsOfTwoDaysAndElapsedTime) {
  TPeriodState s;
  // With two-day steps the periods fall on March 3, 5, 7 and 9, one per date. After the loop
  // period 3 is chosen, 4 × 2 = 8 days after the start.
  s.Load(Header(March1, 2 * 86400, 4));
  ASSERT_EQ(s.Dates().size(), 4u);
  EXPECT_EQ(s.DateText(1), "03/05/2024");
  for (int d = 0; d < 4; ++d) {
    s.ChooseDate(d);
    EXPECT_EQ(s.TimePeriods(), std::vector<int>{d});
  }
  EXPECT_EQ(s.ElapsedText(), " 8.00:00:00");

  // One day and six hours after the start.
  s.Load(Header(March1, 30 * 3600, 3));
  // Period 0 lies one 30 h step after the start: 1 day and 6 hours.
  EXPECT_EQ(s.ElapsedText(), " 1.06:00:00");

  s.Load(Header(March1, 3600, 1));
  EXPECT_EQ(s.Count(), 1);
  EXPECT_FALSE(s.StepForward());
  // Clear empties the state: no periods, no dates and an empty period text.
  s.Clear();
  EXPECT_EQ(s.Count(), 0);
  EXPECT_EQ(s.PeriodText(), "");
  EXPECT_TRUE(s.Dates().empty());
}
