/*
 * Checks that the settings file kept beside a project carries a set of values through a write and
 * a read. That file is the project's path with .ini in place of its extension. The values cover
 * labels, object defaults, results flags, calibration files, map options, legends, colours, legend
 * places, page setup and graph format. WriteProjectSettings and ReadProjectSettings take the
 * project, a TMapLook and the project path, and they also fill globals such as InfilDefaults,
 * ResultsSaved, PageSetup and GraphOptions, so each test resets those around its steps.
 * Hand-written files show that out-of-range values fall back to defaults, how legend lists are
 * parsed, and that unknown keys survive a save.
 */
#include <gtest/gtest.h>

#include <functional>

#include <fstream>

#include "Recorder.h"
#include "map/Umapoptions.h"
#include "map/Umaptheme.h"
#include "model/Uglobals.h"
#include "model/Uproject.h"
#include "printing/Upagesetup.h"
#include "results/Ugraphopts.h"
#include "results/Uviewvars.h"
#include "settings/Uinifile.h"
#include "settings/Uprojini.h"

using namespace nimb;

namespace {

// The map's look as the map window holds it.
struct TLook {
  TMapOptions Options;
  TMapThemes Themes;
  // Ref builds the look from these two members, and the read-back checks on Options and Themes
  // depend on ReadProjectSettings changing them through it.
  TMapLook Ref() { return {Options, Themes}; }
};

// Legend slots beyond Nintervals hold this value, so comparing whole arrays against it shows that
// unused breaks were cleared.
constexpr float NO_BREAK = static_cast<float>(MISSING);

}  // namespace

TEST(ProjectSettings, LabelsDefaultsAndResultsSurviveASave) {
  // Reset first so that the globals filled later by the read can only have come from the file.
  ResetGlobals();
  std::string dir = test::ScratchFolder();
  TProject p;
  p.IdIncrement = 5;
  p.IdPrefix[ocJunction] = "P";
  p.NextIdNumber[ocJunction] = 35;
  p.DefProps[ocJunction].Values[NODE_INVERT_INDEX] = "12.5";
  p.DefProps[ocOptions].Values[INFILTRATION_INDEX] = "GREEN_AMPT";
  InfilDefaults = {"90", "10", "0.3", "", "", ""};
  ResultsSaved = true;
  ResultsOutOfDate = true;
  TLook look;
  // The settings go to plan.ini, the project path with its extension swapped.
  ASSERT_TRUE(WriteProjectSettings(p, look.Ref(), dir + "plan.inp"));

  TIniFile ini(dir + "plan.ini");
  EXPECT_EQ(ini.ReadInteger("Labels", "Increment", 0), 5);
  EXPECT_EQ(ini.ReadInteger("Labels", "Nudo_NextID", 0), 35);
  // A kind whose next number was never set is still written, with 1.
  EXPECT_EQ(ini.ReadInteger("Labels", "Pluviómetro_NextID", 0), 1);
  EXPECT_EQ(ini.ReadString("Labels", "Nudo", ""), "P");
  // With results saved but out of date, Current is written false, and the read below sets
  // ResultsOutOfDate again from the file.
  EXPECT_FALSE(ini.ReadBool("Results", "Current", true));

  // Clearing the globals again before reading proves that InfilDefaults and both results flags
  // come from plan.ini.
  ResetGlobals();
  TProject q;
  ReadProjectSettings(q, look.Ref(), dir + "plan.inp");
  EXPECT_EQ(q.IdIncrement, 5);
  EXPECT_EQ(q.IdPrefix[ocJunction], "P");
  EXPECT_EQ(q.NextIdNumber[ocJunction], 35);
  // NODE_INVERT sets the invert default of all four node kinds.
  EXPECT_EQ(q.DefProps[ocOutfall].Values[NODE_INVERT_INDEX], "12.5");
  // The default stored under DefProps[ocOptions] comes back in the project's Options.Props.
  EXPECT_EQ(q.Options.Props[INFILTRATION_INDEX], "GREEN_AMPT");
  EXPECT_EQ(InfilDefaults[2], "0.3");
  EXPECT_TRUE(ResultsSaved);
  EXPECT_TRUE(ResultsOutOfDate);

  // A project file named .ini has no settings file.
  EXPECT_TRUE(WriteProjectSettings(p, look.Ref(), dir + "raro.ini"));
  // The write still reports success but leaves no Labels key, so the -1 default is returned.
  EXPECT_EQ(TIniFile(dir + "raro.ini").ReadInteger("Labels", "Increment", -1), -1);
  ResetGlobals();
}

