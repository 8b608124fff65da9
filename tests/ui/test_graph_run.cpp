/*
 * Runs the sample project through the simulation engine from start to finish, then checks the node
 * graph drawn from the results. It finds the junction whose node variable 0 reaches the largest
 * value in any reporting period. It then checks that the graph of that junction has one point per
 * period, with matching values and times. The setup order matters: globals and graph options are
 * reset, and the scratch folder becomes TempFolder. The input is read and its dates normalised,
 * and the run files are made before the run. Results open only after the outcome is checked and
 * ResultsAvailable is set.
 */
#include <gtest/gtest.h>

#include <QChart>
#include <QLineSeries>

#include "../core/results/test_graph_fixture.h"
#include "inputfile/Uimport.h"
#include "model/Uutils.h"
#include "results/Fgraph.h"
#include "results/Uperiods.h"
#include "results/Uviewvars.h"
#include "nimb5api.h"
#include "simulation/Usimul.h"
#include "test_graph_screenshot.h"

using namespace nimb;
using namespace nimb::test;

TEST(GraphOfARun, SampleProjectNodeDepthHasOnePointPerReportingPeriod) {
  TRecorder recorder;
  ResetGlobals();
  ResetGraphOptions();
  TempFolder = ScratchFolder();
  TProject project;
  TReadReport report;
  ASSERT_TRUE(ReadInputFile(project, std::string(NIMB_EXAMPLES) + "cuenca-urbana.inp", report));
  NormaliseProjectDates(project);
  ASSERT_TRUE(MakeRunFiles());
  RunSimulation(EngineLibrary(), project, {});
  ASSERT_EQ(CheckRunOutcome(), runOk);
  ResultsAvailable = true;
  ASSERT_TRUE(OpenResults(project));

  // The junction that gets deepest over the run.
  const TResultsHeader& h = ResultsFile().Header();
  // Starts at the first junction. The strict comparison below keeps the earliest junction and
  // period on ties.
  int deepest = 0;
  float most = 0.0f;
  for (int i = 0; i < project.Lists[ocJunction].Count(); ++i)
    for (int k = 0; k < h.Nperiods; ++k) {
      float depth = GetValue(NODES, 0, k, project.NodeAt(ocJunction, i));
      if (depth > most) most = depth, deepest = i;
    }
  // A positive maximum proves some junction has output; otherwise deepest would still be 0 without
  // having been chosen.
  ASSERT_GT(most, 0.0f);

  TReportRequest request;
  request.ObjectType = NODES;
  request.Items = {project.IdAt(ocJunction, deepest)};
  request.Variables = {NODEOUTVAR};
  // The end index is the count of result dates, so the request spans every period.
  request.EndDateIndex = static_cast<int>(ResultDates(h).size());
  TGraphForm form(project);
  ASSERT_TRUE(form.CreateGraph(request));
  form.resize(640, 420);
  form.show();
  // Saves a picture only when NIMB_SCREENSHOTS is set; otherwise nothing is written.
  Screenshot(form, "graph_sample_run.png");

  auto* series = qobject_cast<QLineSeries*>(form.Chart()->series()[0]);
  ASSERT_EQ(series->count(), h.Nperiods);
  const TNode* node = project.NodeAt(ocJunction, deepest);
  for (int k = 0; k < h.Nperiods; ++k) {
    EXPECT_FLOAT_EQ(static_cast<float>(series->at(k).y()), GetValue(NODES, 0, k, node)) << k;
    // The x axis is ElapsedTime times 24, so an elapsed 0.5 must plot at 12.
    EXPECT_NEAR(series->at(k).x(), h.ElapsedTime(k) * 24.0, 1e-6) << k;
  }
  CloseResults(project);
  // Removes the three run files; a failed assertion above returns before this point and leaves
  // them.
  for (const std::string* file : {&RunInputFile, &RunReportFile, &RunResultsFile}) DeleteFileIfExists(*file);
}
