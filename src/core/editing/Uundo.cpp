/*
 * Implements undo: the entries that capture each kind of change, the transaction that records them
 * and the history stack that replays them. Each entry's Swap exchanges its stored state with the
 * project's, so one entry serves both directions: the edit's entries are swapped in reverse to
 * undo it and in order to redo it. TEditTransaction first records the view state, then every
 * change made through its methods; it either pushes the edit on Commit or undoes it in its
 * destructor. TEditHistory keeps Index, CleanIndex and RunIndex into its edit list to tell whether
 * the project matches its saved state and whether results still apply.
 */
#include "editing/Uundo.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <utility>

#include "model/Uglobals.h"
#include "model/Umessages.h"
#include "model/Uproject.h"
#include "model/Uupdate.h"

namespace nimb {

// Objects already listed are skipped, so each object appears once; every flag is ORed together.
void TChangeSet::Merge(const TChangeSet& other) {
  for (const auto& object : other.Objects)
    if (!Touches(object.second)) Objects.push_back(object);
  for (int cat = 0; cat < CATEGORY_COUNT; ++cat) Lists[cat] = Lists[cat] || other.Lists[cat];
  Geometry = Geometry || other.Geometry;
  ProjectData = ProjectData || other.ProjectData;
}

bool TChangeSet::Touches(const TObject* object) const {
  return std::any_of(Objects.begin(), Objects.end(), [&](const auto& o) { return o.second == object; });
}

void TEdit::Undo(TProject& project) {
  // Reverse order, because each later entry was recorded against the state the earlier ones left,
  // so it must be undone first.
  for (auto it = Entries.rbegin(); it != Entries.rend(); ++it) (*it)->Swap(project);
}

void TEdit::Redo(TProject& project) {
  for (auto& entry : Entries) entry->Swap(project);
}

namespace {

// The fields of each record that editing changes. Results positions and
// theme colours are views of the object and stay as they are.
void SwapEditable(TRaingage& a, TRaingage& b) {
  std::swap(a.X, b.X);
  std::swap(a.Y, b.Y);
  std::swap(a.Props, b.Props);
}

void SwapEditable(TSubcatch& a, TSubcatch& b) {
  std::swap(a.X, b.X);
  std::swap(a.Y, b.Y);
  std::swap(a.OutletNode, b.OutletNode);
  std::swap(a.OutletSubcatch, b.OutletSubcatch);
  std::swap(a.Outline, b.Outline);
  std::swap(a.Props, b.Props);
  std::swap(a.InfilParams, b.InfilParams);
  std::swap(a.GwParams, b.GwParams);
  std::swap(a.Coverages, b.Coverages);
  std::swap(a.InitLoadings, b.InitLoadings);
}

void SwapEditable(TNode& a, TNode& b) {
  std::swap(a.X, b.X);
  std::swap(a.Y, b.Y);
  std::swap(a.Props, b.Props);
  std::swap(a.DryWeatherInflows, b.DryWeatherInflows);
  std::swap(a.DirectInflows, b.DirectInflows);
  std::swap(a.RdiiInflow, b.RdiiInflow);
  std::swap(a.Treatments, b.Treatments);
  std::swap(a.SeepParams, b.SeepParams);
}

void SwapEditable(TLink& a, TLink& b) {
  std::swap(a.FromNode, b.FromNode);
  std::swap(a.ToNode, b.ToNode);
  std::swap(a.Vertices, b.Vertices);
  std::swap(a.Props, b.Props);
}

void SwapEditable(TMapLabel& a, TMapLabel& b) {
  std::swap(a.Text, b.Text);
  std::swap(a.X, b.X);
  std::swap(a.Y, b.Y);
  std::swap(a.Anchor, b.Anchor);
  std::swap(a.FontName, b.FontName);
  std::swap(a.FontSize, b.FontSize);
  std::swap(a.FontBold, b.FontBold);
  std::swap(a.FontItalic, b.FontItalic);
}

// Data objects are whole values: nothing points at them but IDs.
template <class T>
void SwapEditable(T& a, T& b) {
  std::swap(a, b);
}

// This non-template overload is chosen over the generic one for TLanduse, so only Props and
// Sources are exchanged.
void SwapEditable(TLanduse& a, TLanduse& b) {
  std::swap(a.Props, b.Props);
  std::swap(a.Sources, b.Sources);
}

template <class T>
T CopyOf(const T& object) {
  return object;
}

// The copy is built field by field and each source object is duplicated, so the saved copy owns
// its own sources rather than sharing them with the live item; a null source stays null.
TLanduse CopyOf(const TLanduse& landuse) {
  TLanduse copy;
  copy.Props = landuse.Props;
  for (int k = 0; k < landuse.Sources.Count(); ++k) {
    auto* source = landuse.Sources.ObjectAs<TNonpointSource>(k);
    copy.Sources.Add(landuse.Sources.Text(k), source ? std::make_unique<TNonpointSource>(*source) : nullptr);
  }
  return copy;
}

template <class T>
class TRecordEntry final : public TUndoEntry {
 public:
  // The copy is taken at construction, before the change is made. The first Swap puts it back and
  // keeps the changed fields for redo.
  explicit TRecordEntry(T& target) : Target(target), Saved(CopyOf(target)) {}
  void Swap(TProject&) override { SwapEditable(Target, Saved); }

