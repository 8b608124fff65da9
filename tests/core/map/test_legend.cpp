/*
 * Tests the map legend helpers: picking an interval for a value, default breaks per kind and view
 * variable, auto-scaled breaks, the legend editor's four text fields, and where legend boxes sit
 * in the window. Each test runs a table of cases through one helper and reports the inputs of any
 * failing case. The place tests also turn a box position back into a stored place and check that
 * the box lands where it was.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "map/Ulegend.h"
#include "model/Urecords.h"
#include "results/Uviewvars.h"

using namespace nimb;

namespace {

// Unused slots hold MISSING so that legends with the same breaks compare equal as whole arrays.
// There must be no more breaks than Intervals has slots, which is four, as the defaults test
// compares it with a four-element array.
TMapLegend Legend(std::vector<float> breaks) {
  TMapLegend legend;
  legend.Intervals.fill(static_cast<float>(MISSING));
  for (std::size_t i = 0; i < breaks.size(); ++i) legend.Intervals[i] = breaks[i];
  legend.Nintervals = static_cast<int>(breaks.size());
  return legend;
}

}  // namespace

// The index counts the breaks the value reaches, and a value equal to a break counts as reaching
// it. With 25, 50, 75, 100 the value 25 gives 1 and 100 gives 4. Only the first Nintervals breaks
// count, so {5, 20} with 500 gives 2, and an empty legend gives 0.
TEST(LegendIndex, HighestBreakReached) {
  struct Case {
    std::vector<float> breaks;
    float value;
    int index;
  };
  const std::vector<Case> cases = {
      {{25, 50, 75, 100}, 10.0f, 0},   {{25, 50, 75, 100}, 25.0f, 1},  {{25, 50, 75, 100}, 99.9f, 3},
      {{25, 50, 75, 100}, 100.0f, 4},  {{25, 50, 75, 100}, -5.0f, 0},  {{25, 50, 75, 100}, 1e9f, 4},
      {{5, 20}, 19.0f, 1},             {{5, 20}, 500.0f, 2},           {{}, 500.0f, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LegendIntervalIndex(Legend(c.breaks), c.value), c.index) << c.value << " with " << c.breaks.size();
}

TEST(LegendDefaults, BreaksOfEachVariableAndSharedPollutantLegends) {
  struct Case {
    int kind;
    int viewVar;
    std::array<float, 4> breaks;
  };
  const std::vector<Case> cases = {
      {SUBCATCHMENTS, 1, {25, 50, 75, 100}},    {SUBCATCHMENTS, 3, {0.5f, 1, 5, 10}},
      {SUBCATCHMENTS, 5, {0.01f, 0.05f, 0.1f, 0.5f}}, {SUBCATCHMENTS, 6, {0.5f, 1, 3, 6}},
      {NODES, 2, {1, 5, 10, 20}},               {NODES, 4, {100, 1000, 10000, 100000}},
      {LINKS, 2, {0.001f, 0.005f, 0.01f, 0.1f}}, {LINKS, 6, {0.01f, 0.1f, 1, 2}},
      {LINKS, 7, {0.01f, 0.1f, 0.5f, 1}},       {LINKS, 9, {0.25f, 0.5f, 0.75f, 1}},
  };
  TMapLegends legends;
  for (const Case& c : cases) {
    // For returns a reference held by the legends object, which lets the address checks below tell
    // shared legends apart.
    const TMapLegend& legend = legends.For(c.kind, c.viewVar);
    EXPECT_EQ(legend.Intervals, c.breaks) << c.kind << "/" << c.viewVar;
    EXPECT_EQ(legend.Nintervals, 4);
    EXPECT_EQ(legend.Ltype, c.kind);
    EXPECT_EQ(legend.ViewVar, c.viewVar);
  }
  // Every pollutant of a kind uses the kind's last legend.
  EXPECT_EQ(&legends.For(SUBCATCHMENTS, 11), &legends.For(SUBCATCHMENTS, 14));
  EXPECT_EQ(&legends.For(NODES, 8), &legends.For(NODES, 10));
  EXPECT_EQ(&legends.For(LINKS, 9), &legends.For(LINKS, 12));
  // Link variables 8 and 9 have distinct legends, so 8 is not among the shared link variables.
  EXPECT_NE(&legends.For(LINKS, 8), &legends.For(LINKS, 9));
}

// The rounded range is cut into five equal steps. 3.2..47.5 becomes 0..50 with steps of 10, giving
// 10, 20, 30, 40. A single value of 25 widens to 20..30 with steps of 2.
TEST(LegendAutoScale, RangeRoundedOutAndCutInFive) {
  struct Case {
    float min, max;
    std::array<double, 4> breaks;
  };
  const std::vector<Case> cases = {
      {3.2f, 47.5f, {10, 20, 30, 40}},
      {0.2f, 0.8f, {0.2, 0.4, 0.6, 0.8}},
      {25.0f, 25.0f, {22, 24, 26, 28}},
      {-15.0f, 5.0f, {-6.8, -3.6, -0.4, 2.8}},
  };
  for (const Case& c : cases) {
    std::array<double, 4> breaks{};
    ASSERT_TRUE(AutoScaleBreaks(c.min, c.max, breaks)) << c.min << ".." << c.max;
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(breaks[i], c.breaks[i], 1e-6) << c.min << ".." << c.max << " #" << i;
  }
  std::array<double, 4> breaks{};
  // A minimum above the maximum, as a scan that found no value leaves them, yields false.
  EXPECT_FALSE(AutoScaleBreaks(1.0e10f, static_cast<float>(MISSING), breaks)) << "no value at all";
  EXPECT_FALSE(AutoScaleBreaks(1.0e30f, 1.0e30f, breaks)) << "breaks single precision cannot hold apart";
}

// Blank fields are skipped and blanks around a number are allowed. Field gives the first failing
// field, or -1 when all pass. So "dos" in field 2 is reported ahead of "abc" in field 3, and a
// decimal comma is not a number.
TEST(LegendEditorFields, CheckedBeforeAcceptance) {
  struct Case {
    std::array<std::string, 4> texts;
    TLegendCheck check;
    int field;
  };
  const std::vector<Case> cases = {
      {{"1", "2", "3", "4"}, TLegendCheck::lcOk, -1},
      {{"", " 7 ", "", ""}, TLegendCheck::lcOk, -1},
      {{"1", "2", "dos", "abc"}, TLegendCheck::lcNotANumber, 2},
      {{"1,5", "", "", ""}, TLegendCheck::lcNotANumber, 0},
      {{"", "  ", "", ""}, TLegendCheck::lcNoInterval, 0},
  };
  for (const Case& c : cases) {
    TLegendFields fields;
    fields.Texts = c.texts;
    const TLegendCheckResult r = CheckLegendFields(fields);
    EXPECT_EQ(r.Check, c.check) << c.texts[0] << "|" << c.texts[1] << "|" << c.texts[2];
    EXPECT_EQ(r.Field, c.field) << c.texts[0] << "|" << c.texts[1] << "|" << c.texts[2];
  }
}

// Each filled field adds its break and takes its own box's colour. The colour after the last break
// comes from the box after the last filled field, and later colours keep their old values. With
// "10" and "30" in fields 0 and 2, the colours become boxes 0, 2 and 3, then the old fourth and
// fifth.
TEST(LegendEditorFields, LegendRebuiltFromFilledFields) {
  const TLegendColors boxes = {0x000001, 0x000002, 0x000003, 0x000004, 0x000005};
  const TLegendColors before = {0x100000, 0x200000, 0x300000, 0x400000, 0x500000};
  struct Case {
    std::array<std::string, 4> texts;
    std::vector<float> breaks;
    TLegendColors colors;
  };
  const std::vector<Case> cases = {
      {{"10", "", "30", ""}, {10, 30}, {0x000001, 0x000003, 0x000004, 0x400000, 0x500000}},
      {{"1", "2", "3", "4"}, {1, 2, 3, 4}, boxes},
      {{"", "", "", "0.5"}, {0.5f}, {0x000004, 0x000005, 0x300000, 0x400000, 0x500000}},
  };
  for (const Case& c : cases) {
    TLegendFields fields;
    fields.Texts = c.texts;
    fields.Colors = boxes;
    TMapLegend legend = DefaultLegend(SUBCATCHMENTS, 1);
    TLegendColors colors = before;
    FieldsToLegend(fields, legend, colors);
    EXPECT_EQ(legend.Intervals, Legend(c.breaks).Intervals) << c.texts[0] << c.texts[1] << c.texts[2] << c.texts[3];
    EXPECT_EQ(legend.Nintervals, static_cast<int>(c.breaks.size()));
    EXPECT_EQ(colors, c.colors) << c.texts[0] << c.texts[1] << c.texts[2] << c.texts[3];
  }
}

// Breaks are written with two decimals here, fields past Nintervals stay empty, and the colours
// pass through unchanged.
TEST(LegendEditorFields, FilledFromLegendWithUnusedBreaksEmpty) {
  const TLegendFields fields = LegendToFields(Legend({0.5f, 12.25f}), DefaultLegendColors, 2);
  EXPECT_EQ(fields.Texts, (std::array<std::string, 4>{"0.50", "12.25", "", ""}));
  EXPECT_EQ(fields.Colors, DefaultLegendColors);
}

TEST(LegendPlaces, DefaultsStackAlongTheLeftEdge) {
  const TLegendPlaces places = DefaultLegendPlaces(100, 99, 600, 400);
  EXPECT_DOUBLE_EQ(places[lbSubcatch].Y, 0.0);
  EXPECT_DOUBLE_EQ(places[lbNode].Y, 0.25);
  EXPECT_DOUBLE_EQ(places[lbLink].Y, 0.5);
  EXPECT_DOUBLE_EQ(places[lbTime].X, 1.0);
  // A place of 0.25 of the 400-pixel height puts the node box's top at 100.
  EXPECT_EQ(LegendBoxPosition(lbNode, places[lbNode], 100, 99, 600, 400).Top, 100);
  // The time legend hangs from its right edge in the top-right corner.
  const TBoxRect time = LegendBoxPosition(lbTime, places[lbTime], 150, 20, 600, 400);
  EXPECT_EQ(time.Left, 450);
  EXPECT_EQ(time.Top, 0);
}

TEST(LegendPlaces, DefaultsNeverOverlap) {
  // Boxes of 100 x 99: three fit under each other from a height of 299 on.
  struct Case {
    int clientHeight;
    int linkLeft, linkTop;
  };
  // Stacked tops step by the box height plus one pixel: 0, 100, 200. The link box therefore needs
  // 299 rows. At 298 it moves to a second column at left 101 (box width plus one), and at 150 it
  // moves to a third column at 202.
  for (const Case& c : {Case{400, 0, 200}, Case{299, 0, 200}, Case{298, 101, 0}, Case{150, 202, 0}}) {
    const TLegendPlaces places = DefaultLegendPlaces(100, 99, 600, c.clientHeight);
    std::vector<TBoxRect> boxes;
    for (int box : {lbSubcatch, lbNode, lbLink})
      boxes.push_back(LegendBoxPosition(box, places[box], 100, 99, 600, c.clientHeight));
    EXPECT_EQ(boxes[2].Left, c.linkLeft) << c.clientHeight;
    EXPECT_EQ(boxes[2].Top, c.linkTop) << c.clientHeight;
    for (std::size_t i = 0; i < boxes.size(); ++i)
      for (std::size_t j = i + 1; j < boxes.size(); ++j) {
        // Two boxes are apart when one lies wholly left of, right of, above or below the other;
        // touching edges count as apart.
        const bool apart = boxes[i].Left + 100 <= boxes[j].Left || boxes[j].Left + 100 <= boxes[i].Left ||
                           boxes[i].Top + 99 <= boxes[j].Top || boxes[j].Top + 99 <= boxes[i].Top;
        EXPECT_TRUE(apart) << "boxes " << i << " and " << j << " in a window " << c.clientHeight << " high";
      }
  }
}

// A place is scaled to the window, then clamped so the whole box stays inside. X 0.9 of 300 is
// 270, pulled back to 300 - 100 = 200; Y 0.9 of 200 is 180, pulled back to 150; negatives clamp to
// 0. For the time box X is the right edge, so 0.2 × 300 - 100 = -40 clamps to 0.
TEST(LegendPlaces, BoxesKeptInsideTheWindow) {
  struct Case {
    int box;
    TLegendPlace place;
    int left, top;
  };
  // Box 100 x 50 in a window of 300 x 200.
  const std::vector<Case> cases = {
      {lbNode, {0.9, 0.9}, 200, 150},
      {lbLink, {-0.2, -0.1}, 0, 0},
      {lbSubcatch, {0.5, 0.5}, 150, 100},
      {lbTime, {0.2, 0.0}, 0, 0},
  };
  for (const Case& c : cases) {
    const TBoxRect r = LegendBoxPosition(c.box, c.place, 100, 50, 300, 200);
    EXPECT_EQ(r.Left, c.left) << c.place.X;
    EXPECT_EQ(r.Top, c.top) << c.place.Y;
    // LegendPlaceOf needs the box width but not its height to turn a pixel position back into a
    // place.
    const TLegendPlace back = LegendPlaceOf(c.box, r.Left, r.Top, 100, 300, 200);
    const TBoxRect again = LegendBoxPosition(c.box, back, 100, 50, 300, 200);
    EXPECT_EQ(again.Left, r.Left) << "a stored place puts the box back where it was";
    EXPECT_EQ(again.Top, r.Top);
  }
}
