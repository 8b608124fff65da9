// The time series, curve and pattern dialogs, the notes dialog and the
// preview plot: each dialog loads a copy, checks what the user typed with
// its own messages, and gives the edited copy back without touching the
// project.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QChart>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QLineSeries>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QValueAxis>
#include <fstream>

#include "Recorder.h"
#include "dialogs/Dcurve.h"
#include "dialogs/Dnotes.h"
#include "dialogs/Dpattern.h"
#include "dialogs/Dtblplot.h"
#include "dialogs/Dtseries.h"
#include "dialogs/GridEdit.h"
#include "dialogs/NumEdit.h"
#include "inputfile/Uimport.h"
#include "model/Uglobals.h"
#include "model/Uproject.h"
#include "model/Uutils.h"
#include "shell/Ufiledlg.h"
#include "test_filedialogs.h"

using namespace nimb;
using nimb::test::TAnsweringDialogs;

namespace {

// Types into a table cell the way a user does: the first character on the
// table opens the cell's box, Enter stores.
void TypeCell(TGridEditFrame& frame, int row, int column, const QString& text) {
  // Selecting the cell first makes the grid the target of the first key. The editor box exists
  // only after that key, so the rest of the text cannot be sent until it has been found.
  frame.SelectCell(row, column);
  // For an empty text, left(1) is empty, so no key is sent and no box opens.
  QTest::keyClicks(frame.Grid(), text.left(1));
  QLineEdit* box = nullptr;
  // Editor boxes left over from earlier edits are hidden and skipped. If more than one box is
  // visible, the last one found is used.
  for (TNumEdit* b : frame.Grid()->findChildren<TNumEdit*>())
    if (!b->isHidden()) box = b;
  // An ASSERT inside a void helper returns only from this helper, so the calling test goes on
  // after a failure here.
  ASSERT_NE(box, nullptr);
  // For a one-character text such as "2", "-" or "x", mid(1) is empty, so only Enter follows the
  // key that opened the box.
  QTest::keyClicks(box, text.mid(1));
  QTest::keyClick(box, Qt::Key_Return);
}

// selectAll first makes the typed text replace the whole content instead of being inserted at the
// cursor; unlike setText, the change arrives as key events.
void TypeText(QLineEdit* box, const QString& text) {
  box->selectAll();
  QTest::keyClicks(box, text);
}

// The sample project: its storm series, and a few data objects of our own.
struct DataDialogTest : ::testing::Test {
  // Globals are reset and the project emptied before the example is read, so no state carries over
  // from an earlier test.
  void SetUp() override {
    ResetGlobals();
    p.ClearAll();
    p.SetDefaultProps();
    std::string report;
    ASSERT_TRUE(OpenInputFile(p, NIMB_EXAMPLES "cuenca-urbana.inp", report));
    // IndexOf gives -1 when the series is missing, and the ASSERT_GE below stops the test in that
    // case.
    storm = p.Lists[ocTimeSeries].IndexOf("Tormenta2h");
    ASSERT_GE(storm, 0);
    // A type 1 pump with three points; its second volume, "10", is what the file test later
    // expects to stay in row 1 of the table.
    TCurve& pump = p.AddDataObject<TCurve>(ocPumpCurve, "Bomba1");
    pump.CurveType = "Pump1";
    pump.PumpType = 1;
    pump.XValues = {"0", "10", "20"};
    pump.YValues = {"5", "8", "9"};
    // Marea1 and Diario stay empty; Diario gives the pattern test an existing name to collide
    // with.
    p.AddDataObject<TCurve>(ocTidalCurve, "Marea1");
    p.AddDataObject<TPattern>(ocPattern, "Diario");
    // Routes file dialogs to the answering object; TearDown clears the pointer before the member
    // is destroyed with the fixture.
    SetFileDialogs(&dialogs);
  }
  void TearDown() override { SetFileDialogs(nullptr); }
  // Reads the project's object anew on each call, so it shows the project's current state rather
  // than a snapshot.
  const TTimeSeries& Storm() const { return *p.ObjectAt<TTimeSeries>(ocTimeSeries, storm); }

