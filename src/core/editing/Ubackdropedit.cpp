/*
 * Edits the project's backdrop picture as undoable steps. Each step runs one TEditTransaction: the
 * values about to change are kept with the transaction first, the fields are written, and Commit
 * records the step. A step that gives the map a new extent can also re-map the coordinates of
 * every visual object from the old extent to the new one. Every step is flagged as not affecting
 * results, so none of them marks a run as outdated.
 */
#include "editing/Ubackdropedit.h"

#include "editing/Uundo.h"
#include "map/Ucoords.h"
#include "model/Uproject.h"

namespace nimb {

namespace {
// Keeps the file name and both corners, the three fields every backdrop edit may overwrite, so
// that undo restores them together.
void KeepBackdrop(TEditTransaction& tx, TMapBackDrop& backdrop) {
  tx.Keep(backdrop.FileName);
  tx.Keep(backdrop.LowerLeft);
  tx.Keep(backdrop.UpperRight);
}
}  // namespace

void PlaceBackdrop(TEditHistory& history, const std::string& text, const TBackdropPlace& place) {
  TProject& p = history.Project();
  TEditTransaction tx(history, text);
  KeepBackdrop(tx, p.Backdrop);
  p.Backdrop.FileName = place.FileName;
  p.Backdrop.LowerLeft = place.LowerLeft;
  p.Backdrop.UpperRight = place.UpperRight;
  if (place.NewExtent) {
    tx.Keep(p.MapDimensions);
    // The copy is taken after Keep and before any write, because TransformCoords maps from the old
    // extent and the extent itself is overwritten below.
    const TMapDimensions old = p.MapDimensions;
    if (place.RemapObjects) {
      // Every visual object is kept before TransformCoords moves it; otherwise undo could restore
      // the extent but not the old positions.
      for (int cat = 0; cat < CATEGORY_COUNT; ++cat)
        if (IsVisual(cat))
          for (int i = 0; i < p.Lists[cat].Count(); ++i) tx.KeepObject(cat, p.Lists[cat].Object(i));
      TransformCoords(p, old.LowerLeft, old.UpperRight, place.ExtentLowerLeft, place.ExtentUpperRight);
      tx.MarkGeometry();
    }
    // The extent is written only after the re-mapping, which reads the old one from the copy.
    p.MapDimensions.LowerLeft = place.ExtentLowerLeft;
    p.MapDimensions.UpperRight = place.ExtentUpperRight;
  }
  // Lengths and areas are not recomputed: a run reads nothing that changed.
  tx.SetAffectsResults(false);
  tx.Commit();
}

void UnloadBackdrop(TEditHistory& history) {
  TProject& p = history.Project();
  TEditTransaction tx(history, "Descargar Fondo");
  KeepBackdrop(tx, p.Backdrop);
  // A default-constructed TMapBackDrop supplies the reset values.
  const TMapBackDrop defaults;
  p.Backdrop.FileName = defaults.FileName;
  p.Backdrop.LowerLeft = defaults.LowerLeft;
  p.Backdrop.UpperRight = defaults.UpperRight;
  tx.SetAffectsResults(false);
  tx.Commit();
}

void MoveBackdrop(TEditHistory& history, double dx, double dy) {
  TProject& p = history.Project();
  TEditTransaction tx(history, "Alinear Fondo");
  KeepBackdrop(tx, p.Backdrop);
  // Both corners shift by the same amount, so the size is kept: with dx 5, corners (0,0)-(100,50)
  // become (5,0)-(105,50).
  p.Backdrop.LowerLeft.X += dx;
  p.Backdrop.UpperRight.X += dx;
  p.Backdrop.LowerLeft.Y += dy;
  p.Backdrop.UpperRight.Y += dy;
  tx.SetAffectsResults(false);
  tx.Commit();
}

}  // namespace nimb
