// An ordered list of items, each a text (an object's ID, a line, a page
// name) with an optionally attached object owned by the list. Texts are
// looked up without regard to letter case through a hash index that is
// built at the first look-up, kept up to date while items are appended and
// rebuilt lazily after deletions and renames, so reading a file with
// hundreds of thousands of objects stays linear.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/Utext.h"

namespace nimb {

// Base of every object a project list can own.
struct TObject {
  virtual ~TObject() = default;
};

// Entries found by their texts without regard to letter case (the rules of
// SameText): an open-addressing table of (hash, entry) slots, at most half
// full, that holds no copies of the texts but asks `textOf(entry)` for an
// entry's text. Of entries with equal texts the first one added stays.
// `None` is the entry value that marks a free slot. A slot keeps 32 bits
// of the hash, enough to tell texts apart before they are compared and to
// place them in tables of any size a project reaches, so that a slot of a
// 32-bit entry takes 8 bytes.
template <class E, E None>
class TTextIndex {
 public:
  template <class TextOf>
  E Find(std::string_view text, TextOf textOf) const {
    if (Slots.empty()) return None;
    const std::uint32_t hash = Hash32(text);
    std::size_t mask = Slots.size() - 1;
    for (std::size_t i = hash & mask; Slots[i].Entry != None; i = (i + 1) & mask)
      if (Slots[i].Hash == hash && SameText(textOf(Slots[i].Entry), text)) return Slots[i].Entry;
    return None;
  }
  // Adds the entry; false, with nothing added, when an entry of an equal
  // text is there already.
  template <class TextOf>
  bool Add(E entry, TextOf textOf) {
    if ((Used + 1) * 2 > Slots.size()) Rehash(std::max(Slots.size() * 2, MIN_SLOTS));
    std::string_view text = textOf(entry);
    const std::uint32_t hash = Hash32(text);
    std::size_t mask = Slots.size() - 1;
    std::size_t i = hash & mask;
    for (; Slots[i].Entry != None; i = (i + 1) & mask)
      if (Slots[i].Hash == hash && SameText(textOf(Slots[i].Entry), text)) return false;
    Slots[i] = {hash, entry};
    ++Used;
    return true;
  }
  // Removes the slot of the entry (found through its current text);
  // false when the entry is not indexed.
  template <class TextOf>
  bool Remove(E entry, TextOf textOf) {
    if (Slots.empty()) return false;
    std::size_t mask = Slots.size() - 1;
    std::size_t i = Hash32(textOf(entry)) & mask;
    for (; Slots[i].Entry != entry; i = (i + 1) & mask)
      if (Slots[i].Entry == None) return false;
    // Backward-shift deletion keeps every later slot of the probe chain
    // reachable without tombstones.
    for (std::size_t j = (i + 1) & mask; Slots[j].Entry != None; j = (j + 1) & mask) {
      std::size_t home = Slots[j].Hash & mask;
      bool movable = i <= j ? (home <= i || home > j) : (home <= i && home > j);
      if (movable) {
        Slots[i] = Slots[j];
        i = j;
      }
    }
    Slots[i] = TSlot{};
    --Used;
    return true;
  }
  void Reset() {
    Slots.clear();
    Used = 0;
  }
  // Makes room for `count` entries in all.
  void Reserve(std::size_t count) {
    std::size_t slotCount = MIN_SLOTS;
    while (slotCount < 2 * count) slotCount *= 2;
    if (slotCount > Slots.size()) Rehash(slotCount);
  }

 private:
  static constexpr std::size_t MIN_SLOTS = 16;
  struct TSlot {
    std::uint32_t Hash = 0;
    E Entry = None;
  };
  static std::uint32_t Hash32(std::string_view text) {
    const std::size_t hash = CaseFoldHash(text);
    return static_cast<std::uint32_t>(hash ^ (hash >> 32));
  }
  void Rehash(std::size_t slotCount) {
    std::vector<TSlot> old(slotCount);
    old.swap(Slots);
    std::size_t mask = Slots.size() - 1;
    for (const TSlot& slot : old) {
      if (slot.Entry == None) continue;
      std::size_t i = slot.Hash & mask;
      while (Slots[i].Entry != None) i = (i + 1) & mask;
      Slots[i] = slot;
    }
  }
  std::vector<TSlot> Slots;
  std::size_t Used = 0;
};

class TItemList {
 public:
  // An item taken out of a list, kept whole so that it can be put back.
  struct TItem {
    std::string Text;
    std::unique_ptr<TObject> Object;
  };

