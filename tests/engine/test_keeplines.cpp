// Nothing of a user's file is lost: a project is read, saved, read and
// saved again, and then nothing it held is missing, the second save is the
// first byte for byte, and the engine gives the saved project exactly the
// results (and status report) of the original. Checked for lines of newer
// versions of the format, one kind at a time, for every project file of
// the tests and examples, and for generated networks.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "ProjectCompare.h"
#include "Recorder.h"
#include "gen_network.h"
#include "inputfile/Uexport.h"
#include "inputfile/Uimport.h"
#include "model/Uglobals.h"
#include "model/Uprefs.h"
#include "model/Uproject.h"
#include "model/Utext.h"
#include "model/Uutils.h"
#include "nimb5api.h"
#include "simulation/Usimul.h"

using namespace nimb;
using namespace nimb::test;

namespace {

std::string FileText(const std::string& fileName) {
  std::ifstream in(fileName, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteText(const std::string& fileName, const std::string& text) {
  std::ofstream(fileName, std::ios::binary) << text;
}

std::vector<std::string> TextLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// The tokens of the data lines of a section of a file's text (every
// section of that header, comments left out).
std::vector<TStringVec> SectionTokens(const std::string& text, std::string_view header) {
  std::vector<TStringVec> lines;
  bool inside = false;
  for (const std::string& line : TextLines(text)) {
    std::string_view data = TrimView(line);
    if (!data.empty() && data.front() == '[') {
      inside = SameText(data, header);
      continue;
    }
    if (!inside) continue;
    TStringVec tokens = Tokenize(data);
    if (!tokens.empty()) lines.push_back(tokens);
  }
  return lines;
}

// True when a data line of the section begins with the tokens of `line`.
bool SectionHolds(const std::string& text, std::string_view header, std::string_view line) {
  TStringVec wanted = Tokenize(line);
  for (const TStringVec& tokens : SectionTokens(text, header))
    if (tokens.size() >= wanted.size() && std::equal(wanted.begin(), wanted.end(), tokens.begin())) return true;
  return false;
}

// A project opened as the program opens one (reader, dates, units); false
// when the file is refused. The error report is removed.
bool OpenProject(TProject& project, const std::string& fileName) {
  std::string errorReport;
  bool opened = OpenInputFile(project, fileName, errorReport);
  DeleteFileIfExists(errorReport);
  return opened;
}

// The status report and the results of a run of the project's run file.
// The lines the report lists as not used are sorted: a save groups the
// lines of an object, which a file may have apart.
std::string RunOutcome(const TProject& project, const std::string& folder, const std::string& name) {
  RunInputFile = folder + name + ".run";
  RunReportFile = folder + name + ".rpt";
  RunResultsFile = folder + name + ".out";
  RunSimulation(EngineLibrary(), project, TRunObserver{});
  std::vector<std::string> lines = TextLines(FileText(RunReportFile));
  auto notUsed = std::find_if(lines.begin(), lines.end(),
                              [](const std::string& line) { return line.find("AVISO: ") != std::string::npos; });
  if (notUsed != lines.end()) std::sort(notUsed + 1, lines.end());
  std::string report;
  for (const std::string& line : lines) report += line + "\n";
  return report + "--- results ---\n" + FileText(RunResultsFile);
}

class KeptLines : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGlobals();
    ResetPrefs();
    Folder = ScratchFolder();
    TempFolder = Folder;
    ProjectFolder = Folder;
  }
  void TearDown() override {
    ResetGlobals();
    ResetPrefs();
  }

  // Reads the file, saves it, reads the save and saves that again, reads
  // that and runs the original and the saved project; returns the first
  // save's text (empty when the file is refused, as a file whose data
  // precede every header is). The save must hold what the original held:
  // with `sameModel`, read back the same; otherwise (old layouts that a
  // save writes anew) the save must at least read back as itself.
  std::string CheckRoundTrip(const std::string& file, const std::string& name, bool sameModel) {
    SCOPED_TRACE(name);
    TProject original;
    if (!OpenProject(original, file)) return {};
    const std::string first = Folder + name + ".1.inp", second = Folder + name + ".2.inp";
    EXPECT_TRUE(WriteProjectFile(original, first));
    TProject reread, rereadAgain;
    EXPECT_TRUE(OpenProject(reread, first));
    if (sameModel) {
      EXPECT_EQ(ProjectDifferences(original, reread), std::vector<std::string>{});
    }
    EXPECT_TRUE(WriteProjectFile(reread, second));
    EXPECT_TRUE(OpenProject(rereadAgain, second));
    EXPECT_EQ(ProjectDifferences(reread, rereadAgain), std::vector<std::string>{});
    const std::string saved = FileText(first);
    EXPECT_TRUE(saved == FileText(second)) << "the second save differs from the first";
    // Every line kept unread is in the save, in its section.
    const std::string text = DecodeFileText(saved);
    for (const TKeptLine& kept : original.KeptLines)
      EXPECT_TRUE(SectionHolds(text, SectionHeader(kept.Section), kept.Text)) << kept.Text;
    const std::string before = RunOutcome(original, Folder, name + ".original");
    const std::string after = RunOutcome(reread, Folder, name + ".saved");
    EXPECT_TRUE(before == after) << "the engine's report and results differ:\n"
                                 << before.substr(0, before.find("--- results ---")) << "\n=====\n"
                                 << after.substr(0, after.find("--- results ---"));
    return text;
  }

  std::string Folder;
  TRecorder Recorder;
};

// A line of a newer version of the format, put at the end of a section of
// the base network (or in a new section at the end of the file).
struct TNewerLine {
  const char* Header;
  const char* Line;
  // How the save gives the line back, as its first tokens; empty when the
  // line is kept as it was read.
  const char* Saved = "";
};

struct TNewerCase {
  const char* Name;
  std::vector<TNewerLine> Lines;
};

const std::vector<TNewerCase> NewerCases = {
    // Tuning options of the dynamic wave and the control rules.
    {"max_trials", {{"[OPTIONS]", "MAX_TRIALS 8", "MAX_TRIALS"}}},
    {"head_tolerance", {{"[OPTIONS]", "HEAD_TOLERANCE 0.0015", "HEAD_TOLERANCE"}}},
    {"sys_flow_tol", {{"[OPTIONS]", "SYS_FLOW_TOL 5", "SYS_FLOW_TOL"}}},
    {"lat_flow_tol", {{"[OPTIONS]", "LAT_FLOW_TOL 5", "LAT_FLOW_TOL"}}},
    {"minimum_step", {{"[OPTIONS]", "MINIMUM_STEP 0.5", "MINIMUM_STEP"}}},
    {"threads", {{"[OPTIONS]", "THREADS 2", "THREADS"}}},
    {"rule_step", {{"[OPTIONS]", "RULE_STEP 00:00:10", "RULE_STEP"}}},
    {"surcharge_method", {{"[OPTIONS]", "SURCHARGE_METHOD SLOT"}}},
    {"tempdir", {{"[OPTIONS]", "TEMPDIR \"/var/tmp\""}}},
    // Times of day as a plain number of hours.
    {"hours", {{"[OPTIONS]", "END_TIME 2.5", "END_TIME 02:30:00"}, {"[OPTIONS]", "REPORT_START_TIME 1", "REPORT_START_TIME 01:00:00"}}},
    {"dry_only", {{"[EVAPORATION]", "DRY_ONLY YES", "DRY_ONLY YES"}}},
    {"weir_curve", {{"[CURVES]", "CW1 Weir 0 3.3"}, {"[CURVES]", "CW1 1 3.2"}}},
    {"pump5_curve", {{"[CURVES]", "CP1 PUMP5 0 10"}, {"[CURVES]", "CP1 1 8"}}},
    {"street",
     {{"[CONDUITS]", "C9 J4 O1 50 0.016 0 0"},
      {"[XSECTIONS]", "C9 STREET Calle1"},
      {"[STREETS]", "Calle1 20 10 0.5 0.16 0.02 0.5 1 0.016 4 0.5"}}},
    {"pyramidal",
     {{"[STORAGE]", "SU1 95 3 0 PYRAMIDAL 10 20 0.5 0.0 0.0"},
      {"[CONDUITS]", "C9 J4 SU1 50 0.013 0 0"},
      {"[XSECTIONS]", "C9 CIRCULAR 0.5 0 0 0 1"}}},
    {"cylindrical",
     {{"[STORAGE]", "SU1 95 3 0 CYLINDRICAL 10 20 0 0.0 0.0"},
      {"[CONDUITS]", "C9 J4 SU1 50 0.013 0 0"},
      {"[XSECTIONS]", "C9 CIRCULAR 0.5 0 0 0 1"}}},
    {"conical",
     {{"[STORAGE]", "SU1 95 3 0 CONICAL 10 20 0.5 0.0 0.0"},
      {"[CONDUITS]", "C9 J4 SU1 50 0.013 0 0"},
      {"[XSECTIONS]", "C9 CIRCULAR 0.5 0 0 0 1"}}},
    {"paraboloid",
     {{"[STORAGE]", "SU1 95 3 0 PARABOLOID 10 20 2 0.0 0.0 1 2 0.3"},
      {"[CONDUITS]", "C9 J4 SU1 50 0.013 0 0"},
      {"[XSECTIONS]", "C9 CIRCULAR 0.5 0 0 0 1"}}},
    {"modified_green_ampt",
     {{"[OPTIONS]", "INFILTRATION MODIFIED_GREEN_AMPT", "INFILTRATION MODIFIED_GREEN_AMPT"},
      {"[INFILTRATION]", "S1 90 10 0.25"}}},
    {"modified_horton",
     {{"[OPTIONS]", "INFILTRATION MODIFIED_HORTON", "INFILTRATION MODIFIED_HORTON"},
      {"[INFILTRATION]", "S2 60 8 4 7 0"}}},
    {"infiltration_method", {{"[INFILTRATION]", "S2 50 5 3 7 0 HORTON"}}},
    {"star_offsets", {{"[CONDUITS]", "C9 J3 J4 80 0.013 * *"}, {"[XSECTIONS]", "C9 CIRCULAR 0.5 0 0 0 1"}}},
    {"weir_surcharge",
     {{"[WEIRS]", "W1 J3 J4 TRANSVERSE 0.5 3.33 NO 0 0 YES"}, {"[XSECTIONS]", "W1 RECT_OPEN 0.5 2 0 0"}}},
    {"weir_roadway",
     {{"[WEIRS]", "W1 J3 J4 ROADWAY 0.5 3.33 NO 0 0 NO CW1 10 GRAVEL"}, {"[XSECTIONS]", "W1 RECT_OPEN 0.5 2 0 0"}}},
    {"outfall_route", {{"[OUTFALLS]", "O2 95 FREE NO S1"}, {"[CONDUITS]", "C9 J4 O2 50 0.013 0 0"}}},
    {"loss_seepage", {{"[LOSSES]", "C2 0.5 0.5 0 NO 0.01"}}},
    {"pollutant_initial", {{"[POLLUTANTS]", "TSS MG/L 0 0 0 0 NO * 0.0 0 5"}}},
    {"aquifer_pattern", {{"[AQUIFERS]", "A1 0.5 0.15 0.3 5 5 15 0.35 14 0.002 0 90 0.3 PatEvap"}}},
    {"report_averages", {{"[REPORT]", "AVERAGES YES"}, {"[REPORT]", "DISABLED NO"}}},
    {"new_sections",
     {{"[LID_CONTROLS]", "Jardin BC"},
      {"[LID_CONTROLS]", "Jardin SURFACE 150 0 0.1 1 5"},
      {"[LID_USAGE]", "S1 Jardin 2 50 0 0 0 0"},
      {"[ADJUSTMENTS]", "TEMPERATURE 1 1 1 1 1 1 1 1 1 1 1 1"},
      {"[EVENTS]", "06/15/2023 00:00 06/15/2023 02:00"}}},
};

// The base network with the case's lines added.
std::string WithLines(std::string text, const std::vector<TNewerLine>& lines) {
  for (const TNewerLine& added : lines) {
    const std::string header = std::string(added.Header) + "\r\n";
    std::size_t at = text.find(header);
    if (at == std::string::npos) {
      text += "\r\n" + header + added.Line + "\r\n";
      continue;
    }
    // Before the empty line that closes the section.
    std::size_t end = text.find("\r\n\r\n", at);
    end = end == std::string::npos ? text.size() : end + 2;
    text.insert(end, std::string(added.Line) + "\r\n");
  }
  return text;
}

TEST_F(KeptLines, NewerLinesSurviveTwoSavesAndRunAsBefore) {
  const std::string base = FileText(DataFile("newer/base.inp"));
  ASSERT_FALSE(base.empty());
  for (const TNewerCase& c : NewerCases) {
    SCOPED_TRACE(c.Name);
    const std::string file = Folder + c.Name + ".inp";
    WriteText(file, WithLines(base, c.Lines));
    std::string saved = CheckRoundTrip(file, c.Name, true);
    ASSERT_FALSE(saved.empty());
    for (const TNewerLine& line : c.Lines)
      EXPECT_TRUE(SectionHolds(saved, line.Header, *line.Saved ? line.Saved : line.Line)) << line.Line;
  }
}

TEST_F(KeptLines, TheStatusReportListsTheLinesTheRunDidNotUse) {
  const std::string file = Folder + "keep.inp";
  WriteText(file, WithLines(FileText(DataFile("newer/base.inp")),
                            {{"[OPTIONS]", "SURCHARGE_METHOD SLOT"}, {"[LOSSES]", "C2 0.5 0.5 0 NO 0.01"}}));
  TProject project;
  ASSERT_TRUE(OpenProject(project, file));
  ASSERT_EQ(project.KeptLines.size(), 2u);
  std::string outcome = RunOutcome(project, Folder, "keep");
  // The run file has the losses the model holds, and neither line as read.
  const std::string run = FileText(RunInputFile);
  EXPECT_EQ(SectionTokens(run, "[LOSSES]"), (std::vector<TStringVec>{{"C2", "0.5", "0.5", "0", "NO"}}));
  EXPECT_EQ(run.find("SURCHARGE_METHOD"), std::string::npos);
  EXPECT_NE(outcome.find("AVISO: 2 líneas del proyecto no se han podido leer enteras"), std::string::npos);
  EXPECT_NE(outcome.find("[OPTIONS]  SURCHARGE_METHOD SLOT"), std::string::npos);
  EXPECT_NE(outcome.find("[LOSSES]  C2 0.5 0.5 0 NO 0.01"), std::string::npos);
}

// The storage shapes of newer files are simulated; a shape no version
// knows is kept as read and fails the run by name instead of having its
// numbers read as those of another shape.
TEST_F(KeptLines, StorageShapesRunAndAnUnknownShapeFailsTheRunByName) {
  for (const char* shape : {"PYRAMIDAL", "CYLINDRICAL", "CONICAL", "PARABOLOID", "ELIPSOIDAL"}) {
    SCOPED_TRACE(shape);
    const std::string file = Folder + "forma.inp";
    WriteText(file, WithLines(FileText(DataFile("newer/base.inp")),
                              {{"[STORAGE]", (std::string("SU1 95 3 0 ") + shape + " 10 20 0.5 0.0 0.0").c_str()},
                               {"[CONDUITS]", "C9 J4 SU1 50 0.013 0 0"},
                               {"[XSECTIONS]", "C9 CIRCULAR 0.5 0 0 0 1"}}));
    TProject project;
    ASSERT_TRUE(OpenProject(project, file));
    const bool known = std::string_view(shape) != "ELIPSOIDAL";
    EXPECT_EQ(project.KeptLines.size(), known ? 0u : 1u);
    const std::string outcome = RunOutcome(project, Folder, "forma");
    const std::string report = outcome.substr(0, outcome.find("--- results ---"));
    if (known) {
      EXPECT_EQ(report.find("ERROR"), std::string::npos) << report;
    } else {
      EXPECT_NE(report.find("forma de depósito no reconocida 'ELIPSOIDAL'"), std::string::npos) << report;
      EXPECT_NE(report.find("SU1"), std::string::npos) << report;
    }
  }
}

TEST_F(KeptLines, EveryProjectFileOfTheTestsAndExamples) {
  int files = 0;
  for (const char* root : {NIMB_TEST_DATA, NIMB_EXAMPLES}) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
      if (entry.path().extension() != ".inp") continue;
      ++files;
      std::string name = std::filesystem::relative(entry.path(), root).string();
      for (char& c : name)
        if (c == '/') c = '_';
      CheckRoundTrip(entry.path().string(), name, false);
    }
  }
  EXPECT_GT(files, 20);
}

TEST_F(KeptLines, GeneratedNetworks) {
  bench::TNetworkShape tree;
  tree.Junctions = 300;
  tree.DurationHours = 3;
  bench::TNetworkShape looped = tree;
  looped.Junctions = 100;
  looped.DurationHours = 1;
  looped.LoopFraction = 0.1;
  looped.StorageFraction = 0.2;
  looped.Routing = "DYNWAVE";
  looped.RoutingStep = "5";
  for (const auto& [name, shape] : {std::pair{"tree", tree}, std::pair{"looped", looped}}) {
    const std::string file = Folder + name + ".inp";
    WriteText(file, bench::GenerateNetworkInp(shape));
    EXPECT_FALSE(CheckRoundTrip(file, name, true).empty());
  }
}

}  // namespace
