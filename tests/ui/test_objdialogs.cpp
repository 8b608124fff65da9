// The dialogs behind the property editor's rows and the browser's edit
// command, answered by the tests through the modal-dialog seam: what they
// give back becomes one undoable edit of the project.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QComboBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <filesystem>
#include <functional>

#include "Recorder.h"
#include "dialogs/Daquifer.h"
#include "dialogs/Dclimate.h"
#include "dialogs/Dcontrol.h"
#include "dialogs/Dgwater.h"
#include "dialogs/Dinfil.h"
#include "dialogs/Dlanduse.h"
#include "dialogs/Dloads.h"
#include "dialogs/Dnotes.h"
#include "dialogs/Dpollut.h"
#include "dialogs/Dsnow.h"
#include "dialogs/Dsubland.h"
#include "dialogs/Dtseries.h"
#include "dialogs/Dxsect.h"
#include "dialogs/GridEdit.h"
#include "dialogs/NumEdit.h"
#include "editing/Fproped.h"
#include "editing/PropEdit.h"
#include "editing/Ueditor.h"
#include "editing/Uhydrodata.h"
#include "editing/Uqualdata.h"
#include "inputfile/Uimport.h"
#include "model/Uglobals.h"
#include "model/Uprefs.h"
#include "model/Uproject.h"
#include "printing/Upagesetup.h"
#include "shell/Fmain.h"
#include "shell/Umodal.h"
#include "test_graph_screenshot.h"
#include "test_propgridtyping.h"

#include <QPlainTextEdit>

using namespace nimb;

namespace {

// The fixture starts from reset globals and preferences and uses a scratch folder as APPDATA. It
// builds a main form whose messages go to the recorder and opens a copy of the sample project, so
// each test edits the copy and never the example file.
struct ObjectDialogTest : ::testing::Test {
  void SetUp() override {
    ResetGlobals();
    ResetPrefs();
    dir = test::ScratchFolder();
    // APPDATA must be set before the form is constructed on the next line; the last argument 1
    // overwrites any value already set.
    setenv("APPDATA", dir.c_str(), 1);
    form = std::make_unique<TMainForm>(dir, TCommandLine{});
    // User-interface messages go to the recorder, so tests can read them instead of waiting on
    // message boxes.
    SetUserInterface(&recorder);
    form->NewCommand();
    std::string file = dir + "cuenca.inp";
    // overwrite_existing keeps SetUp working when the scratch folder still holds cuenca.inp from
    // an earlier run.
    std::filesystem::copy_file(NIMB_EXAMPLES "cuenca-urbana.inp", file,
                               std::filesystem::copy_options::overwrite_existing);
    form->OpenProject(file);
  }
  void TearDown() override {
    // Clearing the modal runner stops a lambda that captured this test's locals from answering
    // dialogs raised later, for example while the form is destroyed. ProjectChanged is a global,
    // so it is reset here for the next test.
    SetModalRunner({});
    ProjectChanged = false;
    form.reset();
    unsetenv("APPDATA");
  }
  TProject& Project() { return form->Project(); }
  void Edit(int cat, const std::string& id) {
    // Makes the object with this id the current one of its category, then opens that category's
    // editor on it.
    Project().CurrentIndex[cat] = Project().Lists[cat].IndexOf(id);
    form->OpenEditor(cat);
  }
  // Presses the button of a row of the property editor.
  void Button(int row) {
    // The row's text is read before and after OnButtonClick. Validation runs only when the button
    // changed it, as it would after typing. The modified flag, the message and the validity result
    // are all discarded.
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
    // Parameter boxes 0 and 1 receive 1.5 and 2, which the asserts below read back as GEOM1 and
    // GEOM2. selectAll first makes the keys replace the old value instead of appending to it.
    for (auto [box, text] : {std::pair{0, "1.5"}, std::pair{1, "2"}}) {
      xsect->ParamEdit(box)->selectAll();
      QTest::keyClicks(xsect->ParamEdit(box), QString::fromUtf8(text));
    }
    xsect->accept();
    // result() after accept() is Accepted only if the dialog's own checks let the accept through.
    return xsect->result();
  });
  Button(CONDUIT_SHAPE_INDEX);
  TLink* link = Project().LinkAt(ocConduit, Project().Lists[ocConduit].IndexOf("Tramo1"));
  EXPECT_EQ(link->Props[CONDUIT_SHAPE_INDEX], "RECT_CLOSED");
  EXPECT_EQ(link->Props[CONDUIT_GEOM1_INDEX], "1.5");
  EXPECT_EQ(link->Props[CONDUIT_GEOM2_INDEX], "2");
  EXPECT_EQ(form->PropertyEditor()->Grid()->GetProp(CONDUIT_SHAPE_INDEX), "RECT_CLOSED");
  // The sample's shape is CIRCULAR. One undo brings it back, so the shape and both dimensions were
  // stored as a single step.
  form->Editor().UndoAction()->trigger();
  EXPECT_EQ(link->Props[CONDUIT_SHAPE_INDEX], "CIRCULAR");
}

