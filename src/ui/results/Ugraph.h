// Chart helpers shared by the result charts: the default look of a new
// chart, styled line series, nice axis scaling, date label formats,
// copying a chart as a picture, and drawing it on a printed page.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>
#include <functional>
#include <string>

#include "results/Ugraphopts.h"

class QAbstractAxis;
class QChart;
class QLineSeries;
class QPainter;
class QValueAxis;
class QChartView;
class QCategoryAxis;

namespace nimb {

class TLineList;

// What a copy of a view gives: a bitmap, a metafile (an enhanced metafile
// in a file; an SVG drawing with a bitmap on the clipboard), the data as
// text, or an SVG drawing.
enum TCopyFormat : int { cfBitmap = 0, cfMetafile = 1, cfText = 2, cfSvg = 3 };

QColor ColorFromCode(TColorCode color);
// A colour as the settings files keep it (0x00BBGGRR).
TColorCode CodeFromColor(const QColor& color);

// Gives a new chart the default look: panel and plot colours, legend and
// title font.
void ApplyGraphOptions(QChart* chart, const TGraphOptions& options);
// Gives an axis the default label and title font and its grid lines.
void ApplyAxisOptions(QAbstractAxis* axis, const TGraphOptions& options, int grid);

// A line series added to the chart with the line and marker settings of a
// style entry.
QLineSeries* AddLineSeries(QChart* chart, const TSeriesStyle& style, const QString& title);
// A plain line series for very long series: the style's colour, line
// visibility and pen style, width 1, no markers.
QLineSeries* AddFastLineSeries(QChart* chart, const TSeriesStyle& style, const QString& title);
// Only the markers of a style, without line.
void ShowMarkersOnly(QLineSeries* series, const TSeriesStyle& style);
// The picture of a marker style (0..8) at a size in pixels.
QImage MarkerImage(int pointStyle, const QColor& color, int size);

// Sets the axis range and ticks from the data range by the nice-scale rule.
void ScaleAxis(QValueAxis* axis, double dataMin, double dataMax);
// Gives the axis exactly the range min..max, with ticks every `step` (the
// nice-scale rule's step for the range when step is not positive) at
// round values inside it.
void SetAxisRange(QValueAxis* axis, double min, double max, double step = 0.0);

// Sets a date axis, whose values are day numbers (days since 30 December
// 1899), to the round calendar ticks that fit the times from firstDay to
// lastDay, each labelled in the label format.
void ScaleDateAxis(QCategoryAxis* axis, double firstDay, double lastDay, const std::string& format);
// A day number as text in a date label format.
QString DateLabel(double day, const std::string& format);

// A date label format in d, m, y, h, n and s letters (m after an hour
// standing for minutes, text in quotes kept) as Qt's date-time format.
QString QtDateFormat(const std::string& format);

// Where a chart of the given size goes in a page's printable area: as
// large as fits with its width-to-height ratio kept, centred across the
// page, at the top.
QRectF PageChartRect(const QSizeF& chartSize, const QRectF& area);
// Draws a chart window's picture into a page's printable area.
void PrintChart(QChartView* chartView, QPainter& painter, const QRectF& area);

// The chart's picture as an SVG drawing, at the chart window's size.
QByteArray ChartSvg(QChartView* chartView);

// The chart's picture on the clipboard: as a bitmap, or as SVG drawing
// together with the bitmap.
void CopyChartBitmap(QChartView* chartView);
void CopyChartSvg(QChartView* chartView);
// Saves the chart's picture: PNG, or BMP when the name ends in ".bmp";
// SVG drawing. A failure is told to the user; the result is false.
bool SaveChartBitmap(QChartView* chartView, const QString& fileName);
bool SaveChartSvg(QChartView* chartView, const QString& fileName);

// Text lines to the clipboard (empty file name) or into a file.
bool CopyLines(const TLineList& lines, const QString& fileName);
// A chart to the clipboard (empty file name) or into a file: its picture
// (PNG, or BMP by the file's extension; an enhanced metafile; SVG), or the
// text that `data` writes (false without `data`).
bool CopyChart(QChartView* chartView, TCopyFormat format, const QString& fileName,
               const std::function<void(TLineList&)>& data);

}  // namespace nimb
