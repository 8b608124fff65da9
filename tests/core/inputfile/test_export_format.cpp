// The layout the writer gives: sections present or left out, field widths
// and delimiters, descriptions, value rewrites, the folder rule for file
// names, and the run file's extra option section.
#include <gtest/gtest.h>

#include <random>

#include "Recorder.h"
#include "inputfile/Uexportwriter.h"
#include "model/Utext.h"
#include "model/Uglobals.h"
#include "model/Uprefs.h"
#include "test_export_support.h"

using namespace nimb;
using namespace nimb::test;

namespace {

// Section headers are the lines that begin with '[', kept in file order.
std::vector<std::string> Headers(const std::vector<std::string>& lines) {
  std::vector<std::string> headers;
  for (const std::string& line : lines)
    if (!line.empty() && line[0] == '[') headers.push_back(line);
  return headers;
}

// Writes only the core sections into a fresh line list, with no file and no run options; tab picks
// tab or blank delimiters.
std::vector<std::string> CoreLines(const TProject& project, bool tab = false) {
  TExportContext context;
  context.TabDelimited = tab;
  TLineList lines;
  WriteCoreSections(project, lines, context);
  return lines.Lines();
}

bool HasHeader(const std::vector<std::string>& lines, const std::string& header) {
  // A negative index means no line matched the header.
  return LineIndex(lines, header) >= 0;
}

TEST(ExportLayout, NewProjectWritesTheFixedSections) {
  TProject project;
  std::vector<std::string> lines = SavedLines(project);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "[TITLE]");
  EXPECT_EQ(lines[1], "; Creado por NIMB 5.0.18 vE (KRAV - QVA)");
  // A new project gets exactly these eight sections, in this order, and no others.
  EXPECT_EQ(Headers(lines), (std::vector<std::string>{"[TITLE]", "[OPTIONS]", "[EVAPORATION]", "[REPORT]", "[TAGS]",
                                                      "[MAP]", "[COORDINATES]", "[VERTICES]"}));
  // Every section after the title opens with an empty line.
  for (std::size_t i = 1; i < lines.size(); ++i) {
    // An empty line's [0] reads the terminating null, so empty lines need no length check.
    // Starting at 1 skips the title, which has no line above it.
    if (lines[i][0] == '[') {
      EXPECT_EQ(lines[i - 1], "") << lines[i];
    }
  }
}

TEST(ExportLayout, TabDelimitedJunctionLine) {
  TProject project;
  TNode& node = project.AddNode(ocJunction, "J1");
  node.Props.Set(NODE_INVERT_INDEX, "100.5");
  node.Props.Set(JUNCTION_MAX_DEPTH_INDEX, "3");
  std::vector<std::string> tab = CoreLines(project, true);
  // Each field is padded to its column (16 for the ID, 10 for numbers) before its delimiter, and
  // so is the last field. Tab mode only swaps the blank separator for a tab.
  EXPECT_GE(LineIndex(tab, "J1              \t100.5     \t3         \t0         \t0         \t0         "), 0);
  std::vector<std::string> blank = CoreLines(project, false);
  EXPECT_GE(LineIndex(blank, "J1               100.5      3          0          0          0         "), 0);
}

TEST(ExportLayout, DescriptionLinesPrecedeTheObject) {
  struct Case {
    std::string description;
    std::vector<std::string> comments;
  } cases[] = {
      {"Pozo de cabecera\rcon dos líneas", {";Pozo de cabecera", ";con dos líneas"}},
      {"uno\r\ndos", {";uno", ";dos"}},
      {"uno\ndos\r", {";uno", ";dos"}},
      {"   ", {}},
      {"", {}},
  };
  for (const Case& c : cases) {
    TProject project;
    project.AddNode(ocJunction, "J1").Props.Set(COMMENT_INDEX, c.description);
    std::vector<std::string> lines = CoreLines(project);
    int at = -1;
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (lines[i].rfind("J1 ", 0) == 0) at = static_cast<int>(i);
    // Guarantees the slice below and the dash line above it stay inside the list.
    ASSERT_GE(at, static_cast<int>(c.comments.size()));
    std::vector<std::string> above(lines.begin() + at - static_cast<int>(c.comments.size()), lines.begin() + at);
    EXPECT_EQ(above, c.comments) << c.description;
    // Above the description: the section's dash line.
    EXPECT_EQ(lines[at - c.comments.size() - 1].rfind(";;---", 0), 0u) << c.description;
  }
}

