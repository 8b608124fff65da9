/*
 * A chart options dialog that copies a Qt chart's settings into widgets and writes the edited
 * values back. LoadChart fills the pages and a vector of per-series looks (Looks, with Kinds
 * alongside) in the order of chart->series(). Picking a series in SeriesBox runs ShowSeries, which
 * first saves the widgets into the shown look through KeepSeries. UnloadChart saves the shown look
 * the same way, then applies everything to the chart, pairing looks with series by index. Settings
 * the chart itself cannot keep, such as 3D, marker style, fixed scale and legend symbol width, are
 * stored as dynamic properties on the chart, legend, axes and series, so the next LoadChart gets
 * them back.
 */
#include "dialogs/CDForm.h"

#include <QAreaSeries>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineEdit>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QScatterSeries>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QValueAxis>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

#include "model/Utext.h"
#include "results/Ugraph.h"
#include "shell/Upickdlg.h"

namespace nimb {

namespace {

// In each list, index k is the value kept in the matching TSeriesLook field and combo box. The
// line and fill lists follow the order of the tables in PenStyle and BrushStyle.
const char* kLineStyles[] = {"Sólido", "Líneas", "Puntos", "Línea-Punto", "Línea-Punto-Punto"};
const char* kMarkStyles[] = {"Rectangulo", "Circulo", "Triángulo hacia Arriba", "Triángulo hacia Abajo",
                             "Cruz", "Cruz en Diagonal", "Estrella", "Rombo"};
const char* kFillStyles[] = {"Opaco", "Transparente", "Horizontal", "Vertical", "Diagonal hacia Adelante",
                             "Diagonal hacia Atrás", "Cruz", "Cruz en Diagonal"};
const char* kStackings[] = {"Ninguno", "De lado", "En Columna", "En Columna 100%"};
// The index of this list is what PointLabelFormat receives.
const char* kLabelStyles[] = {"Valor", "Porcentaje", "Rótulo", "Rótulo y %", "Rótulo y Valor", "Leyenda",
                              "% del Total", "Rótulo y % del Total", "Valor de X"};
// Indexed by the sp page constants, as ShowSeries uses them when it adds sub-tabs.
const char* kSeriesPages[] = {"Líneas", "Marcadores", "Patrones", "Gráfico Circular", "Etiquetas"};

// Properties a series keeps for the form: its marker settings, which
// the chart itself keeps only as a picture.
const char* kMarkStyle = "nimbMarkStyle";
const char* kMarkColor = "nimbMarkColor";
const char* kMarkSize = "nimbMarkSize";
// The label style index is also kept on the series, because the series keeps only the format
// string made from it.
const char* kLabelStyle = "nimbLabelStyle";

// Items are added in array order, so a combo index equals an index into names. count must not
// exceed the array's length.
QComboBox* Choices(QWidget* parent, const char* const* names, int count) {
  auto* box = new QComboBox(parent);
  for (int k = 0; k < count; ++k) box->addItem(QString::fromUtf8(names[k]));
  return box;
}

// Out-of-range indices clamp to the ends: -1 gives a solid line and 9 gives dash-dot-dot.
Qt::PenStyle PenStyle(int style) {
  static const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                        Qt::DashDotDotLine};
  return styles[std::clamp(style, 0, 4)];
}

// Reverse of PenStyle. NoPen and any unlisted style read as 0 (solid), so whether the line is
// hidden is tracked separately in LineVisible.
int StyleOfPen(Qt::PenStyle style) {
  switch (style) {
    case Qt::DashLine: return 1;
    case Qt::DotLine: return 2;
    case Qt::DashDotLine: return 3;
    case Qt::DashDotDotLine: return 4;
    default: return 0;
  }
}

// Index 1 gives NoBrush, the transparent entry. Indices clamp to 0..7.
Qt::BrushStyle BrushStyle(int style) {
  static const Qt::BrushStyle styles[] = {Qt::SolidPattern, Qt::NoBrush, Qt::HorPattern, Qt::VerPattern,
                                          Qt::BDiagPattern, Qt::FDiagPattern, Qt::CrossPattern,
                                          Qt::DiagCrossPattern};
  return styles[std::clamp(style, 0, 7)];
}

// Finds the index by scanning PenStyle's counterpart table. Brush styles not in the table, such as
// gradients, read as 0.
int StyleOfBrush(Qt::BrushStyle style) {
  for (int k = 0; k < 8; ++k)
    if (BrushStyle(k) == style) return k;
  return 0;
}

// A marker is drawn this many pixels wide for a size of 1, as sizes count from the centre.
int MarkerPixels(int size) { return 2 * std::max(1, size) + 1; }

// Styles 2, 5 and 8 label each point with its x value, and every other style with its y value. For
// example, style 1 shows the y value.
QString PointLabelFormat(int style) {
  switch (style) {
    case 8: return QStringLiteral("@xPoint");
    case 2:
    case 5: return QStringLiteral("@xPoint");
    default: return QStringLiteral("@yPoint");
  }
}

// Returns the first axis with this orientation, or null when there is none. LoadAxis and
// UnloadAxis return early on null.
QAbstractAxis* AxisOf(QChart* chart, Qt::Orientation orientation) {
  const QList<QAbstractAxis*> axes = chart->axes(orientation);
  return axes.isEmpty() ? nullptr : axes.front();
}

// The text is trimmed before parsing. A false result means the text is not a number, and the
// caller then treats that field as unset.
bool ParseNumber(const QString& text, double& value) { return ParseDouble(Trim(text.toStdString()), value); }

}  // namespace

