/*
 * One chart window serves time series, curves, storage outlines, shape outlines and transects.
 * Each Plot method starts with Reset, which clears the series and restores the axes from the
 * global graph options; it then adds its lines and sets the axis ranges. Shape plots also set
 * ShapeMode, so that every resize refits the axes to the view. The button row copies the chart to
 * the clipboard or to a file as a bitmap or SVG, or prints it.
 */
#include "dialogs/Dtblplot.h"

#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScreen>
#include <QValueAxis>
#include <QVBoxLayout>
#include <algorithm>

#include "editing/Ucurvedata.h"
#include "editing/Utsectdata.h"
#include "results/Ugraph.h"
#include "results/Ugraphopts.h"
#include "shell/Ufiledlg.h"

namespace nimb {

namespace {

QLineSeries* AddLine(QChart* chart, const TPointList& points, const QString& name, const QColor& color) {
  // The series is parented to the chart and added to it, so Reset's removeAllSeries disposes of
  // it. The caller still has to attach the axes.
  auto* series = new QLineSeries(chart);
  series->setName(name);
  series->setPen(QPen(color, 2));
  for (const TGraphPoint& p : points) series->append(p.X, p.Y);
  chart->addSeries(series);
  return series;
}

void Range(const TPointList& points, double& xMin, double& xMax, double& yMin, double& yMax) {
  xMin = yMin = 0.0;
  xMax = yMax = 1.0;
  if (points.empty()) return;
  // Starting from the first point rather than from 0 keeps the range tight: points (2,5) and
  // (4,-1) give x 2..4 and y -1..5. With no points the range is 0..1 on both axes.
  xMin = xMax = points[0].X;
  yMin = yMax = points[0].Y;
  for (const TGraphPoint& p : points) {
    xMin = std::min(xMin, p.X);
    xMax = std::max(xMax, p.X);
    yMin = std::min(yMin, p.Y);
    yMax = std::max(yMax, p.Y);
  }
}

// An axis without title, labels or grid.
void HideAxis(QValueAxis* axis) {
  axis->setTitleText(QString());
  axis->setLabelsVisible(false);
  axis->setGridLineVisible(false);
  axis->setMinorGridLineVisible(false);
  axis->setLineVisible(false);
}

}  // namespace

QString AxisTitle(const std::string& heading) {
  QString text = QString::fromStdString(heading);
  // Carriage returns in a heading become spaces, so "A\rB" becomes "A B" on the axis.
  text.replace(QLatin1Char('\r'), QLatin1Char(' '));
  return text;
}

TTablePlotForm::TTablePlotForm(QWidget* parent) : QDialog(parent) {
  ChartData = new QChart;
  // The view takes ownership of the chart, so the chart needs no parent of its own.
  ChartView = new QChartView(ChartData, this);
  ChartView->setRenderHint(QPainter::Antialiasing);
  AxisX = new QValueAxis(ChartData);
  AxisY = new QValueAxis(ChartData);
  ChartData->addAxis(AxisX, Qt::AlignBottom);
  ChartData->addAxis(AxisY, Qt::AlignLeft);

  auto* copy = new QPushButton(QStringLiteral("Copiar a..."), this);
  auto* copyMenu = new QMenu(copy);
  // The two flags are (svg, toFile): they choose clipboard or file, and bitmap or SVG metafile.
  copyMenu->addAction(QStringLiteral("Portapapeles - Mapa de bits"), this, [this] { CopyTo(false, false); });
  copyMenu->addAction(QStringLiteral("Portapapeles - Meta-archivo"), this, [this] { CopyTo(true, false); });
  copyMenu->addAction(QStringLiteral("Archivo - Mapa de bits..."), this, [this] { CopyTo(false, true); });
  copyMenu->addAction(QStringLiteral("Archivo - Meta-archivo..."), this, [this] { CopyTo(true, true); });
  copy->setMenu(copyMenu);
  PrintBtn = new QPushButton(QStringLiteral("Imprimir"), this);
  // Printing is offered only when at least one printer was installed when the window was built.
  PrintBtn->setEnabled(!QPrinterInfo::availablePrinterNames().isEmpty());
  connect(PrintBtn, &QPushButton::clicked, this, &TTablePlotForm::Print);
  auto* close = new QPushButton(QStringLiteral("Cerrar"), this);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(copy);
  buttons->addWidget(PrintBtn);
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ChartView);
  layout->addLayout(buttons);
  resize(619, 440);
}

