/*
 * Computes map geometry for the project's objects: lengths and areas in the project's units,
 * subcatchment centroids, the bounding extent of the data, and a linear re-mapping of every
 * coordinate onto a new extent. Areas and centroids come from one shoelace pass, ShoelaceSums,
 * taken relative to the lowest corner of the points from MinCorner. UpdateAllAutoLengths writes
 * derived conduit lengths and subcatchment areas into the objects' property texts. GetBounds and
 * FitExtentToData collect coordinates with TAxisRange, which ignores MISSING values.
 * TransformCoords moves gages, subcatchment centroids and outlines, nodes, link bend points and
 * labels with the same scale.
 */
#include "map/Ucoords.h"

#include <algorithm>
#include <cmath>

#include "model/Uproject.h"
#include "model/Utext.h"

namespace nimb {

namespace {

// A MISSING value in either coordinate marks an object with no position on the map.
bool IsPlaced(double x, double y) { return x != MISSING && y != MISSING; }

// Lowest X and Y of a set of points: the origin of the shoelace sums,
// which keeps them accurate for large coordinates.
template <class Points>
TWorldPoint MinCorner(const Points& points) {
  // The first point seeds the corner, so the range must not be empty; every caller here first
  // checks for at least three points.
  TWorldPoint corner{points.begin()->X, points.begin()->Y};
  for (const TWorldPoint& p : points) {
    corner.X = std::min(corner.X, p.X);
    corner.Y = std::min(corner.Y, p.Y);
  }
  return corner;
}

// Shoelace sums of the polygon through the points, taken relative to the
// origin over the edges i -> i+1 (and last -> first when closed): twice the
// signed area and the first moments times six.
struct TPolygonSums {
  double Area2 = 0.0;
  double Mx6 = 0.0;
  double My6 = 0.0;
};

template <class Points>
TPolygonSums ShoelaceSums(const Points& points, TWorldPoint origin, bool closed) {
  const int n = static_cast<int>(std::distance(points.begin(), points.end()));
  // Open drops the last-to-first edge; closed wraps back to point 0 through the modulo on the
  // final edge.
  const int edges = closed ? n : n - 1;
  TPolygonSums sums;
  auto at = points.begin();
  for (int i = 0; i < edges; ++i) {
    // For the square (0,0),(2,0),(2,2),(0,2), the four cross products are 0, 4, 4 and 0, so Area2
    // is 8 and Mx6 is 4*4 + 2*4 = 24.
    const double x0 = at[i].X - origin.X, y0 = at[i].Y - origin.Y;
    const double x1 = at[(i + 1) % n].X - origin.X, y1 = at[(i + 1) % n].Y - origin.Y;
    const double cross = x0 * y1 - x1 * y0;
    sums.Area2 += cross;
    sums.Mx6 += (x0 + x1) * cross;
    sums.My6 += (y0 + y1) * cross;
  }
  return sums;
}

}  // namespace

double MapDistance(const TMapDimensions& dims, double dx, double dy) {
  // Degree extents are scaled per axis, so dx and dy become metres before the hypotenuse is taken.
  if (dims.Units == muDegrees) {
    dx *= dims.MetersPerDegX;
    dy *= dims.MetersPerDegY;
  }
  return std::hypot(dx, dy);
}

double PolylineLength(const TMapDimensions& dims, const std::vector<TWorldPoint>& points) {
  double length = 0.0;
  for (std::size_t i = 1; i < points.size(); ++i)
    length += MapDistance(dims, points[i].X - points[i - 1].X, points[i].Y - points[i - 1].Y);
  // The unit conversion factor is applied once, to the summed length. Fewer than two points give
  // 0.
  return length * dims.LengthUCF;
}

double OutlineArea(const TVertexList& outline) {
  if (outline.Count() < 3) return 0.0;
  // The absolute value makes clockwise and counter-clockwise outlines give the same positive area.
  return std::fabs(ShoelaceSums(outline, MinCorner(outline), true).Area2) / 2.0;
}

double MapAreaToProject(const TMapDimensions& dims, double area) {
  if (dims.Units == muDegrees) area *= dims.MetersPerDegX * dims.MetersPerDegY;
  return area * dims.AreaUCF;
}

double OpenPolygonArea(const TMapDimensions& dims, const std::vector<TWorldPoint>& points) {
  if (points.size() < 3) return 0.0;
  // Because there is no closing edge, the shape is closed only when the caller repeats the first
  // point as the last.
  return MapAreaToProject(dims, std::fabs(ShoelaceSums(points, MinCorner(points), false).Area2) / 2.0);
}

TWorldPoint OutlineCentroid(const TVertexList& outline) {
  const int n = outline.Count();
  // Cases below three vertices have no polygon. Zero vertices give MISSING, which later marks the
  // subcatchment as unplaced.
  if (n == 0) return {MISSING, MISSING};
  if (n == 1) return outline[0];
  if (n == 2) return {(outline[0].X + outline[1].X) / 2.0, (outline[0].Y + outline[1].Y) / 2.0};
  const TWorldPoint origin = MinCorner(outline);
  const TPolygonSums sums = ShoelaceSums(outline, origin, true);
  const double area = sums.Area2 / 2.0;
  // An area that is only round-off (collinear or coincident vertices) gives
  // no usable centroid: fall back to the vertex mean.
  double span2 = 0.0;
  // span2 is the squared distance of the farthest vertex from the corner, so the flat-area test
  // scales with the outline's size.
  for (const TVertex& v : outline) span2 = std::max(span2, std::pow(v.X - origin.X, 2) + std::pow(v.Y - origin.Y, 2));
  if (std::fabs(area) <= 1.0e-12 * span2) {
    TWorldPoint mean;
    for (const TVertex& v : outline) {
      mean.X += v.X;
      mean.Y += v.Y;
    }
    return {mean.X / n, mean.Y / n};
  }
  // For the square above, area is 4 and Mx6 is 24, so X = 0 + 24 / 24 = 1, which is the square's
  // centre.
  return {origin.X + sums.Mx6 / (6.0 * area), origin.Y + sums.My6 / (6.0 * area)};
}

void UpdateCentroid(TSubcatch& subcatch) {
  const TWorldPoint c = OutlineCentroid(subcatch.Outline);
  subcatch.X = c.X;
  subcatch.Y = c.Y;
}

void UpdateAllCentroids(TProject& project) {
  // Every subcatchment's stored X/Y is replaced, including outlines with fewer than three
  // vertices, where the midpoint, vertex or MISSING rule applies.
  for (int i = 0; i < project.Lists[ocSubcatch].Count(); ++i) UpdateCentroid(*project.SubcatchAt(ocSubcatch, i));
}

bool LinkIsPlaced(const TLink& link) {
  return link.FromNode && link.ToNode && IsPlaced(link.FromNode->X, link.FromNode->Y) &&
         IsPlaced(link.ToNode->X, link.ToNode->Y);
}

double LinkLength(const TMapDimensions& dims, const TLink& link) {
  if (!LinkIsPlaced(link)) return 0.0;
  std::vector<TWorldPoint> path;
  path.reserve(link.Vertices.Count() + 2);
  path.push_back({link.FromNode->X, link.FromNode->Y});
  path.insert(path.end(), link.Vertices.begin(), link.Vertices.end());
  path.push_back({link.ToNode->X, link.ToNode->Y});
  return PolylineLength(dims, path);
}

std::string LinkLengthText(const TMapDimensions& dims, const TLink& link) {
  if (!LinkIsPlaced(link))
    return link.Kind == ocConduit ? std::string(link.Props[CONDUIT_LENGTH_INDEX]) : std::string();
  return FormatFixed(LinkLength(dims, link), 2);
}

std::string SubcatchAreaText(const TMapDimensions& dims, const TSubcatch& subcatch) {
  const double area = OutlineArea(subcatch.Outline);
  // A zero area, from fewer than three vertices or collinear ones, keeps the entered area text
  // instead of writing 0.00.
  if (area == 0.0) return std::string(subcatch.Props[SUBCATCH_AREA_INDEX]);
  return FormatFixed(MapAreaToProject(dims, area), 2);
}

void UpdateAllAutoLengths(TProject& project, const TMapDimensions& dims) {
  for (int i = 0; i < project.Lists[ocConduit].Count(); ++i) {
    TLink* link = project.LinkAt(ocConduit, i);
    // Each conduit's length property is overwritten with the map length, or rewritten with its own
    // text when it is unplaced.
    link->Props.Set(CONDUIT_LENGTH_INDEX, LinkLengthText(dims, *link));
  }
  for (int i = 0; i < project.Lists[ocSubcatch].Count(); ++i) {
    TSubcatch* subcatch = project.SubcatchAt(ocSubcatch, i);
    subcatch->Props.Set(SUBCATCH_AREA_INDEX, SubcatchAreaText(dims, *subcatch));
  }
}

namespace {

// BIG is a sentinel: Min starts above and Max below any real coordinate, so an axis with no data
// is recognisable afterwards.
constexpr double BIG = 1.0e10;

struct TAxisRange {
  double Min = BIG;
  double Max = -BIG;
  void Include(double v) {
    if (v == MISSING) return;
    Min = std::min(Min, v);
    Max = std::max(Max, v);
  }
  bool HasData() const { return Min != BIG && Max != -BIG; }
  // Spreads a single value, then pads by 5 % on each side.
  void Widen() {
    if (!HasData()) return;
    if (Min == Max) {
      // A single value of 200 spreads by 10 to 190..210, then pads by 1 to 189..211. A single
      // value of 0 gives -5..5, then -5.5..5.5.
      const double spread = Max != 0.0 ? 0.05 * std::fabs(Max) : 5.0;
      Min -= spread;
      Max += spread;
    }
    const double pad = 0.05 * (Max - Min);
    Min -= pad;
    Max += pad;
  }
};

}  // namespace

void GetBounds(const TProject& project, TWorldPoint& lowerLeft, TWorldPoint& upperRight) {
  TAxisRange x, y;
  auto include = [&](double px, double py) {
    x.Include(px);
    y.Include(py);
  };
  for (int i = 0; i < project.Lists[ocRainGage].Count(); ++i) include(project.GageAt(i)->X, project.GageAt(i)->Y);
  // The node categories run contiguously from ocJunction to ocStorage, so one loop covers every
  // node kind.
  for (int cat = ocJunction; cat <= ocStorage; ++cat)
    for (int i = 0; i < project.Lists[cat].Count(); ++i) include(project.NodeAt(cat, i)->X, project.NodeAt(cat, i)->Y);
  // Only outline vertices count, not the stored centroids.
  for (int i = 0; i < project.Lists[ocSubcatch].Count(); ++i)
    for (const TVertex& v : project.SubcatchAt(ocSubcatch, i)->Outline) include(v.X, v.Y);
  x.Widen();
  y.Widen();
  lowerLeft = {x.Min, y.Min};
  upperRight = {x.Max, y.Max};
}

void FitExtentToData(const TProject& project, TMapDimensions& dims) {
  TWorldPoint lowerLeft, upperRight;
  GetBounds(project, lowerLeft, upperRight);
  const TMapDimensions defaults;
  // An axis without data still holds +BIG as its lower bound and -BIG as its upper bound, so lower
  // > upper detects it.
  if (lowerLeft.X > upperRight.X) {
    lowerLeft.X = defaults.LowerLeft.X;
    upperRight.X = defaults.UpperRight.X;
  }
  if (lowerLeft.Y > upperRight.Y) {
    lowerLeft.Y = defaults.LowerLeft.Y;
    upperRight.Y = defaults.UpperRight.Y;
  }
  dims.LowerLeft = lowerLeft;
  dims.UpperRight = upperRight;
}

void TransformCoords(TProject& project, TWorldPoint oldLowerLeft, TWorldPoint oldUpperRight,
                     TWorldPoint newLowerLeft, TWorldPoint newUpperRight) {
  const double oldDx = oldUpperRight.X - oldLowerLeft.X;
  const double oldDy = oldUpperRight.Y - oldLowerLeft.Y;
  // A zero-width old extent would divide by zero, so the coordinates are left untouched.
  if (oldDx == 0.0 || oldDy == 0.0) return;
  const double sx = (newUpperRight.X - newLowerLeft.X) / oldDx;
  const double sy = (newUpperRight.Y - newLowerLeft.Y) / oldDy;
  auto mapX = [&](double& v) {
    // Mapping an old range of 0..100 onto 0..200 gives sx = 2, so 30 becomes 60.
    if (v != MISSING) v = (v - oldLowerLeft.X) * sx + newLowerLeft.X;
  };
  auto mapY = [&](double& v) {
    if (v != MISSING) v = (v - oldLowerLeft.Y) * sy + newLowerLeft.Y;
  };
  auto mapPoint = [&](double& px, double& py) {
    mapX(px);
    mapY(py);
  };
  auto mapList = [&](TVertexList& list) {
    for (TVertex& v : list) mapPoint(v.X, v.Y);
  };
  for (int i = 0; i < project.Lists[ocRainGage].Count(); ++i) mapPoint(project.GageAt(i)->X, project.GageAt(i)->Y);
  for (int i = 0; i < project.Lists[ocSubcatch].Count(); ++i) {
    TSubcatch* subcatch = project.SubcatchAt(ocSubcatch, i);
    mapPoint(subcatch->X, subcatch->Y);
    mapList(subcatch->Outline);
  }
  for (int cat = ocJunction; cat <= ocStorage; ++cat)
    for (int i = 0; i < project.Lists[cat].Count(); ++i) mapPoint(project.NodeAt(cat, i)->X, project.NodeAt(cat, i)->Y);
  // Only bend points are moved for links; their ends follow the nodes, which were mapped above.
  for (int cat = ocConduit; cat <= ocOutlet; ++cat)
    for (int i = 0; i < project.Lists[cat].Count(); ++i) mapList(project.LinkAt(cat, i)->Vertices);
  for (int i = 0; i < project.Lists[ocMapLabel].Count(); ++i) mapPoint(project.LabelAt(i)->X, project.LabelAt(i)->Y);
}

}  // namespace nimb
