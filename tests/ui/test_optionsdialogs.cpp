// The analysis options dialog, the interface file dialog, the reporting
// window, and the node inflows and treatment dialogs: each dialog loads a
// copy, checks what was typed with its own messages, and gives the copy
// back without touching the project; the reporting window changes the
// selection through undoable commands.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <fstream>

#include "Recorder.h"
#include "dialogs/Diface.h"
#include "dialogs/Dinflows.h"
#include "dialogs/Doptions.h"
#include "dialogs/Dreporting.h"
#include "dialogs/Dtreat.h"
#include "editing/Ueditor.h"
#include "editing/Uifacedata.h"
#include "inputfile/Uimport.h"
#include "model/Uglobals.h"
#include "model/Uproject.h"
#include "shell/Ufiledlg.h"
#include "test_graph_screenshot.h"

using namespace nimb;

namespace {

// Text is typed through key events, as a user would, so the box's edit handlers run. Empty text is
// sent as Delete over the selection because keyClicks with an empty string sends no keys.
void TypeText(QLineEdit* box, const QString& text) {
  box->selectAll();
  if (text.isEmpty())
    QTest::keyClick(box, Qt::Key_Delete);
  else
    QTest::keyClicks(box, text);
}

// The sample project with two pollutants, a pattern and a node with inflows.
struct OptionsDialogTest : ::testing::Test {
  // The sample is read into a standalone project without a main form. Two pollutants are added,
  // Coli with units #/L, along with a pattern, and Pozo1 gets direct, dry-weather, RDII and
  // treatment data.
  void SetUp() override {
    ResetGlobals();
    p.ClearAll();
    p.SetDefaultProps();
    std::string report;
    ASSERT_TRUE(OpenInputFile(p, NIMB_EXAMPLES "cuenca-urbana.inp", report));
    p.InitFixedPages();
    p.AddDataObject<TPollutant>(ocPollutant, "SST");
    p.AddDataObject<TPollutant>(ocPollutant, "Coli").Props[0] = "#/L";
    p.AddDataObject<TPattern>(ocPattern, "Diario");
    TNode& pozo = *p.FindNode("Pozo1");
    // Each direct entry is a name, '=', then carriage-return fields: series, type, mass factor,
    // scale factor, baseline, baseline pattern. The tests below read 2.5 as the mass factor and
    // turn the 0.5 into 0.75 through the scale box.
    pozo.DirectInflows = {"FLOW=Tormenta2h\rFLOW\r1.0\r0.5\r2\rDiario", "SST=\rMASS\r2.5\r1.0\r4\r"};
    // A dry-weather entry is name=average, optionally followed by a carriage return and a pattern.
    pozo.DryWeatherInflows = {"FLOW=0.03\rDiario", "Coli=1000"};
    pozo.RdiiInflow = {"UH1", "3"};
    pozo.Treatments = {"SST=R = 0.5"};
    // File dialogs go to TAnswers until TearDown clears them.
    SetFileDialogs(&dialogs);
  }
  void TearDown() override { SetFileDialogs(nullptr); }

  struct TAnswers : TFileDialogs {
    QString Next;
    TFileRequest Last;
    int Opens = 0, Saves = 0;
    TFileAnswer OpenFile(QWidget*, const TFileRequest& r) override {
      ++Opens;
      Last = r;
      return {!Next.isEmpty(), Next, false};
    }
    TFileAnswer SaveFile(QWidget*, const TFileRequest& r) override {
      ++Saves;
      Last = r;
      return {!Next.isEmpty(), Next, false};
    }
  };

  test::TRecorder recorder;
  TAnswers dialogs;
  TProject p;
};

}  // namespace

TEST_F(OptionsDialogTest, OptionsRoundTripChangesNothing) {
  p.IfaceFiles = {"USE RAINFALL \"/datos/lluvia.rff\""};
  const TOptionsData loaded = LoadOptionsData(p);
  // Pages run from -1 to OPTIONS_PAGES inclusive, so -1 opens page 0 and OPTIONS_PAGES opens the
  // last page.
  for (int page = -1; page <= OPTIONS_PAGES; ++page) {
    TAnalysisOptionsForm form;
    form.LoadData(loaded, page);
    EXPECT_EQ(form.Pages()->currentIndex(), std::clamp(page, 0, OPTIONS_PAGES - 1));
    form.accept();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_FALSE(form.Modified());
    // Unloading the unchanged data over the project's options must give back identical properties.
    EXPECT_EQ(UnloadOptionsData(form.Data(), p.Options).Props, p.Options.Props);
    EXPECT_EQ(form.Data().IfaceFiles, p.IfaceFiles);
  }
  EXPECT_TRUE(recorder.Messages.empty());
}

