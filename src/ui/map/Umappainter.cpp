/*
 * Paints the map's objects on any QPainter and computes the pixel rectangles objects occupy. A
 * TMapPainter serves one redraw of one area. It first sets up pens, colours and brushes for each
 * kind and legend slot. When CanDrawDirect accepts the device, it writes pixels into the QImage
 * itself, stamping cached node and centroid symbols. DrawAll walks every object list, and
 * DrawItems walks only the index's results. Both draw subcatchments, then links, nodes, gages and
 * labels, so later kinds cover earlier ones. Plain one-pixel links are collected in Lines and
 * drawn together, one colour slot at a time.
 */
#include "map/Umappainter.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "map/Ucoords.h"
#include "map/Umapsymbols.h"
#include "model/Uproject.h"
#include "results/Uoutput.h"

namespace nimb {

namespace {

// Outlines longer than this are cut to their first 1000 points, for drawing and for bounds alike.
constexpr int MAX_OUTLINE_POINTS = 1000;
constexpr int LINK_SYMBOL_SIZE = 5;
// The slot after the legend colours holds the colour of objects without a theme colour. The
// per-slot arrays run from 0 to this slot.
constexpr int GRAY_SLOT = MAXLEGENDCOLORS;
// This rectangle, with every corner at NULL_POINT, is what an object with no place on the map
// gets.
constexpr TPixelRect NO_RECT{NULL_POINT.X, NULL_POINT.Y, NULL_POINT.X, NULL_POINT.Y};

// A rectangle given by its corners the way the map's shapes are described:
// the right and bottom edges lie just outside the shape.
QRect ShapeRect(int x1, int y1, int x2, int y2) { return QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1); }

QPoint ToQt(TPixelPoint p) { return QPoint(p.X, p.Y); }

void ToPolygon(const std::vector<TPixelPoint>& points, QPolygon& polygon) {
  // Resizing reuses the polygon's storage from one object to the next.
  polygon.resize(static_cast<int>(points.size()));
  for (int i = 0; i < polygon.size(); ++i) polygon[i] = ToQt(points[i]);
}

Qt::BrushStyle FillStyleOf(int style) {
  switch (style) {
    case fsNone: return Qt::NoBrush;
    case fsDiagonal: return Qt::BDiagPattern;
    case fsCrossHatch: return Qt::DiagCrossPattern;
    default: return Qt::SolidPattern;
  }
}

// Lines wider than a pixel end and join round.
QPen WidePen(const QColor& color, int width) {
  return width > 1 ? QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin) : QPen(color, 1);
}

bool OutlinePoints(const TMapView& view, const TSubcatch& subcatch, std::vector<TPixelPoint>& points) {
  points.clear();
  const int n = std::min(subcatch.Outline.Count(), MAX_OUTLINE_POINTS);
  for (int i = 0; i < n; ++i) points.push_back({view.GetX(subcatch.Outline[i].X), view.GetY(subcatch.Outline[i].Y)});
  // An empty outline gives false and leaves points empty.
  return n > 0;
}

bool LinkPath(const TMapView& view, const TLink& link, std::vector<TPixelPoint>& points) {
  points.clear();
  // An unplaced link gives false with points cleared. Otherwise the path runs from node, through
  // its vertices, to node.
  if (!LinkIsPlaced(link)) return false;
  points.push_back(view.PointOf(link.FromNode->X, link.FromNode->Y));
  for (const TVertex& v : link.Vertices) points.push_back({view.GetX(v.X), view.GetY(v.Y)});
  points.push_back(view.PointOf(link.ToNode->X, link.ToNode->Y));
  return true;
}

TPixelPoint SubcatchOutletPoint(const TMapView& view, const TSubcatch& subcatch) {
  // An outlet node is used before an outlet subcatchment. With neither, the result is NULL_POINT
  // and no outlet line is drawn.
  if (subcatch.OutletNode) return view.PointOf(subcatch.OutletNode->X, subcatch.OutletNode->Y);
  if (subcatch.OutletSubcatch) return view.PointOf(subcatch.OutletSubcatch->X, subcatch.OutletSubcatch->Y);
  return NULL_POINT;
}

