// Drawing of a theme legend: the object kind and variable, one colour box
// per interval and the break values beside the borders between them, on
// any painter (the legend boxes of the map window, printing, export).
#pragma once

#include <QColor>
#include <QRect>
#include <QString>

#include "map/Ulegend.h"

class QPainter;
class QFont;

namespace nimb {

class TProject;
struct TMapThemes;

// Everything a legend shows.
struct TLegendLook {
  QString KindWord;  // "Subcuenca", "Nudo", "Línea"
  QString VarName;
  QString Units;
  TMapLegend Legend;
  TLegendColors Colors = DefaultLegendColors;
  int Decimals = 2;
  bool Framed = true;
  QColor Back = Qt::white;
  bool Bold = false;  // the bold-fonts preference
};

// The legend of a kind's current theme variable.
TLegendLook LegendLookOf(const TProject& project, const TMapThemes& themes, int kind, const QColor& back, bool bold);

void DrawLegend(QPainter& painter, const QRect& rect, const TLegendLook& look);

// The font a legend is written in: Arial, 8 points, bold with the
// bold-fonts preference.
QFont LegendFont(bool bold);
// Height of a theme legend box drawn in its font on the screen: room for
// the two title lines, five colour boxes and the unit line.
int LegendBoxHeight(bool bold);
constexpr int LEGEND_BOX_WIDTH = 100;

}  // namespace nimb
