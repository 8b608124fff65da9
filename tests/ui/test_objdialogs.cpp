// The dialogs behind the property editor's rows and the browser's edit
// command, answered by the tests through the modal-dialog seam: what they
// give back becomes one undoable edit of the project.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QComboBox>
#include <QTableWidget>
#include <QTest>
#include <filesystem>

#include "Recorder.h"
#include "dialogs/Dnotes.h"
#include "dialogs/Dtseries.h"
#include "dialogs/Dxsect.h"
#include "dialogs/GridEdit.h"
#include "dialogs/NumEdit.h"
#include "editing/Fproped.h"
#include "editing/PropEdit.h"
#include "editing/Ueditor.h"
#include "model/Uglobals.h"
#include "model/Uprefs.h"
#include "model/Uproject.h"
#include "shell/Fmain.h"
#include "shell/Umodal.h"

#include <QPlainTextEdit>

using namespace nimb;

namespace {

struct ObjectDialogTest : ::testing::Test {
  void SetUp() override {
    ResetGlobals();
    ResetPrefs();
    dir = test::ScratchFolder();
    setenv("APPDATA", dir.c_str(), 1);
    form = std::make_unique<TMainForm>(dir, TCommandLine{});
    SetUserInterface(&recorder);
    form->NewCommand();
    std::string file = dir + "cuenca.inp";
    std::filesystem::copy_file(NIMB_EXAMPLES "cuenca-urbana.inp", file,
                               std::filesystem::copy_options::overwrite_existing);
    form->OpenProject(file);
  }
  void TearDown() override {
    SetModalRunner({});
    ProjectChanged = false;
    form.reset();
    unsetenv("APPDATA");
  }
  TProject& Project() { return form->Project(); }
  void Edit(int cat, const std::string& id) {
    Project().CurrentIndex[cat] = Project().Lists[cat].IndexOf(id);
    form->OpenEditor(cat);
  }
  // Presses the button of a row of the property editor.
  void Button(int row) {
    TPropEdit& grid = *form->PropertyEditor()->Grid();
    std::string s = grid.GetProp(row);
    bool modified = false;
    grid.OnButtonClick(row, s, modified);
    bool valid = true;
    std::string message;
    if (s != grid.GetProp(row)) grid.OnValidate(row, s, message, valid);
  }

  std::string dir;
  test::TRecorder recorder;
  std::unique_ptr<TMainForm> form;
};

}  // namespace

TEST_F(ObjectDialogTest, ConduitShapeFromTheCrossSectionDialogIsOneUndoableEdit) {
  Edit(ocConduit, "Tramo1");
  SetModalRunner([](QDialog& dialog) {
    auto* xsect = dynamic_cast<TXsectionForm*>(&dialog);
    if (!xsect) return int(QDialog::Rejected);
    // As a user would: choose the shape, then type the dimensions.
    xsect->ShapeBox()->setCurrentIndex(XS_RECT_CLOSED);
    emit xsect->ShapeBox()->activated(XS_RECT_CLOSED);
    for (auto [box, text] : {std::pair{0, "1.5"}, std::pair{1, "2"}}) {
      xsect->ParamEdit(box)->selectAll();
      QTest::keyClicks(xsect->ParamEdit(box), QString::fromUtf8(text));
    }
    xsect->accept();
    return xsect->result();
  });
  Button(CONDUIT_SHAPE_INDEX);
  TLink* link = Project().LinkAt(ocConduit, Project().Lists[ocConduit].IndexOf("Tramo1"));
  EXPECT_EQ(link->Props[CONDUIT_SHAPE_INDEX], "RECT_CLOSED");
  EXPECT_EQ(link->Props[CONDUIT_GEOM1_INDEX], "1.5");
  EXPECT_EQ(link->Props[CONDUIT_GEOM2_INDEX], "2");
  EXPECT_EQ(form->PropertyEditor()->Grid()->GetProp(CONDUIT_SHAPE_INDEX), "RECT_CLOSED");
  form->Editor().UndoAction()->trigger();
  EXPECT_EQ(link->Props[CONDUIT_SHAPE_INDEX], "CIRCULAR");
}

TEST_F(ObjectDialogTest, DescriptionRowTakesTheNotesDialogsText) {
  Edit(ocJunction, "Pozo1");
  SetModalRunner([](QDialog& dialog) {
    auto* notes = dynamic_cast<TNotesEditorForm*>(&dialog);
    if (!notes) return int(QDialog::Rejected);
    EXPECT_EQ(notes->windowTitle(), QStringLiteral("Descripción de Nudo Pozo1"));
    notes->Memo()->setPlainText(QStringLiteral("Pozo de cabecera\nrenovado en 2020"));
    notes->accept();
    return int(QDialog::Accepted);
  });
  Button(COMMENT_INDEX);
  EXPECT_EQ(Project().FindNode("Pozo1")->Props[COMMENT_INDEX], "Pozo de cabecera\rrenovado en 2020");
  EXPECT_TRUE(form->Editor().History().CanUndo());
}

TEST_F(ObjectDialogTest, SeriesNamedByAGageRowIsCreatedAndNamedThere) {
  Edit(ocRainGage, "Pluvio1");
  SetModalRunner([](QDialog& dialog) {
    auto* series = dynamic_cast<TTimeseriesForm*>(&dialog);
    if (!series) return int(QDialog::Rejected);
    series->NameEdit()->setText(QStringLiteral("Lluvia2"));
    series->Table()->SetText(0, 0, "");
    series->Table()->SetText(0, 1, "0:00");
    series->Table()->SetText(0, 2, "1.0");
    series->Table()->SetText(1, 1, "1:00");
    series->Table()->SetText(1, 2, "0.0");
    series->accept();
    return series->result();
  });
  TPropEdit& grid = *form->PropertyEditor()->Grid();
  grid.SetProp(GAGE_SERIES_NAME, "NoExiste");
  Button(GAGE_SERIES_NAME);
  ASSERT_GE(Project().Lists[ocTimeSeries].IndexOf("Lluvia2"), 0);
  EXPECT_EQ(Project().GageAt(0)->Props[GAGE_SERIES_NAME], "Lluvia2");
  // Two steps: the new series, then the gage's row.
  form->Editor().UndoAction()->trigger();
  EXPECT_EQ(Project().GageAt(0)->Props[GAGE_SERIES_NAME], "Tormenta2h");
  form->Editor().UndoAction()->trigger();
  EXPECT_EQ(Project().Lists[ocTimeSeries].IndexOf("Lluvia2"), -1);
}

TEST_F(ObjectDialogTest, DataObjectsOpenTheirDialogFromTheBrowsersEditAndAdd) {
  int opened = 0;
  SetModalRunner([&](QDialog& dialog) {
    if (dynamic_cast<TTimeseriesForm*>(&dialog)) ++opened;
    return int(QDialog::Rejected);
  });
  Project().CurrentIndex[ocTimeSeries] = 0;
  form->OpenEditor(ocTimeSeries);
  EXPECT_FALSE(form->AddObjectCommand(ocTimeSeries));  // cancelled
  EXPECT_EQ(opened, 2);
  EXPECT_FALSE(form->Editor().History().CanUndo());
}
