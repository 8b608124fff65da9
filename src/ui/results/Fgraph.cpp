/*
 * Shows one time-series or scatter graph: a lock button above a chart view. CreateGraph checks the
 * request, keeps it in Selection, builds the axes and series once through BuildTimeSeries or
 * BuildScatter, and then draws. RefreshGraph later redraws into those same series without
 * rebuilding them. Each drawing clears all series, reads points from the results file, keeps a
 * copy of each series' points in Data for text copies, and rescales the axes only when the data
 * leaves them or the time span changes. RefreshGraphsAfterRun walks the main window's children and
 * redraws every unlocked graph.
 */
#include "results/Fgraph.h"

#include <QChart>
#include <QChartView>
#include <QCategoryAxis>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QSvgRenderer>
#include <QToolBar>
#include <QToolButton>
#include <QValueAxis>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "model/Umessages.h"
#include "model/Uproject.h"
#include "results/Ucalib.h"
#include "results/Ugraph.h"
#include "results/Uoutput.h"
#include "shell/Fmain.h"

namespace nimb {

namespace {

QString Qs(const std::string& text) { return QString::fromStdString(text); }

// A padlock, drawn for the lock button.
constexpr char LockSvg[] =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">)"
    R"(<path d="M4.5 7V5a3.5 3.5 0 0 1 7 0v2" fill="none" stroke="#505050" stroke-width="1.6"/>)"
    R"(<rect x="2.5" y="7" width="11" height="8" rx="1" fill="#d8a020" stroke="#806010"/>)"
    R"(<rect x="7.2" y="9.5" width="1.6" height="3" fill="#604000"/></svg>)";

QIcon LockIcon() {
  QSvgRenderer renderer{QByteArray(LockSvg)};
  // The pixmap is rendered at 32 pixels while the toolbar shows icons at 16, so the icon is scaled
  // down rather than up.
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  renderer.render(&painter);
  painter.end();
  return QIcon(pixmap);
}

// A bounding box over any number of point lists, taken in turn. Empty stays true until a first
// point arrives, so empty lists leave it unchanged and callers skip rescaling. Taking (1,5) and
// (3,2) gives X 1..3 and Y 2..5.
struct TDataRange {
  double XMin = 0.0, XMax = 0.0, YMin = 0.0, YMax = 0.0;
  bool Empty = true;
  void Take(const TPointList& points) {
    for (const TGraphPoint& p : points) {
      if (Empty) {
        // The first point seeds all four bounds; comparing it with itself just below changes
        // nothing.
        XMin = XMax = p.X;
        YMin = YMax = p.Y;
        Empty = false;
      }
      XMin = std::min(XMin, p.X);
      XMax = std::max(XMax, p.X);
      YMin = std::min(YMin, p.Y);
      YMax = std::max(YMax, p.Y);
    }
  }
};

// True when either end passes the axis range; a range lying inside the axis, however much smaller,
// is not outside.
bool Outside(const QValueAxis* axis, double min, double max) { return min < axis->min() || max > axis->max(); }

}  // namespace

TGraphForm::TGraphForm(TProject& project, QWidget* parent) : QWidget(parent), Project(project) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* bar = new QToolBar(this);
  bar->setIconSize(QSize(16, 16));
  LockBtn = new QToolButton(bar);
  LockBtn->setCheckable(true);
  LockBtn->setIcon(LockIcon());
  LockBtn->setToolTip(QStringLiteral("Bloquear/Desbloquear"));
  bar->addWidget(LockBtn);
  layout->addWidget(bar);

  ChartData = new QChart;
  ApplyGraphOptions(ChartData, GraphOptions);
  View = new QChartView(ChartData, this);
  View->setRenderHint(QPainter::Antialiasing);
  layout->addWidget(View, 1);
}

bool TGraphForm::CreateGraph(const TReportRequest& request) {
  // Both the results flag and an open results file are required; otherwise nothing is built.
  if (!ResultsAvailable || !ResultsFile().IsOpen()) return false;
  if (request.ReportType != rtTimeSeries && request.ReportType != rtScatter) return false;
  // A request that gives a non-empty text from the check is refused.
  if (!CheckReportRequest(request).empty()) return false;
  Selection = request;
  // The axes and series are built once per window here; every later redraw only refills them.
  if (Selection.ReportType == rtTimeSeries)
    BuildTimeSeries();
  else
    BuildScatter();
  RefreshGraph();
  return true;
}

void TGraphForm::CreateAxes(bool dateAxis) {
  // Dates use a category axis whose labels ScaleDateAxis sets, while elapsed time uses a value
  // axis; DrawTimeSeries tells the two apart with qobject_cast.
  if (dateAxis)
    XAxis = new QCategoryAxis(ChartData);
  else
    XAxis = new QValueAxis(ChartData);
  YAxis = new QValueAxis(ChartData);
  ApplyAxisOptions(XAxis, GraphOptions, GraphOptions.XAxisGrid);
  ApplyAxisOptions(YAxis, GraphOptions, GraphOptions.YAxisGrid);
  ChartData->addAxis(XAxis, Qt::AlignBottom);
  ChartData->addAxis(YAxis, Qt::AlignLeft);
}