int SubcatchMargin(const TMapOptions& o, int th) { return o.NodeSize + th; }
int NodeMargin(const TMapOptions& o, int th) { return o.NodeSize + th; }
// Arrow size counts as at least 4, plus the link's width.
int LinkMargin(const TMapOptions& o) { return std::max(4, o.ArrowSize) + o.LinkSize; }

// The symbol of a node of size s centred on (0, 0).
void DrawNodeSymbol(QPainter& p, int cat, int s, bool tank) {
  // A junction is a circle and an outfall a triangle pointing down, since pixel y grows downward.
  // A divider is a diamond of radius s+1. Storage and any other category is a square, or, as a
  // tank, open-top walls around a shorter filled body.
  switch (cat) {
    case ocJunction: p.drawEllipse(ShapeRect(-s, -s, s + 1, s + 1)); break;
    case ocOutfall: {
      const QPoint points[] = {{-s, -s}, {0, s}, {s, -s}};
      p.drawPolygon(points, 3);
      break;
    }
    case ocDivider: {
      const int r = s + 1;
      const QPoint points[] = {{0, -r}, {r, 0}, {0, r}, {-r, 0}};
      p.drawPolygon(points, 4);
      break;
    }
    default:
      if (tank) {
        const QPoint walls[] = {{-2 * s, -2 * s}, {-2 * s, s + 1}, {2 * s + 1, s + 1}, {2 * s + 1, -2 * s - 1}};
        p.drawPolyline(walls, 4);
        p.drawRect(ShapeRect(-2 * s, -s, 2 * s + 2, s + 2));
      } else {
        p.drawRect(ShapeRect(-s, -s, s + 1, s + 1));
      }
      break;
  }
}

// Keys of the stamps: the look of a node symbol, of a centroid square.
int NodeStampKey(int cat, bool tank, int s, int slot) {
  // The key packs category, tank flag, size and slot. For example, a junction, no tank, s=3 and
  // slot 2 give ((0*2+0)*4096+3)*8+2 = 26. Keys stay distinct only while s is below 4096 and the
  // slot below 8.
  return (((cat - ocJunction) * 2 + (tank ? 1 : 0)) * 4096 + s) * 8 + slot;
}
// Centroid keys are negative, while node keys are non-negative for categories from ocJunction up,
// so the two kinds of stamp never share a cache entry.
int SubcatchStampKey(int slot) { return -1 - slot; }

TPixelRect SubcatchBounds(const TMapView& view, const TSubcatch& subcatch, int a, std::vector<TPixelPoint>& points) {
  const TPixelPoint c = view.PointOf(subcatch.X, subcatch.Y);
  // A centroid with no place gives NO_RECT and leaves points as they were.
  if (c == NULL_POINT) return NO_RECT;
  OutlinePoints(view, subcatch, points);
  // The centroid is added only to widen the bounds, then removed, so callers find the outline
  // alone in points.
  points.push_back(c);
  TPixelRect r = SpanBounds(points, a);
  points.pop_back();
  return r;
}

TPixelRect GageBounds(const TMapView& view, const TRaingage& gage) {
  const TPixelPoint p = view.PointOf(gage.X, gage.Y);
  return p == NULL_POINT ? NO_RECT : GageRect(p);
}

TPixelRect LabelBounds(const TMapView& view, const TMapLabel& label, const QPaintDevice* device) {
  const TPixelPoint p = view.LabelPosition(label);
  if (p == NULL_POINT) return NO_RECT;
  // Label bounds are measured on the device being painted, so the same label may measure
  // differently on screen and in print.
  const QFontMetrics fm(LabelFont(label), device);
  return {p.X, p.Y, p.X + fm.horizontalAdvance(QString::fromStdString(label.Text)), p.Y + fm.height()};
}

}  // namespace

TMapMetrics::TMapMetrics(const TMapOptions& options, const QPaintDevice* device)
    : NotationFont(QStringLiteral("Arial")), Fm(NotationFont, device) {
  NotationFont.setPointSize(std::max(1, options.NotationSize));
  // The metrics are rebuilt after the point size is set, because the initializer built them from
  // the font at its default size.
  Fm = QFontMetrics(NotationFont, device);
  TH = Fm.height();
  Ascent = Fm.ascent();
}

QFont LabelFont(const TMapLabel& label) {
  QFont font(QString::fromStdString(label.FontName));
  font.setPointSize(std::max(1, label.FontSize));
  font.setBold(label.FontBold);
  font.setItalic(label.FontItalic);
  return font;
}