TEST(ExportLayout, InflowSectionsOnlyForNodesWithEntries) {
  struct Case {
    // Member pointers let one loop put an entry into a different list of the storage node each
    // time.
    TStringList TNode::*list;
    std::string entry;
    std::string header;
  } cases[] = {
      {&TNode::DirectInflows, "FLOW=TS1\rFLOW\r1.0\r1.0\r\r", "[INFLOWS]"},
      {&TNode::DryWeatherInflows, "FLOW=0.5", "[DWF]"},
      {&TNode::RdiiInflow, "UH1", "[RDII]"},
      {&TNode::Treatments, "SST=R = 0.5", "[TREATMENT]"},
  };
  TProject bare;
  bare.AddNode(ocJunction, "J1");
  bare.AddNode(ocStorage, "T1");
  std::vector<std::string> none = CoreLines(bare);
  // A project with no entries writes none of these four sections.
  for (const Case& c : cases) EXPECT_FALSE(HasHeader(none, c.header)) << c.header;
  for (const Case& c : cases) {
    TProject project;
    project.AddNode(ocJunction, "J1");
    TNode& storage = project.AddNode(ocStorage, "T1");
    (storage.*c.list).push_back(c.entry);
    if (c.header == "[RDII]") (storage.*c.list).push_back("10");
    std::vector<std::string> lines = CoreLines(project);
    // Each entry turns on only its own section and none of the other three.
    for (const Case& other : cases) EXPECT_EQ(HasHeader(lines, other.header), other.header == c.header) << c.header;
  }
}

TEST(ExportLayout, OptionValuesAsWritten) {
  struct Case {
    int index;
    std::string stored;
    std::string line;
  } cases[] = {
      {VARIABLE_STEP_INDEX, "75", "VARIABLE_STEP        0.75"},
      {VARIABLE_STEP_INDEX, "0", "VARIABLE_STEP        0.00"},
      {ROUTING_STEP_INDEX, "30", "ROUTING_STEP         0:00:30 "},
      {ROUTING_STEP_INDEX, "3725", "ROUTING_STEP         1:02:05 "},
      {ROUTING_STEP_INDEX, "0.5", "ROUTING_STEP         0.5"},
      {ROUTING_STEP_INDEX, "0", "ROUTING_STEP         0"},
      {REPORT_START_DATE_INDEX, "", "REPORT_START_DATE    05/06/2022"},
      {REPORT_START_TIME_INDEX, "", "REPORT_START_TIME    01:30:00"},
      {END_DATE_INDEX, "", "END_DATE             05/06/2022"},
      {END_TIME_INDEX, "", "END_TIME             01:30:00"},
      {END_TIME_INDEX, "05:00:00", "END_TIME             05:00:00"},
  };
  for (const Case& c : cases) {
    TProject project;
    project.Options.Props[START_DATE_INDEX] = "05/06/2022";
    project.Options.Props[START_TIME_INDEX] = "01:30:00";
    project.Options.Props[c.index] = c.stored;
    EXPECT_GE(LineIndex(CoreLines(project), c.line), 0) << c.line;
  }
}

TEST(ExportLayout, IgnoreOptionsOnlyWhenYes) {
  TProject project;
  project.Options.Props[IGNORE_SNOWMELT_INDEX] = "YES";
  std::vector<std::string> lines = CoreLines(project);
  EXPECT_GE(LineIndex(lines, "IGNORE_SNOWMELT      YES"), 0);
  // Only an ignore option set to YES is written; the others and COMPATIBILITY are left out when
  // not given.
  for (const char* keyword : {"IGNORE_RAINFALL", "IGNORE_GROUNDWATER", "IGNORE_ROUTING", "IGNORE_QUALITY",
                              "COMPATIBILITY"})
    for (const std::string& line : lines) EXPECT_NE(line.rfind(keyword, 0), 0u) << line;
}

TEST(ExportLayout, TuningOptionsOnlyWhenGiven) {
  TProject project;
  for (const std::string& line : CoreLines(project))
    for (int i = MAX_TRIALS_INDEX; i <= RULE_STEP_INDEX; ++i)
      EXPECT_NE(line.rfind(std::string(OptionKeywords[i]), 0), 0u) << line;
  project.Options.Props[THREADS_INDEX] = "4";
  EXPECT_GE(LineIndex(CoreLines(project), "THREADS              4"), 0);
}

