/*
 * Replaces a node or link with a new object of another category in the same group, as one
 * transaction. The new object is created under the old ID, given the shared position, end nodes,
 * properties and lists, and added. For nodes, every subcatchment, link and label that pointed at
 * the old node is re-pointed to the new one. The old object is removed last and the current
 * indexes of both categories are fixed up.
 */
#include "editing/Uconvert.h"

#include <memory>

#include "editing/Uedit.h"
#include "editing/Uundo.h"
#include "model/Uproject.h"

namespace nimb {

namespace {

template <class Props>
void CopyProps(const Props& from, Props& to, int first, int last) {
  for (int k = first; k <= last; ++k) to.Set(static_cast<std::size_t>(k), from[static_cast<std::size_t>(k)]);
}

// Scans subcatchments, link categories ocConduit through ocOutlet and labels; each object is kept
// before its pointer is changed, so undo restores the old connections.
void RepointToNode(TEditTransaction& tx, TNode* oldNode, TNode* newNode) {
  TProject& p = tx.Project();
  for (int i = 0; i < p.Lists[ocSubcatch].Count(); ++i) {
    TSubcatch& s = *p.SubcatchAt(ocSubcatch, i);
    if (s.OutletNode != oldNode) continue;
    tx.KeepObject(ocSubcatch, &s);
    s.OutletNode = newNode;
  }
  for (int cat = ocConduit; cat <= ocOutlet; ++cat)
    for (int i = 0; i < p.Lists[cat].Count(); ++i) {
      TLink& link = *p.LinkAt(cat, i);
      if (link.FromNode != oldNode && link.ToNode != oldNode) continue;
      tx.KeepObject(cat, &link);
      if (link.FromNode == oldNode) link.FromNode = newNode;
      if (link.ToNode == oldNode) link.ToNode = newNode;
    }
  for (int i = 0; i < p.Lists[ocMapLabel].Count(); ++i) {
    TMapLabel& label = *p.LabelAt(i);
    if (label.Anchor != oldNode) continue;
    tx.KeepObject(ocMapLabel, &label);
    label.Anchor = newNode;
  }
}

}  // namespace

int ConvertObject(TEditHistory& history, int cat, int index, int newCat) {
  TProject& p = history.Project();
  const bool nodes = IsNode(cat) && IsNode(newCat);
  const bool links = IsLink(cat) && IsLink(newCat);
  // Rejects mixing nodes with links, converting to the same category and any out-of-range index.
  if ((!nodes && !links) || cat == newCat || index < 0 || index >= p.Lists[cat].Count()) return -1;
  const std::string id = p.IdAt(cat, index);
  TEditTransaction tx(history, "Convertir " + ObjectName(cat) + " " + id);
  std::unique_ptr<TObject> object = p.NewObject(newCat, id);
  // The raw pointer is taken before ownership moves into AddItem, so the new node can still be
  // reached for re-pointing.
  TObject* raw = object.get();
  if (nodes) {
    TNode& from = *p.NodeAt(cat, index);
    auto& to = static_cast<TNode&>(*object);
    to.X = from.X;
    to.Y = from.Y;
    CopyProps(from.Props, to.Props, 0, NODE_INVERT_INDEX);
    // Properties 8 and 9 are copied only when neither category is an outfall.
    if (cat != ocOutfall && newCat != ocOutfall) CopyProps(from.Props, to.Props, 8, 9);
    to.DryWeatherInflows = from.DryWeatherInflows;
    to.DirectInflows = from.DirectInflows;
    to.RdiiInflow = from.RdiiInflow;
    to.Treatments = from.Treatments;
  } else {
    TLink& from = *p.LinkAt(cat, index);
    auto& to = static_cast<TLink&>(*object);
    to.FromNode = from.FromNode;
    to.ToNode = from.ToNode;
    to.Vertices.Assign(from.Vertices);
    CopyProps(from.Props, to.Props, 0, TAG_INDEX);
  }
  const int newIndex = tx.AddItem(newCat, id, std::move(object));
  // Runs while the old node still sits at `index`, that is, after AddItem and before RemoveItem.
  if (nodes) RepointToNode(tx, p.NodeAt(cat, index), static_cast<TNode*>(raw));
  tx.RemoveItem(cat, index);
  p.CurrentIndex[newCat] = newIndex;
  const int left = p.Lists[cat].Count();
  // The old category's current index stays at the same position, or moves to the new last item:
  // removing item 3 of 4 leaves 2, and an empty list gives -1.
  p.CurrentIndex[cat] = index < left ? index : left - 1;
  tx.Commit();
  return newIndex;
}

}  // namespace nimb
