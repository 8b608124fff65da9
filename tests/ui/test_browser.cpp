// The browser: the object list as a model, the "Datos" page kept in step
// with the current object, its commands, the period controls and the
// animator of the "Mapa" page, and a legend kept with the saved project.
#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>

#include "Recorder.h"
#include "editing/Fproped.h"
#include "editing/Ueditor.h"
#include "map/Animator.h"
#include "map/Dlegend.h"
#include "map/Fbrowser.h"
#include "map/Fbrowserdata.h"
#include "map/Fbrowsermap.h"
#include "map/Fmap.h"
#include "map/Ubrowserlist.h"
#include "model/Uglobals.h"
#include "model/Uprefs.h"
#include "model/Uproject.h"
#include "results/Uoutput.h"
#include "settings/Uinifile.h"
#include "shell/Fmain.h"
#include "shell/Ulifecycle.h"
#include "simulation/Fsimul.h"
#include "simulation/Usimul.h"
#include "nimb5api.h"

using namespace nimb;

namespace {

// Rows follow the project's list in order. A junction whose X and Y were never set is drawn grey
// (0x808080), while a placed one has no foreground at all.
TEST(ObjectListModel, ReadsTheCategoryFromTheProject) {
  TProject p;
  p.InitFixedPages();
  TNode& placed = p.AddNode(ocJunction, "J1");
  placed.X = 10;
  placed.Y = 20;
  p.AddNode(ocJunction, "J2");  // no place on the map
  TNode& out = p.AddNode(ocOutfall, "O1");
  p.AddLink(ocConduit, "C1", &placed, &out);

  TObjectListModel model(p);
  EXPECT_EQ(model.rowCount(), 0) << "no category";
  model.SetCategory(ocJunction);
  ASSERT_EQ(model.rowCount(), 2);
  EXPECT_EQ(model.data(model.index(1)).toString(), QStringLiteral("J2"));
  EXPECT_EQ(model.data(model.index(0), TObjectListModel::IdRole).toString(), QStringLiteral("J1"));
  EXPECT_FALSE(model.data(model.index(0), Qt::ForegroundRole).isValid());
  EXPECT_EQ(model.data(model.index(1), Qt::ForegroundRole).value<QBrush>().color(), QColor(0x80, 0x80, 0x80));
  EXPECT_FALSE(model.data(model.index(2)).isValid()) << "past the end";
  EXPECT_TRUE(model.flags(model.index(0)) & Qt::ItemIsDragEnabled);
  std::unique_ptr<QMimeData> mime(model.mimeData({model.index(1)}));
  ASSERT_TRUE(mime);
  EXPECT_EQ(mime->data(QStringLiteral("application/x-nimb-object")), QByteArray("4 1"));

  // Links are not dropped on the map; the model reads a growing list on demand.
  model.SetCategory(ocConduit);
  // rowCount reads the live list, so C2, added after SetCategory, shows up without a reset.
  EXPECT_EQ(model.rowCount(), 1);
  EXPECT_FALSE(model.flags(model.index(0)) & Qt::ItemIsDragEnabled);
  EXPECT_EQ(model.mimeData({model.index(0)}), nullptr);
  p.AddLink(ocConduit, "C2", &placed, &out);
  EXPECT_EQ(model.rowCount(), 2);
  model.SetCategory(ocMapLabel);
  // A label added after its category was chosen shows its text as the row.
  p.AddLabel("Nota del mapa");
  EXPECT_EQ(model.data(model.index(0)).toString(), QStringLiteral("Nota del mapa"));
  EXPECT_TRUE(model.flags(model.index(0)) & Qt::ItemIsDragEnabled);
}

// Globals and preferences are reset, and APPDATA points at a scratch folder, so settings stay out
// of the user's files. The example is copied into that folder so that saves never touch the
// original.
struct BrowserTest : ::testing::Test {
  void SetUp() override {
    ResetGlobals();
    ResetPrefs();
    dir = test::ScratchFolder();
    setenv("APPDATA", dir.c_str(), 1);
    form = std::make_unique<TMainForm>(dir, TCommandLine{});
    // The recorder installed itself when the fixture was built. Installing it again after the form
    // exists makes it the interface for the rest of the test.
    SetUserInterface(&recorder);
    form->NewCommand();
    file = dir + "cuenca.inp";
    std::filesystem::copy_file(NIMB_EXAMPLES "cuenca-urbana.inp", file,
                               std::filesystem::copy_options::overwrite_existing);
    form->OpenProject(file);
  }
  void TearDown() override {
    // Cleared before the form is destroyed, so its teardown finds no unsaved edits.
    ProjectChanged = false;
    form.reset();
    unsetenv("APPDATA");
  }
  TBrowserForm& Browser() { return *form->Browser(); }
  TDataBrowserPage& Data() { return *Browser().DataPage(); }
  TMapBrowserPage& MapPage() { return *Browser().MapPage(); }
  TProject& Project() { return form->Project(); }
  QListView& List() { return *Data().List(); }
  // Returns −1 when the list has no current index.
  int CurrentRow() { return List().currentIndex().isValid() ? List().currentIndex().row() : -1; }
  QAction* Command(const char* name) { return Data().findChild<QAction*>(QString::fromLatin1(name)); }
  void ChooseNode(const QString& caption) {
    const QList<QTreeWidgetItem*> found = Data().Tree()->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1);
    Data().Tree()->setCurrentItem(found.front());
  }
  void ChooseRow(int row) {
    List().selectionModel()->setCurrentIndex(List().model()->index(row, 0), QItemSelectionModel::ClearAndSelect);
  }
  // Runs the simulation synchronously; the run files must be made before Execute. A failed ASSERT
  // only returns from this helper, so the calling test continues past it.
  void Run() {
    TSimulationForm run(Project(), EngineLibrary(), form.get());
    ASSERT_TRUE(MakeRunFiles());
    run.Execute();
    ASSERT_EQ(RunState, runOk) << "the sample project must run";
    form->AfterRunRefresh();
    ASSERT_TRUE(ResultsAvailable);
  }

