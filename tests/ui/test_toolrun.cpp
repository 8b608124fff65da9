// Running external tools from the main window: the project written first,
// arguments passed without a shell, the project and results taken up
// afterwards, and the warnings of tools that cannot run.
#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>
#include <fstream>

#include "Recorder.h"
#include "model/Uglobals.h"
#include "model/Uprefs.h"
#include "model/Uproject.h"
#include "model/Uutils.h"
#include "results/Uoutput.h"
#include "shell/Fmain.h"
#include "shell/Umodal.h"
#include "shell/Utools.h"
#include "simulation/Fsimul.h"

using namespace nimb;

namespace {

struct ToolRunTest : ::testing::Test {
  void SetUp() override {
    ResetGlobals();
    ResetPrefs();
    dir = test::ScratchFolder();
    setenv("APPDATA", dir.c_str(), 1);
    form = std::make_unique<TMainForm>(dir, TCommandLine{});
    // On screen, as when a user runs a tool: the first project has started.
    form->show();
    QApplication::processEvents();
    SetUserInterface(&recorder);
    TempFolder = dir;
    project = dir + "cuenca.inp";
    std::filesystem::copy_file(NIMB_EXAMPLES "cuenca-urbana.inp", project,
                               std::filesystem::copy_options::overwrite_existing);
    form->OpenProject(project);
    ProjectChanged = false;
  }
  void TearDown() override {
    ToolList.clear();
    SetModalRunner(nullptr);
    ProjectChanged = false;
    form.reset();
    unsetenv("APPDATA");
  }
  // A shell script the tool runs: /bin/sh with the script and the parameters.
  void AddScriptTool(const std::string& name, const std::string& script, const std::string& params, bool update) {
    const std::string file = dir + name + ".sh";
    std::ofstream(file) << script;
    ToolList.push_back({name, "/bin/sh", "$PROJDIR", "\"" + file + "\" " + params, update, update});
  }
  std::string dir;
  std::string project;
  test::TRecorder recorder;
  std::unique_ptr<TMainForm> form;
};

}  // namespace

TEST_F(ToolRunTest, ToolThatRewritesTheInputFileReloadsTheProject) {
  AddScriptTool("Añadir nudo", "sed -i '/^\\[JUNCTIONS\\]/a JTOOL 12.5 3 0 0 0' \"$1\"\n", "$INPFILE", true);
  ASSERT_EQ(form->Project().FindNode("JTOOL"), nullptr);
  EXPECT_TRUE(form->RunToolCommand(QStringLiteral("&Añadir nudo")));
  EXPECT_TRUE(recorder.Messages.empty()) << recorder.LastText();
  EXPECT_NE(form->Project().FindNode("JTOOL"), nullptr);
  EXPECT_TRUE(ProjectChanged);
  // The project file itself is untouched until it is saved.
  std::string saved;
  ASSERT_TRUE(ReadFileBytes(project, saved));
  EXPECT_EQ(saved.find("JTOOL"), std::string::npos);
}

TEST_F(ToolRunTest, ToolThatLeavesTheInputFileChangesNothingButStillGetsAFreshFile) {
  AddScriptTool("Mirar", "test -s \"$1\" && echo \"$1\" > \"$2\"\n", "$INPFILE \"$PROJDIR/visto.txt\"", true);
  const int nodes = form->Project().Lists[ocJunction].Count();
  ASSERT_TRUE(form->RunToolCommand(QStringLiteral("Mirar")));
  EXPECT_FALSE(ProjectChanged);
  EXPECT_EQ(form->Project().Lists[ocJunction].Count(), nodes);
  const std::string first = RunInputFile;
  std::string seen;
  ASSERT_TRUE(ReadFileBytes(dir + "visto.txt", seen));
  EXPECT_EQ(seen, first + "\n");

  // A tool that never names the input file still causes a new one.
  AddScriptTool("Nada", "exit 0\n", "", true);
  ASSERT_TRUE(form->RunToolCommand(QStringLiteral("Nada")));
  EXPECT_NE(RunInputFile, first);
  EXPECT_FALSE(FileExists(first));
  EXPECT_GT(FileSize(RunInputFile), 0);
}

TEST_F(ToolRunTest, ArgumentsNeverGoThroughAShell) {
  const std::string marker = dir + "inyectado";
  ToolList.push_back({"Eco", "/bin/echo", "", "hola ; touch " + marker + " $(touch " + marker + ")", true, false});
  ASSERT_TRUE(form->RunToolCommand(QStringLiteral("Eco")));
  EXPECT_FALSE(FileExists(marker));
  EXPECT_TRUE(recorder.Messages.empty());
}

TEST_F(ToolRunTest, WarningsForUnknownToolsAndProgramsThatCannotStart) {
  EXPECT_FALSE(form->RunToolCommand(QStringLiteral("&Fantasma")));
  EXPECT_TRUE(recorder.Said("Fantasma es una herramienta no registrada."));
  ToolList.push_back({"Rota", dir + "no-existe", "", "", true, true});
  EXPECT_FALSE(form->RunToolCommand(QStringLiteral("Rota")));
  EXPECT_TRUE(recorder.Said("No se puede ejecutar Rota"));
  // A tool that is not waited for fails the same way.
  ToolList.back().Disable = false;
  EXPECT_FALSE(form->RunToolCommand(QStringLiteral("Rota")));
  EXPECT_EQ(recorder.Messages.size(), 3u);
}

TEST_F(ToolRunTest, ToolNamingTheResultsFileTakesTheResultsUpAgain) {
  SetModalRunner([](QDialog& d) {
    auto& run = dynamic_cast<TSimulationForm&>(d);
    run.Execute();
    return static_cast<int>(QDialog::Accepted);
  });
  form->RunSimulation();
  ASSERT_TRUE(ResultsAvailable);
  CloseResults(form->Project());
  ResultsAvailable = false;
  AddScriptTool("Resultados", "test -s \"$1\"\n", "$OUTFILE", true);
  ASSERT_TRUE(form->RunToolCommand(QStringLiteral("Resultados")));
  EXPECT_EQ(RunState, runOk);
  EXPECT_TRUE(ResultsAvailable);
  EXPECT_FALSE(ProjectChanged);
  EXPECT_GE(form->Project().LinkAt(ocConduit, 0)->OutFileIndex, 0);
}