TEST(ProjectSettings, CalibrationFilesAreKeptByKindOfMeasurement) {
  ResetGlobals();
  std::string dir = test::ScratchFolder();
  TProject p;
  // Slots are zero-based in CalibData but one-based in the keys: slot 0 is File1 and slot 11 is
  // File12.
  p.CalibData[0].FileName = dir + "escorrentia.dat";
  p.CalibData[11].FileName = dir + "velocidades con blancos.dat";
  p.CalibData[11].Locations = {"C1"};
  ASSERT_TRUE(WriteProjectSettings(p, TLook().Ref(), dir + "calib.inp"));
  TIniFile ini(dir + "calib.ini");
  EXPECT_EQ(ini.ReadString("Calibration", "File1", ""), dir + "escorrentia.dat");
  EXPECT_EQ(ini.ReadString("Calibration", "File12", ""), dir + "velocidades con blancos.dat");
  // A slot with no file still gets its key, with an empty value.
  EXPECT_TRUE(ini.ValueExists("Calibration", "File5"));

  TProject q;
  // An old name in slot 4 shows that the read clears a slot whose key is empty rather than keeping
  // what was there.
  q.CalibData[4].FileName = "anterior.dat";
  ReadProjectSettings(q, TLook().Ref(), dir + "calib.inp");
  EXPECT_EQ(q.CalibData[0].FileName, dir + "escorrentia.dat");
  EXPECT_EQ(q.CalibData[11].FileName, dir + "velocidades con blancos.dat");
  EXPECT_EQ(q.CalibData[4].FileName, "");
  // Locations come from the files themselves, not from the settings.
  EXPECT_TRUE(q.CalibData[11].Locations.empty());
  // ClearAll empties the calibration file names as well.
  q.ClearAll();
  EXPECT_EQ(q.CalibData[0].FileName, "");
  ResetGlobals();
}

