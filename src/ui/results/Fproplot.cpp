/*
 * Draws a water-surface profile along a chain of nodes and links on a chart. Four line series
 * carry the link inverts, link crowns, ground line and node inverts. Two graphics items layered
 * around the series paint, below them, the conduit bodies and water and, above them, the node
 * shafts, labels and footnote; both read the form's Geometry and WaterLevels at each repaint.
 * RefreshPlot rebuilds the geometry from the project and the kept IDs, then fills series, axes,
 * node labels and water in that order, while SetPeriod changes only the water. Options holds look
 * and titles; the options dialog reads them through Settings and writes them back through
 * ApplySettings.
 */
#include "results/Fproplot.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QGraphicsItem>
#include <QLegend>
#include <QLineSeries>
#include <QPainter>
#include <QSet>
#include <QToolBar>
#include <QToolButton>
#include <QValueAxis>
#include <QVBoxLayout>
#include <algorithm>

#include "map/Umaptheme.h"
#include "model/Uglobals.h"
#include "model/Uoptions.h"
#include "model/Uproject.h"
#include "results/Ugraph.h"
#include "results/Uoutput.h"
#include "shell/Umodal.h"

namespace nimb {

namespace {

QString Qs(const std::string& text) { return QString::fromStdString(text); }

// The chart draws its grid and axes at z 2 and 3 and its series at 4:
// conduits and water go between, shafts and labels above the series.
constexpr double UNDER_SERIES_Z = 3.5;
constexpr double OVER_SERIES_Z = 4.5;
constexpr double SHAFT_WIDTH = 7.0;
// Water this close to a link's bottom counts as none.
constexpr double DRY = 1.0e-6;

// One of the two layers the profile paints on its chart.
class TProfileLayer : public QGraphicsItem {
 public:
  // The item is parented to the chart so it follows it, and its z value places it either between
  // the axes and the series or above the series.
  TProfileLayer(const TProfilePlotForm& form, QChart* chart, bool over)
      : QGraphicsItem(chart), Form(form), Chart(chart), OverSeries(over) {
    setZValue(over ? OVER_SERIES_Z : UNDER_SERIES_Z);
  }
  // Covers the whole chart; each painter clips to the plot area itself where needed.
  QRectF boundingRect() const override { return Chart->rect(); }
  void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override {
    // The layer holds no drawing state of its own; all it paints comes from the form's current
    // state.
    if (OverSeries)
      Form.PaintOverSeries(*painter);
    else
      Form.PaintUnderSeries(*painter);
  }
  // The chart changed size.
  void Resize() { prepareGeometryChange(); }

