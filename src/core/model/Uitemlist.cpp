#include "model/Uitemlist.h"

#include <algorithm>

namespace nimb {

void TItemList::IndexItem(int pos) const {
  if (!Index.Add(pos, TextOf())) HasDuplicates = true;
}

void TItemList::Reserve(int count) {
  if (count > 0) Items.reserve(static_cast<std::size_t>(count));
}

int TItemList::Add(std::string text, std::unique_ptr<TObject> object) {
  int pos = Count();
  Items.push_back({std::move(text), std::move(object)});
  if (IndexValid) IndexItem(pos);
  return pos;
}

void TItemList::Insert(int i, std::string text, std::unique_ptr<TObject> object) {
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

void TItemList::SetText(int i, std::string text) {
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
  Index.Reserve(Items.size());
  HasDuplicates = false;
  for (int i = 0; i < Count(); ++i) IndexItem(i);
  IndexValid = true;
}

int TItemList::IndexOf(std::string_view text) const {
  return IndexOfOther(text, -1);
}

int TItemList::IndexOfOther(std::string_view text, int except) const {
  if (!IndexValid) BuildIndex();
  int found = Index.Find(text, TextOf());
  if (found < 0) return -1;
  if (found != except) return found;
  if (!HasDuplicates) return -1;
  for (int pos = except + 1; pos < Count(); ++pos)
    if (SameText(Items[pos].Text, text)) return pos;
  return -1;
}

void TItemList::Sort() {
  std::stable_sort(Items.begin(), Items.end(),
                   [](const TItem& a, const TItem& b) { return UpperCase(a.Text) < UpperCase(b.Text); });
  Invalidate();
}

std::vector<std::string> TItemList::Texts() const {
  std::vector<std::string> r;
  r.reserve(Items.size());
  for (const TItem& item : Items) r.push_back(item.Text);
  return r;
}

}  // namespace nimb