TPixelRect ObjectBounds(const TMap& map, const TMapMetrics& metrics, int cat, int index) {
  const TProject& project = map.Project;
  std::vector<TPixelPoint> points;
  // Each branch expects a valid index for its category. Unknown categories fall through to
  // NO_RECT.
  if (cat == ocRainGage) return GageBounds(map.View, *project.GageAt(index));
  if (IsSubcatch(cat))
    return SubcatchBounds(map.View, *project.SubcatchAt(cat, index), SubcatchMargin(map.Options, metrics.TH), points);
  if (IsNode(cat)) {
    const TNode& node = *project.NodeAt(cat, index);
    const TPixelPoint p = map.View.PointOf(node.X, node.Y);
    return p == NULL_POINT ? NO_RECT : NodeBounds(p, NodeMargin(map.Options, metrics.TH));
  }
  if (IsLink(cat)) {
    if (!LinkPath(map.View, *project.LinkAt(cat, index), points)) return NO_RECT;
    return SpanBounds(points, LinkMargin(map.Options));
  }
  if (cat == ocMapLabel) {
    // A 1x1 image serves as the device, so a label's bounds are measured as on an image whatever
    // the caller later paints on.
    QImage probe(1, 1, QImage::Format_RGB32);
    return LabelBounds(map.View, *project.LabelAt(index), &probe);
  }
  return NO_RECT;
}

// Area keeps right and bottom as exclusive edges: a 100x50 area at 0,0 becomes {0,0,100,50}.
TMapPainter::TMapPainter(const TMap& map, QPainter& painter, const QRect& area)
    : Map(map),
      View(map.View),
      Options(map.Options),
      P(painter),
      Area{area.left(), area.top(), area.left() + area.width(), area.top() + area.height()},
      Colors(map.Colors()),
      Metrics(map.Options, painter.device()),
      ZoomLevel(map.View.ZoomLevel),
      ViewVar(map.Themes.ViewVar) {
  ForePen = QPen(Colors.Fore, 1);
  OutlinePen = WidePen(Colors.Fore, Options.SubcatchLineSize);
  DottedPen = QPen(Colors.Fore, 1, Qt::DotLine);
  // Direct pixel writing is used only when CanDrawDirect accepts the painter. DirectClip is then
  // the area cut to the image's bounds, and FillPattern is set only in this case.
  if (CanDrawDirect(painter)) {
    Direct = static_cast<QImage*>(painter.device());
    DirectClip = {std::max(Area.Left, 0), std::max(Area.Top, 0), std::min(Area.Right, Direct->width()),
                  std::min(Area.Bottom, Direct->height())};
    FillPattern = FillPatternOf(FillStyleOf(Options.SubcatchFillStyle));
  }
  // Colours are computed once per painter. The gray slot asks for legend index -1, which gives
  // gray both with and without a query.
  for (int kind = 0; kind < 3; ++kind) {
    for (int slot = 0; slot <= GRAY_SLOT; ++slot) {
      KindColors[kind][slot] = map.ObjectColor(kind, slot == GRAY_SLOT ? -1 : slot);
      KindPens[kind][slot] = QPen(KindColors[kind][slot], 1);
    }
  }
  // Subcatchment fill brushes use the subcatchment colour of each slot with the chosen fill style.
  for (int slot = 0; slot <= GRAY_SLOT; ++slot)
    FillBrushes[slot] = QBrush(KindColors[SUBCATCHMENTS][slot], FillStyleOf(Options.SubcatchFillStyle));
}

int TMapPainter::Slot(int kind, int legendIndex) const {
  // A legend index inside the colour table, with the kind's theme active, is its own slot;
  // anything else uses the gray slot.
  return legendIndex >= 0 && legendIndex < MAXLEGENDCOLORS && ThemeActive(Map.Themes, kind) ? legendIndex
                                                                                            : GRAY_SLOT;
}

