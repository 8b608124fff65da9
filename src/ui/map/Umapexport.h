// Writing the map window's map to a file: the text map file, the map's
// picture as an enhanced metafile or an SVG drawing, or a DXF drawing in
// the map's colours.
#pragma once

#include <QByteArray>
#include <QString>

#include "mapexport/Udxf.h"

namespace nimb {

class TMapForm;

// The DXF style of the map as the window shows it.
TDxfStyle MapDxfStyle(TMapForm& form, int junctions);
// The map window's picture as an enhanced metafile.
QByteArray MapPictureEmf(TMapForm& form, bool whiteBackground);
// Copies the map window's picture to the clipboard (empty file name) or
// into a file: a bitmap (BMP or PNG by the file's extension), an enhanced
// metafile, or an SVG drawing (TCopyFormat; the map has no text form). On
// the clipboard a metafile goes as an SVG drawing with a bitmap.
bool CopyMap(TMapForm& form, int format, const QString& fileName);
// Writes the kind of file chosen in the export dialog (TMapExportKind);
// false after a failure (the text map, metafile and SVG saves report it).
bool ExportMap(TMapForm& form, int kind, int junctions, const QString& fileName);

}  // namespace nimb