TEST(ExportLayout, ReportSelectionLines) {
  TProject project;
  // The three flags are for subcatchments, nodes and links: a false flag with IDs lists them, a
  // false flag with none writes NONE, and true writes ALL.
  project.ReportSelection.All = {false, false, true};
  project.ReportSelection.Ids[rkSubcatch] = {"S1", "S2", "S3", "S4", "S5"};
  std::vector<std::string> lines = CoreLines(project);
  int at = LineIndex(lines, "[REPORT]");
  ASSERT_GE(at, 0);
  std::vector<std::string> report(lines.begin() + at + 1, lines.end());
  // IDs go four to a line, so five subcatchments take two lines. The match running to the end
  // shows [REPORT] is the last core section here.
  EXPECT_EQ(report, (std::vector<std::string>{"INPUT      NO", "CONTROLS   NO", "SUBCATCHMENTS S1 S2 S3 S4",
                                              "SUBCATCHMENTS S5", "NODES NONE", "LINKS ALL"}));
}

TEST(ExportLayout, PatternFactorLines) {
  struct Case {
    int type;
    int count;
    std::size_t lines;
  } cases[] = {{ptMonthly, 12, 2}, {ptHourly, 24, 4}, {ptDaily, 7, 1}, {ptWeekend, 24, 4}, {ptMonthly, 3, 1}};
  for (const Case& c : cases) {
    TProject project;
    TPattern& pattern = project.AddDataObject<TPattern>(ocPattern, "P1");
    pattern.PatternType = c.type;
    pattern.Count = c.count;
    std::vector<std::string> lines = CoreLines(project);
    std::size_t n = 0, widest = 0;
    for (const std::string& line : lines)
      if (line.rfind("P1 ", 0) == 0) {
        ++n;
        widest = std::max(widest, line.size());
      }
    EXPECT_EQ(n, c.lines) << PatternTypeNames[c.type] << " " << c.count;
    // ID, type column, then m factors of five characters each.
    std::size_t perLine = c.type == ptDaily ? 7 : 6;
    // The expected width ignores count, so even the three-factor monthly line is 16 + 1 + 10 + 6 x
    // 6 = 63 characters wide.
    EXPECT_EQ(widest, 16 + 1 + 10 + perLine * 6) << PatternTypeNames[c.type];
  }
}

TEST(ExportLayout, ValuesThatStandForNothing) {
  TProject project;
  TNode& a = project.AddNode(ocJunction, "A");
  TNode& b = project.AddNode(ocJunction, "B");
  TLink& pump = project.AddLink(ocPump, "B1", &a, &b);
  pump.Props.Set(PUMP_CURVE_INDEX, "");
  TPollutant& pollutant = project.AddDataObject<TPollutant>(ocPollutant, "SST");
  // A lone blank counts as empty: the co-pollutant is written as "*".
  pollutant.Props[7] = " ";
  TLanduse& landuse = project.AddDataObject<TLanduse>(ocLanduse, "Residencial");
  // The source is added with no buildup or washoff function given.
  landuse.Sources.Add("SST", std::make_unique<TNonpointSource>());
  TSubcatch& s = project.AddSubcatch("S1");
  // Field 16 set to OUTLET is the subarea routing checked below.
  s.Props.Set(16, "OUTLET");
  std::vector<std::string> lines = CoreLines(project);
  // A pump without curve names "*"; a pollutant without co-pollutant "*" and 0.0.
  EXPECT_GE(LineIndex(lines, "B1               A                B                *                ON     0        0       "), 0);
  EXPECT_GE(LineIndex(lines, "SST              MG/L   0          0          0          0          NO    *                0.0        0         "), 0);
  // Buildup and washoff functions never given write no line (it would be refused on reading).
  for (const std::string& line : lines) EXPECT_NE(line.rfind("Residencial      SST", 0), 0u) << line;
  // A subarea routed to the outlet has no percent routed.
  EXPECT_GE(LineIndex(lines, "S1               0.02       0.1        0.05       0.05       25         OUTLET    "), 0);
}

