// A node's external inflows and treatment as the inflows and treatment
// dialogs edit them: one column per constituent ("FLOW" and then the
// project's pollutants) for direct and dry-weather inflows, the unit
// hydrograph group with its sewershed area, and one expression per
// pollutant. Loading them from the node, rebuilding the node's lists from
// them, and putting them into the project as one undoable edit.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace nimb {

class TEditHistory;
class TProject;
struct TNode;

// The inflow types of a pollutant's direct inflow: the file's keywords and
// the words the dialog shows for them.
extern const std::array<const char*, 2> InflowTypeKeywords;  // CONCEN, MASS
extern const std::array<const char*, 2> InflowTypeNames;     // CONCENTRACIÓN, MASA
// Position of a stored type among them: a mass type (either word) is the
// second, anything else the first.
int InflowTypeIndex(const std::string& type);

struct TDirectInflow {
  std::string Series;
  std::string Type;
  std::string MassFactor;
  std::string ScaleFactor;
  std::string Baseline;
  std::string Pattern;
};

struct TDryWeatherInflow {
  std::string Average;
  std::array<std::string, 4> Patterns;
};

struct TNodeInflows {
  // "FLOW" followed by the pollutants, in list order.
  std::vector<std::string> Constituents;
  std::vector<TDirectInflow> Direct;
  std::vector<TDryWeatherInflow> DryWeather;
  std::string UnitHydrograph;
  std::string SewershedArea = "0";
};

// What a constituent's direct inflow holds before one is given.
TDirectInflow DefaultDirectInflow(bool flow);

TNodeInflows LoadNodeInflows(const TProject& project, const TNode& node);
// Rebuilds the node's three inflow lists: a direct inflow for every
// constituent with a time series or a baseline, a dry-weather inflow for
// every one with an average, the unit hydrograph group when one is named
// (all texts trimmed), and the "Aportes" value YES or NO.
void StoreNodeInflows(const TNodeInflows& inflows, TNode& node);
bool NodeHasInflows(const TNode& node);

// The treatment expression of each pollutant, in list order.
std::vector<std::string> LoadTreatments(const TProject& project, const TNode& node);
// Rebuilds the node's treatments from the expressions that are not blank
// (kept as typed), and the "Tratamiento" value YES or NO.
void StoreTreatments(const TProject& project, const std::vector<std::string>& expressions, TNode& node);

// One undoable edit of node `index` of category `cat`; nothing is recorded
// when the node's lists come out as they were. True when anything changed.
bool ApplyNodeInflows(TEditHistory& history, int cat, int index, const TNodeInflows& inflows);
bool ApplyTreatments(TEditHistory& history, int cat, int index, const std::vector<std::string>& expressions);

}  // namespace nimb