// Every bar variant, horizontal or stacked, counts as skBar. Any type not listed, such as a plain
// line or spline, is skLine unless the series carries a true "nimbFastLine" property.
TSeriesKind SeriesKindOf(const QAbstractSeries* series) {
  switch (series->type()) {
    case QAbstractSeries::SeriesTypeScatter: return skPoint;
    case QAbstractSeries::SeriesTypeBar:
    case QAbstractSeries::SeriesTypeStackedBar:
    case QAbstractSeries::SeriesTypePercentBar:
    case QAbstractSeries::SeriesTypeHorizontalBar:
    case QAbstractSeries::SeriesTypeHorizontalStackedBar:
    case QAbstractSeries::SeriesTypeHorizontalPercentBar: return skBar;
    case QAbstractSeries::SeriesTypeArea: return skArea;
    case QAbstractSeries::SeriesTypePie: return skPie;
    default: return series->property("nimbFastLine").toBool() ? skFastLine : skLine;
  }
}

// The sub-pages each kind shows, in tab order. For example, a point series gets Markers then
// Labels, with no Lines page, since UnloadChart does not set a scatter series' pen.
std::vector<int> SeriesPagesOf(TSeriesKind kind) {
  switch (kind) {
    case skFastLine: return {spLines};
    case skPoint: return {spMarkers, spLabels};
    case skBar:
    case skArea: return {spPatterns, spLines, spLabels};
    case skPie: return {spPie, spLines, spLabels};
    default: return {spLines, spMarkers, spPatterns, spLabels};
  }
}

// All five pages are built once here. LoadChart later removes tabs and adds back only the pages
// that fit the chart.
TChartOptionsForm::TChartOptionsForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Opciones del Gráfico"));
  Tabs = new QTabWidget(this);
  PageWidgets[pgGeneral] = CreateGeneralPage();
  PageWidgets[pgXAxis] = CreateAxisPage(0);
  PageWidgets[pgYAxis] = CreateAxisPage(1);
  PageWidgets[pgLegend] = CreateLegendPage();
  PageWidgets[pgSeries] = CreateSeriesPage();
  // The order must match the pg constants that index PageWidgets.
  const char* names[5] = {"General", "Eje horizontal", "Eje vertical", "Leyenda", "Series"};
  for (int k = 0; k < 5; ++k) Tabs->addTab(PageWidgets[k], QString::fromUtf8(names[k]));
  DefaultCheck = new QCheckBox(QStringLiteral("Por defecto"), this);
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(DefaultCheck);
  bottom->addWidget(buttons, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Tabs);
  layout->addLayout(bottom);
  resize(480, 440);
}

// The colour is kept in the "color" property, which ColorOf reads back. The style sheet only
// paints it.
void TChartOptionsForm::ShowColor(QToolButton* button, const QColor& color) {
  button->setProperty("color", color);
  button->setStyleSheet(QStringLiteral("background-color: %1; min-width: 40px;").arg(color.name()));
}

namespace {
// The picker starts from the shown colour. If it is cancelled, the button keeps its colour.
QToolButton* ColorButton(QWidget* parent) {
  auto* button = new QToolButton(parent);
  QObject::connect(button, &QToolButton::clicked, button, [button] {
    QColor color = button->property("color").value<QColor>();
    if (!PickDialogs().ChooseColor(button, color)) return;
    button->setProperty("color", color);
    button->setStyleSheet(QStringLiteral("background-color: %1; min-width: 40px;").arg(color.name()));
  });
  return button;
}

QColor ColorOf(const QToolButton* button) { return button->property("color").value<QColor>(); }

// The font is captured by reference, so choosing a font changes the referenced member directly.
// The font must outlive the button.
QPushButton* FontButton(QWidget* parent, QFont& font) {
  auto* button = new QPushButton(QStringLiteral("Fuente..."), parent);
  QObject::connect(button, &QPushButton::clicked, button, [button, &font] { PickDialogs().ChooseFont(button, font); });
  return button;
}
}  // namespace

