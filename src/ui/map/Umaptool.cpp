/*
 * Maps a tool code to a newly made tool object and loads the map's cursors. The fixed tool codes
 * are checked first; after that a rain gage or any node category gets the point tool, any link
 * category gets the link tool, and every other code gets the select tool.
 */
#include "map/Umaptool.h"

#include <QIcon>
#include <QPixmap>

#include "map/Umaptools.h"
#include "model/Ucategories.h"

namespace nimb {

std::unique_ptr<TMapTool> MakeMapTool(TMapForm& form, int code) {
  switch (code) {
    case mtVertex: return std::make_unique<TVertexTool>(form);
    case mtRegion: return std::make_unique<TRegionTool>(form);
    case mtPan: return std::make_unique<TPanTool>(form);
    case mtZoomIn: return std::make_unique<TZoomInTool>(form);
    case mtMeasure: return std::make_unique<TMeasureTool>(form);
    case ocSubcatch: return std::make_unique<TSubcatchTool>(form);
    case ocMapLabel: return std::make_unique<TAddLabelTool>(form);
    default: break;
  }
  if (code == ocRainGage || IsNode(code)) return std::make_unique<TAddPointTool>(form, code);
  if (IsLink(code)) return std::make_unique<TAddLinkTool>(form, code);
  return std::make_unique<TSelectTool>(form);
}

QCursor MapCursor(const char* name, int hotX, int hotY) {
  // The SVG is rendered at 32 x 32, so the hot spot is given in that grid; a name such as "pencil"
  // selects ":/images/cursor_pencil.svg".
  const QPixmap picture = QIcon(QStringLiteral(":/images/cursor_%1.svg").arg(QLatin1String(name))).pixmap(32, 32);
  return QCursor(picture, hotX, hotY);
}

}  // namespace nimb
