// Finding a subcatchment, node or link on the map by its ID: the look-up,
// the neighbours listed with it, its world point and bringing that point
// into view.
#pragma once

#include <string>
#include <vector>

#include "map/Umap.h"

namespace nimb {

class TProject;

// The kinds the find window offers (subcatchment, node, link).
enum TFindKind : int { fkSubcatch = 0, fkNode = 1, fkLink = 2 };

// Looks up a trimmed ID among the objects of the kind, ignoring letter case.
bool FindMapObject(const TProject& project, int kind, const std::string& id, int& cat, int& index);
// Looks up an ID picked from the neighbour list of an object of the kind:
// a subcatchment's outlet (a subcatchment or a node), a node's links, a
// link's nodes.
bool FindNeighbour(const TProject& project, int kind, const std::string& id, int& cat, int& index);
// The IDs listed with a found object: a subcatchment's outlet, a link's
// two end nodes, a node's links (link categories in order, each list from
// its last item to its first).
std::vector<std::string> MapObjectNeighbours(const TProject& project, int cat, int index);
// The object's world point: a subcatchment's centroid, a node's position,
// the midpoint of a link's end nodes. False when it has none.
bool MapObjectPoint(const TProject& project, int cat, int index, TWorldPoint& point);
// The message for an object that exists but is not on the map.
std::string UnplacedObjectMessage(int cat);
// Pans the view to centre the point when its pixel lies outside the
// window; false when the view did not move.
bool BringIntoView(TMapView& view, TWorldPoint point);

}  // namespace nimb
