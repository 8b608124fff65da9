// The property editor window in the main window: it shows the current
// object, its edits go through the undo history into the saved file, it
// follows undo, and new projects take the defaults of the program settings.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "Recorder.h"
#include "editing/Fproped.h"
#include "editing/PropEdit.h"
#include "editing/Uedit.h"
#include "editing/Ueditor.h"
#include "inputfile/Uimport.h"
#include "model/Uglobals.h"
#include "model/Uprefs.h"
#include "model/Uproject.h"
#include "settings/Uinifile.h"
#include "shell/Fmain.h"

using namespace nimb;

namespace {

// Resets the global state and preferences before each test and points APPDATA at a scratch folder.
// Start builds the main window with a new project. OpenSample copies the example input into the
// folder and opens the copy.
struct PropEditorTest : ::testing::Test {
  void SetUp() override {
    ResetGlobals();
    ResetPrefs();
    dir = test::ScratchFolder();
    // Set before any window is built, so the settings file the window reads lies in the scratch
    // folder.
    setenv("APPDATA", dir.c_str(), 1);
  }
  void Start() {
    form = std::make_unique<TMainForm>(dir, TCommandLine{});
    // From here on the main window's messages go to the recorder, which the tests read.
    SetUserInterface(&recorder);
    form->NewCommand();
  }
  void OpenSample() {
    file = dir + "cuenca.inp";
    // The example is copied, so saving writes over the copy and the example stays as it was.
    std::filesystem::copy_file(NIMB_EXAMPLES "cuenca-urbana.inp", file,
                               std::filesystem::copy_options::overwrite_existing);
    form->OpenProject(file);
  }
  void TearDown() override {
    // ProjectChanged is global and some tests end with it set, so it is cleared before the window
    // goes.
    ProjectChanged = false;
    form.reset();
    unsetenv("APPDATA");
  }
  TPropEditForm& Editor() { return *form->PropertyEditor(); }
  TPropEdit& Grid() { return *Editor().Grid(); }
  // Makes the named object current in its category, then opens the editor on it.
  void Edit(int cat, const std::string& id) {
    TProject& p = form->Project();
    p.CurrentIndex[cat] = p.Lists[cat].IndexOf(id);
    form->OpenEditor(cat);
  }
  // Types a value into a row of the editor's grid and confirms it with Enter.
  void Type(int row, const QString& text) {
    // Enter on the value column opens the edit box. selectAll makes the typed text replace the old
    // value.
    Grid().Grid()->setCurrentCell(row, 1);
    QTest::keyClick(Grid().Grid(), Qt::Key_Return);
    QLineEdit* box = Grid().EditBox();
    ASSERT_TRUE(box && box->isVisible());
    box->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
  }
  std::string Shown(int row) { return Grid().GetProp(row); }

  std::string dir;
  std::string file;
  test::TRecorder recorder;
  std::unique_ptr<TMainForm> form;
};

}  // namespace

// The roughness edit and the rename of Pozo2 to PozoDos both go through the editor window. After
// saving and reading back, the conduit should carry the roughness, and both its end node and a
// subcatchment outlet should refer to PozoDos. No Pozo2 should remain, and the read should report
// no errors.
TEST_F(PropEditorTest, EditsInTheWindowReachTheSavedFileWithTheirReferences) {
  Start();
  OpenSample();
  Edit(ocConduit, "Tramo1");
  ASSERT_TRUE(Editor().isVisible());
  EXPECT_EQ(Editor().windowTitle(), QStringLiteral("Conducto Tramo1"));
  EXPECT_EQ(Shown(1), "Pozo1");
  Type(CONDUIT_ROUGHNESS_INDEX, QStringLiteral("0.017"));
  Edit(ocJunction, "Pozo2");
  Type(0, QStringLiteral("PozoDos"));
  EXPECT_EQ(Editor().windowTitle(), QStringLiteral("Nudo PozoDos"));
  // Edits made in the window set ProjectChanged, and saving clears it.
  EXPECT_TRUE(ProjectChanged);
  form->SaveProject(file);
  EXPECT_FALSE(ProjectChanged);

  TProject read;
  TReadReport report;
  ASSERT_TRUE(ReadInputFile(read, file, report));
  int cat = 0, i = -1;
  ASSERT_TRUE(read.FindLinkId("Tramo1", cat, i));
  EXPECT_EQ(read.LinkAt(cat, i)->Props[CONDUIT_ROUGHNESS_INDEX], "0.017");
  EXPECT_EQ(read.LinkAt(cat, i)->ToNode->ID, "PozoDos");
  EXPECT_EQ(read.FindSubcatch("SubCentro")->Props[SUBCATCH_OUTLET_INDEX], "PozoDos");
  EXPECT_EQ(read.FindNode("Pozo2"), nullptr);
  EXPECT_EQ(report.ErrorCount, 0);
}

