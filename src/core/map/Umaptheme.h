// The map themes: the view variable each kind of object is coloured by, the
// reporting period the map shows, the legends with their colours and
// frames, and where the legend boxes sit. Recolouring gives every object
// its LegendIndex for the current theme of its kind.
#pragma once

#include <array>
#include <string>

#include "map/Ulegend.h"
#include "results/Uoutput.h"

namespace nimb {

class TProject;

constexpr int MAP_KINDS = 3;  // subcatchments, nodes, links

struct TMapThemes {
  // Current view variable of each kind (0 = no theme).
  std::array<int, MAP_KINDS> ViewVar{};
  // Reporting period the map shows.
  int Period = 0;
  TMapLegends Legends;
  std::array<TLegendColors, MAP_KINDS> Colors{DefaultLegendColors, DefaultLegendColors, DefaultLegendColors};
  // Whether each kind's legend box is outlined.
  std::array<bool, MAP_KINDS> Framed{true, true, true};
  // Where the legend boxes sit; while PlacesSet is false the map window
  // uses the default places for its own height.
  TLegendPlaces Places = DefaultLegendPlaces(0, 0, 0, 0);
  bool PlacesSet = false;
  // A map query replaces the legends while it is on: matching objects get
  // the legend index 1, the others -1. QueryInflow is the inflow kind of a
  // node-inflow query (-1 for a value query).
  bool QueryOn = false;
  TQueryTest Query;
  int QueryInflow = -1;

  // The legend of a kind's current variable.
  const TMapLegend& Legend(int kind) const { return Legends.For(kind, ViewVar[kind]); }
  TMapLegend& Legend(int kind) { return Legends.For(kind, ViewVar[kind]); }
};

// True when the kind is coloured by a variable that has values: an input
// property, or a result while results are available.
bool ThemeActive(const TMapThemes& themes, int kind);

// Sets the LegendIndex of every object of a kind for its current variable
// and period; for links the flow directions of the period are refreshed
// first while results are available.
void RecolorKind(TProject& project, const TMapThemes& themes, int kind);
void RecolorAll(TProject& project, const TMapThemes& themes);
// After the period changed: refreshes the flow directions and recolours
// the kinds coloured by a result.
void RecolorForPeriod(TProject& project, const TMapThemes& themes);

// The date and time of a reporting period as the time legend shows it;
// empty while no results are available.
std::string TimeLegendText(int period);

}  // namespace nimb