TEST(ProjectSettings, MapLookPageAndGraphFormatReadBackEqual) {
  ResetGlobals();
  ResetPageSetup();
  std::string dir = test::ScratchFolder();
  TProject p;
  TLook look;
  TMapOptions& o = look.Options;
  o.ShowNodeIDs = true;
  o.ShowSubcatchLinks = false;
  o.LabelsTranspar = false;
  o.NodeSize = 7;
  o.SubcatchFillStyle = fsCrossHatch;
  o.ArrowStyle = asFilled;
  o.ArrowSize = 12;
  o.ColorIndex = 4;
  o.LabelZoom = 400;
  TMapThemes& t = look.Themes;
  t.Legends.For(SUBCATCHMENTS, 1).Intervals = {10, 20, 30, 40};
  // A node legend edited down to two breaks.
  TMapLegend& depth = t.Legends.For(NODES, 3);
  // Only the first two breaks are live and the rest carry NO_BREAK, so the write emits just the
  // two live breaks, as checked below.
  depth.Intervals = {5, 15.5f, NO_BREAK, NO_BREAK};
  depth.Nintervals = 2;
  // Every pollutant of the links shares the last legend.
  t.Legends.For(LINKS, 12).Intervals = {0.1f, 0.2f, 0.3f, 1e6f};
  t.Colors[LINKS] = ColorRamps[8].Colors;
  t.Colors[SUBCATCHMENTS][2] = 0x123456;
  t.Framed[NODES] = false;
  t.Places = {{{0.1, 0.2}, {0.0, 0.5}, {0.25, 0.75}, {1.0, 0.0}}};
  // Places are written only while PlacesSet is true, as the last step of this test shows.
  t.PlacesSet = true;
  p.Backdrop.Visible = true;
  p.Backdrop.Watermark = true;
  PageSetup.LeftMargin = 0.75;
  PageSetup.HeaderText = "Cuenca del río";
  PageSetup.HeaderAlignment = paRight;
  PageSetup.FooterEnabled = false;
  PageSetup.PageNumbers = 2;
  PageSetup.TitleAsHeader = false;
  PageSetup.Orientation = 1;
  GraphOptions.DateTimeFormat = "dd/MM hh:mm";
  ASSERT_TRUE(WriteProjectSettings(p, look.Ref(), dir + "plan.inp"));

  TIniFile ini(dir + "plan.ini");
  EXPECT_EQ(ini.ReadString("Map", "ShowNodeIDs", ""), "1");
  EXPECT_EQ(ini.ReadString("Map", "NodeSize", ""), "7");
  EXPECT_EQ(ini.ReadString("Backdrop", "Watermark", ""), "1");
  // NumIntervals is a single key, and the node legend with Nintervals 2 is still written with just
  // its two breaks.
  EXPECT_EQ(ini.ReadString("Legends", "NumIntervals", ""), "4");
  // Each break is followed by a comma, including the last.
  EXPECT_EQ(ini.ReadString("Legends", "SubcatchLegend1", ""), "10,20,30,40,");
  EXPECT_EQ(ini.ReadString("Legends", "NodeLegend3", ""), "5,15.5,");
  // Colours as 0x00BBGGRR: blue is 16711680, the third link colour (gray) 8421504.
  EXPECT_EQ(ini.ReadString("Legends", "MapNodeColor0", ""), "16711680");
  EXPECT_EQ(ini.ReadString("Legends", "MapLinkColor2", ""), "8421504");
  // 0x123456 is written with its first and last bytes swapped, as 0x563412, which is 5649426.
  EXPECT_EQ(ini.ReadString("Legends", "MapSubcatchColor2", ""), "5649426");
  // Subcatchment legend keys run from 1 to 11 here, and index 0 gets no legend and no key.
  EXPECT_FALSE(ini.ValueExists("Legends", "SubcatchLegend0")) << "no legend for \"Ninguna\"";
  EXPECT_TRUE(ini.ValueExists("Legends", "SubcatchLegend11"));
  EXPECT_TRUE(ini.ValueExists("Legends", "LinkLegend9"));
  EXPECT_FALSE(ini.ValueExists("Legends", "LinkLegend10"));
  EXPECT_EQ(ini.ReadString("Page", "HeaderText", ""), "Cuenca del río");
  EXPECT_EQ(ini.ReadString("Page", "LeftMargin", ""), "0.75");
  EXPECT_EQ(ini.ReadString("Graph", "DateTimeFormat", ""), "dd/MM hh:mm");

  ResetGlobals();
  ResetPageSetup();
  // Cleared by hand so that the final check proves the read restored it.
  GraphOptions.DateTimeFormat.clear();
  TProject q;
  TLook back;
  ReadProjectSettings(q, back.Ref(), dir + "plan.inp");
  const TMapOptions& b = back.Options;
  EXPECT_TRUE(b.ShowNodeIDs);
  EXPECT_FALSE(b.ShowSubcatchLinks);
  EXPECT_FALSE(b.LabelsTranspar);
  EXPECT_EQ(b.NodeSize, 7);
  EXPECT_EQ(b.SubcatchFillStyle, fsCrossHatch);
  EXPECT_EQ(b.ArrowStyle, asFilled);
  EXPECT_EQ(b.ArrowSize, 12);
  EXPECT_EQ(b.ColorIndex, 4);
  EXPECT_EQ(b.LabelZoom, 400);
  // NotationZoom was never changed and reads back as 100.
  EXPECT_EQ(b.NotationZoom, 100);
  const TMapThemes& bt = back.Themes;
  EXPECT_EQ(bt.Legends.For(SUBCATCHMENTS, 1).Intervals, (std::array<float, 4>{10, 20, 30, 40}));
  EXPECT_EQ(bt.Legends.For(SUBCATCHMENTS, 1).Nintervals, 4);
  EXPECT_EQ(bt.Legends.For(NODES, 3).Nintervals, 2);
  EXPECT_EQ(bt.Legends.For(NODES, 3).Intervals, (std::array<float, 4>{5, 15.5f, NO_BREAK, NO_BREAK}));
  // For(LINKS, 12) and For(LINKS, 9) reach the same legend, so the breaks set at 12 come back at 9
  // and no LinkLegend10 key exists.
  EXPECT_EQ(bt.Legends.For(LINKS, 9).Intervals, (std::array<float, 4>{0.1f, 0.2f, 0.3f, 1e6f}));
  EXPECT_EQ(bt.Legends.For(NODES, 2).Intervals, TMapLegends().For(NODES, 2).Intervals) << "untouched legends";
  EXPECT_EQ(bt.Colors[LINKS], ColorRamps[8].Colors);
  EXPECT_EQ(bt.Colors[SUBCATCHMENTS][2], 0x123456u);
  // Node colours were never changed and match DefaultLegendColors after the read.
  EXPECT_EQ(bt.Colors[NODES], DefaultLegendColors);
  EXPECT_FALSE(bt.Framed[NODES]);
  EXPECT_TRUE(bt.Framed[LINKS]);
  ASSERT_TRUE(bt.PlacesSet);
  EXPECT_DOUBLE_EQ(bt.Places[lbLink].X, 0.25);
  EXPECT_DOUBLE_EQ(bt.Places[lbLink].Y, 0.75);
  EXPECT_TRUE(q.Backdrop.Visible);
  EXPECT_TRUE(q.Backdrop.Watermark);
  EXPECT_DOUBLE_EQ(PageSetup.LeftMargin, 0.75);
  // TopMargin was not set before the write and reads back as 1.5.
  EXPECT_DOUBLE_EQ(PageSetup.TopMargin, 1.5);
  EXPECT_EQ(PageSetup.HeaderText, "Cuenca del río");
  EXPECT_EQ(PageSetup.HeaderAlignment, paRight);
  EXPECT_FALSE(PageSetup.FooterEnabled);
  EXPECT_EQ(PageSetup.FooterText, "NIMB 5 vE");
  EXPECT_EQ(PageSetup.PageNumbers, 2);
  EXPECT_FALSE(PageSetup.TitleAsHeader);
  EXPECT_EQ(PageSetup.Orientation, 1);
  EXPECT_EQ(GraphOptions.DateTimeFormat, "dd/MM hh:mm");

  // Legend places not set are not kept.
  look.Themes.PlacesSet = false;
  ASSERT_TRUE(WriteProjectSettings(p, look.Ref(), dir + "plan.inp"));
  EXPECT_FALSE(TIniFile(dir + "plan.ini").ValueExists("Legends", "LinkPlace"));
  // PageSetup and GraphOptions are globals, so they are reset for the tests that follow.
  ResetPageSetup();
  GraphOptions.DateTimeFormat.clear();
}