  // The tests check the dialogs' messages through its Messages, LastText and Answer.
  test::TRecorder recorder;
  TAnsweringDialogs dialogs;
  TProject p;
  // Stays -1 until SetUp finds the storm.
  int storm = -1;
};

// The name is not part of the comparison; it is checked separately through Name() and IdAt.
bool SameSeries(const TTimeSeries& a, const TTimeSeries& b) {
  return a.Comment == b.Comment && a.FileName == b.FileName && a.Dates == b.Dates && a.Times == b.Times &&
         a.Readings == b.Readings;
}

// PumpType and CurveType are included, so a type change made in the dialog makes the curves
// differ.
bool SameCurve(const TCurve& a, const TCurve& b) {
  return a.Comment == b.Comment && a.CurveType == b.CurveType && a.PumpType == b.PumpType && a.XValues == b.XValues &&
         a.YValues == b.YValues;
}

}  // namespace

// Loading and accepting without an edit must leave Modified false and give back exactly the fields
// that were loaded.
TEST_F(DataDialogTest, TimeSeriesRoundTripChangesNothing) {
  TTimeseriesForm form(p);
  form.LoadData(storm, "Tormenta2h", Storm());
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Editor de Series Temporales"));
  // The grid has 1000 rows whatever the length of the series; the preview further down draws 25
  // points from it.
  EXPECT_EQ(form.Table()->RowCount(), 1000);
  EXPECT_TRUE(form.TableOption()->isChecked());
  // accept() runs the dialog's checks directly, without exec, and sets result().
  form.accept();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_FALSE(form.Modified());
  EXPECT_EQ(form.Name(), "Tormenta2h");
  // UnloadData writes into a copy owned by the test, so the project's object is only read here.
  TTimeSeries copy = Storm();
  form.UnloadData(copy);
  EXPECT_TRUE(SameSeries(copy, Storm()));
  // A valid, unchanged series passes without any message at all.
  EXPECT_TRUE(recorder.Messages.empty());
}

TEST_F(DataDialogTest, TimeSeriesEditComesOutInTheCopy) {
  // A full copy taken before the dialog opens, so the end of the test can show that the project
  // did not change.
  const TTimeSeries before = Storm();
  TTimeseriesForm form(p);
  form.LoadData(storm, "Tormenta2h", Storm());
  TypeCell(*form.Table(), 9, SERIES_VALUE_COL, "120");  // the peak of the storm
  TypeText(form.NameEdit(), "Tormenta100");
  form.accept();
  ASSERT_EQ(form.result(), QDialog::Accepted);
  EXPECT_TRUE(form.Modified());
  EXPECT_EQ(form.Name(), "Tormenta100");
  TTimeSeries copy = Storm();
  form.UnloadData(copy);
  // Editing a cell inside the series does not change the number of readings; the empty grid rows
  // beyond the data do not become readings.
  EXPECT_EQ(copy.Readings[9], "120");
  EXPECT_EQ(copy.Readings.size(), before.Readings.size());
  // The project is left as it was.
  EXPECT_TRUE(SameSeries(Storm(), before));
  // The rename is reported only through Name(); the project still holds the old id.
  EXPECT_EQ(p.IdAt(ocTimeSeries, storm), "Tormenta2h");
}