QWidget* TChartOptionsForm::CreateGeneralPage() {
  auto* page = new QWidget(this);
  auto* form = new QFormLayout(page);
  PanelColorBtn = ColorButton(page);
  BackColorBtn = ColorButton(page);
  View3DCheck = new QCheckBox(QStringLiteral("Vista en 3D"), page);
  Percent3D = new QSpinBox(page);
  // When the chart carries no stored percentage, LoadChart shows 25.
  Percent3D->setRange(1, 100);
  TitleEdit = new QLineEdit(page);
  form->addRow(QStringLiteral("Color del marco"), PanelColorBtn);
  form->addRow(QStringLiteral("Color de Fondo"), BackColorBtn);
  form->addRow(View3DCheck);
  form->addRow(QStringLiteral("Porcentaje efecto 3D"), Percent3D);
  form->addRow(QStringLiteral("Título principal"), TitleEdit);
  form->addRow(QString(), FontButton(page, TitleFont));
  return page;
}

// axis is 0 for the horizontal page and 1 for the vertical page, and indexes Axes.
QWidget* TChartOptionsForm::CreateAxisPage(int axis) {
  TAxisPage& a = Axes[static_cast<std::size_t>(axis)];
  auto* page = new QWidget(this);
  auto* form = new QFormLayout(page);
  a.Page = page;
  a.Min = new QLineEdit(page);
  a.Max = new QLineEdit(page);
  a.Step = new QLineEdit(page);
  // These labels show the data range in parentheses beside the Min and Max edits.
  a.DataMin = new QLabel(page);
  a.DataMax = new QLabel(page);
  auto row = [page](QLineEdit* edit, QLabel* data) {
    auto* box = new QHBoxLayout;
    box->addWidget(edit);
    if (data) box->addWidget(data);
    return box;
  };
  a.Auto = new QCheckBox(QStringLiteral("Escala automática"), page);
  a.Grid = new QCheckBox(axis == 0 ? QStringLiteral("Líneas de rejilla") : QStringLiteral("Línea de rejilla"), page);
  a.Title = new QLineEdit(page);
  form->addRow(QStringLiteral("Mínimo"), row(a.Min, a.DataMin));
  form->addRow(QStringLiteral("Máximo"), row(a.Max, a.DataMax));
  form->addRow(QStringLiteral("Incremento"), row(a.Step, nullptr));
  form->addRow(a.Auto);
  form->addRow(a.Grid);
  form->addRow(QStringLiteral("Título del eje"), a.Title);
  form->addRow(QString(), FontButton(page, a.Font));
  // a is an element of the Axes member, so the reference the lambda holds lasts as long as the
  // form. Ticking Auto disables the three edits.
  connect(a.Auto, &QCheckBox::toggled, this, [&a](bool on) {
    for (QLineEdit* e : {a.Min, a.Max, a.Step}) e->setEnabled(!on);
  });
  return page;
}

QWidget* TChartOptionsForm::CreateLegendPage() {
  auto* page = new QWidget(this);
  auto* form = new QFormLayout(page);
  LegendPos = new QComboBox(page);
  for (const char* name : {"Izquierda", "Derecha", "Arriba", "Abajo"}) LegendPos->addItem(QString::fromUtf8(name));
  LegendColorBtn = ColorButton(page);
  LegendWidth = new QSpinBox(page);
  LegendWidth->setRange(6, 120);
  LegendWidth->setSingleStep(6);
  LegendWidth->setValue(25);
  LegendFrame = new QCheckBox(QStringLiteral("Enmarcar"), page);
  LegendShown = new QCheckBox(QStringLiteral("Visible"), page);
  form->addRow(QStringLiteral("Posición"), LegendPos);
  form->addRow(QStringLiteral("Color"), LegendColorBtn);
  form->addRow(QStringLiteral("Ancho del símbolo"), LegendWidth);
  form->addRow(LegendFrame);
  form->addRow(LegendShown);
  return page;
}

