// The map query: every object of a kind whose value of a variable lies
// below, at or above a threshold, or every node that receives a kind of
// external inflow, is marked (legend index 1) and counted; the themes in
// force before the first query come back when the query ends.
#pragma once

#include <array>

namespace nimb {

class TProject;
struct TMapThemes;
struct TQueryTest;

// The kinds a query looks for, in the order of the query window's list.
enum TQueryKind : int { qkSubcatchments = 0, qkNodes = 1, qkLinks = 2, qkInflows = 3 };
// The inflow kinds of a node-inflow query.
enum TInflowKind : int { ikDirect = 0, ikDryWeather = 1, ikRdii = 2, ikGroundwater = 3 };

// Marks the nodes that receive the inflow kind (legend index 1, the others -1).
void MarkInflowNodes(TProject& project, int inflowKind);

// The themes a query replaces, kept from the first query until the query ends.
struct TQuerySaved {
  std::array<int, 3> ViewVar{-1, -1, -1};
  bool Saved() const { return ViewVar[0] >= 0; }
};

// Runs a value query on a kind's view variable: the themes are kept (on the
// first query only), every kind loses its theme, the kind takes the
// variable and its objects are marked. Returns the count found.
int RunValueQuery(TProject& project, TMapThemes& themes, TQuerySaved& saved, int kind, int viewVar,
                  const TQueryTest& test);
// Runs a node-inflow query; the node variable keeps the inflow kind + 1.
int RunInflowQuery(TProject& project, TMapThemes& themes, TQuerySaved& saved, int inflowKind);
// The count of marked objects: of subcatchments when they have a theme,
// else of nodes when they have one, else of links.
int QueryCount(const TProject& project, const TMapThemes& themes);
// Ends a query: the saved themes come back (a results variable without
// results becomes no theme) and every kind is recoloured.
void EndQuery(TProject& project, TMapThemes& themes, TQuerySaved& saved);

}  // namespace nimb
