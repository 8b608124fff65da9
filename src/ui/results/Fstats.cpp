/*
 * Builds the event statistics window as four tabs: a read-only fixed-width summary, the ranked
 * event table, a histogram drawn as one area series and an exceedance curve drawn as one line
 * series. The constructor gives each chart one series plus one horizontal and one vertical value
 * axis, and the drawing, copying and printing code later finds them again by position, so that
 * shape has to be kept. CreateReport stores the request and computes, and RefreshReport computes
 * again with the stored request. Both then go through ShowResults, which refills every page from
 * Stats. Copying and printing act on whichever tab is shown.
 */
#include "results/Fstats.h"

#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLineSeries>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QValueAxis>
#include <QVBoxLayout>
#include <algorithm>
#include <set>

#include "inputfile/Uexport.h"
#include "model/Uproject.h"
#include "model/Utext.h"
#include "shell/Fmain.h"
#include "shell/Uchildwin.h"

namespace nimb {

namespace {

QString Qs(const std::string& text) { return QString::fromStdString(text); }

// The heading lines of a column as the table shows them: without the
// blanks that align them in copied text, empty lines left out.
QString HeadingText(const std::array<std::string, 3>& lines) {
  QStringList parts;
  for (const std::string& line : lines)
    if (!Trim(line).empty()) parts << Qs(Trim(line));
  return parts.join(QChar('\n'));
}

// Creates a value axis owned by the chart, styled by the global graph options with the given grid
// setting, and adds it at one edge; the caller still has to attach it to a series.
QValueAxis* AddAxis(QChart* chart, Qt::Alignment alignment, int grid) {
  auto* axis = new QValueAxis(chart);
  ApplyAxisOptions(axis, GraphOptions, grid);
  chart->addAxis(axis, alignment);
  return axis;
}

// Takes the first axis of an orientation and casts it unchecked. It relies on each chart here
// having had a value axis added in both directions by the constructor.
QValueAxis* Axis(QChart* chart, Qt::Orientation orientation) {
  return static_cast<QValueAxis*>(chart->axes(orientation).front());
}

// The points of a chart's first line series (the histogram's outline is
// summarised by the bars' middles and heights instead).
TPointList LinePoints(const QLineSeries* series) {
  TPointList points;
  for (const QPointF& p : series->points()) points.push_back({p.x(), p.y()});
  return points;
}

}  // namespace

TStatsReportForm::TStatsReportForm(TProject& project, QWidget* parent) : QWidget(parent), Project(project) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // The tab widget must exist before CreateChart runs, because the chart views are parented to it.
  Tabs = new QTabWidget(this);
  layout->addWidget(Tabs);

  Summary = new QPlainTextEdit(Tabs);
  Summary->setReadOnly(true);
  Summary->setLineWrapMode(QPlainTextEdit::NoWrap);
  Summary->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  // Tabs are added in the order of TPage (summary 0, events 1, histogram 2, frequency 3), since
  // every later choice of page is made by index.
  Tabs->addTab(Summary, QStringLiteral("Resumen"));

  Table = new QTableWidget(Tabs);
  Table->setColumnCount(STATSCOLUMNS);
  Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Table->setSelectionMode(QAbstractItemView::ExtendedSelection);
  Table->verticalHeader()->hide();
  // Rows are the font height plus 6 pixels.
  Table->verticalHeader()->setDefaultSectionSize(Table->fontMetrics().height() + 6);
  // A click on a heading selects its column; the rank column stands for the whole table.
  connect(Table->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
    if (column == 0) Table->selectAll();
  });
  Tabs->addTab(Table, QStringLiteral("Eventos"));

  HistogramChart = CreateChart();
  QChart* histogram = HistogramChart->chart();
  // The histogram is an area series with only an upper line, which DrawHistogram fills in. With no
  // lower series set, the area is filled down to the axis.
  auto* bars = new QAreaSeries(histogram);
  bars->setUpperSeries(new QLineSeries(bars));
  bars->setBrush(ColorFromCode(GraphOptions.AreaFillColor));
  bars->setPen(QPen(Qt::black, 1));
  histogram->addSeries(bars);
  Tabs->addTab(HistogramChart, QStringLiteral("Histograma"));

  FrequencyChart = CreateChart();
  QChart* frequency = FrequencyChart->chart();
  // The curve takes the style of the first graph series and is left without a name, since the
  // legend is hidden.
  AddLineSeries(frequency, GraphOptions.Series[0], QString());
  Tabs->addTab(FrequencyChart, QStringLiteral("Gráfico de Frecuencia"));

  // Each chart's only series gets its two axes here, and this is what lets Axis() find them later.
  for (QChart* chart : {histogram, frequency}) {
    QAbstractSeries* series = chart->series().front();
    series->attachAxis(AddAxis(chart, Qt::AlignBottom, GraphOptions.XAxisGrid));
    series->attachAxis(AddAxis(chart, Qt::AlignLeft, GraphOptions.YAxisGrid));
  }
  Axis(histogram, Qt::Vertical)->setTitleText(QStringLiteral("Porcentaje del Total"));
  Axis(frequency, Qt::Vertical)->setTitleText(QStringLiteral("Frecuencia de Excedencia"));
  // The window opens on the frequency page.
  Tabs->setCurrentIndex(pgFrequency);
}