QWidget* TChartOptionsForm::CreateSeriesPage() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  auto* top = new QFormLayout;
  SeriesBox = new QComboBox(page);
  SeriesTitleEdit = new QLineEdit(page);
  top->addRow(QStringLiteral("Series"), SeriesBox);
  auto* titleRow = new QHBoxLayout;
  titleRow->addWidget(SeriesTitleEdit);
  titleRow->addWidget(FontButton(page, LegendFont));
  top->addRow(QStringLiteral("Título de leyenda"), titleRow);
  layout->addLayout(top);
  SeriesTabs = new QTabWidget(page);
  layout->addWidget(SeriesTabs);

  auto* lines = new QWidget(SeriesTabs);
  auto* lf = new QFormLayout(lines);
  LineStyleBox = Choices(lines, kLineStyles, 5);
  LineColorBtn = ColorButton(lines);
  LineWidthSpin = new QSpinBox(lines);
  LineWidthSpin->setRange(1, 10);
  LineShown = new QCheckBox(QStringLiteral("Visible"), lines);
  lf->addRow(QStringLiteral("Estilo"), LineStyleBox);
  lf->addRow(QStringLiteral("Color"), LineColorBtn);
  lf->addRow(QStringLiteral("Tamaño"), LineWidthSpin);
  lf->addRow(LineShown);
  // Only a solid line can be wider than one pixel.
  connect(LineStyleBox, &QComboBox::activated, this, [this](int style) {
    // A non-solid style resets the width to 1, but the spin box stays enabled.
    if (style != 0) LineWidthSpin->setValue(1);
  });

  auto* marks = new QWidget(SeriesTabs);
  auto* mf = new QFormLayout(marks);
  MarkStyleBox = Choices(marks, kMarkStyles, 8);
  MarkColorBtn = ColorButton(marks);
  MarkSizeSpin = new QSpinBox(marks);
  MarkSizeSpin->setRange(1, 10);
  MarkShown = new QCheckBox(QStringLiteral("Visible"), marks);
  mf->addRow(QStringLiteral("Estilo"), MarkStyleBox);
  mf->addRow(QStringLiteral("Color"), MarkColorBtn);
  mf->addRow(QStringLiteral("Tamaño"), MarkSizeSpin);
  mf->addRow(MarkShown);

  auto* patterns = new QWidget(SeriesTabs);
  auto* pf = new QFormLayout(patterns);
  FillStyleBox = Choices(patterns, kFillStyles, 8);
  FillColorBtn = ColorButton(patterns);
  StackingBox = Choices(patterns, kStackings, 4);
  pf->addRow(QStringLiteral("Estilo"), FillStyleBox);
  pf->addRow(QStringLiteral("Color"), FillColorBtn);
  pf->addRow(QStringLiteral("Apilado"), StackingBox);

  auto* pie = new QWidget(SeriesTabs);
  auto* cf = new QFormLayout(pie);
  CircularCheck = new QCheckBox(QStringLiteral("Circular"), pie);
  PatternsCheck = new QCheckBox(QStringLiteral("Utilizar patrones"), pie);
  RotationSpin = new QSpinBox(pie);
  RotationSpin->setRange(0, 360);
  RotationSpin->setSingleStep(5);
  cf->addRow(CircularCheck);
  cf->addRow(PatternsCheck);
  cf->addRow(QStringLiteral("Ángulo de rotación"), RotationSpin);

  auto* labels = new QWidget(SeriesTabs);
  auto* bf = new QFormLayout(labels);
  LabelStyleBox = Choices(labels, kLabelStyles, 9);
  LabelColorBtn = ColorButton(labels);
  LabelTransparentCheck = new QCheckBox(QStringLiteral("Transparente"), labels);
  LabelArrowsCheck = new QCheckBox(QStringLiteral("Mostrar flechas"), labels);
  LabelShown = new QCheckBox(QStringLiteral("Visible"), labels);
  bf->addRow(QStringLiteral("Estilo"), LabelStyleBox);
  bf->addRow(QStringLiteral("Color"), LabelColorBtn);
  bf->addRow(LabelTransparentCheck);
  bf->addRow(LabelArrowsCheck);
  bf->addRow(LabelShown);

  // Filled by sp constant so that SeriesPagesOf results can index this array.
  SeriesPageWidgets[spLines] = lines;
  SeriesPageWidgets[spMarkers] = marks;
  SeriesPageWidgets[spPatterns] = patterns;
  SeriesPageWidgets[spPie] = pie;
  SeriesPageWidgets[spLabels] = labels;
  // A page stays out of sight until its series shows it.
  for (QWidget* p : SeriesPageWidgets) p->hide();
  // Picking another series saves the shown look and loads the picked one through ShowSeries.
  connect(SeriesBox, &QComboBox::currentIndexChanged, this, &TChartOptionsForm::ShowSeries);
  return page;
}

// A page counts as shown only if the last LoadChart added it back as a tab.
bool TChartOptionsForm::PageShown(int page) const { return Tabs->indexOf(PageWidgets[page]) >= 0; }

