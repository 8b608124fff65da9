// An ordered list of items, each a text (an object's ID, a line, a page
// name) with an optionally attached object owned by the list. Texts are
// looked up without regard to letter case through a hash index that is
// rebuilt lazily after deletions and renames, so reading a file with
// hundreds of thousands of objects stays linear.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace nimb {

// Base of every object a project list can own.
struct TObject {
  virtual ~TObject() = default;
};

class TItemList {
 public:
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
  void Invalidate() { IndexValid = false; }
  void BuildIndex() const;

  std::vector<TItem> Items;
  // Upper-cased text -> every position holding it, in list order.
  mutable std::unordered_map<std::string, std::vector<int>> Index;
  mutable bool IndexValid = true;
};

}  // namespace nimb