TEST_F(OptionsDialogTest, OptionsPagesShowTheProject) {
  // 36:00:00 is shown as 1 in the days box and 12:00:00 in the field. A stored 0 leaves the
  // variable step unticked.
  p.Options.Props[REPORT_STEP_INDEX] = "36:00:00";
  p.Options.Props[VARIABLE_STEP_INDEX] = "0";
  TAnalysisOptionsForm form;
  form.LoadData(LoadOptionsData(p), 0);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Opciones de Simulación"));
  ASSERT_EQ(form.Pages()->count(), 5);
  EXPECT_EQ(form.Pages()->tabText(4), QStringLiteral("Archivos"));
  EXPECT_EQ(form.InfiltrationChoice()->checkedId(), 0);
  EXPECT_EQ(form.RoutingChoice()->checkedId(), 1);
  // No pollutants, snow packs or aquifers in the sample before ours.
  EXPECT_TRUE(form.ProcessBox(PROCESS_QUALITY)->isEnabled());
  EXPECT_FALSE(form.ProcessBox(PROCESS_SNOWMELT)->isEnabled());
  EXPECT_FALSE(form.ProcessBox(PROCESS_SNOWMELT)->isChecked());
  EXPECT_TRUE(form.ProcessBox(PROCESS_ROUTING)->isChecked());
  EXPECT_EQ(form.FieldEdit(ofStartDate)->text(), QStringLiteral("06/15/2023"));
  EXPECT_EQ(form.FieldEdit(ofEndTime)->text(), QStringLiteral("06:00:00"));
  EXPECT_EQ(form.DaysBox(ofReportStep)->value(), 1);
  EXPECT_EQ(form.FieldEdit(ofReportStep)->text(), QStringLiteral("12:00:00"));
  // The reader keeps a clock-time routing step as seconds.
  EXPECT_EQ(form.FieldEdit(ofRoutingStep)->text(), QStringLiteral("15"));
  EXPECT_FALSE(form.VariableStepBox()->isChecked());
  EXPECT_FALSE(form.VariableStepSpin()->isEnabled());
  EXPECT_FALSE(form.VariableStepLabel()->isEnabled());
  EXPECT_EQ(form.SurfAreaUnit()->text(), QStringLiteral("Metros Cuadrados"));
  EXPECT_FALSE(form.EditFileButton()->isEnabled());
  EXPECT_FALSE(form.DeleteFileButton()->isEnabled());
  form.show();
  for (int page = 0; page < OPTIONS_PAGES; ++page) {
    form.Pages()->setCurrentIndex(page);
    test::Screenshot(form, ("options_page" + std::to_string(page) + ".png").c_str());
  }

  // Turning the variable step on offers 75 %.
  form.VariableStepBox()->click();
  EXPECT_TRUE(form.VariableStepSpin()->isEnabled());
  EXPECT_TRUE(form.Modified());
  form.accept();
  EXPECT_EQ(UnloadOptionsData(form.Data(), p.Options).Props[VARIABLE_STEP_INDEX], "75");
  EXPECT_EQ(UnloadOptionsData(form.Data(), p.Options).Props[REPORT_STEP_INDEX], "36:00:00");
}

