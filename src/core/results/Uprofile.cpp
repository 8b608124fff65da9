/*
 * Builds the data for a longitudinal profile along a chain of links. FindShortestPath finds the
 * fewest-link route between two nodes, treating links as undirected; CheckProfileChain tells which
 * ID first breaks a chain. BuildProfile walks the chain, placing each node at the cumulative link
 * length with inverts, grounds and link-end inverts taken from the results file or from project
 * properties. ProfileWater then turns one period's results into clamped node depths and water
 * levels at both ends of each link.
 */
#include "results/Uprofile.h"

#include <algorithm>
#include <climits>
#include <unordered_map>

#include "model/Uoptions.h"
#include "model/Uproject.h"
#include "model/Utext.h"
#include "model/Uupdate.h"
#include "results/Uoutput.h"
#include "results/Uviewvars.h"

namespace nimb {

namespace {

// Float form of MISSING, matching the float values GetValue returns.
constexpr float MISSING_VALUE = static_cast<float>(MISSING);

// The links of every kind in the order a node lists them.
template <class F>
void ForEachLink(const TProject& project, F&& f) {
  // Relies on conduit through outlet being contiguous categories.
  for (int cat = ocConduit; cat <= ocOutlet; ++cat)
    for (int i = 0; i < project.Lists[cat].Count(); ++i) f(project.LinkAt(cat, i));
}

const TLink* FindLink(const TProject& project, const std::string& id) {
  int cat = 0, i = -1;
  return project.FindLinkId(id, cat, i) ? project.LinkAt(cat, i) : nullptr;
}

bool IsEnd(const TLink* link, const TNode* node) { return link->FromNode == node || link->ToNode == node; }

double Number(std::string_view text) {
  double value = 0.0;
  // Text that is not a number counts as 0.
  return ParseDouble(text, value) ? value : 0.0;
}

struct TLinkGeometry {
  double Offset1 = 0.0;
  double Offset2 = 0.0;
  double FullDepth = 0.0;
  double Length = 0.0;
};

struct TGeometrySource {
  bool UseResults = false;
  bool Elevations = false;  // offsets are elevations rather than depths
  // Used for any link whose length comes out as zero.
  double DefaultLength = 10.0;
};

// A link end's offset above its node's invert as the project holds it.
double ProjectOffset(std::string_view text, const TNode* node, bool elevations) {
  // Depth offsets are used as written. Elevation offsets become heights above the node invert and
  // never go below 0; "*" or a missing node gives 0. For example, an elevation of 102.5 over an
  // invert of 100 gives 2.5.
  if (!elevations) return Number(text);
  if (TrimView(text) == "*" || !node) return 0.0;
  return std::max(0.0, Number(text) - Number(node->Props[NODE_INVERT_INDEX]));
}

TLinkGeometry LinkGeometry(const TLink& link, const TGeometrySource& source) {
  TLinkGeometry g;
  float o1 = 0, o2 = 0, depth = 0, length = 0;
  // The file's geometry is used only for reported links and only when it can be read; otherwise
  // the project properties apply.
  if (source.UseResults && link.OutFileIndex >= 0 &&
      ResultsFile().LinkProperties(link.OutFileIndex, o1, o2, depth, length)) {
    g = {o1, o2, depth, length};
  } else {
    const auto& p = link.Props;
    switch (link.Kind) {
      case ocConduit:
        g.Offset1 = ProjectOffset(p[CONDUIT_INLET_HT_INDEX], link.FromNode, source.Elevations);
        g.Offset2 = ProjectOffset(p[CONDUIT_OUTLET_HT_INDEX], link.ToNode, source.Elevations);
        g.FullDepth = Number(p[CONDUIT_GEOM1_INDEX]);
        g.Length = Number(p[CONDUIT_LENGTH_INDEX]);
        break;
      case ocOrifice: g.Offset1 = ProjectOffset(p[ORIFICE_BOTTOM_INDEX], link.FromNode, source.Elevations); break;
      case ocWeir: g.Offset1 = ProjectOffset(p[WEIR_CREST_INDEX], link.FromNode, source.Elevations); break;
      case ocOutlet: g.Offset1 = ProjectOffset(p[OUTLET_CREST_INDEX], link.FromNode, source.Elevations); break;
      default: break;
    }
  }
  // Non-conduits are drawn flat at one offset with no depth.
  if (link.Kind != ocConduit) {
    g.Offset2 = g.Offset1;
    g.FullDepth = 0.0;
  }
  if (g.Length == 0.0) g.Length = source.DefaultLength;
  return g;
}

void NodeGeometry(const TNode& node, const TGeometrySource& source, TProfileNode& n) {
  float invert = 0, depth = 0;
  // Node invert and depth likewise come from the file when possible.
  if (source.UseResults && node.OutFileIndex >= 0 && ResultsFile().NodeProperties(node.OutFileIndex, invert, depth)) {
    n.Invert = invert;
    n.FullDepth = depth;
    return;
  }
  n.Invert = Number(node.Props[NODE_INVERT_INDEX]);
  // Outfalls have no full depth.
  n.FullDepth = node.Kind == ocOutfall ? 0.0 : Number(node.Props[JUNCTION_MAX_DEPTH_INDEX]);
}

bool Known(double coordinate) { return coordinate != MISSING; }

float Result(int kind, int code, int period, const TMapObject* object) {
  // Screens out a negative period and unreported objects before GetValue is called.
  if (period < 0 || !object || object->OutFileIndex < 0) return MISSING_VALUE;
  return GetValue(kind, code, period, object);
}

}  // namespace

TLinkPath FindShortestPath(const TProject& project, const TNode* start, const TNode* end) {
  TLinkPath path;
  if (!start || !end || start == end) return path;

  // Nodes numbered densely, and every link listed at both of its nodes in
  // link order (one array of link numbers, each node's run in it).
  std::unordered_map<const TNode*, int> number;
  number.reserve(static_cast<std::size_t>(project.CountNodes()));
  for (int cat = ocJunction; cat <= ocStorage; ++cat)
    for (int i = 0; i < project.Lists[cat].Count(); ++i)
      number.emplace(project.NodeAt(cat, i), static_cast<int>(number.size()));
  auto numberOf = [&](const TNode* node) {
    auto it = node ? number.find(node) : number.end();
    return it == number.end() ? -1 : it->second;
  };
  const int nodeCount = static_cast<int>(number.size());
  const int first = numberOf(start), last = numberOf(end);
  if (first < 0 || last < 0) return path;

  std::vector<const TLink*> links;
  std::vector<int> ends;  // the two node numbers of each link
  links.reserve(static_cast<std::size_t>(project.CountLinks()));
  ends.reserve(2 * links.capacity());
  std::vector<int> offsets(nodeCount + 1, 0);
  ForEachLink(project, [&](const TLink* link) {
    int a = numberOf(link->FromNode), b = numberOf(link->ToNode);
    // Links with an end outside the numbered nodes are left out of the search.
    if (a < 0 || b < 0) return;
    links.push_back(link);
    ends.push_back(a);
    ends.push_back(b);
    // Counts are stored one slot ahead so the running sum below turns them into start offsets; for
    // example, degrees 2 and 1 give offsets 0, 2, 3.
    ++offsets[a + 1];
    ++offsets[b + 1];
  });
  for (int n = 0; n < nodeCount; ++n) offsets[n + 1] += offsets[n];
  std::vector<int> adjacent(static_cast<std::size_t>(offsets[nodeCount]));
  {
    // Per-node write cursors, starting at each node's first slot.
    std::vector<int> fill(offsets.begin(), offsets.end() - 1);
    for (int e = 0; e < static_cast<int>(links.size()); ++e) {
      adjacent[fill[ends[2 * e]]++] = e;
      adjacent[fill[ends[2 * e + 1]]++] = e;
    }
  }
  auto other = [&](int e, int n) { return ends[2 * e] == n ? ends[2 * e + 1] : ends[2 * e]; };

  // Breadth first from the start node; the end node is never expanded.
  std::vector<char> visited(links.size(), 0);
  std::vector<int> distance(nodeCount, INT_MAX);
  std::vector<int> queue;
  queue.reserve(nodeCount);
  distance[first] = 0;
  queue.push_back(first);
  for (std::size_t head = 0; head < queue.size(); ++head) {
    int n = queue[head];
    for (int k = offsets[n]; k < offsets[n + 1]; ++k) {
      int e = adjacent[k];
      if (visited[e]) continue;
      visited[e] = 1;
      int m = other(e, n);
      if (distance[n] + 1 < distance[m]) {
        // The end node is given a distance but never queued, so no path passes through it.
        if (distance[m] == INT_MAX && m != last) queue.push_back(m);
        distance[m] = distance[n] + 1;
      }
    }
  }
  if (distance[last] == INT_MAX) return path;

  // Back from the end node, each step along the first visited link that
  // leads one step nearer the start.
  std::vector<const TLink*> back;
  back.reserve(distance[last]);
  // Each step takes the first marked link that leads to a node one step nearer the start, and
  // clears it so it is not taken again.
  for (int n = last; n != first;) {
    int next = -1;
    for (int k = offsets[n]; k < offsets[n + 1] && next < 0; ++k) {
      int e = adjacent[k];
      if (!visited[e]) continue;
      visited[e] = 0;
      int m = other(e, n);
      if (distance[m] == distance[n] - 1) {
        back.push_back(links[e]);
        next = m;
      }
    }
    // If no link qualifies, the empty path is returned with Found unset.
    if (next < 0) return path;
    n = next;
  }
  // Reversed so the links run from the start node to the end node.
  path.Links.assign(back.rbegin(), back.rend());
  path.Found = true;
  return path;
}

std::vector<std::string> PathIds(const TLinkPath& path) {
  std::vector<std::string> ids;
  ids.reserve(path.Links.size());
  for (const TLink* link : path.Links) ids.push_back(link->ID);
  return ids;
}

int CheckProfileChain(const TProject& project, const std::vector<std::string>& linkIds) {
  // -1 means no break, for an empty list as well; otherwise the result is the index of the first
  // ID that is unknown or not joined.
  if (linkIds.empty()) return -1;
  const TLink* firstLink = FindLink(project, linkIds[0]);
  if (!firstLink) return 0;
  if (linkIds.size() == 1) return -1;
  const TLink* second = FindLink(project, linkIds[1]);
  if (!second) return 1;
  const TNode* current = nullptr;
  // The second link fixes which end the chain has reached; for example, with L1 from A to B and L2
  // from C to B, the chain goes on from C.
  if (IsEnd(firstLink, second->FromNode))
    current = second->ToNode;
  else if (IsEnd(firstLink, second->ToNode))
    current = second->FromNode;
  else
    return 1;
  for (std::size_t k = 2; k < linkIds.size(); ++k) {
    const TLink* link = FindLink(project, linkIds[k]);
    if (!link || !IsEnd(link, current)) return static_cast<int>(k);
    current = link->FromNode == current ? link->ToNode : link->FromNode;
  }
  return -1;
}

const TNode* ProfileStartNode(const std::vector<const TLink*>& links) {
  if (links.empty()) return nullptr;
  const TLink* first = links[0];
  // The start is the end of the first link that the second link does not touch; a single link
  // starts at its FromNode.
  if (links.size() >= 2 && IsEnd(links[1], first->FromNode)) return first->ToNode;
  return first->FromNode;
}

TProfile BuildProfile(const TProject& project, const std::vector<std::string>& linkIds, bool useResults) {
  TProfile p;
  std::vector<const TLink*> links;
  for (const std::string& id : linkIds)
    if (const TLink* link = FindLink(project, id)) links.push_back(link);
  const TNode* current = ProfileStartNode(links);
  if (!current) return p;

  TGeometrySource source;
  source.UseResults = useResults;
  source.Elevations = OffsetsAreElevations(project);
  // The default link length is 3.048 in SI units and 10 otherwise.
  source.DefaultLength = MeasurementSystemOf(project.Options.Props[FLOW_UNITS_INDEX]) == SI ? 3.048 : 10.0;

  double low = 1.0e50, high = -1.0e50;
  auto addNode = [&](const TNode* node, double distance) {
    TProfileNode n;
    n.Node = node;
    n.Id = node->ID;
    n.Distance = distance;
    NodeGeometry(*node, source, n);
    n.Ground = n.Invert + n.FullDepth;
    n.ShaftHeight = n.FullDepth;
    // A single unreported node or link clears AllResults.
    if (useResults && node->OutFileIndex < 0) p.AllResults = false;
    low = std::min(low, n.Invert);
    p.Nodes.push_back(std::move(n));
    return static_cast<int>(p.Nodes.size()) - 1;
  };

  double x = 0.0;
  int near = addNode(current, x);
  for (const TLink* link : links) {
    // A chain broken by a deleted link goes on from the next link's first node.
    if (!IsEnd(link, current)) {
      // The next node is placed at the current distance, so a broken chain shows no gap.
      current = link->FromNode;
      near = addNode(current, x);
    }
    TLinkGeometry g = LinkGeometry(*link, source);
    if (useResults && link->OutFileIndex < 0) p.AllResults = false;
    TProfileLink l;
    l.Link = link;
    // Forward when the link is walked from its FromNode, which decides which offset lies at the
    // near end.
    l.Forward = link->FromNode == current;
    double nearOffset = l.Forward ? g.Offset1 : g.Offset2;
    double farOffset = l.Forward ? g.Offset2 : g.Offset1;
    const TNode* farNode = l.Forward ? link->ToNode : link->FromNode;
    l.FullDepth = g.FullDepth;
    l.Near = near;

    TProfileNode& n = p.Nodes[near];
    l.NearInvert = n.Invert + nearOffset;
    // The near node's ground and shaft rise to the crown of the link that leaves it, replacing
    // what an arriving link gave it.
    n.Ground = std::max(n.Invert + n.FullDepth, l.NearInvert + g.FullDepth);
    n.ShaftHeight = std::max(n.FullDepth, nearOffset + g.FullDepth);
    high = std::max({high, n.Ground, l.NearInvert + g.FullDepth});

    // Distances accumulate link lengths; for example, lengths 100 and 250 put the nodes at 0, 100
    // and 350.
    x += g.Length;
    // A shared node is added once, as the far node of one link and the near node of the next.
    l.Far = addNode(farNode, x);
    TProfileNode& f = p.Nodes[l.Far];
    l.FarInvert = f.Invert + farOffset;
    // The last node's ground and shaft reach the crown of the link that
    // arrives; earlier nodes take the link that leaves them instead.
    f.Ground = std::max(f.Invert + f.FullDepth, l.FarInvert + g.FullDepth);
    f.ShaftHeight = std::max(f.FullDepth, farOffset + g.FullDepth);
    high = std::max({high, f.Ground, l.FarInvert + g.FullDepth});
    p.Links.push_back(l);
    current = farNode;
    near = l.Far;
  }
  p.MinElevation = low;
  p.MaxElevation = high;
  const TNode* firstNode = p.Nodes.front().Node;
  const TNode* lastNode = p.Nodes.back().Node;
  // Reversed when both end nodes have known X and the first lies to the right of the last.
  p.Reversed = Known(firstNode->X) && Known(lastNode->X) && firstNode->X > lastNode->X;
  return p;
}

TProfileWater ProfileWater(const TProfile& profile, int period, bool dynamicWave) {
  TProfileWater w;
  w.Highest = -1.0e50;
  w.NodeDepths.reserve(profile.Nodes.size());
  for (const TProfileNode& n : profile.Nodes) {
    float depth = Result(NODES, 0, period, n.Node);
    double d = depth == MISSING_VALUE ? 0.0 : depth;
    // A missing node depth counts as 0, and depths stay between 0 and the node's full depth.
    w.NodeDepths.push_back(std::clamp(d, 0.0, std::max(0.0, n.FullDepth)));
  }
  w.Levels.reserve(profile.Links.size());
  for (const TProfileLink& l : profile.Links) {
    const TProfileNode& nearNode = profile.Nodes[l.Near];
    const TProfileNode& farNode = profile.Nodes[l.Far];
    auto level = [&](const TProfileNode& node, double linkInvert) {
      // With dynamic wave the node's value code 0 is added to the node invert; otherwise the
      // link's value code 1 is added to the link-end invert. Levels never drop below the link
      // invert.
      float value = dynamicWave ? Result(NODES, 0, period, node.Node) : Result(LINKS, 1, period, l.Link);
      double water = node.Invert;
      // For example, without dynamic wave, a link-end invert of 100.5 and a value of 0.3 give
      // 100.8; a missing value gives the node invert, which is then raised to 100.5 if it is
      // lower.
      if (value != MISSING_VALUE) water = (dynamicWave ? node.Invert : linkInvert) + value;
      return std::max(water, linkInvert);
    };
    std::pair<double, double> levels{level(nearNode, l.NearInvert), level(farNode, l.FarInvert)};
    w.Highest = std::max({w.Highest, levels.first, levels.second});
    w.Levels.push_back(levels);
  }
  // With no links, Highest is 0 rather than -1.0e50.
  if (profile.Links.empty()) w.Highest = 0.0;
  return w;
}

}  // namespace nimb
