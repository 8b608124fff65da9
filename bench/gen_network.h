// Generates project files of large, physically sensible drainage networks
// for benchmarks and tests: blocks of 10 x 10 junctions drained as trees to
// their own outfall, one subcatchment with a square outline per junction, a
// design storm on one rain gage, optional loops and storage units, and
// optionally water quality and groundwater.
#pragma once

#include <memory>
#include <string>

namespace nimb {
class TProject;
}

namespace nimb::bench {

struct TNetworkShape {
  int Junctions = 1000;           // rounded up to whole blocks of 100
  bool Subcatchments = true;      // one per junction
  double LoopFraction = 0.0;      // extra conduits between rows, as a fraction of the junctions
  double StorageFraction = 0.0;   // fraction of the trunk junctions made storage units
  std::string Routing = "KINWAVE";
  double DurationHours = 24.0;
  double StormHours = 2.0;
  double StormDepthMm = 60.0;
  std::string RoutingStep = "30";
  std::string ReportStep = "00:15:00";
  bool Vertices = true;           // one bend point on every tenth conduit
  bool Quality = false;           // two pollutants built up and washed off two land uses
  bool Groundwater = false;       // an aquifer under every subcatchment draining to its junction
};

// The whole input file text, with LF line ends.
std::string GenerateNetworkInp(const TNetworkShape& shape);

// A project read from the generated text (through a temporary file that
// is removed again).
std::unique_ptr<TProject> ReadGeneratedNetwork(const TNetworkShape& shape);

// Number of nodes and links the shape produces (for reporting rates).
int GeneratedNodeCount(const TNetworkShape& shape);
int GeneratedLinkCount(const TNetworkShape& shape);

}  // namespace nimb::bench
