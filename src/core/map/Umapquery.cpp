/*
 * Runs map queries that highlight the objects meeting a value test or having a kind of inflow, by
 * setting the themes' query fields and recolouring the map. The themes' view variables in force
 * before the first query are kept in a TQuerySaved until EndQuery restores them. A query's result
 * shows as each object's LegendIndex, and QueryCount counts the positive ones.
 */
#include "map/Umapquery.h"

#include "map/Umaptheme.h"
#include "model/Uglobals.h"
#include "model/Uproject.h"
#include "results/Uviewvars.h"

namespace nimb {

namespace {

// The categories of a kind of map object.
void KindCategories(int kind, int& first, int& last) {
  // Subcatchments map to the single subcatchment category, nodes to junction through storage, and
  // any other kind to conduit through outlet.
  first = kind == SUBCATCHMENTS ? ocSubcatch : kind == NODES ? ocJunction : ocConduit;
  last = kind == SUBCATCHMENTS ? ocSubcatch : kind == NODES ? ocStorage : ocOutlet;
}

void StartQuery(TMapThemes& themes, TQuerySaved& saved) {
  // Only the first query of a sequence saves the view variables, so a later query does not
  // overwrite them with the query's zeros.
  if (!saved.Saved()) saved.ViewVar = themes.ViewVar;
  themes.ViewVar = {0, 0, 0};
  themes.QueryOn = true;
}

}  // namespace

// Every node gets LegendIndex 1 or -1. For groundwater all nodes start at -1, and each node named
// by a subcatchment's second groundwater parameter is then set to 1.
void MarkInflowNodes(TProject& project, int inflowKind) {
  for (int cat = ocJunction; cat <= ocStorage; ++cat)
    for (int i = 0; i < project.Lists[cat].Count(); ++i) {
      const TNode& node = *project.NodeAt(cat, i);
      const bool has = inflowKind == ikDirect       ? !node.DirectInflows.empty()
                       : inflowKind == ikDryWeather ? !node.DryWeatherInflows.empty()
                       : inflowKind == ikRdii       ? !node.RdiiInflow.empty()
                                                    : false;
      project.NodeAt(cat, i)->LegendIndex = has ? 1 : -1;
    }
  if (inflowKind != ikGroundwater) return;
  for (int i = 0; i < project.Lists[ocSubcatch].Count(); ++i) {
    const TSubcatch& s = *project.SubcatchAt(ocSubcatch, i);
    if (s.GwParams.size() <= 1) continue;
    if (TNode* node = project.FindNode(s.GwParams[1])) node->LegendIndex = 1;
  }
}

int RunValueQuery(TProject& project, TMapThemes& themes, TQuerySaved& saved, int kind, int viewVar,
                  const TQueryTest& test) {
  StartQuery(themes, saved);
  themes.Query = test;
  themes.QueryInflow = -1;
  themes.ViewVar[kind] = viewVar;
  RecolorAll(project, themes);
  return QueryCount(project, themes);
}

int RunInflowQuery(TProject& project, TMapThemes& themes, TQuerySaved& saved, int inflowKind) {
  StartQuery(themes, saved);
  themes.QueryInflow = inflowKind;
  // The node view variable is set to the inflow kind plus one.
  themes.ViewVar[NODES] = inflowKind + 1;
  RecolorAll(project, themes);
  return QueryCount(project, themes);
}

int QueryCount(const TProject& project, const TMapThemes& themes) {
  // The kind counted is the first whose view variable is nonzero, checking subcatchments, then
  // nodes, with links as the fallback.
  const int kind = themes.ViewVar[SUBCATCHMENTS] != 0 ? SUBCATCHMENTS : themes.ViewVar[NODES] != 0 ? NODES : LINKS;
  int first = 0, last = 0;
  KindCategories(kind, first, last);
  int count = 0;
  for (int cat = first; cat <= last; ++cat)
    for (int i = 0; i < project.Lists[cat].Count(); ++i)
      if (project.Lists[cat].ObjectAs<TMapObject>(i)->LegendIndex > 0) ++count;
  return count;
}

void EndQuery(TProject& project, TMapThemes& themes, TQuerySaved& saved) {
  if (!themes.QueryOn) return;
  themes.QueryOn = false;
  themes.QueryInflow = -1;
  if (saved.Saved()) {
    for (int kind = SUBCATCHMENTS; kind <= LINKS; ++kind) {
      const int v = saved.ViewVar[kind];
      // A saved output variable is reset to 0 when no results are available.
      themes.ViewVar[kind] = !ResultsAvailable && IsOutputVar(kind, v) ? 0 : v;
    }
  }
  saved = {};
  RecolorAll(project, themes);
}

}  // namespace nimb