TEST_F(OptionsDialogTest, BadValuesKeepTheDialogOpenOnTheirField) {
  // Each case has one bad field. Accept is refused, the case's message is recorded, and the dialog
  // switches to the field's page and focuses it.
  struct Case {
    TOptionsField field;
    QString text;
    int page;
    std::string message;
  } cases[] = {
      {ofEndDate, QStringLiteral("06/14/2023"), OPTIONS_DATES_PAGE,
       "El Final del Análisis debe ser posterior al Inicio del Análisis."},
      {ofStartTime, QStringLiteral("9:75"), OPTIONS_DATES_PAGE, "La hora \"9:75\" de Inicio del Análisis no es válida."},
      {ofWetStep, QStringLiteral("00:00"), OPTIONS_STEPS_PAGE,
       "El intervalo de Escorrentía en Tiempo de Lluvia debe ser mayor que cero."},
      {ofRoutingStep, QStringLiteral("0"), OPTIONS_STEPS_PAGE, "El intervalo de Transporte debe ser mayor que cero."},
      {ofMinSurfArea, QString(), OPTIONS_DYNWAVE_PAGE,
       "El valor \"\" de Sección Mínima en Conexiones no es un número válido."},
  };
  for (const Case& c : cases) {
    TAnalysisOptionsForm form;
    form.LoadData(LoadOptionsData(p), OPTIONS_GENERAL_PAGE);
    form.show();
    TypeText(form.FieldEdit(c.field), c.text);
    form.accept();
    EXPECT_NE(form.result(), QDialog::Accepted) << c.message;
    EXPECT_EQ(recorder.LastText(), c.message);
    EXPECT_EQ(form.Pages()->currentIndex(), c.page) << c.message;
    EXPECT_EQ(form.focusWidget(), form.FieldEdit(c.field)) << c.message;
  }
}

TEST_F(OptionsDialogTest, InterfaceFileListCommands) {
  TAnalysisOptionsForm form;
  form.LoadData(LoadOptionsData(p), OPTIONS_FILES_PAGE);
  std::vector<std::string> answers = {"SAVE HOTSTART \"/a/fin.hsf\"", "USE RAINFALL \"/a/l.rff\"",
                                      "USE RUNOFF \"/a/e.rof\""};
  std::string seen;
  // This hook stands in for the interface file dialog. It records the line it is given and
  // replaces it with the next answer, taking answers in order.
  form.OnEditIfaceLine = [&](std::string& line) {
    seen = line;
    line = answers.front();
    answers.erase(answers.begin());
    return true;
  };
  // Two adds use the first two answers, and the newest line becomes current row 1.
  form.AddIfaceFile();
  form.AddIfaceFile();
  EXPECT_EQ(form.IfaceList()->count(), 2);
  EXPECT_EQ(form.IfaceList()->currentRow(), 1);
  EXPECT_TRUE(form.EditFileButton()->isEnabled());
  form.IfaceList()->setCurrentRow(0);
  // Editing row 0 passes its hotstart line and gets the third answer, USE RUNOFF. Deleting row 0
  // then leaves only the rainfall line.
  form.EditIfaceFile();
  EXPECT_EQ(seen, "SAVE HOTSTART \"/a/fin.hsf\"");
  form.DeleteIfaceFile();
  EXPECT_EQ(form.IfaceList()->currentRow(), 0);
  EXPECT_TRUE(form.Modified());
  form.accept();
  EXPECT_EQ(form.Data().IfaceFiles, (std::vector<std::string>{"USE RAINFALL \"/a/l.rff\""}));
  // A delete after accept empties the list and disables both buttons.
  form.DeleteIfaceFile();
  EXPECT_FALSE(form.EditFileButton()->isEnabled());
  EXPECT_FALSE(form.DeleteFileButton()->isEnabled());
}

