// The drawing of the map's objects on a painter: symbols, labels and
// clipping of every object kind for one redraw.
#pragma once

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QLine>
#include <QPen>
#include <QPolygon>
#include <QRect>
#include <array>
#include <functional>
#include <limits>
#include <unordered_map>
#include <vector>

#include "map/Umap.h"
#include "map/Umapdraw.h"
#include "map/Umapindex.h"
#include "map/Umapraster.h"
#include "map/Umapsymbols.h"

class QPaintDevice;
class QPainter;

namespace nimb {

struct TLink;
struct TMapLabel;
struct TRaingage;
struct TSubcatch;

// The notation font (ID and value labels) and its text height on a device.
struct TMapMetrics {
  TMapMetrics(const TMapOptions& options, const QPaintDevice* device);
  QFont NotationFont;
  QFontMetrics Fm;
  int TH = 0;
  int Ascent = 0;
};

QFont LabelFont(const TMapLabel& label);
// Pixel rectangle of an object (see TMap::GetBoundingRect).
TPixelRect ObjectBounds(const TMap& map, const TMapMetrics& metrics, int cat, int index);

class TMapPainter {
 public:
  // Draws on the painter; objects whose rectangle misses the area are skipped.
  TMapPainter(const TMap& map, QPainter& painter, const QRect& area);
  void DrawAll();
  // Draws the given objects, listed in category and list order, in the
  // order a full drawing would, and every label: a partial redraw with the
  // objects the index found near the area.
  void DrawItems(const std::vector<TMapItem>& items);
  // Subcatchment rings and link paths in one colour (overview map).
  void DrawOutlines(const QColor& color);

 private:
  void DrawSubcatch(int index);
  void DrawLink(int cat, int index);
  void DrawNode(int cat, int index);
  void DrawGage(int index);
  void DrawLabel(int index);
  void Begin();
  void DrawLabels();

  void DrawArrow(const TLink& link, const TSegment& segment, const QColor& color);
  void DrawPump(const TSegment& segment, const QColor& color);
  void DrawRegulator(const TSegment& segment, const QColor& color);
  void DrawObjectLabels(int kind, int cat, int index, TPixelPoint p, int idOffset, int valueOffset,
                        const QColor& valueColor);
  void DrawLinkLabels(int cat, int index, const TSegment& segment, int offset);
  void Text(int x, int y, const QString& text, const QColor& color);
  int TextWidth(const QString& text) const;

  // Thin, plain links are collected and drawn together while their colour
  // stays the same; anything else drawn flushes them first.
  void FlushLines();
  // A closed ring or an open path of 1-pixel lines.
  void DrawThinPath(const std::vector<TPixelPoint>& points, bool closed, const QPen& pen);

  // The colour slot of a legend index for a kind: 0..4, or 5 for gray.
  int Slot(int kind, int legendIndex) const;
  // Draws a small symbol centred on (x, y): copied from a stamp made once
  // per look when drawing into the map image, drawn as shapes otherwise.
  // The key tells looks apart; draw paints the symbol centred on (0, 0).
  void DrawSymbol(int key, int radius, int x, int y, const std::function<void(QPainter&)>& draw);

  const TMap& Map;
  const TMapView& View;
  const TMapOptions& Options;
  QPainter& P;
  TPixelRect Area;
  TMapColors Colors;
  TMapMetrics Metrics;
  int ZoomLevel = 100;
  std::array<int, 3> ViewVar{};
  std::array<std::array<QColor, 6>, 3> KindColors;
  std::array<std::array<QPen, 6>, 3> KindPens;
  QPen ForePen;
  QPen OutlinePen;  // subcatchment outlines
  QPen DottedPen;   // lines from subcatchments to their outlets
  std::array<QBrush, 6> FillBrushes;  // subcatchment polygons
  TFillPattern FillPattern{};
  QImage Glyph;

  // Drawing goes straight into the map image, clipped to DirectClip.
  QImage* Direct = nullptr;
  TPixelRect DirectClip;
  std::unordered_map<int, TSymbolStamp> Stamps;
  int LastStampKey = std::numeric_limits<int>::min();
  const TSymbolStamp* LastStamp = nullptr;

  std::vector<TPixelPoint> Points;
  QPolygon Polygon;
  std::vector<QLine> Lines;
  int LinesSlot = -1;
};

}  // namespace nimb
