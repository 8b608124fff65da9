// Reading the program's own sections of an input file: the map extent and
// units, node coordinates, link vertices, subcatchment outlines, rain gage
// positions, map labels, the backdrop picture, saved profiles and object
// tags; and settling the map once the whole file is read.
#pragma once

#include <array>
#include <string_view>

#include "map/Uvertex.h"

namespace nimb {

struct TReadContext;

// What the map-side readers remember while one file is read.
struct TMapReadState {
  // A valid DIMENSIONS line of the map section was read.
  bool DimensionsRead = false;
  // The backdrop placement of the older file layout (OFFSET and SCALING lines).
  TWorldPoint BackdropOffset;
  TWorldPoint BackdropScaling;
  bool BackdropOffsetRead = false;
  bool BackdropScalingRead = false;
};

// The object kind words of the tag section that the writer writes; the
// reader knows a kind by the first four letters of its word.
inline constexpr std::array<std::string_view, 4> TagKindWords = {"Gage", "Subcatch", "Node", "Link"};

int ReadMapData(TReadContext& ctx);
int ReadCoordinateData(TReadContext& ctx);
int ReadVertexData(TReadContext& ctx);
int ReadPolygonData(TReadContext& ctx);
int ReadSymbolData(TReadContext& ctx);
int ReadLabelData(TReadContext& ctx);
int ReadBackdropData(TReadContext& ctx);
int ReadProfileData(TReadContext& ctx);
int ReadTagData(TReadContext& ctx);

// After a successful read: every subcatchment's centroid, the map extent
// (from the map section, else the old backdrop layout, else the data) and
// the map's unit factors for the project's flow units.
void FinishMapReading(TReadContext& ctx);

}  // namespace nimb
