/*
 * Turns the stored chart settings into Qt Charts objects and moves finished charts out of the
 * program. Colour codes in the settings' 0x00BBGGRR form become QColor values, which the graph,
 * axis and series helpers apply to a QChart; markers are painted as images, and their style is
 * kept as series properties for later editing. The axis helpers set value and date ranges with
 * round ticks, and date labels go through a translation of the settings' date format into Qt's.
 * The output helpers render a chart view into SVG, a bitmap, an enhanced metafile, a printed page
 * or the clipboard, and text copies come from a caller's callback.
 */
#include "results/Ugraph.h"

#include <QApplication>
#include <QBuffer>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QDateTime>
#include <QGraphicsLayout>
#include <QLegend>
#include <QLocale>
#include <QLineSeries>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>
#include <QSaveFile>
#include <QSet>
#include <QSvgGenerator>
#include <QValueAxis>
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "inputfile/Uexport.h"
#include "model/Udates.h"
#include "model/Umessages.h"
#include "model/Uutils.h"
#include "printing/Uemfpaint.h"
#include "results/Ugraphdata.h"

namespace nimb {

namespace {

QString Qs(const std::string& text) { return QString::fromStdString(text); }

Qt::PenStyle PenStyleOf(int lineStyle) {
  constexpr std::array<Qt::PenStyle, 5> styles = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                                  Qt::DashDotDotLine};
  // Codes outside 0..4 draw a solid line rather than indexing past the array.
  return lineStyle >= 0 && lineStyle < static_cast<int>(styles.size()) ? styles[lineStyle] : Qt::SolidLine;
}

Qt::Alignment LegendAlignment(int position) {
  switch (position) {
    case lpLeft: return Qt::AlignLeft;
    case lpRight: return Qt::AlignRight;
    case lpBottom: return Qt::AlignBottom;
    // Any other position, including an unknown code, puts the legend at the top.
    default: return Qt::AlignTop;
  }
}

QFont ChartFont(const std::string& name, int size, bool bold, bool italic) {
  QFont font(Qs(name));
  // A size of zero or less is raised to 1 point, as QFont takes no point size below 1.
  font.setPointSize(std::max(1, size));
  font.setBold(bold);
  font.setItalic(italic);
  return font;
}

// A marker is drawn this many pixels wide for a marker size of 1, as
// style sizes count from the centre.
int MarkerPixels(int pointSize) { return 2 * std::max(1, pointSize) + 1; }

// Markers are painted large and scaled down by the chart, so they stay
// smooth at every size.
constexpr int MARKER_IMAGE = 32;

QPolygonF Polygon(std::initializer_list<QPointF> points) { return QPolygonF(QList<QPointF>(points)); }

QByteArray SvgBytes(QChartView* view) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator generator;
  generator.setOutputDevice(&buffer);
  generator.setSize(view->size());
  // The view box equals the size, so one SVG unit is one pixel of the view.
  generator.setViewBox(QRect(QPoint(0, 0), view->size()));
  generator.setTitle(view->chart()->title());
  QPainter painter(&generator);
  view->render(&painter);
  // Ending the painter flushes the generator's output into the buffer before the buffer is read.
  painter.end();
  return buffer.data();
}

bool Saved(const QString& fileName, bool ok) {
  // Reports the failure to the user and passes the result through, so callers can return it
  // directly.
  if (!ok) ShowErrorMessage("No se ha podido guardar el archivo " + fileName.toStdString() + ".");
  return ok;
}

}  // namespace

QColor ColorFromCode(TColorCode color) {
  auto code = static_cast<std::uint32_t>(color);
  // A system colour picks a palette role by its low byte, with any code not listed falling back to
  // the window colour; the current application palette gives the actual colour.
  if (IsSystemColor(color)) {
    QPalette palette = QApplication::palette();
    switch (code & 0xFFu) {
      case 5: return palette.color(QPalette::Base);
      case 8: return palette.color(QPalette::WindowText);
      case 15: return palette.color(QPalette::Button);
      case 18: return palette.color(QPalette::ButtonText);
      default: return palette.color(QPalette::Window);
    }
  }
  // Example: code 0x00336699 gives red 0x99, green 0x66 and blue 0x33.
  return QColor(code & 0xFFu, (code >> 8) & 0xFFu, (code >> 16) & 0xFFu);
}

