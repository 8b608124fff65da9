// The editing operations on a project's objects: creating, deleting,
// moving, renaming and reconnecting them. Each public operation on the
// history is one undoable step; the operations on a transaction are pieces
// that callers combine into one.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "editing/Uundo.h"
#include "map/Uvertex.h"

namespace nimb {

class TProject;
struct TLink;
struct TNode;

// The name of an edit in the undo menu: a verb, the object name of the
// category and the ID ("Mover Nudo J3").
std::string EditText(const std::string& verb, int cat, const std::string& id);

// --- Pieces of an edit ---

// Gives item `index` of `cat` a new ID and rewrites every reference to the
// old one (the caller has checked the new ID).
void RenameObject(TEditTransaction& tx, int cat, int index, const std::string& newId);

// Moves a rain gage, node or label to a world point; a subcatchment's
// centroid goes there and its outline follows (an object without outline
// gets a one-vertex outline at the point). With automatic lengths on, the
// lengths of the conduits of a moved node follow.
void MoveObject(TEditTransaction& tx, int cat, int index, double x, double y);

// Joins one end of a link to another node (start end when `start`).
void ReconnectLink(TEditTransaction& tx, int cat, TLink& link, bool start, TNode& node);

// With automatic lengths on: a conduit's length from its drawn path, or a
// subcatchment's area from its outline.
void UpdateAutoLength(TEditTransaction& tx, int cat, TObject& object);

// Deletes objects of any categories in one pass: the links of deleted nodes
// go with them, subcatchments draining to a deleted node or subcatchment
// lose that outlet, labels lose a deleted anchor, and every reference to a
// deleted ID is cleared. Returns how many objects were deleted.
int DeleteObjects(TEditTransaction& tx, const std::vector<std::pair<int, int>>& objects);

// --- Whole edits ---

// New map objects at world points, with the next automatic ID and the
// category's defaults; each becomes the current object of its category.
// Return the new object's index.
int CreateRainGage(TEditHistory& history, double x, double y);
int CreateNode(TEditHistory& history, int kind, double x, double y);
// The points in the order they were clicked; the outline keeps them in
// reverse order.
int CreateSubcatch(TEditHistory& history, const std::vector<TWorldPoint>& points);
int CreateLink(TEditHistory& history, int kind, TNode* from, TNode* to, const std::vector<TWorldPoint>& bends);
int CreateLabel(TEditHistory& history, const std::string& text, double x, double y);
// The browser's add command for a map category: gages and nodes without a
// map position, subcatchments without outline, links between the last two
// nodes of the project. -1 when nothing can be added (a link with fewer
// than two nodes, labels, other categories).
int CreateObject(TEditHistory& history, int cat);

// Applies a change that a dialog made to one map object (its inflows, its
// infiltration, a label's font...) as one undoable step.
void EditObject(TEditHistory& history, int cat, int index, const std::function<void(TObject&)>& change,
                bool affectsResults = true);

// Deletes one object; the category's current item moves to the object that
// took its place, or to the new last one.
void DeleteObject(TEditHistory& history, int cat, int index);

// What else belongs to the edit of a data object (a transect's depth
// given to its conduits), made in the same step.
using TEditPart = std::function<void(TEditTransaction&)>;
// Adds a data object made by its dialog (curve, series, pollutant...).
int AddDataObject(TEditHistory& history, int cat, const std::string& id, std::unique_ptr<TObject> object,
                  const TEditPart& also = {});
// Puts the edited copy of a data object in place of the old one; a new
// name renames it and every reference to it.
void ReplaceDataObject(TEditHistory& history, int cat, int index, const std::string& id,
                       std::unique_ptr<TObject> object, const TEditPart& also = {});

}  // namespace nimb