TEST_F(OptionsDialogTest, InterfaceFileDialog) {
  TIfaceFileForm form;
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Selección de archivo de intercambio"));
  // A line without a quoted name leaves the name box empty.
  form.LoadData("USE RAINFALL");
  EXPECT_TRUE(form.SaveButton()->isChecked());
  EXPECT_EQ(form.KindBox()->currentText(), QStringLiteral("RAINFALL"));
  EXPECT_TRUE(form.NameEdit()->text().isEmpty());

  // Lowercase keywords are read, and a quoted name keeps its space.
  form.LoadData("use inflows \"/datos/mis aportes.txt\"");
  EXPECT_TRUE(form.UseButton()->isChecked());
  // For INFLOWS the use choice is checked and disabled.
  EXPECT_FALSE(form.UseButton()->isEnabled());
  EXPECT_EQ(form.KindBox()->currentText(), QStringLiteral("INFLOWS"));
  EXPECT_EQ(form.NameEdit()->text(), QStringLiteral("/datos/mis aportes.txt"));
  form.show();
  test::Screenshot(form, "iface_file.png");
  // Outflows files are always saved; another kind gives back the loaded choice.
  form.SetKind(IFACE_OUTFLOWS);
  EXPECT_TRUE(form.SaveButton()->isChecked());
  form.SetKind(IFACE_RUNOFF);
  EXPECT_TRUE(form.UseButton()->isChecked());
  EXPECT_TRUE(form.SaveButton()->isEnabled());

  // A file to use must exist.
  form.accept();
  EXPECT_NE(form.result(), QDialog::Accepted);
  EXPECT_EQ(recorder.LastText(), "/datos/mis aportes.txt no existe.");
  form.NameEdit()->clear();
  form.accept();
  EXPECT_EQ(recorder.LastText(), "Debe introducirse una ruta y nombre de archivo válido.");

  // Browsing a missing folder says so; an existing one asks for a file to open.
  form.NameEdit()->setText(QStringLiteral("/no/existe/x.rof"));
  // The name's folder does not exist, so Browse shows the message and opens no file dialog.
  form.Browse();
  EXPECT_EQ(recorder.LastText(), "No puede abrirse la ventana de diálogo de archivos en el directorio /no/existe/");
  EXPECT_EQ(dialogs.Opens, 0);
  const std::string folder = test::ScratchFolder();
  std::ofstream(folder + "e.rof") << "x";
  form.NameEdit()->setText(QString::fromStdString(folder + "e.rof"));
  dialogs.Next = QString::fromStdString(folder + "e.rof");
  // The folder exists. The request's title comes from the kind, the default extension is rof, and
  // the file name is passed without its folder.
  form.Browse();
  EXPECT_EQ(dialogs.Opens, 1);
  EXPECT_EQ(dialogs.Last.Title, QStringLiteral("RUNOFF Archivo de intercambio"));
  EXPECT_EQ(dialogs.Last.DefaultExt, QStringLiteral("rof"));
  EXPECT_EQ(dialogs.Last.FileName, QStringLiteral("e.rof"));
  form.accept();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(form.Line(), "USE RUNOFF \"" + folder + "e.rof\"");
}

TEST_F(OptionsDialogTest, ReportingWindowEditsTheSelectionThroughUndo) {
  TProjectEditor editor(p);
  // The form changes p only through the editor, so each change here is an undoable step.
  TReportingForm form(editor);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Opciones del Informe"));
  EXPECT_TRUE(form.AllBox(rkNode)->isChecked());
  EXPECT_FALSE(form.AddButton(rkNode)->isEnabled());
  form.Pages()->setCurrentIndex(rkNode);
  // Unticking the box clears All for nodes at once and enables the add button.
  form.AllBox(rkNode)->click();
  EXPECT_FALSE(p.ReportSelection.All[rkNode]);
  EXPECT_TRUE(form.AddButton(rkNode)->isEnabled());

  // A conduit is refused on the node page, and nothing is added.
  form.SetCurrentObject(ocConduit, 0);
  form.AddObject();
  EXPECT_EQ(recorder.LastText(), "Debe seleccionar un nudo.");
  EXPECT_TRUE(p.ReportSelection.Ids[rkNode].empty());
  // Pozo1 is added twice and both entries are kept. An outfall is accepted as a node.
  for (const char* id : {"Pozo1", "Pozo3", "Pozo1"}) {
    form.SetCurrentObject(ocJunction, p.Lists[ocJunction].IndexOf(id));
    form.AddObject();
  }
  form.SetCurrentObject(ocOutfall, 0);
  form.AddObject();
  EXPECT_EQ(p.ReportSelection.Ids[rkNode],
            (std::vector<std::string>{"Pozo1", "Pozo3", "Pozo1", p.IdAt(ocOutfall, 0)}));
  EXPECT_EQ(form.IdList(rkNode)->count(), 4);
  EXPECT_EQ(form.IdList(rkNode)->currentRow(), 3);
  form.show();
  test::Screenshot(form, "reporting.png");
  form.IdList(rkNode)->setCurrentRow(1);
  // Deleting row 1 (Pozo3) leaves row 1 current, now the second Pozo1.
  form.DeleteId();
  EXPECT_EQ(form.IdList(rkNode)->currentItem()->text(), QStringLiteral("Pozo1"));
  EXPECT_EQ(p.ReportSelection.Ids[rkNode].size(), 3u);
  EXPECT_TRUE(ProjectChanged);

  // Undo and redo show in the window.
  editor.History().Undo();
  EXPECT_EQ(form.IdList(rkNode)->count(), 4);
  form.ClearIds();
  EXPECT_EQ(form.IdList(rkNode)->count(), 0);
  EXPECT_FALSE(form.ClearButton(rkNode)->isEnabled());
  while (editor.History().CanUndo()) editor.History().Undo();
  EXPECT_TRUE(form.AllBox(rkNode)->isChecked());
  EXPECT_EQ(form.IdList(rkNode)->count(), 0);
  EXPECT_FALSE(ProjectChanged);

  // A page takes only its own kind.
  form.Pages()->setCurrentIndex(rkSubcatch);
  form.AllBox(rkSubcatch)->click();
  form.AddObject();
  EXPECT_EQ(recorder.LastText(), "Debe seleccionar una subcuenca.");
}

