// The statistics selection dialog and the statistics report window.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMdiArea>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

#include "../core/results/test_graph_fixture.h"
#include "results/Dreport.h"
#include "results/Dstats.h"
#include "results/Fstats.h"
#include "results/Uviewvars.h"
#include "test_graph_screenshot.h"

using namespace nimb;
using namespace nimb::test;

namespace {

// Gathers every item's text in list order, so a whole combo box can be checked against one
// expected list in a single assertion.
QStringList Texts(const QComboBox* box) {
  QStringList texts;
  for (int i = 0; i < box->count(); ++i) texts << box->itemText(i);
  return texts;
}

// Picks an item by its shown text; if the text is missing, the fatal assertion prints that text
// and leaves only this helper, so the test goes on with the box unchanged but is marked failed.
void Choose(QComboBox* box, const QString& text) {
  int i = box->findText(text);
  ASSERT_GE(i, 0) << text.toStdString();
  box->setCurrentIndex(i);
}

// Each test gets a fresh graph project, run in SetUp, and a selection dialog bound to it; the
// object the dialog treats as current is whatever Current holds, which tests change through
// Select.
struct StatsFormTest : ::testing::Test {
  void SetUp() override {
    // Every dialog list and report here reads the run's results, so a failed run stops the test
    // before anything is built.
    ASSERT_TRUE(g.Run());
    // The lambda reads Current each time it is called, so a later Select changes what the dialog
    // sees without installing the source again.
    SetCurrentObjectSource([this] { return Current; });
  }
  // Clearing the source keeps a later caller from using a lambda that captured this fixture after
  // it is destroyed.
  void TearDown() override { SetCurrentObjectSource(nullptr); }
  // Stores the category with the project's index for the id, such as the index of junction J2.
  void Select(int cat, const char* id) { Current = {cat, g.Index(cat, id)}; }
  // Returns whether accepting emitted StatsRequested and, if handed is given, copies the emitted
  // selection into it; the flag is set only if the signal reaches the handler during accept().
  bool Accept(TStatsSelection* handed = nullptr) {
    bool emitted = false;
    auto connection = QObject::connect(&form, &TStatsSelectForm::StatsRequested, [&](const TStatsSelection& s) {
      emitted = true;
      if (handed) *handed = s;
    });
    form.accept();
    // Dropping the connection keeps repeated calls in one test from stacking handlers that write
    // to the locals of calls already returned.
    QObject::disconnect(connection);
    return emitted;
  }

  TRecorder recorder;
  TGraphProject g;
  TObjectRef Current;
  // Declared after g, so g.Project exists when the dialog is built on it, and the dialog is
  // destroyed before the project.
  TStatsSelectForm form{g.Project};
};

}  // namespace