TEST_F(DataDialogTest, TimeSeriesChecks) {
  // A second series named "Otra" makes the lower-case "otra" below collide, so names are compared
  // without regard to case.
  p.AddDataObject<TTimeSeries>(ocTimeSeries, "Otra");
  struct Case {
    QString name;
    std::function<void(TTimeseriesForm&)> edit;
    const char* message;
  };
  // Each case pairs a name, an optional edit and the one message that accept must show; the name
  // is set on every case, so an empty or duplicate name is caught whatever the table holds.
  const Case cases[] = {
      {"", nullptr, "No se ha definido el nombre de la serie temporal."},
      {"otra", nullptr, "El nombre de la serie temporal ya existe."},
      {"Tormenta2h",
       [](TTimeseriesForm& f) {
         // A file path that does not exist, with the file option on.
         f.FileOption()->setChecked(true);
         f.FileEdit()->setText("/no/existe/lluvia.dat");
       },
       "El archivo externo no existe."},
      {"Tormenta2h", [](TTimeseriesForm& f) { TypeCell(*f.Table(), 3, SERIES_TIME_COL, "0:05"); },
       "Los valores temporales no están en orden."},
      {"Tormenta2h", [](TTimeseriesForm& f) { TypeCell(*f.Table(), 3, SERIES_VALUE_COL, "x"); },
       "Valor númérico no válido."},
  };
  // Each case gets a fresh form, so an edit made in one case cannot affect the next.
  for (const Case& c : cases) {
    TTimeseriesForm form(p);
    form.LoadData(storm, "Tormenta2h", Storm());
    form.NameEdit()->setText(c.name);
    if (c.edit) c.edit(form);
    // Messages are cleared just before accept, so the size check counts only what this accept
    // showed: exactly one message, then it stops.
    recorder.Messages.clear();
    form.accept();
    // Streaming the expected message names the failing case in the test output.
    EXPECT_NE(form.result(), QDialog::Accepted) << c.message;
    ASSERT_EQ(recorder.Messages.size(), 1u) << c.message;
    EXPECT_EQ(recorder.Messages[0].Text, c.message);
  }
  // The faulty cell is selected.
  TTimeseriesForm form(p);
  form.LoadData(storm, "Tormenta2h", Storm());
  // The time 0:05 typed into row 3 makes the time values out of order, as the case list above
  // shows.
  TypeCell(*form.Table(), 3, SERIES_TIME_COL, "0:05");
  form.accept();
  EXPECT_EQ(form.Table()->Grid()->currentRow(), 3);
  EXPECT_EQ(form.Table()->Grid()->currentColumn(), SERIES_TIME_COL);
  // A new series may not take an existing name either.
  TTimeseriesForm fresh(p);
  // Index -1 marks a new series. The name differs from "Tormenta2h" only in case, and it is
  // refused. Loading with the storm's own index and its own name passes (see the round-trip test).
  fresh.LoadData(-1, "tormenta2H", TTimeSeries());
  fresh.accept();
  EXPECT_EQ(recorder.LastText(), "El nombre de la serie temporal ya existe.");
}

TEST_F(DataDialogTest, TimeSeriesFromAFile) {
  const std::string file = test::ScratchFolder() + "lluvia.dat";
  // The file holds one line; its content never reaches the readings, which the checks below show
  // stay those of the table.
  std::ofstream(file) << "0:00 1\n";
  // A non-empty Next makes the next file dialog answer Accepted with this name.
  dialogs.Next = QString::fromStdString(file);
  TTimeseriesForm form(p);
  form.LoadData(storm, "Tormenta2h", Storm());
  // With the file option on, the table and the view button are disabled.
  form.FileOption()->setChecked(true);
  EXPECT_FALSE(form.Table()->isEnabled());
  EXPECT_FALSE(form.ViewButton()->isEnabled());
  form.BrowseFile();
  EXPECT_EQ(dialogs.LastRequest.Title, QStringLiteral("Abrir una serie temporal"));
  // The filter string keeps description and pattern pairs separated by '|'.
  EXPECT_EQ(dialogs.LastRequest.Filter, QStringLiteral("Archivos de series temporales (*.DAT)|*.DAT|Todos los archivos|*.*"));
  form.accept();
  ASSERT_EQ(form.result(), QDialog::Accepted);
  TTimeSeries copy = Storm();
  form.UnloadData(copy);
  EXPECT_EQ(copy.FileName, file);
  // The readings stay those of the table, not the file's.
  EXPECT_EQ(copy.Readings, Storm().Readings);

  // Back to the table: the file name goes.
  TTimeseriesForm back(p);
  // Loading a copy that has a FileName turns the file option on.
  back.LoadData(storm, "Tormenta2h", copy);
  EXPECT_TRUE(back.FileOption()->isChecked());
  // Switching back to the table option empties FileName on unload; the readings loaded with the
  // copy remain.
  back.TableOption()->setChecked(true);
  back.accept();
  TTimeSeries again = copy;
  back.UnloadData(again);
  EXPECT_EQ(again.FileName, "");
  EXPECT_EQ(again.Readings, Storm().Readings);
}

