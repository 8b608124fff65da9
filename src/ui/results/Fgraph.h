// The graph window: a time-series graph (one or more objects, or system
// variables, against elapsed time or dates) or a scatter graph (one
// object's variable against another's), drawn from the results file for
// the request it was opened with and drawn again after every run unless
// it is locked.
#pragma once

#include <QWidget>
#include <vector>

#include "results/Ugraph.h"
#include "results/Ugraphdata.h"

class QChart;
class QChartView;
class QLineSeries;
class QPainter;
class QAbstractAxis;
class QToolButton;
class QValueAxis;

namespace nimb {

class TProject;

class TGraphForm : public QWidget {
  Q_OBJECT
 public:
  explicit TGraphForm(TProject& project, QWidget* parent = nullptr);

  // A first size at which title, legend and axis labels read well.
  QSize sizeHint() const override { return {720, 480}; }

  // Builds the graph of a time-series or scatter request and draws it;
  // false when no graph can be built (no results, another report type).
  bool CreateGraph(const TReportRequest& request);
  // Reads the data again and draws it.
  void RefreshGraph();
  // After a run: nothing while locked; otherwise drawn again, or emptied
  // when no results are available.
  void RefreshAfterRun();

  bool Locked() const;
  void SetLocked(bool locked);

  // Copies the chart to the clipboard (empty file name) or into a file:
  // a bitmap (PNG, or BMP by the file's extension), an SVG drawing in
  // place of a metafile, or the data as text.
  bool CopyTo(TCopyFormat format, const QString& fileName = {});
  // Draws the chart into a page's printable area.
  void Print(QPainter& painter, const QRectF& area);

  const TReportRequest& Request() const { return Selection; }
  QChart* Chart() const { return ChartData; }
  QChartView* ChartView() const { return View; }
  QToolButton* LockButton() const { return LockBtn; }
  // The series as drawn: titles and points (dates as day numbers).
  const std::vector<TSeriesData>& SeriesData() const { return Data; }
  // The series of measured data of a one-object graph ("Observado",
  // shown in the legend when it has points); null otherwise.
  QLineSeries* ObservedSeries() const { return Observed; }
  QValueAxis* ValueAxis() const { return YAxis; }
  QAbstractAxis* HorizontalAxis() const { return XAxis; }
  double XScale() const { return Scale; }

 private:
  void BuildTimeSeries();
  void BuildScatter();
  void CreateAxes(bool dateAxis);
  void DrawTimeSeries();
  void DrawScatter();
  // Puts the points of series i into its chart series and the text data
  // (dates as day numbers, the values of the date axis).
  void SetSeriesPoints(int i, const TPointList& points);
  // The measured data of the one object and variable shown.
  void DrawObserved(const TTimeAxis& axis);
  void ClearSeries();
  void FinishDrawing();

  TProject& Project;
  TReportRequest Selection;
  QChartView* View = nullptr;
  QChart* ChartData = nullptr;
  QToolButton* LockBtn = nullptr;
  std::vector<QLineSeries*> Series;
  QLineSeries* Observed = nullptr;
  TPointList ObservedPoints;
  std::vector<TSeriesData> Data;
  QAbstractAxis* XAxis = nullptr;
  QValueAxis* YAxis = nullptr;
  TGraphSpan Span;
  TGraphSpan PreviousSpan;
  // The first and last time drawn before.
  struct {
    double First = 0.0;
    double Last = 0.0;
  } PreviousTimes;
  double Scale = 1.0;
  bool FirstDrawing = true;
};

// Draws every open graph window again after a run (locked ones excepted).
void RefreshGraphsAfterRun();

}  // namespace nimb