void TMapPainter::DrawSymbol(int key, int radius, int x, int y, const std::function<void(QPainter&)>& draw) {
  // Without direct access the symbol is drawn around the origin after moving the painter to (x,y),
  // then the move is undone.
  if (!Direct) {
    P.translate(x, y);
    draw(P);
    P.translate(-x, -y);
    return;
  }
  // Runs of the same key skip the map lookup. A stamp is built once per key from the first call's
  // radius and drawing, so the key must encode everything the drawing depends on.
  if (key != LastStampKey) {
    auto found = Stamps.find(key);
    if (found == Stamps.end()) found = Stamps.emplace(key, TSymbolStamp(radius, draw)).first;
    LastStampKey = key;
    LastStamp = &found->second;
  }
  LastStamp->StampAt(*Direct, DirectClip, x, y);
}

int TMapPainter::TextWidth(const QString& text) const { return Metrics.Fm.horizontalAdvance(text); }

void TMapPainter::Text(int x, int y, const QString& text, const QColor& color) {
  if (text.isEmpty()) return;
  // Opaque notation first fills the text's exact box, TextWidth by TH, with the background.
  if (!Options.NotationTranspar) P.fillRect(QRect(x, y, TextWidth(text), Metrics.TH), Colors.Back);
  P.setPen(color);
  P.drawText(x, y + Metrics.Ascent, text);
}

void TMapPainter::Begin() {
  P.setFont(Metrics.NotationFont);
  // Transparent background mode lets hatched fills show what lies beneath them between their
  // lines.
  P.setBackgroundMode(Qt::TransparentMode);
}

void TMapPainter::DrawLabels() {
  // Labels appear only when shown and at or past the label zoom. Each one is culled against the
  // area in DrawLabel.
  if (Options.ShowLabels && ZoomLevel >= Options.LabelZoom)
    for (int i = 0; i < Map.Project.Lists[ocMapLabel].Count(); ++i) DrawLabel(i);
}

void TMapPainter::DrawItems(const std::vector<TMapItem>& items) {
  // The items come in category order; they are drawn subcatchments first,
  // then links, nodes and rain gages.
  auto range = [&](int first, int last) {
    auto begin = std::lower_bound(items.begin(), items.end(), first,
                                  [](const TMapItem& item, int cat) { return item.Cat < cat; });
    auto end = std::lower_bound(begin, items.end(), last + 1,
                                [](const TMapItem& item, int cat) { return item.Cat < cat; });
    return std::make_pair(begin, end);
  };
  Begin();
  if (Options.ShowSubcatchs)
    for (auto [it, end] = range(ocSubcatch, ocSubcatch); it != end; ++it) DrawSubcatch(it->Index);
  if (Options.ShowLinks) {
    for (auto [it, end] = range(ocConduit, ocOutlet); it != end; ++it) DrawLink(it->Cat, it->Index);
    // Batched links are flushed before the nodes, so the nodes cover them.
    FlushLines();
  }
  if (Options.ShowNodes)
    for (auto [it, end] = range(ocJunction, ocStorage); it != end; ++it) DrawNode(it->Cat, it->Index);
  if (Options.ShowGages)
    for (auto [it, end] = range(ocRainGage, ocRainGage); it != end; ++it) DrawGage(it->Index);
  DrawLabels();
}

void TMapPainter::DrawAll() {
  Begin();
  const TProject& project = Map.Project;
  if (Options.ShowSubcatchs)
    for (int i = 0; i < project.Lists[ocSubcatch].Count(); ++i) DrawSubcatch(i);
  if (Options.ShowLinks) {
    for (int cat = ocConduit; cat <= ocOutlet; ++cat)
      for (int i = 0; i < project.Lists[cat].Count(); ++i) DrawLink(cat, i);
    FlushLines();
  }
  if (Options.ShowNodes)
    for (int cat = ocJunction; cat <= ocStorage; ++cat)
      for (int i = 0; i < project.Lists[cat].Count(); ++i) DrawNode(cat, i);
  if (Options.ShowGages)
    for (int i = 0; i < project.Lists[ocRainGage].Count(); ++i) DrawGage(i);
  DrawLabels();
}

