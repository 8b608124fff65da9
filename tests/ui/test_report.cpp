/*
 * Tests the report selection dialog over the graph test network: the time-series, scatter and
 * table pages it builds in Setup, the objects its Add buttons accept or refuse and with which
 * message, and the TReportRequest it emits through ReportRequested on accept. The fixture runs the
 * network, routes the global current-object source to its own Current field, and shows the form.
 * Each test calls Select before Setup when it wants the page to start from an object, because
 * Setup reads the current object once. A last test goes through the main window instead, from the
 * accepted choice to an open graph that follows a later run. Messages land in a TRecorder, not in
 * message boxes.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QChart>
#include <QComboBox>
#include <QGroupBox>
#include <QLineSeries>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QToolButton>

#include "../core/results/test_graph_fixture.h"
#include "test_graph_screenshot.h"
#include "results/Dreport.h"
#include "results/Fgraph.h"
#include "results/Uviewvars.h"
#include "shell/Fmain.h"

using namespace nimb;
using namespace nimb::test;

namespace {

// Collects the item texts in row order so a whole list can be compared against one QStringList
// literal.
QStringList Texts(const QListWidget* list) {
  QStringList texts;
  for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
  return texts;
}

// Same as above for a combo box; the overload is chosen by the pointer type passed in.
QStringList Texts(const QComboBox* box) {
  QStringList texts;
  for (int i = 0; i < box->count(); ++i) texts << box->itemText(i);
  return texts;
}

// Sets the check state on the item directly instead of clicking, so the form reacts only to the
// changed state; the time-series test relies on that reaction when a second check clears the
// first.
void Check(QListWidget* list, int row, bool checked) {
  list->item(row)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

// The selection dialog over the test network, with the browser's current
// object set by each test.
struct ReportFormTest : ::testing::Test {
  // The lambda reads Current each time it is called, so a later Select changes what the form sees
  // without registering the source again.
  void SetUp() override {
    ASSERT_TRUE(g.Run());
    SetCurrentObjectSource([this] { return Current; });
    form.show();
  }
  // Clears the global source so the lambda, which captures this fixture, cannot be called after
  // the fixture is gone.
  void TearDown() override { SetCurrentObjectSource(nullptr); }
  // g.Index gives a negative index for an id not in that category; the ordering test uses this to
  // fall back from conduit to weir.
  void Select(int cat, const char* id) { Current = {cat, g.Index(cat, id)}; }
  // Accepts the dialog; the request it handed on, if any.
  bool Accept(TReportRequest* handed = nullptr) {
    // Set only from inside the slot, so false means accept() refused and the dialog stayed open.
    bool emitted = false;
    // The lambda captures locals by reference, so it must not outlive this call.
    auto connection = QObject::connect(&form, &TReportSelectForm::ReportRequested, [&](const TReportRequest& r) {
      emitted = true;
      if (handed) *handed = r;
    });
    form.accept();
    // Disconnecting before returning keeps a later accept() from writing through the dangling
    // references to emitted and handed.
    QObject::disconnect(connection);
    return emitted;
  }

  TRecorder recorder;
  TGraphProject g;
  TObjectRef Current;
  // Declared after g so that g, and its Project, already exist when the form is constructed from
  // them; members are built in declaration order.
  TReportSelectForm form{g.Project};
};

}  // namespace

TEST_F(ReportFormTest, TimeSeriesPageStartsFromTheSelectedObject) {
  Select(ocJunction, "J2");
  ASSERT_TRUE(form.Setup(rtTimeSeries));
  Screenshot(form, "report_time_series.png");
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Gráfico de Serie Temporal"));
  EXPECT_EQ(Texts(form.CategoryBox()), (QStringList{"Subcuencas", "Nudos", "Líneas", "Sistema"}));
  EXPECT_EQ(form.CategoryBox()->currentText(), QStringLiteral("Nudos"));
  EXPECT_EQ(form.ObjectPanel()->title(), QStringLiteral("Nudos"));
  EXPECT_EQ(Texts(form.ObjectList()), QStringList{"J2"});
  EXPECT_EQ(Texts(form.VariableList()), (QStringList{"Nivel", "Altura", "Volumen", "Aporte lateral", "Aporte total",
                                                      "Inundación", "TSS"}));
  EXPECT_EQ(form.VariableList()->item(0)->checkState(), Qt::Checked);
  // Three result dates; the end box starts on the last one, index 2, so the whole run is covered
  // by default.
  EXPECT_EQ(Texts(form.StartDateBox()), (QStringList{"03/01/2024", "03/02/2024", "03/03/2024"}));
  EXPECT_EQ(form.StartDateBox()->currentIndex(), 0);
  EXPECT_EQ(form.EndDateBox()->currentIndex(), 2);
  EXPECT_TRUE(form.ElapsedTimeButton()->isChecked());
  EXPECT_TRUE(form.DeleteButton()->isEnabled());
  EXPECT_EQ(form.AddButton()->toolTip(), QStringLiteral("Añadir Objeto"));

  // Checking another variable unchecks the first; the request takes it.
  Check(form.VariableList(), 3, true);
  EXPECT_EQ(form.VariableList()->item(0)->checkState(), Qt::Unchecked);
  TReportRequest r;
  ASSERT_TRUE(Accept(&r));
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(r.ReportType, rtTimeSeries);
  // NODES comes from the category the selected junction put the page on.
  EXPECT_EQ(r.ObjectType, NODES);
  EXPECT_EQ(r.Items, std::vector<std::string>{"J2"});
  // Variables hold the output variable code, the row offset added to NODEOUTVAR: row 3 gives
  // NODEOUTVAR + 3.
  EXPECT_EQ(r.Variables, std::vector<int>{NODEOUTVAR + 3});
  EXPECT_EQ(r.StartDateIndex, 0);
  // The end box showed index 2, the request holds 3: the end index is handed on as one past the
  // last chosen date.
  EXPECT_EQ(r.EndDateIndex, 3);
  // Elapsed time was the checked display button, so date-time display is off.
  EXPECT_FALSE(r.DateTimeDisplay);
}

TEST_F(ReportFormTest, ObjectsWithoutResultsOrOfAnotherCategoryAreRefused) {
  Select(ocJunction, "J3");  // not reported
  ASSERT_TRUE(form.Setup(rtTimeSeries));
  // Setup adds the current object only when it has results, so J3 leaves the list empty.
  EXPECT_EQ(form.ObjectList()->count(), 0);
  struct TCase {
    int cat;
    const char* id;
    int category;  // chosen in the dialog
    TMsgKind kind;
    const char* message;
  } cases[] = {
      {ocJunction, "J3", NODES, TMsgKind::mtInformation, "No hay resultados disponibles para este objeto."},
      {ocConduit, "C1", NODES, TMsgKind::mtError, "Debe seleccionar un nudo."},
      {ocJunction, "J1", SUBCATCHMENTS, TMsgKind::mtError, "Debe seleccionar una subcuenca."},
      {ocSubcatch, "S1", LINKS, TMsgKind::mtError, "Debe seleccionar una línea."},
      {ocPollutant, "TSS", LINKS, TMsgKind::mtInformation, "No hay resultados disponibles para este objeto."},
  };
  for (const TCase& c : cases) {
    // The combo index is set straight from the category constant, so the box order must match
    // NODES, SUBCATCHMENTS and LINKS.
    form.CategoryBox()->setCurrentIndex(c.category);
    Select(c.cat, c.id);
    // Cleared before each click so exactly one message per refused object can be asserted.
    recorder.Messages.clear();
    form.AddButton()->click();
    EXPECT_EQ(form.ObjectList()->count(), 0) << c.id;
    ASSERT_EQ(recorder.Messages.size(), 1u) << c.id;
    EXPECT_EQ(recorder.Messages[0].Kind, c.kind) << c.id;
    EXPECT_EQ(recorder.Messages[0].Text, c.message) << c.id;
  }
}

TEST_F(ReportFormTest, AcceptRefusesWhatCannotBeShown) {
  Select(ocJunction, "J1");
  ASSERT_TRUE(form.Setup(rtTimeSeries));
  // One J1 from Setup plus five more gives six; the page adds the same ID again rather than
  // skipping duplicates.
  for (int i = 0; i < 5; ++i) form.AddCurrentObject();
  EXPECT_EQ(form.ObjectList()->count(), 6);
  form.AddCurrentObject();
  // Seven entries are one more than the time-series page will graph, so accept is refused and the
  // form stays shown.
  EXPECT_FALSE(Accept());
  EXPECT_EQ(recorder.LastText(), "Demasiados elementos para mostrar");
  EXPECT_EQ(recorder.Messages.back().Kind, TMsgKind::mtError);
  EXPECT_TRUE(form.isVisible());

  // Row 6 is the seventh entry; deleting it brings the count back to six, which is accepted.
  form.ObjectList()->setCurrentRow(6);
  form.DeleteButton()->click();
  EXPECT_TRUE(Accept());
  // An accepted dialog hides itself, so it is shown again before the next checks.
  form.show();

  form.ObjectList()->clear();
  EXPECT_FALSE(Accept());
  EXPECT_EQ(recorder.LastText(), "No hay objetos para representar");

  form.AddCurrentObject();
  // Unchecking row 0, the only checked variable, leaves none checked.
  Check(form.VariableList(), 0, false);
  EXPECT_FALSE(Accept());
  EXPECT_EQ(recorder.LastText(), "No se seleccionaron variables");

  Check(form.VariableList(), 1, true);
  // Start index 2 and end index 1 put the end before the start.
  form.StartDateBox()->setCurrentIndex(2);
  form.EndDateBox()->setCurrentIndex(1);
  EXPECT_FALSE(Accept());
  EXPECT_EQ(recorder.LastText(), "Final de simulación anterior al inicio.");
  EXPECT_TRUE(form.isVisible());
}

TEST_F(ReportFormTest, ObjectListOrderCanBeChanged) {
  // Current is left empty here, so Setup adds nothing and the list starts empty.
  ASSERT_TRUE(form.Setup(rtTimeSeries));
  form.CategoryBox()->setCurrentIndex(LINKS);
  for (const char* id : {"C1", "C2", "W1"}) {
    Select(ocConduit, id);
    // W1 is not a conduit, so its conduit index is negative and it is looked up as a weir.
    if (g.Index(ocConduit, id) < 0) Select(ocWeir, id);
    ASSERT_TRUE(form.AddCurrentObject()) << id;
  }
  form.ObjectList()->setCurrentRow(2);
  form.UpButton()->click();
  EXPECT_EQ(Texts(form.ObjectList()), (QStringList{"C1", "W1", "C2"}));
  // Down then Up returns C1 to the top, and a third Up at row 0 leaves the order as it was; the
  // current row stays on C1, so Delete then removes it.
  form.ObjectList()->setCurrentRow(0);
  form.DownButton()->click();
  form.UpButton()->click();
  form.UpButton()->click();  // already first
  EXPECT_EQ(Texts(form.ObjectList()), (QStringList{"C1", "W1", "C2"}));
  form.DeleteButton()->click();
  EXPECT_EQ(Texts(form.ObjectList()), (QStringList{"W1", "C2"}));
}

TEST_F(ReportFormTest, SystemGraphTakesEveryCheckedVariable) {
  ASSERT_TRUE(form.Setup(rtTimeSeries));
  form.CategoryBox()->setCurrentIndex(SYS);
  // The system category has no objects to choose, so the object panel is hidden.
  EXPECT_TRUE(form.ObjectPanel()->isHidden());
  EXPECT_EQ(form.VariableList()->count(), 14);
  // Unlike the node page, no system variable starts checked, so accepting at once is refused.
  EXPECT_EQ(form.VariableList()->item(0)->checkState(), Qt::Unchecked);
  EXPECT_FALSE(Accept());
  EXPECT_EQ(recorder.LastText(), "No se seleccionaron variables");
  for (int row : {1, 4, 11}) Check(form.VariableList(), row, true);
  form.DateTimeButton()->setChecked(true);
  TReportRequest r;
  ASSERT_TRUE(Accept(&r));
  EXPECT_EQ(r.ObjectType, SYS);
  EXPECT_TRUE(r.Items.empty());
  // System variables are handed on as plain row numbers with no offset, and every checked row is
  // kept, not just one.
  EXPECT_EQ(r.Variables, (std::vector<int>{1, 4, 11}));
  EXPECT_TRUE(r.DateTimeDisplay);
}

TEST_F(ReportFormTest, ScatterPageTakesTwoObjects) {
  Select(ocJunction, "J1");
  ASSERT_TRUE(form.Setup(rtScatter));
  Screenshot(form, "report_scatter.png");
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Gráfico de Dispersión (XY)"));
  using T = TReportSelectForm;
  // Scatter axes offer no system category, only objects.
  EXPECT_EQ(Texts(form.ScatterCategoryBox(T::otScatterX)), (QStringList{"Subcuencas", "Nudos", "Líneas"}));
  // The Y side starts on the current object's category, NODES for J1.
  EXPECT_EQ(form.ScatterCategoryBox(T::otScatterY)->currentIndex(), NODES);
  // With J1 current, Add fills the X box with it.
  form.ScatterAddButton(T::otScatterX)->click();
  EXPECT_EQ(form.ScatterObjectBox(T::otScatterX)->currentText(), QStringLiteral("J1"));
  EXPECT_FALSE(Accept());
  // Only the X side is filled, so accept is refused for too few objects.
  EXPECT_EQ(recorder.LastText(), "Pocos elementos para mostrar");

  form.ScatterCategoryBox(T::otScatterY)->setCurrentIndex(LINKS);
  form.ScatterAddButton(T::otScatterY)->click();
  // J1 is still current but the Y side is now on LINKS, so the add is refused.
  EXPECT_EQ(recorder.LastText(), "Debe seleccionar una línea.");
  Select(ocWeir, "W1");
  form.ScatterAddButton(T::otScatterY)->click();
  form.ScatterVariableBox(T::otScatterY)->setCurrentIndex(2);
  TReportRequest r;
  ASSERT_TRUE(Accept(&r));
  EXPECT_EQ(r.ReportType, rtScatter);
  EXPECT_EQ(r.XObjectType, NODES);
  EXPECT_EQ(r.ObjectType, LINKS);
  EXPECT_EQ(r.Items, (std::vector<std::string>{"J1", "W1"}));
  // X keeps its first variable, NODEOUTVAR; Y variable index 2 becomes LINKOUTVAR + 2; Items list
  // X then Y.
  EXPECT_EQ(r.Variables, (std::vector<int>{NODEOUTVAR, LINKOUTVAR + 2}));
}

TEST_F(ReportFormTest, TablePagesLimitObjectsAndVariables) {
  Select(ocConduit, "C1");
  ASSERT_TRUE(form.Setup(rtTableByVariable));
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Tabla por Variable"));
  EXPECT_EQ(form.CategoryBox()->count(), 3);
  // C1 from Setup plus eleven more gives twelve entries, which the table-by-variable page refuses.
  for (int i = 0; i < 11; ++i) form.AddCurrentObject();
  EXPECT_FALSE(Accept());
  EXPECT_EQ(recorder.LastText(), "Demasiados elementos para mostrar");

  // Setup is called again on the same form, which rebuilds it for the new report type.
  ASSERT_TRUE(form.Setup(rtTableByObject));
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Tabla por Objeto"));
  EXPECT_EQ(form.CategoryBox()->count(), 4);
  // The table-by-object page holds a single object, so delete and reordering are off.
  EXPECT_FALSE(form.DeleteButton()->isEnabled());
  EXPECT_FALSE(form.UpButton()->isEnabled());
  Select(ocConduit, "C2");
  form.AddCurrentObject();  // replaces C1
  EXPECT_EQ(Texts(form.ObjectList()), QStringList{"C2"});
  for (int row : {2, 4}) Check(form.VariableList(), row, true);  // several may be checked
  TReportRequest r;
  ASSERT_TRUE(Accept(&r));
  EXPECT_EQ(r.ReportType, rtTableByObject);
  // Row 0 stays checked from Setup, so checking rows 2 and 4 gives three variables.
  EXPECT_EQ(r.Variables, (std::vector<int>{LINKOUTVAR, LINKOUTVAR + 2, LINKOUTVAR + 4}));
}

TEST(ReportSelection, MainWindowOpensTheGraphOfTheAcceptedChoice) {
  // Global state and graph options are reset because the main window and the dialog read them.
  ResetGlobals();
  ResetGraphOptions();
  std::string dir = ScratchFolder();
  // Settings written by the main window go into the scratch folder instead of the user's profile.
  setenv("APPDATA", dir.c_str(), 1);
  {
    // The inner scope destroys the main window before APPDATA is unset.
    TMainForm main(dir, TCommandLine{});
    TRecorder recorder;  // in place of the main window's message boxes
    main.resize(1200, 800);
    main.show();
    AddGraphNetwork(main.Project());
    ASSERT_TRUE(RunGraphResults(main.Project()));
    // The source captures main by reference, so it is cleared at the end of the scope before main
    // is destroyed.
    SetCurrentObjectSource([&main] { return TObjectRef{ocJunction, main.Project().Lists[ocJunction].IndexOf("J1")}; });

    TReportSelectForm* dialog = ShowReportSelection(rtTimeSeries);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    // A second request, even of another type, returns the same dialog, so a single dialog object
    // is reused for every report type.
    EXPECT_EQ(ShowReportSelection(rtScatter), dialog);  // one dialog, reused
    // Asked again for time series so the page is rebuilt for the type the test accepts.
    ASSERT_EQ(ShowReportSelection(rtTimeSeries), dialog);
    dialog->accept();
    ASSERT_EQ(main.MdiArea()->subWindowList().size(), 2);  // the map and the graph
    auto* graph = main.FindChild<TGraphForm>();
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->windowTitle(), QStringLiteral("Gráfico - Nudo J1 Nivel"));
    // At a readable size, within the workspace.
    QWidget* frame = graph->parentWidget();
    EXPECT_GE(graph->width(), 640);
    EXPECT_GE(graph->height(), 400);
    EXPECT_TRUE(main.MdiArea()->viewport()->rect().contains(frame->geometry()));

    // A run with other values: the open graph follows.
    ASSERT_TRUE(RunGraphResults(main.Project(), GraphShape(12)));
    // The graph is redrawn from the new results, so its first series now has twelve points.
    RefreshGraphsAfterRun();
    EXPECT_EQ(qobject_cast<QLineSeries*>(graph->Chart()->series()[0])->count(), 12);

    // With results closed, the graph's own request opens nothing and the window count stays at
    // two.
    CloseResults(main.Project());
    TReportRequest r = graph->Request();
    EXPECT_EQ(OpenReportWindow(r), nullptr);  // no results: nothing opens
    EXPECT_EQ(main.MdiArea()->subWindowList().size(), 2);
    SetCurrentObjectSource(nullptr);
  }
  unsetenv("APPDATA");
}

TEST_F(ReportFormTest, AnObjectNamedInThePickerIsAddedWhenNothingIsSelected) {
  Current = TObjectRef{};  // nothing selected on the map or in the browser
  ASSERT_TRUE(form.Setup(rtTimeSeries));
  form.CategoryBox()->setCurrentIndex(NODES);
  // The picker lists only objects that have results.
  EXPECT_TRUE(form.ObjectPicker()->findText(QStringLiteral("J2")) >= 0);
  EXPECT_LT(form.ObjectPicker()->findText(QStringLiteral("J3")), 0);  // not reported: no results to graph
  // The typed text is matched regardless of case, and the list shows the ID as the project spells
  // it.
  form.ObjectPicker()->setEditText(QStringLiteral("j2"));
  ASSERT_TRUE(form.AddCurrentObject());
  ASSERT_EQ(form.ObjectList()->count(), 1);
  EXPECT_EQ(form.ObjectList()->item(0)->text(), QStringLiteral("J2"));
  form.ObjectPicker()->setEditText(QStringLiteral("NoExiste"));
  // An ID that matches nothing adds nothing and leaves the list unchanged.
  EXPECT_FALSE(form.AddCurrentObject());
  EXPECT_EQ(form.ObjectList()->count(), 1);
}

TEST_F(ReportFormTest, ATypedIdGoesBeforeTheSelectedObject) {
  Select(ocJunction, "J1");
  ASSERT_TRUE(form.Setup(rtTimeSeries));
  // Cleared so the order of the two adds below is all the list holds.
  form.ObjectList()->clear();
  form.ObjectPicker()->setEditText(QStringLiteral("J2"));
  ASSERT_TRUE(form.AddCurrentObject());
  // The picker empties after a successful add, so the next add falls back to the selected object.
  EXPECT_TRUE(form.ObjectPicker()->currentText().isEmpty());
  ASSERT_TRUE(form.AddCurrentObject());  // the picker empty: the selection
  EXPECT_EQ(Texts(form.ObjectList()), (QStringList{"J2", "J1"}));
}

TEST_F(ReportFormTest, BothPagesPickAnObjectByItsIdAndTellAMistypedOne) {
  using T = TReportSelectForm;
  Current = TObjectRef{};  // nothing selected on the map or in the browser
  ASSERT_TRUE(form.Setup(rtScatter));
  form.ScatterCategoryBox(T::otScatterX)->setCurrentIndex(LINKS);
  form.ScatterCategoryBox(T::otScatterY)->setCurrentIndex(NODES);
  QComboBox* x = form.ScatterObjectBox(T::otScatterX);
  QComboBox* y = form.ScatterObjectBox(T::otScatterY);
  // The boxes offer the objects with results, and start empty.
  EXPECT_EQ(Texts(x), (QStringList{"C1", "C2", "W1"}));
  EXPECT_EQ(Texts(y), (QStringList{"J1", "J2", "O1"}));
  // The boxes start empty because nothing is current.
  EXPECT_TRUE(x->currentText().isEmpty());

  struct TCase {
    T::TObjectTarget target;
    const char* typed;
    const char* shown;    // the box afterwards
    TMsgKind kind;
    const char* message;  // empty: none
  } cases[] = {
      {T::otScatterX, "w1", "W1", TMsgKind::mtInformation, ""},
      {T::otScatterY, "  o1 ", "O1", TMsgKind::mtInformation, ""},
      {T::otScatterY, "J9", "J9", TMsgKind::mtError, "No existe ningún nudo con el ID 'J9'."},
      {T::otScatterX, "J1", "J1", TMsgKind::mtError, "No existe ninguna línea con el ID 'J1'."},
      {T::otScatterY, "J3", "J3", TMsgKind::mtInformation, "No hay resultados disponibles para este objeto."},
      {T::otScatterY, "", "", TMsgKind::mtError, "Debe seleccionar un nudo."},
  };
  for (const TCase& c : cases) {
    QComboBox* box = form.ScatterObjectBox(c.target);
    box->setEditText(QString::fromUtf8(c.typed));
    recorder.Messages.clear();
    form.ScatterAddButton(c.target)->click();
    EXPECT_EQ(box->currentText(), QString::fromUtf8(c.shown)) << c.typed;
    // An empty expected message means the add must raise no message at all; the kind is then not
    // checked.
    if (std::string(c.message).empty()) {
      EXPECT_TRUE(recorder.Messages.empty()) << c.typed;
      continue;
    }
    ASSERT_EQ(recorder.Messages.size(), 1u) << c.typed;
    EXPECT_EQ(recorder.Messages[0].Kind, c.kind) << c.typed;
    EXPECT_EQ(recorder.Messages[0].Text, c.message) << c.typed;
  }

  // A mistyped ID left in a box keeps the dialog open with the same word.
  x->setEditText(QStringLiteral("W1"));
  y->setEditText(QStringLiteral("J9"));
  EXPECT_FALSE(Accept());
  EXPECT_EQ(recorder.LastText(), "No existe ningún nudo con el ID 'J9'.");
  y->setEditText(QStringLiteral("j2"));
  TReportRequest r;
  ASSERT_TRUE(Accept(&r));
  // The typed text goes into the request as typed: "j2" is checked against the project but not
  // rewritten to "J2".
  EXPECT_EQ(r.Items, (std::vector<std::string>{"W1", "j2"}));

  // The time-series page's picker says the same of a mistyped ID.
  ASSERT_TRUE(form.Setup(rtTimeSeries));
  form.CategoryBox()->setCurrentIndex(LINKS);
  form.ObjectPicker()->setEditText(QStringLiteral("C9"));
  recorder.Messages.clear();
  form.AddButton()->click();
  EXPECT_EQ(form.ObjectList()->count(), 0);
  EXPECT_EQ(recorder.LastText(), "No existe ninguna línea con el ID 'C9'.");
}