  std::string dir;
  std::string file;
  test::TRecorder recorder;
  std::unique_ptr<TMainForm> form;
};

}  // namespace

TEST_F(BrowserTest, OpeningShowsTheTitleAndTheTreeChoosesACategory) {
  EXPECT_EQ(Browser().CurrentCategory(), ocTitle);
  EXPECT_EQ(Browser().tabText(0), QStringLiteral("Datos"));
  EXPECT_EQ(Browser().tabText(1), QStringLiteral("Mapa"));
  ChooseNode(QStringLiteral("Conductos"));
  EXPECT_EQ(Browser().CurrentCategory(), ocConduit);
  EXPECT_EQ(List().model()->rowCount(), Project().Lists[ocConduit].Count());
  EXPECT_EQ(Data().findChild<QLabel*>(QStringLiteral("ListTitle"))->text(), QStringLiteral("Conductos"));
  EXPECT_EQ(CurrentRow(), 0) << "opening makes the first object of each category current";

  // A group: an empty list, no commands, no property editor.
  QSignalSpy spy(form.get(), &TMainForm::CurrentObjectChanged);
  // A group node selects no category (−1), and CurrentObjectChanged fires exactly once, with (−1,
  // −1).
  ChooseNode(QStringLiteral("Hidráulica"));
  EXPECT_EQ(Browser().CurrentCategory(), -1);
  EXPECT_EQ(List().model()->rowCount(), 0);
  EXPECT_FALSE(Command("BrowserAdd")->isEnabled());
  EXPECT_FALSE(Command("BrowserEdit")->isEnabled());
  EXPECT_FALSE(form->PropertyEditor()->isVisible());
  ASSERT_EQ(spy.count(), 1);
  EXPECT_EQ(spy.front(), (QList<QVariant>{-1, -1}));
}

TEST_F(BrowserTest, ListAndMapSelectionFollowEachOther) {
  ChooseNode(QStringLiteral("Conexiones"));
  QSignalSpy spy(form.get(), &TMainForm::CurrentObjectChanged);
  ChooseRow(2);
  ASSERT_EQ(spy.count(), 1);
  EXPECT_EQ(spy.front(), (QList<QVariant>{ocJunction, 2})) << "the map hears of the list's choice";
  EXPECT_EQ(Project().CurrentIndex[ocJunction], 2);
  EXPECT_EQ(EditedCategory, ocJunction);
  EXPECT_EQ(EditedIndex, 2);

  // The map (or any window) selects an object: the tree, the title and
  // the list follow, and the map hears of it once.
  spy.clear();
  // The tree switches category on its own, so a window outside the browser needs no other call to
  // show the object.
  form->SelectObject(ocConduit, 3);
  ASSERT_EQ(spy.count(), 1);
  EXPECT_EQ(spy.front(), (QList<QVariant>{ocConduit, 3}));
  EXPECT_EQ(Data().Tree()->currentItem()->text(0), QStringLiteral("Conductos"));
  EXPECT_EQ(CurrentRow(), 3);
  form->SelectObject(ocConduit, -1);
  EXPECT_EQ(CurrentRow(), -1);
  EXPECT_FALSE(form->PropertyEditor()->isVisible());
  // An index past the end clears the category instead of selecting anything.
  form->SelectObject(ocJunction, 99);  // no such object
  EXPECT_EQ(Browser().CurrentCategory(), -1);
}

