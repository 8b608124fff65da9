/*
 * Drives a main window holding the sample project, copied into a scratch folder, and checks the
 * result windows it opens from report requests. These cover tables by variable and by object
 * (linked scrolling, clipboard blocks, printing to PDF), longitudinal profiles found between two
 * nodes or built by hand, saved with the project and edited in the saved-profile dialog, and a
 * profile plot that follows the map's period and new runs. The fixture installs TAnsweringPicks
 * for the text question and a TRecorder for messages. Tests replace modal dialogs through
 * SetModalRunner with callbacks that act on the dialog and return its result. Run must come before
 * anything that reads results.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QLineSeries>
#include <QValueAxis>
#include <QClipboard>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <filesystem>

#include "Recorder.h"
#include "editing/Ueditor.h"
#include "map/Fmap.h"
#include "map/Umaptheme.h"
#include "model/Uglobals.h"
#include "model/Uprefs.h"
#include "model/Uutils.h"
#include "nimb5api.h"
#include "results/Dprofile.h"
#include "results/Dreport.h"
#include "results/Fproplot.h"
#include "printing/Uprintviews.h"
#include "printing/Xprinter.h"
#include "results/Ftable.h"
#include "results/Ugraphopts.h"
#include "results/Uoutput.h"
#include "results/Uperiods.h"
#include "results/Uviewvars.h"
#include "shell/Fmain.h"
#include "shell/Umodal.h"
#include "shell/Upickdlg.h"
#include "simulation/Fsimul.h"
#include "simulation/Usimul.h"
#include "test_graph_screenshot.h"

using namespace nimb;
using nimb::test::Screenshot;

namespace {

// Names typed into the text question, one per question.
struct TAnsweringPicks : TPickDialogs {
  // A queue of answers: each InputText call takes the first name, and an empty queue answers as if
  // the question were cancelled.
  QStringList Names;
  // Font and colour questions are always declined.
  bool ChooseFont(QWidget*, QFont&) override { return false; }
  bool ChooseColor(QWidget*, QColor&) override { return false; }
  bool InputText(QWidget*, const QString&, const QString&, QString& text) override {
    if (Names.isEmpty()) return false;
    text = Names.takeFirst();
    return true;
  }
};

// The sample project open in a main window, run or not.
struct ResultWindowsTest : ::testing::Test {
  void SetUp() override {
    // Globals, preferences and graph and profile options are reset so no test inherits another's
    // settings.
    ResetGlobals();
    ResetPrefs();
    ResetGraphOptions();
    ResetProfileOptions();
    dir = test::ScratchFolder();
    setenv("APPDATA", dir.c_str(), 1);
    // Installed before the main window is built, so every text question the window asks reaches
    // picks.
    SetPickDialogs(&picks);
    form = std::make_unique<TMainForm>(dir, TCommandLine{});
    SetUserInterface(&recorder);
    form->resize(1300, 850);
    form->show();
    // The first project starts once the window shows.
    QApplication::processEvents();
    file = dir + "cuenca.inp";
    // A copy is used so that saving the project never writes over the example file;
    // overwrite_existing lets a reused scratch folder work.
    std::filesystem::copy_file(NIMB_EXAMPLES "cuenca-urbana.inp", file,
                               std::filesystem::copy_options::overwrite_existing);
    form->OpenProject(file);
  }
  void TearDown() override {
    // Cleared along with the modal runner so neither carries over to the next test.
    ProjectChanged = false;
    SetModalRunner({});
    // The form is destroyed while picks and the environment it was built with are still in place.
    form.reset();
    SetPickDialogs(nullptr);
    unsetenv("APPDATA");
  }
  void Run() {
    {
      TSimulationForm run(form->Project(), EngineLibrary(), form.get());
      ASSERT_TRUE(MakeRunFiles());
      run.Execute();
      // A fatal assertion in this helper returns from Run only; callers carry on unless they
      // check, so later assertions on results fail too.
      ASSERT_EQ(RunState, runOk) << "the sample project must run";
    }
    // Refreshes the open windows from the new results; tests that reopen or rerun depend on this.
    form->AfterRunRefresh();
    ASSERT_TRUE(ResultsAvailable);
  }
  template <class T>
  QList<T*> Windows() const {
    QList<T*> found;
    // Collects the main window's children that cast to T, so profile plots and tables can be
    // counted separately.
    for (QWidget* w : form->ChildWidgets())
      if (auto* t = qobject_cast<T*>(w)) found << t;
    return found;
  }
  TReportRequest TableRequest(int type, int kind, std::vector<std::string> items, std::vector<int> vars) const {
    TReportRequest r;
    r.ReportType = type;
    r.ObjectType = kind;
    r.Items = std::move(items);
    r.Variables = std::move(vars);
    // The end index is the number of result dates, one past the last, as the dialog hands it on;
    // the results file must already be open.
    r.EndDateIndex = static_cast<int>(ResultDates(ResultsFile().Header()).size());
    return r;
  }
  std::string Value(const char* id, int viewVar, int period) const {
    int cat = 0, index = -1;
    // Looked up by ID as a node; an unknown ID leaves index at -1.
    form->Project().FindNodeId(id, cat, index);
    // Formatted by GetValueText, the same text a table cell is expected to show, so the two
    // compare as strings.
    return GetValueText(form->Project(), viewVar, period, cat, index);
  }
  QString Cell(TTableForm& table, int row, int column) const {
    // The model's display text, read without going through the view.
    return table.TableModel()->index(row, column).data().toString();
  }

  std::string dir;
  std::string file;
  TAnsweringPicks picks;
  test::TRecorder recorder;
  std::unique_ptr<TMainForm> form;
};

QStringList ListTexts(const QListWidget* list) {
  QStringList texts;
  for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
  return texts;
}

// The six conduits FindRoute finds from Pozo1 to Vertido; also used to build profile requests
// without the dialog.
const QStringList MainLine = {"Tramo1", "Tramo2", "Tramo3", "Tramo4", "Tramo7", "Tramo9"};

}  // namespace

TEST_F(ResultWindowsTest, TablesByVariableAndByObjectAfterARun) {
  Run();
  const int periods = ResultsFile().Header().Nperiods;
  auto* byVariable = qobject_cast<TTableForm*>(
      OpenReportWindow(TableRequest(rtTableByVariable, NODES, {"Pozo1", "Pozo3", "Pozo8"}, {NODEOUTVAR})));
  ASSERT_NE(byVariable, nullptr);
  QApplication::processEvents();
  Screenshot(*byVariable, "table_by_variable.png");
  EXPECT_EQ(byVariable->windowTitle(), QStringLiteral("Tabla - Nudo Nivel"));
  TTableModel* model = byVariable->TableModel();
  // One row per reporting period.
  ASSERT_EQ(model->rowCount(), periods);
  // Time columns come first, then one value column per item, so Pozo3 is column TIMECOLS + 1.
  ASSERT_EQ(model->columnCount(), TIMECOLS + 3);
  EXPECT_EQ(model->headerData(TIMECOLS + 1, Qt::Horizontal).toString(), QStringLiteral("Nudo\nPozo3"));
  EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("\nDías"));
  // Rows 0, 11 and the last compare the cell text with the value read straight from the results.
  for (int row : {0, 11, periods - 1})
    EXPECT_EQ(Cell(*byVariable, row, TIMECOLS + 1).toStdString(), Value("Pozo3", NODEOUTVAR, row)) << row;
  // Five-minute reports: the last one ends six hours after the start.
  EXPECT_EQ(Cell(*byVariable, periods - 1, 1), QStringLiteral("06:00:00"));

  // The window opens whole within the workspace, every column readable.
  QMdiSubWindow* sub = qobject_cast<QMdiSubWindow*>(byVariable->parentWidget());
  EXPECT_TRUE(form->MdiArea()->viewport()->rect().contains(sub->geometry()));
  // No horizontal scroll bar means every value column fits in the window's width.
  EXPECT_FALSE(byVariable->ValueView()->horizontalScrollBar()->isVisible());

  // Scrolling to the end moves the time columns with the values.
  QScrollBar* bar = byVariable->ValueView()->verticalScrollBar();
  bar->setValue(bar->maximum());
  QApplication::processEvents();
  // The time view has its own scroll bar, which must track the value view's.
  EXPECT_EQ(byVariable->TimeView()->verticalScrollBar()->value(), bar->value());
  QTableView* values = byVariable->ValueView();
  // Two pixels above the bottom of the viewport is inside the last visible row, which is the last
  // period on both views.
  EXPECT_EQ(values->rowAt(values->viewport()->height() - 2), periods - 1);
  EXPECT_EQ(byVariable->TimeView()->rowAt(values->viewport()->height() - 2), periods - 1);

  // A block of two rows and two value columns goes to the clipboard.
  values->selectionModel()->select(QItemSelection(model->index(10, TIMECOLS + 1), model->index(11, TIMECOLS + 2)),
                                   QItemSelectionModel::ClearAndSelect);
  // The block spans rows 10 to 11 and value columns TIMECOLS + 1 to TIMECOLS + 2.
  TTableBlock block = byVariable->SelectedBlock();
  EXPECT_EQ(block.FirstRow, 10);
  EXPECT_EQ(block.LastColumn, TIMECOLS + 2);
  ASSERT_TRUE(byVariable->CopyTo());
  QStringList lines = QApplication::clipboard()->text().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  // Falls back to plain line breaks if splitting on CRLF found only one line.
  if (lines.size() == 1) lines = QApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  // The two selected rows come after heading lines, six lines in all, with the window title on the
  // second.
  ASSERT_EQ(lines.size(), 6);
  EXPECT_EQ(lines[1], QStringLiteral("Tabla - Nudo Nivel"));
  QStringList fields = lines[5].split(QLatin1Char('\t'));
  ASSERT_EQ(fields.size(), 4);
  // Row 11 is period twelve; at five minutes per report, 12 × 5 = 60 minutes, shown as 01:00:00.
  EXPECT_EQ(fields[1].trimmed(), QStringLiteral("01:00:00"));
  // The copied row carries the time columns before the two selected values, hence four fields.
  EXPECT_EQ(fields[2].trimmed().toStdString(), Value("Pozo3", NODEOUTVAR, 11));
  EXPECT_EQ(fields[3].trimmed().toStdString(), Value("Pozo8", NODEOUTVAR, 11));

  // A click on a time heading selects every value cell.
  QHeaderView* timeHeader = byVariable->TimeView()->horizontalHeader();
  // A click ten pixels in, halfway down the heading, lands on the first time column.
  QTest::mouseClick(timeHeader->viewport(), Qt::LeftButton, {}, QPoint(10, timeHeader->height() / 2));
  block = byVariable->SelectedBlock();
  EXPECT_EQ(block.FirstRow, 0);
  EXPECT_EQ(block.LastRow, periods - 1);
  // The block covers every row and every value column, Pozo1 to Pozo8, and none of the time
  // columns.
  EXPECT_EQ(block.FirstColumn, TIMECOLS);
  EXPECT_EQ(block.LastColumn, TIMECOLS + 2);

  auto* byObject = qobject_cast<TTableForm*>(
      OpenReportWindow(TableRequest(rtTableByObject, NODES, {"Derivador"}, {NODEOUTVAR, NODEOUTVAR + 4})));
  ASSERT_NE(byObject, nullptr);
  EXPECT_EQ(byObject->windowTitle(), QStringLiteral("Tabla - Nudo Derivador"));
  // With one object, the columns are variables; the heading gives the variable name and its unit.
  EXPECT_EQ(byObject->TableModel()->headerData(TIMECOLS + 1, Qt::Horizontal).toString(),
            QStringLiteral("Aporte total\n(LPS)"));
  EXPECT_EQ(Cell(*byObject, 30, TIMECOLS + 1).toStdString(), Value("Derivador", NODEOUTVAR + 4, 30));
  EXPECT_EQ(Windows<TTableForm>().size(), 2);

  // The tables print through the printing layer, into a PDF file here.
  std::string pdf = dir + "tabla.pdf";
  // The printing layer asks this chooser for a printer; this one sends the pages to a PDF file and
  // accepts.
  SetPrinterChooser([&pdf](QWidget*, QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    return true;
  });
  TPrintControl printer;
  printer.SetShowProgress(false);
  EXPECT_TRUE(PrintWindow(printer, byVariable, pdPrinter));
  // Restored so later tests go back to the normal chooser.
  SetPrinterChooser({});
  // More than a thousand bytes means pages were actually drawn into the file.
  EXPECT_GT(std::filesystem::file_size(pdf), 1000u);

  // After another run both are rebuilt from the new results.
  Run();
  EXPECT_EQ(byVariable->TableModel()->rowCount(), ResultsFile().Header().Nperiods);
  // The table by object is rebuilt too, and still agrees with the new results.
  EXPECT_EQ(Cell(*byObject, 30, TIMECOLS + 1).toStdString(), Value("Derivador", NODEOUTVAR + 4, 30));
}

TEST_F(ResultWindowsTest, TableMarksThePeriodTheMapShows) {
  Run();
  auto* table = qobject_cast<TTableForm*>(
      OpenReportWindow(TableRequest(rtTableByVariable, NODES, {"Pozo1"}, {NODEOUTVAR})));
  ASSERT_NE(table, nullptr);
  // The table follows the map's period without being refreshed by hand.
  form->MapWindow()->SetPeriod(7);
  // Row 7 is set bold; other rows return no font at all, not a regular one.
  EXPECT_TRUE(table->TableModel()->index(7, TIMECOLS).data(Qt::FontRole).value<QFont>().bold());
  EXPECT_FALSE(table->TableModel()->index(6, TIMECOLS).data(Qt::FontRole).isValid());
}

TEST_F(ResultWindowsTest, ProfileByTwoNodesAndByHandSavedAndFoundAfterReopening) {
  TReportSelectForm* dialog = ShowReportSelection(rtProfile);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Perfil Longitudinal"));
  // No saved profiles and no route yet, so both buttons start disabled.
  EXPECT_FALSE(dialog->UseProfileButton()->isEnabled());
  EXPECT_FALSE(dialog->SaveProfileButton()->isEnabled());

  // Unknown nodes and nodes without a path between them are told.
  dialog->StartNodeBox()->setText(QStringLiteral("Nadie"));
  EXPECT_FALSE(dialog->FindRoute());
  EXPECT_EQ(recorder.LastText(), "El nudo inicial no existe.");
  // The node buttons take the main window's current object when it is a node.
  TProject& p = form->Project();
  form->SelectObject(ocConduit, p.Lists[ocConduit].IndexOf("Tramo1"));
  // A conduit is current, so the start box is refused and keeps its text.
  dialog->TakeCurrentNode(false);
  EXPECT_EQ(recorder.LastText(), "Debe seleccionar un nudo.");
  EXPECT_EQ(dialog->StartNodeBox()->text(), QStringLiteral("Nadie"));
  form->SelectObject(ocJunction, p.Lists[ocJunction].IndexOf("Pozo1"));
  // With a junction current, its ID goes into the start box.
  dialog->TakeCurrentNode(false);
  EXPECT_EQ(dialog->StartNodeBox()->text(), QStringLiteral("Pozo1"));
  dialog->EndNodeBox()->setText(QStringLiteral("Nadie"));
  EXPECT_FALSE(dialog->FindRoute());
  EXPECT_EQ(recorder.LastText(), "El nudo final no existe.");

  // The main line from the top manhole to the outfall.
  dialog->EndNodeBox()->setText(QStringLiteral("Vertido"));
  ASSERT_TRUE(dialog->FindRoute());
  EXPECT_EQ(ListTexts(dialog->LinkList()), MainLine);
  // A found route can be saved.
  EXPECT_TRUE(dialog->SaveProfileButton()->isEnabled());
  Screenshot(*dialog, "report_profile.png");

  // Saved under a name: one undoable edit.
  picks.Names = {QStringLiteral("Colector principal")};
  // The name comes from picks through the text question.
  ASSERT_TRUE(dialog->SaveCurrentProfile());
  EXPECT_EQ(dialog->LinkPanel()->title(), QStringLiteral("Colector principal"));
  // Once saved, the same route cannot be saved again, and saved profiles can now be used.
  EXPECT_FALSE(dialog->SaveProfileButton()->isEnabled());
  EXPECT_TRUE(dialog->UseProfileButton()->isEnabled());
  EXPECT_TRUE(ProjectChanged);
  // The save is recorded as a single step in the editor's undo history.
  EXPECT_EQ(form->Editor().History().UndoText(), "Guardar Perfil Colector principal");

  dialog->accept();
  QList<TProfilePlotForm*> plots = Windows<TProfilePlotForm>();
  ASSERT_EQ(plots.size(), 1);
  TProfilePlotForm* plot = plots[0];
  EXPECT_EQ(plot->windowTitle(), QStringLiteral("Perfil - Nudo Pozo1 - Vertido"));
  // Six links join seven nodes.
  EXPECT_EQ(plot->Profile().Nodes.size(), 7u);
  // Period -1 and a visible refresh button: no run yet, so the plot shows only the input geometry.
  EXPECT_EQ(plot->Period(), -1);
  EXPECT_TRUE(plot->RefreshButton()->isVisibleTo(plot)) << "drawn from the input data";
  EXPECT_FALSE(plot->WaterShown());
  QMdiSubWindow* sub = qobject_cast<QMdiSubWindow*>(plot->parentWidget());
  EXPECT_TRUE(form->MdiArea()->viewport()->rect().contains(sub->geometry()));
  EXPECT_GE(sub->width(), 600);

  // By hand: the selected link, or the one named in the box (which then
  // empties); a node selected and an empty box insert nothing.
  ASSERT_EQ(ShowReportSelection(rtProfile), dialog);
  dialog->ClearLinks();
  // Pozo1, a junction, is still current and the box is empty, so there is no link to insert.
  EXPECT_FALSE(dialog->InsertLink());
  EXPECT_EQ(recorder.LastText(), "Debe seleccionar una línea.");
  dialog->LinkBox()->setText(QStringLiteral("Tramo99"));
  EXPECT_FALSE(dialog->InsertLink());
  EXPECT_EQ(recorder.LastText(), "No existe ninguna línea con el ID 'Tramo99'.");
  form->SelectObject(ocConduit, p.Lists[ocConduit].IndexOf("Tramo5"));
  dialog->LinkBox()->clear();
  // The box is empty, so the selected link Tramo5 is inserted.
  ASSERT_TRUE(dialog->InsertLink());
  for (const char* id : {"Tramo2", "Tramo4"}) {
    dialog->LinkBox()->setText(QString::fromLatin1(id));
    ASSERT_TRUE(dialog->InsertLink()) << id;
    EXPECT_TRUE(dialog->LinkBox()->text().isEmpty());
  }
  // A chain that breaks is refused with the link that breaks it.
  dialog->accept();
  // Tramo2 does not follow Tramo5's chain as given, so accept names the link where the chain
  // breaks and the dialog stays open.
  EXPECT_EQ(recorder.LastText(), "Link Tramo4 either does not exist or is not connected to the preceding link.");
  EXPECT_TRUE(dialog->isVisible());
  dialog->LinkList()->setCurrentRow(1);
  dialog->LinkBox()->setText(QStringLiteral("Tramo3"));
  // The new link goes in after the current row, between Tramo2 and Tramo4.
  ASSERT_TRUE(dialog->InsertLink());
  EXPECT_EQ(ListTexts(dialog->LinkList()), (QStringList{"Tramo5", "Tramo2", "Tramo3", "Tramo4"}));
  dialog->accept();
  // A second plot opens beside the first.
  ASSERT_EQ(Windows<TProfilePlotForm>().size(), 2);
  EXPECT_EQ(Windows<TProfilePlotForm>()[1]->windowTitle(), QStringLiteral("Perfil - Nudo Pozo5 - Pozo7"));

  // Saved with the project and found again when it is reopened.
  ASSERT_TRUE(form->SaveProject(file));
  // A new project clears the saved profile names.
  form->NewCommand();
  EXPECT_TRUE(form->Project().ProfileNames.empty());
  form->OpenProject(file);
  ASSERT_EQ(form->Project().ProfileNames, (TStringList{"Colector principal"}));
  dialog = ShowReportSelection(rtProfile);
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->UseProfileButton()->isEnabled());
  QStringList offered;
  // Stands in for the saved-profile dialog: records what it offered and accepts it, which loads
  // the chosen profile.
  SetModalRunner([&](QDialog& shown) {
    auto* saved = qobject_cast<TProfileSelectionForm*>(&shown);
    if (!saved) return int(QDialog::Rejected);
    offered = ListTexts(saved->ProfileList());
    saved->accept();
    return saved->result();
  });
  dialog->UseProfileButton()->click();
  EXPECT_EQ(offered, QStringList{"Colector principal"});
  EXPECT_EQ(ListTexts(dialog->LinkList()), MainLine);
  EXPECT_EQ(dialog->LinkPanel()->title(), QStringLiteral("Colector principal"));
  // A profile loaded by name leaves the node boxes empty.
  EXPECT_TRUE(dialog->StartNodeBox()->text().isEmpty());
}

TEST_F(ResultWindowsTest, SavedProfilesRenamedAndDeletedInOneStep) {
  TReportSelectForm* dialog = ShowReportSelection(rtProfile);
  ASSERT_NE(dialog, nullptr);
  dialog->StartNodeBox()->setText(QStringLiteral("Pozo6"));
  dialog->EndNodeBox()->setText(QStringLiteral("Pozo7"));
  // The route from Pozo6 to Pozo7 is saved as "Este".
  ASSERT_TRUE(dialog->FindRoute());
  picks.Names = {QStringLiteral("Este")};
  ASSERT_TRUE(dialog->SaveCurrentProfile());
  dialog->LinkBox()->setText(QStringLiteral("Tramo9"));
  ASSERT_TRUE(dialog->InsertLink());
  picks.Names = {QStringLiteral("ESTE")};
  // "ESTE" is refused because names are compared regardless of case.
  EXPECT_FALSE(dialog->SaveCurrentProfile());
  EXPECT_EQ(recorder.LastText(), "Ya existe un perfil con el mismo nombre.");
  picks.Names = {QStringLiteral("Oeste")};
  ASSERT_TRUE(dialog->SaveCurrentProfile());

  // Renamed and deleted in the dialog, written back in one step.
  SetModalRunner([&](QDialog& shown) {
    auto* saved = qobject_cast<TProfileSelectionForm*>(&shown);
    // Row 1 is "Oeste"; renaming it to "este" clashes with "Este" regardless of case.
    saved->ProfileList()->setCurrentRow(1);
    picks.Names = {QStringLiteral("este")};
    saved->RenameSelected();
    EXPECT_EQ(recorder.LastText(), "Ya existe un perfil con ese nombre.");
    picks.Names = {QStringLiteral("Descarga")};
    saved->RenameSelected();
    saved->ProfileList()->setCurrentRow(0);
    // Row 0 is "Este"; deleting it leaves only the renamed profile.
    saved->DeleteSelected();
    EXPECT_EQ(ListTexts(saved->ProfileList()), QStringList{"Descarga"});
    saved->accept();
    return saved->result();
  });
  dialog->UseSavedProfile();
  // The rename and the delete are written to the project only when the dialog is accepted.
  EXPECT_EQ(form->Project().ProfileNames, (TStringList{"Descarga"}));
  // Descarga's four links, loaded into the dialog on accept.
  EXPECT_EQ(dialog->LinkList()->count(), 4);
  // Both changes form a single undo step, so one undo restores both names.
  EXPECT_EQ(form->Editor().History().UndoText(), "Editar Perfiles Guardados");
  form->Editor().UndoAction()->trigger();
  EXPECT_EQ(form->Project().ProfileNames, (TStringList{"Este", "Oeste"}));

  // Cancelled, nothing changes; with every profile deleted the button is off.
  SetModalRunner([](QDialog& shown) {
    // Deletes a profile and then cancels, so nothing may reach the project.
    static_cast<TProfileSelectionForm&>(shown).DeleteSelected();
    shown.reject();
    return shown.result();
  });
  dialog->UseSavedProfile();
  EXPECT_EQ(form->Project().ProfileNames.size(), 2u);
  SetModalRunner([](QDialog& shown) {
    auto& saved = static_cast<TProfileSelectionForm&>(shown);
    saved.DeleteSelected();
    // Deleting twice empties the list, which disables rename and delete.
    saved.DeleteSelected();
    EXPECT_FALSE(saved.RenameButton()->isEnabled());
    EXPECT_FALSE(saved.DeleteButton()->isEnabled());
    saved.accept();
    return saved.result();
  });
  dialog->UseSavedProfile();
  EXPECT_TRUE(form->Project().ProfileNames.empty());
  // With no saved profiles left, the button to use one is off.
  EXPECT_FALSE(dialog->UseProfileButton()->isEnabled());
}

TEST_F(ResultWindowsTest, ProfileFollowsThePeriodAndTheRuns) {
  TReportRequest request;
  request.ReportType = rtProfile;
  request.ObjectType = LINKS;
  for (const QString& id : MainLine) request.Items.push_back(id.toStdString());
  auto* plot = qobject_cast<TProfilePlotForm*>(OpenReportWindow(request));
  ASSERT_NE(plot, nullptr);
  EXPECT_FALSE(plot->WaterShown());
  // The top of the elevation axis before any run, kept to compare the scale after the run.
  const double dryTop = plot->ElevationAxis()->max();

  Run();
  EXPECT_FALSE(plot->RefreshButton()->isVisibleTo(plot)) << "after a run";
  ASSERT_TRUE(plot->WaterShown());
  // After a run the plot starts at the first period and draws water.
  EXPECT_EQ(plot->Period(), 0);
  // The geometry now comes from the results file, as the engine used it.
  float invert = 0, depth = 0;
  // Pozo3 is the third node of the main line, index 2, and its invert is read from the results
  // file.
  ResultsFile().NodeProperties(form->Project().FindNode("Pozo3")->OutFileIndex, invert, depth);
  EXPECT_FLOAT_EQ(static_cast<float>(plot->Profile().Nodes[2].Invert), invert);

  // The peak of the storm: water in every link of the main line.
  int peak = 0;
  float most = -1;
  const TLink* tramo3 = form->Project().LinkAt(ocConduit, form->Project().Lists[ocConduit].IndexOf("Tramo3"));
  for (int k = 0; k < ResultsFile().Header().Nperiods; ++k)
    if (float d = GetValue(LINKS, 1, k, tramo3); d > most) most = d, peak = k;
  form->MapWindow()->SetPeriod(peak);
  EXPECT_EQ(plot->Period(), peak);
  // The water levels the plot should show, computed by the same function for the peak period.
  TProfileWater expected = ProfileWater(plot->Profile(), peak, false);
  ASSERT_EQ(plot->Water().Levels.size(), expected.Levels.size());
  for (std::size_t i = 0; i < expected.Levels.size(); ++i) {
    EXPECT_DOUBLE_EQ(plot->Water().Levels[i].first, expected.Levels[i].first) << i;
    // At the peak, each link's water level lies above its near invert.
    EXPECT_GT(plot->Water().Levels[i].first, plot->Profile().Links[i].NearInvert) << i;
  }
  EXPECT_EQ(plot->Footnote(), QString::fromStdString(TimeLegendText(peak)));
  plot->resize(900, 560);
  QApplication::processEvents();
  Screenshot(*plot, "profile_water.png");

  form->MapWindow()->SetPeriod(0);
  // At period 0 the water at Pozo3 is lower than at the peak.
  EXPECT_LT(plot->Water().Levels[2].first, expected.Levels[2].first);
  // Water levels change, but the axis keeps the scale taken from the geometry.
  EXPECT_NEAR(plot->ElevationAxis()->max(), dryTop, 1e-4) << "the same geometry, the same scale";

  // Options: typed titles and scale, conduits only.
  TProfilePlotSettings settings = plot->Settings();
  settings.Title = "Colector";
  settings.YMin = 100;
  settings.YMax = 120;
  settings.YStep = 5;
  settings.ConduitsOnly = true;
  plot->ApplySettings(settings);
  EXPECT_EQ(plot->Chart()->title(), QStringLiteral("Colector"));
  EXPECT_DOUBLE_EQ(plot->ElevationAxis()->min(), 100);
  EXPECT_DOUBLE_EQ(plot->ElevationAxis()->max(), 120);
  // Conduits only hides the ground line but keeps the water.
  EXPECT_FALSE(plot->GroundSeries()->isVisible());
  EXPECT_TRUE(plot->WaterShown());

  // The options dialog from the right mouse button: a vertical scale typed
  // there, and labels on the plot made the default of new windows.
  SetModalRunner([](QDialog& shown) {
    auto& options = static_cast<TProfilePlotOptionsForm&>(shown);
    EXPECT_EQ(options.TitleBox()->text(), QStringLiteral("Colector"));
    options.MinimumBox()->setText(QStringLiteral("102"));
    options.LabelsOnPlotBox()->setChecked(true);
    options.DefaultBox()->setChecked(true);
    options.accept();
    return options.result();
  });
  // Emitting the view's context-menu signal opens the options dialog, as a right click would.
  emit plot->ChartView()->customContextMenuRequested(QPoint(100, 100));
  EXPECT_DOUBLE_EQ(plot->ElevationAxis()->min(), 102);
  EXPECT_TRUE(plot->Settings().Profile.LabelsOnPlot);
  // The default box also wrote the labels setting to the global profile options.
  EXPECT_TRUE(ProfileOptions.LabelsOnPlot);
}

// A profile copies as every picture the copy dialog offers it, and has no
// text form.
TEST_F(ResultWindowsTest, ProfileCopiesAsEachPicture) {
  TReportRequest request;
  request.ReportType = rtProfile;
  request.ObjectType = LINKS;
  for (const QString& id : MainLine) request.Items.push_back(id.toStdString());
  auto* plot = qobject_cast<TProfilePlotForm*>(OpenReportWindow(request));
  ASSERT_NE(plot, nullptr);
  // Each picture format is written to its own file.
  const std::pair<TCopyFormat, const char*> pictures[] = {
      {cfBitmap, "perfil.png"}, {cfMetafile, "perfil.emf"}, {cfSvg, "perfil.svg"}};
  for (auto [format, name] : pictures) {
    ASSERT_TRUE(plot->CopyTo(format, QString::fromStdString(dir + name))) << name;
    // More than a hundred bytes means something was drawn into each file.
    EXPECT_GT(std::filesystem::file_size(dir + name), 100u) << name;
  }
  std::string svg;
  ASSERT_TRUE(ReadFileBytes(dir + "perfil.svg", svg));
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  // A profile has no text form, so copying as text fails.
  EXPECT_FALSE(plot->CopyTo(cfText, QString::fromStdString(dir + "perfil.txt")));
}

TEST_F(ResultWindowsTest, EveryResultWindowOpensReadableWithinTheWorkspace) {
  Run();
  // The table helper also builds the graph request, with the same end date index.
  TReportRequest graph = TableRequest(rtTimeSeries, NODES, {"Pozo3"}, {NODEOUTVAR});
  TReportRequest table = TableRequest(rtTableByVariable, NODES, {"Pozo1", "Pozo3"}, {NODEOUTVAR});
  TReportRequest profile;
  profile.ReportType = rtProfile;
  // Only link IDs are given; no object type is set for the profile request.
  profile.Items = {"Tramo1", "Tramo2"};
  // A laptop's screen: the windows cannot all lie side by side.
  form->resize(1100, 720);
  QApplication::processEvents();
  const QRect workspace = form->MdiArea()->viewport()->rect();
  // Each new window is placed beside the last: the later ones would run
  // past the workspace if nothing kept them in.
  for (int round = 0; round < 3; ++round)
    for (const TReportRequest* request : {&graph, &table, &profile}) {
      QWidget* window = OpenReportWindow(*request);
      ASSERT_NE(window, nullptr) << request->ReportType;
      QApplication::processEvents();
      auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
      // Each window lies wholly inside the workspace taken before the loop, whatever was opened
      // before it.
      EXPECT_TRUE(workspace.contains(sub->geometry())) << request->ReportType << " round " << round;
      EXPECT_GE(sub->width(), 480) << request->ReportType;
      EXPECT_GE(sub->height(), 400) << request->ReportType;
      // Each newly opened window becomes the active subwindow.
      EXPECT_EQ(form->MdiArea()->activeSubWindow(), sub) << "the new window is in front";
    }
}