TColorCode CodeFromColor(const QColor& color) {
  // Packs red into the low byte; alpha is dropped and the top byte is left zero.
  return static_cast<TColorCode>(static_cast<std::uint32_t>(color.red()) |
                                 (static_cast<std::uint32_t>(color.green()) << 8) |
                                 (static_cast<std::uint32_t>(color.blue()) << 16));
}

void ApplyGraphOptions(QChart* chart, const TGraphOptions& o) {
  // The panel fills the whole picture, without a blank frame around it.
  chart->layout()->setContentsMargins(0, 0, 0, 0);
  chart->setBackgroundRoundness(0);
  chart->setBackgroundBrush(ColorFromCode(o.PanelColor));
  chart->setPlotAreaBackgroundBrush(ColorFromCode(o.BackColor));
  chart->setPlotAreaBackgroundVisible(true);
  chart->setTitleFont(ChartFont(o.TitleFontName, o.TitleFontSize, o.TitleFontBold, o.TitleFontItalic));
  chart->setTitleBrush(ColorFromCode(o.TitleFontColor));
  QLegend* legend = chart->legend();
  legend->setAlignment(LegendAlignment(o.LegendPosition));
  legend->setBackgroundVisible(true);
  legend->setBrush(ColorFromCode(o.LegendColor));
  legend->setPen(o.LegendFramed ? QPen(Qt::black) : QPen(Qt::NoPen));
  // The legend uses the axis font settings.
  legend->setFont(ChartFont(o.AxisFontName, o.AxisFontSize, o.AxisFontBold, o.AxisFontItalic));
  legend->setVisible(o.LegendVisible);
}

void ApplyAxisOptions(QAbstractAxis* axis, const TGraphOptions& o, int grid) {
  QFont font = ChartFont(o.AxisFontName, o.AxisFontSize, o.AxisFontBold, o.AxisFontItalic);
  axis->setLabelsFont(font);
  axis->setTitleFont(font);
  // Any positive grid value shows grid lines; zero or a negative value hides them.
  axis->setGridLineVisible(grid > 0);
}

QImage MarkerImage(int pointStyle, const QColor& color, int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // The outline is an eighth of the image, at least one pixel, and the box is inset by half of it
  // so the stroke is not clipped at the edges: at 32 pixels w is 4 and the box runs from 2 to 30.
  double s = size, w = std::max(1.0, s / 8.0);
  QRectF box(w / 2, w / 2, s - w, s - w);
  QPointF c = box.center();
  p.setPen(QPen(color.darker(150), w));
  p.setBrush(color);
  auto lines = [&](bool upright, bool diagonal) {
    // The cross styles are strokes only, drawn twice as thick in the fill colour instead of the
    // darker outline.
    p.setPen(QPen(color, 2 * w));
    if (upright) {
      p.drawLine(QPointF(c.x(), box.top()), QPointF(c.x(), box.bottom()));
      p.drawLine(QPointF(box.left(), c.y()), QPointF(box.right(), c.y()));
    }
    if (diagonal) {
      p.drawLine(box.topLeft(), box.bottomRight());
      p.drawLine(box.bottomLeft(), box.topRight());
    }
  };
  // Styles: 1 circle, 2 triangle pointing up, 3 pointing down, 4 upright cross, 5 diagonal cross,
  // 6 both crosses, 7 diamond, 8 dot a third of the image wide; 0 and any other value draw a
  // square.
  switch (pointStyle) {
    case 1: p.drawEllipse(box); break;
    case 2: p.drawPolygon(Polygon({{c.x(), box.top()}, box.bottomRight(), box.bottomLeft()})); break;
    case 3: p.drawPolygon(Polygon({box.topLeft(), box.topRight(), {c.x(), box.bottom()}})); break;
    case 4: lines(true, false); break;
    case 5: lines(false, true); break;
    case 6: lines(true, true); break;
    case 7:
      p.drawPolygon(Polygon({{c.x(), box.top()}, {box.right(), c.y()}, {c.x(), box.bottom()}, {box.left(), c.y()}}));
      break;
    case 8: p.drawEllipse(c, s / 6, s / 6); break;
    default: p.drawRect(box); break;
  }
  return image;
}

