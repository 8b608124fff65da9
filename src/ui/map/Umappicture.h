// The picture of the map window as it leaves the program (printing,
// export, copying): the map and every legend box shown in the window, at
// its place, drawn on any painter; as an SVG drawing or a bitmap.
#pragma once

#include <QByteArray>
#include <QImage>

class QPainter;

namespace nimb {

class TMapForm;

// Draws the map window's picture on a painter whose unit is one pixel of
// the window. With whiteBackground the map is drawn on white whatever its
// background colour.
void PaintMapPicture(TMapForm& form, QPainter& painter, bool whiteBackground);
// The picture as an SVG drawing of the window's size.
QByteArray MapPictureSvg(TMapForm& form, bool whiteBackground);
// The picture as a bitmap of the window's size.
QImage MapPictureImage(TMapForm& form);

}  // namespace nimb
