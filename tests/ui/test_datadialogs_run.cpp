// A storm edited in the time series dialog reaches the project file and a
// run: the test puts the dialog's copy into the project itself, as the
// editor's command does.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <algorithm>

#include "Recorder.h"
#include "dialogs/Dtseries.h"
#include "dialogs/GridEdit.h"
#include "inputfile/Uexport.h"
#include "inputfile/Uimport.h"
#include "model/Uglobals.h"
#include "model/Uproject.h"
#include "model/Utext.h"
#include "model/Uutils.h"
#include "nimb5api.h"
#include "results/Uoutput.h"
#include "results/Uviewvars.h"
#include "simulation/Usimul.h"

using namespace nimb;

namespace {

// The largest system runoff of a run of the project.
float PeakRunoff(TProject& project) {
  EXPECT_TRUE(MakeRunFiles());
  RunSimulation(EngineLibrary(), project, {});
  EXPECT_EQ(CheckRunOutcome(), runOk);
  ResultsAvailable = true;
  EXPECT_TRUE(OpenResults(project));
  float peak = 0.0f;
  for (int k = 0; k < ResultsFile().Header().Nperiods; ++k) peak = std::max(peak, GetValue(SYS, 4, k, nullptr));
  CloseResults(project);
  for (const std::string* file : {&RunInputFile, &RunReportFile, &RunResultsFile}) DeleteFileIfExists(*file);
  return peak;
}

}  // namespace

TEST(StormDialogRun, DoubledStormRaisesThePeakRunoffAndIsSaved) {
  test::TRecorder recorder;
  ResetGlobals();
  TempFolder = test::ScratchFolder();
  TProject project;
  TReadReport report;
  ASSERT_TRUE(ReadInputFile(project, std::string(NIMB_EXAMPLES) + "cuenca-urbana.inp", report));
  NormaliseProjectDates(project);
  const float before = PeakRunoff(project);
  ASSERT_GT(before, 0.0f);

  // Every intensity doubled, pasted into the value column as a block.
  const int storm = project.Lists[ocTimeSeries].IndexOf("Tormenta2h");
  TTimeSeries& series = *project.ObjectAt<TTimeSeries>(ocTimeSeries, storm);
  std::string block;
  for (const std::string& reading : series.Readings) {
    double value = 0.0;
    ASSERT_TRUE(ParseDouble(reading, value));
    block += FormatGeneral(2.0 * value) + "\r\n";
  }
  TTimeseriesForm form(project);
  form.LoadData(storm, "Tormenta2h", series);
  QApplication::clipboard()->setText(QString::fromStdString(block));
  form.Table()->SelectCell(0, SERIES_VALUE_COL);
  form.Table()->PasteCells();
  form.accept();
  ASSERT_EQ(form.result(), QDialog::Accepted);
  ASSERT_TRUE(form.Modified());
  TTimeSeries edited = series;
  form.UnloadData(edited);
  EXPECT_EQ(edited.Readings[9], "160");
  series = edited;

  const float after = PeakRunoff(project);
  EXPECT_GT(after, 1.6f * before);

  const std::string file = test::ScratchFolder() + "doble.inp";
  ASSERT_TRUE(WriteProjectFile(project, file));
  TProject reread;
  ASSERT_TRUE(ReadInputFile(reread, file, report));
  const int again = reread.Lists[ocTimeSeries].IndexOf("Tormenta2h");
  ASSERT_GE(again, 0);
  EXPECT_EQ(reread.ObjectAt<TTimeSeries>(ocTimeSeries, again)->Readings, edited.Readings);
}