TEST_F(DataDialogTest, TimeSeriesPreview) {
  TTimeseriesForm form(p);
  form.LoadData(storm, "Tormenta2h", Storm());
  // The plot form is returned so its chart can be inspected; the test closes it at the end.
  TTablePlotForm* preview = form.ShowPreview();
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->windowTitle(), QStringLiteral("Visor de series temporales"));
  EXPECT_EQ(preview->Chart()->title(), QStringLiteral("Series temporales Tormenta2h"));
  EXPECT_EQ(preview->width(), 619);
  // The first series of the chart holds one point per reading.
  auto* series = qobject_cast<QLineSeries*>(preview->Chart()->series().front());
  ASSERT_EQ(series->count(), 25);
  // x is elapsed time in hours, so 0.75 is 45 minutes after the start; y is the reading of row 9,
  // which is 80.
  EXPECT_DOUBLE_EQ(series->at(9).x(), 0.75);
  EXPECT_DOUBLE_EQ(series->at(9).y(), 80.0);
  // The value axis starts at zero rather than at the smallest reading.
  EXPECT_DOUBLE_EQ(preview->YAxis()->min(), 0.0);
  EXPECT_EQ(preview->XAxis()->titleText(), QStringLiteral("Tiempo transcurrido (horas)"));
  preview->close();
}

TEST_F(DataDialogTest, CurveKindsAndRoundTrip) {
  const int bomba = p.Lists[ocPumpCurve].IndexOf("Bomba1");
  TCurve& pump = *p.ObjectAt<TCurve>(ocPumpCurve, bomba);
  // The '\r' between the two lines must survive the round trip unchanged, as checked after the
  // type change below.
  pump.Comment = "Bomba principal\rde reserva";  // a description of two lines
  TCurveDataForm form(p);
  form.LoadData(ocPumpCurve, bomba, "Bomba1", pump);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Editor de curvas de bomba"));
  // isVisibleTo(&form) tests visibility relative to the form, which is never shown, so isVisible()
  // would be false here.
  EXPECT_TRUE(form.PumpTypeBox()->isVisibleTo(&form));
  // For a type 1 pump, the headings are volume and flow, in the project's units.
  EXPECT_EQ(form.Table()->Grid()->horizontalHeaderItem(0)->text(), QStringLiteral("Volumen\n(m3)"));
  EXPECT_EQ(form.Table()->Grid()->horizontalHeaderItem(1)->text(), QStringLiteral("Caudal\n(LPS)"));
  EXPECT_EQ(form.Table()->RowCount(), 100);
  // Pump curves take only positive numbers; the tidal curve below allows any number.
  EXPECT_EQ(form.Table()->EditStyle(), esPosNumber);
  form.accept();
  ASSERT_EQ(form.result(), QDialog::Accepted);
  EXPECT_FALSE(form.Modified());
  TCurve copy = pump;
  form.UnloadData(copy);
  EXPECT_TRUE(SameCurve(copy, pump));

  // Choosing type 2 rewrites the heading at once and is stored.
  TCurveDataForm typed(p);
  typed.LoadData(ocPumpCurve, bomba, "Bomba1", pump);
  // Setting the index in code does not emit activated, so the test emits it itself to get the same
  // reaction as a user's choice; index 1 is type 2.
  typed.PumpTypeBox()->setCurrentIndex(1);
  emit typed.PumpTypeBox()->activated(1);
  // The heading changes as soon as activated is handled, before any accept.
  EXPECT_EQ(typed.Table()->Grid()->horizontalHeaderItem(0)->text(), QStringLiteral("Nivel\n(m)"));
  typed.accept();
  typed.UnloadData(copy);
  EXPECT_EQ(copy.Comment, "Bomba principal\rde reserva");
  // Index 1 gives PumpType 2, and CurveType is built from it as "Pump2".
  EXPECT_EQ(copy.CurveType, "Pump2");
  EXPECT_EQ(copy.PumpType, 2);

  TCurveDataForm tidal(p);
  // A curve that is not a pump, loaded from an empty TCurve.
  tidal.LoadData(ocTidalCurve, 0, "Marea1", TCurve());
  EXPECT_EQ(tidal.windowTitle(), QStringLiteral("Editor de curvas de marea"));
  // The pump type box is hidden for every other curve kind.
  EXPECT_FALSE(tidal.PumpTypeBox()->isVisibleTo(&tidal));
  EXPECT_EQ(tidal.Table()->EditStyle(), esNumber);
}

TEST_F(DataDialogTest, CurveNamesShareOneNameSpace) {
  TCurveDataForm form(p);
  // A new rating curve named "BOMBA1" collides with the pump curve "Bomba1". Curve names are thus
  // checked across kinds and without regard to case.
  form.LoadData(ocRatingCurve, -1, "BOMBA1", TCurve());
  form.accept();
  EXPECT_EQ(recorder.LastText(), "El nombre de la curva ya existe.");
  form.NameEdit()->clear();
  // With the name cleared, a different message is shown and the dialog again stays open.
  form.accept();
  EXPECT_EQ(recorder.LastText(), "No se ha indicado el nombre de la curva.");
  EXPECT_NE(form.result(), QDialog::Accepted);
}