void TMapPainter::DrawSubcatch(int index) {
  const TSubcatch& subcatch = *Map.Project.SubcatchAt(ocSubcatch, index);
  // A subcatchment without an outline draws nothing at all, not even its centroid.
  if (subcatch.Outline.Empty()) return;
  const TPixelRect bounds = SubcatchBounds(View, subcatch, SubcatchMargin(Options, Metrics.TH), Points);
  const TPixelPoint c = View.PointOf(subcatch.X, subcatch.Y);
  const TPixelPoint outlet = Options.ShowSubcatchLinks ? SubcatchOutletPoint(View, subcatch) : NULL_POINT;
  // The line to the outlet may cross the area while the outline does not.
  if (!Intersects(bounds, Area) && (outlet == NULL_POINT || !Intersects(SpanBounds({c, outlet}, 1), Area))) return;
  const int slot = Slot(SUBCATCHMENTS, subcatch.LegendIndex);
  const QColor& color = KindColors[SUBCATCHMENTS][slot];
  // A line size of 0 hides both outline and fill, but the centroid square and the labels are still
  // drawn.
  if (Options.SubcatchLineSize > 0) {
    // The outline drawn next covers the polygon's edge, so the fill needs
    // no pen of its own.
    if (Options.SubcatchFillStyle != fsNone) {
      if (Direct) {
        // The direct fill uses the slot colour's rgb value with the fill pattern set in the
        // constructor.
        DirectPolygon(*Direct, DirectClip, Points, color.rgb(), FillPattern);
      } else {
        ToPolygon(Points, Polygon);
        P.setPen(Qt::NoPen);
        P.setBrush(FillBrushes[slot]);
        P.drawPolygon(Polygon);
      }
    }
    // Points still holds only the outline here, because SubcatchBounds removed the centroid it had
    // added.
    DrawThinPath(Points, true, OutlinePen);
  }
  const int s = Options.SubcatchSize;
  // The stamp key holds only the slot; size and pen come from Options, which stay fixed for the
  // painter's life.
  DrawSymbol(SubcatchStampKey(slot), s + 1, c.X, c.Y, [&](QPainter& p) {
    p.setPen(ForePen);
    p.setBrush(color);
    p.drawRect(ShapeRect(-s, -s, s + 1, s + 1));
  });
  // The dotted line joins the centroid to its outlet and is drawn over the outline.
  if (outlet != NULL_POINT) DrawThinPath({c, outlet}, false, DottedPen);
  // The ID sits above the centroid by s+TH+1 pixels, and the value below it by s+2.
  DrawObjectLabels(SUBCATCHMENTS, ocSubcatch, index, c, s + Metrics.TH + 1, s + 2, color);
}

void TMapPainter::DrawObjectLabels(int kind, int cat, int index, TPixelPoint p, int idOffset, int valueOffset,
                                   const QColor& valueColor) {
  if (ZoomLevel < Options.NotationZoom) return;
  const bool ids = kind == SUBCATCHMENTS ? Options.ShowSubcatchIDs : Options.ShowNodeIDs;
  // Values need a chosen view variable; index 0 means none.
  const bool values = (kind == SUBCATCHMENTS ? Options.ShowSubcatchValues : Options.ShowNodeValues) && ViewVar[kind] > 0;
  // IDs are always gray, while values take the colour the caller passes. Both start at the
  // object's x.
  if (ids) Text(p.X, p.Y - idOffset, QString::fromStdString(Map.Project.IdAt(cat, index)), Colors.Gray);
  if (values) {
    const std::string text = GetValueText(Map.Project, ViewVar[kind], Map.Themes.Period, cat, index);
    Text(p.X, p.Y + valueOffset, QString::fromStdString(text), valueColor);
  }
}

void TMapPainter::FlushLines() {
  // Lines only ever holds links of one slot, so a single colour draws the whole batch.
  if (Lines.empty()) return;
  if (Direct) {
    const QRgb color = KindColors[LINKS][LinesSlot].rgb();
    for (const QLine& line : Lines)
      DirectLine(*Direct, DirectClip, {line.x1(), line.y1()}, {line.x2(), line.y2()}, color, false);
  } else {
    P.setPen(KindPens[LINKS][LinesSlot]);
    P.drawLines(Lines.data(), static_cast<int>(Lines.size()));
  }
  Lines.clear();
}

