/*
 * Keeps the items in a vector, with a case-insensitive index of their positions that is built
 * lazily. An append adds the new item to the index while the index is current. Anything that
 * shifts positions or changes texts only marks the index stale, and the next look-up rebuilds it
 * whole. HasDuplicates records that the index refused some text, so a look-up that must skip a
 * position knows to scan further.
 */
#include "model/Uitemlist.h"

#include <algorithm>

namespace nimb {

void TItemList::IndexItem(int pos) const {
  // The index refuses a text it already holds, so the earlier position stays indexed.
  if (!Index.Add(pos, TextOf())) HasDuplicates = true;
}

void TItemList::Reserve(int count) {
  if (count > 0) Items.reserve(static_cast<std::size_t>(count));
}

int TItemList::Add(std::string text, std::unique_ptr<TObject> object) {
  int pos = Count();
  Items.push_back({std::move(text), std::move(object)});
  // Appending shifts no positions, so a current index just gains one entry.
  if (IndexValid) IndexItem(pos);
  return pos;
}

void TItemList::Insert(int i, std::string text, std::unique_ptr<TObject> object) {
  // A position past the end appends; a negative one inserts at the front.
  if (i >= Count()) {
    Add(std::move(text), std::move(object));
    return;
  }
  Items.insert(Items.begin() + std::max(i, 0), TItem{std::move(text), std::move(object)});
  Invalidate();
}

void TItemList::Delete(int i) {
  if (i < 0 || i >= Count()) return;
  Items.erase(Items.begin() + i);
  Invalidate();
}

void TItemList::Clear() {
  Items.clear();
  Index.Reset();
  IndexValid = false;
  HasDuplicates = false;
}

TItemList::TItem TItemList::Take(int i) {
  TItem item = std::move(Items[i]);
  Items.erase(Items.begin() + i);
  Invalidate();
  return item;
}

void TItemList::Put(int i, TItem item) {
  Insert(i, std::move(item.Text), std::move(item.Object));
}

// Positions must be ascending without repeats; any beyond the end are ignored. For five items and
// positions {1, 3}, items 1 and 3 are taken and 0, 2, 4 are moved forward.
std::vector<TItemList::TItem> TItemList::TakeMany(const std::vector<int>& positions) {
  std::vector<TItem> taken;
  taken.reserve(positions.size());
  std::size_t next = 0;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < Items.size(); ++i) {
    if (next < positions.size() && positions[next] == static_cast<int>(i)) {
      taken.push_back(std::move(Items[i]));
      ++next;
    } else {
      if (kept != i) Items[kept] = std::move(Items[i]);
      ++kept;
    }
  }
  Items.resize(kept);
  Invalidate();
  return taken;
}

// Each position is where an item ends up in the merged list. With items [a, c, e], positions {1,
// 3} and new items [b, d], the result is a, b, c, d, e.
void TItemList::PutMany(const std::vector<int>& positions, std::vector<TItem> items) {
  std::size_t total = Items.size() + items.size();
  std::vector<TItem> merged;
  merged.reserve(total);
  std::size_t next = 0;
  std::size_t old = 0;
  for (std::size_t i = 0; i < total; ++i) {
    if (next < positions.size() && positions[next] == static_cast<int>(i))
      merged.push_back(std::move(items[next++]));
    else if (old < Items.size())
      merged.push_back(std::move(Items[old++]));
  }
  // Positions past the end of the merged list go last, in their order.
  while (next < items.size()) merged.push_back(std::move(items[next++]));
  Items.swap(merged);
  Invalidate();
}

void TItemList::SwapObject(int i, std::unique_ptr<TObject>& object) { Items[i].Object.swap(object); }

void TItemList::SetText(int i, std::string text) {
  // A rename keeps the index current when every text is unique, so that
  // renaming one object of a large list costs no rebuild.
  if (IndexValid && !HasDuplicates && Index.Remove(i, TextOf())) {
    Items[i].Text = std::move(text);
    // If the new text equals another item's, the index cannot hold both. It is marked stale, and
    // the rebuild then sets HasDuplicates.
    if (!Index.Add(i, TextOf())) Invalidate();
    return;
  }
  Items[i].Text = std::move(text);
  Invalidate();
}

void TItemList::Exchange(int i, int j) {
  std::swap(Items[i], Items[j]);
  Invalidate();
}

void TItemList::Move(int from, int to) {
  if (from == to || from < 0 || to < 0 || from >= Count() || to >= Count()) return;
  TItem item = std::move(Items[from]);
  Items.erase(Items.begin() + from);
  Items.insert(Items.begin() + to, std::move(item));
  Invalidate();
}

void TItemList::BuildIndex() const {
  Index.Reset();
  // Reserving first means the rebuild never rehashes partway.
  Index.Reserve(Items.size());
  HasDuplicates = false;
  for (int i = 0; i < Count(); ++i) IndexItem(i);
  IndexValid = true;
}

int TItemList::IndexOf(std::string_view text) const {
  return IndexOfOther(text, -1);
}

// The index returns the first position with the text, so only positions after `except` can hold
// another match.
int TItemList::IndexOfOther(std::string_view text, int except) const {
  if (!IndexValid) BuildIndex();
  int found = Index.Find(text, TextOf());
  if (found < 0) return -1;
  if (found != except) return found;
  // Without duplicates, only `except` holds this text.
  if (!HasDuplicates) return -1;
  for (int pos = except + 1; pos < Count(); ++pos)
    if (SameText(Items[pos].Text, text)) return pos;
  return -1;
}

int TItemList::IndexOfObject(const TObject* object) const {
  if (!object) return -1;
  for (int i = 0; i < Count(); ++i)
    if (Items[i].Object.get() == object) return i;
  return -1;
}

void TItemList::Sort() { Permute(SortedOrder()); }

std::vector<int> TItemList::SortedOrder() const {
  // The key is the upper-cased text, so "b" and "B" tie and keep their present order.
  return SortedOrderBy([](const std::string& text) { return UpperCase(text); });
}

void TItemList::Permute(const std::vector<int>& order) {
  std::vector<TItem> reordered;
  reordered.reserve(Items.size());
  // `order` must list each position exactly once. Moved-from items are discarded by the swap.
  for (int from : order) reordered.push_back(std::move(Items[static_cast<std::size_t>(from)]));
  Items.swap(reordered);
  Invalidate();
}

std::vector<std::string> TItemList::Texts() const {
  std::vector<std::string> r;
  r.reserve(Items.size());
  for (const TItem& item : Items) r.push_back(item.Text);
  return r;
}

}  // namespace nimb
