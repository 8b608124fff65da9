/*
 * Resolves the find window's typed or picked IDs to a category and list index, using the project's
 * ID look-ups. It then lists the object's neighbour IDs, works out its world point and pans a map
 * view so that point shows. A caller passes the found cat and index to MapObjectNeighbours and
 * MapObjectPoint, then passes the point to BringIntoView, or uses UnplacedObjectMessage when
 * MapObjectPoint returns false.
 */
#include "map/Umapfind.h"

#include "model/Uproject.h"
#include "model/Utext.h"

namespace nimb {

bool FindMapObject(const TProject& project, int kind, const std::string& id, int& cat, int& index) {
  const std::string key = Trim(id);
  // An ID that is blank after trimming returns false without any search.
  if (key.empty()) return false;
  switch (kind) {
    case fkSubcatch: return project.FindSubcatchId(key, cat, index);
    case fkNode: return project.FindNodeId(key, cat, index);
    case fkLink: return project.FindLinkId(key, cat, index);
    default: return false;
  }
}

bool FindNeighbour(const TProject& project, int kind, const std::string& id, int& cat, int& index) {
  switch (kind) {
    // The subcatchment lists are tried first; the node lists are searched only when no
    // subcatchment has that ID.
    case fkSubcatch: return project.FindSubcatchId(id, cat, index) || project.FindNodeId(id, cat, index);
    case fkNode: return project.FindLinkId(id, cat, index);
    case fkLink: return project.FindNodeId(id, cat, index);
    default: return false;
  }
}

std::vector<std::string> MapObjectNeighbours(const TProject& project, int cat, int index) {
  std::vector<std::string> ids;
  if (IsSubcatch(cat)) {
    // The outlet is read as text from the property list, so it may name a subcatchment or a node;
    // an empty outlet adds nothing.
    const std::string_view outlet = project.SubcatchAt(cat, index)->Props[SUBCATCH_OUTLET_INDEX];
    if (!outlet.empty()) ids.emplace_back(outlet);
  } else if (IsLink(cat)) {
    const TLink& link = *project.LinkAt(cat, index);
    // A link end that is not connected adds no ID, so the list may hold zero, one or two IDs.
    for (const TNode* node : {link.FromNode, link.ToNode})
      if (node) ids.push_back(node->ID);
  } else if (IsNode(cat)) {
    const TNode* node = project.NodeAt(cat, index);
    for (int c = ocConduit; c <= ocOutlet; ++c)
      for (int i = project.Lists[c].Count() - 1; i >= 0; --i) {
        const TLink& link = *project.LinkAt(c, i);
        if (link.FromNode == node || link.ToNode == node) ids.push_back(project.IdAt(c, i));
      }
  }
  return ids;
}

bool MapObjectPoint(const TProject& project, int cat, int index, TWorldPoint& point) {
  // An object counts as placed only when neither coordinate equals MISSING.
  auto placed = [](double x, double y) { return x != MISSING && y != MISSING; };
  if (IsSubcatch(cat)) {
    const TSubcatch& s = *project.SubcatchAt(cat, index);
    point = {s.X, s.Y};
    return placed(s.X, s.Y);
  }
  if (IsNode(cat)) {
    const TNode& n = *project.NodeAt(cat, index);
    point = {n.X, n.Y};
    return placed(n.X, n.Y);
  }
  if (IsLink(cat)) {
    const TLink& l = *project.LinkAt(cat, index);
    // A link has a point only when both end nodes exist and are placed; otherwise `point` is left
    // unchanged.
    if (!l.FromNode || !l.ToNode || !placed(l.FromNode->X, l.FromNode->Y) || !placed(l.ToNode->X, l.ToNode->Y))
      return false;
    point = {(l.FromNode->X + l.ToNode->X) / 2.0, (l.FromNode->Y + l.ToNode->Y) / 2.0};
    return true;
  }
  return false;
}

std::string UnplacedObjectMessage(int cat) {
  if (IsLink(cat)) return "La línea existe pero no está definida en el plano.";
  if (IsNode(cat)) return "El nudo existe pero no está definido en el plano.";
  // Every category that is neither a link nor a node gets the subcatchment message.
  return "La cuenca existe pero no está definida en el plano.";
}

bool BringIntoView(TMapView& view, TWorldPoint point) {
  const TPixelRect& w = view.Window();
  const int x = view.GetX(point.X);
  const int y = view.GetY(point.Y);
  // The window edges count as inside, and a point already in view leaves the offsets as they are.
  if (x >= w.Left && x <= w.Right && y >= w.Top && y <= w.Bottom) return false;
  // The offsets are set so that the point lies half the window's width and height, converted to
  // world units by the scales, past them; only the offsets change.
  view.OffsetX = point.X - view.Width() * view.ScaleX / 2.0;
  view.OffsetY = point.Y - view.Height() * view.ScaleY / 2.0;
  return true;
}

}  // namespace nimb