namespace {
// Draws the markers of a style; the series keeps the style for the chart
// options, as the chart keeps only the marker's picture.
void SetMarkers(QLineSeries* series, const TSeriesStyle& style) {
  series->setLightMarker(MarkerImage(style.PointStyle, ColorFromCode(style.PointColor), MARKER_IMAGE));
  // Example: a marker size of 3 gives 7 pixels, and the 32-pixel image is scaled to that.
  series->setMarkerSize(MarkerPixels(style.PointSize));
  series->setProperty("nimbMarkStyle", style.PointStyle);
  series->setProperty("nimbMarkColor", ColorFromCode(style.PointColor));
  series->setProperty("nimbMarkSize", style.PointSize);
}
}  // namespace

void ShowMarkersOnly(QLineSeries* series, const TSeriesStyle& style) {
  // The null pen hides the line while the series keeps its points, so only the markers show.
  series->setPen(Qt::NoPen);
  SetMarkers(series, style);
}

QLineSeries* AddLineSeries(QChart* chart, const TSeriesStyle& style, const QString& title) {
  auto* series = new QLineSeries(chart);
  series->setName(title);
  chart->addSeries(series);
  // The pen is set after adding, as adding styles a series from the chart's theme.
  QPen pen(ColorFromCode(style.LineColor), std::max(1, style.LineWidth), PenStyleOf(style.LineStyle));
  if (!style.LineVisible) pen.setStyle(Qt::NoPen);
  series->setPen(pen);
  // Marker image and properties are set only here, so a series without visible points carries
  // none.
  if (style.PointVisible) SetMarkers(series, style);
  return series;
}

QLineSeries* AddFastLineSeries(QChart* chart, const TSeriesStyle& style, const QString& title) {
  auto* series = new QLineSeries(chart);
  series->setName(title);
  chart->addSeries(series);
  series->setPen(QPen(ColorFromCode(style.LineColor), 1, style.LineVisible ? PenStyleOf(style.LineStyle) : Qt::NoPen));
  // The chart options offer such a series its line only.
  series->setProperty("nimbFastLine", true);
  return series;
}

namespace {

void SetTicks(QValueAxis* axis, double anchor, double step) {
  axis->setTickType(QValueAxis::TicksDynamic);
  axis->setTickAnchor(anchor);
  axis->setTickInterval(step);
  // Decimals follow the step: 10 gives log10 1 and 0 decimals; 0.5 gives floor(-0.301) = -1, so 1
  // decimal; 0.01 gives 2. The 1e-9 keeps an exact power of ten whose log10 comes out a hair low
  // from gaining a decimal.
  int decimals = std::max(0, static_cast<int>(-std::floor(std::log10(step) + 1.0e-9)));
  axis->setLabelFormat(QStringLiteral("%.") + QString::number(decimals) + QStringLiteral("f"));
}

}  // namespace

void ScaleAxis(QValueAxis* axis, double dataMin, double dataMax) {
  TAxisScale scale = AutoScale(dataMin, dataMax);
  axis->setRange(scale.Min, scale.Max);
  // A non-positive step from AutoScale leaves the axis's current tick settings untouched.
  if (scale.Step > 0.0) SetTicks(axis, scale.Min, scale.Step);
}

void SetAxisRange(QValueAxis* axis, double min, double max, double step) {
  // An empty, reversed or NaN range becomes one unit wide, so the axis never gets a zero span.
  if (!(max > min)) max = min + 1.0;
  axis->setRange(min, max);
  if (step <= 0.0) step = AutoScale(min, max).Step;
  // The anchor is the first multiple of step at or above min: min 3.2 with step 0.5 gives
  // ceil(6.4) = 7, so 3.5. The 1e-9 keeps min 3.0 at 3.0 when the division comes out slightly
  // above 6.
  if (step > 0.0) SetTicks(axis, std::ceil(min / step - 1.0e-9) * step, step);
}