void TMapPainter::DrawThinPath(const std::vector<TPixelPoint>& points, bool closed, const QPen& pen) {
  // Pixels are written directly only for pens one pixel wide. A DotLine style marks dotted paths,
  // and a closed path with more than two points also gets its last-to-first segment.
  if (Direct && pen.width() <= 1) {
    const QRgb color = pen.color().rgb();
    const bool dotted = pen.style() == Qt::DotLine;
    for (std::size_t i = 1; i < points.size(); ++i)
      DirectLine(*Direct, DirectClip, points[i - 1], points[i], color, dotted);
    if (closed && points.size() > 2) DirectLine(*Direct, DirectClip, points.back(), points.front(), color, dotted);
    return;
  }
  ToPolygon(points, Polygon);
  // The polyline is closed by repeating its first point.
  if (closed) Polygon << Polygon.first();
  P.setPen(pen);
  P.setBrush(Qt::NoBrush);
  P.drawPolyline(Polygon);
}

void TMapPainter::DrawLink(int cat, int index) {
  const TLink& link = *Map.Project.LinkAt(cat, index);
  if (!LinkPath(View, link, Points)) return;
  if (!Intersects(SpanBounds(Points, LinkMargin(Options)), Area)) return;
  const int slot = Slot(LINKS, link.LegendIndex);
  const QColor& color = KindColors[LINKS][slot];
  int w = Options.LinkSize;
  // By size, each slot adds 2 pixels and the gray slot takes 2 away. With LinkSize 2, slot 3 gives
  // 8, and gray gives 0, which the next line raises to 1.
  if (Options.ShowLinksBySize) w += 2 * (slot == GRAY_SLOT ? -1 : slot);
  w = std::max(w, 1);
  // No border is drawn where the link already has the foreground colour.
  const bool border = Options.ShowLinkBorder && color != Colors.Fore;
  const bool symbol = cat != ocConduit && Options.ShowLinkSymbols && ZoomLevel >= Options.SymbolZoom;
  const bool arrow = Options.ArrowStyle != asNone;
  const bool labels = ZoomLevel >= Options.NotationZoom &&
                      (Options.ShowLinkIDs || (Options.ShowLinkValues && ViewVar[LINKS] > 0));
  // A plain one-pixel link, with no arrow shown at this zoom and no labels, only joins the batch.
  // A change of slot first flushes the batch, so each batch keeps one colour.
  if (!border && w == 1 && !symbol && !(arrow && ZoomLevel >= Options.ArrowZoom) && !labels) {
    if (slot != LinesSlot) FlushLines();
    LinesSlot = slot;
    for (std::size_t i = 1; i < Points.size(); ++i)
      Lines.emplace_back(Points[i - 1].X, Points[i - 1].Y, Points[i].X, Points[i].Y);
    return;
  }
  // Earlier batched links are flushed first, so this link is drawn over them.
  FlushLines();
  ToPolygon(Points, Polygon);
  if (border) {
    // Under a border, width 4 is drawn as 3 and width 5 as 6, and the border pen is 2 pixels wider
    // than the link.
    if (w == 4) w = 3;
    else if (w == 5) w = 6;
    P.setPen(WidePen(Colors.Fore, w + 2));
    P.drawPolyline(Polygon);
  }
  P.setPen(WidePen(color, w));
  P.drawPolyline(Polygon);
  P.setPen(ForePen);
  P.setBrush(color);
  const TSegment segment = MiddleSegment(Points);
  // The offset keeps labels clear of whatever sits on the middle segment: the line alone, a symbol
  // (4 more pixels) or an arrow (half the arrow size more).
  int offset = w;
  if (symbol) {
    if (cat == ocPump) DrawPump(segment, color);
    else DrawRegulator(segment, color);
    offset = w + 4;
  } else if (arrow) {
    DrawArrow(link, segment, color);
    offset = w + Options.ArrowSize / 2;
  }
  if (labels) DrawLinkLabels(cat, index, segment, offset);
}