QChartView* TStatsReportForm::CreateChart() {
  auto* chart = new QChart;
  ApplyGraphOptions(chart, GraphOptions);
  chart->legend()->setVisible(false);
  auto* view = new QChartView(chart, Tabs);
  view->setRenderHint(QPainter::Antialiasing);
  return view;
}

// Request is stored even when computing fails; OpenStatsReport then deletes the form.
bool TStatsReportForm::CreateReport(const TStatsSelection& selection) {
  Request = selection;
  if (!ComputeStatistics(Project, Request, Stats)) return false;
  ShowResults();
  return true;
}

void TStatsReportForm::RefreshReport() {
  // The result is not checked here, so ShowResults redraws every page from whatever Stats now
  // holds.
  ComputeStatistics(Project, Request, Stats);
  ShowResults();
}

void TStatsReportForm::ShowResults() {
  setWindowTitle(Qs(StatsCaption(Project, Request)));
  QStringList lines;
  for (const std::string& line : StatsSummaryLines(Project, Request, Stats)) lines << Qs(line);
  Summary->setPlainText(lines.join(QChar('\n')));
  // The headings are kept in a member because copying and printing the table reuse them.
  Headings = StatsTableHeadings(Project, Request, Stats);
  FillTable();
  QString title = Qs(StatsChartTitle(Project, Request));
  // The distance axis title depends on the flow units the results were computed in.
  QString axisTitle = Qs(StatsAxisTitle(Project, Request, Stats.FlowUnits));
  for (QChartView* view : {HistogramChart, FrequencyChart}) {
    view->chart()->setTitle(title);
    Axis(view->chart(), Qt::Horizontal)->setTitleText(axisTitle);
  }
  DrawHistogram();
  DrawFrequency();
}

void TStatsReportForm::FillTable() {
  // clearContents drops the old items but keeps the row count, which is set again below.
  Table->clearContents();
  QStringList headings;
  for (const auto& heading : Headings) headings << HeadingText(heading);
  Table->setHorizontalHeaderLabels(headings);
  int n = static_cast<int>(Stats.Events.size());
  // With no events a single blank row is kept, so the table is never without rows.
  Table->setRowCount(std::max(1, n));
  for (int r = 0; r < n; ++r) {
    TStatsRow row = StatsTableRow(Stats.Events[r], n, Stats.Summary);
    for (int c = 0; c < STATSCOLUMNS; ++c) {
      auto* item = new QTableWidgetItem(Qs(row[c]));
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      Table->setItem(r, c, item);
    }
  }
  // Columns are sized only after every cell has been filled.
  Table->resizeColumnsToContents();
}

