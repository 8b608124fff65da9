/*
 * Drives the main window through new, open, save, save as, reopen, close and exit, with file
 * dialogs and message boxes answered by test helpers instead of a user. Each test runs in a
 * scratch folder that APPDATA points at, so settings, recent files and tool lists are written
 * there. The fixture replaces the form's own user interface with the recorder only after the form
 * is built, then starts from a new project. Window-layout tests check the caption, the map's fill
 * of the workspace, and the status report's size.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <filesystem>
#include <fstream>

#include "Recorder.h"
#include "inputfile/Uimport.h"
#include "model/Uglobals.h"
#include "model/Uprefs.h"
#include "model/Uutils.h"
#include "results/Uoutput.h"
#include "map/Fmap.h"
#include "shell/Fmain.h"
#include "shell/Ufiledlg.h"
#include "shell/Ulifecycle.h"
#include "simulation/Fsimul.h"
#include "simulation/Fstatus.h"
#include "test_filedialogs.h"
#include "nimb5api.h"

using namespace nimb;

namespace {

struct LifecycleTest : ::testing::Test {
  void SetUp() override {
    ResetGlobals();
    ResetPrefs();
    dir = test::ScratchFolder();
    // The settings folder is derived from APPDATA, so each test writes its ini files inside its
    // own scratch folder.
    setenv("APPDATA", dir.c_str(), 1);
    SetFileDialogs(&dialogs);
    form = std::make_unique<TMainForm>(dir, TCommandLine{});
    SetUserInterface(&recorder);  // the form installed its own; the test answers instead
    form->NewCommand();
  }
  void TearDown() override {
    // Cleared before the form is destroyed, so the form is torn down with no unsaved changes
    // pending. The file dialogs are unhooked only after the form that uses them is gone.
    ProjectChanged = false;
    form.reset();
    SetFileDialogs(nullptr);
    unsetenv("APPDATA");
  }
  // Copies the sample project into the scratch folder, so a test may change or delete it freely.
  // Overwriting lets a rerun reuse the same name.
  std::string CopySample() {
    std::string file = dir + "cuenca.inp";
    std::filesystem::copy_file(NIMB_EXAMPLES "cuenca-urbana.inp", file,
                               std::filesystem::copy_options::overwrite_existing);
    return file;
  }
  std::string dir;
  test::TAnsweringDialogs dialogs;
  test::TRecorder recorder;
  std::unique_ptr<TMainForm> form;
};

}  // namespace

// With unsaved changes, New asks whether to save. Cancel keeps the project, its file name and its
// caption. No discards the project and leaves its file first in the recent list.
TEST_F(LifecycleTest, NewAsksAndCancelKeepsTheProject) {
  std::string file = CopySample();
  form->OpenProject(file);
  int junctions = form->Project().Lists[ocJunction].Count();
  ASSERT_GT(junctions, 0);
  MarkProjectChanged();
  recorder.Answer(TMsgResult::mrCancel);
  form->NewCommand();
  EXPECT_EQ(recorder.LastText(), "¿Desea guardar cambios para este proyecto?");
  EXPECT_EQ(form->Project().Lists[ocJunction].Count(), junctions);
  EXPECT_EQ(ProjectFile, file);
  EXPECT_EQ(form->windowTitle(), QStringLiteral("NIMB 5 vE - cuenca.inp"));
  recorder.Answer(TMsgResult::mrNo);
  form->NewCommand();
  EXPECT_EQ(form->Project().Lists[ocJunction].Count(), 0);
  EXPECT_EQ(form->windowTitle(), QStringLiteral("NIMB 5 vE"));
  EXPECT_EQ(RecentFiles[0], file);
}

// A project built in memory, with two nodes, a conduit, a comment and a length, is saved under a
// name typed without an extension. It gains ".inp" and a "plan.ini" beside it, and reading the
// file back gives the same objects and values.
TEST_F(LifecycleTest, SaveAsOfANewProjectReadsBackTheSame) {
  TProject& p = form->Project();
  TNode& a = p.AddNode(ocJunction, "Pozo1");
  a.X = 10;
  a.Y = 20;
  a.Props.Set(COMMENT_INDEX, "Pozo de cabecera");
  TNode& b = p.AddNode(ocOutfall, "Salida");
  b.X = 30;
  b.Y = 5;
  p.AddLink(ocConduit, "Tubo1", &a, &b).Props.Set(CONDUIT_LENGTH_INDEX, "120");
  MarkProjectChanged();
  // Next is the file name the answering dialogs hand back to the next file request. LastRequest
  // keeps the title and filter of the request that was made.
  dialogs.Next = QString::fromStdString(dir + "plan");
  form->SaveAsCommand();
  EXPECT_EQ(dialogs.LastRequest.Title, QStringLiteral("Guardar proyecto como"));
  EXPECT_EQ(dialogs.LastRequest.FileName, QStringLiteral("*.inp"));
  EXPECT_EQ(ProjectFile, dir + "plan.inp");
  EXPECT_FALSE(ProjectChanged);
  EXPECT_TRUE(std::filesystem::exists(dir + "plan.ini"));

  TProject back;
  TReadReport report;
  ASSERT_TRUE(ReadInputFile(back, dir + "plan.inp", report));
  EXPECT_TRUE(report.ErrorLines.empty());
  ASSERT_EQ(back.Lists[ocConduit].Count(), 1);
  EXPECT_EQ(back.LinkAt(ocConduit, 0)->FromNode->ID, "Pozo1");
  EXPECT_EQ(back.LinkAt(ocConduit, 0)->Props[CONDUIT_LENGTH_INDEX], "120");
  EXPECT_EQ(back.NodeAt(ocJunction, 0)->Props[COMMENT_INDEX], "Pozo de cabecera");
  EXPECT_DOUBLE_EQ(back.NodeAt(ocOutfall, 0)->X, 30);
}

// A project opened read-only is not written by Save: a message points to Save As, and the file's
// write time does not change.
TEST_F(LifecycleTest, ReadOnlyProjectRefusesSave) {
  std::string file = CopySample();
  dialogs.Next = QString::fromStdString(file);
  dialogs.ReadOnly = true;
  form->OpenCommand();
  EXPECT_EQ(dialogs.LastRequest.Title, QStringLiteral("Abrir un proyecto"));
  EXPECT_TRUE(ProjectReadOnly);
  auto before = std::filesystem::last_write_time(file);
  form->SaveCommand();
  EXPECT_EQ(recorder.LastText(),
            "cuenca.inp es de solo lectura.\nUse la opción Archivo >> Guardar Como para guardarlo con un nombre distinto.");
  EXPECT_EQ(std::filesystem::last_write_time(file), before);
  // Save As under another name clears the read-only state.
  dialogs.Next = QString::fromStdString(dir + "copia.inp");
  form->SaveAsCommand();
  EXPECT_FALSE(ProjectReadOnly);
  EXPECT_EQ(ProjectFile, dir + "copia.inp");
}

TEST_F(LifecycleTest, ReopenOfAVanishedFile) {
  std::string file = CopySample();
  form->OpenProject(file);
  form->NewCommand();
  std::filesystem::remove(file);
  // Cleared so the message checked below comes from the reopen alone. Entry 0 of the recent list
  // is the file, placed there by NewCommand.
  recorder.Messages.clear();
  form->ReopenCommand(0);
  EXPECT_EQ(recorder.LastText(), "El archivo de datos no existe.");
  EXPECT_EQ(recorder.Messages[0].Kind, TMsgKind::mtInformation);
}

// The file has data before any section header and cannot be read. An error is shown, and the form
// falls back to a fresh project with no file name and the six option entries of a new one.
TEST_F(LifecycleTest, AFileThatCannotBeReadLeavesANewProject) {
  std::ofstream(dir + "malo.inp") << "J1 1 2 3\n[JUNCTIONS]\n";
  form->OpenProject(dir + "malo.inp");
  EXPECT_EQ(recorder.Messages.back().Kind, TMsgKind::mtError);
  EXPECT_EQ(ProjectFile, "");
  EXPECT_EQ(form->Project().Lists[ocJunction].Count(), 0);
  EXPECT_EQ(form->Project().Lists[ocOptions].Count(), 6);
}

TEST_F(LifecycleTest, KeptResultsComeBackOnReopening) {
  std::string file = CopySample();
  form->OpenProject(file);
  {
    TSimulationForm run(form->Project(), EngineLibrary(), form.get());
    ASSERT_TRUE(MakeRunFiles());
    run.Execute();
    ASSERT_EQ(RunState, runOk) << "the sample project must run";
  }
  form->AfterRunRefresh();
  ASSERT_TRUE(ResultsAvailable);
  // Closing asks only about the results; keeping them moves them beside the project.
  recorder.Answer(TMsgResult::mrYes);
  form->NewCommand();
  EXPECT_EQ(recorder.LastText(), "¿Desea guardar los resultados de la simulación?");
  EXPECT_TRUE(std::filesystem::exists(dir + "cuenca.out"));
  EXPECT_TRUE(std::filesystem::exists(dir + "cuenca.rpt"));
  EXPECT_FALSE(ResultsAvailable);

  form->OpenProject(file);
  EXPECT_TRUE(ResultsAvailable);
  EXPECT_TRUE(ResultsSaved);
  EXPECT_FALSE(ResultsOutOfDate);
  EXPECT_GE(form->Project().NodeAt(ocJunction, 0)->OutFileIndex, 0);

  // A damaged kept results file is not taken up.
  form->NewCommand();
  // Truncated to 100 bytes, the kept output file is refused on the next open, and no results are
  // taken up.
  std::filesystem::resize_file(dir + "cuenca.out", 100);
  form->OpenProject(file);
  EXPECT_FALSE(ResultsAvailable);
  EXPECT_FALSE(ResultsSaved);
}

TEST_F(LifecycleTest, ExitAsksAndCancelKeepsTheWindowOpen) {
  form->show();
  MarkProjectChanged();
  recorder.Answer(TMsgResult::mrCancel);
  // close() returns false when the save question is cancelled, so the window stays up.
  EXPECT_FALSE(form->close());
  EXPECT_EQ(recorder.LastText(), "¿Desea guardar cambios para este proyecto?");
  EXPECT_TRUE(form->isVisible());
  recorder.Answer(TMsgResult::mrNo);
  EXPECT_TRUE(form->close());
}

// Closing writes the settings file. Prefs are reset and the recent list emptied before the next
// form is built, so the recent file, the backup flag and the window geometry can only come from
// that file.
TEST_F(LifecycleTest, RecentFilesAndPlacementOutliveTheProgram) {
  std::string file = CopySample();
  form->OpenProject(file);
  form->setGeometry(30, 40, 600, 400);
  AutoBackup = true;
  ASSERT_TRUE(form->close());
  EXPECT_TRUE(FileExists(SettingsFolder + "NIMB5vE.ini"));

  // The next start of the program.
  ResetPrefs();
  RecentFiles = {};
  form = std::make_unique<TMainForm>(dir, TCommandLine{});
  EXPECT_EQ(RecentFiles[0], file);
  EXPECT_TRUE(AutoBackup);
  EXPECT_EQ(form->geometry(), QRect(30, 40, 600, 400));
}

namespace {
// Notes the main window's caption whenever a message box shows.
struct TCaptionAtMessage final : TUserInterface {
  const QWidget* Window = nullptr;
  std::vector<QString> Captions;
  // Reads Window on every message, so Window must be set before any message is shown. Answering OK
  // lets the failed open go on to its end.
  TMsgResult MessageBox(TMsgKind, const std::string&, TMsgButtons) override {
    Captions.push_back(Window->windowTitle());
    return TMsgResult::mrOk;
  }
  void SetBusyCursor(bool) override {}
  void ShowProgress(int) override {}
  void SetStatusText(const std::string&) override {}
  void ProcessEvents() override {}
};
}  // namespace

// At the moment the read error is shown, the caption already lacks the bad file's name. Afterwards
// it is the bare program title of a new project, not the earlier good file's.
TEST_F(LifecycleTest, AFailedOpenNeverNamesTheFileInTheCaption) {
  std::string good = CopySample();
  form->OpenProject(good);
  ASSERT_EQ(form->windowTitle(), QStringLiteral("NIMB 5 vE - cuenca.inp"));
  std::ofstream(dir + "malo.inp") << "J1 1 2 3\n[JUNCTIONS]\n";
  TCaptionAtMessage captions;
  captions.Window = form.get();
  SetUserInterface(&captions);
  form->OpenProject(dir + "malo.inp");
  SetUserInterface(&recorder);
  ASSERT_EQ(captions.Captions.size(), 1u);
  EXPECT_FALSE(captions.Captions[0].contains(QStringLiteral("malo"))) << captions.Captions[0].toStdString();
  EXPECT_EQ(form->windowTitle(), QStringLiteral("NIMB 5 vE"));
}

// With no report file, ShowStatusReport returns null, says so, and opens no status window.
TEST_F(LifecycleTest, StatusReportBeforeAnyRunSaysThereIsNone) {
  RunReportFile.clear();
  EXPECT_EQ(form->ShowStatusReport(), nullptr);
  EXPECT_EQ(recorder.LastText(), "No hay ningún archivo de informe que presentar.");
  EXPECT_EQ(form->FindChild<TStatusForm>(), nullptr);
}

// Maximising or restoring MDI child windows must leave the caption as the program name and project
// file.
TEST_F(LifecycleTest, CaptionStaysTheProgramsWithMaximisedChildren) {
  form->OpenProject(CopySample());
  form->show();
  QApplication::processEvents();
  for (const char* title : {"Uno", "Dos"}) {
    auto* child = new QWidget;
    child->setWindowTitle(QString::fromUtf8(title));
    QMdiSubWindow* sub = form->MdiArea()->addSubWindow(child);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->showMaximized();
    QApplication::processEvents();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("NIMB 5 vE - cuenca.inp")) << title;
  }
  form->MdiArea()->activeSubWindow()->showNormal();
  QApplication::processEvents();
  EXPECT_EQ(form->windowTitle(), QStringLiteral("NIMB 5 vE - cuenca.inp"));
  form->NewCommand();
  EXPECT_EQ(form->windowTitle(), QStringLiteral("NIMB 5 vE"));
}

// The map subwindow tracks the MDI viewport as the main window resizes, until the user gives it a
// size of its own. A status report opened on a 1400 × 900 window must fit inside the workspace. It
// must show its widest line without sideways scrolling, and every bookmark name must fit in the
// list's width.
TEST_F(LifecycleTest, WindowsOpenAtReadableSizesWithinTheWorkspace) {
  form->resize(1200, 800);
  form->show();
  QApplication::processEvents();
  QMdiArea* area = form->MdiArea();
  // The map fills the workspace and follows it until the user sizes it.
  QMdiSubWindow* map = qobject_cast<QMdiSubWindow*>(form->MapWindow()->parentWidget());
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->windowTitle(), QStringLiteral("Mapa del Área de Estudio"));
  EXPECT_EQ(map->geometry(), area->viewport()->rect());
  form->resize(1000, 700);
  QApplication::processEvents();
  EXPECT_EQ(map->geometry(), area->viewport()->rect());
  map->resize(300, 200);
  form->resize(1100, 750);
  QApplication::processEvents();
  EXPECT_EQ(map->size(), QSize(300, 200));

  // On a workspace as wide as a common screen's, the status report shows
  // its widest line and every bookmark name whole.
  form->resize(1400, 900);
  std::string report = dir + "informe.rpt";
  std::ofstream(report) << "  Resumen de Elementos\n  Resumen de Caudal en Líneas\n  Cargas\n"
                        << "  " << std::string(104, '-') << "\n";
  RunReportFile = report;
  TStatusForm* status = form->ShowStatusReport();
  ASSERT_NE(status, nullptr);
  QApplication::processEvents();
  EXPECT_TRUE(area->viewport()->rect().contains(status->parentWidget()->geometry()));
  QPlainTextEdit* viewer = status->Viewer();
  EXPECT_FALSE(viewer->horizontalScrollBar()->isVisible()) << "no sideways scrolling";
  const QListWidget* marks = status->BookmarkList();
  for (int i = 0; i < marks->count(); ++i)
    EXPECT_LE(marks->fontMetrics().horizontalAdvance(marks->item(i)->text()), marks->viewport()->width());
  // Cleared so later tests find no report file.
  RunReportFile.clear();
}
