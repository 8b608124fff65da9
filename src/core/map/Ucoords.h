// Geometry of the project's objects that needs no window: distances and
// areas in the project's units, subcatchment centroids, the extent of the
// data and the linear re-mapping of every coordinate onto a new extent.
#pragma once

#include <string>
#include <vector>

#include "map/Umapdims.h"
#include "map/Uvertex.h"

namespace nimb {

class TProject;
struct TLink;
struct TSubcatch;

// Length of a world difference in map distance units (degrees become metres).
double MapDistance(const TMapDimensions& dims, double dx, double dy);
// Sum of the segment lengths of an open polyline, in the project's length unit.
double PolylineLength(const TMapDimensions& dims, const std::vector<TWorldPoint>& points);

// Polygon area of an outline closed back to its first vertex, in squared
// map units; 0 for fewer than 3 vertices.
double OutlineArea(const TVertexList& outline);
// Area of the polygon through the points in order, without a closing edge
// (the last point is expected to lie on the first), converted to the
// project's area unit; 0 for fewer than 3 points.
double OpenPolygonArea(const TMapDimensions& dims, const std::vector<TWorldPoint>& points);
// A squared-map-unit area in the project's area unit.
double MapAreaToProject(const TMapDimensions& dims, double area);

// The centroid of an outline: MISSING for none, the vertex for one, the
// midpoint for two, the polygon centroid from three on (the vertex mean
// when the polygon has no area).
TWorldPoint OutlineCentroid(const TVertexList& outline);
void UpdateCentroid(TSubcatch& subcatch);
void UpdateAllCentroids(TProject& project);

// True when both end nodes of the link have a map position.
bool LinkIsPlaced(const TLink& link);
// Length from the first end node through the bend points to the second,
// in the project's length unit; 0 when an end node has no position.
double LinkLength(const TMapDimensions& dims, const TLink& link);
// The length with two decimals; the link's own length text when an end
// node has no position (only conduits have one; empty for other links).
std::string LinkLengthText(const TMapDimensions& dims, const TLink& link);
// The outline's area with two decimals in the project's area unit; the
// subcatchment's area text unchanged when the outline has no area.
std::string SubcatchAreaText(const TMapDimensions& dims, const TSubcatch& subcatch);
// Stores the map-derived length of every conduit and area of every
// subcatchment into their properties.
void UpdateAllAutoLengths(TProject& project, const TMapDimensions& dims);

// Extent of the rain gages, nodes and subcatchment outlines, spread when
// an axis has a single value and padded by 5 % on each side. An axis
// without any data is left at +1.0E10 (lower) and -1.0E10 (upper).
void GetBounds(const TProject& project, TWorldPoint& lowerLeft, TWorldPoint& upperRight);
// Sets the map extent to the extent of the data; an axis without data
// gets the default range.
void FitExtentToData(const TProject& project, TMapDimensions& dims);

// Re-maps every coordinate linearly from the old extent onto the new one;
// nothing changes when an old range is empty. MISSING stays MISSING.
void TransformCoords(TProject& project, TWorldPoint oldLowerLeft, TWorldPoint oldUpperRight,
                     TWorldPoint newLowerLeft, TWorldPoint newUpperRight);

}  // namespace nimb
