/*
 * Writes and reads the map's part of a settings file in three sections: display options, backdrop
 * flags and legends. Boolean and integer options go through two tables of key and member pointer,
 * so writing and reading use the same keys and stay in step. On reading, integer options and
 * legend colours are checked against fixed ranges and fall back to defaults. Legend limits are
 * written as comma-separated shortest floats and parsed back word by word. Legend places are
 * applied only when every box's place reads back valid.
 */
#include "map/Umapsettings.h"

#include <charconv>
#include <cmath>

#include "map/Umapdims.h"
#include "map/Umapoptions.h"
#include "map/Umaptheme.h"
#include "model/Urecords.h"
#include "model/Utext.h"
#include "settings/Uinifile.h"

namespace nimb {

namespace {

const std::string MAP = "Map";
const std::string BACKDROP = "Backdrop";
const std::string LEGENDS = "Legends";

// Pairs a settings key with the member of TMapOptions it stores, so one loop handles every flag in
// both directions.
struct TBoolOption {
  const char* Key;
  bool TMapOptions::*Field;
};

const TBoolOption BoolOptions[] = {
    {"ShowGageIDs", &TMapOptions::ShowGageIDs},
    {"ShowSubcatchIDs", &TMapOptions::ShowSubcatchIDs},
    {"ShowSubcatchValues", &TMapOptions::ShowSubcatchValues},
    {"ShowSubcatchLinks", &TMapOptions::ShowSubcatchLinks},
    {"ShowNodeIDs", &TMapOptions::ShowNodeIDs},
    {"ShowNodeValues", &TMapOptions::ShowNodeValues},
    {"ShowNodesBySize", &TMapOptions::ShowNodesBySize},
    {"ShowNodeBorder", &TMapOptions::ShowNodeBorder},
    {"ShowLinkIDs", &TMapOptions::ShowLinkIDs},
    {"ShowLinkValues", &TMapOptions::ShowLinkValues},
    {"ShowLinksBySize", &TMapOptions::ShowLinksBySize},
    {"ShowLinkBorder", &TMapOptions::ShowLinkBorder},
    {"ShowGages", &TMapOptions::ShowGages},
    {"ShowSubcatchs", &TMapOptions::ShowSubcatchs},
    {"ShowNodes", &TMapOptions::ShowNodes},
    {"ShowLinks", &TMapOptions::ShowLinks},
    {"ShowNodeSymbols", &TMapOptions::ShowNodeSymbols},
    {"ShowLinkSymbols", &TMapOptions::ShowLinkSymbols},
    {"ShowLabels", &TMapOptions::ShowLabels},
    {"LabelsTranspar", &TMapOptions::LabelsTranspar},
    {"NotationTranspar", &TMapOptions::NotationTranspar},
};

// The ranges the map options dialog allows (the arrow size down to 1, which
// takes in its default of 2).
struct TIntOption {
  const char* Key;
  int TMapOptions::*Field;
  int Min;
  int Max;
};

constexpr int MAX_ZOOM = 10000;
// Each entry's Min and Max are the inclusive range that ValidOption accepts on reading; writing
// stores the value unchecked.
const TIntOption IntOptions[] = {
    {"SubcatchFillStyle", &TMapOptions::SubcatchFillStyle, fsSolid, fsCrossHatch},
    {"SubcatchLineSize", &TMapOptions::SubcatchLineSize, 0, 5},
    {"SubcatchSnapTol", &TMapOptions::SubcatchSnapTol, 0, MAX_ZOOM},
    {"SubcatchSize", &TMapOptions::SubcatchSize, 1, 20},
    {"NodeSize", &TMapOptions::NodeSize, 1, 9},
    {"LinkSize", &TMapOptions::LinkSize, 1, 9},
    {"NotationSize", &TMapOptions::NotationSize, 4, 16},
    {"ArrowStyle", &TMapOptions::ArrowStyle, asNone, asFancy},
    {"ArrowSize", &TMapOptions::ArrowSize, 1, 20},
    {"ColorIndex", &TMapOptions::ColorIndex, 1, 8},
    {"NotationZoom", &TMapOptions::NotationZoom, 100, MAX_ZOOM},
    {"LabelZoom", &TMapOptions::LabelZoom, 100, MAX_ZOOM},
    {"SymbolZoom", &TMapOptions::SymbolZoom, 100, MAX_ZOOM},
    {"ArrowZoom", &TMapOptions::ArrowZoom, 100, MAX_ZOOM},
};

// A value passes when it lies inside the entry's inclusive range; the fill style must also equal
// one of the four named styles.
bool ValidOption(const TIntOption& o, int value) {
  if (value < o.Min || value > o.Max) return false;
  // Only four fill patterns exist.
  if (o.Field == &TMapOptions::SubcatchFillStyle)
    return value == fsSolid || value == fsNone || value == fsDiagonal || value == fsCrossHatch;
  return true;
}

// Indexed by kind; the settings keys and legend counts for each kind come from these arrays, and
// PlaceKeys has one more entry, for the time legend box.
const char* const KindNames[MAP_KINDS] = {"Subcatch", "Node", "Link"};
const char* const PlaceKeys[LEGEND_BOX_COUNT] = {"SubcatchPlace", "NodePlace", "LinkPlace", "TimePlace"};
constexpr int LegendCounts[MAP_KINDS] = {SUBCATCH_LEGENDS, NODE_LEGENDS, LINK_LEGENDS};

// Colours are kept in the file as 0x00BBGGRR.
int ColorToFile(TColor color) {
  // Swaps the low and high bytes and keeps the middle one, so 0x00112233 becomes 0x00332211; the
  // swap undoes itself, which is why ColorFromFile is the same call.
  return static_cast<int>(((color & 0xFFu) << 16) | (color & 0xFF00u) | ((color >> 16) & 0xFFu));
}
TColor ColorFromFile(int value) { return ColorToFile(static_cast<TColor>(value)); }

// The shortest text that reads back as the same single-precision number.
std::string FloatText(float value) {
  char buf[32];
  // std::to_chars without a format gives the shortest text that parses back to the same float,
  // e.g. 0.1f writes as 0.1; on error the text is 0.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

std::string LegendText(const TMapLegend& legend) {
  std::string text;
  // Each limit is followed by a comma, so limits 1.5 and 10 give 1.5,10, and ReadLegendText drops
  // the empty word after the last comma.
  for (int i = 0; i < legend.Nintervals && i < MAXINTERVALS; ++i) text += FloatText(legend.Intervals[i]) + ",";
  return text;
}

// The limits of a legend from its text: the numbers in order, at most
// `limit` of them; a word that is not a number keeps that limit as it was.
// The legend has as many limits as the text gives, so that a legend edited
// down to fewer limits comes back as it was saved.
void ReadLegendText(const std::string& text, int limit, TMapLegend& legend) {
  std::vector<std::string> words;
  std::string word;
  // The appended comma flushes the final word, and a run of separators yields no empty words.
  for (char c : text + ",") {
    if (c == ',' || c == ' ' || c == '\t') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  if (words.empty()) return;
  TMapLegend read = legend;
  const int n = std::min(static_cast<int>(words.size()), limit);
  for (int i = 0; i < n; ++i) {
    // A word that does not parse, or parses to infinity or NaN, leaves the limit already in the
    // legend at that position.
    double value = 0.0;
    if (ParseDouble(words[i], value) && std::isfinite(value)) read.Intervals[i] = static_cast<float>(value);
  }
  read.Nintervals = n;
  // A limit that was not in use and did not convert ends the legend there.
  for (int i = 0; i < n; ++i)
    if (read.Intervals[i] == static_cast<float>(MISSING)) read.Nintervals = std::min(read.Nintervals, i);
  // Example: the text 2,abc,8 over a legend whose second limit is MISSING gives 2, MISSING, 8, so
  // the count drops from 3 to 1 and the 8 is cleared with the rest of the tail.
  for (int i = read.Nintervals; i < MAXINTERVALS; ++i) read.Intervals[i] = static_cast<float>(MISSING);
  // When the first limit is unusable the legend is left as it was, so the file never leaves a
  // legend with zero limits.
  if (read.Nintervals > 0) legend = read;
}

void WriteLegends(TIniFile& ini, const TMapThemes& themes) {
  // The count is written so that ReadLegends can cap how many limits it takes from each legend
  // text.
  ini.WriteInteger(LEGENDS, "NumIntervals", MAXINTERVALS);
  for (int kind = 0; kind < MAP_KINDS; ++kind) {
    const std::string name = KindNames[kind];
    for (int i = 0; i < MAXLEGENDCOLORS; ++i)
      ini.WriteInteger(LEGENDS, "Map" + name + "Color" + IntToStr(i), ColorToFile(themes.Colors[kind][i]));
    // Legends start at variable 1 because variable 0 means no theme.
    for (int v = 1; v < LegendCounts[kind]; ++v)
      ini.WriteString(LEGENDS, name + "Legend" + IntToStr(v), LegendText(themes.Legends.For(kind, v)));
    ini.WriteBool(LEGENDS, name + "Framed", themes.Framed[kind]);
  }
  for (int box = 0; box < LEGEND_BOX_COUNT; ++box) {
    // With no places set, any place keys already in the file are removed, so a later read keeps
    // the default places.
    if (!themes.PlacesSet) {
      ini.DeleteKey(LEGENDS, PlaceKeys[box]);
      continue;
    }
    const TLegendPlace& place = themes.Places[box];
    ini.WriteString(LEGENDS, PlaceKeys[box], FormatGeneral(place.X, 9) + "," + FormatGeneral(place.Y, 9));
  }
}

// A place is two fractions of the map window, each from 0 to 1.
bool ReadPlace(const std::string& text, TLegendPlace& place) {
  const std::vector<std::string> parts = SplitText(text, ',');
  double x = 0.0, y = 0.0;
  // The text must be exactly two numbers separated by a single comma.
  if (parts.size() != 2 || !ParseDouble(parts[0], x) || !ParseDouble(parts[1], y)) return false;
  // The test is written negated so that a NaN coordinate, which fails every comparison, is
  // rejected too.
  if (!(x >= 0.0 && x <= 1.0 && y >= 0.0 && y <= 1.0)) return false;
  place = {x, y};
  return true;
}

void ReadLegends(const TIniFile& ini, TMapThemes& themes) {
  // A count that is missing from the file or lies outside 1 to MAXINTERVALS reads as MAXINTERVALS.
  int limit = ini.ReadInteger(LEGENDS, "NumIntervals", MAXINTERVALS);
  if (limit < 1 || limit > MAXINTERVALS) limit = MAXINTERVALS;
  for (int kind = 0; kind < MAP_KINDS; ++kind) {
    const std::string name = KindNames[kind];
    for (int i = 0; i < MAXLEGENDCOLORS; ++i) {
      const std::string key = "Map" + name + "Color" + IntToStr(i);
      // A colour absent from the file keeps its current value; one present but outside 0 to
      // 0xFFFFFF takes the default colour of that index.
      if (!ini.ValueExists(LEGENDS, key)) continue;
      const int value = ini.ReadInteger(LEGENDS, key, -1);
      themes.Colors[kind][i] = value >= 0 && value <= 0xFFFFFF ? ColorFromFile(value) : DefaultLegendColors[i];
    }
    for (int v = 1; v < LegendCounts[kind]; ++v)
      ReadLegendText(ini.ReadString(LEGENDS, name + "Legend" + IntToStr(v), ""), limit, themes.Legends.For(kind, v));
    themes.Framed[kind] = ini.ReadBool(LEGENDS, name + "Framed", themes.Framed[kind]);
  }
  TLegendPlaces places = themes.Places;
  bool all = true;
  for (int box = 0; box < LEGEND_BOX_COUNT; ++box)
    all = ReadPlace(ini.ReadString(LEGENDS, PlaceKeys[box], ""), places[box]) && all;
  if (all) {
    themes.Places = places;
    themes.PlacesSet = true;
  }
}

}  // namespace

void WriteMapSettings(TIniFile& ini, const TMapOptions& options, const TMapThemes& themes,
                      const TMapBackDrop& backdrop) {
  for (const TBoolOption& o : BoolOptions) ini.WriteBool(MAP, o.Key, options.*o.Field);
  for (const TIntOption& o : IntOptions) ini.WriteInteger(MAP, o.Key, options.*o.Field);
  ini.WriteBool(BACKDROP, "Visible", backdrop.Visible);
  ini.WriteBool(BACKDROP, "Watermark", backdrop.Watermark);
  WriteLegends(ini, themes);
}

void ReadMapSettings(const TIniFile& ini, TMapOptions& options, TMapThemes& themes, TMapBackDrop& backdrop) {
  // A default-constructed options set supplies the value for any integer option whose stored value
  // fails ValidOption.
  const TMapOptions defaults;
  for (const TBoolOption& o : BoolOptions) options.*o.Field = ini.ReadBool(MAP, o.Key, options.*o.Field);
  for (const TIntOption& o : IntOptions) {
    // A missing key reads back as the current value, which is then checked like any other value; a
    // flag absent from the file keeps its current value.
    const int value = ini.ReadInteger(MAP, o.Key, options.*o.Field);
    options.*o.Field = ValidOption(o, value) ? value : defaults.*o.Field;
  }
  backdrop.Visible = ini.ReadBool(BACKDROP, "Visible", backdrop.Visible);
  backdrop.Watermark = ini.ReadBool(BACKDROP, "Watermark", backdrop.Watermark);
  ReadLegends(ini, themes);
}

}  // namespace nimb