void TChartOptionsForm::LoadChart(QChart* chart) {
  ShowColor(PanelColorBtn, chart->backgroundBrush().color());
  ShowColor(BackColorBtn, chart->plotAreaBackgroundBrush().color());
  View3DCheck->setChecked(chart->property("nimbView3D").toBool());
  // A chart without the stored property shows 25.
  Percent3D->setValue(chart->property("nimbPercent3D").isValid() ? chart->property("nimbPercent3D").toInt() : 25);
  TitleEdit->setText(chart->title());
  TitleFont = chart->titleFont();

  bool pie = false;
  // A single pie series makes the whole chart count as a pie chart: no axis is loaded and both
  // axis tabs are dropped.
  for (QAbstractSeries* s : chart->series()) pie = pie || SeriesKindOf(s) == skPie;
  LoadAxis(0, pie ? nullptr : AxisOf(chart, Qt::Horizontal), chart);
  LoadAxis(1, pie ? nullptr : AxisOf(chart, Qt::Vertical), chart);

  QLegend* legend = chart->legend();
  const Qt::Alignment align = legend->alignment();
  // Any alignment other than exactly left, right or top, including combined flags, shows as
  // bottom.
  LegendPos->setCurrentIndex(align == Qt::AlignLeft ? 0 : align == Qt::AlignRight ? 1 : align == Qt::AlignTop ? 2 : 3);
  ShowColor(LegendColorBtn, legend->brush().color());
  LegendWidth->setValue(legend->property("nimbSymbolWidth").isValid() ? legend->property("nimbSymbolWidth").toInt()
                                                                       : 25);
  // The frame box is ticked whenever the legend pen is not NoPen.
  LegendFrame->setChecked(legend->pen().style() != Qt::NoPen);
  LegendShown->setChecked(legend->isVisible());
  LegendFont = legend->font();

  Looks.clear();
  Kinds.clear();
  {
    // The blocker keeps the clear from emitting a change that would reach ShowSeries.
    const QSignalBlocker block(SeriesBox);
    SeriesBox->clear();
  }
  for (QAbstractSeries* s : chart->series()) {
    TSeriesLook look;
    look.Title = s->name();
    const TSeriesKind kind = SeriesKindOf(s);
    // Covers line, spline and scatter series.
    if (auto* xy = qobject_cast<QXYSeries*>(s)) {
      const QPen pen = xy->pen();
      look.LineVisible = pen.style() != Qt::NoPen;
      look.LineStyle = StyleOfPen(pen.style());
      // A scatter series takes its colour from the series, and the other kinds take it from the
      // pen.
      look.LineColor = kind == skPoint ? xy->color() : pen.color();
      look.LineWidth = std::clamp(static_cast<int>(pen.widthF()), 1, 10);
      // Markers count as visible for scatter series, or when a marker image is set, or when points
      // are shown.
      look.MarkVisible = kind == skPoint || !xy->lightMarker().isNull() || xy->pointsVisible();
      look.MarkStyle = s->property(kMarkStyle).isValid() ? s->property(kMarkStyle).toInt() : 0;
      look.MarkColor = s->property(kMarkColor).isValid() ? s->property(kMarkColor).value<QColor>() : look.LineColor;
      // Without a stored size, this reverses MarkerPixels: a marker size of 7 gives (7-1)/2 = 3,
      // and MarkerPixels(3) is 7 again.
      look.MarkSize = s->property(kMarkSize).isValid() ? s->property(kMarkSize).toInt()
                                                        : std::clamp(static_cast<int>(xy->markerSize() - 1) / 2, 1, 10);
      look.LabelVisible = xy->pointLabelsVisible();
      look.LabelColor = xy->pointLabelsColor();
      look.FillColor = xy->brush().color();
      look.FillStyle = StyleOfBrush(xy->brush().style());
    } else if (auto* area = qobject_cast<QAreaSeries*>(s)) {
      look.LineColor = area->pen().color();
      look.LineVisible = area->pen().style() != Qt::NoPen;
      look.FillColor = area->brush().color();
      look.FillStyle = StyleOfBrush(area->brush().style());
      look.LabelVisible = area->pointLabelsVisible();
    } else if (auto* bars = qobject_cast<QBarSeries*>(s)) {
      // Only the first bar set is read, while UnloadChart writes the same look to every set.
      if (!bars->barSets().isEmpty()) {
        QBarSet* set = bars->barSets().front();
        look.FillColor = set->brush().color();
        look.FillStyle = StyleOfBrush(set->brush().style());
        look.LineColor = set->pen().color();
        look.LineVisible = set->pen().style() != Qt::NoPen;
      }
      look.LabelVisible = bars->isLabelsVisible();
    } else if (auto* slices = qobject_cast<QPieSeries*>(s)) {
      // The start angle is truncated to whole degrees for the spin box.
      look.Rotation = static_cast<int>(slices->pieStartAngle());
      look.Circular = true;
    }
    // A missing property reads as 0.
    look.LabelStyle = s->property(kLabelStyle).toInt();
    Looks.push_back(look);
    Kinds.push_back(kind);
    // Entries are numbered from 1, so the first series is listed as "Series 1".
    SeriesBox->addItem(QStringLiteral("Series %1").arg(Looks.size()));
  }
  const bool hasSeries = !Looks.empty();
  while (Tabs->count() > 0) Tabs->removeTab(0);
  const char* names[5] = {"General", "Eje horizontal", "Eje vertical", "Leyenda", "Series"};
  for (int k = 0; k < 5; ++k) {
    if ((k == pgXAxis || k == pgYAxis) && pie) continue;
    if (k == pgSeries && !hasSeries) continue;
    Tabs->addTab(PageWidgets[k], QString::fromUtf8(names[k]));
  }
  // Shown is reset before ShowSeries(0), so the KeepSeries call inside it does not copy the
  // previous chart's widgets into a new look.
  Shown = -1;
  if (hasSeries) ShowSeries(0);
}

