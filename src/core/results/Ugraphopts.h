// The default look of every new chart (one program-wide record that the
// program settings file keeps, section "Graph"), and the preference for
// elapsed time on the time axis of new result views.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace nimb {

class TIniFile;

// A colour as 0x00BBGGRR, or 0xFF000000 plus the index of a system colour.
using TColorCode = std::int32_t;
// The system's button-face colour (system colour 15).
constexpr TColorCode SYSCOLOR_BTNFACE = static_cast<TColorCode>(0xFF00000Fu);

constexpr bool IsSystemColor(TColorCode color) { return (static_cast<std::uint32_t>(color) >> 24) == 0xFFu; }

enum TLegendPosition : int { lpLeft = 0, lpRight = 1, lpTop = 2, lpBottom = 3 };

// Six series styles: entry i styles the i-th series of a chart; the last
// one is also the style of measured data.
constexpr int MAXSERIESSTYLES = 6;
constexpr int OBSERVEDSTYLE = 5;

struct TSeriesStyle {
  bool LineVisible = true;
  int LineStyle = 0;  // solid, dash, dot, dash-dot, dash-dot-dot
  TColorCode LineColor = 0x0000FF;
  int LineWidth = 2;
  bool PointVisible = false;
  int PointStyle = 0;  // rectangle, circle, triangle, down triangle, cross,
                       // diagonal cross, star, diamond, small dot
  TColorCode PointColor = 0x0000FF;
  int PointSize = 3;
};

// The built-in style of series entry i (0..5).
TSeriesStyle DefaultSeriesStyle(int i);
std::array<TSeriesStyle, MAXSERIESSTYLES> DefaultSeriesStyles();

struct TGraphOptions {
  bool View3D = false;
  int Percent3D = 25;
  TColorCode PanelColor = SYSCOLOR_BTNFACE;
  TColorCode BackColor = 0xFFFFFF;
  int LegendPosition = lpTop;
  TColorCode LegendColor = 0xFFFFFF;
  int LegendWidth = 60;
  bool LegendFramed = true;
  bool LegendVisible = false;
  int XAxisGrid = 2;  // grid lines shown when above 0
  int YAxisGrid = 2;
  std::array<TSeriesStyle, MAXSERIESSTYLES> Series = DefaultSeriesStyles();
  TColorCode TitleFontColor = 0xFF0000;
  std::string TitleFontName = "Arial";
  int TitleFontSize = 12;
  bool TitleFontBold = true;
  bool TitleFontItalic = false;
  std::string AxisFontName = "Arial";
  int AxisFontSize = 8;
  bool AxisFontBold = false;
  bool AxisFontItalic = false;
  TColorCode AreaFillColor = 0x0000FF;
  int AreaFillStyle = 0;  // solid
  bool LabelsVisible = true;
  bool LabelsTransparent = false;
  bool LabelsArrows = false;
  TColorCode LabelsBackColor = 0x00FFFF;
  // Label format of date axes; empty: chosen from the span shown. Kept per
  // project.
  std::string DateTimeFormat;
};

inline TGraphOptions GraphOptions;

// Result views show elapsed time rather than dates unless the user says so.
inline bool RptElapsedTime = true;

// Restores the built-in graph options and the elapsed-time preference.
void ResetGraphOptions();

// The "Graph" section of a project settings file: the project's own date
// format of graphs.
void WriteProjectGraphSettings(TIniFile& ini);
void ReadProjectGraphSettings(const TIniFile& ini);

}  // namespace nimb
