/*
 * Builds an ASCII DXF drawing as one string of group-code and value lines, each ending in CRLF,
 * then saves it converted to Windows-1252. DxfText writes the HEADER extents from the project's
 * map dimensions and a TABLES section with one continuous line type and four layers. It then
 * writes an ENTITIES section: every link as a polyline with optional flow arrows, nodes when shown
 * and labels when shown. Pixel sizes from the map options are scaled by WorldPerPixel, and legend
 * colours become colour numbers through DxfColorNumber.
 */
#include "mapexport/Udxf.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "model/Ucodepage.h"
#include "model/Uproject.h"
#include "results/Uoutput.h"
#include "results/Uviewvars.h"

namespace nimb {

namespace {

struct TPointD {
  double X;
  double Y;
};

// Objects without map coordinates hold MISSING and are skipped rather than drawn at that value.
bool Placed(double x, double y) { return x != MISSING && y != MISSING; }

class TDxfWriter {
 public:
  void Pair(const char* code, const std::string& value) {
    Out += code;
    Out += "\r\n";
    Out += value;
    Out += "\r\n";
  }
  void Real(const char* code, double value) { Pair(code, DxfReal(value)); }
  void Point(const char* x, const char* y, TPointD p) {
    // Coordinates are narrowed to float before formatting, so they carry single precision even
    // though fourteen decimals are printed.
    Real(x, static_cast<float>(p.X));
    Real(y, static_cast<float>(p.Y));
  }
  void Color(int number) {
    // Zero or negative numbers write no group 62, so the entity keeps its layer's colour.
    if (number > 0) Pair("62", std::to_string(number));
  }
  std::string Out;
};

int KindColor(const TDxfStyle& style, int kind, int legendIndex) {
  // Unthemed kinds, and objects with no legend interval, get colour 7, the same number the layers
  // use.
  if (!style.Themed[kind] || legendIndex < 0 || legendIndex >= MAXLEGENDCOLORS) return 7;
  return DxfColorNumber(style.Colors[kind][legendIndex]);
}

void Header(TDxfWriter& w, const TProject& project) {
  const TMapDimensions& d = project.MapDimensions;
  w.Pair("0", "SECTION");
  w.Pair("2", "HEADER");
  w.Pair("9", "$EXTMIN");
  w.Point("10", "20", {d.LowerLeft.X, d.LowerLeft.Y});
  w.Pair("9", "$EXTMAX");
  w.Point("10", "20", {d.UpperRight.X, d.UpperRight.Y});
  w.Pair("0", "ENDSEC");
}

void Tables(TDxfWriter& w) {
  w.Pair("0", "SECTION");
  w.Pair("2", "TABLES");
  w.Pair("0", "TABLE");
  w.Pair("2", "LTYPE");
  w.Pair("70", "1");
  w.Pair("0", "LTYPE");
  w.Pair("2", "CONTINUOUS");
  w.Pair("70", "64");
  w.Pair("3", "SOLID LINE");
  w.Pair("72", "65");
  w.Pair("73", "0");
  w.Pair("40", "0.0");
  w.Pair("0", "ENDTAB");
  w.Pair("0", "TABLE");
  w.Pair("2", "LAYER");
  w.Pair("70", "4");
  for (const char* layer : {"Links", "Nodes", "Arrows", "Labels"}) {
    w.Pair("0", "LAYER");
    w.Pair("2", layer);
    w.Pair("70", "0");
    w.Pair("62", "7");
    w.Pair("6", "CONTINUOUS");
  }
  w.Pair("0", "ENDTAB");
  w.Pair("0", "TABLE");
  w.Pair("2", "VIEW");
  w.Pair("70", "0");
  w.Pair("0", "ENDTAB");
  w.Pair("0", "ENDSEC");
}

void Polyline(TDxfWriter& w, const char* layer, const std::vector<TPointD>& points, double width, int color,
              bool closed = false, double bulge = 0.0) {
  w.Pair("0", "POLYLINE");
  w.Pair("8", layer);
  w.Pair("66", "1");
  if (closed) w.Pair("70", "1");
  w.Real("40", width);
  w.Real("41", width);
  w.Color(color);
  for (const TPointD& p : points) {
    w.Pair("0", "VERTEX");
    w.Pair("8", layer);
    w.Point("10", "20", p);
    w.Pair("30", "0.0");
    // Group 42 is the bulge: zero keeps the segments straight, while the node disc uses 1 for
    // half-circle arcs.
    w.Real("42", bulge);
  }
  w.Pair("0", "SEQEND");
}

void Link(TDxfWriter& w, const TLink& link, const TDxfStyle& style) {
  const TNode* a = link.FromNode;
  const TNode* b = link.ToNode;
  if (!a || !b || !Placed(a->X, a->Y) || !Placed(b->X, b->Y)) return;
  std::vector<TPointD> path{{a->X, a->Y}};
  for (const TVertex& v : link.Vertices) path.push_back({v.X, v.Y});
  path.push_back({b->X, b->Y});
  const TMapOptions& o = style.Options;
  int pixels = o.LinkSize;
  // The legend index widens the line by one pixel per interval. For example, size 2 at index 3
  // gives 5 pixels, which is then multiplied by WorldPerPixel.
  if (o.ShowLinksBySize && link.LegendIndex >= 0) pixels += link.LegendIndex;
  const double width = pixels * style.WorldPerPixel;
  const int color = KindColor(style, LINKS, link.LegendIndex);
  Polyline(w, "Links", path, width, color);

  // Arrows are skipped unless results are shown, arrows are switched on and the arrow zoom is
  // exactly 100.
  if (!style.ResultsShown || o.ArrowStyle == asNone || o.ArrowZoom != 100) return;
  const int direction = LinkFlowDirection(link);
  if (direction != 1 && direction != 2) return;
  // Picks the middle segment of the path. Two nodes and no vertices give 0. Three vertices (five
  // points) give 1, the segment between the first and second vertex.
  const std::size_t first = (path.size() - 2) / 2;
  TPointD p1 = path[first];
  TPointD p2 = path[first + 1];
  // The tip sits at the segment's midpoint, taken before the swap so it is the same for either
  // direction.
  const TPointD t{(p1.X + p2.X) / 2.0, (p1.Y + p2.Y) / 2.0};
  // Direction 2 reverses the segment, so theta and the arrow point back toward the from-node end.
  if (direction == 2) std::swap(p1, p2);
  const double theta = std::atan2(p2.Y - p1.Y, p2.X - p1.X);
  const double c = std::cos(theta);
  const double s = std::sin(theta);
  const double barb = o.ArrowSize * width;
  // Each barb runs to the tip from a point one barb length behind it and half a barb to one side;
  // the second call mirrors the side offset.
  Polyline(w, "Arrows", {{t.X + barb * (-c - 0.5 * s), t.Y + barb * (-s + 0.5 * c)}, t}, width, color);
  Polyline(w, "Arrows", {{t.X + barb * (-c + 0.5 * s), t.Y + barb * (-s - 0.5 * c)}, t}, width, color);
}

void Node(TDxfWriter& w, const TNode& node, const TDxfStyle& style) {
  if (!Placed(node.X, node.Y)) return;
  const TMapOptions& o = style.Options;
  int pixels = o.NodeSize;
  if (o.ShowNodesBySize && node.LegendIndex >= 0) pixels += node.LegendIndex;
  const double r = pixels * style.WorldPerPixel;
  const int color = KindColor(style, NODES, node.LegendIndex);
  const TPointD p{node.X, node.Y};
  switch (style.Junctions) {
    // Two vertices r either side of the centre, closed with bulge 1, make a circle of two half
    // arcs drawn with line width 2r.
    case djFilledCircles: Polyline(w, "Nodes", {{p.X + r, p.Y}, {p.X - r, p.Y}}, 2.0 * r, color, true, 1.0); break;
    case djFilledSquares:
      w.Pair("0", "SOLID");
      w.Pair("8", "Nodes");
      // The corners go top-left, top-right, bottom-left, bottom-right. DXF fills a SOLID's third
      // and fourth corners in crossed order, so this order gives a square rather than a bow tie.
      w.Point("10", "20", {p.X - r, p.Y + r});
      w.Pair("30", "0.0");
      w.Point("11", "21", {p.X + r, p.Y + r});
      w.Pair("31", "0.0");
      w.Point("12", "22", {p.X - r, p.Y - r});
      w.Pair("32", "0.0");
      w.Point("13", "23", {p.X + r, p.Y - r});
      w.Pair("33", "0.0");
      w.Color(color);
      break;
    default:
      w.Pair("0", "CIRCLE");
      w.Pair("8", "Nodes");
      w.Point("10", "20", p);
      w.Real("40", r);
      w.Color(color);
      break;
  }
}

void Label(TDxfWriter& w, const TMapLabel& label, const std::string& text, const TDxfStyle& style) {
  if (!Placed(label.X, label.Y)) return;
  // Without a callback, the label's font size serves as its pixel height.
  const double pixels = style.LabelPixelHeight ? style.LabelPixelHeight(label) : label.FontSize;
  // With pixel height 16 and WorldPerPixel 1, d is 12: the insertion point drops 12 units and the
  // text height is 9.
  const double d = 0.75 * pixels * style.WorldPerPixel;
  w.Pair("0", "TEXT");
  w.Pair("8", "Labels");
  w.Point("10", "20", {label.X, label.Y - d});
  w.Pair("30", "0.0");
  w.Real("40", 0.75 * d);
  w.Pair("1", text);
  w.Real("50", 0.0);
}

}  // namespace

int DxfColorNumber(TColor color) {
  // Red, yellow, green, cyan, blue, magenta, black as 0x00BBGGRR.
  static constexpr long kColors[7] = {0x0000FF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFF0000, 0xFF00FF, 0x000000};
  // Swaps the red and blue bytes so 0xRRGGBB becomes 0x00BBGGRR, as in the table. Pure blue
  // 0x0000FF becomes 0xFF0000, which equals entry 4, so the result is 5.
  const long bgr = static_cast<long>(((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF));
  int best = 0;
  for (int k = 1; k < 7; ++k)
    if (std::labs(kColors[k] - bgr) < std::labs(kColors[best] - bgr)) best = k;
  return best + 1;
}

std::string DxfReal(double value) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.14E", value);
  // "d.ddd...E+xx" from printf: the sign of the mantissa as a blank or
  // minus, the exponent widened to four digits.
  std::string text(buffer);
  const std::size_t e = text.find('E');
  std::string mantissa = text.substr(0, e);
  // For example, 1.5 prints as 1.50000000000000E+00 and becomes " 1.50000000000000E+0000", 23
  // characters; -2 keeps its minus and is also 23 characters long.
  if (mantissa[0] != '-') mantissa.insert(mantissa.begin(), ' ');
  const char sign = text[e + 1];
  std::string digits = text.substr(e + 2);
  while (digits.size() < 4) digits.insert(digits.begin(), '0');
  return mantissa + 'E' + sign + digits;
}

std::string DxfText(const TProject& project, const TDxfStyle& style) {
  TDxfWriter w;
  Header(w, project);
  Tables(w);
  w.Pair("0", "SECTION");
  w.Pair("2", "ENTITIES");
  for (int cat = ocConduit; cat <= ocOutlet; ++cat)
    for (int i = 0; i < project.Lists[cat].Count(); ++i) Link(w, *project.LinkAt(cat, i), style);
  if (style.Options.ShowNodes)
    for (int cat = ocJunction; cat <= ocStorage; ++cat)
      for (int i = 0; i < project.Lists[cat].Count(); ++i) Node(w, *project.NodeAt(cat, i), style);
  if (style.Options.ShowLabels)
    for (int i = 0; i < project.Lists[ocMapLabel].Count(); ++i) Label(w, *project.LabelAt(i), project.IdAt(ocMapLabel, i), style);
  w.Pair("0", "ENDSEC");
  w.Pair("0", "EOF");
  return w.Out;
}

bool ExportDxf(const TProject& project, const TDxfStyle& style, const std::string& fileName) {
  // Drawings are read as Windows-1252 text.
  const std::string text = Utf8ToWindows1252(DxfText(project, style));
  // Binary mode writes the CRLF pairs exactly as built, with no newline translation.
  std::ofstream file(fileName, std::ios::binary | std::ios::trunc);
  if (!file) return false;
  file.write(text.data(), static_cast<std::streamsize>(text.size()));
  return static_cast<bool>(file);
}

}  // namespace nimb