TEST_F(ObjectDialogTest, DescriptionRowTakesTheNotesDialogsText) {
  Edit(ocJunction, "Pozo1");
  SetModalRunner([](QDialog& dialog) {
    auto* notes = dynamic_cast<TNotesEditorForm*>(&dialog);
    if (!notes) return int(QDialog::Rejected);
    // The title joins the category's display name with the object's id.
    EXPECT_EQ(notes->windowTitle(), QStringLiteral("Descripción de Nudo Pozo1"));
    notes->Memo()->setPlainText(QStringLiteral("Pozo de cabecera\nrenovado en 2020"));
    notes->accept();
    return int(QDialog::Accepted);
  });
  Button(COMMENT_INDEX);
  // The memo's line feed is stored as a carriage return, which keeps a multi-line description in
  // one property field.
  EXPECT_EQ(Project().FindNode("Pozo1")->Props[COMMENT_INDEX], "Pozo de cabecera\rrenovado en 2020");
  EXPECT_TRUE(form->Editor().History().CanUndo());
}

TEST_F(ObjectDialogTest, SeriesNamedByAGageRowIsCreatedAndNamedThere) {
  Edit(ocRainGage, "Pluvio1");
  SetModalRunner([](QDialog& dialog) {
    auto* series = dynamic_cast<TTimeseriesForm*>(&dialog);
    if (!series) return int(QDialog::Rejected);
    series->NameEdit()->setText(QStringLiteral("Lluvia2"));
    // Column 0 of the first row is cleared. Columns 1 and 2 of rows 0 and 1 get the times 0:00 and
    // 1:00 with values 1.0 and 0.0.
    series->Table()->SetText(0, 0, "");
    series->Table()->SetText(0, 1, "0:00");
    series->Table()->SetText(0, 2, "1.0");
    series->Table()->SetText(1, 1, "1:00");
    series->Table()->SetText(1, 2, "0.0");
    series->accept();
    return series->result();
  });
  TPropEdit& grid = *form->PropertyEditor()->Grid();
  // The row is first given a name that is in no list, so the button leads to a series created
  // under the name typed in the dialog.
  grid.SetProp(GAGE_SERIES_NAME, "NoExiste");
  Button(GAGE_SERIES_NAME);
  ASSERT_GE(Project().Lists[ocTimeSeries].IndexOf("Lluvia2"), 0);
  EXPECT_EQ(Project().GageAt(0)->Props[GAGE_SERIES_NAME], "Lluvia2");
  // Two steps: the new series, then the gage's row.
  form->Editor().UndoAction()->trigger();
  // Tormenta2h is the gage's series as read from the sample, and the first undo restores it.
  EXPECT_EQ(Project().GageAt(0)->Props[GAGE_SERIES_NAME], "Tormenta2h");
  form->Editor().UndoAction()->trigger();
  EXPECT_EQ(Project().Lists[ocTimeSeries].IndexOf("Lluvia2"), -1);
}

TEST_F(ObjectDialogTest, DataObjectsOpenTheirDialogFromTheBrowsersEditAndAdd) {
  int opened = 0;
  // Every time-series dialog shown is counted and then rejected. Both the browser's edit and its
  // add must show one, so the count reaches 2.
  SetModalRunner([&](QDialog& dialog) {
    if (dynamic_cast<TTimeseriesForm*>(&dialog)) ++opened;
    return int(QDialog::Rejected);
  });
  Project().CurrentIndex[ocTimeSeries] = 0;
  form->OpenEditor(ocTimeSeries);
  // A rejected add dialog makes AddObjectCommand return false and leaves the history empty.
  EXPECT_FALSE(form->AddObjectCommand(ocTimeSeries));  // cancelled
  EXPECT_EQ(opened, 2);
  EXPECT_FALSE(form->Editor().History().CanUndo());
}