void TGraphForm::BuildTimeSeries() {
  TGraphLabels labels = TimeSeriesLabels(Project, Selection);
  setWindowTitle(QStringLiteral("Gráfico - ") + Qs(labels.Title));
  ChartData->setTitle(Qs(labels.Title));
  CreateAxes(Selection.DateTimeDisplay);
  YAxis->setTitleText(Qs(labels.YAxis));
  Span = GraphSpan(ResultsFile().Header(), Selection.StartDateIndex, Selection.EndDateIndex);
  // The fast series type is chosen once, from this span's period count; a later run with another
  // span keeps the same choice.
  bool fast = Span.Count >= FASTLINE_PERIODS;
  int n = static_cast<int>(labels.Series.size());
  for (int i = 0; i < n; ++i) {
    // Styles cycle when there are more series than styles: series i takes style i mod
    // MAXSERIESSTYLES.
    const TSeriesStyle& style = GraphOptions.Series[i % MAXSERIESSTYLES];
    QString title = Qs(labels.Series[i]);
    QLineSeries* series = fast ? AddFastLineSeries(ChartData, style, title) : AddLineSeries(ChartData, style, title);
    series->attachAxis(XAxis);
    series->attachAxis(YAxis);
    Series.push_back(series);
    // Data runs parallel to Series, index for index; SetSeriesPoints, ClearSeries and CopyTo
    // depend on that.
    Data.push_back({labels.Series[i], {}});
  }
  // Measured data is added only for a one-series graph.
  if (n == 1) {
    Observed = AddLineSeries(ChartData, GraphOptions.Series[OBSERVEDSTYLE], QStringLiteral("Observado"));
    Observed->attachAxis(XAxis);
    Observed->attachAxis(YAxis);
  }
  // The legend is hidden for a single series; DrawObserved turns it on when measurements appear.
  ChartData->legend()->setVisible(n > 1);
}

void TGraphForm::BuildScatter() {
  TGraphLabels labels = ScatterLabels(Project, Selection);
  setWindowTitle(QStringLiteral("Graph - ") + Qs(labels.Title));
  ChartData->setTitle(Qs(labels.Title));
  CreateAxes(false);
  XAxis->setTitleText(Qs(labels.XAxis));
  YAxis->setTitleText(Qs(labels.YAxis));
  const TSeriesStyle& style = GraphOptions.Series[0];
  QLineSeries* series = AddLineSeries(ChartData, style, Qs(labels.Series[0]));
  // A scatter has one series in the first style, shown as markers with no joining line.
  ShowMarkersOnly(series, style);
  series->attachAxis(XAxis);
  series->attachAxis(YAxis);
  Series.push_back(series);
  Data.push_back({labels.Series[0], {}});
  ChartData->legend()->setVisible(false);
}

void TGraphForm::RefreshGraph() {
  // Without results the series are emptied and hidden but kept, so a later run can fill them
  // again.
  if (!ResultsAvailable || !ResultsFile().IsOpen()) {
    ClearSeries();
    return;
  }
  if (Selection.ReportType == rtTimeSeries)
    DrawTimeSeries();
  else
    DrawScatter();
}

void TGraphForm::RefreshAfterRun() {
  if (!Locked()) RefreshGraph();
}

bool TGraphForm::Locked() const { return LockBtn->isChecked(); }

void TGraphForm::SetLocked(bool locked) { LockBtn->setChecked(locked); }

void TGraphForm::ClearSeries() {
  for (std::size_t i = 0; i < Series.size(); ++i) {
    Series[i]->clear();
    Series[i]->setVisible(false);
    Data[i].Points.clear();
  }
  if (Observed) {
    Observed->clear();
    Observed->setVisible(false);
  }
  ObservedPoints.clear();
}

void TGraphForm::SetSeriesPoints(int i, const TPointList& points) {
  QList<QPointF> list;
  list.reserve(static_cast<qsizetype>(points.size()));
  for (const TGraphPoint& p : points) list.append(QPointF(p.X, p.Y));
  Series[i]->replace(list);
  Series[i]->setVisible(!points.empty());
  Data[i].Points = points;
}