void TStatsReportForm::DrawHistogram() {
  QChart* chart = HistogramChart->chart();
  auto* bars = static_cast<QAreaSeries*>(chart->series().front());
  TStatsHistogram h = StatsHistogram(Stats.Events);
  // One outline for all bars, down to zero between them so that each bar
  // keeps its sides.
  QList<QPointF> outline;
  double top = 0.0;
  for (std::size_t i = 0; i < h.Percent.size(); ++i) {
    // For example, with First 10, Width 5 and Percent {20, 30}, the outline is (10,0) (10,20)
    // (15,20) (15,0) (15,0) (15,30) (20,30) (20,0). Top becomes 30 and the horizontal axis is
    // scaled from 10 to 20.
    double x0 = h.First + i * h.Width, x1 = x0 + h.Width;
    outline << QPointF(x0, 0.0) << QPointF(x0, h.Percent[i]) << QPointF(x1, h.Percent[i]) << QPointF(x1, 0.0);
    top = std::max(top, h.Percent[i]);
  }
  bars->upperSeries()->replace(outline);
  // With no bars the series is hidden and both axes keep their previous ranges.
  bars->setVisible(!outline.isEmpty());
  if (outline.isEmpty()) return;
  ScaleAxis(Axis(chart, Qt::Horizontal), h.First, h.First + h.Percent.size() * h.Width);
  ScaleAxis(Axis(chart, Qt::Vertical), 0.0, top);
}

void TStatsReportForm::DrawFrequency() {
  QChart* chart = FrequencyChart->chart();
  auto* curve = static_cast<QLineSeries*>(chart->series().front());
  QList<QPointF> points;
  for (const TGraphPoint& p : StatsFrequencyPoints(Stats.Events)) points << QPointF(p.X, p.Y);
  curve->replace(points);
  curve->setVisible(!points.isEmpty());
  QValueAxis* y = Axis(chart, Qt::Vertical);
  // The vertical axis is always 0 to 100 percent, with 11 ticks, one every 10.
  y->setRange(0.0, 100.0);
  y->setTickCount(11);
  // The distance axis spans the events' minimum and maximum, and only when there is a curve.
  if (!points.isEmpty()) ScaleAxis(Axis(chart, Qt::Horizontal), Stats.Summary.Min, Stats.Summary.Max);
}

void TStatsReportForm::SelectedCells(std::vector<int>& columns, std::vector<TStatsRow>& rows) const {
  // Ordered sets merge the selected ranges, so the output columns and rows come out ascending and
  // without duplicates. Two separate ranges yield every row of either crossed with every column of
  // either. For example, cells (1,2) and (4,5) give rows {1,4} and columns {2,5}.
  std::set<int> cols, rowSet;
  for (const QTableWidgetSelectionRange& range : Table->selectedRanges()) {
    for (int c = range.leftColumn(); c <= range.rightColumn(); ++c) cols.insert(c);
    for (int r = range.topRow(); r <= range.bottomRow(); ++r) rowSet.insert(r);
  }
  int n = static_cast<int>(Stats.Events.size());
  if (cols.empty())
    for (int c = 0; c < STATSCOLUMNS; ++c) cols.insert(c);
  if (rowSet.empty())
    for (int r = 0; r < n; ++r) rowSet.insert(r);
  columns.assign(cols.begin(), cols.end());
  for (int r : rowSet)
    if (r < n) rows.push_back(StatsTableRow(Stats.Events[r], n, Stats.Summary));
}

bool TStatsReportForm::CopyTo(TCopyFormat format, const QString& fileName) {
  TLineList lines;
  // The summary and the table are always copied as text, whatever the format. Only the charts pass
  // the format on.
  switch (Tabs->currentIndex()) {
    case pgSummary:
      for (const std::string& line : StatsSummaryLines(Project, Request, Stats)) lines.Add(line);
      return CopyLines(lines, fileName);
    case pgEvents: {
      std::vector<int> columns;
      std::vector<TStatsRow> rows;
      SelectedCells(columns, rows);
      StatsTableLines(Project.TitleLine, windowTitle().toStdString(), Headings, rows, columns, lines);
      return CopyLines(lines, fileName);
    }
    default: {
      // Every page other than the summary and the table is handled here, so any index that is not
      // the histogram means the frequency chart.
      QChartView* view = Tabs->currentIndex() == pgHistogram ? HistogramChart : FrequencyChart;
      // The callback writes the chart's data form, under the chart title and the horizontal axis
      // title, with the vertical axis title as the series name.
      return CopyChart(view, format, fileName, [&](TLineList& data) {
        QChart* chart = view->chart();
        TSeriesData series{Axis(chart, Qt::Vertical)->titleText().toStdString(), {}};
        if (view == FrequencyChart) {
          series.Points = LinePoints(static_cast<QLineSeries*>(chart->series().front()));
        } else {
          // The histogram data are recomputed from the events rather than read from the outline.
          // Each bar gives its middle and height: with First 10 and Width 5 the x values are 12.5
          // and 17.5.
          TStatsHistogram h = StatsHistogram(Stats.Events);
          for (std::size_t i = 0; i < h.Percent.size(); ++i)
            series.Points.push_back({h.First + (i + 0.5) * h.Width, h.Percent[i]});
        }
        ChartDataLines(chart->title().toStdString(), Axis(chart, Qt::Horizontal)->titleText().toStdString(),
                       series.Title, {series}, data);
      });
    }
  }
}