TEST_F(OptionsDialogTest, InflowsRoundTripChangesNothing) {
  for (const char* id : {"Pozo1", "Pozo2"}) {
    // Pozo1 has inflows and Pozo2 has none; for both, loading and storing back must leave every
    // list unchanged.
    const TNodeInflows loaded = LoadNodeInflows(p, *p.FindNode(id));
    TInflowsForm form(p);
    form.LoadData(id, loaded);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Aportes para el Nudo ") + QString::fromUtf8(id));
    // Looking at every constituent changes nothing.
    for (int k = 2; k >= 0; --k) {
      form.ShowDirect(k);
      form.ShowDryWeather(k);
    }
    form.accept();
    EXPECT_FALSE(form.Modified()) << id;
    TNode copy = *p.FindNode(id);
    StoreNodeInflows(form.Data(), copy);
    EXPECT_EQ(copy.DirectInflows, p.FindNode(id)->DirectInflows) << id;
    EXPECT_EQ(copy.DryWeatherInflows, p.FindNode(id)->DryWeatherInflows) << id;
    EXPECT_EQ(copy.RdiiInflow, p.FindNode(id)->RdiiInflow) << id;
  }
}

TEST_F(OptionsDialogTest, InflowsPagesShowOneConstituentAtATime) {
  TInflowsForm form(p);
  form.LoadData("Pozo1", LoadNodeInflows(p, *p.FindNode("Pozo1")));
  form.show();
  EXPECT_EQ(form.Pages()->currentIndex(), 0);
  EXPECT_EQ(form.DirectConstituentBox()->count(), 3);
  EXPECT_EQ(form.SeriesBox()->currentText(), QStringLiteral("Tormenta2h"));
  EXPECT_EQ(form.BaselinePatternBox()->currentText(), QStringLiteral("Diario"));
  EXPECT_EQ(form.BaselineEdit()->text(), QStringLiteral("2"));
  // The type box is hidden for FLOW and shown for pollutants. SST's MASS keyword is displayed as
  // MASA.
  EXPECT_FALSE(form.TypeBox()->isVisible());
  form.ShowDirect(1);
  EXPECT_TRUE(form.TypeBox()->isVisible());
  EXPECT_EQ(form.TypeBox()->currentText(), QStringLiteral("MASA"));
  EXPECT_EQ(form.MassFactorEdit()->text(), QStringLiteral("2.5"));
  EXPECT_TRUE(form.SeriesBox()->currentText().isEmpty());
  form.ShowDryWeather(2);
  EXPECT_EQ(form.AverageEdit()->text(), QStringLiteral("1000"));
  // Coli's average is shown with its pollutant units in parentheses, and FLOW with the flow units.
  EXPECT_EQ(form.AverageUnit()->text(), QStringLiteral("(#/L)"));
  form.ShowDryWeather(0);
  EXPECT_EQ(form.AverageUnit()->text(), QStringLiteral("(LPS)"));
  EXPECT_EQ(form.DryPatternBox(0)->currentText(), QStringLiteral("Diario"));
  EXPECT_EQ(form.UnitHydrographBox()->currentText(), QStringLiteral("UH1"));
  EXPECT_EQ(form.AreaUnit()->text(), QStringLiteral("(hectáreas, ha)"));
  EXPECT_FALSE(form.Modified());
  form.ShowDirect(1);
  test::Screenshot(form, "inflows_direct.png");
  form.Pages()->setCurrentIndex(1);
  test::Screenshot(form, "inflows_dry.png");
  form.Pages()->setCurrentIndex(2);
  test::Screenshot(form, "inflows_rdii.png");
  // Without an editor no edit button is offered.
  EXPECT_TRUE(form.EditButton(form.SeriesBox())->isHidden());
}