namespace {

// Answers the next dialogs of the given type with `fill`, then OK.
template <class Form>
TModalRunner Answer(std::function<void(Form&)> fill) {
  // fill is captured by value, so the runner stays usable after the caller's lambda is gone. A
  // dialog of any other type is rejected untouched.
  return [fill](QDialog& dialog) {
    auto* form = dynamic_cast<Form*>(&dialog);
    if (!form) return int(QDialog::Rejected);
    // The dialog is shown before filling so its widgets behave as they do on screen, for
    // visibility and focus.
    form->show();
    fill(*form);
    form->accept();
    return form->result();
  };
}

}  // namespace

TEST_F(ObjectDialogTest, EverySubcatchmentAndStorageRowHasItsDialog) {
  // Four subcatchment rows and one storage row; each pair is a category and the property row whose
  // button is pressed.
  const std::pair<int, int> rows[] = {{ocSubcatch, SUBCATCH_INFIL_INDEX},   {ocSubcatch, SUBCATCH_GWATER_INDEX},
                                      {ocSubcatch, SUBCATCH_LANDUSE_INDEX}, {ocSubcatch, SUBCATCH_LOADING_INDEX},
                                      {ocStorage, STORAGE_SEEPAGE_INDEX}};
  for (auto [cat, row] : rows) {
    Project().CurrentIndex[cat] = 0;
    form->OpenEditor(cat);
    QTableWidget* table = form->PropertyEditor()->Grid()->Grid();
    // The row's value cell in column 1 must be enabled, or its button could not be reached.
    EXPECT_EQ(table->item(row, 1)->flags() & Qt::ItemIsEnabled, Qt::ItemIsEnabled) << cat << " " << row;
    bool opened = false;
    SetModalRunner([&](QDialog&) {
      opened = true;
      return int(QDialog::Rejected);
    });
    // A land use is added right before the land-use row and a pollutant right before the loadings
    // row. Each is added once, in loop order.
    if (row == SUBCATCH_LANDUSE_INDEX) Project().AddDataObject<TLanduse>(ocLanduse, "L");
    if (row == SUBCATCH_LOADING_INDEX) Project().AddDataObject<TPollutant>(ocPollutant, "P");
    Button(row);
    EXPECT_TRUE(opened) << cat << " " << row;
  }
}

TEST_F(ObjectDialogTest, InfiltrationAndGroundwaterRowsAreUndoableEdits) {
  Edit(ocSubcatch, "SubNorte");
  TSubcatch& s = *Project().FindSubcatch("SubNorte");
  SetModalRunner(Answer<TInfilForm>([](TInfilForm& f) {
    // In a subcatchment's infiltration dialog the model box is disabled.
    EXPECT_FALSE(f.ModelBox()->isEnabled());
    // Only row 0 is typed, changing 75 to 90. Row 1 keeps its 10, so untouched parameters are
    // carried over.
    test::TypeRow(*f.Grid(), 0, QStringLiteral("90"));
  }));
  Button(SUBCATCH_INFIL_INDEX);
  EXPECT_EQ(s.InfilParams[0], "90");
  EXPECT_EQ(s.InfilParams[1], "10");

  SetModalRunner(Answer<TGroundWaterForm>([](TGroundWaterForm& f) {
    // Aquifer A1 goes on its row and node Pozo1 on row 1. The result is ten parameters, and the
    // row reads YES.
    test::TypeRow(*f.Grid(), GW_AQUIFER_ROW, QStringLiteral("A1"));
    test::TypeRow(*f.Grid(), 1, QStringLiteral("Pozo1"));
  }));
  Button(SUBCATCH_GWATER_INDEX);
  ASSERT_EQ(s.GwParams.size(), 10u);
  EXPECT_EQ(s.GwParams[1], "Pozo1");
  EXPECT_EQ(form->PropertyEditor()->Grid()->GetProp(SUBCATCH_GWATER_INDEX), "YES");
  // Undo goes newest first: the groundwater edit goes back to empty and NO, then the infiltration
  // to 75. After that the history is empty, so each dialog made exactly one step.
  form->Editor().UndoAction()->trigger();
  EXPECT_TRUE(s.GwParams.empty());
  EXPECT_EQ(form->PropertyEditor()->Grid()->GetProp(SUBCATCH_GWATER_INDEX), "NO");
  form->Editor().UndoAction()->trigger();
  EXPECT_EQ(s.InfilParams[0], "75");
  EXPECT_FALSE(form->Editor().History().CanUndo());
}