 private:
  const TProfilePlotForm& Form;
  QChart* Chart;
  bool OverSeries;
};

// A short horizontal bar, the mark of a node invert.
QImage InvertMark() {
  // A 16 by 16 image with a 3-pixel black bar across its middle, from 6.5 to 9.5, used as the node
  // invert marker.
  QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.fillRect(QRectF(0, 6.5, 16, 3), Qt::black);
  return image;
}

QLineSeries* NewSeries(QChart* chart, const QString& name, Qt::PenStyle style) {
  auto* series = new QLineSeries(chart);
  series->setName(name);
  chart->addSeries(series);
  // Every series starts with a one-pixel black pen in the given style; NodeInvert later drops its
  // pen and shows only markers.
  series->setPen(QPen(Qt::black, 1, style));
  return series;
}

QFont Font(const std::string& name, int size, bool bold, bool italic) {
  QFont font(Qs(name));
  // The point size is kept at 1 or more, so a zero or negative option still gives a usable font.
  font.setPointSize(std::max(1, size));
  font.setBold(bold);
  font.setItalic(italic);
  return font;
}

}  // namespace

TProfilePlotForm::TProfilePlotForm(TProject& project, QWidget* parent) : QWidget(parent), Project(project) {
  // This window works on copies of the global graph and profile options; the globals change only
  // through StoreProfileDefaults.
  Options.Graph = GraphOptions;
  Options.Profile = ProfileOptions;
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  RefreshBar = new QToolBar(this);
  auto* bar = RefreshBar;
  RefreshBtn = new QToolButton(bar);
  RefreshBtn->setText(QStringLiteral("Actualizar"));
  RefreshBtn->setToolTip(QStringLiteral("Dibujar de nuevo con los datos actuales"));
  bar->addWidget(RefreshBtn);
  layout->addWidget(bar);
  connect(RefreshBtn, &QToolButton::clicked, this, &TProfilePlotForm::RefreshPlot);
  CreateChart();
  layout->addWidget(View, 1);
}

void TProfilePlotForm::CreateChart() {
  ChartData = new QChart;
  View = new QChartView(ChartData, this);
  View->setRenderHint(QPainter::Antialiasing);
  View->setContextMenuPolicy(Qt::CustomContextMenu);
  // A right-click on the chart opens the options dialog instead of a menu.
  connect(View, &QWidget::customContextMenuRequested, this, &TProfilePlotForm::EditOptions);

  XAxis = new QValueAxis(ChartData);
  YAxis = new QValueAxis(ChartData);
  TopAxis = new QCategoryAxis(ChartData);
  // Labels sit on their values, each one at a node distance set in SetNodeLabels, and are turned
  // upright to save width.
  TopAxis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  TopAxis->setLabelsAngle(-90);
  ChartData->addAxis(XAxis, Qt::AlignBottom);
  ChartData->addAxis(YAxis, Qt::AlignLeft);
  ChartData->addAxis(TopAxis, Qt::AlignTop);
  // The top axis only carries the node labels, over the same distances.
  connect(XAxis, &QValueAxis::rangeChanged, TopAxis, [this](qreal min, qreal max) { TopAxis->setRange(min, max); });

  // Link points come in pairs, one pair per link, and a line series joins each point to the next,
  // so one link's far end is also joined to the next link's near end.
  LinkInvert = NewSeries(ChartData, QStringLiteral("LinkInvert"), Qt::SolidLine);
  LinkCrown = NewSeries(ChartData, QStringLiteral("LinkCrown"), Qt::SolidLine);
  GroundLine = NewSeries(ChartData, QStringLiteral("GroundLine"), Qt::DotLine);
  NodeInvert = NewSeries(ChartData, QStringLiteral("NodeInvert"), Qt::SolidLine);
  // With no pen, node inverts show only as the bar markers.
  NodeInvert->setPen(Qt::NoPen);
  NodeInvert->setLightMarker(InvertMark());
  NodeInvert->setMarkerSize(12);
  for (QLineSeries* series : {LinkInvert, LinkCrown, GroundLine, NodeInvert}) {
    series->attachAxis(XAxis);
    series->attachAxis(YAxis);
  }

  auto* under = new TProfileLayer(*this, ChartData, false);
  auto* over = new TProfileLayer(*this, ChartData, true);
  Under = under;
  Over = over;
  // The layers' bounding rectangle follows the chart rectangle, and Qt requires
  // prepareGeometryChange before that rectangle changes, or stale areas can stay on screen.
  connect(ChartData, &QChart::plotAreaChanged, this, [under, over] {
    under->Resize();
    over->Resize();
  });
  // ApplyLook uses the axes, so it comes after they exist.
  ApplyLook();
}

bool TProfilePlotForm::CreatePlot(const TReportRequest& request, int period) {
  if (request.ReportType != rtProfile) return false;
  // The IDs are kept so that each later refresh rebuilds the same profile from current data.
  Ids = request.Items;
  CurrentPeriod = period;
  RefreshPlot();
  // False when no nodes could be built; the series are then left empty.
  return !Geometry.Nodes.empty();
}

void TProfilePlotForm::ApplyLook() {
  const TGraphOptions& g = Options.Graph;
  ApplyGraphOptions(ChartData, g);
  ChartData->legend()->hide();
  ApplyAxisOptions(XAxis, g, g.XAxisGrid);
  ApplyAxisOptions(YAxis, g, g.YAxisGrid);
  // A grid value of 0 is passed for the top axis, which only carries labels.
  ApplyAxisOptions(TopAxis, g, 0);
  TopAxis->setLabelsFont(Font(g.AxisFontName, Options.Profile.LabelsSize, g.AxisFontBold, g.AxisFontItalic));
  ChartData->setTitle(Qs(Options.Title));
  XAxis->setTitleText(Qs(Options.XAxisTitle));
  YAxis->setTitleText(Qs(Options.YAxisTitle));
  // Room under the distance axis for the footnote.
  QFontMetrics fm(Font(g.AxisFontName, g.AxisFontSize, g.AxisFontBold, g.AxisFontItalic));
  // The bottom margin grows by one line of the axis font to make room for the footnote that
  // PaintOverSeries draws.
  ChartData->setMargins(QMargins(8, 8, 16, 8 + fm.height()));
}

void TProfilePlotForm::RefreshPlot() {
  const bool results = ResultsAvailable && ResultsFile().IsOpen();
  // With 48 periods, a period of 60 becomes 47 and -3 becomes 0; with no periods the upper bound
  // stays 0. Without results the period is -1.
  if (results)
    CurrentPeriod = std::clamp(CurrentPeriod, 0, std::max(0, ResultsFile().Header().Nperiods - 1));
  else
    CurrentPeriod = -1;
  Geometry = BuildProfile(Project, Ids, results);
  // The refresh button, alone on its bar, serves only before a run.
  RefreshBar->setVisible(!results);
  // With no nodes the series and water are emptied, while titles and footnote are left as they
  // were.
  if (Geometry.Nodes.empty()) {
    for (QLineSeries* series : {LinkInvert, LinkCrown, GroundLine, NodeInvert}) series->clear();
    WaterLevels = {};
    return;
  }
  const std::string& first = Geometry.Nodes.front().Id;
  const std::string& last = Geometry.Nodes.back().Id;
  // Lengths are in metres when the flow units belong to the SI system, otherwise in feet.
  std::string unit = MeasurementSystemOf(Project.Options.Props[FLOW_UNITS_INDEX]) == SI ? "m" : "ft";
  Options.Title = "Perfil de la Lámina de Agua:  Nudo " + first + " - " + last;
  Options.XAxisTitle = "Distancia (" + unit + ")";
  Options.YAxisTitle = "Cota (" + unit + ")";
  setWindowTitle(Qs("Perfil - Nudo " + first + " - " + last));
  // Titles are set in Options first, since ApplyLook copies them onto the chart.
  ApplyLook();
  FillSeries();
  ScaleAxes();
  SetNodeLabels();
  // Water comes last, and it repaints both layers with the new geometry.
  UpdateWater();
}

void TProfilePlotForm::FillSeries() {
  QList<QPointF> inverts, crowns, ground, nodes;
  for (const TProfileLink& l : Geometry.Links) {
    double x0 = Geometry.Nodes[l.Near].Distance, x1 = Geometry.Nodes[l.Far].Distance;
    inverts << QPointF(x0, l.NearInvert) << QPointF(x1, l.FarInvert);
    crowns << QPointF(x0, l.NearInvert + l.FullDepth) << QPointF(x1, l.FarInvert + l.FullDepth);
  }
  for (const TProfileNode& n : Geometry.Nodes) {
    nodes << QPointF(n.Distance, n.Invert);
    ground << QPointF(n.Distance, n.Ground);
  }
  LinkInvert->replace(inverts);
  LinkCrown->replace(crowns);
  GroundLine->replace(ground);
  NodeInvert->replace(nodes);
  GroundLine->setVisible(!Options.ConduitsOnly);
  NodeInvert->setVisible(!Options.ConduitsOnly);
}

void TProfilePlotForm::ScaleAxes() {
  double low = Geometry.MinElevation, high = Geometry.MaxElevation;
  Options.YMin = low;
  // Ten percent headroom above the highest elevation: elevations 100..150 give an axis of
  // 100..155.
  Options.YMax = high + 0.1 * (high - low);
  SetAxisRange(YAxis, Options.YMin, Options.YMax);
  // The step is read back from the axis, since SetAxisRange is not given one here.
  Options.YStep = YAxis->tickInterval();
  SetAxisRange(XAxis, 0.0, Geometry.Nodes.back().Distance);
  // Both axes are reversed together, so the node labels stay above their nodes.
  XAxis->setReverse(Geometry.Reversed);
  TopAxis->setReverse(Geometry.Reversed);
}

void TProfilePlotForm::SetNodeLabels() {
  // Labels stay on the axis across refreshes, so the old ones are removed before new ones are
  // added.
  for (const QString& label : TopAxis->categoriesLabels()) TopAxis->remove(label);
  bool shown = Options.Profile.LabelsOnAxis && !Options.ConduitsOnly;
  TopAxis->setLabelsVisible(shown);
  if (!shown) return;
  TopAxis->setStartValue(0.0);
  QSet<QString> used;
  double previous = -1.0;
  for (const TProfileNode& n : Geometry.Nodes) {
    // The axis takes labels at rising distances only, each text once.
    if (n.Distance <= previous) continue;
    previous = n.Distance;
    QString label = Qs(n.Id);
    while (used.contains(label)) label += QChar(0x200B);
    used.insert(label);
    TopAxis->append(label, n.Distance);
  }
}

void TProfilePlotForm::SetPeriod(int period) {
  // The period is taken as given here; only RefreshPlot clamps it to the results.
  CurrentPeriod = ResultsAvailable && ResultsFile().IsOpen() ? period : -1;
  UpdateWater();
}

void TProfilePlotForm::UpdateWater() {
  WaterLevels = {};
  FootnoteText.clear();
  if (ResultsAvailable && ResultsFile().IsOpen()) {
    // If any object in the profile lacks reported results, no water is drawn and only the notice
    // shows.
    if (!Geometry.AllResults) {
      FootnoteText = QStringLiteral("Reported results are not available for all objects in the profile.");
    } else {
      WaterLevels = ProfileWater(Geometry, CurrentPeriod, ResultsDynamicWave());
      FootnoteText = Qs(TimeLegendText(CurrentPeriod));
    }
  }
  // Both layers paint from WaterLevels and FootnoteText, so both are asked to repaint.
  Under->update();
  Over->update();
}

QPointF TProfilePlotForm::At(double distance, double elevation) const {
  // Mapping through LinkInvert uses the axes that series is attached to, which every series here
  // shares.
  return ChartData->mapToPosition(QPointF(distance, elevation), LinkInvert);
}

void TProfilePlotForm::PaintUnderSeries(QPainter& painter) const {
  if (Geometry.Links.empty()) return;
  painter.save();
  // Clipping keeps conduit and water shapes outside the axis ranges off the labels and margins.
  painter.setClipRect(ChartData->plotArea());
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  const QColor conduit = ColorFromCode(Options.Profile.ConduitColor);
  const QColor water = ColorFromCode(Options.Profile.WaterColor);
  const QPen waterLine(water.darker(200), 1.5);
  const bool dynamicWave = ResultsDynamicWave();
  for (std::size_t i = 0; i < Geometry.Links.size(); ++i) {
    const TProfileLink& l = Geometry.Links[i];
    const double x0 = Geometry.Nodes[l.Near].Distance, x1 = Geometry.Nodes[l.Far].Distance;
    const double a0 = l.NearInvert, a1 = l.FarInvert;
    const double c0 = a0 + l.FullDepth, c1 = a1 + l.FullDepth;
    // A link with no depth gets no conduit body, though its water can still be drawn.
    if (l.FullDepth > 0.0) {
      painter.setBrush(conduit);
      painter.drawPolygon(QPolygonF(QList<QPointF>{At(x0, a0), At(x1, a1), At(x1, c1), At(x0, c0)}));
    }
    if (!WaterShown()) continue;
    // WaterLevels.Levels is indexed like Geometry.Links and holds the water elevation at the near
    // and far ends.
    const auto [w0, w1] = WaterLevels.Levels[i];
    // A link is skipped only when both ends are within DRY of the invert.
    if (w0 <= a0 + DRY && w1 <= a1 + DRY) continue;
    QPolygonF area(QList<QPointF>{At(x0, a0), At(x1, a1)});
    if (dynamicWave) {
      // Under pressure the water line runs above the crown; the area stops there.
      area << At(x1, std::min(w1, c1));
      double d0 = w0 - c0, d1 = w1 - c1;
      // When the water line crosses the crown between the ends, the crossing point is added so the
      // top follows the crown. With d0 = 0.5 above and d1 = -1.5 below, t = 0.5 / 2 = 0.25, a
      // quarter of the way from the near end.
      if (d0 * d1 < 0.0) {
        double t = d0 / (d0 - d1);
        area << At(x0 + t * (x1 - x0), c0 + t * (c1 - c0));
      }
      area << At(x0, std::min(w0, c0));
    } else {
      // Without dynamic wave the water area is bounded by the straight line between the two end
      // levels, with no cap at the crown.
      area << At(x1, w1) << At(x0, w0);
    }
    painter.setBrush(water);
    painter.drawPolygon(area);
    // The water line uses the uncapped levels, so under pressure it shows above the crown; it is
    // left out in the conduits-only view.
    if (!Options.ConduitsOnly) {
      painter.setPen(waterLine);
      painter.drawLine(At(x0, w0), At(x1, w1));
      painter.setPen(Qt::NoPen);
    }
  }
  painter.restore();
}

void TProfilePlotForm::PaintOverSeries(QPainter& painter) const {
  painter.save();
  const QRectF plot = ChartData->plotArea();
  const TGraphOptions& g = Options.Graph;
  // Shafts and labels are skipped in the conduits-only view, but the footnote below is still
  // drawn.
  if (!Options.ConduitsOnly && !Geometry.Nodes.empty()) {
    painter.setClipRect(plot);
    const QColor conduit = ColorFromCode(Options.Profile.ConduitColor);
    const QColor water = ColorFromCode(Options.Profile.WaterColor);
    for (std::size_t i = 0; i < Geometry.Nodes.size(); ++i) {
      const TProfileNode& n = Geometry.Nodes[i];
      QPointF bottom = At(n.Distance, n.Invert);
      QPointF top = At(n.Distance, n.Invert + n.ShaftHeight);
      // Each shaft is SHAFT_WIDTH pixels wide, centred on the node, and runs from the invert up by
      // ShaftHeight.
      QRectF shaft(bottom.x() - SHAFT_WIDTH / 2, top.y(), SHAFT_WIDTH, bottom.y() - top.y());
      painter.setPen(QPen(Qt::black, 1));
      painter.setBrush(conduit);
      painter.drawRect(shaft);
      // NodeDepths is indexed like Geometry.Nodes.
      double depth = WaterShown() ? WaterLevels.NodeDepths[i] : 0.0;
      if (depth > 0.0) {
        QPointF surface = At(n.Distance, n.Invert + depth);
        painter.setPen(Qt::NoPen);
        painter.setBrush(water);
        painter.drawRect(QRectF(shaft.left() + 1, surface.y(), SHAFT_WIDTH - 1, bottom.y() - surface.y()));
      }
    }
    if (Options.Profile.LabelsOnPlot) {
      QFont font = Font(g.AxisFontName, Options.Profile.LabelsSize, g.AxisFontBold, g.AxisFontItalic);
      painter.setFont(font);
      QFontMetricsF fm(font);
      const double arrow = Options.Profile.LabelsArrowLength;
      for (const TProfileNode& n : Geometry.Nodes) {
        QPointF point = At(n.Distance, n.Ground);
        // The arrow tip sits 2 pixels above the ground point and the tail a further
        // LabelsArrowLength above; the label box is centred just over the tail, so with length 0
        // it sits right on the tip.
        QPointF tip(point.x(), point.y() - 2);
        QPointF tail(point.x(), point.y() - 2 - arrow);
        painter.setPen(QPen(Qt::black, 1));
        if (arrow > 0) {
          painter.drawLine(tip, tail);
          painter.drawLine(tip, tip + QPointF(-3, -4));
          painter.drawLine(tip, tip + QPointF(3, -4));
        }
        QString text = Qs(n.Id);
        QRectF box(0, 0, fm.horizontalAdvance(text) + 6, fm.height() + 2);
        box.moveCenter(QPointF(tail.x(), tail.y() - box.height() / 2));
        painter.setBrush(ColorFromCode(g.BackColor));
        painter.drawRect(box);
        painter.drawText(box, Qt::AlignCenter, text);
      }
    }
    // Clipping is turned off so the footnote can go in the margin below the plot.
    painter.setClipping(false);
  }
  if (!FootnoteText.isEmpty()) {
    QFont font = Font(g.AxisFontName, g.AxisFontSize, g.AxisFontBold, g.AxisFontItalic);
    painter.setFont(font);
    painter.setPen(Qt::black);
    QRectF rect = ChartData->rect();
    // The footnote sits at the bottom of the chart, in the margin that ApplyLook reserved, aligned
    // with the plot's left edge.
    painter.drawText(QRectF(plot.left(), rect.bottom() - QFontMetricsF(font).height() - 6, plot.width(),
                            QFontMetricsF(font).height() + 2),
                     Qt::AlignLeft | Qt::AlignVCenter, FootnoteText);
  }
  painter.restore();
}

TProfilePlotSettings TProfilePlotForm::Settings() const {
  // Titles and the Y range are read from the chart as shown rather than from Options.
  TProfilePlotSettings s = Options;
  s.Title = ChartData->title().toStdString();
  s.XAxisTitle = XAxis->titleText().toStdString();
  s.YAxisTitle = YAxis->titleText().toStdString();
  s.YMin = YAxis->min();
  s.YMax = YAxis->max();
  s.YStep = YAxis->tickInterval();
  return s;
}

void TProfilePlotForm::ApplySettings(const TProfilePlotSettings& settings) {
  Options = settings;
  // RefreshPlot overwrites the titles and the Y range with computed values, so the chosen ones are
  // put back afterwards and the Y axis is set to them with their step.
  RefreshPlot();
  Options.Title = settings.Title;
  Options.XAxisTitle = settings.XAxisTitle;
  Options.YAxisTitle = settings.YAxisTitle;
  Options.YMin = settings.YMin;
  Options.YMax = settings.YMax;
  Options.YStep = settings.YStep;
  ChartData->setTitle(Qs(Options.Title));
  XAxis->setTitleText(Qs(Options.XAxisTitle));
  YAxis->setTitleText(Qs(Options.YAxisTitle));
  SetAxisRange(YAxis, Options.YMin, Options.YMax, Options.YStep);
}

void TProfilePlotForm::EditOptions() {
  TProfilePlotOptionsForm dialog(this);
  // When water is shown, the highest value passed to the dialog includes the water level, so its
  // range can cover water above the ground.
  double highest = WaterShown() ? std::max(Geometry.MaxElevation, WaterLevels.Highest) : Geometry.MaxElevation;
  dialog.LoadSettings(Settings(), Geometry.MinElevation, highest);
  if (RunModal(dialog) != QDialog::Accepted) return;
  TProfilePlotSettings settings = dialog.Settings();
  // The settings become defaults only when the dialog's default box is chosen; they apply to this
  // window either way.
  if (dialog.MakeDefault()) StoreProfileDefaults(settings);
  ApplySettings(settings);
}

bool TProfilePlotForm::CopyTo(TCopyFormat format, const QString& fileName) {
  // No data writer is given, so only the chart image itself is copied.
  return CopyChart(View, format, fileName, {});
}

}  // namespace nimb