TEST_F(DataDialogTest, CurveOutOfOrderAsksFirst) {
  TCurve rating;
  // X already falls from 1 to 0.5 at row 2, before anything is typed.
  rating.XValues = {"0", "1", "0.5"};
  rating.YValues = {"0", "2", "1"};
  TCurveDataForm form(p);
  form.LoadData(ocRatingCurve, -1, "Descarga1", rating);
  // Typing into row 3, the first empty row, adds a fourth point (2, 4).
  TypeCell(*form.Table(), 3, 0, "2");
  TypeCell(*form.Table(), 3, 1, "4");
  // Sets the reply to the next question; No keeps the dialog open.
  recorder.Answer(TMsgResult::mrNo);
  form.accept();
  EXPECT_NE(form.result(), QDialog::Accepted);
  ASSERT_EQ(recorder.Messages.size(), 1u);
  EXPECT_EQ(recorder.Messages[0].Buttons, TMsgButtons::mbYesNo);
  // The text starts with a space and is matched exactly.
  EXPECT_EQ(recorder.Messages[0].Text,
            " Los valores de Altura no están en orden ascendente. ¿Aceptar los datos en cualquier caso?");
  // Yes accepts the data despite the order.
  recorder.Answer(TMsgResult::mrYes);
  form.accept();
  ASSERT_EQ(form.result(), QDialog::Accepted);
  TCurve copy;
  form.UnloadData(copy);
  // The values are kept as typed, unsorted, with the new row at the end.
  EXPECT_EQ(copy.XValues, (std::vector<std::string>{"0", "1", "0.5", "2"}));
  // The curve type comes from the kind, here ocRatingCurve, since the rating curve was loaded with
  // an empty TCurve.
  EXPECT_EQ(copy.CurveType, "Rating");
}

TEST_F(DataDialogTest, CurveFileSavedAndOpenedInAnotherCurve) {
  const std::string file = test::ScratchFolder() + "bomba.dat";
  const int bomba = p.Lists[ocPumpCurve].IndexOf("Bomba1");
  // A copy, so the changed comment goes only into the file, not into the project.
  TCurve pump = *p.ObjectAt<TCurve>(ocPumpCurve, bomba);
  pump.Comment = "Bomba del depósito";
  TCurveDataForm form(p);
  form.LoadData(ocPumpCurve, bomba, "Bomba1", pump);
  dialogs.Next = QString::fromStdString(file);
  // Writes the table and the description to the name that the dialog answered with.
  form.SaveFile();
  EXPECT_EQ(dialogs.LastRequest.Title, QStringLiteral("Guardar curva Como"));

  TCurveDataForm other(p);
  other.LoadData(ocPumpCurve, -1, "Bomba2", TCurve());
  // A new curve opened from that file takes the description and the table, and counts as modified.
  other.OpenFile();
  EXPECT_EQ(dialogs.LastRequest.Title, QStringLiteral("Abrir una curva"));
  EXPECT_EQ(dialogs.LastRequest.Filter, QStringLiteral("Archivo de datos (*.dat)|*.DAT|All files|*.*"));
  EXPECT_EQ(other.DescriptionEdit()->text(), QStringLiteral("Bomba del depósito"));
  EXPECT_TRUE(other.Modified());
  other.accept();
  TCurve copy;
  other.UnloadData(copy);
  EXPECT_EQ(copy.XValues, pump.XValues);
  EXPECT_EQ(copy.YValues, pump.YValues);
  EXPECT_EQ(copy.Comment, pump.Comment);
  // The next dialog starts in the folder of the file.
  other.SaveFile();
  // Next still holds the saved file, and the save request starts in that file's folder.
  EXPECT_EQ(dialogs.LastRequest.Folder.toStdString(), ExtractFileDir(file));
  // A file that cannot be read is told and changes nothing.
  dialogs.Next = QStringLiteral("/no/existe.dat");
  // A path that cannot be read leaves the table as it was: row 1 still holds "10", the second
  // volume read earlier.
  other.OpenFile();
  EXPECT_EQ(recorder.LastText(), "No se ha podido leer el archivo /no/existe.dat.");
  EXPECT_EQ(other.Table()->Text(1, 0), "10");
}

