/*
 * Writes a new map extent and units into the project as one undoable edit, and can recompute
 * conduit lengths and subcatchment areas from the new scale. It also works out an automatic extent
 * from the project's data and any placed backdrop. SetMapDimensions records each value with the
 * transaction before changing it, so one undo restores the dimensions together with any rewritten
 * properties.
 */
#include "editing/Umapdimsedit.h"

#include <algorithm>

#include "editing/Uundo.h"
#include "map/Ucoords.h"
#include "model/Uglobals.h"
#include "model/Uproject.h"

namespace nimb {

void SetMapDimensions(TEditHistory& history, const TMapDimensions& dims, bool recompute) {
  TProject& p = history.Project();
  TEditTransaction tx(history, "Dimensiones del Mapa");
  // Recorded before any field changes, so undo brings back the old extent and units.
  tx.Keep(p.MapDimensions);
  p.MapDimensions.LowerLeft = dims.LowerLeft;
  p.MapDimensions.UpperRight = dims.UpperRight;
  p.MapDimensions.Units = dims.Units;
  UpdateMapUnits(p.MapDimensions, MeasurementSystem);
  bool lengths = false;
  if (recompute) {
    for (int i = 0; i < p.Lists[ocConduit].Count(); ++i) {
      TLink& link = *p.LinkAt(ocConduit, i);
      const std::string length = LinkLengthText(p.MapDimensions, link);
      // An unchanged text is skipped, so only objects whose value really differs are recorded and
      // mark the results as affected.
      if (length == link.Props[CONDUIT_LENGTH_INDEX]) continue;
      tx.KeepObject(ocConduit, &link);
      link.Props.Set(CONDUIT_LENGTH_INDEX, length);
      lengths = true;
    }
    for (int i = 0; i < p.Lists[ocSubcatch].Count(); ++i) {
      TSubcatch& s = *p.SubcatchAt(ocSubcatch, i);
      const std::string area = SubcatchAreaText(p.MapDimensions, s);
      if (area == s.Props[SUBCATCH_AREA_INDEX]) continue;
      tx.KeepObject(ocSubcatch, &s);
      s.Props.Set(SUBCATCH_AREA_INDEX, area);
      lengths = true;
    }
  }
  tx.SetAffectsResults(lengths);
  tx.Commit();
}

void AutomaticDimensions(const TProject& project, TWorldPoint& lowerLeft, TWorldPoint& upperRight) {
  GetBounds(project, lowerLeft, upperRight);
  const TMapBackDrop& backdrop = project.Backdrop;
  if (!backdrop.FileName.empty() && backdrop.Placed()) {
    lowerLeft.X = std::min(lowerLeft.X, backdrop.LowerLeft.X);
    lowerLeft.Y = std::min(lowerLeft.Y, backdrop.LowerLeft.Y);
    upperRight.X = std::max(upperRight.X, backdrop.UpperRight.X);
    upperRight.Y = std::max(upperRight.Y, backdrop.UpperRight.Y);
  }
  // If the combined extent is inverted on either axis, the extent of a default-constructed
  // TMapDimensions is returned instead.
  if (lowerLeft.X > upperRight.X || lowerLeft.Y > upperRight.Y) {
    const TMapDimensions defaults;
    lowerLeft = defaults.LowerLeft;
    upperRight = defaults.UpperRight;
  }
}

}  // namespace nimb
