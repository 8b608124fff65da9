/*
 * Reads and writes the program-wide settings through a TIniFile: the "Graph" section from
 * GraphOptions, the profile settings, the "Directories", "Preferences" and "MRU" sections, and the
 * display precision. The Graph keys are listed once in VisitGraphKeys. The write and read
 * functions pass it a generic lambda that picks the TIniFile call by the field's type, so both
 * sides handle the same keys. Reading takes each field's current value as its default.
 * KeepGraphInRange and the folder and undo-level checks then replace the values that cannot be
 * used.
 */
#include "settings/Uprogini.h"

#include <algorithm>
#include <type_traits>
#include <utility>

#include "model/Uglobals.h"
#include "model/Uprefs.h"
#include "model/Utext.h"
#include "model/Uutils.h"
#include "results/Ugraphopts.h"
#include "results/Uprofileopts.h"
#include "results/Uviewvars.h"
#include "settings/Uinifile.h"

namespace nimb {

namespace {

const std::string GRAPH = "Graph";
const std::string PREFERENCES = "Preferences";
const std::string DIRECTORIES = "Directories";
const std::string MRU = "MRU";

// Calls f(key, field) for every key of the "Graph" section, so that reading
// and writing share one list (G is TGraphOptions, const when writing).
template <class G, class F>
void VisitGraphKeys(G& g, F&& f) {
  f("View3D", g.View3D);
  f("Percent3D", g.Percent3D);
  f("PanelColor", g.PanelColor);
  f("BackColor", g.BackColor);
  f("LegendPosition", g.LegendPosition);
  f("LegendColor", g.LegendColor);
  f("LegendWidth", g.LegendWidth);
  f("LegendFramed", g.LegendFramed);
  f("LegendVisible", g.LegendVisible);
  f("X-AxisGrid", g.XAxisGrid);
  f("Y-AxisGrid", g.YAxisGrid);
  // Each series style gets its own keys with its index appended, e.g. "LineColor0" and
  // "LineColor1".
  for (int n = 0; n < MAXSERIESSTYLES; ++n) {
    auto& s = g.Series[n];
    std::string i = IntToStr(n);
    f("LineVisible" + i, s.LineVisible);
    f("LineStyle" + i, s.LineStyle);
    f("LineColor" + i, s.LineColor);
    f("LineWidth" + i, s.LineWidth);
    f("PointVisible" + i, s.PointVisible);
    f("PointStyle" + i, s.PointStyle);
    f("PointColor" + i, s.PointColor);
    f("PointSize" + i, s.PointSize);
  }
  f("TitleFontColor", g.TitleFontColor);
  f("TitleFontName", g.TitleFontName);
  f("TitleFontSize", g.TitleFontSize);
  f("TitleFontBold", g.TitleFontBold);
  f("TitleFontItalic", g.TitleFontItalic);
  f("AxisFontName", g.AxisFontName);
  f("AxisFontSize", g.AxisFontSize);
  f("AxisFontBold", g.AxisFontBold);
  f("AxisFontItalic", g.AxisFontItalic);
  f("AreaFillColor", g.AreaFillColor);
  f("AreaFillStyle", g.AreaFillStyle);
  f("LabelsVisible", g.LabelsVisible);
  f("LabelsTransparent", g.LabelsTransparent);
  f("LabelsArrows", g.LabelsArrows);
  f("LabelsBackColor", g.LabelsBackColor);
}

// A hand-edited file may hold values out of range: each takes its default
// rather than the nearest value in range, and a series style that draws
// neither line nor points takes the default visibility of its entry.
void KeepGraphInRange(TGraphOptions& g) {
  // Default-constructed options supply the fallback for whole-chart fields. Series fields fall
  // back to DefaultSeriesStyle of their own index instead, since each index has its own defaults.
  const TGraphOptions defaults;
  auto keep = [](auto& value, const auto& fallback, bool inRange) {
    if (!inRange) value = fallback;
  };
  // A Percent3D of 150, for example, becomes the default Percent3D and not 100.
  keep(g.Percent3D, defaults.Percent3D, g.Percent3D >= 0 && g.Percent3D <= 100);
  keep(g.LegendPosition, defaults.LegendPosition, g.LegendPosition >= lpLeft && g.LegendPosition <= lpBottom);
  keep(g.LegendWidth, defaults.LegendWidth, g.LegendWidth >= 1);
  for (int i = 0; i < MAXSERIESSTYLES; ++i) {
    TSeriesStyle& s = g.Series[i];
    const TSeriesStyle d = DefaultSeriesStyle(i);
    keep(s.LineStyle, d.LineStyle, s.LineStyle >= 0 && s.LineStyle <= 4);
    keep(s.LineWidth, d.LineWidth, s.LineWidth >= 1);
    keep(s.PointStyle, d.PointStyle, s.PointStyle >= 0 && s.PointStyle <= 8);
    keep(s.PointSize, d.PointSize, s.PointSize >= 1);
    // A series that would be invisible gets both visibility flags of its default style back.
    if (!s.LineVisible && !s.PointVisible) {
      s.LineVisible = d.LineVisible;
      s.PointVisible = d.PointVisible;
    }
  }
  keep(g.TitleFontSize, defaults.TitleFontSize, g.TitleFontSize >= 1);
  keep(g.AxisFontSize, defaults.AxisFontSize, g.AxisFontSize >= 1);
}

// A key of the "Preferences" section tied to the global flag it stores; one table drives both the
// read and the write loops.
struct TPreference {
  const char* Key;
  bool* Value;
};

const TPreference Preferences[] = {
    {"LargeFonts", &LargeFonts},
    {"BoldFonts", &BoldFonts},
    {"Blinking", &Blinking},
    {"FlyOvers", &FlyOvers},
    {"AutoBackup", &AutoBackup},
    {"AutoSave", &AutoSave},
    {"Blinking", &Blinking},
    {"ConfirmDelete", &ConfirmDelete},
    {"FlyOvers", &FlyOvers},
    {"RptElapsedTime", &RptElapsedTime},
    {"TabDelimited", &TabDelimited},
};

}  // namespace

// IncludeTrailingDelimiter puts a separator between the folder and the file name when the folder
// lacks one.
std::string ProgramSettingsFileName() { return IncludeTrailingDelimiter(SettingsFolder) + SettingsFileName; }

void WriteProgramSettings(TIniFile& ini) {
  VisitGraphKeys(std::as_const(GraphOptions), [&](const std::string& key, const auto& field) {
    using T = std::decay_t<decltype(field)>;
    // Bool fields are written as "1" or "0" and string fields as text. Every other field type
    // (colors, sizes, styles, positions) is written as an integer.
    if constexpr (std::is_same_v<T, bool>)
      ini.WriteBool(GRAPH, key, field);
    else if constexpr (std::is_same_v<T, std::string>)
      ini.WriteString(GRAPH, key, field);
    else
      ini.WriteInteger(GRAPH, key, field);
  });
  WriteProfileSettings(ini);
  ini.WriteString(DIRECTORIES, "DataDir", ProjectFolder);
  ini.WriteString(DIRECTORIES, "TempDir", TempFolder);
  for (const TPreference& p : Preferences) ini.WriteBool(PREFERENCES, p.Key, *p.Value);
  ini.WriteInteger(PREFERENCES, "UndoLevels", UndoLevels);
  // Recent files use the keys "0" to MAXRECENTFILES-1, and empty entries are written too.
  for (int k = 0; k < MAXRECENTFILES; ++k) ini.WriteString(MRU, IntToStr(k), RecentFiles[k]);
  WriteDisplayPrecision(ini);
}

void ReadProgramSettings(const TIniFile& ini) {
  // GraphOptions itself is visited, so each field is overwritten in place by its read value, or by
  // itself when the key is missing.
  VisitGraphKeys(GraphOptions, [&](const std::string& key, auto& field) {
    using T = std::decay_t<decltype(field)>;
    if constexpr (std::is_same_v<T, bool>)
      field = ini.ReadBool(GRAPH, key, field);
    else if constexpr (std::is_same_v<T, std::string>)
      field = ini.ReadString(GRAPH, key, field);
    else
      field = ini.ReadInteger(GRAPH, key, field);
  });
  // The range checks run only after every Graph key has been read.
  KeepGraphInRange(GraphOptions);
  ReadProfileSettings(ini);
  std::string dataDir = ini.ReadString(DIRECTORIES, "DataDir", ProjectFolder);
  // A data folder that no longer exists leaves the current one in place.
  if (!dataDir.empty() && DirectoryExists(dataDir)) ProjectFolder = dataDir;
  std::string tempDir = ini.ReadString(DIRECTORIES, "TempDir", TempFolder);
  // The temp folder is stored with a trailing delimiter, while the data folder is kept exactly as
  // read.
  if (!tempDir.empty() && DirectoryExists(tempDir)) TempFolder = IncludeTrailingDelimiter(tempDir);
  for (const TPreference& p : Preferences) *p.Value = ini.ReadBool(PREFERENCES, p.Key, *p.Value);
  UndoLevels = ini.ReadInteger(PREFERENCES, "UndoLevels", UndoLevels);
  // An out-of-range count goes to DEFAULT_UNDO_LEVELS, not to the value held before or to the
  // nearest bound; for example, 0 becomes the default.
  if (UndoLevels < 1 || UndoLevels > MAX_UNDO_LEVELS) UndoLevels = DEFAULT_UNDO_LEVELS;
  for (int k = 0; k < MAXRECENTFILES; ++k) RecentFiles[k] = ini.ReadString(MRU, IntToStr(k), RecentFiles[k]);
  ReadDisplayPrecision(ini);
}

}  // namespace nimb
