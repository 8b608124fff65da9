// Longitudinal profiles along a chain of links: the shortest chain between
// two nodes, the check that a listed chain is connected, the geometry of
// the chain (inverts, crowns, ground, node shafts) from the results file or
// from the project's input data, and the water along it at a reporting
// period.
#pragma once

#include <string>
#include <vector>

#include "model/Urecords.h"

namespace nimb {

class TProject;

// The links of the shortest chain (fewest links, flow direction ignored)
// from one node to another, from the start node on. Of chains of equal
// length the one taken is the first in the order links are listed at each
// node: conduits, pumps, orifices, weirs, outlets, each in project order.
// Found is false when no chain joins the two nodes, or when they are one
// and the same node.
struct TLinkPath {
  bool Found = false;
  std::vector<const TLink*> Links;
};
TLinkPath FindShortestPath(const TProject& project, const TNode* start, const TNode* end);

// The IDs of a path's links.
std::vector<std::string> PathIds(const TLinkPath& path);

// The position of the first link of a chain of link IDs that does not exist
// or does not continue the chain from the link before it; -1 when the whole
// chain is sound. The second link may touch the first at either end.
int CheckProfileChain(const TProject& project, const std::vector<std::string>& linkIds);

// The node a chain starts from: the first link's first node, or its second
// node when the first node is also an end of the second link.
const TNode* ProfileStartNode(const std::vector<const TLink*>& links);

// What the plot needs of a node of the chain, in the plot's units.
struct TProfileNode {
  const TNode* Node = nullptr;
  std::string Id;
  double Distance = 0.0;  // along the chain from its first node
  double Invert = 0.0;
  double FullDepth = 0.0;
  double Ground = 0.0;
  // Height of the shaft above the invert: the node's full depth, or the
  // crown of the link that leaves it (of the last link, at the last node)
  // when that is higher.
  double ShaftHeight = 0.0;
};

// A link of the chain as it is crossed: from its near end (at the node
// before it in the chain) to its far end.
struct TProfileLink {
  const TLink* Link = nullptr;
  int Near = 0;  // positions in TProfile::Nodes
  int Far = 0;
  // The near node is the link's first (upstream) node.
  bool Forward = true;
  double NearInvert = 0.0;  // elevation of the link's bottom at each end
  double FarInvert = 0.0;
  double FullDepth = 0.0;
};

struct TProfile {
  std::vector<TProfileNode> Nodes;
  std::vector<TProfileLink> Links;
  double MinElevation = 0.0;  // the lowest node invert
  double MaxElevation = 0.0;  // the highest crown or ground point
  // Every object of the chain is in the results file (always true when
  // no results are used).
  bool AllResults = true;
  // The chain's first node lies east of its last one on the map: the
  // distance axis runs the other way so that the profile reads as the map.
  bool Reversed = false;
};

// The geometry of a chain of link IDs; IDs that name no link are skipped.
// With useResults the geometry of reported objects comes from the open
// results file, as the engine used it; otherwise from the project's data,
// offsets taken as depths or elevations as the project's offset option
// says. Links other than conduits have no depth and their upstream offset
// at both ends; a link without length counts 10 ft or 3.048 m.
TProfile BuildProfile(const TProject& project, const std::vector<std::string>& linkIds, bool useResults);

// The water along a chain at a reporting period.
struct TProfileWater {
  // Water elevation at the near and far end of every link.
  std::vector<std::pair<double, double>> Levels;
  // Depth of water in each node's shaft, at most its full depth.
  std::vector<double> NodeDepths;
  double Highest = 0.0;
};
// With dynamic-wave routing a link end's water is at its node's head
// (invert plus node depth); otherwise at the link end's bottom plus the
// link's depth. Without a period or a result the water lies on the
// invert, and it never lies below the link's bottom. Reads the open
// results file; period -1 gives the dry chain.
TProfileWater ProfileWater(const TProfile& profile, int period, bool dynamicWave);

}  // namespace nimb
