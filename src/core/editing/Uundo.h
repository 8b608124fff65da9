// Undo and redo of every change to a project's data. An edit is made inside
// a TEditTransaction, which keeps, before each change, what is about to
// change: a value, an object's editable fields, an item taken out of or put
// into a list. Each kept piece is a TUndoEntry whose Swap exchanges what it
// holds with the project's current state, so the same entries undo (swapped
// in reverse order) and redo (swapped in order) exactly. Committed edits go
// to the TEditHistory, which also decides whether the project differs from
// its saved state and whether results on show are out of date.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "model/Ucategories.h"
#include "model/Uitemlist.h"

namespace nimb {

class TProject;

// What an edit changed, for the windows that show the project.
struct TChangeSet {
  // Objects whose values changed, with their categories.
  std::vector<std::pair<int, TObject*>> Objects;
  // Categories whose lists changed: items added, removed, renamed or reordered.
  std::array<bool, CATEGORY_COUNT> Lists{};
  // Positions, outlines, vertices or connections changed.
  bool Geometry = false;
  // Project-wide data changed: options, climatology, title, rules,
  // report selection, profiles, defaults, interface files.
  bool ProjectData = false;

  void Merge(const TChangeSet& other);
  bool ListChanged(int cat) const { return Lists[cat]; }
  bool Touches(const TObject* object) const;
};

class TUndoEntry {
 public:
  virtual ~TUndoEntry() = default;
  virtual void Swap(TProject& project) = 0;
};

// One undoable step: its name for the menu ("Mover Nudo J3") and the
// entries that were recorded while it was applied.
class TEdit {
 public:
  std::string Text;
  TChangeSet Changes;
  // False for edits that change nothing a run reads (a map label, a tag).
  bool AffectsResults = true;
  // Successive edits with the same non-zero key and object merge into one
  // step (one drag of a node is one step, however many moves it makes).
  int MergeKey = 0;
  const TObject* MergeObject = nullptr;
  std::vector<std::unique_ptr<TUndoEntry>> Entries;

  void Undo(TProject& project);
  void Redo(TProject& project);
};

class TEditHistory;

// Records an edit while it is applied. Every change to the project's data is
// made between the transaction's creation and Commit, and each change is
// announced to it before it is made. A transaction destroyed without Commit
// (a refused value, an exception) puts everything back as it was.
class TEditTransaction {
 public:
  TEditTransaction(TEditHistory& history, std::string text);
  ~TEditTransaction();
  TEditTransaction(const TEditTransaction&) = delete;
  TEditTransaction& operator=(const TEditTransaction&) = delete;

  TProject& Project();

  // Keeps a value of the project (a field of the project, or of an object
  // that no other object points at) before it changes.
  template <class T>
  void Keep(T& value);
  // Keeps the editable fields of an object of category `cat` (its values,
  // position, outline or vertices, connections, inflow lists), once per edit.
  void KeepObject(int cat, TObject* object);

  // Structural changes, made here so that they are recorded.
  int AddItem(int cat, std::string id, std::unique_ptr<TObject> object);
  void RemoveItem(int cat, int index);
  // Removes the items at the given positions (any order, no repeats) in one pass.
  void RemoveItems(int cat, std::vector<int> positions);
  void SetItemText(int cat, int index, std::string text);
  // Replaces the attached object of a data category (curves, series,
  // pollutants...) with an edited copy.
  void ReplaceObject(int cat, int index, std::unique_ptr<TObject> object);
  void MoveItem(int cat, int from, int to);
  // Sorts a list by text ignoring letter case.
  void SortItems(int cat);
  // Reorders a list: position k afterwards holds the item now at order[k]
  // (a permutation of the list's positions; false, with nothing changed,
  // for anything else).
  bool ReorderItems(int cat, std::vector<int> order);

  void MarkGeometry() { Edit->Changes.Geometry = true; }
  void MarkProjectData() { Edit->Changes.ProjectData = true; }
  void SetAffectsResults(bool affects) { Edit->AffectsResults = affects; }
  void SetMerge(int key, const TObject* object);
  void SetText(std::string text) { Edit->Text = std::move(text); }
  // Nothing was recorded.
  bool Empty() const;

  // Hands the edit to the history; an empty edit is dropped.
  void Commit();

 private:
  void Add(std::unique_ptr<TUndoEntry> entry) { Edit->Entries.push_back(std::move(entry)); }
  void NoteList(int cat);

  TEditHistory& History;
  std::unique_ptr<TEdit> Edit;
  std::unordered_set<const void*> Kept;
  // Entries every transaction keeps (the browser's current items and the
  // automatic ID counters) before anything is recorded.
  std::size_t BaseEntries = 0;
};

template <class T>
class TValueEntry final : public TUndoEntry {
 public:
  explicit TValueEntry(T& target) : Target(target), Saved(target) {}
  void Swap(TProject&) override {
    using std::swap;
    swap(Target, Saved);
  }

 private:
  T& Target;
  T Saved;
};

template <class T>
void TEditTransaction::Keep(T& value) {
  if (!Kept.insert(&value).second) return;
  Add(std::make_unique<TValueEntry<T>>(value));
  MarkProjectData();
}

// The undo stack of a project.
class TEditHistory {
 public:
  explicit TEditHistory(TProject& project) : ProjectRef(project) {}

  TProject& Project() { return ProjectRef; }

  bool CanUndo() const { return Index > 0; }
  bool CanRedo() const { return Index < static_cast<int>(Edits.size()); }
  // Names of the edit that Undo and Redo would act on.
  std::string UndoText() const;
  std::string RedoText() const;
  void Undo();
  void Redo();

  // Empties the stack (a new or opened project); the project is then clean
  // and unchanged.
  void Clear();
  // The project was saved: its present state is the clean one.
  void SetClean();
  bool IsClean() const { return Index == CleanIndex; }
  // A run finished: its results belong to the present state.
  void SetRunPoint();
  // The results on show belong to no state of the stack.
  void ClearRunPoint() { RunIndex = -1; }
  // No edit that changes a run lies between the run's state and the present one.
  bool ResultsCurrent() const;
  // Depth of the stack; the oldest edits are dropped beyond it.
  void SetLimit(int depth);
  int Limit() const { return MaxDepth; }
  int Count() const { return static_cast<int>(Edits.size()); }

  // Told after every commit, undo and redo.
  std::function<void(const TChangeSet&)> OnChange;

 private:
  friend class TEditTransaction;
  void Push(std::unique_ptr<TEdit> edit);
  void Trim();
  // Sets ProjectChanged (also true for a change outside the stack,
  // UnsavedOtherChange) and ResultsOutOfDate, and tells the listeners.
  void Changed(const TChangeSet& changes);

  TProject& ProjectRef;
  std::vector<std::unique_ptr<TEdit>> Edits;
  int Index = 0;
  // -1 when the clean or run state has been dropped from the stack.
  int CleanIndex = 0;
  int RunIndex = -1;
  int MaxDepth = 100;
};

}  // namespace nimb