// When the chart has no such axis, the page keeps whatever it showed before.
void TChartOptionsForm::LoadAxis(int axis, QAbstractAxis* chartAxis, QChart* chart) {
  TAxisPage& a = Axes[static_cast<std::size_t>(axis)];
  if (!chartAxis) return;
  // low and high start at the opposite extremes, so the first point sets both. With no XY points,
  // for example a bar chart only, low stays above high and both labels are left blank.
  double low = std::numeric_limits<double>::max();
  double high = std::numeric_limits<double>::lowest();
  for (QAbstractSeries* s : chart->series())
    if (auto* xy = qobject_cast<QXYSeries*>(s))
      for (const QPointF& p : xy->points()) {
        const double v = axis == 0 ? p.x() : p.y();
        low = std::min(low, v);
        high = std::max(high, v);
      }
  const bool hasData = low <= high;
  a.DataMin->setText(hasData ? QString::asprintf("(%f)", low) : QString());
  a.DataMax->setText(hasData ? QString::asprintf("(%f)", high) : QString());
  // The scale is automatic unless UnloadAxis marked the axis with a true "nimbFixedScale".
  const bool automatic = !chartAxis->property("nimbFixedScale").toBool();
  a.Auto->setChecked(automatic);
  for (QLineEdit* e : {a.Min, a.Max, a.Step}) e->setEnabled(!automatic);
  double min = 0.0, max = 0.0, step = 0.0;
  if (auto* value = qobject_cast<QValueAxis*>(chartAxis)) {
    min = value->min();
    max = value->max();
    // Only a dynamic tick interval shows as the increment, and fixed ticks show 0.
    step = value->tickType() == QValueAxis::TicksDynamic ? value->tickInterval() : 0.0;
  } else if (auto* category = qobject_cast<QCategoryAxis*>(chartAxis)) {
    min = category->min();
    max = category->max();
  }
  // On an automatic scale the three edits are left empty.
  a.Min->setText(automatic ? QString() : QString::asprintf("%f", min));
  a.Max->setText(automatic ? QString() : QString::asprintf("%f", max));
  a.Step->setText(automatic ? QString() : QString::asprintf("%f", step));
  a.Grid->setChecked(chartAxis->isGridLineVisible());
  a.Title->setText(chartAxis->titleText());
  a.Font = chartAxis->titleFont();
}

// KeepSeries runs before Shown changes, so the series that was on screen is saved first.
void TChartOptionsForm::ShowSeries(int i) {
  if (i < 0 || i >= static_cast<int>(Looks.size())) return;
  KeepSeries();
  Shown = i;
  const TSeriesLook& l = Looks[static_cast<std::size_t>(i)];
  SeriesTitleEdit->setText(l.Title);
  LineStyleBox->setCurrentIndex(l.LineStyle);
  ShowColor(LineColorBtn, l.LineColor);
  LineWidthSpin->setValue(l.LineWidth);
  LineShown->setChecked(l.LineVisible);
  // Stored style indices are clamped to the combo ranges, 0..7 for markers and 0..8 for labels.
  MarkStyleBox->setCurrentIndex(std::clamp(l.MarkStyle, 0, 7));
  ShowColor(MarkColorBtn, l.MarkColor);
  MarkSizeSpin->setValue(l.MarkSize);
  MarkShown->setChecked(l.MarkVisible);
  FillStyleBox->setCurrentIndex(l.FillStyle);
  ShowColor(FillColorBtn, l.FillColor);
  StackingBox->setCurrentIndex(l.Stacking);
  CircularCheck->setChecked(l.Circular);
  PatternsCheck->setChecked(l.UsePatterns);
  RotationSpin->setValue(l.Rotation);
  LabelStyleBox->setCurrentIndex(std::clamp(l.LabelStyle, 0, 8));
  ShowColor(LabelColorBtn, l.LabelColor);
  LabelTransparentCheck->setChecked(l.LabelTransparent);
  LabelArrowsCheck->setChecked(l.LabelArrows);
  LabelShown->setChecked(l.LabelVisible);
  while (SeriesTabs->count() > 0) SeriesTabs->removeTab(0);
  for (int page : SeriesPagesOf(Kinds[static_cast<std::size_t>(i)]))
    SeriesTabs->addTab(SeriesPageWidgets[page], QString::fromUtf8(kSeriesPages[page]));
  // Syncs the box when this is called directly, as LoadChart does. The blocker keeps the call from
  // re-entering ShowSeries.
  if (SeriesBox->currentIndex() != i) {
    const QSignalBlocker block(SeriesBox);
    SeriesBox->setCurrentIndex(i);
  }
}

