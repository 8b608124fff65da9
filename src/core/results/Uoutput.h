// Results of the last run for every view: judging how a run ended, the one
// open results file, each object's place in it, single values, whole-period
// arrays, value texts and labels, value ranges, theme colours, flow
// directions, and keeping results beside the project file.
//
// Only the current period's values of each kind's current map variable are
// held in memory; everything else is read from the file on demand.
#pragma once

#include <string>
#include <vector>

#include "map/Ulegend.h"
#include "model/Uglobals.h"
#include "results/Uoutfile.h"
#include "results/Uviewvars.h"

namespace nimb {

class TProject;

// The open results file (closed while no results are available).
const TResultsFile& ResultsFile();
// Routing was "DYNWAVE" when the results were opened.
bool ResultsDynamicWave();

// Judges a run from the files it left: a missing or empty report gives
// runSystemError, otherwise the results-file check decides. Sets RunState.
TRunState CheckRunOutcome(const std::string& reportFile, const std::string& resultsFile);
// The same on RunReportFile and RunResultsFile.
TRunState CheckRunOutcome();
// Checks a results file; on runOk it stays open for OpenResults.
TRunState CheckResultsFile(const std::string& fileName);
// Why the last check refused the results file, in the user's words; empty
// when it did not.
const std::string& ResultsProblem();

// After a runOk check: numbers every reported object's OutFileIndex in
// file order (subcatchments; junctions, outfalls, dividers, storage units;
// conduits, pumps, orifices, weirs, outlets; each in project order). When
// the project's reported objects do not match the file's counts the values
// would belong to other objects: the results are closed and false returned.
bool OpenResults(TProject& project);
// Closes the file, resets every OutFileIndex to -1, RunState to runNotDone
// and ResultsAvailable, ResultsOutOfDate to false.
void CloseResults(TProject& project);

// A value by kind (SUBCATCHMENTS .. SYS), value code, period and object
// (ignored for the system); MISSING when the object is not reported.
float GetValue(int kind, int code, int period, const TMapObject* object);
// One value per object of the kind in file order for an output view
// variable; false, leaving values as they were, when there is nothing to read.
bool GetPeriodValues(int kind, int viewVar, int period, std::vector<float>& values);

// The text of an object's value for a view variable: its property text for
// input variables, the formatted result for output variables, "#N/A" when
// there is none.
std::string GetValueText(const TProject& project, int viewVar, int period, int cat, int index);

struct TValueLabel {
  std::string Title;  // " <object name> <ID> "
  std::string Value;  // value text, a blank and the unit; empty without a variable
};
TValueLabel GetObjectValueLabel(const TProject& project, int cat, int index, int viewVar, int period);

// Smallest and largest value of a kind's variable; Max stays -1.0E10
// (MISSING) when no object has a value.
struct TValueRange {
  float Min = 1.0e10f;
  float Max = -1.0e10f;
};
TValueRange GetVariableRange(const TProject& project, int kind, int viewVar, int period);

// A map query replaces the legend: objects whose value stands in the
// relation to the threshold get 1, the others -1.
enum TQueryRelation : int { qrBelow = 0, qrEqual = 1, qrAbove = 2 };
struct TQueryTest {
  int Relation = qrBelow;
  float Value = 0.0f;
};
// Sets the LegendIndex of every object of the kind for a view variable at
// a period: -1 without a value, else its legend interval (or query result).
void SetColorIndices(TProject& project, int kind, int viewVar, int period, const TMapLegend& legend,
                     const TQueryTest* query = nullptr);

// Flow direction of every reported link at a period: 1 with the link's
// direction, 2 against it, 0 for no flow. With no link variable all are 1.
void SetLinkDirections(int linkViewVar, int period);
int LinkFlowDirection(const TLink& link);

// Percent slope of a conduit from its end nodes' inverts, its offsets and
// its length; 0 when any of them is not a number or the length is not positive.
double ConduitSlope(const TLink& link);

// Moves the run's report and results beside the project (".rpt", ".out")
// and makes them the run files; ResultsSaved takes the outcome.
bool KeepResults(const std::string& projectFile);
// Takes up results kept beside a project when they are complete; they
// become the run files. ResultsSaved takes the outcome.
bool UseKeptResults(const std::string& projectFile);

}  // namespace nimb