TEST(ProjectSettings, OutOfRangeValuesTakeTheDefaultNotTheNearestValue) {
  // Each case writes one key with a value outside its range into raro.ini. The check passes only
  // if the read sets the field's default rather than the held value or the nearest limit. For
  // example, NodeSize 42 and NodeSize 0 both give 3, not 8, and MapLinkColor4 16777216, one above
  // 0xFFFFFF, gives 0xFF0000.
  struct TCase {
    const char* section;
    const char* key;
    const char* value;
    std::function<bool(const TLook&)> isDefault;
  } cases[] = {
      {"Map", "NodeSize", "42", [](const TLook& l) { return l.Options.NodeSize == 3; }},
      {"Map", "NodeSize", "0", [](const TLook& l) { return l.Options.NodeSize == 3; }},
      {"Map", "SubcatchFillStyle", "3", [](const TLook& l) { return l.Options.SubcatchFillStyle == fsDiagonal; }},
      {"Map", "ArrowStyle", "9", [](const TLook& l) { return l.Options.ArrowStyle == asNone; }},
      {"Map", "LabelZoom", "50", [](const TLook& l) { return l.Options.LabelZoom == 100; }},
      {"Map", "ColorIndex", "12", [](const TLook& l) { return l.Options.ColorIndex == 1; }},
      {"Map", "NotationSize", "99", [](const TLook& l) { return l.Options.NotationSize == 7; }},
      {"Legends", "MapNodeColor2", "-5", [](const TLook& l) { return l.Themes.Colors[NODES][2] == 0x00FF00u; }},
      {"Legends", "MapLinkColor4", "16777216", [](const TLook& l) { return l.Themes.Colors[LINKS][4] == 0xFF0000u; }},
      {"Legends", "NodePlace", "1.5,0", [](const TLook& l) { return !l.Themes.PlacesSet; }},
      {"Page", "PageNumbers", "9", [](const TLook&) { return PageSetup.PageNumbers == 6; }},
      {"Page", "LeftMargin", "-1", [](const TLook&) { return PageSetup.LeftMargin == 1.0; }},
      {"Page", "HeaderAlignment", "5", [](const TLook&) { return PageSetup.HeaderAlignment == paCenter; }},
      {"Page", "Orientation", "2", [](const TLook&) { return PageSetup.Orientation == 0; }},
  };
  std::string dir = test::ScratchFolder();
  for (const TCase& c : cases) {
    // Globals are reset per case because the page cases change PageSetup, and a leftover value
    // could mask the next case.
    ResetGlobals();
    TProject p;
    // Held values away from the defaults: a clamp or a kept value would show.
    TLook look;
    look.Options.NodeSize = 8;
    look.Options.SubcatchFillStyle = fsSolid;
    look.Options.ArrowStyle = asOpen;
    look.Options.LabelZoom = 700;
    look.Options.ColorIndex = 5;
    look.Options.NotationSize = 12;
    look.Themes.Colors[NODES][2] = 0x111111;
    look.Themes.Colors[LINKS][4] = 0x222222;
    PageSetup.PageNumbers = 3;
    PageSetup.LeftMargin = 2.0;
    PageSetup.HeaderAlignment = paLeft;
    PageSetup.Orientation = 1;
    std::string places;
    // The other three place keys get valid values, so in the NodePlace case only the out-of-range
    // 1.5 can leave PlacesSet false.
    for (const char* key : {"SubcatchPlace", "LinkPlace", "TimePlace"}) places += std::string(key) + "=0,0\n";
    std::ofstream(dir + "raro.ini") << "[" << c.section << "]\n" << c.key << "=" << c.value << "\n[Legends]\n" << places;
    // The read opens raro.ini, found from the project path raro.inp.
    ReadProjectSettings(p, look.Ref(), dir + "raro.inp");
    EXPECT_TRUE(c.isDefault(look)) << c.section << " " << c.key << "=" << c.value;
  }
  // Every case changed PageSetup, so it is put back for other tests.
  ResetPageSetup();
}