TEST_F(ObjectDialogTest, StorageSeepageRowTellsWhetherWaterLeaves) {
  Edit(ocStorage, Project().IdAt(ocStorage, 0));
  TNode& node = *Project().NodeAt(ocStorage, 0);
  // The storage seepage dialog opens on the GREEN_AMPT model.
  SetModalRunner(Answer<TInfilForm>([](TInfilForm& f) {
    EXPECT_EQ(f.Model(), "GREEN_AMPT");
    test::TypeRow(*f.Grid(), 1, QStringLiteral("0.5"));
  }));
  Button(STORAGE_SEEPAGE_INDEX);
  // With 0.5 on row 1 the seepage row reads YES. Typing 0 on the same row below turns it to NO.
  EXPECT_EQ(node.SeepParams[1], "0.5");
  EXPECT_EQ(node.Props[STORAGE_SEEPAGE_INDEX], "YES");
  SetModalRunner(Answer<TInfilForm>([](TInfilForm& f) { test::TypeRow(*f.Grid(), 1, QStringLiteral("0")); }));
  Button(STORAGE_SEEPAGE_INDEX);
  EXPECT_EQ(node.Props[STORAGE_SEEPAGE_INDEX], "NO");
}

TEST_F(ObjectDialogTest, RenamesCarryThroughEveryReference) {
  TProject& p = Project();
  // Each of the references set up below names TSS, Residencial or A1: Plomo's Props[7], the land
  // use's source, the coverage, the initial loading, the groundwater aquifer and Pozo1's
  // treatment.
  p.AddDataObject<TPollutant>(ocPollutant, "TSS");
  p.AddDataObject<TPollutant>(ocPollutant, "Plomo").Props[7] = "TSS";
  TLanduse& landuse = p.AddDataObject<TLanduse>(ocLanduse, "Residencial");
  landuse.Sources.Add("TSS", std::make_unique<TNonpointSource>());
  p.AddDataObject<TAquifer>(ocAquifer, "A1");
  TSubcatch& s = *p.FindSubcatch("SubNorte");
  s.Coverages = {"Residencial=80"};
  s.InitLoadings = {"TSS=2"};
  // Ten entries, the same count the groundwater dialog produced in the earlier test.
  s.GwParams = {"A1", "Pozo1", "0", "0", "0", "0", "0", "0", "0", ""};
  p.FindNode("Pozo1")->Treatments = {"TSS=C = 0.5 * TSS"};

  // Renaming pollutant 0 from TSS to SST through row 0 of its dialog must rewrite all five
  // references checked below.
  SetModalRunner(Answer<TPollutantForm>([](TPollutantForm& f) { test::TypeRow(*f.Grid(), 0, QStringLiteral("SST")); }));
  p.CurrentIndex[ocPollutant] = 0;
  form->OpenEditor(ocPollutant);
  EXPECT_EQ(p.IdAt(ocPollutant, 0), "SST");
  EXPECT_EQ(p.ObjectAt<TPollutant>(ocPollutant, 1)->Props[7], "SST");
  EXPECT_EQ(landuse.Sources.Text(0), "SST");
  EXPECT_EQ(s.InitLoadings, (TStringList{"SST=2"}));
  // EntryName takes the part of the entry before its '='.
  EXPECT_EQ(EntryName(p.FindNode("Pozo1")->Treatments[0]), "SST");

  SetModalRunner(Answer<TLanduseForm>([](TLanduseForm& f) {
    test::TypeRow(*f.Grid(), LANDUSE_NAME_ROW, QStringLiteral("Viviendas"));
  }));
  p.CurrentIndex[ocLanduse] = 0;
  form->OpenEditor(ocLanduse);
  EXPECT_EQ(p.IdAt(ocLanduse, 0), "Viviendas");
  EXPECT_EQ(s.Coverages, (TStringList{"Viviendas=80"}));

  SetModalRunner(Answer<TAquiferForm>([](TAquiferForm& f) { test::TypeRow(*f.Grid(), 0, QStringLiteral("A9")); }));
  p.CurrentIndex[ocAquifer] = 0;
  form->OpenEditor(ocAquifer);
  EXPECT_EQ(s.GwParams[0], "A9");

  // Each rename is one step that undo takes back whole.
  form->Editor().UndoAction()->trigger();
  EXPECT_EQ(s.GwParams[0], "A1");
  form->Editor().UndoAction()->trigger();
  EXPECT_EQ(s.Coverages, (TStringList{"Residencial=80"}));
  form->Editor().UndoAction()->trigger();
  EXPECT_EQ(s.InitLoadings, (TStringList{"TSS=2"}));
  EXPECT_EQ(p.IdAt(ocPollutant, 0), "TSS");
}