void ScaleDateAxis(QCategoryAxis* axis, double firstDay, double lastDay, const std::string& format) {
  const std::vector<double> ticks = DateAxisTicks(firstDay, lastDay);
  // Old category labels are removed first, so rescaling after another run keeps no ticks of the
  // previous range.
  for (const QString& label : axis->categoriesLabels()) axis->remove(label);
  axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  axis->setRange(ticks.front(), ticks.back());
  axis->setStartValue(ticks.front());
  QSet<QString> used;
  for (double tick : ticks) {
    // The axis keeps one tick per label: a label seen before (the same
    // hour on another day) gets an invisible mark.
    QString label = DateLabel(tick, format);
    while (used.contains(label)) label += QChar(0x200B);
    used.insert(label);
    axis->append(label, tick);
  }
}

QString DateLabel(double day, const std::string& format) {
  const TDateParts d = DecodeDate(day);
  const TTimeParts t = DecodeTime(day);
  // Built as UTC, so the decoded clock time is shown as it is, with no time-zone or
  // daylight-saving shift.
  const QDateTime when(QDate(d.Year, d.Month, d.Day), QTime(t.Hour, t.Minute, t.Second), Qt::UTC);
  return QLocale().toString(when, QtDateFormat(format));
}

QString QtDateFormat(const std::string& format) {
  QString out;
  bool afterHour = false;  // an "m" right after an hour means minutes
  std::size_t i = 0;
  auto run = [&](char letter) {
    std::size_t n = 0;
    while (i + n < format.size() && std::tolower(static_cast<unsigned char>(format[i + n])) == letter) ++n;
    return n;
  };
  while (i < format.size()) {
    char ch = format[i];
    char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    // Quoted text is copied inside single quotes, Qt's literal marker; an unclosed quote takes the
    // rest of the format.
    if (ch == '"' || ch == '\'') {
      std::size_t end = format.find(ch, i + 1);
      std::string text = format.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1);
      out += QLatin1Char('\'') + Qs(text) + QLatin1Char('\'');
      i = end == std::string::npos ? format.size() : end + 1;
      continue;
    }
    // Only all-lower or all-upper am/pm becomes Qt's AP; mixed case falls through to the letter
    // rules.
    if (format.compare(i, 5, "am/pm") == 0 || format.compare(i, 5, "AM/PM") == 0) {
      out += QStringLiteral("AP");
      i += 5;
      continue;
    }
    std::size_t n = 1;
    switch (lower) {
      // Runs longer than four are cut to Qt's four letters, so dddd stays the weekday name and
      // more d's add nothing.
      case 'd': n = run('d'); out += QString(static_cast<int>(std::min<std::size_t>(n, 4)), QLatin1Char('d')); break;
      // One or two y's give a two-digit year, three or more a four-digit one.
      case 'y': n = run('y'); out += n <= 2 ? QStringLiteral("yy") : QStringLiteral("yyyy"); break;
      case 'h': n = run('h'); out += n == 1 ? QStringLiteral("h") : QStringLiteral("hh"); break;
      case 'n': n = run('n'); out += n == 1 ? QStringLiteral("m") : QStringLiteral("mm"); break;
      case 's': n = run('s'); out += n == 1 ? QStringLiteral("s") : QStringLiteral("ss"); break;
      case 'm':
        n = run('m');
        // Example: dd/mm/yyyy hh:mm gives dd/MM/yyyy hh:mm, as the first mm follows no hour and
        // becomes months while the second follows hh.
        if (afterHour && n <= 2)
          out += n == 1 ? QStringLiteral("m") : QStringLiteral("mm");
        else
          out += QString(static_cast<int>(std::min<std::size_t>(n, 4)), QLatin1Char('M'));
        break;
      default:
        // Other letters are quoted so Qt does not read them as fields; other characters pass
        // through unchanged.
        if (std::isalpha(static_cast<unsigned char>(ch)))
          out += QStringLiteral("'") + QLatin1Char(ch) + QLatin1Char('\'');
        else
          out += QLatin1Char(ch);
        break;
    }
    // Only letters update the flag, so a colon between the hour and the minutes keeps it set.
    if (std::isalpha(static_cast<unsigned char>(ch))) afterHour = lower == 'h';
    i += n;
  }
  return out;
}