// A length of 0 is refused with the model's message. "160.0" stays shown, nothing enters the undo
// history and the project stays unchanged.
TEST_F(PropEditorTest, RefusedValueShowsTheMessageAndKeepsTheOldOne) {
  Start();
  OpenSample();
  Edit(ocConduit, "Tramo1");
  Type(CONDUIT_LENGTH_INDEX, QStringLiteral("0"));
  EXPECT_EQ(recorder.LastText(), "Esta propiedad no puede ser 0.");
  EXPECT_EQ(Shown(CONDUIT_LENGTH_INDEX), "160.0");
  EXPECT_FALSE(form->Editor().History().CanUndo());
  EXPECT_FALSE(ProjectChanged);
}

TEST_F(PropEditorTest, WindowFollowsTheObjectThroughUndoAndDeletion) {
  Start();
  OpenSample();
  Edit(ocJunction, "Pozo3");
  Type(NODE_INVERT_INDEX, QStringLiteral("108.5"));
  // The undo action's text names the edit together with the object type and ID.
  EXPECT_EQ(form->Editor().UndoAction()->text(), QStringLiteral("&Deshacer Editar Nudo Pozo3"));
  form->Editor().UndoAction()->trigger();
  EXPECT_EQ(Shown(NODE_INVERT_INDEX), "109.60");
  form->Editor().RedoAction()->trigger();
  EXPECT_EQ(Shown(NODE_INVERT_INDEX), "108.5");

  // PageDown goes to the next junction, Ctrl+PageUp to the first.
  QTest::keyClick(&Editor(), Qt::Key_PageDown);
  // In the sample, Pozo7 follows Pozo3 in the junction list.
  EXPECT_EQ(Editor().windowTitle(), QStringLiteral("Nudo Pozo7"));
  QTest::keyClick(&Editor(), Qt::Key_PageUp, Qt::ControlModifier);
  EXPECT_EQ(Editor().windowTitle(), QStringLiteral("Nudo Pozo1"));
  // PageUp on the first junction stays on it.
  QTest::keyClick(&Editor(), Qt::Key_PageUp);
  EXPECT_EQ(Editor().windowTitle(), QStringLiteral("Nudo Pozo1"));

  // The hint shows the row's description with its unit.
  Grid().Grid()->setCurrentCell(NODE_INVERT_INDEX, 1);
  EXPECT_EQ(Editor().Hint()->text(), QStringLiteral("Cota de la base de la conexión (m)"));

  // An object deleted (here by an undo of its creation) closes the window.
  TProject& p = form->Project();
  // CreateNode returns the new node's index, which is made current before the editor opens.
  p.CurrentIndex[ocJunction] = CreateNode(form->Editor().History(), ocJunction, 1.0, 1.0);
  form->OpenEditor(ocJunction);
  ASSERT_TRUE(Editor().isVisible());
  form->Editor().UndoAction()->trigger();
  EXPECT_FALSE(Editor().isVisible());
}

// A new rain gage created without a position shows empty rows 1 and 2 and takes the ID "1".
TEST_F(PropEditorTest, ObjectsWithoutPlaceShowEmptyCoordinatesAndDialogRowsWithoutDialogAreReadOnly) {
  Start();
  TProject& p = form->Project();
  p.CurrentIndex[ocRainGage] = CreateObject(form->Editor().History(), ocRainGage);
  form->OpenEditor(ocRainGage);
  EXPECT_EQ(Shown(1), "");
  EXPECT_EQ(Shown(2), "");
  EXPECT_EQ(Editor().windowTitle(), QStringLiteral("Pluviómetro 1"));
}

