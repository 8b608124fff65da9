// A storm edited and renamed in the time series dialog, put into the
// project by the editor's undoable command, reaches a run and the project
// file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <algorithm>

#include "Recorder.h"
#include "dialogs/Dtseries.h"
#include "dialogs/GridEdit.h"
#include "editing/Uedit.h"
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
  // The run files must exist before the run; the outcome is checked before the results are opened,
  // and they are closed before the files are deleted.
  EXPECT_TRUE(MakeRunFiles());
  RunSimulation(EngineLibrary(), project, {});
  EXPECT_EQ(CheckRunOutcome(), runOk);
  // Set before OpenResults; the flag does not follow from the run by itself.
  ResultsAvailable = true;
  EXPECT_TRUE(OpenResults(project));
  // Starting at zero, a run with no periods gives 0, which the ASSERT_GT on the first run rejects.
  float peak = 0.0f;
  for (int k = 0; k < ResultsFile().Header().Nperiods; ++k) peak = std::max(peak, GetValue(SYS, 4, k, nullptr));
  CloseResults(project);
  // The run files are deleted, so the second run cannot read files left by the first.
  for (const std::string* file : {&RunInputFile, &RunReportFile, &RunResultsFile}) DeleteFileIfExists(*file);
  return peak;
}

}  // namespace

TEST(StormDialogRun, DoubledAndRenamedStormRaisesThePeakRunoffAndIsSaved) {
  test::TRecorder recorder;
  ResetGlobals();
  // Run files go to the scratch folder.
  TempFolder = test::ScratchFolder();
  TProject project;
  TReadReport report;
  ASSERT_TRUE(ReadInputFile(project, std::string(NIMB_EXAMPLES) + "cuenca-urbana.inp", report));
  NormaliseProjectDates(project);
  const float before = PeakRunoff(project);
  ASSERT_GT(before, 0.0f);

  // Every intensity doubled, pasted into the value column as a block.
  const int storm = project.Lists[ocTimeSeries].IndexOf("Tormenta2h");
  const TTimeSeries& series = *project.ObjectAt<TTimeSeries>(ocTimeSeries, storm);
  std::string block;
  // One doubled reading per line, separated by "\r\n", the way rows are pasted; the peak of 80
  // becomes "160".
  for (const std::string& reading : series.Readings) {
    double value = 0.0;
    ASSERT_TRUE(ParseDouble(reading, value));
    block += FormatGeneral(2.0 * value) + "\r\n";
  }
  TTimeseriesForm form(project);
  form.LoadData(storm, "Tormenta2h", series);
  QApplication::clipboard()->setText(QString::fromStdString(block));
  // Pasting starts at the first value cell and fills the column downward.
  form.Table()->SelectCell(0, SERIES_VALUE_COL);
  form.Table()->PasteCells();
  form.NameEdit()->setText("Tormenta2x");
  form.accept();
  ASSERT_EQ(form.result(), QDialog::Accepted);
  ASSERT_TRUE(form.Modified());
  // A copy of the series keeps the fields that the dialog does not show; ownership passes to
  // ReplaceDataObject.
  auto edited = std::make_unique<TTimeSeries>(series);
  form.UnloadData(*edited);
  // Copied now, because edited is moved away two lines below.
  const std::vector<std::string> readings = edited->Readings;
  EXPECT_EQ(readings[9], "160");
  TEditHistory history(project);
  // The rename reaches the rain gage as well, as its series name shows.
  ReplaceDataObject(history, ocTimeSeries, storm, form.Name(), std::move(edited));
  ASSERT_EQ(project.IdAt(ocTimeSeries, storm), "Tormenta2x");
  ASSERT_EQ(project.GageAt(0)->Props[GAGE_SERIES_NAME], "Tormenta2x");

  const float after = PeakRunoff(project);
  // The bound lies below twice the old peak, so the test asks only for a rise of more than 60
  // percent.
  EXPECT_GT(after, 1.6f * before);

  const std::string file = test::ScratchFolder() + "doble.inp";
  // Writing and reading the file back must keep the doubled readings as the same strings.
  ASSERT_TRUE(WriteProjectFile(project, file));
  TProject reread;
  ASSERT_TRUE(ReadInputFile(reread, file, report));
  const int again = reread.Lists[ocTimeSeries].IndexOf("Tormenta2x");
  ASSERT_GE(again, 0);
  EXPECT_EQ(reread.ObjectAt<TTimeSeries>(ocTimeSeries, again)->Readings, readings);
}