TEST_F(DataDialogTest, CurvePreviews) {
  const int bomba = p.Lists[ocPumpCurve].IndexOf("Bomba1");
  TCurveDataForm form(p);
  form.LoadData(ocPumpCurve, bomba, "Bomba1", *p.ObjectAt<TCurve>(ocPumpCurve, bomba));
  // Three volume–flow pairs give six points, two per pair.
  TTablePlotForm* preview = form.ShowPreview();
  EXPECT_EQ(preview->windowTitle(), QStringLiteral("Visor de curvas"));
  EXPECT_EQ(preview->Chart()->title(), QStringLiteral("Curva de bomba: Bomba1"));
  // A type 1 pump holds each flow up to its volume.
  EXPECT_EQ(qobject_cast<QLineSeries*>(preview->Chart()->series().front())->count(), 6);

  // Two points are enough for the storage and shape previews.
  TCurve storage;
  storage.XValues = {"0", "2"};
  storage.YValues = {"10", "40"};
  TCurveDataForm tank(p);
  tank.LoadData(ocStorageCurve, -1, "Deposito", storage);
  preview = tank.ShowPreview();
  EXPECT_EQ(preview->windowTitle(), QStringLiteral("Visor de la curva del depósito"));
  // The storage preview hides the x labels and puts depth on the y axis.
  EXPECT_FALSE(preview->XAxis()->labelsVisible());
  EXPECT_EQ(preview->YAxis()->titleText(), QStringLiteral("Nivel (m)"));

  TCurveDataForm shape(p);
  shape.LoadData(ocShapeCurve, -1, "Forma", storage);
  preview = shape.ShowPreview();
  EXPECT_EQ(preview->windowTitle(), QStringLiteral("Visor de la curva de forma"));
  // The shape preview hides the y labels instead.
  EXPECT_FALSE(preview->YAxis()->labelsVisible());
}

TEST_F(DataDialogTest, PatternKindsAndChecks) {
  TPattern hourly;
  hourly.PatternType = ptHourly;
  hourly.Comment = "Consumo";
  // Each factor is its own row index, "0" to "23", so it is visible which rows survive a type
  // change.
  for (int k = 0; k < 24; ++k) hourly.Factors[k] = std::to_string(k);
  TPatternForm form(p);
  form.LoadData(-1, "Horario", hourly);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Editor de patrones temporales"));
  EXPECT_EQ(form.Table()->RowCount(), 24);
  // Rows are hours from midnight, so row 13 is 1 PM.
  EXPECT_EQ(form.Table()->Grid()->verticalHeaderItem(13)->text(), QStringLiteral("1 PM"));
  // HOURLY to MONTHLY keeps the first twelve; back again fills "1.0".
  form.SetPatternType(ptMonthly);
  // Monthly keeps 12 rows, and row 11 still holds "11".
  EXPECT_EQ(form.Table()->RowCount(), 12);
  EXPECT_EQ(form.Table()->Text(11, 0), "11");
  EXPECT_EQ(form.Table()->Grid()->verticalHeaderItem(0)->text(), QStringLiteral("Ene"));
  form.SetPatternType(ptHourly);
  EXPECT_EQ(form.Table()->Text(11, 0), "11");
  // Rows 12 and up lost their values in the monthly step and come back as "1.0".
  EXPECT_EQ(form.Table()->Text(12, 0), "1.0");

  // "-" alone is not a number; the failing row is selected.
  TypeCell(*form.Table(), 4, 0, "-");
  form.accept();
  EXPECT_EQ(recorder.LastText(), "Valor del multiplicador no válido.");
  EXPECT_EQ(form.Table()->Grid()->currentRow(), 4);
  TypeCell(*form.Table(), 4, 0, "0.5");
  // "DIARIO" collides with the fixture's "Diario", without regard to case.
  form.NameEdit()->setText("DIARIO");
  form.accept();
  EXPECT_EQ(recorder.LastText(), "Nombre de patrón duplicado.");
  form.NameEdit()->clear();
  form.accept();
  EXPECT_EQ(recorder.LastText(), "Nombre de patrón no válido.");
  // A name not yet used, so this accept passes.
  form.NameEdit()->setText("Horario");
  form.accept();
  ASSERT_EQ(form.result(), QDialog::Accepted);
  EXPECT_TRUE(form.Modified());
  TPattern copy;
  form.UnloadData(copy);
  EXPECT_EQ(copy.PatternType, ptHourly);
  // Count follows the type: 24 for hourly.
  EXPECT_EQ(copy.Count, 24);
  EXPECT_EQ(copy.Factors[4], "0.5");
  // Row 20 keeps the "1.0" refill from the type change.
  EXPECT_EQ(copy.Factors[20], "1.0");
  // The comment survives both type changes.
  EXPECT_EQ(copy.Comment, "Consumo");
}