TEST_F(ObjectDialogTest, PollutantAndLandUseAssignedToASubcatchmentAreSaved) {
  SetModalRunner(Answer<TPollutantForm>([](TPollutantForm& f) { test::TypeRow(*f.Grid(), 0, QStringLiteral("TSS")); }));
  // AddObjectCommand returns true when its dialog is accepted; ASSERT stops here if it is not.
  ASSERT_TRUE(form->AddObjectCommand(ocPollutant));
  SetModalRunner(Answer<TLanduseForm>([](TLanduseForm& f) {
    test::TypeRow(*f.Grid(), LANDUSE_NAME_ROW, QStringLiteral("Residencial"));
    // The buildup page is shown first, so its row 1 gets 45. After saving and reading, that value
    // comes back as the nonpoint source's Props[1].
    f.ShowPage(TLanduseForm::BUILDUP_PAGE);
    test::TypeRow(*f.Grid(), 1, QStringLiteral("45"));
  }));
  ASSERT_TRUE(form->AddObjectCommand(ocLanduse));
  Edit(ocSubcatch, "SubSur");
  SetModalRunner(Answer<TSubLandUsesForm>([](TSubLandUsesForm& f) { test::TypeRow(*f.Grid(), 0, QStringLiteral("75")); }));
  Button(SUBCATCH_LANDUSE_INDEX);
  // The land-use row shows how many land uses the subcatchment has, here 1.
  EXPECT_EQ(form->PropertyEditor()->Grid()->GetProp(SUBCATCH_LANDUSE_INDEX), "1");
  SetModalRunner(Answer<TInitLoadingsForm>([](TInitLoadingsForm& f) { test::TypeRow(*f.Grid(), 0, QStringLiteral("3")); }));
  Button(SUBCATCH_LOADING_INDEX);
  EXPECT_EQ(form->PropertyEditor()->Grid()->GetProp(SUBCATCH_LOADING_INDEX), "YES");

  const std::string file = dir + "calidad.inp";
  // The project is saved and read back into a fresh project, so the checks cover what reached the
  // file and not just memory.
  ASSERT_TRUE(form->SaveProject(file));
  TProject back;
  // The fresh project gets default properties before reading, as the other fixture also does.
  back.SetDefaultProps();
  TReadReport report;
  ASSERT_TRUE(ReadInputFile(back, file, report));
  ASSERT_EQ(back.Lists[ocPollutant].IndexOf("TSS"), 0);
  ASSERT_EQ(back.Lists[ocLanduse].IndexOf("Residencial"), 0);
  const TLanduse& landuse = *back.ObjectAt<TLanduse>(ocLanduse, 0);
  ASSERT_EQ(landuse.Sources.Count(), 1);
  EXPECT_EQ(landuse.Sources.ObjectAs<TNonpointSource>(0)->Props[1], "45");
  const TSubcatch& s = *back.FindSubcatch("SubSur");
  EXPECT_EQ(s.Coverages, (TStringList{"Residencial=75"}));
  EXPECT_EQ(s.InitLoadings, (TStringList{"TSS=3"}));
  EXPECT_EQ(s.Props[SUBCATCH_LANDUSE_INDEX], "1");
}

