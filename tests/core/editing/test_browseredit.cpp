// The browser's reordering commands as undoable edits.
#include <gtest/gtest.h>

#include "EditTestSupport.h"
#include "map/Ubrowser.h"

using namespace nimb;
using nimb::test::EditTest;
using nimb::test::SavedText;

namespace {
// Returns the IDs of a category in list order.
std::vector<std::string> Ids(const TProject& p, int cat) { return p.Lists[cat].Texts(); }
}  // namespace

// Numbers sort by value, so "9" comes before "10". Letters sort without regard to case, so "a1"
// comes before "A2". The current index follows its item: "10" moves from 0 to 1. The look-up of
// "a2" finding "A2" shows look-ups ignore case too.
TEST_F(EditTest, BrowserSortIsNumericAwareKeepsTheCurrentItemAndUndoes) {
  TItemList& list = Project.Lists[ocTimeSeries];
  list.Clear();
  for (const char* id : {"10", "9", "A2", "a1"}) list.Add(id, std::make_unique<TTimeSeries>());
  Project.CurrentIndex[ocTimeSeries] = 0;  // "10"
  const std::string before = SavedText(Project);

  ASSERT_TRUE(SortBrowserItems(History, ocTimeSeries));
  EXPECT_EQ(Ids(Project, ocTimeSeries), (std::vector<std::string>{"9", "10", "a1", "A2"}));
  EXPECT_EQ(Project.CurrentIndex[ocTimeSeries], 1) << "the item that was current stays current";
  EXPECT_EQ(list.IndexOf("a2"), 3) << "look-ups find the items at their new places";
  EXPECT_EQ(History.UndoText(), "Ordenar Objetos");
  EXPECT_TRUE(ProjectChanged);

  History.Undo();
  EXPECT_EQ(SavedText(Project), before);
  EXPECT_EQ(Project.CurrentIndex[ocTimeSeries], 0);
  EXPECT_FALSE(ProjectChanged);

  // Categories that are not sorted return false and record no step.
  EXPECT_FALSE(SortBrowserItems(History, ocSnowpack)) << "not a category that is sorted";
  EXPECT_FALSE(SortBrowserItems(History, ocTitle));
}

// Pozo5 at index 1 moves up by -1 and trades places with Pozo1. The undo text names the direction
// and the ID.
TEST_F(EditTest, BrowserMovesExchangeNeighboursAndLeaveResultsCurrent) {
  ResultsAvailable = true;
  History.SetRunPoint();
  const int last = Project.Lists[ocJunction].Count() - 1;
  TNode* second = Node("Pozo5");
  ASSERT_EQ(IndexOf(ocJunction, "Pozo5"), 1);
  Project.CurrentIndex[ocJunction] = 1;

  ASSERT_TRUE(MoveBrowserItem(History, ocJunction, 1, -1));
  EXPECT_EQ(Project.Lists[ocJunction].Text(0), "Pozo5");
  EXPECT_EQ(Project.NodeAt(ocJunction, 0), second) << "the object moves with its ID";
  EXPECT_EQ(Project.Lists[ocJunction].Text(1), "Pozo1");
  EXPECT_EQ(Project.CurrentIndex[ocJunction], 0);
  EXPECT_EQ(History.UndoText(), "Subir Nudo Pozo5");
  EXPECT_TRUE(ProjectChanged);
  EXPECT_FALSE(ResultsOutOfDate) << "the order of a list is not read by a run";

  // Moves off either end fail and add nothing to the history, so it still holds the one step.
  EXPECT_FALSE(MoveBrowserItem(History, ocJunction, 0, -1)) << "nothing above the first";
  EXPECT_FALSE(MoveBrowserItem(History, ocJunction, last, 1)) << "nothing below the last";
  EXPECT_EQ(History.Count(), 1);

  ASSERT_TRUE(MoveBrowserItem(History, ocJunction, 0, 1));
  EXPECT_EQ(History.UndoText(), "Bajar Nudo Pozo5");
  EXPECT_EQ(Project.CurrentIndex[ocJunction], 1);
  // The first undo reverses the move down and the second the move up, which brings back the first
  // order.
  History.Undo();
  History.Undo();
  EXPECT_EQ(Project.Lists[ocJunction].Text(1), "Pozo5");
  EXPECT_EQ(Project.CurrentIndex[ocJunction], 1) << "undo brings the current item back with the order";
}

// ReorderItems accepts only a permutation of 0..n-1. Three orders are refused: one that is too
// short, one with a repeated index, and 1..n, whose last entry n is out of range.
TEST_F(EditTest, ReorderRefusesWhatIsNotAPermutation) {
  const std::string before = SavedText(Project);
  TEditTransaction tx(History, "Ordenar");
  const int n = Project.Lists[ocJunction].Count();
  std::vector<int> shortOrder(static_cast<std::size_t>(n - 1), 0);
  EXPECT_FALSE(tx.ReorderItems(ocJunction, shortOrder));
  std::vector<int> repeated(static_cast<std::size_t>(n), 0);
  EXPECT_FALSE(tx.ReorderItems(ocJunction, repeated));
  std::vector<int> outside(static_cast<std::size_t>(n), 0);
  for (int k = 0; k < n; ++k) outside[static_cast<std::size_t>(k)] = k + 1;
  EXPECT_FALSE(tx.ReorderItems(ocJunction, outside));
  // No order was accepted, so the transaction holds nothing, and committing it leaves no undo
  // step.
  EXPECT_TRUE(tx.Empty());
  tx.Commit();
  EXPECT_EQ(SavedText(Project), before);
  EXPECT_FALSE(History.CanUndo());
}
