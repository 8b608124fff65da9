#include "map/Ulegend.h"

#include <algorithm>

#include "results/Uviewvars.h"

namespace nimb {

TMapLegend DefaultLegend(int kind, int viewVar) {
  TMapLegend legend;
  legend.Intervals = ViewVariable(kind, viewVar).DefIntervals;
  legend.Nintervals = MAXINTERVALS;
  legend.Ltype = kind;
  legend.ViewVar = viewVar;
  return legend;
}

int LegendIntervalIndex(const TMapLegend& legend, float value) {
  int n = std::clamp(legend.Nintervals, 0, MAXINTERVALS);
  for (int i = n; i >= 1; --i)
    if (value >= legend.Intervals[i - 1]) return i;
  return 0;
}

TMapLegends::TMapLegends() { SetDefaults(); }

void TMapLegends::SetDefaults() {
  for (int v = 0; v < SUBCATCH_LEGENDS; ++v) Subcatch[v] = DefaultLegend(SUBCATCHMENTS, v);
  for (int v = 0; v < NODE_LEGENDS; ++v) Node[v] = DefaultLegend(NODES, v);
  for (int v = 0; v < LINK_LEGENDS; ++v) Link[v] = DefaultLegend(LINKS, v);
}

const TMapLegend& TMapLegends::For(int kind, int viewVar) const {
  int v = std::max(viewVar, 0);
  switch (kind) {
    case NODES: return Node[std::min(v, NODE_LEGENDS - 1)];
    case LINKS: return Link[std::min(v, LINK_LEGENDS - 1)];
    default: return Subcatch[std::min(v, SUBCATCH_LEGENDS - 1)];
  }
}

TMapLegend& TMapLegends::For(int kind, int viewVar) {
  return const_cast<TMapLegend&>(static_cast<const TMapLegends&>(*this).For(kind, viewVar));
}

}  // namespace nimb