TEST_F(StatsFormTest, StartsFromTheSelectedObjectAndOffersEachVariableItsStatistics) {
  Select(ocJunction, "J2");
  form.Setup();
  form.show();
  Screenshot(form, "stats_selection.png");
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Selección de estadísticas"));
  EXPECT_EQ(Texts(form.CategoryBox()), (QStringList{"Cuenca", "Nudo", "Línea", "Sistema"}));
  EXPECT_EQ(form.CategoryBox()->currentText(), QStringLiteral("Nudo"));
  EXPECT_EQ(form.ObjectBox()->currentText(), QStringLiteral("J2"));
  EXPECT_EQ(Texts(form.VariableBox()),
            (QStringList{"Nivel", "Altura", "Volumen", "Aporte lateral", "Aporte total", "Inundación", "TSS"}));
  EXPECT_EQ(Texts(form.PeriodBox()), (QStringList{"Por evento", "Diaria", "Mensual", "Anual"}));
  // A depth: mean and peak, no event volume; the threshold is named after it.
  EXPECT_EQ(Texts(form.StatisticBox()), (QStringList{"Media", "Pico"}));
  // A depth takes no minimum event volume, so its box is disabled.
  EXPECT_FALSE(form.MinVolumeEdit()->isEnabled());
  EXPECT_EQ(form.ValueLabel()->text(), QStringLiteral("Nivel"));
  EXPECT_EQ(form.MinValueEdit()->text(), QStringLiteral("0"));
  EXPECT_EQ(form.MinVolumeEdit()->text(), QStringLiteral("0"));
  EXPECT_EQ(form.SeparationEdit()->text(), QStringLiteral("6"));

  // A flow offers the five statistics; the chosen position stays when it can.
  Choose(form.VariableBox(), "Aporte total");
  EXPECT_EQ(Texts(form.StatisticBox()),
            (QStringList{"Media", "Pico", "Total", "Duración", "Tiempo entre eventos"}));
  EXPECT_TRUE(form.MinVolumeEdit()->isEnabled());
  // Choosing Pico at position 1; both flow variables list Pico there, so after the switch it is
  // still chosen.
  form.StatisticBox()->setCurrentIndex(1);
  Choose(form.VariableBox(), "Inundación");
  EXPECT_EQ(form.StatisticBox()->currentText(), QStringLiteral("Pico"));
  // Position 4 does not exist in a depth's two statistics, so the choice falls back to the first,
  // Media.
  form.StatisticBox()->setCurrentIndex(4);
  Choose(form.VariableBox(), "Nivel");
  EXPECT_EQ(form.StatisticBox()->currentIndex(), 0);

  // Links take load statistics for pollutants, in their own words.
  Choose(form.CategoryBox(), "Línea");
  // J2 is a junction, not a link, so the object box comes up empty for the new category.
  EXPECT_EQ(form.ObjectBox()->currentText(), QString());
  Choose(form.VariableBox(), "TSS");
  EXPECT_EQ(Texts(form.StatisticBox()),
            (QStringList{"Concen. Media.", "Concen. Pico", "Mean Load", "Carga Pico", "Carga Total"}));

  // Only events cut by dry weather need a separation time.
  form.PeriodBox()->setCurrentIndex(spDaily);
  EXPECT_FALSE(form.SeparationEdit()->isEnabled());
  form.PeriodBox()->setCurrentIndex(spEvent);
  EXPECT_TRUE(form.SeparationEdit()->isEnabled());

  // The system has no object.
  Choose(form.CategoryBox(), "Sistema");
  EXPECT_FALSE(form.ObjectBox()->isEnabled());
  EXPECT_FALSE(form.ObjectButton()->isEnabled());
  EXPECT_EQ(form.VariableBox()->itemText(1), QStringLiteral("Precipitación"));
}

TEST_F(StatsFormTest, TheObjectButtonTakesOnlyAnObjectOfTheCategory) {
  Select(ocJunction, "J2");
  form.Setup();
  Choose(form.CategoryBox(), "Línea");
  // The current object J2 is a junction, so a link category rejects it and the message names the
  // category wanted.
  EXPECT_FALSE(form.TakeCurrentObject());
  EXPECT_EQ(recorder.LastText(), "Debe seleccionarse una línea.");
  Choose(form.CategoryBox(), "Cuenca");
  EXPECT_FALSE(form.TakeCurrentObject());
  EXPECT_EQ(recorder.LastText(), "Debe seleccionarse una cuenca.");
  // A subcatchment matches the Cuenca category, so it is taken and shown in the object box.
  Select(ocSubcatch, "S2");
  EXPECT_TRUE(form.TakeCurrentObject());
  EXPECT_EQ(form.ObjectBox()->currentText(), QStringLiteral("S2"));
  Select(ocConduit, "C1");
  Choose(form.CategoryBox(), "Nudo");
  EXPECT_FALSE(form.TakeCurrentObject());
  EXPECT_EQ(recorder.LastText(), "Debe seleccionarse un nudo.");
}