TEST_F(BrowserTest, AddAndDeleteFromTheListAndUndoShowsTheRestoredList) {
  ChooseNode(QStringLiteral("Conexiones"));
  const int count = Project().Lists[ocJunction].Count();
  ChooseRow(1);
  Command("BrowserAdd")->trigger();
  ASSERT_EQ(Project().Lists[ocJunction].Count(), count + 1);
  EXPECT_EQ(List().model()->rowCount(), count + 1);
  EXPECT_EQ(CurrentRow(), count) << "the new object is the current one";
  EXPECT_EQ(List().model()->data(List().model()->index(count, 0), Qt::ForegroundRole).value<QBrush>().color(),
            QColor(0x80, 0x80, 0x80))
      << "added without a place on the map";
  EXPECT_TRUE(form->PropertyEditor()->isVisible());

  // Insert adds, Delete deletes after asking.
  QTest::keyClick(&List(), Qt::Key_Insert);
  EXPECT_EQ(List().model()->rowCount(), count + 2);
  ChooseRow(2);
  const std::string third = Project().IdAt(ocJunction, 2);
  // The Yes is queued before the key press, because the deletion asks first.
  recorder.Answer(TMsgResult::mrYes);
  QTest::keyClick(&List(), Qt::Key_Delete);
  EXPECT_EQ(recorder.LastText(), "¿Borrar el objeto seleccionado?");
  EXPECT_EQ(List().model()->rowCount(), count + 1);
  EXPECT_EQ(Project().Lists[ocJunction].IndexOf(third), -1);
  EXPECT_EQ(CurrentRow(), 2);

  // Undo runs in reverse. The first undo restores the deleted junction at row 2 as current. The
  // next two undo the Insert and the Add, leaving the original count with row 1 current.
  form->Editor().UndoAction()->trigger();
  EXPECT_EQ(List().model()->rowCount(), count + 2);
  EXPECT_EQ(CurrentRow(), 2) << "the deleted object is back and current";
  EXPECT_EQ(List().model()->data(List().model()->index(2, 0)).toString(), QString::fromStdString(third));
  form->Editor().UndoAction()->trigger();
  form->Editor().UndoAction()->trigger();
  EXPECT_EQ(List().model()->rowCount(), count);
  EXPECT_EQ(CurrentRow(), 1);
}

TEST_F(BrowserTest, CommandsFollowTheirRulesAndReorderTheList) {
  ChooseNode(QStringLiteral("Conexiones"));
  ChooseRow(0);
  EXPECT_FALSE(Command("BrowserUp")->isEnabled());
  EXPECT_TRUE(Command("BrowserDown")->isEnabled());
  // Moving the first junction down swaps it with the second, marks the project changed, and keeps
  // the moved object current at its new row.
  Command("BrowserDown")->trigger();
  EXPECT_EQ(Project().IdAt(ocJunction, 1), "Pozo1");
  EXPECT_EQ(CurrentRow(), 1);
  EXPECT_TRUE(ProjectChanged);
  EXPECT_EQ(List().model()->data(List().model()->index(0, 0)).toString(), QStringLiteral("Pozo5"));
  const int last = Project().Lists[ocJunction].Count() - 1;
  ChooseRow(last);
  EXPECT_FALSE(Command("BrowserDown")->isEnabled());
  Command("BrowserSort")->trigger();
  EXPECT_EQ(Project().IdAt(ocJunction, 0), "Pozo1");
  EXPECT_EQ(Project().IdAt(ocJunction, CurrentRow()), "Pozo8") << "the current object stays current";

  ChooseNode(QStringLiteral("Etiquetas del Mapa"));
  EXPECT_FALSE(Command("BrowserAdd")->isEnabled());
  ChooseNode(QStringLiteral("Opciones"));
  EXPECT_TRUE(Command("BrowserEdit")->isEnabled());
  EXPECT_FALSE(Command("BrowserDelete")->isEnabled());
  EXPECT_FALSE(Command("BrowserSort")->isEnabled());
  // The queued No answers the question that NewCommand asks about the changed project. The new
  // empty project has no two nodes, so Add is disabled for conduits.
  recorder.Answer(TMsgResult::mrNo);
  form->NewCommand();
  form->SelectObject(ocConduit, -1);
  EXPECT_FALSE(Command("BrowserAdd")->isEnabled()) << "no two nodes to join";
}

