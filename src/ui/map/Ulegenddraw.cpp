/*
 * Builds a theme legend's content from the project's theme settings and paints it on any painter.
 * LegendLookOf gathers the kind word, variable name, units, breaks, colours and decimals into a
 * TLegendLook. DrawLegend lays that out from the rectangle's top-left corner, using the legend
 * font's line height t and half of it, h, for every spacing.
 */
#include "map/Ulegenddraw.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "map/Umaptheme.h"
#include "results/Uviewvars.h"

namespace nimb {

namespace {
const char* const KindWords[] = {"Subcuenca", "Nudo", "Línea"};

}  // namespace

TLegendLook LegendLookOf(const TProject& project, const TMapThemes& themes, int kind, const QColor& back,
                         bool bold) {
  TLegendLook look;
  const int v = themes.ViewVar[kind];
  // The clamp keeps any kind inside the three words: a negative kind gets the first word and any
  // kind above 2 gets the last.
  look.KindWord = QString::fromUtf8(KindWords[std::clamp(kind, 0, 2)]);
  look.VarName = QString::fromStdString(ViewVarName(project, kind, v));
  look.Units = QString::fromStdString(ViewVarUnits(project, kind, v));
  look.Legend = themes.Legend(kind);
  look.Colors = themes.Colors[kind];
  look.Decimals = ViewVarDecimals(kind, v);
  look.Framed = themes.Framed[kind];
  look.Back = back;
  look.Bold = bold;
  return look;
}

void DrawLegend(QPainter& painter, const QRect& rect, const TLegendLook& look) {
  painter.save();
  const QFont font = LegendFont(look.Bold);
  painter.setFont(font);
  const QFontMetrics fm(font, painter.device());
  const int t = fm.height();
  const int h = t / 2;
  // Ink is white only when the background is exactly black; every other background gets black text
  // and a black frame.
  const QColor ink = look.Back == QColor(Qt::black) ? QColor(Qt::white) : QColor(Qt::black);

  painter.fillRect(rect, look.Back);
  if (look.Framed) {
    painter.setPen(ink);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
  }
  painter.setPen(ink);
  const int left = rect.left();
  const int top = rect.top();
  auto text = [&](int x, int y, const QString& s) { painter.drawText(x, y + fm.ascent(), s); };
  text(left + 3 * h, top + h / 2, look.KindWord);
  text(left + 3 * h, top + h / 2 + t, look.VarName);

  // With n intervals the legend draws n+1 colour boxes, each h+t-1 pixels below the last, and n
  // break labels that straddle the borders between boxes. For example, with t=14 and h=7 the first
  // box starts at top+24 and its lower border is at top+44, while the first label spans top+38 to
  // top+52.
  const int n = std::clamp(look.Legend.Nintervals, 0, MAXINTERVALS);
  int boxTop = top + h / 2 + t + h;
  painter.setPen(Qt::black);
  for (int i = 0; i <= n; ++i) {
    painter.setBrush(QColor::fromRgb(look.Colors[i]));
    painter.drawRect(left + h, boxTop, h - 1, h + t - 1);
    boxTop += h + t - 1;
  }
  painter.setPen(ink);
  int labelTop = top + 2 * t + h + h / 2;
  for (int i = 0; i < n; ++i) {
    text(left + 3 * h, labelTop, QString::fromStdString(FormatViewValue(look.Legend.Intervals[i], look.Decimals)));
    labelTop += h + t - 1;
  }
  text(left + 3 * h, labelTop, look.Units);
  painter.restore();
}

QFont LegendFont(bool bold) {
  QFont font(QStringLiteral("Arial"));
  font.setPointSize(8);
  font.setBold(bold);
  return font;
}

int LegendBoxHeight(bool bold) {
  const int t = QFontMetrics(LegendFont(bold)).height();
  // The height is two title lines plus six steps of one and a half lines. With t=14 that gives 28
  // + 6*21 = 154 pixels.
  return 2 * t + 6 * (3 * t / 2);
}

}  // namespace nimb