TEST_F(StatsFormTest, AcceptingBuildsTheRequestOrSaysWhatIsWrong) {
  Select(ocJunction, "J1");
  form.Setup();
  Choose(form.VariableBox(), "Aporte total");
  form.StatisticBox()->setCurrentIndex(2);
  // The padded text still reads as 0.5, so surrounding spaces are ignored.
  form.MinValueEdit()->setText(QStringLiteral(" 0.5 "));
  // An empty volume box yields a minimum event volume of -1.
  form.MinVolumeEdit()->setText(QString());
  form.SeparationEdit()->setText(QStringLiteral("3"));
  TStatsSelection s;
  ASSERT_TRUE(Accept(&s));
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(s.ObjectType, NODES);
  EXPECT_EQ(s.ObjectId, "J1");
  // For Aporte total the selection carries 6 as Variable but 4 as ValueCode and FlowCode, so these
  // fields use different numberings.
  EXPECT_EQ(s.Variable, 6);
  EXPECT_EQ(s.StatsType, stTotal);
  EXPECT_EQ(s.TimePeriod, spEvent);
  EXPECT_FLOAT_EQ(s.MinEventValue, 0.5f);
  EXPECT_FLOAT_EQ(s.MinEventVolume, -1.0f);
  EXPECT_FLOAT_EQ(s.MinEventDelta, 3.0f);
  EXPECT_EQ(s.ValueCode, 4);
  EXPECT_EQ(s.FlowCode, 4);

  // An empty separation box is accepted and becomes 0, while a volume that is not a number stops
  // the accept with a message quoting it.
  form.SeparationEdit()->setText(QString());
  form.MinVolumeEdit()->setText(QStringLiteral("abc"));
  EXPECT_FALSE(Accept());
  EXPECT_EQ(recorder.LastText(), "'abc' no es un número válido.");
  form.MinVolumeEdit()->setText(QStringLiteral("2"));
  ASSERT_TRUE(Accept(&s));
  EXPECT_FLOAT_EQ(s.MinEventDelta, 0.0f);
  EXPECT_FLOAT_EQ(s.MinEventVolume, 2.0f);

  // A depth ignores the volume box.
  Choose(form.VariableBox(), "Nivel");
  ASSERT_TRUE(Accept(&s));
  EXPECT_FLOAT_EQ(s.MinEventVolume, -1.0f);
  EXPECT_EQ(s.FlowCode, -1);

  // An id that is no object gives one message; an object that exists but is not in the results
  // gives another.
  form.ObjectBox()->setEditText(QStringLiteral("nada"));
  EXPECT_FALSE(Accept());
  EXPECT_EQ(recorder.LastText(), "No hay objetos seleccionados.");
  form.ObjectBox()->setEditText(QStringLiteral("J3"));  // not reported
  EXPECT_FALSE(Accept());
  EXPECT_EQ(recorder.LastText(), "No hay resultados disponibles para este objeto.");

  // The system category needs no object, so the selection goes out with an empty id.
  Choose(form.CategoryBox(), "Sistema");
  ASSERT_TRUE(Accept(&s));
  EXPECT_EQ(s.ObjectType, SYS);
  EXPECT_EQ(s.ObjectId, "");
}