void TStatsReportForm::SelectAll() {
  if (Tabs->currentIndex() == pgEvents) Table->selectAll();
}

void TStatsReportForm::Print(QPainter& painter, const QRectF& area) {
  switch (Tabs->currentIndex()) {
    case pgSummary: {
      // The painter's state is saved so that the font change does not leak to the caller.
      painter.save();
      painter.setFont(Summary->font());
      QFontMetricsF metrics(painter.font(), painter.device());
      // The first baseline sits one ascent below the top of the area, so the first line's tops
      // touch the top edge.
      double y = area.top() + metrics.ascent();
      for (const std::string& line : StatsSummaryLines(Project, Request, Stats)) {
        painter.drawText(QPointF(area.left(), y), Qs(line));
        y += metrics.lineSpacing();
      }
      painter.restore();
      break;
    }
    case pgEvents: PrintTable(painter, area); break;
    case pgHistogram: PrintChart(HistogramChart, painter, area); break;
    default: PrintChart(FrequencyChart, painter, area); break;
  }
}

void TStatsReportForm::PrintTable(QPainter& painter, const QRectF& area) {
  painter.save();
  painter.setFont(QFont(QStringLiteral("Times New Roman"), 11));
  QFontMetricsF metrics(painter.font(), painter.device());
  double line = metrics.lineSpacing();
  // Every column gets an equal share of the printable width.
  double width = area.width() / STATSCOLUMNS;
  double y = area.top();
  painter.drawText(QRectF(area.left(), y, area.width(), line), Qt::AlignLeft, windowTitle());
  // The window title is followed by one empty line.
  y += 2 * line;
  // Draws one line of cells, each centred in its column, taking the text of column c from the
  // callable passed in, then moves down one line.
  auto row = [&](auto text) {
    for (int c = 0; c < STATSCOLUMNS; ++c)
      painter.drawText(QRectF(area.left() + c * width, y, width, line), Qt::AlignHCenter, Qs(text(c)));
    y += line;
  };
  // Prints the three heading lines of every column and expects Headings to hold STATSCOLUMNS
  // columns of three lines each.
  for (int k = 0; k < 3; ++k) row([&](int c) { return Trim(Headings[c][k]); });
  painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
  int n = static_cast<int>(Stats.Events.size());
  // Rows stop at the first one that would cross the bottom of the area. Rows that do not fit are
  // not printed.
  for (int r = 0; r < n && y + line <= area.bottom(); ++r) {
    TStatsRow cells = StatsTableRow(Stats.Events[r], n, Stats.Summary);
    row([&](int c) { return cells[c]; });
  }
  painter.restore();
}

TStatsReportForm* OpenStatsReport(const TStatsSelection& selection) {
  TMainForm* main = MainForm();
  if (!main) return nullptr;
  // The form is created without a parent. When its report cannot be computed it is deleted here,
  // and otherwise ShowChildWindow puts it in the MDI area.
  auto* form = new TStatsReportForm(main->Project());
  if (!form->CreateReport(selection)) {
    delete form;
    return nullptr;
  }
  ShowChildWindow(main->MdiArea(), form);
  return form;
}

void RefreshStatsReportsAfterRun() {
  TMainForm* main = MainForm();
  if (!main) return;
  for (QWidget* child : main->ChildWidgets())
    if (auto* report = qobject_cast<TStatsReportForm*>(child)) report->RefreshReport();
}

}  // namespace nimb
