// The map object: draws the project's network - subcatchments, links,
// nodes, rain gages and map labels over the backdrop picture - with the
// current themes and display options. Drawing goes to an off-screen image
// that the map window copies to the screen; DrawMap draws on any paint
// device, so printing and export use the same code.
#pragma once

#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QRect>

#include <memory>
#include <utility>
#include <vector>

#include "map/Umap.h"
#include "map/Umapindex.h"
#include "map/Umapoptions.h"
#include "map/Umaptheme.h"

class QPainter;

namespace nimb {

class TProject;

// The map's colours for a background choice (TMapOptions::ColorIndex 1..9).
struct TMapColors {
  QColor Back;  // background
  QColor Fore;  // outlines and text
  QColor Gray;  // objects without a value, ID texts
};
TMapColors MapColorsFor(int colorIndex);

class TMap {
 public:
  TMap(TProject& project, TMapThemes& themes);

  TProject& Project;
  TMapThemes& Themes;
  TMapView View;
  TMapOptions Options;
  // Where the objects are, for hit-testing and partial redraws; the map
  // window keeps it current through the edits it hears of.
  TMapIndex Index;

  // The off-screen image the map is drawn into, and the backdrop picture
  // rendered for the current view.
  const QImage& Bitmap() const { return MapImage; }
  const QImage& BackdropBitmap() const { return BackImage; }

  // Takes the project's map dimensions and rescales at the current zoom.
  void UpdateDimensions();
  // Stores the window rectangle, resizes both images and rescales.
  void Resize(const QRect& window);

  // Full redraw of the map image.
  void Redraw();
  // Redraws only the area (clearing, backdrop and objects are clipped to
  // it); the objects drawn are those the index finds near the area.
  void RedrawArea(const QRect& area);
  // After objects changed: brings the index up to date and redraws the
  // part of the map they covered before and after the change (with the
  // objects drawn from them), widened by 50 pixels; everything when the
  // index had to be rebuilt. Returns the area drawn again.
  QRect RedrawObjects(const std::vector<std::pair<int, TObject*>>& objects);
  // Draws the background, the backdrop image and every object of the view
  // window on a painter set up for any device, clipped to the area.
  void DrawMap(QPainter& painter, const QRect& area);
  // Renders the backdrop picture for the current view, once per view
  // change (a redraw only copies it); false when the picture cannot be
  // read. Does nothing (and succeeds) while hidden. A picture without a
  // place is first placed by default.
  bool RedrawBackdrop();
  // The backdrop drawn: the project's, or the copy the owner set.
  const TMapBackDrop& Backdrop() const;
  // Draws a copy of the backdrop instead of the project's (the overview
  // map shows it washed out); null returns to the project's.
  void SetBackdrop(const TMapBackDrop* backdrop);
  // The pixel size of the backdrop picture (empty when it cannot be read).
  QSize PictureSize();
  // While a backdrop is aligned by dragging, its rendered image is drawn
  // shifted by this many pixels.
  QPoint BackdropShift;
  // Subcatchment outlines and links as 1-pixel lines of one colour.
  void DrawOutlines(QPainter& painter, const QColor& color);

  // The pixel rectangle an object occupies; an empty rectangle far outside
  // any window when it has no place on the map.
  QRect GetBoundingRect(int cat, int index) const;

  TMapColors Colors() const { return MapColorsFor(Options.ColorIndex); }
  // The drawing colour of a themed object of a kind with a legend index;
  // while a map query is on, matching objects are red and the rest gray.
  QColor ObjectColor(int kind, int legendIndex) const;

 private:
  void ResizeImages();
  // Loads the picture when its file changed; false when it cannot be read.
  bool LoadPicture();
  void DrawBackdropImage(QPainter& painter, const QRect& area) const;

  QImage MapImage;
  QImage BackImage;
  // The backdrop picture as loaded, kept while its file is unchanged.
  QImage Picture;
  QString PictureFile;
  QDateTime PictureStamp;
  std::unique_ptr<TMapBackDrop> OwnBackdrop;
};

// The colour of the objects a map query finds.
inline const QColor QUERY_COLOR{255, 0, 0};

// The rain gage symbol, drawn on the given background.
QImage GageGlyph(const QColor& back);

}  // namespace nimb