 private:
  T& Target;
  T Saved;
};

template <class T>
std::unique_ptr<TUndoEntry> RecordEntry(TObject* object) {
  // The static_cast relies on the category matching the object's real type; RecordEntryOf picks T
  // from the category.
  return std::make_unique<TRecordEntry<T>>(*static_cast<T*>(object));
}

// A category with no record type returns null, and KeepObject then records nothing for it.
std::unique_ptr<TUndoEntry> RecordEntryOf(int cat, TObject* object) {
  if (cat == ocRainGage) return RecordEntry<TRaingage>(object);
  if (IsSubcatch(cat)) return RecordEntry<TSubcatch>(object);
  if (IsNode(cat)) return RecordEntry<TNode>(object);
  if (IsLink(cat)) return RecordEntry<TLink>(object);
  if (cat == ocMapLabel) return RecordEntry<TMapLabel>(object);
  if (IsCurve(cat)) return RecordEntry<TCurve>(object);
  switch (cat) {
    case ocTimeSeries: return RecordEntry<TTimeSeries>(object);
    case ocPattern: return RecordEntry<TPattern>(object);
    case ocTransect: return RecordEntry<TTransect>(object);
    case ocUnitHydrograph: return RecordEntry<THydrograph>(object);
    case ocPollutant: return RecordEntry<TPollutant>(object);
    case ocLanduse: return RecordEntry<TLanduse>(object);
    case ocAquifer: return RecordEntry<TAquifer>(object);
    case ocSnowpack: return RecordEntry<TSnowpack>(object);
    default: return nullptr;
  }
}

void NoteHasItems(TProject& project, int cat) {
  // Options and climatology are left untouched; for any other category the flag follows whether
  // its list now holds items.
  if (cat != ocOptions && cat != ocClimatology) project.CategoryHasItems[cat] = !project.Lists[cat].Empty();
}

// An item added to or removed from a list. It holds the item while the
// item is out of the list; swapping puts it in or takes it out.
class TItemEntry final : public TUndoEntry {
 public:
  TItemEntry(int cat, int index, std::optional<TItemList::TItem> held)
      : Cat(cat), Index(index), Held(std::move(held)) {}
  void Swap(TProject& project) override {
    TItemList& list = project.Lists[Cat];
    // Held means the item is out of the list: put it back at Index. Otherwise take it out and hold
    // it. AddItem creates the entry empty, because the item is already in the list; RemoveItem
    // creates it holding the item it took.
    if (Held) {
      list.Put(Index, std::move(*Held));
      Held.reset();
    } else {
      Held = list.Take(Index);
    }
    NoteHasItems(project, Cat);
  }

 private:
  int Cat;
  int Index;
  std::optional<TItemList::TItem> Held;
};

// Many items removed at once (a group delete): one pass each way.
class TItemsEntry final : public TUndoEntry {
 public:
  TItemsEntry(int cat, std::vector<int> positions, std::vector<TItemList::TItem> items)
      : Cat(cat), Positions(std::move(positions)), Items(std::move(items)), Held(true) {}
  void Swap(TProject& project) override {
    TItemList& list = project.Lists[Cat];
    if (Held) {
      // Positions come sorted from RemoveItems, so PutMany and TakeMany always see them in the
      // same ascending order.
      list.PutMany(Positions, std::move(Items));
      Items.clear();
    } else {
      Items = list.TakeMany(Positions);
    }
    // Held flips on every pass, so the next Swap goes the other way.
    Held = !Held;
    NoteHasItems(project, Cat);
  }

