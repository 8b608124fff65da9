// The backdrop picture's file and corners changed as undoable steps:
// loading, unloading, aligning and resizing. Whether the picture is shown,
// and washed out, is the project's look and not an edit.
#pragma once

#include <string>

#include "map/Umapdims.h"

namespace nimb {

class TEditHistory;

// A picture placed on the map by loading or resizing: its file, its
// corners, and optionally a new map extent onto which every object's
// coordinates are re-mapped from the old extent (the map scaled to the
// picture), or which only widens the map (a picture fitted to it).
struct TBackdropPlace {
  std::string FileName;
  TWorldPoint LowerLeft;
  TWorldPoint UpperRight;
  bool NewExtent = false;
  TWorldPoint ExtentLowerLeft;
  TWorldPoint ExtentUpperRight;
  bool RemapObjects = false;
};

// Stores the place as one step named by the text.
void PlaceBackdrop(TEditHistory& history, const std::string& text, const TBackdropPlace& place);
// The backdrop's file and corners return to their defaults.
void UnloadBackdrop(TEditHistory& history);
// Moves both corners by a world distance (aligning by dragging).
void MoveBackdrop(TEditHistory& history, double dx, double dy);

}  // namespace nimb
