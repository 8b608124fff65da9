// The legends of the map themes: for every view variable of a kind up to
// four break values that divide its values into the intervals the map
// colours. All pollutant variables of a kind share the kind's last legend.
#pragma once

#include <array>

namespace nimb {

constexpr int MAXINTERVALS = 4;
constexpr int SUBCATCH_LEGENDS = 12;
constexpr int NODE_LEGENDS = 9;
constexpr int LINK_LEGENDS = 10;

struct TMapLegend {
  // Break values in ascending order; unused entries hold MISSING.
  std::array<float, MAXINTERVALS> Intervals{};
  int Nintervals = 0;
  int Ltype = 0;    // object kind: 0 subcatchments, 1 nodes, 2 links
  int ViewVar = 0;  // the variable the legend belongs to
};

// The legend of a kind's view variable as the start-up defaults give it:
// four breaks from the variable's default intervals.
TMapLegend DefaultLegend(int kind, int viewVar);

// Interval of a value: the highest i from Nintervals down to 1 whose break
// the value reaches, else 0.
int LegendIntervalIndex(const TMapLegend& legend, float value);

// Every legend of the three map kinds.
struct TMapLegends {
  TMapLegends();
  std::array<TMapLegend, SUBCATCH_LEGENDS> Subcatch;
  std::array<TMapLegend, NODE_LEGENDS> Node;
  std::array<TMapLegend, LINK_LEGENDS> Link;

  void SetDefaults();
  // The legend a kind's view variable uses (pollutants share the last one).
  TMapLegend& For(int kind, int viewVar);
  const TMapLegend& For(int kind, int viewVar) const;
};

}  // namespace nimb