 private:
  int Cat;
  std::vector<int> Positions;
  std::vector<TItemList::TItem> Items;
  bool Held;
};

class TTextEntry final : public TUndoEntry {
 public:
  TTextEntry(int cat, int index, std::string text) : Cat(cat), Index(index), Text(std::move(text)) {}
  void Swap(TProject& project) override {
    // The current ID is read before Text is written, then kept for the next swap.
    std::string current = project.IdAt(Cat, Index);
    project.SetItemId(Cat, Index, Text);
    Text = std::move(current);
  }

 private:
  int Cat;
  int Index;
  std::string Text;
};

class TObjectEntry final : public TUndoEntry {
 public:
  TObjectEntry(int cat, int index, std::unique_ptr<TObject> object)
      : Cat(cat), Index(index), Object(std::move(object)) {}
  // SwapObject exchanges the list's object with the held one, so after each call Object owns
  // whichever version is not in the list.
  void Swap(TProject& project) override { project.Lists[Cat].SwapObject(Index, Object); }

 private:
  int Cat;
  int Index;
  std::unique_ptr<TObject> Object;
};

// A new order of a list: item k of the new order is item Order[k] of the
// old one; swapping applies it and keeps the inverse for the next swap.
class TOrderEntry final : public TUndoEntry {
 public:
  TOrderEntry(int cat, std::vector<int> order) : Cat(cat), Order(std::move(order)) {}
  void Swap(TProject& project) override {
    project.Lists[Cat].Permute(Order);
    std::vector<int> inverse(Order.size());
    // Example: Order {2,0,1} turns A,B,C into C,A,B; its inverse {1,2,0} turns C,A,B back into
    // A,B,C.
    for (std::size_t k = 0; k < Order.size(); ++k) inverse[static_cast<std::size_t>(Order[k])] = static_cast<int>(k);
    Order.swap(inverse);
  }

 private:
  int Cat;
  std::vector<int> Order;
};

// State the browser and the editor show, restored with every step.
template <class T>
class TViewEntry final : public TUndoEntry {
 public:
  explicit TViewEntry(T& target) : Target(target), Saved(target) {}
  void Swap(TProject&) override { std::swap(Target, Saved); }