void TMapPainter::DrawArrow(const TLink& link, const TSegment& segment, const QColor& color) {
  if (ZoomLevel < Options.ArrowZoom) return;
  TSegment s = segment;
  // With results, a direction of 0 hides the arrow and 2 reverses it. Any other value keeps the
  // segment's own direction, from P1 to P2.
  if (ResultsAvailable && link.OutFileIndex >= 0) {
    const int direction = LinkFlowDirection(link);
    if (direction == 0) return;
    if (direction == 2) std::swap(s.P1, s.P2);
  }
  const TPixelPoint tip = Midpoint(s);
  // The arrow's tip sits at the middle of the segment.
  const TArrowHead head = ArrowHead(tip, DirectionOf(s.P1, s.P2), Options.ArrowSize, 0.5);
  P.setPen(ForePen);
  P.setBrush(color);
  // Open arrows are an unfilled polyline. Filled arrows are a triangle, and the fancy style adds a
  // fourth point between the arrow's two base corners.
  switch (Options.ArrowStyle) {
    case asOpen: {
      const QPoint points[] = {ToQt(head.B1), ToQt(head.Tip), ToQt(head.B2)};
      P.drawPolyline(points, 3);
      break;
    }
    case asFilled: {
      const QPoint points[] = {ToQt(head.Tip), ToQt(head.B1), ToQt(head.B2)};
      P.drawPolygon(points, 3);
      break;
    }
    case asFancy: {
      const TPixelPoint q = FancyArrowPoint(tip, DirectionOf(s.P1, s.P2), Options.ArrowSize);
      const QPoint points[] = {ToQt(head.Tip), ToQt(head.B1), ToQt(q), ToQt(head.B2)};
      P.drawPolygon(points, 4);
      break;
    }
    default: break;
  }
}

void TMapPainter::DrawPump(const TSegment& segment, const QColor& color) {
  const TPixelPoint m = Midpoint(segment);
  const std::array<TPixelPoint, 4> body = PumpBody(m, segment, LINK_SYMBOL_SIZE);
  const QPoint points[] = {ToQt(body[0]), ToQt(body[1]), ToQt(body[2]), ToQt(body[3])};
  P.setPen(ForePen);
  P.setBrush(color);
  P.drawPolygon(points, 4);
  const int e = LINK_SYMBOL_SIZE;
  // The pump is the body polygon plus a circle of radius LINK_SYMBOL_SIZE on the segment's
  // midpoint.
  P.drawEllipse(ShapeRect(m.X - e, m.Y - e, m.X + e, m.Y + e));
}

void TMapPainter::DrawRegulator(const TSegment& segment, const QColor& color) {
  const TPixelPoint m = Midpoint(segment);
  const TDirection d = DirectionOf(segment.P1, segment.P2);
  P.setPen(ForePen);
  P.setBrush(color);
  // The regulator symbol is two heads tipped at the midpoint and pointing opposite ways, so it
  // reads the same whichever way the link runs.
  for (const TDirection& way : {d, TDirection{-d.C, -d.S}}) {
    const TArrowHead head = ArrowHead(m, way, LINK_SYMBOL_SIZE, 1.0);
    const QPoint points[] = {ToQt(head.Tip), ToQt(head.B1), ToQt(head.B2)};
    P.drawPolygon(points, 3);
  }
}

void TMapPainter::DrawLinkLabels(int cat, int index, const TSegment& segment, int offset) {
  if (Options.ShowLinkIDs) {
    const QString id = QString::fromStdString(Map.Project.IdAt(cat, index));
    const TPixelPoint p = LinkIdPosition(segment, offset, TextWidth(id), Metrics.TH);
    Text(p.X, p.Y, id, Colors.Gray);
  }
  if (Options.ShowLinkValues && ViewVar[LINKS] > 0) {
    const QString value =
        QString::fromStdString(GetValueText(Map.Project, ViewVar[LINKS], Map.Themes.Period, cat, index));
    const TPixelPoint p = LinkValuePosition(segment, offset, TextWidth(value), Metrics.TH);
    // Link values are drawn in the foreground colour, and IDs in gray.
    Text(p.X, p.Y, value, Colors.Fore);
  }
}

