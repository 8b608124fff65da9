// An ordered list of items, each a text (an object's ID, a line, a page
// name) with an optionally attached object owned by the list. Texts are
// looked up without regard to letter case through a hash index that is
// rebuilt lazily after deletions and renames, so reading a file with
// hundreds of thousands of objects stays linear.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace nimb {

// Base of every object a project list can own.
struct TObject {
  virtual ~TObject() = default;
};

class TItemList {
 public:
  TItemList();
  // The index refers back to its list, so a list never moves.
  TItemList(const TItemList&) = delete;
  TItemList& operator=(const TItemList&) = delete;

  int Count() const { return static_cast<int>(Items.size()); }
  bool Empty() const { return Items.empty(); }

  const std::string& Text(int i) const { return Items[i].Text; }
  TObject* Object(int i) const { return Items[i].Object.get(); }
  template <class T>
  T* ObjectAs(int i) const { return static_cast<T*>(Items[i].Object.get()); }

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
  // The index holds item positions, hashed and compared by their texts
  // without regard to letter case; a text that occurs twice keeps its first
  // position only.
  struct TKeyHash {
    using is_transparent = void;
    const TItemList* List;
    std::size_t operator()(int i) const;
    std::size_t operator()(std::string_view text) const;
  };
  struct TKeyEqual {
    using is_transparent = void;
    const TItemList* List;
    bool operator()(int a, int b) const;
    bool operator()(int a, std::string_view b) const;
    bool operator()(std::string_view a, int b) const;
  };
  void Invalidate() { IndexValid = false; }
  void IndexItem(int pos) const;
  void BuildIndex() const;

  std::vector<TItem> Items;
  mutable std::unordered_set<int, TKeyHash, TKeyEqual> Index;
  mutable bool IndexValid = true;
  // Some text occurs more than once (only then must a search look past
  // the indexed position).
  mutable bool HasDuplicates = false;
};

}  // namespace nimb
