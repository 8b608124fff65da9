/*
 * Turns the map window's picture into clipboard data or files, and carries out the export dialog's
 * choices. Picture bytes come from the picture functions and reach disk through SaveBytes.
 * SaveBytes writes through QSaveFile, so a failed save does not replace an existing file, and it
 * shows an error message. DXF export takes a style built from the map's options, theme colours and
 * scale.
 */
#include "map/Umapexport.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFont>
#include <QFontMetrics>
#include <QMimeData>
#include <QPainter>
#include <QSaveFile>

#include "map/Dmapexp.h"
#include "map/Fmap.h"
#include "map/Umappicture.h"
#include "mapexport/Umapfile.h"
#include "model/Uglobals.h"
#include "model/Umessages.h"
#include "printing/Uemfpaint.h"
#include "results/Ugraph.h"

namespace nimb {

namespace {

bool SaveBytes(const QByteArray& bytes, const QString& fileName) {
  QSaveFile file(fileName);
  // The test stops at the first failure: a failed open skips the write, and a short write skips
  // the commit, so the target file is only replaced after a full write.
  const bool ok = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
  if (!ok) ShowErrorMessage("No se ha podido guardar el archivo " + fileName.toStdString() + ".");
  return ok;
}

}  // namespace

TDxfStyle MapDxfStyle(TMapForm& form, int junctions) {
  TMap& map = form.Map();
  TDxfStyle style;
  style.Options = map.Options;
  style.Colors = form.Themes().Colors;
  // For each kind, the style records whether its theme is active, so the DXF drawing uses the
  // theme colours only where the map does.
  for (int kind = 0; kind < MAP_KINDS; ++kind) style.Themed[kind] = ThemeActive(form.Themes(), kind);
  // ScaleX is passed as the world size of one pixel, so pixel-based sizes from the options can be
  // turned into drawing units.
  style.WorldPerPixel = map.View.ScaleX;
  style.Junctions = junctions;
  style.ResultsShown = ResultsAvailable;
  // A label's height is measured with its own font on the default screen device.
  style.LabelPixelHeight = [](const TMapLabel& label) {
    QFont font(QString::fromStdString(label.FontName), label.FontSize);
    font.setBold(label.FontBold);
    font.setItalic(label.FontItalic);
    return static_cast<double>(QFontMetrics(font).height());
  };
  return style;
}

QByteArray MapPictureEmf(TMapForm& form, bool whiteBackground) {
  const TPixelRect& w = form.Map().View.Window();
  // The metafile is at least 1x1 even for an empty window.
  return PaintToEmf(QSize(std::max(1, w.Width()), std::max(1, w.Height())),
                    [&](QPainter& painter) { PaintMapPicture(form, painter, whiteBackground); });
}

bool CopyMap(TMapForm& form, int format, const QString& fileName) {
  // The map has no text form, so a text format returns false without any message.
  if (format == cfText) return false;
  if (fileName.isEmpty()) {
    if (format == cfBitmap) {
      QApplication::clipboard()->setImage(MapPictureImage(form));
    } else {
      // Both metafile and SVG formats go to the clipboard as an SVG drawing plus a bitmap, and the
      // clipboard takes ownership of the mime data.
      auto* data = new QMimeData;
      data->setData(QStringLiteral("image/svg+xml"), MapPictureSvg(form, false));
      data->setImageData(MapPictureImage(form));
      QApplication::clipboard()->setMimeData(data);
    }
    return true;
  }
  switch (format) {
    case cfBitmap: {
      QBuffer buffer;
      buffer.open(QIODevice::WriteOnly);
      // The extension test ignores case: "map.PNG" is written as PNG, and any other name, for
      // example "map.jpg", gets BMP bytes.
      const char* kind = fileName.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive) ? "PNG" : "BMP";
      MapPictureImage(form).save(&buffer, kind);
      return SaveBytes(buffer.data(), fileName);
    }
    case cfMetafile: return SaveBytes(MapPictureEmf(form, false), fileName);
    // Every other format, SVG included, is written as an SVG drawing.
    default: return SaveBytes(MapPictureSvg(form, false), fileName);
  }
}

bool ExportMap(TMapForm& form, int kind, int junctions, const QString& fileName) {
  switch (kind) {
    case mxText: return ExportMapFile(form.Project(), fileName.toStdString());
    case mxMetafile: return SaveBytes(MapPictureEmf(form, false), fileName);
    case mxSvg: return SaveBytes(MapPictureSvg(form, false), fileName);
    case mxDxf:
      // A drawing that cannot be written is told, like the other kinds.
      if (ExportDxf(form.Project(), MapDxfStyle(form, junctions), fileName.toStdString())) return true;
      ShowErrorMessage("No se ha podido guardar el archivo " + fileName.toStdString() + ".");
      return false;
    // Any unknown export kind fails silently.
    default: return false;
  }
}

}  // namespace nimb