TEST(ProjectSettings, LegendListsTakeNumbersInOrderUpToTheLimit) {
  // Each case writes NumIntervals and one subcatchment legend list. Commas and spaces both
  // separate, and empty items are skipped. A non-number such as x keeps its slot's default of 50,
  // and the list 12,x,30 fills three slots, so Nintervals is 3 and the fourth slot is cleared. An
  // empty list keeps the defaults and extra numbers are dropped. NumIntervals 2 stops after two
  // breaks, and NumIntervals 9 still stops at the four slots.
  struct TCase {
    const char* numIntervals;
    const char* text;
    std::array<float, 4> breaks;
    int count;
  } cases[] = {
      // The default breaks of a subcatchment's area are 25, 50, 75, 100.
      {"4", "10,20,30,40,", {10, 20, 30, 40}, 4},
      {"4", "10, 20 30,,40", {10, 20, 30, 40}, 4},
      {"4", "12,x,30,", {12, 50, 30, NO_BREAK}, 3},
      {"4", "", {25, 50, 75, 100}, 4},
      {"4", "1,2,3,4,5,6,", {1, 2, 3, 4}, 4},
      {"2", "1,2,3,4,", {1, 2, NO_BREAK, NO_BREAK}, 2},
      {"9", "1,2,3,4,5,", {1, 2, 3, 4}, 4},
  };
  std::string dir = test::ScratchFolder();
  for (const TCase& c : cases) {
    TProject p;
    TLook look;
    std::ofstream(dir + "leyenda.ini") << "[Legends]\nNumIntervals=" << c.numIntervals << "\nSubcatchLegend1=" << c.text
                                       << "\n";
    ReadProjectSettings(p, look.Ref(), dir + "leyenda.inp");
    const TMapLegend& legend = look.Themes.Legends.For(SUBCATCHMENTS, 1);
    EXPECT_EQ(legend.Intervals, c.breaks) << c.text;
    EXPECT_EQ(legend.Nintervals, c.count) << c.text;
  }
}

TEST(ProjectSettings, UnknownSectionsAndKeysSurviveASave) {
  ResetGlobals();
  std::string dir = test::ScratchFolder();
  // The file mixes an unknown section, unknown keys in known sections and a calibration file that
  // does not exist.
  std::ofstream(dir + "plan.ini") << "[Futuro]\nClave=valor\n[Map]\nShowSomething=1\n[Calibration]\nFile1=/datos/lluvia.dat\n"
                                     "[Legends]\nOtraLeyenda=1,2,\n";
  TProject p;
  TLook look;
  ReadProjectSettings(p, look.Ref(), dir + "plan.inp");
  // A read followed by a write carries these over, while known keys missing from the file are
  // written with their defaults, as ShowNodeBorder shows.
  ASSERT_TRUE(WriteProjectSettings(p, look.Ref(), dir + "plan.inp"));
  TIniFile ini(dir + "plan.ini");
  EXPECT_EQ(ini.ReadString("Futuro", "Clave", ""), "valor");
  EXPECT_EQ(ini.ReadString("Map", "ShowSomething", ""), "1");
  EXPECT_EQ(ini.ReadString("Calibration", "File1", ""), "/datos/lluvia.dat");
  EXPECT_EQ(ini.ReadString("Legends", "OtraLeyenda", ""), "1,2,");
  EXPECT_EQ(ini.ReadString("Map", "ShowNodeBorder", ""), "1");
}
