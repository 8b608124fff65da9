// The profile plot window: a longitudinal section along a chain of links
// with the link inverts and crowns, the ground over the nodes, the node
// shafts and the water at the reporting period the other windows show.
// Before any run it is drawn from the project's input data; after a run
// from the geometry the engine used, with water. Any number may be open;
// each is built again after every run and follows every change of period.
#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "results/Dproplot.h"
#include "results/Fgraph.h"
#include "results/Uprofile.h"

class QCategoryAxis;
class QChart;
class QChartView;
class QGraphicsItem;
class QLineSeries;
class QPainter;
class QToolBar;
class QToolButton;
class QValueAxis;

namespace nimb {

class TProject;

class TProfilePlotForm : public QWidget {
  Q_OBJECT
 public:
  explicit TProfilePlotForm(TProject& project, QWidget* parent = nullptr);

  QSize sizeHint() const override { return {800, 500}; }

  // Opens the profile of a request's chain of links at a reporting period
  // (-1 without results); false when none of its links exists.
  bool CreatePlot(const TReportRequest& request, int period);
  // Builds the plot again from the project and the results now open
  // (after a run, from the refresh button, after the options).
  void RefreshPlot();
  // Draws the water of another reporting period.
  void SetPeriod(int period);
  int Period() const { return CurrentPeriod; }

  // The options as the dialog shows them, and taking them back: the plot
  // is built again with the typed titles and vertical scale.
  TProfilePlotSettings Settings() const;
  void ApplySettings(const TProfilePlotSettings& settings);
  // The options dialog (right mouse button, or the customise command).
  void EditOptions();

  // Copies the plot to the clipboard (no file name) or into a file as a
  // picture (bitmap, enhanced metafile or SVG); it has no text form.
  bool CopyTo(TCopyFormat format, const QString& fileName = {});

  const std::vector<std::string>& LinkIds() const { return Ids; }
  const TProfile& Profile() const { return Geometry; }
  // The water drawn; empty when none is (no results, or objects of the
  // chain without them).
  const TProfileWater& Water() const { return WaterLevels; }
  bool WaterShown() const { return !WaterLevels.Levels.empty(); }
  const QString& Footnote() const { return FootnoteText; }
  QChart* Chart() const { return ChartData; }
  QChartView* ChartView() const { return View; }
  QToolButton* RefreshButton() const { return RefreshBtn; }
  QValueAxis* DistanceAxis() const { return XAxis; }
  QValueAxis* ElevationAxis() const { return YAxis; }
  QCategoryAxis* LabelAxis() const { return TopAxis; }
  QLineSeries* InvertSeries() const { return LinkInvert; }
  QLineSeries* CrownSeries() const { return LinkCrown; }
  QLineSeries* GroundSeries() const { return GroundLine; }
  QLineSeries* NodeSeries() const { return NodeInvert; }

  // Painted by the chart's layers: the conduits and water under the
  // lines, the node shafts, labels and footnote over them.
  void PaintUnderSeries(QPainter& painter) const;
  void PaintOverSeries(QPainter& painter) const;

 private:
  void CreateChart();
  void ApplyLook();
  void FillSeries();
  void SetNodeLabels();
  void ScaleAxes();
  void UpdateWater();
  QPointF At(double distance, double elevation) const;

  TProject& Project;
  std::vector<std::string> Ids;
  TProfile Geometry;
  TProfileWater WaterLevels;
  int CurrentPeriod = -1;
  TProfilePlotSettings Options;
  QString FootnoteText;

  QChartView* View = nullptr;
  QChart* ChartData = nullptr;
  QToolBar* RefreshBar = nullptr;
  QToolButton* RefreshBtn = nullptr;
  QValueAxis* XAxis = nullptr;
  QValueAxis* YAxis = nullptr;
  QCategoryAxis* TopAxis = nullptr;
  QLineSeries* LinkInvert = nullptr;
  QLineSeries* LinkCrown = nullptr;
  QLineSeries* GroundLine = nullptr;
  QLineSeries* NodeInvert = nullptr;
  QGraphicsItem* Under = nullptr;
  QGraphicsItem* Over = nullptr;
};

}  // namespace nimb