 private:
  T& Target;
  T Saved;
};

}  // namespace

TEditTransaction::TEditTransaction(TEditHistory& history, std::string text)
    : History(history), Edit(std::make_unique<TEdit>()) {
  Edit->Text = std::move(text);
  TProject& p = history.Project();
  // These view entries are added first, so they are swapped last on undo and first on redo. That
  // restores the browser's position, the has-items flags and the ID counters around every edit.
  Add(std::make_unique<TViewEntry<decltype(p.CurrentIndex)>>(p.CurrentIndex));
  Add(std::make_unique<TViewEntry<decltype(p.CategoryHasItems)>>(p.CategoryHasItems));
  Add(std::make_unique<TViewEntry<decltype(p.NextIdNumber)>>(p.NextIdNumber));
  // Recorded changes begin after these entries; Empty and Commit compare the entry count against
  // this mark.
  BaseEntries = Edit->Entries.size();
}

TEditTransaction::~TEditTransaction() {
  // Edit is still set only when Commit was never called; undoing it rolls back every change made
  // so far, the view state included.
  if (Edit) Edit->Undo(History.Project());
}

TProject& TEditTransaction::Project() { return History.Project(); }

bool TEditTransaction::Empty() const { return Edit->Entries.size() == BaseEntries; }

void TEditTransaction::KeepObject(int cat, TObject* object) {
  // Null objects are ignored, and Kept lets each object be recorded only once per edit, so the
  // saved copy is the state from before the edit's first change.
  if (!object || !Kept.insert(object).second) return;
  std::unique_ptr<TUndoEntry> entry = RecordEntryOf(cat, object);
  if (!entry) return;
  Add(std::move(entry));
  Edit->Changes.Objects.emplace_back(cat, object);
}

void TEditTransaction::NoteList(int cat) { Edit->Changes.Lists[cat] = true; }

int TEditTransaction::AddItem(int cat, std::string id, std::unique_ptr<TObject> object) {
  TProject& p = Project();
  TObject* raw = object.get();
  // The entry starts empty because the item is already in the list, so its first Swap, on undo,
  // takes the item out.
  int index = p.Lists[cat].Add(std::move(id), std::move(object));
  Add(std::make_unique<TItemEntry>(cat, index, std::nullopt));
  NoteHasItems(p, cat);
  NoteList(cat);
  if (raw) Edit->Changes.Objects.emplace_back(cat, raw);
  if (IsVisual(cat)) MarkGeometry();
  return index;
}

void TEditTransaction::RemoveItem(int cat, int index) {
  TProject& p = Project();
  if (IsVisual(cat)) MarkGeometry();
  // Take removes the item now; the entry holds it so that undo can put it back at the same index.
  Add(std::make_unique<TItemEntry>(cat, index, p.Lists[cat].Take(index)));
  NoteHasItems(p, cat);
  NoteList(cat);
}

void TEditTransaction::RemoveItems(int cat, std::vector<int> positions) {
  if (positions.empty()) return;
  // Sorted before both TakeMany and storage, so the positions taken out and those put back are in
  // the same order.
  std::sort(positions.begin(), positions.end());
  TProject& p = Project();
  if (IsVisual(cat)) MarkGeometry();
  std::vector<TItemList::TItem> items = p.Lists[cat].TakeMany(positions);
  Add(std::make_unique<TItemsEntry>(cat, std::move(positions), std::move(items)));
  NoteHasItems(p, cat);
  NoteList(cat);
}

void TEditTransaction::SetItemText(int cat, int index, std::string text) {
  TProject& p = Project();
  // The old ID is recorded before the rename, so the entry's first Swap restores it.
  Add(std::make_unique<TTextEntry>(cat, index, p.IdAt(cat, index)));
  p.SetItemId(cat, index, text);
  NoteList(cat);
}

void TEditTransaction::ReplaceObject(int cat, int index, std::unique_ptr<TObject> object) {
  TProject& p = Project();
  TObject* raw = object.get();
  // After SwapObject, object owns the old version, which the entry keeps; raw still points at the
  // new object now in the list, and that is the one the change set reports.
  p.Lists[cat].SwapObject(index, object);
  Add(std::make_unique<TObjectEntry>(cat, index, std::move(object)));
  Edit->Changes.Objects.emplace_back(cat, raw);
  NoteList(cat);
}

void TEditTransaction::MoveItem(int cat, int from, int to) {
  TItemList& list = Project().Lists[cat];
  // Equal or out-of-range positions record nothing.
  if (from == to || from < 0 || to < 0 || from >= list.Count() || to >= list.Count()) return;
  std::vector<int> order(static_cast<std::size_t>(list.Count()));
  std::iota(order.begin(), order.end(), 0);
  auto first = order.begin();
  // Example with 4 items: moving 1 to 3 gives order {0,2,3,1}, so the items in between shift up;
  // moving 3 to 1 gives {0,3,1,2}.
  if (from < to)
    std::rotate(first + from, first + from + 1, first + to + 1);
  else
    std::rotate(first + to, first + from, first + from + 1);
  ReorderItems(cat, std::move(order));
}

void TEditTransaction::SortItems(int cat) { ReorderItems(cat, Project().Lists[cat].SortedOrder()); }

bool TEditTransaction::ReorderItems(int cat, std::vector<int> order) {
  const std::size_t count = static_cast<std::size_t>(Project().Lists[cat].Count());
  // A wrong length, an out-of-range position or a repeated position is refused, so only a true
  // permutation is applied and nothing is recorded otherwise.
  if (order.size() != count) return false;
  std::vector<bool> seen(count);
  for (int from : order) {
    if (from < 0 || static_cast<std::size_t>(from) >= count || seen[static_cast<std::size_t>(from)]) return false;
    seen[static_cast<std::size_t>(from)] = true;
  }
  auto entry = std::make_unique<TOrderEntry>(cat, std::move(order));
  // The entry is applied at once; its Swap leaves the inverse order stored, ready for undo.
  entry->Swap(Project());
  Add(std::move(entry));
  NoteList(cat);
  return true;
}

void TEditTransaction::SetMerge(int key, const TObject* object) {
  Edit->MergeKey = key;
  Edit->MergeObject = object;
}

void TEditTransaction::Commit() {
  if (!Edit) return;
  // Moving Edit out clears it, so the destructor no longer undoes anything.
  std::unique_ptr<TEdit> edit = std::move(Edit);
  if (edit->Entries.size() == BaseEntries) {
    // Nothing was recorded; the view state it kept is left as it is now.
    return;
  }
  History.Push(std::move(edit));
}

std::string TEditHistory::UndoText() const { return CanUndo() ? Edits[Index - 1]->Text : std::string(); }

std::string TEditHistory::RedoText() const { return CanRedo() ? Edits[Index]->Text : std::string(); }

void TEditHistory::Undo() {
  if (!CanUndo()) return;
  // Index counts the applied edits: undo steps back onto the edit below it, and redo applies
  // Edits[Index] and steps past it.
  TEdit& edit = *Edits[--Index];
  edit.Undo(ProjectRef);
  Changed(edit.Changes);
}

void TEditHistory::Redo() {
  if (!CanRedo()) return;
  TEdit& edit = *Edits[Index++];
  edit.Redo(ProjectRef);
  Changed(edit.Changes);
}

void TEditHistory::Clear() {
  Edits.clear();
  Index = 0;
  CleanIndex = 0;
  RunIndex = -1;
  UnsavedOtherChange = false;
  ProjectChanged = false;
}

void TEditHistory::SetClean() {
  CleanIndex = Index;
  UnsavedOtherChange = false;
  ProjectChanged = false;
  UserInterface().ProjectStateChanged();
}

void TEditHistory::SetRunPoint() { RunIndex = Index; }

bool TEditHistory::ResultsCurrent() const {
  if (RunIndex < 0) return false;
  // The run state may lie before or after the present one, and every edit between them must leave
  // results unaffected. Example: RunIndex 2 and Index 4 check edits 2 and 3.
  int lo = std::min(RunIndex, Index);
  int hi = std::max(RunIndex, Index);
  for (int k = lo; k < hi; ++k)
    if (Edits[static_cast<std::size_t>(k)]->AffectsResults) return false;
  return true;
}

void TEditHistory::SetLimit(int depth) {
  // A depth below 1 is raised to 1.
  MaxDepth = std::max(depth, 1);
  Trim();
}

void TEditHistory::Push(std::unique_ptr<TEdit> edit) {
  // A new edit ends the redo branch.
  if (Index < static_cast<int>(Edits.size())) {
    Edits.resize(static_cast<std::size_t>(Index));
    // A clean or run point inside the discarded branch can no longer be reached, so it becomes -1.
    if (CleanIndex > Index) CleanIndex = -1;
    if (RunIndex > Index) RunIndex = -1;
  }
  // Copied first, because edit may be moved into Edits below; Changed still receives this edit's
  // own changes even after a merge.
  TChangeSet changes = edit->Changes;
  TEdit* top = Index > 0 ? Edits.back().get() : nullptr;
  // Merges only onto the top edit with the same non-zero key and object, and not when the present
  // state is the saved or run one, so that state keeps an exact point in the stack.
  bool merge = top && edit->MergeKey != 0 && top->MergeKey == edit->MergeKey &&
               top->MergeObject == edit->MergeObject && CleanIndex != Index && RunIndex != Index;
  if (merge) {
    for (auto& entry : edit->Entries) top->Entries.push_back(std::move(entry));
    top->Changes.Merge(edit->Changes);
    top->AffectsResults = top->AffectsResults || edit->AffectsResults;
  } else {
    Edits.push_back(std::move(edit));
    ++Index;
    Trim();
  }
  Changed(changes);
}

void TEditHistory::Trim() {
  int excess = static_cast<int>(Edits.size()) - MaxDepth;
  if (excess <= 0) return;
  // The oldest edits go first: an edit that removed objects frees them now.
  Edits.erase(Edits.begin(), Edits.begin() + excess);
  // Example: limit 100, 101 edits, Index 101 and CleanIndex 0 give an excess of 1, so Index
  // becomes 100 and CleanIndex becomes -1 because the clean state was dropped.
  Index -= excess;
  CleanIndex = CleanIndex >= excess ? CleanIndex - excess : -1;
  RunIndex = RunIndex >= excess ? RunIndex - excess : -1;
}

void TEditHistory::Changed(const TChangeSet& changes) {
  // Derived state is rebuilt only when project-wide data changed.
  if (changes.ProjectData) RefreshDerivedState(ProjectRef);
  ProjectChanged = !IsClean() || UnsavedOtherChange;
  // ResultsOutOfDate is updated only while results are available.
  if (ResultsAvailable) ResultsOutOfDate = !ResultsCurrent();
  UserInterface().ProjectStateChanged();
  if (OnChange) OnChange(changes);
}

}  // namespace nimb