TEST_F(ObjectDialogTest, ClimatologyAndControlRulesAreUndoableEdits) {
  // For climatology, CurrentIndex picks the page the dialog opens on, here the wind page, instead
  // of an object.
  Project().CurrentIndex[ocClimatology] = TClimatologyForm::WIND_PAGE;
  SetModalRunner(Answer<TClimatologyForm>([](TClimatologyForm& f) {
    EXPECT_EQ(f.Pages()->currentIndex(), TClimatologyForm::WIND_PAGE);
    f.MeltEdit(4)->setText(QStringLiteral("42.5"));
    // setText does not emit textEdited in Qt, so the test emits it to make the dialog see the
    // change.
    emit f.MeltEdit(4)->textEdited(QStringLiteral("42.5"));
  }));
  form->OpenEditor(ocClimatology);
  EXPECT_EQ(Project().Climatology.SnowMelt[4], "42.5");

  SetModalRunner(Answer<TControlsForm>([](TControlsForm& f) {
    f.Memo()->selectAll();
    // The text replaces the whole memo. The three rule lines are stored, and the list holds the
    // one rule named R1.
    f.Memo()->insertPlainText(QStringLiteral("RULE R1\nIF NODE Pozo1 DEPTH > 1\nTHEN ORIFICE Or1 SETTING = 1\n\n"));
  }));
  form->OpenEditor(ocControlRule);
  EXPECT_EQ(Project().RuleText.size(), 3u);
  ASSERT_EQ(Project().Lists[ocControlRule].Count(), 1);
  EXPECT_EQ(Project().IdAt(ocControlRule, 0), "R1");
  // Undo takes back the rules first and the climatology second, the reverse of the order they were
  // made.
  form->Editor().UndoAction()->trigger();
  EXPECT_TRUE(Project().RuleText.empty());
  EXPECT_EQ(Project().Lists[ocControlRule].Count(), 0);
  form->Editor().UndoAction()->trigger();
  EXPECT_NE(Project().Climatology.SnowMelt[4], "42.5");
}

TEST_F(ObjectDialogTest, SnowPackNamedByASubcatchmentRowIsCreatedAndNamedThere) {
  Edit(ocSubcatch, "SubNorte");
  SetModalRunner(Answer<TSnowpackForm>([](TSnowpackForm& f) {
    // An empty name here means the dialog is for a new snow pack.
    EXPECT_EQ(f.Name(), "");
    f.NameEdit()->setText(QStringLiteral("Nieve1"));
  }));
  Button(SUBCATCH_SNOWPACK_INDEX);
  ASSERT_EQ(Project().Lists[ocSnowpack].IndexOf("Nieve1"), 0);
  EXPECT_EQ(Project().FindSubcatch("SubNorte")->Props[SUBCATCH_SNOWPACK_INDEX], "Nieve1");
  // Two steps: the new snow pack, then the subcatchment's row.
  form->Editor().UndoAction()->trigger();
  EXPECT_EQ(Project().FindSubcatch("SubNorte")->Props[SUBCATCH_SNOWPACK_INDEX], "");
  form->Editor().UndoAction()->trigger();
  EXPECT_EQ(Project().Lists[ocSnowpack].Count(), 0);
}

TEST_F(ObjectDialogTest, TitleBecomesThePageHeaderWhileItsBoxIsTicked) {
  // The page header follows the title by default, so it starts as the title line read from the
  // file.
  EXPECT_TRUE(PageSetup.TitleAsHeader);
  EXPECT_EQ(PageSetup.HeaderText, Project().TitleLine) << "the title read from the file";
  SetModalRunner([](QDialog& dialog) {
    auto* notes = dynamic_cast<TNotesEditorForm*>(&dialog);
    if (!notes) return int(QDialog::Rejected);
    EXPECT_TRUE(notes->HeaderCheck()->isVisibleTo(notes));
    EXPECT_TRUE(notes->HeaderCheck()->isChecked());
    notes->Memo()->setPlainText(QStringLiteral("Red nueva\nsegunda línea"));
    // The runner returns Accepted without calling accept(), so only its return value tells the
    // caller the dialog was accepted.
    return int(QDialog::Accepted);
  });
  form->OpenEditor(ocTitle);
  // Only the memo's first line becomes the header.
  EXPECT_EQ(PageSetup.HeaderText, "Red nueva");
  SetModalRunner([](QDialog& dialog) {
    auto* notes = dynamic_cast<TNotesEditorForm*>(&dialog);
    if (!notes) return int(QDialog::Rejected);
    // Clicking unticks the header box. The header then keeps its old text while the title changes.
    notes->HeaderCheck()->click();
    notes->Memo()->setPlainText(QStringLiteral("Otra red"));
    return int(QDialog::Accepted);
  });
  // ProjectChanged is cleared first, so the final check shows this second edit marked the project.
  ProjectChanged = false;
  form->OpenEditor(ocTitle);
  EXPECT_FALSE(PageSetup.TitleAsHeader);
  EXPECT_EQ(PageSetup.HeaderText, "Red nueva") << "no longer follows the title";
  EXPECT_EQ(Project().TitleLine, "Otra red");
  EXPECT_TRUE(ProjectChanged);
}