TEST_F(BrowserTest, PeriodControlsStepAndTheAnimationPlaysToItsEnd) {
  TAnimatorFrame& animator = *MapPage().Animator;
  EXPECT_FALSE(animator.isEnabled());
  EXPECT_FALSE(MapPage().DateBox->isEnabled());
  Run();
  const TPeriodState& periods = MapPage().Periods();
  const int n = periods.Count();
  ASSERT_GT(n, 4);
  EXPECT_TRUE(animator.isEnabled());
  // Times follow the sample's 5-minute report step: period 0 is 00:05:00, so period 6 is 00:05 +
  // 6·5 = 00:35:00.
  EXPECT_EQ(MapPage().DateBox->currentText(), QStringLiteral("06/15/2023"));
  EXPECT_EQ(MapPage().TimeBox->currentText(), QStringLiteral("00:05:00"));
  EXPECT_EQ(MapPage().ElapsedBox->text(), QStringLiteral(" 0.00:05:00"));

  QSignalSpy periodSpy(&Browser(), &TBrowserForm::PeriodChanged);
  MapPage().ElapsedBox->stepUp();
  EXPECT_EQ(periods.Period(), 1);
  EXPECT_EQ(MapPage().TimeBox->currentText(), QStringLiteral("00:10:00"));
  EXPECT_EQ(form->MapWindow()->Themes().Period, 1) << "the map shows the period";
  ASSERT_EQ(periodSpy.count(), 1);
  EXPECT_EQ(periodSpy.front().front().toInt(), 1);
  // Two steps down from period 1 stop at 0 and never go below.
  MapPage().ElapsedBox->stepDown();
  MapPage().ElapsedBox->stepDown();
  EXPECT_EQ(periods.Period(), 0) << "nothing before the first period";
  MapPage().TimeBar->setValue(6);
  EXPECT_EQ(periods.Period(), 6);
  EXPECT_EQ(MapPage().TimeBox->currentText(), QStringLiteral("00:35:00"));

  // Forward from four periods before the end, at the fastest speed.
  animator.SpeedBar()->setValue(10);
  // At the fastest speed the interval is 100 ms, so the last four periods play within the 5-second
  // wait.
  EXPECT_EQ(animator.Interval(), 100);
  MapPage().ChoosePeriod(n - 4);
  animator.ForwardButton()->click();
  EXPECT_EQ(animator.Direction(), 1);
  EXPECT_TRUE(QTest::qWaitFor([&] { return animator.Direction() == 0; }, 5000));
  EXPECT_EQ(periods.Period(), n - 1);
  EXPECT_FALSE(animator.ForwardButton()->isChecked());
  EXPECT_EQ(form->MapWindow()->Themes().Period, n - 1);
  EXPECT_EQ(MapPage().TimeBox->currentText(), QString::fromStdString(periods.TimeText(n - 1)));

  // Backwards, "Adelante" released by "Atrás"; "Rebobinar" pauses at the start.
  animator.ForwardButton()->click();
  animator.BackButton()->click();
  EXPECT_FALSE(animator.ForwardButton()->isChecked());
  EXPECT_EQ(animator.Direction(), -1);
  EXPECT_TRUE(QTest::qWaitFor([&] { return periods.Period() < n - 2; }, 5000));
  animator.RewindButton()->click();
  EXPECT_EQ(animator.Direction(), 0);
  EXPECT_EQ(periods.Period(), 0);

  // Results discarded: controls emptied, disabled, stopped.
  animator.ForwardButton()->click();
  form->NewCommand();
  EXPECT_FALSE(animator.isEnabled());
  EXPECT_EQ(animator.Direction(), 0);
  EXPECT_EQ(MapPage().DateBox->count(), 0);
}

