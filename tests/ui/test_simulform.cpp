#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QPushButton>
#include <QTimer>
#include <fstream>

#include "Recorder.h"
#include "inputfile/Uimport.h"
#include "model/Uglobals.h"
#include "model/Uprefs.h"
#include "nimb5api.h"
#include "results/Uoutput.h"
#include "shell/Fmain.h"
#include "simulation/Fsimul.h"
#include "simulation/Fstatus.h"

using namespace nimb;

namespace {

struct SimulFormTest : ::testing::Test {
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
  // Runs the project as the run command does, with the run window executed in place.
  void Run(TSimulationForm*& keep) {
    CloseResults(form->Project());
    ASSERT_TRUE(MakeRunFiles());
    keep = new TSimulationForm(form->Project(), EngineLibrary(), form.get());
    keep->Execute();
  }
  std::string dir;
  test::TRecorder recorder;
  std::unique_ptr<TMainForm> form;
};

}  // namespace

TEST_F(SimulFormTest, SampleProjectRunsWithItsContinuityRows) {
  form->OpenProject(NIMB_EXAMPLES "cuenca-urbana.inp");
  TSimulationForm* run = nullptr;
  Run(run);
  std::unique_ptr<TSimulationForm> owner(run);
  EXPECT_EQ(RunState, runOk);
  EXPECT_EQ(run->StatusLabel->text(), QStringLiteral("La simulación se realizó con éxito."));
  EXPECT_FALSE(run->ErrorBox->isHidden());
  EXPECT_EQ(run->ErrorBox->title(), QStringLiteral("Error de continuidad"));
  // Only non-zero errors fill rows, from the top; every shown value has the "%7.2f %" form.
  for (int k = 0; k < 3; ++k) {
    if (run->ErrNames[k]->text().isEmpty()) continue;
    EXPECT_TRUE(run->ErrValues[k]->text().endsWith(QStringLiteral(" %")));
    EXPECT_EQ(run->ErrValues[k]->text().size(), 9);
  }
  form->AfterRunRefresh();
  EXPECT_TRUE(ResultsAvailable);
  EXPECT_GE(form->Project().LinkAt(ocConduit, 0)->OutFileIndex, 0);
}

TEST_F(SimulFormTest, RejectedInputOpensTheStatusReport) {
  TProject& p = form->Project();
  TNode& j = p.AddNode(ocJunction, "J1");
  TNode& o = p.AddNode(ocOutfall, "O1");
  p.AddLink(ocConduit, "C1", &j, &o).Props.Set(CONDUIT_LENGTH_INDEX, "-10");
  TSimulationForm* run = nullptr;
  Run(run);
  std::unique_ptr<TSimulationForm> owner(run);
  EXPECT_EQ(RunState, runFailed);
  EXPECT_TRUE(run->StatusLabel->text().startsWith(QStringLiteral("La simulación no se realizó.")));
  EXPECT_TRUE(run->ErrorBox->isHidden());
  form->AfterRunRefresh();
  EXPECT_FALSE(ResultsAvailable);
  TStatusForm* status = form->FindChild<TStatusForm>();
  ASSERT_NE(status, nullptr);
  bool errors = false;
  for (int i = 0; i < status->BookmarkList()->count(); ++i)
    errors = errors || status->BookmarkList()->item(i)->text() == QStringLiteral("Mensajes de Error");
  EXPECT_TRUE(errors);
}

TEST_F(SimulFormTest, AStoppedRunSaysItsResultsArePartial) {
  form->OpenProject(NIMB_EXAMPLES "cuenca-urbana.inp");
  // The stop button is pressed as the run starts (the window's first look at
  // its events comes before the first step); with results reported at every
  // routing step, the step taken before the run stops leaves readable results.
  form->Project().Options.Props[REPORT_STEP_INDEX] = "00:00:15";
  CloseResults(form->Project());
  ASSERT_TRUE(MakeRunFiles());
  auto run = std::make_unique<TSimulationForm>(form->Project(), EngineLibrary(), form.get());
  QTimer::singleShot(0, run.get(), [&] { run->StopBtn->click(); });
  run->Execute();
  EXPECT_EQ(RunState, runOk);  // the results of the periods run are readable
  EXPECT_TRUE(run->StatusLabel->text().startsWith(QStringLiteral("La simulación se detuvo antes de completarse.")));
  EXPECT_TRUE(run->StatusLabel->text().contains(QStringLiteral("parciales")));
  EXPECT_FALSE(run->StatusLabel->text().contains(QStringLiteral("éxito")));
}
