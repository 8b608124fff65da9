// An ordered list of items, each a text (an object's ID, a line, a page
// name) with an optionally attached object owned by the list. Texts are
// looked up without regard to letter case through a hash index that is
// built at the first look-up, kept up to date while items are appended and
// rebuilt lazily after deletions and renames, so reading a file with
// hundreds of thousands of objects stays linear.
#pragma once

#include <algorithm>
#include <cstddef>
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
// `None` is the entry value that marks a free slot.
template <class E, E None>
class TTextIndex {
 public:
  template <class TextOf>
  E Find(std::string_view text, TextOf textOf) const {
    if (Slots.empty()) return None;
    std::size_t hash = CaseFoldHash(text);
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
    std::size_t hash = CaseFoldHash(text);
    std::size_t mask = Slots.size() - 1;
    std::size_t i = hash & mask;
    for (; Slots[i].Entry != None; i = (i + 1) & mask)
      if (Slots[i].Hash == hash && SameText(textOf(Slots[i].Entry), text)) return false;
    Slots[i] = {hash, entry};
    ++Used;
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
    std::size_t Hash = 0;
    E Entry = None;
  };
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
  TItemList() = default;
  TItemList(const TItemList&) = delete;
  TItemList& operator=(const TItemList&) = delete;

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
  void SetText(int i, std::string text);
  void Exchange(int i, int j);
  void Move(int from, int to);
  // Index of the first item whose text equals the given one ignoring case; -1 if none.
  int IndexOf(std::string_view text) const;
  // Index of the first item, other than `except`, whose text equals the given one.
  int IndexOfOther(std::string_view text, int except) const;
  // Sorts the items by text, ignoring letter case (a stable sort).
  void Sort();
  std::vector<std::string> Texts() const;

 private:
  struct TItem {
    std::string Text;
    std::unique_ptr<TObject> Object;
  };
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

}  // namespace nimb