  TItemList() = default;
  TItemList(const TItemList&) = delete;
  TItemList& operator=(const TItemList&) = delete;
  TItemList(TItemList&&) = default;
  TItemList& operator=(TItemList&&) = default;

  int Count() const { return static_cast<int>(Items.size()); }
  bool Empty() const { return Items.empty(); }

  const std::string& Text(int i) const { return Items[i].Text; }
  TObject* Object(int i) const { return Items[i].Object.get(); }
  template <class T>
  T* ObjectAs(int i) const { return static_cast<T*>(Items[i].Object.get()); }

  // Makes room for `count` items in all.
  void Reserve(int count);
  int Add(std::string text, std::unique_ptr<TObject> object = nullptr);
  void Insert(int i, std::string text, std::unique_ptr<TObject> object = nullptr);
  void Delete(int i);  // frees the attached object
  void Clear();
  // Takes item i out of the list, object and all.
  TItem Take(int i);
  // Puts an item back at position i (at the end when i is past it).
  void Put(int i, TItem item);
  // Takes out the items at the given ascending positions in one pass.
  std::vector<TItem> TakeMany(const std::vector<int>& positions);
  // Puts items back at the ascending positions they are to occupy
  // afterwards, in one pass (the reverse of TakeMany).
  void PutMany(const std::vector<int>& positions, std::vector<TItem> items);
  // Exchanges the attached object of item i with the given one.
  void SwapObject(int i, std::unique_ptr<TObject>& object);
  void SetText(int i, std::string text);
  void Exchange(int i, int j);
  void Move(int from, int to);
  // Index of the first item whose text equals the given one ignoring case; -1 if none.
  int IndexOf(std::string_view text) const;
  // Index of the item holding the object; -1 if none (a scan of the list).
  int IndexOfObject(const TObject* object) const;
  // Index of the first item, other than `except`, whose text equals the given one.
  int IndexOfOther(std::string_view text, int except) const;
  // Sorts the items by text, ignoring letter case (a stable sort).
  void Sort();
  // The order Sort would give: position k of the sorted list holds item
  // SortedOrder()[k] of the present one.
  std::vector<int> SortedOrder() const;
  // The order of a stable sort by a key that keyOf(text) makes once per
  // item; keys compare with <, which must be a strict weak order.
  template <class KeyOf>
  std::vector<int> SortedOrderBy(KeyOf keyOf) const;
  // Reorders the items: position k afterwards holds the item now at order[k].
  void Permute(const std::vector<int>& order);
  std::vector<std::string> Texts() const;

 private:
  // The index holds item positions; a text that occurs twice keeps its
  // first position only.
  void Invalidate() { IndexValid = false; }
  auto TextOf() const {
    return [this](int i) -> std::string_view { return Items[i].Text; };
  }
  void IndexItem(int pos) const;
  void BuildIndex() const;

  std::vector<TItem> Items;
  mutable TTextIndex<int, -1> Index;
  // The index covers every item; false until the first look-up.
  mutable bool IndexValid = false;
  // Some text occurs more than once (only then must a search look past
  // the indexed position).
  mutable bool HasDuplicates = false;
};

template <class KeyOf>
std::vector<int> TItemList::SortedOrderBy(KeyOf keyOf) const {
  using TKey = decltype(keyOf(std::string()));
  std::vector<TKey> keys;
  keys.reserve(Items.size());
  for (const TItem& item : Items) keys.push_back(keyOf(item.Text));
  std::vector<int> order(Items.size());
  for (std::size_t k = 0; k < order.size(); ++k) order[k] = static_cast<int>(k);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return keys[a] < keys[b]; });
  return order;
}

}  // namespace nimb