TEST_F(StatsFormTest, AReportWindowShowsEveryPageAndCopiesThem) {
  TStatsSelection s;
  s.ObjectType = NODES;
  s.ObjectId = "J1";
  s.Variable = 6;
  s.StatsType = stPeak;
  s.MinEventDelta = 0.0f;  // every period an event
  s.MinEventValue = 0.0f;
  // The test sets only the chosen fields and leaves the rest of the selection to SetDerivedFields
  // before the report is built.
  SetDerivedFields(s);
  TStatsReportForm report(g.Project);
  ASSERT_TRUE(report.CreateReport(s));
  EXPECT_EQ(report.windowTitle(), QStringLiteral("Estadística - Nudo J1 Aporte total"));
  EXPECT_EQ(report.Pages()->currentIndex(), TStatsReportForm::pgFrequency);
  EXPECT_EQ(report.Pages()->tabText(0), QStringLiteral("Resumen"));
  EXPECT_EQ(report.Pages()->tabText(3), QStringLiteral("Gráfico de Frecuencia"));

  // J1's total inflow is 1040 + period / 2 over 48 periods.
  const TStatsResults& r = report.Results();
  // With a zero separation each of the 48 periods is an event; the last, period 47, has the
  // largest flow, 1040 + 47 × 0.5 = 1063.5.
  ASSERT_EQ(r.Events.size(), 48u);
  EXPECT_DOUBLE_EQ(r.Summary.Max, 1040.0 + 47 * 0.5);
  EXPECT_EQ(report.EventTable()->rowCount(), 48);
  // The first table row holds that largest event, 1063.500, in the column with the event maximum.
  EXPECT_EQ(report.EventTable()->item(0, 3)->text(), QStringLiteral("1063.500"));
  EXPECT_EQ(report.EventTable()->horizontalHeaderItem(3)->text(), QStringLiteral("Evento\nMáx.\n(LPS)"));
  EXPECT_TRUE(report.SummaryView()->toPlainText().contains(QStringLiteral("  Número de eventos ........... 48")));
  auto* curve = qobject_cast<QLineSeries*>(report.FrequencyView()->chart()->series()[0]);
  EXPECT_EQ(curve->count(), 48);
  auto* bars = qobject_cast<QAreaSeries*>(report.HistogramView()->chart()->series()[0]);
  EXPECT_GT(bars->upperSeries()->count(), 0);

  // Copying: the summary as text, chosen columns of the table, charts as data.
  auto clipboardLines = [] { return QApplication::clipboard()->text().split(QStringLiteral("\r\n")); };
  report.Pages()->setCurrentIndex(TStatsReportForm::pgSummary);
  // On the summary and event pages a bitmap request still puts text on the clipboard, which is
  // what these checks read.
  ASSERT_TRUE(report.CopyTo(cfBitmap));
  EXPECT_EQ(clipboardLines()[1], QStringLiteral("  R E S U M E N   E S T A D Í S T I C A S"));
  report.Pages()->setCurrentIndex(TStatsReportForm::pgEvents);
  report.EventTable()->selectColumn(3);
  ASSERT_TRUE(report.CopyTo(cfBitmap));
  QStringList events = clipboardLines();
  // Two lines up to the caption, the heading's three lines, 48 rows and the empty piece after the
  // last line break; each column is padded to 12 characters, as in "Máx." plus eight spaces.
  ASSERT_EQ(events.size(), 2 + 3 + 48 + 1);
  EXPECT_EQ(events[1], QStringLiteral("Estadística - Nudo J1 Aporte total"));
  EXPECT_EQ(events[3], QStringLiteral("Máx.        "));
  EXPECT_EQ(events[5], QStringLiteral("1063.500    "));
  report.SelectAll();
  // Selecting all marks every cell: 48 rows times STATSCOLUMNS columns.
  EXPECT_EQ(report.EventTable()->selectedItems().size(), 48 * STATSCOLUMNS);
  report.Pages()->setCurrentIndex(TStatsReportForm::pgFrequency);
  ASSERT_TRUE(report.CopyTo(cfText));
  QStringList curveText = clipboardLines();
  // The frequency curve as text: a title line, a second header line, one line per point and the
  // empty piece after the last break.
  EXPECT_EQ(curveText.size(), 2 + 48 + 1);
  EXPECT_EQ(curveText[0], QStringLiteral("Nudo J1 Aporte total"));
  std::string file = ScratchFolder() + "frecuencia.png";
  // Given a file name, the bitmap is saved there at the chart's own size.
  ASSERT_TRUE(report.CopyTo(cfBitmap, QString::fromStdString(file)));
  EXPECT_EQ(QImage(QString::fromStdString(file)).size(), report.FrequencyView()->size());

  // Printing draws the page shown.
  QImage page(800, 1000, QImage::Format_RGB32);
  page.fill(Qt::white);
  report.Pages()->setCurrentIndex(TStatsReportForm::pgEvents);
  {
    QPainter painter(&page);
    report.Print(painter, QRectF(50, 50, 700, 900));
  }
  // Counts the pixels that are not white in rows from top up to, but not including, bottom.
  auto inked = [&page](int top, int bottom) {
    int count = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = 0; x < page.width(); ++x) count += page.pixel(x, y) != QColor(Qt::white).rgb();
    return count;
  };
  EXPECT_GT(inked(50, 200), 0);     // caption, headings, first rows
  EXPECT_EQ(inked(0, 45), 0);       // nothing above the printable area
}

TEST_F(StatsFormTest, AReportWithoutEventsAndOneWithoutResults) {
  TStatsSelection s;
  s.ObjectType = NODES;
  s.ObjectId = "J1";
  s.Variable = 6;
  s.StatsType = stMean;
  // A threshold of a million is far above the largest flow, 1063.5, so no period becomes an event.
  s.MinEventValue = 1.0e6f;
  SetDerivedFields(s);
  TStatsReportForm report(g.Project);
  ASSERT_TRUE(report.CreateReport(s));
  EXPECT_TRUE(report.Results().Events.empty());
  // The event table still shows one row when there are no events.
  EXPECT_EQ(report.EventTable()->rowCount(), 1);
  // The summary leaves out the value lines when there are no events.
  EXPECT_FALSE(report.SummaryView()->toPlainText().contains(QStringLiteral("Valor mínimo")));

  CloseResults(g.Project);
  // Refreshing after the results are closed leaves the open report with no events, while building
  // a new report then fails.
  report.RefreshReport();
  EXPECT_TRUE(report.Results().Events.empty());
  TStatsReportForm none(g.Project);
  EXPECT_FALSE(none.CreateReport(s));
}