// Copies every series widget into the shown look. Does nothing when no series is shown.
void TChartOptionsForm::KeepSeries() {
  if (Shown < 0 || Shown >= static_cast<int>(Looks.size())) return;
  TSeriesLook& l = Looks[static_cast<std::size_t>(Shown)];
  l.Title = SeriesTitleEdit->text();
  l.LineStyle = LineStyleBox->currentIndex();
  l.LineColor = ColorOf(LineColorBtn);
  l.LineWidth = LineWidthSpin->value();
  l.LineVisible = LineShown->isChecked();
  l.MarkStyle = MarkStyleBox->currentIndex();
  l.MarkColor = ColorOf(MarkColorBtn);
  l.MarkSize = MarkSizeSpin->value();
  l.MarkVisible = MarkShown->isChecked();
  l.FillStyle = FillStyleBox->currentIndex();
  l.FillColor = ColorOf(FillColorBtn);
  l.Stacking = StackingBox->currentIndex();
  l.Circular = CircularCheck->isChecked();
  l.UsePatterns = PatternsCheck->isChecked();
  l.Rotation = RotationSpin->value();
  l.LabelStyle = LabelStyleBox->currentIndex();
  l.LabelColor = ColorOf(LabelColorBtn);
  l.LabelTransparent = LabelTransparentCheck->isChecked();
  l.LabelArrows = LabelArrowsCheck->isChecked();
  l.LabelVisible = LabelShown->isChecked();
}

// Expects LoadChart to have run on the same chart, because looks are paired with chart->series()
// by index. Series beyond the shorter of the two are left unchanged.
void TChartOptionsForm::UnloadChart(QChart* chart) {
  KeepSeries();
  chart->setBackgroundBrush(ColorOf(PanelColorBtn));
  chart->setPlotAreaBackgroundBrush(ColorOf(BackColorBtn));
  chart->setProperty("nimbView3D", View3DCheck->isChecked());
  chart->setProperty("nimbPercent3D", Percent3D->value());
  // An empty title leaves the chart without one.
  chart->setTitle(TitleEdit->text().trimmed().isEmpty() ? QString() : TitleEdit->text());
  chart->setTitleFont(TitleFont);
  // An axis is written only when its page is a tab, so pie charts keep their axes unchanged.
  if (PageShown(pgXAxis)) UnloadAxis(0, AxisOf(chart, Qt::Horizontal), chart);
  if (PageShown(pgYAxis)) UnloadAxis(1, AxisOf(chart, Qt::Vertical), chart);

  QLegend* legend = chart->legend();
  static const Qt::Alignment positions[4] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignTop, Qt::AlignBottom};
  // The index order left, right, top, bottom matches the order LoadChart reads.
  legend->setAlignment(positions[std::clamp(LegendPos->currentIndex(), 0, 3)]);
  legend->setBrush(ColorOf(LegendColorBtn));
  legend->setProperty("nimbSymbolWidth", LegendWidth->value());
  legend->setPen(LegendFrame->isChecked() ? QPen(Qt::black) : QPen(Qt::NoPen));
  // The legend background is always turned on so that the chosen brush is drawn.
  legend->setBackgroundVisible(true);
  legend->setVisible(LegendShown->isChecked());
  legend->setFont(LegendFont);

  const QList<QAbstractSeries*> series = chart->series();
  for (int i = 0; i < series.size() && i < static_cast<int>(Looks.size()); ++i) {
    QAbstractSeries* s = series[i];
    const TSeriesLook& l = Looks[static_cast<std::size_t>(i)];
    const TSeriesKind kind = Kinds[static_cast<std::size_t>(i)];
    s->setName(l.Title);
    s->setProperty(kLabelStyle, l.LabelStyle);
    // A hidden line becomes NoPen whatever style is chosen. The same pen serves XY, area and bar
    // series.
    QPen pen(l.LineColor, l.LineWidth, l.LineVisible ? PenStyle(l.LineStyle) : Qt::NoPen);
    bool inLegend = true;
    if (auto* xy = qobject_cast<QXYSeries*>(s)) {
      // A scatter series' pen is never set.
      if (kind != skPoint) xy->setPen(pen);
      // A fast line never gets markers. The marker settings are still stored so the next load
      // shows them.
      const bool marks = kind != skFastLine && l.MarkVisible;
      s->setProperty(kMarkStyle, l.MarkStyle);
      s->setProperty(kMarkColor, l.MarkColor);
      s->setProperty(kMarkSize, l.MarkSize);
      // The marker is drawn as a 32-pixel image and scaled to MarkerPixels. Turning markers off
      // clears the image on non-scatter series, while scatter series keep theirs.
      if (marks) {
        xy->setLightMarker(MarkerImage(l.MarkStyle, l.MarkColor, 32));
        xy->setMarkerSize(MarkerPixels(l.MarkSize));
      } else if (kind != skPoint) {
        xy->setLightMarker(QImage());
      }
      // Fast lines keep their point labels unchanged.
      if (kind != skFastLine) {
        xy->setPointLabelsVisible(l.LabelVisible);
        xy->setPointLabelsColor(l.LabelColor);
        xy->setPointLabelsFormat(PointLabelFormat(l.LabelStyle));
      }
      // A series leaves the legend only when it draws nothing visible. A fast line depends only on
      // its line; for other XY series a hidden line with markers on still stays in the legend.
      inLegend = kind == skFastLine ? l.LineVisible : (l.LineVisible || marks);
    } else if (auto* area = qobject_cast<QAreaSeries*>(s)) {
      area->setPen(pen);
      area->setBrush(QBrush(l.FillColor, BrushStyle(l.FillStyle)));
      area->setPointLabelsVisible(l.LabelVisible);
    } else if (auto* bars = qobject_cast<QBarSeries*>(s)) {
      for (QBarSet* set : bars->barSets()) {
        set->setBrush(QBrush(l.FillColor, BrushStyle(l.FillStyle)));
        set->setPen(pen);
      }
      bars->setLabelsVisible(l.LabelVisible);
    } else if (auto* slices = qobject_cast<QPieSeries*>(s)) {
      // The pie always spans a full circle from the rotation angle; for example, a rotation of 90
      // gives 90 to 450.
      slices->setPieStartAngle(l.Rotation);
      slices->setPieEndAngle(l.Rotation + 360);
      slices->setLabelsVisible(l.LabelVisible);
    }
    // Non-XY series always stay in the legend.
    for (QLegendMarker* marker : legend->markers(s)) marker->setVisible(inLegend);
  }
}

