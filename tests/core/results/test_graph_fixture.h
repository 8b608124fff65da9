// A small network with a results file written by the benchmark generator,
// for the graph tests of the core and of the windows: subcatchments S1 S2;
// junctions J1 J2 J3 and outfall O1; conduits C1 C2 and weir W1; one
// pollutant; hourly reports from 1 March 2024.
#pragma once

#include <cmath>
#include <string>

#include "ResultsFixture.h"
#include "model/Udates.h"
#include "model/Uglobals.h"
#include "model/Uproject.h"
#include "results/Ugraphopts.h"
#include "results/Uoutput.h"

namespace nimb::test {

// Every value names its place: kind·1000 + index·100 + code·10 + period/2,
// except junction J2 (node 1), which has no value in period 3.
inline float GraphValue(int kind, int index, int code, int period) {
  if (kind == 1 && index == 1 && period == 3) return static_cast<float>(MISSING);
  return kind * 1000.0f + index * 100.0f + code * 10.0f + period * 0.5f;
}

// Adds the network to a project and reports all but J3.
inline void AddGraphNetwork(TProject& project) {
  project.AddSubcatch("S1");
  project.AddSubcatch("S2");
  TNode& j1 = project.AddNode(ocJunction, "J1");
  TNode& j2 = project.AddNode(ocJunction, "J2");
  TNode& j3 = project.AddNode(ocJunction, "J3");
  TNode& o1 = project.AddNode(ocOutfall, "O1");
  project.AddLink(ocConduit, "C1", &j1, &j2);
  project.AddLink(ocConduit, "C2", &j2, &o1);
  project.AddLink(ocWeir, "W1", &j3, &o1);
  project.AddDataObject<TPollutant>(ocPollutant, "TSS");
  project.ReportSelection.All = {true, false, true};
  project.ReportSelection.Ids[1] = {"J1", "J2", "O1"};
}

inline bench::TResultsShape GraphShape(int periods = 48, int stepSeconds = 3600) {
  bench::TResultsShape shape;
  shape.Count = {2, 3, 3};
  shape.Vars = {7, 7, 6, 14};
  shape.Npolluts = 1;
  shape.Nperiods = periods;
  shape.StepSeconds = stepSeconds;
  shape.StartDate = EncodeDate(2024, 3, 1);
  return shape;
}

// What a successful run leaves: the project's results open and available.
inline bool RunGraphResults(TProject& project, const bench::TResultsShape& shape = GraphShape(),
                            const bench::TValueFn& value = GraphValue) {
  CloseResults(project);
  if (CheckResultsFile(WriteResults("graph.out", shape, value)) != runOk) return false;
  ResultsAvailable = true;
  return OpenResults(project);
}

struct TGraphProject {
  TProject Project;

  TGraphProject() {
    ResetGlobals();
    ResetGraphOptions();
    AddGraphNetwork(Project);
  }
  ~TGraphProject() { CloseResults(Project); }

  bool Run(const bench::TResultsShape& shape = GraphShape(), const bench::TValueFn& value = GraphValue) {
    return RunGraphResults(Project, shape, value);
  }
  const TMapObject* Object(int cat, const std::string& id) const {
    return Project.Lists[cat].ObjectAs<TMapObject>(Project.Lists[cat].IndexOf(id));
  }
  int Index(int cat, const std::string& id) const { return Project.Lists[cat].IndexOf(id); }
};

}  // namespace nimb::test