TEST_F(BrowserTest, AnEditedLegendComesBackWithTheProjectAndLeavesResultsCurrent) {
  Run();
  TMapForm& map = *form->MapWindow();
  map.SetViewVariable(NODES, 3);  // "Altura"
  TLegendForm editor(Project(), map.Themes(), NODES);
  editor.show();
  // Only edits 0 and 2 hold values, 0.5 and 1.5, and the others are left empty, which leaves a
  // legend of 2 intervals. The emitted textEdited marks the dialog as edited, since setText alone
  // does not emit it.
  for (int i = 0; i < 4; ++i) editor.Edit(i)->setText(i == 0 ? QStringLiteral("0.5") : i == 2 ? QStringLiteral("1.5") : QString());
  emit editor.Edit(0)->textEdited(QStringLiteral("0.5"));
  editor.accept();
  ASSERT_EQ(editor.result(), QDialog::Accepted);
  editor.UnloadData(map.Themes());
  // This marks the project as changed but leaves the results current, since the legend is a
  // setting rather than model data.
  MarkProjectSettingsChanged();
  EXPECT_TRUE(ProjectChanged);
  EXPECT_FALSE(ResultsOutOfDate) << "a legend is not the project's data";
  const TMapLegend edited = map.Themes().Legend(NODES);
  const TLegendColors colors = map.Themes().Colors[NODES];
  ASSERT_EQ(edited.Nintervals, 2);

  form->SaveCommand();
  EXPECT_FALSE(ProjectChanged);
  // The queued No declines keeping the results when the new project replaces the saved one.
  recorder.Answer(TMsgResult::mrNo);  // the results are not kept
  form->NewCommand();
  EXPECT_EQ(map.Themes().Legends.For(NODES, 3).Nintervals, 4) << "a new project has the default legends";
  form->OpenProject(file);
  map.SetViewVariable(NODES, 3);
  const TMapLegend& back = map.Themes().Legend(NODES);
  EXPECT_EQ(back.Nintervals, 2);
  EXPECT_EQ(back.Intervals, edited.Intervals);
  EXPECT_EQ(map.Themes().Colors[NODES], colors);
}

TEST(AnimatorFrame, StaysDisabledWithOneReportingPeriod) {
  TPeriodState periods;
  TAnimatorFrame animator(periods);
  TResultsHeader header;
  header.StartDate = 45000.0;
  header.ReportStep = 1.0 / 24.0;
  header.FirstPeriodTime = header.StartDate + header.ReportStep;
  header.Nperiods = 1;
  header.LastPeriodTime = header.FirstPeriodTime;
  periods.Load(header);
  // With one period there is nothing to animate, so the frame stays disabled even when asked to
  // enable.
  animator.UpdateControls(true);
  EXPECT_FALSE(animator.isEnabled());
  header.Nperiods = 2;
  header.LastPeriodTime += header.ReportStep;
  periods.Load(header);
  animator.UpdateControls(true);
  EXPECT_TRUE(animator.isEnabled());
  EXPECT_EQ(animator.Interval(), 500) << "until the speed is changed";
  animator.SpeedBar()->setValue(0);
  // Speed 10 gives 100 ms and speed 0 gives 1100 ms. The default of 500 holds until the bar moves.
  EXPECT_EQ(animator.Interval(), 1100);
  animator.ForwardButton()->click();
  EXPECT_EQ(animator.Direction(), 1);
  // Disabling the frame also stops the animation.
  animator.UpdateControls(false);
  EXPECT_EQ(animator.Direction(), 0) << "disabling pauses";
}

TEST(BrowserPanelSettings, SplitIsKeptAndAnOutOfRangeOneTakesTheDefault) {
  struct TCase {
    const char* stored;
    int shown;
  } cases[] = {{"300", 300}, {"99999", 265}, {"-4", 265}};
  for (const TCase& c : cases) {
    ResetGlobals();
    const std::string dir = test::ScratchFolder();
    setenv("APPDATA", dir.c_str(), 1);
    std::filesystem::create_directories(dir + "OKRNIMB");
    std::ofstream(dir + "OKRNIMB/NIMB5vE.ini") << "[BrowserPanel]\nSplit=" << c.stored << "\n[MainForm]\nState=0\n";
    {
      TMainForm form(dir, TCommandLine{});
      // The recorder is built after the form, so it is destroyed first, and it handles any message
      // box shown while the form closes.
      test::TRecorder recorder;
      form.resize(1000, 800);
      form.show();
      QApplication::processEvents();
      EXPECT_EQ(form.Browser()->DataPage()->Split(), c.shown) << c.stored;
      form.close();
    }
    // The value read back after closing is the one shown, so an out-of-range split in the file is
    // replaced by the default when the form closes.
    EXPECT_EQ(TIniFile(dir + "OKRNIMB/NIMB5vE.ini").ReadInteger("BrowserPanel", "Split", 0), c.shown) << c.stored;
    unsetenv("APPDATA");
  }
}