void TMapPainter::DrawNode(int cat, int index) {
  const TNode& node = *Map.Project.NodeAt(cat, index);
  const TPixelPoint p = View.PointOf(node.X, node.Y);
  // A node with no place, or whose symbol and label margin miss the area, is skipped.
  if (p == NULL_POINT || !Intersects(NodeBounds(p, NodeMargin(Options, Metrics.TH)), Area)) return;
  const int slot = Slot(NODES, node.LegendIndex);
  // With borders the outline is the foreground pen; without them it has the fill colour, so the
  // symbol is one solid colour.
  const QPen& pen = Options.ShowNodeBorder ? ForePen : KindPens[NODES][slot];
  const QColor& color = KindColors[NODES][slot];
  int s = Options.NodeSize;
  // By size, each slot adds a pixel and the gray slot takes one away, never below 0.
  if (Options.ShowNodesBySize) s += slot == GRAY_SLOT ? -1 : slot;
  s = std::max(s, 0);
  const bool tank = cat == ocStorage && Options.ShowNodeSymbols && ZoomLevel >= Options.SymbolZoom;
  // The stamp radius 2s+3 is large enough for the tank's walls.
  DrawSymbol(NodeStampKey(cat, tank, s, slot), 2 * s + 3, p.X, p.Y, [&](QPainter& painter) {
    painter.setPen(pen);
    painter.setBrush(color);
    DrawNodeSymbol(painter, cat, s, tank);
  });
  // A tank reaches further up and down, so its labels sit further out.
  const int idOffset = tank ? 2 * s + Metrics.TH + 2 : s + Metrics.TH + 1;
  const int valueOffset = tank ? 2 * s + 2 : s + 2;
  // The value's colour is the pen's: the foreground with borders, and the node colour otherwise.
  DrawObjectLabels(NODES, cat, index, p, idOffset, valueOffset, pen.color());
}

void TMapPainter::DrawGage(int index) {
  const TRaingage& gage = *Map.Project.GageAt(index);
  const TPixelRect r = GageBounds(View, gage);
  if (!Intersects(r, Area)) return;
  // The glyph is made on the first gage drawn and reused for every later one.
  if (Glyph.isNull()) Glyph = GageGlyph(Colors.Back);
  P.drawImage(QPoint(r.Left, r.Top), Glyph);
  if (Options.ShowGageIDs && ZoomLevel >= Options.NotationZoom) {
    const QString id = QString::fromStdString(gage.ID);
    // The ID is centred over the glyph, one pixel above it.
    Text(r.Left + (GAGE_GLYPH_SIZE - TextWidth(id)) / 2, r.Top - Metrics.TH - 1, id, Colors.Gray);
  }
}

void TMapPainter::DrawLabel(int index) {
  const TMapLabel& label = *Map.Project.LabelAt(index);
  // A label with a MISSING x has no place and is skipped.
  if (label.X == MISSING) return;
  const TPixelRect r = LabelBounds(View, label, P.device());
  if (!Intersects(r, Area)) return;
  const QFont font = LabelFont(label);
  const QString text = QString::fromStdString(label.Text);
  // An opaque label fills its whole text box with the background first.
  if (!Options.LabelsTranspar) P.fillRect(QRect(r.Left, r.Top, r.Width(), r.Height()), Colors.Back);
  P.setFont(font);
  P.setPen(Colors.Fore);
  P.drawText(r.Left, r.Top + QFontMetrics(font, P.device()).ascent(), text);
  // The notation font is restored for the Text calls that follow.
  P.setFont(Metrics.NotationFont);
}

void TMapPainter::DrawOutlines(const QColor& color) {
  const TProject& project = Map.Project;
  // Every outline and link is drawn as a one-pixel, unfilled polyline in the given colour,
  // whatever the theme.
  P.setPen(QPen(color, 1));
  P.setBrush(Qt::NoBrush);
  for (int i = 0; i < project.Lists[ocSubcatch].Count(); ++i) {
    const TSubcatch& subcatch = *project.SubcatchAt(ocSubcatch, i);
    if (subcatch.Outline.Empty()) continue;
    if (!Intersects(SubcatchBounds(View, subcatch, SubcatchMargin(Options, Metrics.TH), Points), Area)) continue;
    ToPolygon(Points, Polygon);
    Polygon << Polygon.first();
    P.drawPolyline(Polygon);
  }
  auto inside = [this](TPixelPoint p) {
    return p.X >= Area.Left && p.X < Area.Right && p.Y >= Area.Top && p.Y < Area.Bottom;
  };
  for (int cat = ocConduit; cat <= ocOutlet; ++cat) {
    for (int i = 0; i < project.Lists[cat].Count(); ++i) {
      if (!LinkPath(View, *project.LinkAt(cat, i), Points)) continue;
      // A link is drawn only if one of its end points lies inside the area; a link that merely
      // crosses the area is skipped.
      if (!inside(Points.front()) && !inside(Points.back())) continue;
      ToPolygon(Points, Polygon);
      P.drawPolyline(Polygon);
    }
  }
}

}  // namespace nimb
