/*
 * Builds graph windows from report requests over runs made by the graph fixture and checks them
 * against the results file: titles, axes, series values from GetValue, legends and colours. Each
 * test starts from the fixture's default run with flow units set to LPS. Tests that need another
 * run length, or other values, call g.Run again before or after building a form, and
 * RefreshAfterRun redraws an open graph. Copying to the clipboard and to files, printing, and the
 * date-format, page-placement and colour helpers are checked too.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QCategoryAxis>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMimeData>
#include <QPainter>
#include <QToolButton>
#include <QValueAxis>

#include "../core/results/test_graph_fixture.h"
#include "test_graph_screenshot.h"
#include "results/Fgraph.h"
#include "results/Ugraph.h"
#include "model/Udates.h"
#include "results/Uperiods.h"
#include "results/Uviewvars.h"

using namespace nimb;
using namespace nimb::test;

namespace {

// Gives null when the i-th series is not a QLineSeries.
QLineSeries* SeriesAt(const TGraphForm& form, int i) { return qobject_cast<QLineSeries*>(form.Chart()->series()[i]); }

struct GraphFormTest : ::testing::Test {
  void SetUp() override {
    // Flow units are set after the run; the graph labels read them, as in "Caudal (LPS)".
    ASSERT_TRUE(g.Run());
    g.Project.Options.Props[FLOW_UNITS_INDEX] = "LPS";
  }
  TReportRequest Request(int type, int kind, std::vector<std::string> items, std::vector<int> vars) {
    TReportRequest r;
    r.ReportType = type;
    r.ObjectType = kind;
    r.Items = std::move(items);
    r.Variables = std::move(vars);
    r.EndDateIndex = 3;  // the three dates of two days of hourly reports
    return r;
  }
  // Builds the graph of a request in a window on screen, pictured as `picture`.
  bool Show(TGraphForm& form, const TReportRequest& r, const char* picture) {
    // A failed CreateGraph stops before the window is sized, shown or pictured.
    if (!form.CreateGraph(r)) return false;
    // A fixed size keeps the screenshots the same from run to run.
    form.resize(640, 420);
    form.show();
    Screenshot(form, picture);
    return true;
  }
  TRecorder recorder;
  TGraphProject g;
};

}  // namespace

TEST_F(GraphFormTest, NodeDepthGraphHasOnePointPerPeriodWithTheResultsValues) {
  TGraphForm form(g.Project);
  ASSERT_TRUE(Show(form, Request(rtTimeSeries, NODES, {"J1"}, {NODEOUTVAR}), "graph_node_depth.png"));

  EXPECT_EQ(form.windowTitle(), QStringLiteral("Gráfico - Nudo J1 Nivel"));
  EXPECT_EQ(form.Chart()->title(), QStringLiteral("Nudo J1 Nivel"));
  EXPECT_EQ(form.ValueAxis()->titleText(), QStringLiteral("Nivel (m)"));
  EXPECT_EQ(form.HorizontalAxis()->titleText(), QStringLiteral("Tiempo transcurrido (horas)"));
  // The computed series and the observed series.
  ASSERT_EQ(form.Chart()->series().size(), 2);
  QLineSeries* computed = SeriesAt(form, 0);
  EXPECT_EQ(computed->name(), QStringLiteral("Calculado"));
  const TResultsHeader& h = ResultsFile().Header();
  ASSERT_EQ(computed->count(), h.Nperiods);
  const TMapObject* j1 = g.Object(ocJunction, "J1");
  for (int k = 0; k < h.Nperiods; ++k) {
    EXPECT_DOUBLE_EQ(computed->at(k).y(), GetValue(NODES, 0, k, j1)) << k;
    // Reports are hourly, so period 0 lies at 1 hour and period k at k+1 hours.
    EXPECT_NEAR(computed->at(k).x(), (k + 1.0), 1e-9) << k;  // hours
  }
  // The nice scale of the data: 1000.5 .. 1023.5 by 5, 0 .. 50 by 5 hours.
  EXPECT_DOUBLE_EQ(form.ValueAxis()->min(), 1000.0);
  EXPECT_DOUBLE_EQ(form.ValueAxis()->max(), 1025.0);
  auto* hours = qobject_cast<QValueAxis*>(form.HorizontalAxis());
  ASSERT_NE(hours, nullptr);
  EXPECT_DOUBLE_EQ(hours->min(), 0.0);
  EXPECT_DOUBLE_EQ(hours->max(), 50.0);

  // A one-object graph has the measured-data series, empty and out of the legend.
  QLineSeries* observed = form.ObservedSeries();
  ASSERT_NE(observed, nullptr);
  EXPECT_EQ(observed->name(), QStringLiteral("Observado"));
  EXPECT_EQ(observed->count(), 0);
  EXPECT_FALSE(observed->isVisible());
  for (QLegendMarker* marker : form.Chart()->legend()->markers(observed)) EXPECT_FALSE(marker->isVisible());
  EXPECT_FALSE(form.Chart()->legend()->isVisible());
  // After building, the status text is cleared and progress reset to -1.
  EXPECT_EQ(recorder.StatusTexts.back(), "");
  EXPECT_EQ(recorder.Progress.back(), -1);
}

TEST_F(GraphFormTest, SeveralObjectsShareTheChartWithALegend) {
  TGraphForm form(g.Project);
  // For three objects the title drops the object names, and each series is named after its object.
  ASSERT_TRUE(Show(form, Request(rtTimeSeries, NODES, {"J1", "O1", "J2"}, {NODEOUTVAR + 4}), "graph_three_nodes.png"));
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Gráfico - Nudo Aporte total"));
  ASSERT_EQ(form.Chart()->series().size(), 3);
  EXPECT_EQ(form.ObservedSeries(), nullptr);
  EXPECT_TRUE(form.Chart()->legend()->isVisible());
  EXPECT_EQ(SeriesAt(form, 1)->name(), QStringLiteral("Nudo O1"));
  EXPECT_EQ(SeriesAt(form, 2)->count(), ResultsFile().Header().Nperiods - 1);  // J2 misses period 3
  EXPECT_EQ(SeriesAt(form, 1)->pen().color(), ColorFromCode(GraphOptions.Series[1].LineColor));
  EXPECT_EQ(SeriesAt(form, 2)->pen().color(), QColor(Qt::magenta));
}

TEST_F(GraphFormTest, ScatterPairsTheTwoObjectsPeriodByPeriod) {
  // The first item and variable go on the x axis (C1, a link), the second on the y axis (J1, a
  // node), so the title reads "J1 v. C1".
  TReportRequest r = Request(rtScatter, NODES, {"C1", "J1"}, {LINKOUTVAR, NODEOUTVAR});
  r.XObjectType = LINKS;
  TGraphForm form(g.Project);
  ASSERT_TRUE(Show(form, r, "graph_scatter.png"));
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Graph - Nudo J1 Nivel v. Línea C1 Caudal"));
  EXPECT_EQ(form.HorizontalAxis()->titleText(), QStringLiteral("Línea C1 Caudal (LPS)"));
  ASSERT_EQ(form.Chart()->series().size(), 1);
  QLineSeries* series = SeriesAt(form, 0);
  EXPECT_EQ(series->name(), QStringLiteral("Línea de dispersión"));
  // No pen but a marker: points with no line between them.
  EXPECT_EQ(series->pen().style(), Qt::NoPen);
  EXPECT_FALSE(series->lightMarker().isNull());
  EXPECT_FALSE(form.Chart()->legend()->isVisible());
  const TMapObject* c1 = g.Object(ocConduit, "C1");
  const TMapObject* j1 = g.Object(ocJunction, "J1");
  ASSERT_EQ(series->count(), ResultsFile().Header().Nperiods);
  // Each point pairs the two objects' values for the same period.
  for (int k = 0; k < series->count(); ++k) {
    EXPECT_DOUBLE_EQ(series->at(k).x(), GetValue(LINKS, 0, k, c1)) << k;
    EXPECT_DOUBLE_EQ(series->at(k).y(), GetValue(NODES, 0, k, j1)) << k;
  }
}

namespace {
// The labels of a date axis as shown (without the marks that keep
// repeated labels apart).
QStringList ShownLabels(QCategoryAxis* axis) {
  // A category axis needs distinct labels, so repeated times carry zero-width spaces, which are
  // removed here.
  QStringList labels = axis->categoriesLabels();
  for (QString& label : labels) label.remove(QChar(0x200B));
  return labels;
}
}  // namespace

TEST_F(GraphFormTest, DateAxisShowsTheReportTimes) {
  TReportRequest r = Request(rtTimeSeries, SYS, {}, {1, 4});
  r.DateTimeDisplay = true;
  TGraphForm form(g.Project);
  ASSERT_TRUE(Show(form, r, "graph_system_dates.png"));
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Gráfico - Resultados del sistema"));
  // With two variables the value axis has no title.
  EXPECT_EQ(form.ValueAxis()->titleText(), QString());
  auto* axis = qobject_cast<QCategoryAxis*>(form.HorizontalAxis());
  ASSERT_NE(axis, nullptr);
  // From 01:00 on 1 March to midnight two days later, ticked every six hours.
  const double march1 = EncodeDate(2024, 3, 1);
  EXPECT_DOUBLE_EQ(axis->min(), march1);
  EXPECT_DOUBLE_EQ(axis->max(), march1 + 2);
  EXPECT_EQ(ShownLabels(axis), QStringList({"0:00", "6:00", "12:00", "18:00", "0:00", "6:00", "12:00", "18:00",
                                            "0:00"}));
  // The second label ends a quarter day after the start, that is at 6:00.
  EXPECT_DOUBLE_EQ(axis->endValue(axis->categoriesLabels()[1]), march1 + 0.25);
  QLineSeries* first = SeriesAt(form, 0);
  EXPECT_EQ(first->name(), QStringLiteral("Precipitación - mm/h"));
  // The first point is 1 hour after midnight, which is 1/24 of a day.
  EXPECT_NEAR(first->at(0).x(), march1 + 1.0 / 24, 1e-9);
  // Text data keep dates as day numbers.
  EXPECT_DOUBLE_EQ(form.SeriesData()[0].Points[0].X, ResultsFile().Header().PeriodTime(0));
}

TEST_F(GraphFormTest, TimeAxisFitsRunsOfEveryLength) {
  const double march1 = EncodeDate(2024, 3, 1);
  struct TCase {
    const char* name;
    int periods, stepSeconds;
    double dateMin, dateMax;  // the date axis
    const char* firstLabel;
    const char* lastLabel;
    double elapsedMax;  // the elapsed-time axis from 0
    const char* elapsedTitle;
  } cases[] = {
      {"10 minutes", 10, 60, march1, march1 + 10.0 / 1440, "0:00", "0:10", 0.2, "Tiempo transcurrido (horas)"},
      {"6 hours", 24, 900, march1, march1 + 0.25, "0:00", "6:00", 7, "Tiempo transcurrido (horas)"},
      {"3 days", 72, 3600, march1, march1 + 3, "0:00", "0:00", 80, "Tiempo transcurrido (horas)"},
      {"2 years", 731, 86400, EncodeDate(2024, 1, 1), EncodeDate(2026, 7, 1), "Jan 2024", "Jul 2026", 800,
       "Tiempo transcurrido (días)"},
  };
  // Each case reruns the fixture with its own length. For "6 hours", 24 periods × 900 s = 21600 s,
  // a quarter day, so the date axis ends at march1 + 0.25 and the elapsed axis goes up to 7 hours.
  for (const TCase& c : cases) {
    ASSERT_TRUE(g.Run(GraphShape(c.periods, c.stepSeconds))) << c.name;
    TReportRequest r = Request(rtTimeSeries, NODES, {"J1"}, {NODEOUTVAR});
    // The end index covers every date, so the whole run is drawn.
    r.EndDateIndex = static_cast<int>(ResultDates(ResultsFile().Header()).size());
    r.DateTimeDisplay = true;
    TGraphForm dates(g.Project);
    ASSERT_TRUE(dates.CreateGraph(r)) << c.name;
    auto* axis = qobject_cast<QCategoryAxis*>(dates.HorizontalAxis());
    ASSERT_NE(axis, nullptr) << c.name;
    EXPECT_NEAR(axis->min(), c.dateMin, 1e-9) << c.name;
    EXPECT_NEAR(axis->max(), c.dateMax, 1e-9) << c.name;
    QStringList labels = ShownLabels(axis);
    // Whatever the run length, the axis shows 3 to 9 labels.
    ASSERT_GE(labels.size(), 3) << c.name;
    EXPECT_LE(labels.size(), 9) << c.name;
    EXPECT_EQ(labels.front(), QString::fromUtf8(c.firstLabel)) << c.name;
    EXPECT_EQ(labels.back(), QString::fromUtf8(c.lastLabel)) << c.name;

    r.DateTimeDisplay = false;
    TGraphForm elapsed(g.Project);
    ASSERT_TRUE(elapsed.CreateGraph(r)) << c.name;
    auto* time = qobject_cast<QValueAxis*>(elapsed.HorizontalAxis());
    ASSERT_NE(time, nullptr) << c.name;
    EXPECT_EQ(time->titleText(), QString::fromUtf8(c.elapsedTitle)) << c.name;
    EXPECT_DOUBLE_EQ(time->min(), 0.0) << c.name;
    EXPECT_NEAR(time->max(), c.elapsedMax, 1e-9) << c.name;
  }
}

TEST_F(GraphFormTest, AShorterRunRefitsTheTimeAxis) {
  TReportRequest r = Request(rtTimeSeries, NODES, {"J1"}, {NODEOUTVAR});
  r.DateTimeDisplay = true;
  // 24 × 900 s gives 6 hours, a quarter day on the date axis.
  ASSERT_TRUE(g.Run(GraphShape(24, 900)));  // 6 hours
  TGraphForm form(g.Project);
  ASSERT_TRUE(form.CreateGraph(r));
  auto* axis = qobject_cast<QCategoryAxis*>(form.HorizontalAxis());
  ASSERT_NE(axis, nullptr);
  // The same axis object is read again after the refresh, so RefreshAfterRun refits it in place.
  EXPECT_NEAR(axis->max() - axis->min(), 0.25, 1e-9);
  ASSERT_TRUE(g.Run(GraphShape(16, 900)));  // 4 hours, the same day
  form.RefreshAfterRun();
  // 16 × 900 s gives 4 hours, 4/24 of a day.
  EXPECT_NEAR(axis->max() - axis->min(), 4.0 / 24, 1e-9);
}

TEST_F(GraphFormTest, RunsRedrawUnlessLocked) {
  TGraphForm open(g.Project), locked(g.Project);
  TReportRequest r = Request(rtTimeSeries, LINKS, {"W1"}, {LINKOUTVAR});
  ASSERT_TRUE(open.CreateGraph(r));
  ASSERT_TRUE(locked.CreateGraph(r));
  // The click toggles the lock.
  locked.LockButton()->click();
  EXPECT_TRUE(locked.Locked());
  EXPECT_EQ(locked.LockButton()->toolTip(), QStringLiteral("Bloquear/Desbloquear"));

  // A new run of one day with other values.
  ASSERT_TRUE(g.Run(GraphShape(24), [](int kind, int index, int code, int period) { return -5.0f * (period + 1); }));
  // With values of -5 × (period + 1), the lowest is -120 at period 23, and the open graph's axis
  // goes down to -140.
  open.RefreshAfterRun();
  locked.RefreshAfterRun();
  ASSERT_EQ(SeriesAt(open, 0)->count(), 24);
  EXPECT_DOUBLE_EQ(SeriesAt(open, 0)->at(0).y(), -5.0);
  EXPECT_DOUBLE_EQ(open.ValueAxis()->min(), -140.0);  // rescaled: the values left the old range
  // The locked graph keeps the first run's 48 points and values.
  ASSERT_EQ(SeriesAt(locked, 0)->count(), 48);
  EXPECT_DOUBLE_EQ(SeriesAt(locked, 0)->at(0).y(), GraphValue(2, 2, 0, 0));

  // With the results closed, a refresh empties and hides the series, and no new graph can be
  // built.
  CloseResults(g.Project);
  open.RefreshAfterRun();
  EXPECT_EQ(SeriesAt(open, 0)->count(), 0);
  EXPECT_FALSE(SeriesAt(open, 0)->isVisible());
  EXPECT_FALSE(TGraphForm(g.Project).CreateGraph(r));
}

TEST_F(GraphFormTest, LongRunsAreDrawnAsPlainLines) {
  // A run of FASTLINE_PERIODS one-minute periods is drawn with a one-pixel pen and no markers, and
  // elapsed time in days.
  ASSERT_TRUE(g.Run(GraphShape(FASTLINE_PERIODS, 60)));
  TGraphForm form(g.Project);
  TReportRequest r = Request(rtTimeSeries, NODES, {"O1"}, {NODEOUTVAR});
  r.EndDateIndex = static_cast<int>(ResultDates(ResultsFile().Header()).size());
  ASSERT_TRUE(form.CreateGraph(r));
  QLineSeries* series = SeriesAt(form, 0);
  EXPECT_EQ(series->count(), FASTLINE_PERIODS);
  EXPECT_EQ(series->pen().width(), 1);
  EXPECT_TRUE(series->lightMarker().isNull());
  EXPECT_EQ(form.HorizontalAxis()->titleText(), QStringLiteral("Tiempo transcurrido (días)"));
}

TEST_F(GraphFormTest, CopiesAsPictureDrawingOrText) {
  TGraphForm form(g.Project);
  ASSERT_TRUE(form.CreateGraph(Request(rtTimeSeries, NODES, {"J1"}, {NODEOUTVAR})));
  form.resize(500, 300);
  form.show();

  // Columns are padded to 16 characters and separated by tabs: "Series" is followed by 10 spaces,
  // "1.0000" by 10.
  ASSERT_TRUE(form.CopyTo(cfText));
  QStringList lines = QApplication::clipboard()->text().split(QStringLiteral("\r\n"));
  EXPECT_EQ(lines[0], QStringLiteral("Nudo J1 Nivel"));
  EXPECT_EQ(lines[1], QStringLiteral("Series          \tTiempo transcurrido (horas)\tNivel (m)       "));
  EXPECT_EQ(lines[2], QStringLiteral("Calculado       \t1.0000          \t1000.0000       "));
  EXPECT_EQ(lines.size(), 2 + 48 + 1);

  std::string dir = ScratchFolder();
  QString png = QString::fromStdString(dir + "grafico.png");
  QString bmp = QString::fromStdString(dir + "grafico.bmp");
  QString svg = QString::fromStdString(dir + "grafico.svg");
  QString emf = QString::fromStdString(dir + "grafico.emf");
  QString txt = QString::fromStdString(dir + "grafico.txt");
  // cfBitmap writes both the .png and the .bmp file; the BMP is read back with its format named.
  ASSERT_TRUE(form.CopyTo(cfBitmap, png));
  ASSERT_TRUE(form.CopyTo(cfBitmap, bmp));
  ASSERT_TRUE(form.CopyTo(cfSvg, svg));
  ASSERT_TRUE(form.CopyTo(cfMetafile, emf));
  ASSERT_TRUE(form.CopyTo(cfText, txt));
  QImage picture(png);
  // The picture has the size of the chart view, not of the whole window.
  EXPECT_EQ(picture.size(), form.ChartView()->size());
  EXPECT_EQ(QImage(bmp, "BMP").size(), form.ChartView()->size());
  QFile drawing(svg);
  ASSERT_TRUE(drawing.open(QIODevice::ReadOnly));
  EXPECT_TRUE(drawing.readAll().contains("<svg"));
  QFile metafile(emf);
  ASSERT_TRUE(metafile.open(QIODevice::ReadOnly));
  const QByteArray emfBytes = metafile.readAll();
  // The EMF header record holds the " EMF" signature at byte offset 40.
  ASSERT_GT(emfBytes.size(), 108);
  EXPECT_EQ(emfBytes.mid(40, 4), QByteArray(" EMF"));
  QFile text(txt);
  ASSERT_TRUE(text.open(QIODevice::ReadOnly));
  EXPECT_TRUE(text.readAll().startsWith("Nudo J1 Nivel\r\nSeries"));

  // A metafile copy puts both SVG and an image on the clipboard.
  form.CopyTo(cfMetafile);
  EXPECT_TRUE(QApplication::clipboard()->mimeData()->hasFormat(QStringLiteral("image/svg+xml")));
  EXPECT_TRUE(QApplication::clipboard()->mimeData()->hasImage());

  // A path that cannot be written returns false and shows a message.
  EXPECT_FALSE(form.CopyTo(cfBitmap, QStringLiteral("/no/such/folder/g.png")));
  EXPECT_EQ(recorder.LastText(), "No se ha podido guardar el archivo /no/such/folder/g.png.");
}

TEST_F(GraphFormTest, PrintedChartKeepsItsShapeAtTheTopOfThePage) {
  TGraphForm form(g.Project);
  ASSERT_TRUE(Show(form, Request(rtTimeSeries, NODES, {"J1"}, {NODEOUTVAR}), "graph_print.png"));
  // A white page with a margin of 50 around the print area.
  QImage page(800, 1000, QImage::Format_RGB32);
  page.fill(Qt::white);
  QPainter painter(&page);
  QRectF area(50, 50, 700, 900);
  form.Print(painter, area);
  painter.end();
  // The chart's place on the page, computed from its shape and the print area.
  QRectF chart = PageChartRect(form.ChartView()->size(), area);
  ASSERT_LT(chart.bottom(), 900);
  // The panel colour fills the chart's corner; below the chart the page stays blank.
  EXPECT_EQ(page.pixelColor(chart.topLeft().toPoint() + QPoint(3, 3)), ColorFromCode(GraphOptions.PanelColor));
  EXPECT_EQ(page.pixelColor(400, static_cast<int>(chart.bottom()) + 20), QColor(Qt::white));
}

// Minutes "nn" become "mm" and months "m" become "M", and "am/pm" becomes "AP". In "dd/mm/yyyy
// hh:mm" the "mm" after "hh:" stays minutes while "/mm/" becomes MM.
TEST(GraphHelpers, DateFormatsBecomeQtFormats) {
  struct TCase {
    const char* format;
    const char* qt;
  } cases[] = {
      {"h:nn", "h:mm"},
      {"h:nn m/d/yy", "h:mm M/d/yy"},
      {"m/d yyyy", "M/d yyyy"},
      {"mmm yyyy", "MMM yyyy"},
      {"yyyy", "yyyy"},
      {"dd/mm/yyyy hh:mm", "dd/MM/yyyy hh:mm"},
      {"hh:mm:ss am/pm", "hh:mm:ss AP"},
      {"d 'de' mmmm", "d 'de' MMMM"},
  };
  for (const TCase& c : cases) EXPECT_EQ(QtDateFormat(c.format), QString::fromUtf8(c.qt)) << c.format;
}

// 600×400 in a 1200-wide area scales by 2 to 1200×800 at the top. In an area 400 high it stays
// 600×400, centred at x = 100 + (1200 − 600) / 2 = 400. An empty area gives an empty rectangle.
TEST(GraphHelpers, PrintedChartFillsTheWidthOrHeightCentredAcross) {
  struct TCase {
    QSizeF chart;
    QRectF area;
    QRectF expected;
  } cases[] = {
      {{600, 400}, {100, 50, 1200, 1600}, {100, 50, 1200, 800}},
      {{600, 400}, {100, 50, 1200, 400}, {400, 50, 600, 400}},
      {{600, 400}, {0, 0, 0, 0}, {}},
  };
  for (const TCase& c : cases) EXPECT_EQ(PageChartRect(c.chart, c.area), c.expected);
}

// Codes are read as blue, green, red: 0x0000FF is red. SYSCOLOR_BTNFACE gives the palette's button
// colour.
TEST(GraphHelpers, ColoursAreBlueGreenRed) {
  EXPECT_EQ(ColorFromCode(0x0000FF), QColor(255, 0, 0));
  EXPECT_EQ(ColorFromCode(0xFF0000), QColor(0, 0, 255));
  EXPECT_EQ(ColorFromCode(SYSCOLOR_BTNFACE), QApplication::palette().color(QPalette::Button));
}