void TChartOptionsForm::UnloadAxis(int axis, QAbstractAxis* chartAxis, QChart* chart) {
  const TAxisPage& a = Axes[static_cast<std::size_t>(axis)];
  if (!chartAxis) return;
  chartAxis->setGridLineVisible(a.Grid->isChecked());
  chartAxis->setTitleText(a.Title->text());
  chartAxis->setTitleFont(a.Font);
  // The axis title font is also used for the tick labels.
  chartAxis->setLabelsFont(a.Font);
  const bool automatic = a.Auto->isChecked();
  chartAxis->setProperty("nimbFixedScale", !automatic);
  auto* value = qobject_cast<QValueAxis*>(chartAxis);
  double low = 0.0, high = 0.0;
  bool hasData = false;
  // The first point seeds low and high, and later points widen the range.
  for (QAbstractSeries* s : chart->series())
    if (auto* xy = qobject_cast<QXYSeries*>(s))
      for (const QPointF& p : xy->points()) {
        const double v = axis == 0 ? p.x() : p.y();
        low = hasData ? std::min(low, v) : v;
        high = hasData ? std::max(high, v) : v;
        hasData = true;
      }
  // Every value axis with data is rescaled to the data range, even when the scale is fixed. Any
  // fixed limits below are set afterwards.
  if (value && hasData) ScaleAxis(value, low, high);
  if (automatic) return;
  // A minimum or maximum that is not a number stays automatic.
  double min = 0.0, max = 0.0, step = 0.0;
  // Each limit is set on its own: if only Max is a number, the minimum stays as the scaling left
  // it.
  const bool fixMin = ParseNumber(a.Min->text(), min);
  const bool fixMax = ParseNumber(a.Max->text(), max);
  if (!ParseNumber(a.Step->text(), step)) step = 0.0;
  if (fixMin) chartAxis->setMin(min);
  if (fixMax) chartAxis->setMax(max);
  if (!value) return;
  // An increment of 0 is chosen by the scale.
  if (step > 0.0) {
    value->setTickType(QValueAxis::TicksDynamic);
    // Ticks are anchored at the axis minimum; for example, a minimum of 0 with an increment of 5
    // gives ticks at 0, 5, 10.
    value->setTickAnchor(value->min());
    value->setTickInterval(step);
  }
}

}  // namespace nimb