void TGraphForm::DrawTimeSeries() {
  // The span is read again because a new run may cover other dates than the last.
  Span = GraphSpan(ResultsFile().Header(), Selection.StartDateIndex, Selection.EndDateIndex);
  TTimeAxis axis = GraphTimeAxis(Span, Selection.DateTimeDisplay, GraphOptions.DateTimeFormat);
  Scale = axis.Scale;
  XAxis->setTitleText(Qs(axis.Title));
  // All series are cleared first, so any series the reader returns no list for stays empty and
  // hidden.
  ClearSeries();
  {
    TBusyCursor busy;
    std::vector<TPointList> points = ReadTimeSeriesGraph(Project, Selection, Span, axis);
    // Only as many series as both lists have are filled.
    for (std::size_t i = 0; i < points.size() && i < Series.size(); ++i)
      SetSeriesPoints(static_cast<int>(i), points[i]);
  }
  if (Observed) DrawObserved(axis);

  TDataRange range;
  for (const TSeriesData& s : Data) range.Take(s.Points);
  // The time axis fits the periods drawn, so a run of another length
  // rescales it even within the same days; the values take in the
  // measurements too.
  bool otherTimes = range.XMin != PreviousTimes.First || range.XMax != PreviousTimes.Last;
  TDataRange values = range;
  values.Take(ObservedPoints);
  // Rescaling happens on the first drawing, on a span of other days, on a changed first or last
  // time, or when any value, simulated or observed, falls outside the Y axis. A Y axis of 0..10
  // with a new peak of 12 rescales; a peak of 8 does not. Nothing rescales when no series has
  // points.
  bool rescale = !range.Empty && (FirstDrawing || !Span.SameDays(PreviousSpan) || otherTimes ||
                                  Outside(YAxis, values.YMin, values.YMax));
  if (rescale) {
    // Y is scaled to simulated and observed values together, while X is scaled to the simulated
    // points only.
    ScaleAxis(YAxis, values.YMin, values.YMax);
    if (auto* dateAxis = qobject_cast<QCategoryAxis*>(XAxis))
      ScaleDateAxis(dateAxis, range.XMin, range.XMax, axis.Format);
    else
      ScaleAxis(static_cast<QValueAxis*>(XAxis), range.XMin, range.XMax);
    FirstDrawing = false;
  }
  PreviousSpan = Span;
  // The times are recorded after every drawing, whether or not it rescaled, so the next comparison
  // is against this run.
  PreviousTimes = {range.XMin, range.XMax};
  FinishDrawing();
}

void TGraphForm::DrawObserved(const TTimeAxis& axis) {
  // A system graph has no object ID; otherwise the first item is the object whose measurements are
  // read.
  const std::string& id = Selection.ObjectType == SYS || Selection.Items.empty() ? std::string() : Selection.Items[0];
  ObservedPoints = ReadCalibPoints(Project, Selection.ObjectType, Selection.Variables[0], id, Span, axis,
                                   ResultsFile().Header().StartDate);
  QList<QPointF> list;
  for (const TGraphPoint& p : ObservedPoints) list.append(QPointF(p.X, p.Y));
  Observed->replace(list);
  bool shown = !list.isEmpty();
  Observed->setVisible(shown);
  // Each legend marker follows the series, so an empty "Observado" entry is not listed.
  for (QLegendMarker* marker : ChartData->legend()->markers(Observed)) marker->setVisible(shown);
  // The legend shows when there are measurements or more than one simulated series.
  ChartData->legend()->setVisible(shown || Series.size() > 1);
}

void TGraphForm::DrawScatter() {
  Span = GraphSpan(ResultsFile().Header(), Selection.StartDateIndex, Selection.EndDateIndex);
  ClearSeries();
  {
    TBusyCursor busy;
    SetSeriesPoints(0, ReadScatterGraph(Project, Selection, Span));
  }
  TDataRange range;
  range.Take(Data[0].Points);
  // BuildScatter always makes a value axis for X, so this cast holds.
  auto* xAxis = static_cast<QValueAxis*>(XAxis);
  // Unlike time series there is no span check here: only the first drawing or points outside
  // either axis rescale.
  bool rescale = !range.Empty && (FirstDrawing || Outside(xAxis, range.XMin, range.XMax) ||
                                  Outside(YAxis, range.YMin, range.YMax));
  if (rescale) {
    ScaleAxis(xAxis, range.XMin, range.XMax);
    ScaleAxis(YAxis, range.YMin, range.YMax);
    FirstDrawing = false;
  }
  PreviousSpan = Span;
  FinishDrawing();
}

void TGraphForm::FinishDrawing() {
  UserInterface().ShowProgress(-1);
  UserInterface().SetStatusText("");
}

bool TGraphForm::CopyTo(TCopyFormat format, const QString& fileName) {
  // The text copy takes only visible series, so empty ones drop out; an observed series with
  // points comes last.
  return CopyChart(View, format, fileName, [this](TLineList& lines) {
    std::vector<TSeriesData> shown;
    for (std::size_t i = 0; i < Series.size(); ++i)
      if (Series[i]->isVisible()) shown.push_back(Data[i]);
    if (Observed && Observed->isVisible()) shown.push_back({"Observado", ObservedPoints});
    ChartDataLines(ChartData->title().toStdString(), XAxis->titleText().toStdString(),
                   YAxis->titleText().toStdString(), shown, lines);
  });
}

void TGraphForm::Print(QPainter& painter, const QRectF& area) { PrintChart(View, painter, area); }

void RefreshGraphsAfterRun() {
  TMainForm* main = MainForm();
  if (!main) return;
  // Every child of the main window is checked; RefreshAfterRun itself skips locked graphs.
  for (QWidget* child : main->ChildWidgets())
    if (auto* graph = qobject_cast<TGraphForm*>(child)) graph->RefreshAfterRun();
}

}  // namespace nimb
