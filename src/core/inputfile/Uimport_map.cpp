// Readers of the map, coordinate, vertex, polygon, symbol, label,
// backdrop, profile and tag sections. These sections always follow the
// objects they name, so a line for an unknown object is skipped quietly.
#include "inputfile/Uimport_map.h"

#include <vector>

#include "inputfile/Uimport_context.h"
#include "map/Ucoords.h"
#include "map/Umapdims.h"
#include "model/Uoptions.h"

namespace nimb {

namespace {

// Reads tokens first and first + 1 as a point; logs an error for the first
// one that is not a number.
int ReadPoint(TReadContext& ctx, int first, TWorldPoint& point) {
  if (!TextToExtended(ctx.Tok(first), point.X)) return LogInputError(ctx, errNumber, ctx.Tok(first));
  if (!TextToExtended(ctx.Tok(first + 1), point.Y)) return LogInputError(ctx, errNumber, ctx.Tok(first + 1));
  return 0;
}

// Reads the four numbers of a DIMENSIONS line; every token that is not a
// number is logged. The corners are set only when all four convert.
int ReadExtent(TReadContext& ctx, TWorldPoint& lowerLeft, TWorldPoint& upperRight) {
  if (ctx.Ntoks() < 5) return LogInputError(ctx, errTooFewItems);
  double v[4] = {};
  int err = 0;
  for (int i = 0; i < 4; ++i)
    if (!TextToExtended(ctx.Tok(i + 1), v[i])) err = LogInputError(ctx, errNumber, ctx.Tok(i + 1));
  if (err) return err;
  lowerLeft = {v[0], v[1]};
  upperRight = {v[2], v[3]};
  return 0;
}

// A line of the coordinate, vertex, polygon or symbol section: an ID and
// a point, which `place` gives to the object of that ID when it exists.
template <class Place>
int ReadIdPoint(TReadContext& ctx, Place place) {
  if (ctx.Ntoks() < 3) return LogInputError(ctx, errTooFewItems);
  TWorldPoint point;
  if (int err = ReadPoint(ctx, 1, point)) return err;
  place(point);
  return 0;
}

// The object named by token 0 of a vertex or polygon line: the points of
// one object come on consecutive lines, so the object of the line before
// is tried first.
template <class T>
T* LookupPointOwner(TReadContext& ctx, const TIdIndex<T>& index) {
  auto* last = static_cast<T*>(ctx.LastObject);
  if (last && SameText(last->ID, ctx.Tok(0))) return last;
  T* object = index.Find(ctx.Tok(0));
  ctx.LastObject = object;
  return object;
}

// A whole number for the label font fields; a text that is not one is
// logged as a bad number for this line.
int ReadFontInt(TReadContext& ctx, int token, int& value) {
  if (!ParseInt(ctx.Tok(token), value)) return LogInputError(ctx, errNumber, ctx.Tok(token));
  return 0;
}

}  // namespace

int ReadMapData(TReadContext& ctx) {
  static const std::vector<std::string_view> keywords = {"DIMENSIONS", "UNITS"};
  TMapDimensions& dims = ctx.Project.MapDimensions;
  switch (FindKeyword(ctx.Tok(0), keywords, 4)) {
    case 0: {
      TWorldPoint lowerLeft, upperRight;
      int err = ReadExtent(ctx, lowerLeft, upperRight);
      if (err) return err;
      dims.LowerLeft = lowerLeft;
      dims.UpperRight = upperRight;
      ctx.Map.DimensionsRead = true;
      return 0;
    }
    case 1: {
      if (ctx.Ntoks() < 2) return 0;
      int err = 0;
      int units = FindMapUnits(ctx.Tok(1));
      if (units >= 0)
        dims.Units = units;
      else
        err = LogInputError(ctx, errKeyword, ctx.Tok(1));
      dims.Digits = DigitsForUnits(dims.Units);
      return err;
    }
    default: return LogInputError(ctx, errKeyword, ctx.Tok(0));
  }
}

int ReadCoordinateData(TReadContext& ctx) {
  return ReadIdPoint(ctx, [&](TWorldPoint point) {
    if (TNode* node = Lookup(ctx.NodeLookup, ctx.Tok(0))) {
      node->X = point.X;
      node->Y = point.Y;
    }
  });
}

int ReadVertexData(TReadContext& ctx) {
  return ReadIdPoint(ctx, [&](TWorldPoint point) {
    if (TLink* link = LookupPointOwner(ctx, ctx.LinkLookup)) link->Vertices.Add(point.X, point.Y);
  });
}

int ReadPolygonData(TReadContext& ctx) {
  return ReadIdPoint(ctx, [&](TWorldPoint point) {
    if (TSubcatch* subcatch = LookupPointOwner(ctx, ctx.SubcatchLookup)) subcatch->Outline.Add(point.X, point.Y);
  });
}

int ReadSymbolData(TReadContext& ctx) {
  return ReadIdPoint(ctx, [&](TWorldPoint point) {
    TProject& project = ctx.Project;
    int i = project.Lists[ocRainGage].IndexOf(ctx.Tok(0));
    if (i >= 0) {
      project.GageAt(i)->X = point.X;
      project.GageAt(i)->Y = point.Y;
    }
  });
}

int ReadLabelData(TReadContext& ctx) {
  if (ctx.Ntoks() < 3) return LogInputError(ctx, errTooFewItems);
  TWorldPoint point;
  if (int err = ReadPoint(ctx, 0, point)) return err;
  TProject& project = ctx.Project;
  TMapLabel& label = project.AddLabel(ctx.Tok(2));
  project.CategoryHasItems[ocMapLabel] = true;
  ctx.SetLineObject(&label, true);
  label.X = point.X;
  label.Y = point.Y;
  const int n = ctx.Ntoks();
  if (n > 3 && !ctx.Tok(3).empty()) label.Anchor = project.FindNode(ctx.Tok(3));
  if (n > 4 && !ctx.Tok(4).empty()) label.FontName = ctx.Tok(4);
  // A font field that is not a whole number (or a size below 1) is
  // reported; the label keeps what was read before it.
  int value = 0;
  if (n > 5) {
    if (int err = ReadFontInt(ctx, 5, value)) return err;
    if (value < 1) return LogInputError(ctx, errNumber, ctx.Tok(5));
    label.FontSize = value;
  }
  if (n > 6) {
    if (int err = ReadFontInt(ctx, 6, value)) return err;
    label.FontBold = value == 1;
  }
  if (n > 7) {
    if (int err = ReadFontInt(ctx, 7, value)) return err;
    label.FontItalic = value == 1;
  }
  return 0;
}

int ReadBackdropData(TReadContext& ctx) {
  static const std::vector<std::string_view> keywords = {"FILE", "DIMENSIONS", "UNITS", "OFFSET", "SCALING"};
  TMapBackDrop& backdrop = ctx.Project.Backdrop;
  const int keyword = FindKeyword(ctx.Tok(0), keywords, 4);
  switch (keyword) {
    case 0:
      if (ctx.Ntoks() >= 2) backdrop.FileName = ctx.Tok(1);
      return 0;
    case 1: {
      TWorldPoint lowerLeft, upperRight;
      int err = ReadExtent(ctx, lowerLeft, upperRight);
      if (err) return err;
      backdrop.LowerLeft = lowerLeft;
      backdrop.UpperRight = upperRight;
      return 0;
    }
    case 2: {
      if (ctx.Ntoks() < 2) return 0;
      int units = FindMapUnits(ctx.Tok(1));
      if (units < 0) return LogInputError(ctx, errKeyword, ctx.Tok(1));
      ctx.Project.MapDimensions.Units = units;
      return 0;
    }
    case 3:
    case 4: {
      if (ctx.Ntoks() < 3) return LogInputError(ctx, errTooFewItems);
      TWorldPoint point;
      if (int err = ReadPoint(ctx, 1, point)) return err;
      if (keyword == 3) {
        ctx.Map.BackdropOffset = point;
        ctx.Map.BackdropOffsetRead = true;
      } else {
        ctx.Map.BackdropScaling = point;
        ctx.Map.BackdropScalingRead = true;
      }
      return 0;
    }
    default: return LogInputError(ctx, errKeyword, ctx.Tok(0));
  }
}

int ReadProfileData(TReadContext& ctx) {
  if (ctx.Ntoks() < 2) return 0;
  TProject& project = ctx.Project;
  std::size_t k = 0;
  while (k < project.ProfileNames.size() && !SameText(project.ProfileNames[k], ctx.Tok(0))) ++k;
  if (k == project.ProfileNames.size()) {
    project.ProfileNames.push_back(ctx.Tok(0));
    project.ProfileLinks.emplace_back();
  }
  std::string& links = project.ProfileLinks[k];
  for (int t = 1; t < ctx.Ntoks(); ++t) {
    if (!links.empty()) links += '\r';
    links += ctx.Tok(t);
  }
  return 0;
}

int ReadTagData(TReadContext& ctx) {
  // The kinds by their first four letters: the words written by the
  // writer, and the Spanish words of older files.
  static const std::vector<std::string_view> kinds = {"Gage", "Subcatch", "Node", "Link",
                                                      "Lluvia", "Subcuenca", "Nudo", "Línea"};
  if (ctx.Ntoks() < 3) return LogInputError(ctx, errTooFewItems);
  const int kind = FindKeyword(ctx.Tok(0), kinds, 4);
  if (kind < 0) return LogInputError(ctx, errKeyword, ctx.Tok(0));
  TProject& project = ctx.Project;
  const std::string& id = ctx.Tok(1);
  switch (kind % 4) {
    case 0:
      if (int i = project.Lists[ocRainGage].IndexOf(id); i >= 0) project.GageAt(i)->Props.Set(TAG_INDEX, ctx.Tok(2));
      break;
    case 1:
      if (TSubcatch* subcatch = Lookup(ctx.SubcatchLookup, id)) subcatch->Props.Set(TAG_INDEX, ctx.Tok(2));
      break;
    case 2:
      if (TNode* node = Lookup(ctx.NodeLookup, id)) node->Props.Set(TAG_INDEX, ctx.Tok(2));
      break;
    default:
      if (TLink* link = Lookup(ctx.LinkLookup, id)) link->Props.Set(TAG_INDEX, ctx.Tok(2));
      break;
  }
  return 0;
}

void FinishMapReading(TReadContext& ctx) {
  TProject& project = ctx.Project;
  const TMapReadState& state = ctx.Map;
  TMapDimensions& dims = project.MapDimensions;
  TMapBackDrop& backdrop = project.Backdrop;
  UpdateAllCentroids(project);
  if (!state.DimensionsRead) {
    if (!backdrop.Placed()) {
      FitExtentToData(project, dims);
    } else {
      // The older layout gave the map's extent only through the backdrop,
      // and placed the picture by its upper-left corner and size.
      dims.LowerLeft = backdrop.LowerLeft;
      dims.UpperRight = backdrop.UpperRight;
      if (state.BackdropOffsetRead && state.BackdropScalingRead) {
        const TWorldPoint offset = state.BackdropOffset, scaling = state.BackdropScaling;
        backdrop.LowerLeft = {offset.X, offset.Y - scaling.Y};
        backdrop.UpperRight = {offset.X + scaling.X, offset.Y};
      }
    }
  }
  UpdateMapUnits(dims, MeasurementSystemOf(project.Options.Props[FLOW_UNITS_INDEX]));
}

}  // namespace nimb