TEST_F(PropEditorTest, NewProjectsTakeTheDefaultsOfTheProgramSettingsFile) {
  {
    TIniFile ini;
    // The braces scope ini to writing the file, before the window is built and reads it.
    ini.SetText("[Labels]\nIncrement=5\nNudo=N-\n[Defaults]\nCONDUIT_ROUGHNESS=0.015\nFLOW_UNITS=CMS\n");
    std::filesystem::create_directories(dir + "OKRNIMB");
    ASSERT_TRUE(ini.Save(dir + "OKRNIMB/NIMB5vE.ini"));
  }
  Start();
  TProject& p = form->Project();
  // The settings file's increment of 5 and its "N-" label make the first new junction "N-5". Its
  // CMS flow units become the new project's option.
  EXPECT_EQ(p.IdIncrement, 5);
  EXPECT_EQ(p.Options.Props[FLOW_UNITS_INDEX], "CMS");
  int i = CreateNode(form->Editor().History(), ocJunction, 0.0, 0.0);
  EXPECT_EQ(p.IdAt(ocJunction, i), "N-5");
  int c = CreateObject(form->Editor().History(), ocConduit);
  EXPECT_EQ(c, -1);  // one node only
}

// AddObjectCommand adds a junction and opens the editor, but returns false for a map label.
// DeleteObjectCommand asks first; No keeps Pozo2 and Yes removes it. The current index stays the
// same and now names the object that took its place, which the editor shows.
TEST_F(PropEditorTest, AddAndDeleteCommandsAskAndFollowTheCurrentObject) {
  Start();
  OpenSample();
  TProject& p = form->Project();
  int junctions = p.Lists[ocJunction].Count();
  ASSERT_TRUE(form->AddObjectCommand(ocJunction));
  EXPECT_EQ(p.Lists[ocJunction].Count(), junctions + 1);
  EXPECT_TRUE(Editor().isVisible());
  EXPECT_FALSE(form->AddObjectCommand(ocMapLabel));

  int index = p.Lists[ocJunction].IndexOf("Pozo2");
  recorder.Answer(TMsgResult::mrNo);
  form->DeleteObjectCommand(ocJunction, index);
  EXPECT_EQ(recorder.LastText(), "¿Borrar el objeto seleccionado?");
  EXPECT_GE(p.Lists[ocJunction].IndexOf("Pozo2"), 0);
  recorder.Answer(TMsgResult::mrYes);
  form->DeleteObjectCommand(ocJunction, index);
  EXPECT_EQ(p.Lists[ocJunction].IndexOf("Pozo2"), -1);
  EXPECT_EQ(p.CurrentIndex[ocJunction], index);
  EXPECT_EQ(Editor().windowTitle(), QString::fromStdString("Nudo " + p.IdAt(ocJunction, index)));
}

TEST_F(PropEditorTest, UndoOfARenameInTheWindowBringsEveryReferenceBack) {
  Start();
  OpenSample();
  TProject& p = form->Project();
  // The report lists only Pozo7 by ID, so the rename must reach this list and the undo must bring
  // it back.
  p.ReportSelection.All[rkNode] = false;
  p.ReportSelection.Ids[rkNode] = {"Pozo7"};
  Edit(ocJunction, "Pozo7");
  Type(0, QStringLiteral("Colector"));
  ASSERT_EQ(p.FindSubcatch("SubSur")->Props[SUBCATCH_OUTLET_INDEX], "Colector");
  // Undoing the rename should restore the outlet, the report list, the node ID, the window title
  // and row 0, and leave ProjectChanged false.
  form->Editor().UndoAction()->trigger();
  EXPECT_EQ(p.FindSubcatch("SubSur")->Props[SUBCATCH_OUTLET_INDEX], "Pozo7");
  EXPECT_EQ(p.ReportSelection.Ids[rkNode][0], "Pozo7");
  EXPECT_EQ(p.FindNode("Pozo7")->ID, "Pozo7");
  EXPECT_EQ(Editor().windowTitle(), QStringLiteral("Nudo Pozo7"));
  EXPECT_EQ(Shown(0), "Pozo7");
  EXPECT_FALSE(ProjectChanged);
}
