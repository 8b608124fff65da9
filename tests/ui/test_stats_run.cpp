// The statistics of the sample project's outfall flow, asked for through
// the main window after a run and computed again after the next one.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QTableWidget>
#include <algorithm>
#include <cmath>

#include "Recorder.h"
#include "model/Uglobals.h"
#include "model/Uprefs.h"
#include "results/Dstats.h"
#include "results/Fstats.h"
#include "results/Uoutput.h"
#include "results/Uviewvars.h"
#include "shell/Fmain.h"
#include "simulation/Fsimul.h"
#include "simulation/Usimul.h"
#include "test_graph_screenshot.h"
#include "nimb5api.h"
#include "test_run.h"

using namespace nimb;

namespace {

constexpr int TOTAL_INFLOW = 6;

struct StatsRunTest : ::testing::Test {
  void SetUp() override {
    ResetGlobals();
    ResetPrefs();
    dir = test::ScratchFolder();
    setenv("APPDATA", dir.c_str(), 1);
    form = std::make_unique<TMainForm>(dir, TCommandLine{});
    SetUserInterface(&recorder);
    form->NewCommand();
    TempFolder = dir;
  }
  void TearDown() override {
    ProjectChanged = false;
    form.reset();
    unsetenv("APPDATA");
  }
  void Run() { test::RunAsTheRunCommand(*form); }
  // Matches the whole action text, accelerator ampersand included, and gives null when no action
  // has it.
  QAction* Action(const QString& text) const {
    for (QAction* action : form->findChildren<QAction*>())
      if (action->text() == text) return action;
    return nullptr;
  }
  // The outfall's total inflow in every period.
  std::vector<float> OutfallFlows() const {
    // Reads results variable 4 of the outfall Vertido for each reporting period, giving one flow
    // per period.
    const TMapObject* outfall = FindReportObject(form->Project(), NODES, "Vertido");
    std::vector<float> flows;
    for (int k = 0; k < ResultsFile().Header().Nperiods; ++k) flows.push_back(GetValue(NODES, 4, k, outfall));
    return flows;
  }

  std::string dir;
  test::TRecorder recorder;
  std::unique_ptr<TMainForm> form;
};

}  // namespace

TEST_F(StatsRunTest, SampleOutfallFlowStatisticsFollowEveryRun) {
  QAction* stats = Action(QStringLiteral("E&stadísticas"));
  ASSERT_NE(stats, nullptr);
  EXPECT_FALSE(stats->isEnabled());
  form->OpenProject(NIMB_EXAMPLES "cuenca-urbana.inp");
  Run();
  EXPECT_TRUE(stats->isEnabled());
  EXPECT_EQ(stats->toolTip(), QStringLiteral("Estadísticas"));

  // The peak of the one storm, through the selection dialog.
  TStatsSelectForm* dialog = ShowStatsSelection();
  ASSERT_NE(dialog, nullptr);
  // Asking again returns the dialog already open instead of a second one.
  EXPECT_EQ(ShowStatsSelection(), dialog);  // one at a time
  // The category box positions follow the object type codes, so NODES selects the node category.
  dialog->CategoryBox()->setCurrentIndex(NODES);
  dialog->ObjectBox()->setEditText(QStringLiteral("Vertido"));
  dialog->VariableBox()->setCurrentIndex(dialog->VariableBox()->findText(QStringLiteral("Aporte total")));
  dialog->StatisticBox()->setCurrentIndex(1);
  dialog->accept();
  auto* peak = form->FindChild<TStatsReportForm>();
  ASSERT_NE(peak, nullptr);
  EXPECT_EQ(peak->windowTitle(), QStringLiteral("Estadística - Nudo Vertido Aporte total"));
  std::vector<float> flows = OutfallFlows();
  float most = *std::max_element(flows.begin(), flows.end());
  ASSERT_GT(most, 0.0f);
  // The sample's single storm forms one event, so its peak must equal the largest period flow.
  ASSERT_EQ(peak->Results().Events.size(), 1u);
  EXPECT_FLOAT_EQ(static_cast<float>(peak->Results().Events[0].Value), most);
  EXPECT_EQ(peak->Results().Summary.ReturnPeriodUnit, ruMonths);

  // Every period its own event: the event totals add up to the outfall's
  // whole volume in litres.
  TStatsSelection each = peak->Selection();
  each.StatsType = stTotal;
  each.MinEventDelta = 0.0f;
  TStatsReportForm* totals = OpenStatsReport(each);
  ASSERT_NE(totals, nullptr);
  double volume = 0.0, sum = 0.0;
  // Each flow times the report step in days times 86400 seconds gives that period's volume; the
  // check allows a relative difference of one in a billion.
  for (float q : flows) volume += q * ResultsFile().Header().ReportStep * 86400.0;
  for (const TStatsEvent& e : totals->Results().Events) sum += e.Value;
  EXPECT_NEAR(sum, volume, volume * 1e-9);
  EXPECT_EQ(totals->EventTable()->rowCount(), static_cast<int>(totals->Results().Events.size()));

  // The pages a person looks at: peaks of every period.
  each.StatsType = stPeak;
  TStatsReportForm* pages = OpenStatsReport(each);
  ASSERT_NE(pages, nullptr);
  // Sizing the report's subwindow gives the four page screenshots the same fixed size.
  pages->parentWidget()->resize(760, 520);
  const char* names[] = {"stats_summary.png", "stats_events.png", "stats_histogram.png", "stats_frequency.png"};
  for (int page = 0; page < 4; ++page) {
    pages->Pages()->setCurrentIndex(page);
    test::Screenshot(*pages, names[page]);
  }

  // Twice the catchment area, run again: the open reports follow.
  for (int i = 0; i < form->Project().Lists[ocSubcatch].Count(); ++i) {
    TSubcatch* s = form->Project().SubcatchAt(ocSubcatch, i);
    // Each area is read from its property text and written back doubled.
    double area = std::stod(std::string(s->Props[SUBCATCH_AREA_INDEX]));
    s->Props.Set(SUBCATCH_AREA_INDEX, std::to_string(2 * area));
  }
  Run();
  flows = OutfallFlows();
  float larger = *std::max_element(flows.begin(), flows.end());
  EXPECT_GT(larger, most);
  // The peak report opened before the second run now holds the larger peak without being opened
  // again.
  EXPECT_FLOAT_EQ(static_cast<float>(peak->Results().Events[0].Value), larger);
  EXPECT_EQ(form->MdiArea()->subWindowList().size(), 4);  // the map and three reports

  // A new project turns the statistics command off again and closes every statistics report.
  form->NewCommand();
  EXPECT_FALSE(stats->isEnabled());
  EXPECT_EQ(form->FindChild<TStatsReportForm>(), nullptr);
}
