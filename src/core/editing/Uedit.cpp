/*
 * Edits project objects through a TEditTransaction: each step keeps an object in the transaction
 * before changing it, and marks geometry when map positions or connections change. The functions
 * that take a transaction are pieces that make no step of their own. The functions that take a
 * TEditHistory open a transaction, combine those pieces, set the menu text and whether results are
 * affected, then commit. New map objects pass through AddNewObject, which takes the category's
 * next automatic ID, adds the object, lets a fill step set its fields and makes it the current
 * object.
 */
#include "editing/Uedit.h"

#include <algorithm>
#include <unordered_set>

#include "map/Ucoords.h"
#include "model/Uglobals.h"
#include "model/Uproject.h"
#include "model/Utext.h"
#include "model/Uupdate.h"

namespace nimb {

std::string EditText(const std::string& verb, int cat, const std::string& id) {
  return verb + " " + ObjectName(cat) + " " + id;
}

void RenameObject(TEditTransaction& tx, int cat, int index, const std::string& newId) {
  TProject& p = tx.Project();
  std::string oldId = p.IdAt(cat, index);
  // An unchanged ID records nothing and rewrites no references.
  if (oldId == newId) return;
  tx.SetItemText(cat, index, newId);
  // The item text is changed before references are rewritten, and passing the transaction puts
  // each rewritten reference in the same undo step.
  RenameReferences(p, cat, oldId, newId, &tx);
}

namespace {

// MISSING marks an unset coordinate; a point counts as placed only when both coordinates are set.
bool Placed(double x, double y) { return x != MISSING && y != MISSING; }

// The object is kept before the coordinates are written through the references, so the transaction
// holds the position from before the move.
void SetPosition(TEditTransaction& tx, int cat, TObject* object, double& x, double& y, double newX, double newY) {
  tx.KeepObject(cat, object);
  x = newX;
  y = newY;
  tx.MarkGeometry();
}

// Every link of any kind, with its category.
template <class F>
void ForEachLink(TProject& p, F f) {
  // Walks every category from ocConduit through ocOutlet, so all link categories must lie in that
  // range.
  for (int c = ocConduit; c <= ocOutlet; ++c)
    for (int i = 0; i < p.Lists[c].Count(); ++i) f(c, i, *p.LinkAt(c, i));
}

}  // namespace

void MoveObject(TEditTransaction& tx, int cat, int index, double x, double y) {
  TProject& p = tx.Project();
  TObject* object = p.Lists[cat].Object(index);
  if (cat == ocRainGage) {
    TRaingage& gage = *p.GageAt(index);
    SetPosition(tx, cat, object, gage.X, gage.Y, x, y);
  } else if (IsSubcatch(cat)) {
    TSubcatch& s = *p.SubcatchAt(cat, index);
    tx.KeepObject(cat, object);
    if (!Placed(x, y)) {
      // A coordinate given while the other is still missing: no outline yet.
    } else if (s.Outline.Empty() || !Placed(s.X, s.Y)) {
      s.Outline.Clear();
      s.Outline.Add(x, y);
    } else {
      // The outline shifts by the centroid's offset: a centroid moved from (10,10) to (13,8) moves
      // every vertex by (3,-2).
      s.Outline.Move(x - s.X, y - s.Y);
    }
    s.X = x;
    s.Y = y;
    tx.MarkGeometry();
  } else if (IsNode(cat)) {
    TNode& node = *p.NodeAt(cat, index);
    SetPosition(tx, cat, object, node.X, node.Y, x, y);
    // Only conduits are scanned; any conduit with the moved node at either end gets its length
    // recomputed.
    if (AutoLengthOn)
      for (int i = 0; i < p.Lists[ocConduit].Count(); ++i) {
        TLink& link = *p.LinkAt(ocConduit, i);
        if (link.FromNode == &node || link.ToNode == &node) UpdateAutoLength(tx, ocConduit, link);
      }
  } else if (cat == ocMapLabel) {
    TMapLabel& label = *p.LabelAt(index);
    SetPosition(tx, cat, object, label.X, label.Y, x, y);
  }
}

void ReconnectLink(TEditTransaction& tx, int cat, TLink& link, bool start, TNode& node) {
  tx.KeepObject(cat, &link);
  (start ? link.FromNode : link.ToNode) = &node;
  tx.MarkGeometry();
  // Only conduits carry an automatic length here; other link kinds keep their properties as they
  // were.
  if (cat == ocConduit) UpdateAutoLength(tx, cat, link);
}

void UpdateAutoLength(TEditTransaction& tx, int cat, TObject& object) {
  if (!AutoLengthOn) return;
  TProject& p = tx.Project();
  if (cat == ocConduit) {
    auto& link = static_cast<TLink&>(object);
    std::string length = LinkLengthText(p.MapDimensions, link);
    // Texts are compared, so a computed length equal to the stored one records nothing in the
    // transaction.
    if (length == link.Props[CONDUIT_LENGTH_INDEX]) return;
    tx.KeepObject(cat, &link);
    link.Props.Set(CONDUIT_LENGTH_INDEX, length);
  } else if (IsSubcatch(cat)) {
    auto& s = static_cast<TSubcatch&>(object);
    std::string area = SubcatchAreaText(p.MapDimensions, s);
    // Same rule for subcatchments: an unchanged area text leaves the object out of the
    // transaction.
    if (area == s.Props[SUBCATCH_AREA_INDEX]) return;
    tx.KeepObject(cat, &s);
    s.Props.Set(SUBCATCH_AREA_INDEX, area);
  }
}

int DeleteObjects(TEditTransaction& tx, const std::vector<std::pair<int, int>>& objects) {
  TProject& p = tx.Project();
  std::array<std::vector<int>, CATEGORY_COUNT> positions;
  std::unordered_set<const TObject*> gone;
  // Out-of-range indices are skipped, and an object listed twice is taken once because only the
  // first insert into `gone` succeeds.
  for (auto [cat, index] : objects)
    if (index >= 0 && index < p.Lists[cat].Count() && gone.insert(p.Lists[cat].Object(index)).second)
      positions[cat].push_back(index);
  // Links of deleted nodes go with them.
  ForEachLink(p, [&](int c, int i, TLink& link) {
    // A link whose nodes are both deleted, or which was also listed directly, is still added only
    // once.
    if ((gone.count(link.FromNode) || gone.count(link.ToNode)) && gone.insert(&link).second)
      positions[c].push_back(i);
  });

  // Pointers to deleted objects are cleared first, while every object is in place.
  for (int i = 0; i < p.Lists[ocSubcatch].Count(); ++i) {
    TSubcatch& s = *p.SubcatchAt(ocSubcatch, i);
    // Subcatchments being deleted are skipped so they are not kept needlessly.
    if (gone.count(&s)) continue;
    bool outletGone = s.OutletNode && gone.count(s.OutletNode);
    bool subOutletGone = s.OutletSubcatch && gone.count(s.OutletSubcatch);
    if (!outletGone && !subOutletGone) continue;
    tx.KeepObject(ocSubcatch, &s);
    if (outletGone) s.OutletNode = nullptr;
    if (subOutletGone) s.OutletSubcatch = nullptr;
  }
  for (int i = 0; i < p.Lists[ocMapLabel].Count(); ++i) {
    TMapLabel& label = *p.LabelAt(i);
    if (label.Anchor && gone.count(label.Anchor) && !gone.count(&label)) {
      tx.KeepObject(ocMapLabel, &label);
      label.Anchor = nullptr;
    }
  }

  int deleted = 0;
  for (int cat = 0; cat < CATEGORY_COUNT; ++cat) {
    std::vector<int>& list = positions[cat];
    if (list.empty()) continue;
    // Positions arrive in request order and link-scan order, so each category's list is sorted
    // ascending before removal.
    std::sort(list.begin(), list.end());
    // The IDs of the deleted objects, looked up without regard to letter case.
    std::unordered_set<std::string> ids;
    // IDs are read before removal, because once items are removed these indices no longer name the
    // deleted objects.
    for (int i : list) ids.insert(UpperCase(p.IdAt(cat, i)));
    // Land uses lose a deleted pollutant's source entry by ID while the pollutant is still in the
    // list.
    if (cat == ocPollutant)
      for (int i : list) {
        const std::string& id = p.IdAt(cat, i);
        for (int k = 0; k < p.Lists[ocLanduse].Count(); ++k) {
          TLanduse* landuse = p.ObjectAt<TLanduse>(ocLanduse, k);
          int source = landuse->Sources.IndexOf(id);
          if (source < 0) continue;
          tx.KeepObject(ocLanduse, landuse);
          landuse->Sources.Delete(source);
        }
      }
    deleted += static_cast<int>(list.size());
    if (list.size() == 1)
      tx.RemoveItem(cat, list[0]);
    else
      tx.RemoveItems(cat, list);
    // Blank reference texts never match, and matching is case-insensitive: a reference "j1"
    // matches a deleted "J1".
    TIdMatch match = [&](std::string_view text) { return !text.empty() && ids.count(UpperCase(text)) > 0; };
    RemoveReferences(p, cat, match, &tx);
  }
  // The count includes links deleted along with their nodes.
  return deleted;
}

namespace {

// Appends a new object made by `fill` under the category's next automatic
// ID and makes it the current object.
template <class T, class Fill>
int AddNewObject(TEditHistory& history, int cat, Fill fill) {
  // The transaction opens with no text; it is set below once the new ID is known.
  TEditTransaction tx(history, "");
  TProject& p = history.Project();
  std::string id = p.NextAutoId(cat);
  std::unique_ptr<TObject> object = p.NewObject(cat, id);
  T& typed = static_cast<T&>(*object);
  int index = tx.AddItem(cat, id, std::move(object));
  // The fill step runs after AddItem, so anything it keeps or changes through `tx` acts on an
  // object already in the list.
  fill(tx, typed);
  p.CurrentIndex[cat] = index;
  tx.SetText(EditText("Añadir", cat, id));
  tx.Commit();
  return index;
}

}  // namespace

int CreateRainGage(TEditHistory& history, double x, double y) {
  return AddNewObject<TRaingage>(history, ocRainGage, [&](TEditTransaction&, TRaingage& gage) {
    gage.X = x;
    gage.Y = y;
  });
}

int CreateNode(TEditHistory& history, int kind, double x, double y) {
  return AddNewObject<TNode>(history, kind, [&](TEditTransaction&, TNode& node) {
    node.X = x;
    node.Y = y;
  });
}

int CreateSubcatch(TEditHistory& history, const std::vector<TWorldPoint>& points) {
  return AddNewObject<TSubcatch>(history, ocSubcatch, [&](TEditTransaction& tx, TSubcatch& s) {
    // The outline is filled in reverse order: clicks A, B, C give the outline C, B, A. The
    // centroid and then the area are computed from it.
    for (auto it = points.rbegin(); it != points.rend(); ++it) s.Outline.Add(it->X, it->Y);
    UpdateCentroid(s);
    UpdateAutoLength(tx, ocSubcatch, s);
  });
}

int CreateLink(TEditHistory& history, int kind, TNode* from, TNode* to, const std::vector<TWorldPoint>& bends) {
  return AddNewObject<TLink>(history, kind, [&](TEditTransaction& tx, TLink& link) {
    // End nodes are set only when both are given; otherwise the link keeps the ends that NewObject
    // gave it.
    if (from && to) {
      link.FromNode = from;
      link.ToNode = to;
    }
    for (const TWorldPoint& point : bends) link.Vertices.Add(point.X, point.Y);
    // The length is computed after the bends are added, so the path includes them.
    if (kind == ocConduit) UpdateAutoLength(tx, kind, link);
  });
}

int CreateLabel(TEditHistory& history, const std::string& text, double x, double y) {
  // The label text serves as the object's ID and as the menu text.
  TEditTransaction tx(history, EditText("Añadir", ocMapLabel, text));
  TProject& p = history.Project();
  std::unique_ptr<TObject> object = p.NewObject(ocMapLabel, text);
  auto& label = static_cast<TMapLabel&>(*object);
  label.X = x;
  label.Y = y;
  int index = tx.AddItem(ocMapLabel, text, std::move(object));
  p.CurrentIndex[ocMapLabel] = index;
  tx.SetAffectsResults(false);
  tx.Commit();
  return index;
}

int CreateObject(TEditHistory& history, int cat) {
  // MISSING coordinates create objects with no map position.
  if (cat == ocRainGage) return CreateRainGage(history, MISSING, MISSING);
  if (IsNode(cat)) return CreateNode(history, cat, MISSING, MISSING);
  if (IsSubcatch(cat)) return CreateSubcatch(history, {});
  if (IsLink(cat)) {
    TNode* last = nullptr;
    TNode* before = nullptr;
    // When FindTwoNodes fails, no transaction is opened and -1 is returned.
    if (!history.Project().FindTwoNodes(last, before)) return -1;
    // The last node met ends the link and the one before it starts it.
    return CreateLink(history, cat, before, last, {});
  }
  return -1;
}

void EditObject(TEditHistory& history, int cat, int index, const std::function<void(TObject&)>& change,
                bool affectsResults) {
  TProject& p = history.Project();
  TEditTransaction tx(history, EditText("Editar", cat, p.IdAt(cat, index)));
  TObject* object = p.Lists[cat].Object(index);
  // The object is kept before `change` runs, so the transaction holds its earlier state.
  tx.KeepObject(cat, object);
  change(*object);
  tx.SetAffectsResults(affectsResults);
  tx.Commit();
}

void DeleteObject(TEditHistory& history, int cat, int index) {
  TProject& p = history.Project();
  // An out-of-range index opens no transaction.
  if (index < 0 || index >= p.Lists[cat].Count()) return;
  TEditTransaction tx(history, EditText("Borrar", cat, p.IdAt(cat, index)));
  if (cat == ocMapLabel) tx.SetAffectsResults(false);
  DeleteObjects(tx, {{cat, index}});
  int count = p.Lists[cat].Count();
  // Deleting index 2 of 5 leaves the current index at 2, where the next object now sits. Deleting
  // index 4 of 5 gives 3. Deleting the only object gives -1.
  p.CurrentIndex[cat] = index < count ? index : count - 1;
  tx.Commit();
}

int AddDataObject(TEditHistory& history, int cat, const std::string& id, std::unique_ptr<TObject> object,
                  const TEditPart& also) {
  TEditTransaction tx(history, EditText("Añadir", cat, id));
  int index = tx.AddItem(cat, id, std::move(object));
  history.Project().CurrentIndex[cat] = index;
  // The extra part runs inside the same transaction, after the object is added and made current.
  if (also) also(tx);
  tx.Commit();
  return index;
}

void ReplaceDataObject(TEditHistory& history, int cat, int index, const std::string& id,
                       std::unique_ptr<TObject> object, const TEditPart& also) {
  TProject& p = history.Project();
  TEditTransaction tx(history, EditText("Editar", cat, p.IdAt(cat, index)));
  tx.ReplaceObject(cat, index, std::move(object));
  // The copy is put in place first; RenameObject then does nothing when the ID is unchanged.
  RenameObject(tx, cat, index, id);
  if (also) also(tx);
  tx.Commit();
}

}  // namespace nimb