void TTablePlotForm::Reset(const QString& caption, const QString& title) {
  setWindowTitle(caption);
  // Leaving shape mode first stops resize events from refitting the axes of a plot that is not a
  // shape.
  ShapeMode = false;
  ApplyGraphOptions(ChartData, GraphOptions);
  // Every series of the previous plot is removed, while the two axes stay and are reused.
  ChartData->removeAllSeries();
  ChartData->setTitle(title);
  // Only the transect plot shows the legend again.
  ChartData->legend()->hide();
  // The axis settings are restored each time because PlotStorage, PlotShape and the title setters
  // change them for a single plot.
  for (QValueAxis* axis : {AxisX, AxisY}) {
    ApplyAxisOptions(axis, GraphOptions, axis == AxisX ? GraphOptions.XAxisGrid : GraphOptions.YAxisGrid);
    axis->setLabelsVisible(true);
    axis->setLineVisible(true);
    axis->setTitleText(QString());
    axis->setTickType(QValueAxis::TicksFixed);
    axis->setLabelFormat(QStringLiteral("%g"));
  }
}

void TTablePlotForm::PlotTimeSeries(const QString& title, const QString& valueTitle,
                                    const std::vector<TSeriesRow>& rows, TDateTime startDate) {
  Reset(QStringLiteral("Visor de series temporales"), title);
  const TPointList points = SeriesPlotPoints(rows, startDate);
  QLineSeries* line = AddLine(ChartData, points, title, ColorFromCode(GraphOptions.Series[0].LineColor));
  line->attachAxis(AxisX);
  line->attachAxis(AxisY);
  AxisX->setTitleText(QStringLiteral("Tiempo transcurrido (horas)"));
  AxisY->setTitleText(valueTitle);
  double xMin, xMax, yMin, yMax;
  Range(points, xMin, xMax, yMin, yMax);
  // The x axis always includes 0, the start of the elapsed time.
  ScaleAxis(AxisX, std::min(xMin, 0.0), xMax);
  // The y axis starts at 0 unless the values go above 100 or below 0. Values 3..40 give 0..40,
  // values 50..150 give 50..150, and values -2..10 give -2..10.
  ScaleAxis(AxisY, yMax > 100.0 || yMin < 0.0 ? yMin : 0.0, yMax);
}

void TTablePlotForm::PlotCurve(const QString& title, const QString& xTitle, const QString& yTitle,
                               const std::vector<TPointRow>& rows, int pumpType) {
  Reset(QStringLiteral("Visor de curvas"), title);
  const TPointList points = CurvePlotPoints(rows, pumpType);
  QLineSeries* line = AddLine(ChartData, points, title, ColorFromCode(GraphOptions.Series[0].LineColor));
  line->attachAxis(AxisX);
  line->attachAxis(AxisY);
  // For pump type 3 the titles trade axes; CurvePlotPoints receives the same pump type when it
  // builds the points.
  const bool swapped = pumpType == 3;
  AxisX->setTitleText(swapped ? yTitle : xTitle);
  AxisY->setTitleText(swapped ? xTitle : yTitle);
  double xMin, xMax, yMin, yMax;
  Range(points, xMin, xMax, yMin, yMax);
  ScaleAxis(AxisX, std::min(xMin, 0.0), xMax);
  // Both axes include 0.
  ScaleAxis(AxisY, std::min(yMin, 0.0), yMax);
}

void TTablePlotForm::PlotStorage(const QString& title, const QString& depthTitle, const std::vector<TPointRow>& rows) {
  Reset(QStringLiteral("Visor de la curva del depósito"), title);
  const TPointList outline = StorageOutline(rows);
  QLineSeries* line = AddLine(ChartData, outline, title, ColorFromCode(GraphOptions.Series[0].LineColor));
  line->attachAxis(AxisX);
  line->attachAxis(AxisY);
  HideAxis(AxisX);
  AxisY->setTitleText(depthTitle);
  double xMin, xMax, yMin, yMax;
  Range(outline, xMin, xMax, yMin, yMax);
  // The x axis is hidden and centred on 0, with a 10% margin past the wider side. An x range of -4
  // to 3 gives half 4 and an axis from -4.4 to 4.4.
  const double half = std::max(std::abs(xMin), std::abs(xMax));
  AxisX->setRange(-1.1 * half, 1.1 * half);
  ScaleAxis(AxisY, std::min(yMin, 0.0), yMax);
}

void TTablePlotForm::PlotShape(const QString& title, const std::vector<TPointRow>& rows) {
  Reset(QStringLiteral("Visor de la curva de forma"), title);
  const TPointList outline = ShapeOutline(rows);
  QLineSeries* line = AddLine(ChartData, outline, title, ColorFromCode(GraphOptions.Series[0].LineColor));
  line->attachAxis(AxisX);
  line->attachAxis(AxisY);
  HideAxis(AxisX);
  HideAxis(AxisY);
  // The outline is kept so that FitShape can fit it again after each resize.
  ShapePoints = outline;
  ShapeMode = true;
  FitShape();
}

