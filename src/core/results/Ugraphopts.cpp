/*
 * Builds the built-in series styles, restores the program-wide graph options, and moves only the
 * project's date-axis format to and from the "Graph" section of a settings file.
 */
#include "results/Ugraphopts.h"

#include "settings/Uinifile.h"

namespace nimb {

namespace {

// Red, green, fuchsia, blue, gray and lime.
constexpr std::array<TColorCode, MAXSERIESSTYLES> SeriesColors = {0x0000FF, 0x008000, 0xFF00FF,
                                                                  0xFF0000, 0x808080, 0x00FF00};

}  // namespace

TSeriesStyle DefaultSeriesStyle(int i) {
  TSeriesStyle style;
  // The observed-data entry (5) shows points without a line; every other entry shows a line
  // without points.
  bool observed = i == OBSERVEDSTYLE;
  style.LineVisible = !observed;
  style.PointVisible = observed;
  // An i outside 0..5 keeps the struct's default red for line and points.
  if (i >= 0 && i < MAXSERIESSTYLES) style.LineColor = style.PointColor = SeriesColors[i];
  return style;
}

std::array<TSeriesStyle, MAXSERIESSTYLES> DefaultSeriesStyles() {
  std::array<TSeriesStyle, MAXSERIESSTYLES> styles;
  for (int i = 0; i < MAXSERIESSTYLES; ++i) styles[i] = DefaultSeriesStyle(i);
  return styles;
}

void ResetGraphOptions() {
  GraphOptions = TGraphOptions{};
  RptElapsedTime = true;
}

void WriteProjectGraphSettings(TIniFile& ini) { ini.WriteString("Graph", "DateTimeFormat", GraphOptions.DateTimeFormat); }

void ReadProjectGraphSettings(const TIniFile& ini) {
  GraphOptions.DateTimeFormat = ini.ReadString("Graph", "DateTimeFormat", GraphOptions.DateTimeFormat);
}

}  // namespace nimb