TEST(ExportLayout, ClimateSectionsFollowTheirSources) {
  TProject project;
  EXPECT_FALSE(HasHeader(CoreLines(project), "[TEMPERATURE]"));
  // A temperature source with a series name makes the TIMESERIES line appear; [TEMPERATURE] is
  // absent until then.
  project.Climatology.TempSource = 1;
  project.Climatology.TempSeries = "Temp";
  project.Climatology.EvapType = EVAP_TEMPERATURE;
  project.Climatology.RecoveryPattern = "Rec";
  std::vector<std::string> lines = CoreLines(project);
  EXPECT_GE(LineIndex(lines, "TIMESERIES   Temp"), 0);
  // Wind speed is written as twelve monthly zeros once the section exists.
  EXPECT_GE(LineIndex(lines, "WINDSPEED    MONTHLY    0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0"), 0);
  EXPECT_GE(LineIndex(lines, "TEMPERATURE "), 0);
  EXPECT_GE(LineIndex(lines, "RECOVERY     Rec"), 0);
}

TEST(ExportLayout, RunFileAddsTheTemporaryFolderAndNoDisplaySections) {
  ResetGlobals();
  // The blank inside the folder name shows TEMPDIR is written in double quotes.
  TempFolder = "/tmp/nimb run/";
  TProject project;
  project.AddNode(ocJunction, "J1").Props.Set(TAG_INDEX, "Marca");
  project.UnknownSections.push_back({"[NUEVA]", {"x 1"}});
  for (bool tab : {false, true}) {
    TExportContext context;
    context.TabDelimited = tab;
    TLineList lines;
    WriteCoreSections(project, lines, context);
    WriteRunOptions(lines, context);
    std::vector<std::string> all = lines.Lines();
    ASSERT_GE(all.size(), 3u);
    // The run options append one [OPTIONS] section after an empty line, holding only TEMPDIR, in
    // both delimiter modes.
    std::vector<std::string> tail(all.end() - 3, all.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"", "[OPTIONS]",
                                              std::string("TEMPDIR   ") + (tab ? "\t" : " ") + "\"/tmp/nimb run/\""}));
    // Tags, map, coordinates and unknown sections are left out of a run file.
    for (const char* header : {"[TAGS]", "[MAP]", "[COORDINATES]", "[NUEVA]"}) EXPECT_FALSE(HasHeader(all, header));
  }
  // Resets TempFolder so the run folder does not reach later tests.
  ResetGlobals();
}

TEST(ExportLayout, UnknownSectionsComeLastInASave) {
  TProject project;
  project.UnknownSections.push_back({"[NUEVA]", {"x 1", "y 2", "", ""}});
  std::vector<std::string> lines = SavedLines(project);
  ASSERT_GE(lines.size(), 4u);
  std::vector<std::string> tail(lines.end() - 4, lines.end());
  // Trailing empty lines of an unknown section are dropped; the section follows all known ones
  // after one empty line.
  EXPECT_EQ(tail, (std::vector<std::string>{"", "[NUEVA]", "x 1", "y 2"}));
}

// The folder rule: a file in the folder of the saved file is written by its
// bare name, any other with its full name, and the run file always names
// files in full.
TEST(ExportFileNames, BareInTheSaveFolderFullElsewhere) {
  ResetGlobals();
  TRecorder recorder;
  std::string folder = ScratchFolder();
  std::string other = ScratchFolder();
  ProjectFolder = folder;
  TReadReport report;
  auto project = ReadProject(CopyFixture("full.inp", folder), report);
  ASSERT_TRUE(report.Opened);
  const std::string names[] = {"lluvia.dat", "clima.dat", "lluvia.rff", "nivel.dat"};
  struct Case {
    std::string saveFolder;
    bool bare;
  } cases[] = {{folder, true}, {folder + "./", true}, {other, false}, {"", false}};
  for (const Case& c : cases) {
    std::vector<std::string> lines = SavedLines(*project, false, c.saveFolder);
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    for (const std::string& name : names) {
      std::string expected = "\"" + (c.bare ? name : folder + name) + "\"";
      EXPECT_NE(text.find(expected), std::string::npos) << c.saveFolder << " " << expected;
    }
  }
  ResetGlobals();
}