void TTablePlotForm::FitShape() {
  if (!ShapeMode) return;
  // The ranges come from the outline and the view's pixel size, so the fit changes whenever the
  // view's width or height does.
  const TShapeAxes axes = ShapeAxisRanges(ShapePoints, ChartView->width(), ChartView->height());
  AxisX->setRange(axes.XMin, axes.XMax);
  AxisY->setRange(axes.YMin, axes.YMax);
}

void TTablePlotForm::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  FitShape();
}

void TTablePlotForm::PlotTransect(const QString& title, const QString& xTitle, const QString& yTitle,
                                  const std::vector<TPointRow>& rows, const TTransect& transect) {
  Reset(QStringLiteral("Visor de secciones transversales"), title);
  const int last = static_cast<int>(rows.size()) - 1;
  // The whole section runs from row 0 to the last row. The channel runs only between the bank rows
  // that TransectBankRows returns.
  const TPointList all = TransectPlotPoints(rows, transect, 0, last);
  const auto [left, right] = TransectBankRows(rows, transect);
  const TPointList channel = TransectPlotPoints(rows, transect, left, right);
  double xMin, xMax, yMin, yMax;
  Range(all, xMin, xMax, yMin, yMax);
  // The axes must be scaled before the ground fill is built, because the fill's lower edge uses
  // AxisY->min().
  ScaleAxis(AxisX, xMin, xMax);
  ScaleAxis(AxisY, yMin, yMax);

  // The ground under the section, down to the bottom of the axis.
  auto* upper = new QLineSeries(ChartData);
  auto* lower = new QLineSeries(ChartData);
  for (const TGraphPoint& p : all) {
    upper->append(p.X, p.Y);
    lower->append(p.X, AxisY->min());
  }
  // The fill lies between the section and the bottom of the axis and is drawn as a brown hatch
  // with no outline.
  auto* area = new QAreaSeries(upper, lower);
  area->setName(QString());
  area->setPen(Qt::NoPen);
  area->setBrush(QBrush(QColor(150, 110, 60), Qt::BDiagPattern));
  ChartData->addSeries(area);
  QLineSeries* bank = AddLine(ChartData, all, QStringLiteral("Margen del cauce"), QColor(110, 70, 30));
  QLineSeries* main = AddLine(ChartData, channel, QStringLiteral("Canal"), QColor(0, 90, 200));
  // Each of the three series is attached to both shared axes.
  for (QAbstractSeries* series : std::initializer_list<QAbstractSeries*>{area, bank, main}) {
    series->attachAxis(AxisX);
    series->attachAxis(AxisY);
  }
  ChartData->legend()->show();
  // The legend then lists only the bank and channel lines, because the fill's marker is hidden.
  ChartData->legend()->markers(area).front()->setVisible(false);
  AxisX->setTitleText(xTitle);
  AxisY->setTitleText(yTitle);
}

void TTablePlotForm::PlaceOver(const QWidget* dialog) {
  const QRect owner = dialog->frameGeometry();
  // The plot is centred horizontally over the owner with the bottom edges lined up; QRect's bottom
  // is top+height-1, hence the +1. An owner at left 100 that is 600 wide, with a plot 400 wide,
  // gives x 200.
  QPoint place(owner.left() + (owner.width() - frameGeometry().width()) / 2,
               owner.bottom() - frameGeometry().height() + 1);
  // Negative coordinates are clamped to 0, so the window never starts beyond the top or left edge
  // of the screen.
  place.setX(std::max(place.x(), 0));
  place.setY(std::max(place.y(), 0));
  move(place);
}

void TTablePlotForm::CopyTo(bool svg, bool toFile) {
  if (!toFile) {
    svg ? CopyChartSvg(ChartView) : CopyChartBitmap(ChartView);
    return;
  }
  TFileRequest request;
  request.Title = QStringLiteral("Guardar como");
  // The filters use the description|pattern form of the file request. For bitmaps PNG is listed
  // first and is the default extension.
  request.Filter = svg ? QStringLiteral("Meta-archivo SVG (*.SVG)|*.SVG")
                       : QStringLiteral("Mapa de bits PNG (*.PNG)|*.PNG|Mapa de bits BMP (*.BMP)|*.BMP");
  request.DefaultExt = svg ? QStringLiteral("svg") : QStringLiteral("png");
  const TFileAnswer answer = FileDialogs().SaveFile(this, request);
  // A cancelled dialog writes nothing.
  if (!answer.Accepted) return;
  svg ? SaveChartSvg(ChartView, answer.FileName) : SaveChartBitmap(ChartView, answer.FileName);
}

void TTablePlotForm::Print() {
  QPrinter printer;
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() != QDialog::Accepted) return;
  QPainter painter(&printer);
  // The chart is drawn over the printer's full page rectangle in the printer's device units.
  PrintChart(ChartView, painter, QRectF(0, 0, printer.width(), printer.height()));
}

}  // namespace nimb
