// The options dialog, the reporting window and the inflows dialog opened
// from the main window: what they change is undoable, and the next run
// follows it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "Recorder.h"
#include "dialogs/Dinflows.h"
#include "dialogs/Doptions.h"
#include "dialogs/Dreporting.h"
#include "editing/Ueditor.h"
#include "editing/Fproped.h"
#include "editing/PropEdit.h"
#include "editing/Uundo.h"
#include "model/Uglobals.h"
#include "model/Uprefs.h"
#include "model/Uproject.h"
#include "model/Uutils.h"
#include "nimb5api.h"
#include "results/Uoutfile.h"
#include "results/Uoutput.h"
#include "results/Uviewvars.h"
#include "shell/Fmain.h"
#include "shell/Umodal.h"
#include "simulation/Fsimul.h"
#include "test_run.h"

using namespace nimb;

namespace {

constexpr int NODE_TOTAL_INFLOW = 4;

void TypeText(QLineEdit* box, const QString& text) {
  box->selectAll();
  QTest::keyClicks(box, text);
}

struct OptionsRunTest : ::testing::Test {
  void SetUp() override {
    ResetGlobals();
    ResetPrefs();
    dir = test::ScratchFolder();
    setenv("APPDATA", dir.c_str(), 1);
    form = std::make_unique<TMainForm>(dir, TCommandLine{});
    SetUserInterface(&recorder);
    form->NewCommand();
    TempFolder = dir;
    form->OpenProject(NIMB_EXAMPLES "cuenca-urbana.inp");
  }
  void TearDown() override {
    SetModalRunner({});
    CloseResults(form->Project());
    ProjectChanged = false;
    form.reset();
    unsetenv("APPDATA");
  }
  void Run() { test::RunAsTheRunCommand(*form); }
  // The browser's edit command on an options entry.
  void EditOptions(int page) {
    form->Project().CurrentIndex[ocOptions] = page;
    form->OpenEditor(ocOptions);
  }
  // Presses the button of a row of an object in the property editor.
  void Button(int cat, const std::string& id, int row) {
    form->Project().CurrentIndex[cat] = form->Project().Lists[cat].IndexOf(id);
    form->OpenEditor(cat);
    TPropEdit& grid = *form->PropertyEditor()->Grid();
    std::string s = grid.GetProp(row);
    bool modified = false;
    grid.OnButtonClick(row, s, modified);
  }
  // The node's total inflow in the last reporting period.
  float LastTotalInflow(const std::string& id) {
    const TNode* node = form->Project().FindNode(id);
    return GetValue(NODES, NODE_TOTAL_INFLOW, ResultsFile().Header().Nperiods - 1, node);
  }
  std::string dir;
  test::TRecorder recorder;
  std::unique_ptr<TMainForm> form;
};

}  // namespace

TEST_F(OptionsRunTest, EndTimeAndRoutingModelReachTheRun) {
  Run();
  // Six hours in steps of five minutes.
  EXPECT_EQ(ResultsFile().Header().Nperiods, 72);

  SetModalRunner([](QDialog& dialog) {
    auto* options = dynamic_cast<TAnalysisOptionsForm*>(&dialog);
    if (!options) return int(QDialog::Rejected);
    EXPECT_EQ(options->Pages()->currentIndex(), OPTIONS_DATES_PAGE);
    // A clock time without seconds, as the file also takes it.
    TypeText(options->FieldEdit(ofEndTime), QStringLiteral("9:30"));
    options->RoutingChoice()->button(2)->click();
    options->accept();
    return options->result();
  });
  EditOptions(OPTIONS_DATES_PAGE);
  const TProject& p = form->Project();
  EXPECT_EQ(p.Options.Props[END_TIME_INDEX], "09:30:00");
  EXPECT_EQ(p.Options.Props[ROUTING_MODEL_INDEX], "DYNWAVE");
  EXPECT_EQ(p.DefProps[ocOptions].Values[ROUTING_MODEL_INDEX], "DYNWAVE");
  EXPECT_TRUE(ProjectChanged);
  EXPECT_TRUE(ResultsOutOfDate);

  Run();
  EXPECT_EQ(ResultsFile().Header().Nperiods, 114);
  std::string report;
  ASSERT_TRUE(ReadFileBytes(RunReportFile, report));
  EXPECT_NE(report.find("Modelo de cálculo hidráulico ..... DYNWAVE"), std::string::npos);

  // Undone, the options are the file's again.
  form->Editor().History().Undo();
  EXPECT_EQ(p.Options.Props[END_TIME_INDEX], "06:00:00");
  EXPECT_EQ(p.Options.Props[ROUTING_MODEL_INDEX], "KINWAVE");
  EXPECT_EQ(p.DefProps[ocOptions].Values[ROUTING_MODEL_INDEX], "KINWAVE");
}