QRectF PageChartRect(const QSizeF& chartSize, const QRectF& area) {
  // An empty size on either side gives an empty rectangle, which PrintChart takes as nothing to
  // draw.
  if (chartSize.isEmpty() || area.isEmpty()) return {};
  // Example: an 800×600 chart in a 2000×1000 area scales by min(2.5, 1.67) = 1.67 to 1333×1000,
  // with its left edge at (2000 - 1333) / 2 = 333.
  double scale = std::min(area.width() / chartSize.width(), area.height() / chartSize.height());
  QSizeF size = chartSize * scale;
  return {area.left() + (area.width() - size.width()) / 2.0, area.top(), size.width(), size.height()};
}

void PrintChart(QChartView* chartView, QPainter& painter, const QRectF& area) {
  QRectF target = PageChartRect(chartView->size(), area);
  // The viewport rectangle is the source, so the page gets what the window shows, scaled.
  if (!target.isEmpty()) chartView->render(&painter, target, chartView->viewport()->rect());
}

QByteArray ChartSvg(QChartView* chartView) { return SvgBytes(chartView); }

void CopyChartBitmap(QChartView* chartView) { QApplication::clipboard()->setPixmap(chartView->grab()); }

void CopyChartSvg(QChartView* chartView) {
  auto* data = new QMimeData;
  data->setData(QStringLiteral("image/svg+xml"), SvgBytes(chartView));
  // The bitmap goes along with the SVG, so a paste target that takes only images still gets the
  // picture.
  data->setImageData(chartView->grab().toImage());
  QApplication::clipboard()->setMimeData(data);
}

bool SaveChartBitmap(QChartView* chartView, const QString& fileName) {
  QSaveFile file(fileName);
  // Only a .bmp ending picks BMP; any other name, with or without .png, is written as PNG.
  const char* format = fileName.endsWith(QStringLiteral(".bmp"), Qt::CaseInsensitive) ? "BMP" : "PNG";
  // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed grab
  // or write leaves an existing file as it was.
  bool ok = file.open(QIODevice::WriteOnly) && chartView->grab().save(&file, format) && file.commit();
  return Saved(fileName, ok);
}

bool SaveChartSvg(QChartView* chartView, const QString& fileName) {
  QSaveFile file(fileName);
  QByteArray bytes = SvgBytes(chartView);
  bool ok = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
  return Saved(fileName, ok);
}

bool CopyLines(const TLineList& lines, const QString& fileName) {
  if (!fileName.isEmpty()) return SaveLines(lines, fileName.toStdString());
  std::string_view text = lines.Text();
  // The lines' text is read as UTF-8; a copy to the clipboard always reports success.
  QApplication::clipboard()->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  return true;
}

bool CopyChart(QChartView* chartView, TCopyFormat format, const QString& fileName,
               const std::function<void(TLineList&)>& data) {
  bool toFile = !fileName.isEmpty();
  switch (format) {
    case cfBitmap:
      if (toFile) return SaveChartBitmap(chartView, fileName);
      CopyChartBitmap(chartView);
      return true;
    case cfMetafile:
      if (toFile) {
        // A metafile on disk is drawn through PaintToEmf at the view's size; on the clipboard the
        // same SVG-and-bitmap copy as cfSvg is used.
        const QByteArray emf = PaintToEmf(chartView->size(), [chartView](QPainter& p) { chartView->render(&p); });
        QSaveFile file(fileName);
        return Saved(fileName, file.open(QIODevice::WriteOnly) && file.write(emf) == emf.size() && file.commit());
      }
      CopyChartSvg(chartView);
      return true;
    case cfSvg:
      if (toFile) return SaveChartSvg(chartView, fileName);
      CopyChartSvg(chartView);
      return true;
    case cfText: {
      // Without a data callback there is no text, and nothing is copied or written.
      if (!data) return false;
      TLineList lines;
      data(lines);
      return CopyLines(lines, fileName);
    }
  }
  return false;
}

}  // namespace nimb