TEST_F(DataDialogTest, PatternRoundTrip) {
  TPattern daily;
  daily.PatternType = ptDaily;
  daily.Count = 7;
  // The factors are "1.5" to "7.5", one per day.
  for (int k = 0; k < 7; ++k) daily.Factors[k] = std::to_string(k + 1) + ".5";
  TPatternForm form(p);
  form.LoadData(0, "Diario", daily);
  form.accept();
  ASSERT_EQ(form.result(), QDialog::Accepted);
  TPattern copy = daily;
  form.UnloadData(copy);
  // The whole Factors array is compared, entries beyond the seven days included.
  EXPECT_EQ(copy.Factors, daily.Factors);
  EXPECT_EQ(copy.Count, 7);
  EXPECT_EQ(copy.PatternType, ptDaily);
}

TEST(NotesEditor, DescriptionAndTitleModes) {
  TNotesEditorForm notes;
  // Description lines are separated by '\r' and come back joined the same way.
  notes.LoadDescription(QStringLiteral("Descripción de la curva"), "línea 1\rlínea 2");
  EXPECT_EQ(notes.windowTitle(), QStringLiteral("Descripción de la curva"));
  EXPECT_FALSE(notes.HeaderCheck()->isVisibleTo(&notes));
  // Lines are not wrapped, so each shown line is a stored line.
  EXPECT_EQ(notes.Memo()->lineWrapMode(), QPlainTextEdit::NoWrap);
  EXPECT_FALSE(notes.Modified());
  EXPECT_EQ(notes.Description(), "línea 1\rlínea 2");
  // An appended line sets Modified and is joined with '\r'.
  notes.Memo()->appendPlainText(QStringLiteral("línea 3"));
  EXPECT_TRUE(notes.Modified());
  EXPECT_EQ(notes.Description(), "línea 1\rlínea 2\rlínea 3");

  // Loading a title switches to the title mode, shows the header check and resets Modified.
  notes.LoadTitle({"Cuenca", "Tormenta"}, true);
  EXPECT_EQ(notes.windowTitle(), QStringLiteral("Editor de Título/Notas"));
  EXPECT_TRUE(notes.HeaderCheck()->isVisibleTo(&notes));
  EXPECT_TRUE(notes.TitleAsHeader());
  EXPECT_FALSE(notes.Modified());
  // A click toggles the header flag and counts as a change.
  notes.HeaderCheck()->click();
  EXPECT_TRUE(notes.Modified());
  EXPECT_FALSE(notes.TitleAsHeader());
  EXPECT_EQ(notes.TitleLines(), (std::vector<std::string>{"Cuenca", "Tormenta"}));
  // An empty title gives no lines, not one empty line.
  notes.LoadTitle({}, false);
  EXPECT_TRUE(notes.TitleLines().empty());
}

TEST(TablePlot, PlacedAcrossTheDialogsBottom) {
  QDialog dialog;
  // The plot, 619 wide, is wider than the 400-wide dialog.
  dialog.setGeometry(300, 300, 400, 300);
  TTablePlotForm plot(&dialog);
  plot.resize(619, 400);
  // Their bottoms line up, and the plot is centred across the dialog within one pixel.
  plot.PlaceOver(&dialog);
  EXPECT_EQ(plot.frameGeometry().bottom(), dialog.frameGeometry().bottom());
  EXPECT_NEAR(plot.frameGeometry().center().x(), dialog.frameGeometry().center().x(), 1);
  // Near the screen corner the centred place would be negative: a centre of about 210 minus half
  // of 619, and a bottom of about 310 minus 400. The plot is held at 0, 0 instead.
  dialog.setGeometry(10, 10, 400, 300);
  plot.PlaceOver(&dialog);
  EXPECT_EQ(plot.frameGeometry().left(), 0);
  EXPECT_EQ(plot.frameGeometry().top(), 0);
}