TEST_F(OptionsDialogTest, InflowsEditsGoToTheirConstituent) {
  TInflowsForm form(p);
  form.LoadData("Pozo1", LoadNodeInflows(p, *p.FindNode("Pozo1")));
  form.show();
  // Only the scale factor changed: a change.
  TypeText(form.ScaleEdit(), QStringLiteral("0.75"));
  EXPECT_TRUE(form.Modified());
  // The pollutant's type is stored as the file's keyword.
  form.ShowDirect(2);
  // Coli had no direct inflow. Type index 1 and baseline 3 give a new entry with default factors
  // 1.0 and the MASS keyword.
  form.TypeBox()->setCurrentIndex(1);
  TypeText(form.BaselineEdit(), QStringLiteral("3"));
  form.ShowDirect(1);
  // Clearing SST's baseline removes SST's direct entry completely, as the expected list shows.
  TypeText(form.BaselineEdit(), QString());
  form.ShowDryWeather(1);
  // An average of 0 for SST is still stored, as SST=0, between FLOW and Coli in constituent order.
  TypeText(form.AverageEdit(), QStringLiteral("0"));
  // Clearing the unit hydrograph group.
  form.Pages()->setCurrentIndex(2);
  // An empty unit hydrograph clears the RDII data.
  form.UnitHydrographBox()->setEditText({});
  form.accept();
  TNode node = *p.FindNode("Pozo1");
  StoreNodeInflows(form.Data(), node);
  EXPECT_EQ(node.DirectInflows, (std::vector<std::string>{"FLOW=Tormenta2h\rFLOW\r1.0\r0.75\r2\rDiario",
                                                          "Coli=\rMASS\r1.0\r1.0\r3\r"}));
  EXPECT_EQ(node.DryWeatherInflows, (std::vector<std::string>{"FLOW=0.03\rDiario", "SST=0", "Coli=1000"}));
  EXPECT_TRUE(node.RdiiInflow.empty());

  // The edit buttons go through the owner's editor; a returned name is shown.
  TInflowsForm other(p);
  other.LoadData("Pozo2", LoadNodeInflows(p, *p.FindNode("Pozo2")));
  int asked = -1;
  // Edit buttons appear only for the listed categories, so the unit hydrograph box gets none. The
  // callback's name is put in the box.
  other.SetObjectEditor(
      [&](int cat, std::string& name) {
        asked = cat;
        name = "Nueva";
        return true;
      },
      {ocTimeSeries, ocPattern});
  other.show();
  ASSERT_FALSE(other.EditButton(other.SeriesBox())->isHidden());
  EXPECT_TRUE(other.EditButton(other.UnitHydrographBox())->isHidden());
  other.EditButton(other.SeriesBox())->click();
  EXPECT_EQ(asked, ocTimeSeries);
  EXPECT_EQ(other.SeriesBox()->currentText(), QStringLiteral("Nueva"));
  EXPECT_TRUE(other.Modified());
}

TEST_F(OptionsDialogTest, TreatmentDialog) {
  TTreatmentForm form(p);
  form.LoadData("Pozo1", LoadTreatments(p, *p.FindNode("Pozo1")));
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Editor de tratamiento del nudo Pozo1"));
  // There is one row per pollutant in list order, and the pollutant names are not editable.
  ASSERT_EQ(form.Table()->rowCount(), 2);
  EXPECT_EQ(form.Table()->item(0, 0)->text(), QStringLiteral("SST"));
  EXPECT_FALSE(form.Table()->item(0, 0)->flags() & Qt::ItemIsEditable);
  EXPECT_EQ(form.Table()->item(0, 1)->text(), QStringLiteral("R = 0.5"));
  EXPECT_TRUE(form.Hint()->toPlainText().contains(QStringLiteral("  C = BOD * exp(-0.05*HRT)")));
  form.show();
  test::Screenshot(form, "treatment.png");
  EXPECT_FALSE(form.Modified());
  // Each row gives its expression text, and a pollutant without treatment gives an empty string.
  EXPECT_EQ(form.Expressions(), (std::vector<std::string>{"R = 0.5", ""}));
  form.Table()->item(1, 1)->setText(QStringLiteral("C = 0.1 * Coli"));
  EXPECT_TRUE(form.Modified());
  TNode node = *p.FindNode("Pozo1");
  // Each row's pollutant name and expression are joined as name=expression.
  StoreTreatments(p, form.Expressions(), node);
  EXPECT_EQ(node.Treatments, (std::vector<std::string>{"SST=R = 0.5", "Coli=C = 0.1 * Coli"}));
}
