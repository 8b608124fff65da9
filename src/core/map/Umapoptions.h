// The display options of a map: what is drawn, symbol and line sizes,
// labels, arrows, the zoom levels at which details appear and the
// background colour choice. The field names are also the keys under which
// the project's settings file stores them.
#pragma once

namespace nimb {

// Brush patterns of subcatchment polygons (TMapOptions::SubcatchFillStyle).
enum : int { fsSolid = 0, fsNone = 1, fsDiagonal = 5, fsCrossHatch = 7 };

// Flow arrow styles (TMapOptions::ArrowStyle).
enum : int { asNone = 0, asOpen = 1, asFilled = 2, asFancy = 3 };

struct TMapOptions {
  bool ShowGageIDs = false;
  bool ShowSubcatchIDs = false;
  bool ShowSubcatchValues = false;
  bool ShowSubcatchLinks = true;
  int SubcatchFillStyle = fsDiagonal;
  int SubcatchLineSize = 1;
  int SubcatchSnapTol = 0;
  int SubcatchSize = 5;
  bool ShowNodeIDs = false;
  bool ShowNodeValues = false;
  bool ShowNodesBySize = false;
  bool ShowNodeBorder = true;
  int NodeSize = 3;
  bool ShowLinkIDs = false;
  bool ShowLinkValues = false;
  bool ShowLinksBySize = false;
  bool ShowLinkBorder = false;
  int LinkSize = 1;
  bool ShowGages = true;
  bool ShowSubcatchs = true;
  bool ShowNodes = true;
  bool ShowLinks = true;
  bool ShowNodeSymbols = true;
  bool ShowLinkSymbols = true;
  bool ShowLabels = true;
  bool LabelsTranspar = true;
  bool NotationTranspar = false;
  int NotationSize = 7;
  int ArrowStyle = asNone;
  int ArrowSize = 2;
  int ColorIndex = 1;
  int NotationZoom = 100;
  int LabelZoom = 100;
  int SymbolZoom = 100;
  int ArrowZoom = 100;

  bool operator==(const TMapOptions&) const = default;
};

}  // namespace nimb