TEST_F(OptionsRunTest, BadEndDateStoresNothing) {
  const TOptions before = form->Project().Options;
  SetModalRunner([this](QDialog& dialog) {
    auto* options = dynamic_cast<TAnalysisOptionsForm*>(&dialog);
    if (!options) return int(QDialog::Rejected);
    TypeText(options->FieldEdit(ofEndDate), QStringLiteral("6/31/2023"));
    options->accept();
    EXPECT_EQ(recorder.LastText(), "La fecha \"6/31/2023\" de Final del Análisis no es válida.");
    EXPECT_EQ(options->Pages()->currentIndex(), OPTIONS_DATES_PAGE);
    EXPECT_NE(options->result(), QDialog::Accepted);
    options->reject();
    return options->result();
  });
  EditOptions(OPTIONS_GENERAL_PAGE);
  EXPECT_EQ(form->Project().Options.Props, before.Props);
  EXPECT_FALSE(form->Editor().History().CanUndo());
}

TEST_F(OptionsRunTest, DirectInflowOfANodeReachesItsTotalInflow) {
  Run();
  // Hours after the storm almost nothing reaches the head manhole.
  const float before = LastTotalInflow("Pozo1");
  EXPECT_LT(before, 1.0f);

  const TProject& p = form->Project();
  const int index = p.Lists[ocJunction].IndexOf("Pozo1");
  ASSERT_EQ(p.NodeAt(ocJunction, index)->Props[NODE_INFLOWS_INDEX], "NO");
  SetModalRunner([](QDialog& dialog) {
    auto* inflows = dynamic_cast<TInflowsForm*>(&dialog);
    if (!inflows) return int(QDialog::Rejected);
    EXPECT_EQ(inflows->windowTitle(), QStringLiteral("Aportes para el Nudo Pozo1"));
    TypeText(inflows->BaselineEdit(), QStringLiteral("40"));
    inflows->accept();
    return inflows->result();
  });
  Button(ocJunction, "Pozo1", NODE_INFLOWS_INDEX);
  const TNode& node = *p.NodeAt(ocJunction, index);
  EXPECT_EQ(node.DirectInflows, (std::vector<std::string>{"FLOW=\rFLOW\r1.0\r1.0\r40\r"}));
  EXPECT_EQ(node.Props[NODE_INFLOWS_INDEX], "YES");
  EXPECT_EQ(form->PropertyEditor()->Grid()->GetProp(NODE_INFLOWS_INDEX), "YES");
  EXPECT_TRUE(ResultsOutOfDate);

  Run();
  // 40 L/s more, in the project's flow units.
  EXPECT_NEAR(LastTotalInflow("Pozo1") - before, 40.0f, 0.5f);

  form->Editor().History().Undo();
  EXPECT_TRUE(p.NodeAt(ocJunction, index)->DirectInflows.empty());
  EXPECT_EQ(p.NodeAt(ocJunction, index)->Props[NODE_INFLOWS_INDEX], "NO");
}

TEST_F(OptionsRunTest, ReportingWindowChoosesTheNodesOfTheResultsFile) {
  const TProject& p = form->Project();
  form->SelectObject(ocJunction, p.Lists[ocJunction].IndexOf("Pozo3"));
  // The browser's "Informes" entry shows the reporting window.
  EditOptions(5);
  TReportingForm* window = form->findChild<TReportingForm*>();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  window->Pages()->setCurrentIndex(rkNode);
  window->AllBox(rkNode)->click();
  // The node selected before the window opened is added first.
  window->AddButton(rkNode)->click();
  form->SelectObject(ocConduit, 0);
  window->AddButton(rkNode)->click();
  EXPECT_EQ(recorder.LastText(), "Debe seleccionar un nudo.");
  form->SelectObject(ocJunction, p.Lists[ocJunction].IndexOf("Pozo1"));
  window->AddButton(rkNode)->click();
  EXPECT_EQ(p.ReportSelection.Ids[rkNode], (std::vector<std::string>{"Pozo3", "Pozo1"}));

  Run();
  // Reported nodes are numbered in project order, whatever the list's order.
  EXPECT_EQ(ResultsFile().Header().Count[NODES], 2);
  EXPECT_EQ(p.FindNode("Pozo1")->OutFileIndex, 0);
  EXPECT_EQ(p.FindNode("Pozo3")->OutFileIndex, 1);
  EXPECT_LT(p.FindNode("Pozo2")->OutFileIndex, 0);
  EXPECT_EQ(ResultsFile().Header().Count[LINKS], p.CountLinks());

  // Closing the project hides the window; a new one reports every node.
  recorder.Answer(TMsgResult::mrNo);
  form->NewCommand();
  EXPECT_FALSE(window->isVisible());
  EXPECT_TRUE(form->Project().ReportSelection.All[rkNode]);
}