TEST(ExportFileNames, NoFileStaysNoFile) {
  TProject project;
  TRaingage& gage = project.AddRaingage("P1");
  gage.Props.Set(GAGE_DATA_SOURCE, "FILE");
  TExportContext context;
  context.ProjectFolder = "/proyectos/";
  context.SaveFolder = "/proyectos/";
  TLineList lines;
  WriteCoreSections(project, lines, context);
  // With FILE as the source but no file name, the file is written as "*" in quotes and the station
  // as *.
  EXPECT_GE(LineIndex(lines.Lines(), "P1               INTENSITY 1:00   1.0    FILE       \"*\"              *          MM   "), 0);
}

// Coordinates are written through a fast path that must give exactly the
// text of FormatFixed, or leave the value to it.
TEST(ExportLayout, FastCoordinatesMatchFormatFixed) {
  // The fixed seed makes any failing value repeat from run to run.
  std::mt19937_64 random(20240611);
  std::uniform_real_distribution<double> wide(-2.0e6, 2.0e6);
  // Hand-picked values cover signed zero, rounding ties near the last digit, carries such as
  // 999.9995, very large magnitudes and tiny values.
  std::vector<double> values = {0.0, -0.0, 0.0004, -0.0004, 0.0005, 0.0015, 2.675, 1.0005, 123.4565, 999.9995,
                                -999.9995, 1.0e11, 1.0e13, -1.0e20, 5.0e-7, 179.9999995};
  for (int i = 0; i < 20000; ++i) values.push_back(wide(random));
  for (int i = 0; i < 2000; ++i) values.push_back(std::round(wide(random)) / 1000.0);
  int fast = 0;
  for (double v : values)
    for (int digits : {0, 1, 3, 6}) {
      char text[32];
      std::size_t n = FastFixed(v, digits, text);
      // A zero length means the fast path declined, and FormatFixed alone handles the value.
      if (n == 0) continue;
      ++fast;
      ASSERT_EQ(std::string(text, n), FormatFixed(v, digits)) << v << " with " << digits << " decimals";
    }
  // The fast path takes most values (not the largest with six decimals).
  EXPECT_GT(fast, static_cast<int>(values.size()) * 3);
}

// Fields are padded to their column by characters, not bytes, through
// paths that differ by the text's length and the column's width.
TEST(ExportLayout, FieldsPadByCharacters) {
  TProject project;
  TExportContext context;
  for (const std::string& piece : {std::string("x"), std::string("ñ")})
    for (std::size_t count = 0; count <= 20; ++count)
      for (std::size_t width : {0, 3, 10, 16, 18, 40}) {
        std::string text;
        // Every third character is the piece, so "ñ" appears as two bytes and one character and
        // tests padding by character count.
        for (std::size_t k = 0; k < count; ++k) text += k % 3 == 0 ? piece : std::string("a");
        TLineList lines;
        TSectionWriter w(project, lines, context);
        w.Field(text, width).Field("fin").EndLine();
        // An empty field that a field follows holds its place with two double quotes.
        std::string field = text.empty() ? std::string("\"\"") : text;
        // Expected text is the field padded to width followed by " fin"; width 0 adds no padding.
        ASSERT_EQ(lines.Lines(), std::vector<std::string>{PadRight(field, width) + " fin"})
            << "'" << text << "' in " << width;
      }
}

TEST(ExportEncoding, Windows1252) {
  struct Case {
    std::string utf8;
    std::string cp1252;
  } cases[] = {
      {"Área", "\xC1rea"},
      {"Nº Curva", "N\xBA Curva"},
      {"ñandú", "\xF1" "and\xFA"},
      {"5 €", "5 \x80"},
      {"“x” – y", "\x93x\x94 \x96 y"},
      {"中", "?"},
      {"a\xFF" "b", "a?b"},
      {"\xC3", "?"},
      {"plain ASCII text", "plain ASCII text"},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8ToWindows1252(c.utf8), c.cp1252) << c.utf8;
}

TEST(ExportEncoding, SavedFileHasCrLfLineEnds) {
  std::string file = ScratchFolder() + "p.inp";
  TProject project;
  ASSERT_TRUE(WriteProjectFile(project, file));
  std::string bytes = FileBytes(file);
  ASSERT_FALSE(bytes.empty());
  // Every line, the last one included, ends with CR LF.
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n') {
      // Any LF without a CR before it fails at the byte where it is found.
      ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "at byte " << i;
    }
  }
  // The writer's own header text is checked in its single-byte code-page form.
  EXPECT_NE(bytes.find("Par\xE1metros"), std::string::npos);
}

}  // namespace
