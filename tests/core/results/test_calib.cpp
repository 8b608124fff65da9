// Calibration files: the line forms they accept, what is reported of bad
// lines and missing files, and the measured points a graph receives.
#include <gtest/gtest.h>

#include <fstream>

#include "model/Udates.h"
#include "model/Uproject.h"
#include "results/Ucalib.h"
#include "results/Uviewvars.h"
#include "test_graph_fixture.h"

using namespace nimb;
using namespace nimb::test;

namespace {

// Resolves a name inside the "calib" folder of the test data through DataFile; niveles.dat and
// calidad.dat are read from there.
std::string CalibFile(const std::string& name) { return DataFile("calib/" + name); }

// Each test gets a fresh recorder and project, and SetUp resets the globals before the graph
// network is added.
struct TCalibFixture : ::testing::Test {
  TRecorder Recorder;
  TProject Project;

  void SetUp() override {
    ResetGlobals();
    AddGraphNetwork(Project);  // J1, J2, J3, O1 among others
  }
  // A graph span of whole days and its time axis.
  TGraphSpan Span(double first, double last) const {
    // Only Start and End are set; the period fields of the span keep their defaults.
    TGraphSpan span;
    span.Start = first;
    span.End = last;
    return span;
  }
};

}  // namespace

TEST(CalibLine, EveryDateAndTimeForm) {
  // Midnight of 15 January 2005 as a day number; the data times below add fractions of a day, so
  // 10:30 adds 10.5 / 24.
  double jan15 = EncodeDate(2005, 1, 15);
  struct TCase {
    const char* Line;
    TCalibLine::TLineKind Kind;
    double Time;
    bool DaysFromStart;
  };
  // Accepted forms are month/day/year with or without a leading zero, and day-month-year with a
  // Spanish month abbreviation in either case. Times may be h:mm, h:mm:ss or decimal hours, split
  // by blanks or tabs. A pair of days and hours counts from the start, so 2.5 days plus 6 hours
  // gives 2.75. A remark after ';' or an empty line is an empty line. A missing value, an
  // impossible date, an ISO date, a word for the hour or a negative hour makes a bad line.
  const TCase cases[] = {
      {"01/15/2005 10:30 1.5", TCalibLine::clData, jan15 + 10.5 / 24, false},
      {"1/15/2005 10:30:36 1.5", TCalibLine::clData, jan15 + (10.5 + 0.01) / 24, false},
      {"15-ENE-2005 10:30 1.5", TCalibLine::clData, jan15 + 10.5 / 24, false},
      {"15-ene-2005\t10.5\t1.5", TCalibLine::clData, jan15 + 10.5 / 24, false},
      {"2.5 6 1.5", TCalibLine::clData, 2.75, true},
      {"0 :30 1.5", TCalibLine::clData, 0.5 / 24, true},
      {"  ; only a remark", TCalibLine::clEmpty, 0, false},
      {"", TCalibLine::clEmpty, 0, false},
      {"01/15/2005 10:30", TCalibLine::clBad, 0, false},
      {"13/45/2005 10:30 1.5", TCalibLine::clBad, 0, false},
      {"2005-01-15 10:30 1.5", TCalibLine::clBad, 0, false},
      {"01/15/2005 diez 1.5", TCalibLine::clBad, 0, false},
      {"01/15/2005 -1 1.5", TCalibLine::clBad, 0, false},
  };
  for (const TCase& c : cases) {
    TCalibLine line = ParseCalibLine(c.Line);
    EXPECT_EQ(line.Kind, c.Kind) << c.Line;
    // Only data lines carry a time, and seconds count: 10:30:36 is 10.5 + 36/3600 = 10.51 hours.
    // The value stays as text, so 1.5 is compared as the string "1.5".
    if (c.Kind == TCalibLine::clData) {
      EXPECT_NEAR(line.Time, c.Time, 1e-9) << c.Line;
      EXPECT_EQ(line.DaysFromStart, c.DaysFromStart) << c.Line;
      EXPECT_EQ(line.Values, TStringVec{"1.5"}) << c.Line;
    }
    // A bad line always carries its reason, which is the text the scan reports for that line.
    if (c.Kind == TCalibLine::clBad) {
      EXPECT_FALSE(line.Problem.empty()) << c.Line;
    }
  }
  // A quoted name keeps its inner blank, and the remark after ';' is dropped.
  TCalibLine location = ParseCalibLine("\"Pozo 7\"  ; the name has a blank");
  EXPECT_EQ(location.Kind, TCalibLine::clLocation);
  EXPECT_EQ(location.Location, "Pozo 7");
  // Problem texts quote the offending field exactly; the warnings repeat these same words.
  EXPECT_EQ(ParseCalibLine("13/45/2005 10:30 1.5").Problem, "fecha no válida \"13/45/2005\".");
  EXPECT_EQ(ParseCalibLine("01/15/2005 -1 1.5").Problem, "hora no válida \"-1\".");
}

// The scan lists every location in file order, even those that are not project objects, and gives
// each unusable line its 1-based line number and a reason.
TEST_F(TCalibFixture, AScanListsLocationsAndEveryUnusableLine) {
  TCalibScan scan = ScanCalibFile(Project, ckNodeDepth, CalibFile("niveles.dat"));
  ASSERT_TRUE(scan.Found);
  // Names are case-sensitive, so "j1" is its own location next to "J1". J9 is kept even though the
  // project has no such node.
  EXPECT_EQ(scan.Locations, (std::vector<std::string>{"J1", "J9", "j1", "O1"}));
  std::vector<std::pair<int, std::string>> problems;
  for (const TCalibProblem& p : scan.Problems) problems.emplace_back(p.Line, p.Text);
  std::vector<std::pair<int, std::string>> expected = {
      {2, "datos antes del nombre de una ubicación; no se usan."},
      {7, "fecha no válida \"32/15/2005\"."},
      {8, "hora no válida \"ab:00\"."},
      {9, "faltan campos (se esperan fecha, hora y valor)."},
      {10, "valor no numérico \"n/d\"."},
      {12, "la ubicación \"J9\" no es un nudo del proyecto; sus datos no se usan."},
      {14, "la ubicación \"j1\" no es un nudo del proyecto; sus datos no se usan."}};
  EXPECT_EQ(problems, expected);

  // The same locations read as link flows are no links of the project.
  TCalibScan asLinks = ScanCalibFile(Project, ckLinkFlow, CalibFile("niveles.dat"));
  // Read as link flows, J1 is unknown too; its complaint is the second entry in the problem list.
  ASSERT_GE(asLinks.Problems.size(), 2u);
  EXPECT_EQ(asLinks.Problems[1].Text, "la ubicación \"J1\" no es una línea del proyecto; sus datos no se usan.");
  // A missing file is not reported as a problem of the scan; Found is simply false.
  EXPECT_FALSE(ScanCalibFile(Project, ckNodeDepth, CalibFile("no-existe.dat")).Found);
}

// RebuildCalibLocations rescans every calibration kind from its file name. It gathers all problems
// into a single warning, with one section per file headed by the kind's name and the path.
TEST_F(TCalibFixture, RebuildingTellsMissingFilesAndBadLinesInOneWarning) {
  Project.CalibData[ckNodeDepth].FileName = CalibFile("niveles.dat");
  Project.CalibData[ckLinkFlow].FileName = "/no/existe/caudales.dat";
  Project.CalibData[ckNodeQuality].FileName = CalibFile("calidad.dat");
  // A kind with no file must lose whatever locations it held.
  Project.CalibData[ckRunoff].Locations = {"stale"};
  RebuildCalibLocations(Project);
  EXPECT_EQ(Project.CalibData[ckNodeDepth].Locations, (std::vector<std::string>{"J1", "J9", "j1", "O1"}));
  EXPECT_EQ(Project.CalibData[ckNodeQuality].Locations, (std::vector<std::string>{"J1"}));
  EXPECT_TRUE(Project.CalibData[ckLinkFlow].Locations.empty());
  EXPECT_TRUE(Project.CalibData[ckRunoff].Locations.empty());
  ASSERT_EQ(Recorder.Messages.size(), 1u);
  EXPECT_EQ(Recorder.Messages[0].Kind, TMsgKind::mtWarning);
  const std::string& text = Recorder.Messages[0].Text;
  EXPECT_NE(text.find("Nivel en Nudo - " + CalibFile("niveles.dat") + ":\n  línea 2: datos antes"), std::string::npos)
      << text;
  EXPECT_NE(text.find("  línea 14: la ubicación \"j1\""), std::string::npos) << text;
  EXPECT_NE(text.find("Caudal en Línea - /no/existe/caudales.dat:\n  no existe el archivo."), std::string::npos)
      << text;
  // calidad.dat has no bad lines, so its kind gets no section at all.
  EXPECT_EQ(text.find("Calidad en Nudo"), std::string::npos) << text;

  // Clean files say nothing; a long list of bad lines is cut short.
  Recorder.Messages.clear();
  // With only the clean quality file left, a rebuild must record nothing.
  Project.CalibData[ckNodeDepth].FileName.clear();
  Project.CalibData[ckLinkFlow].FileName.clear();
  RebuildCalibLocations(Project);
  EXPECT_TRUE(Recorder.Messages.empty());
  std::string many = ScratchFolder() + "muchos.dat";
  {
    // The stream closes at the end of the block, so the file is complete before it is scanned.
    std::ofstream out(many);
    out << "J1\n";
    for (int i = 0; i < 15; ++i) out << "01/15/2005 x 1\n";
  }
  Project.CalibData[ckNodeDepth].FileName = many;
  RebuildCalibLocations(Project);
  ASSERT_EQ(Recorder.Messages.size(), 1u);
  EXPECT_NE(Recorder.Messages[0].Text.find("  línea 11: hora no válida"), std::string::npos);
  EXPECT_EQ(Recorder.Messages[0].Text.find("  línea 12:"), std::string::npos);
  EXPECT_NE(Recorder.Messages[0].Text.find("  ... y 5 líneas más."), std::string::npos);
}

// ReadCalibPoints turns one location's measurements into graph points inside the span. It places X
// on the given time axis: hours since jan15 when Scale is 24, or the date itself when Dates is
// set.
TEST_F(TCalibFixture, PointsOfOneObjectWithinTheSpan) {
  Project.CalibData[ckNodeDepth].FileName = CalibFile("niveles.dat");
  Project.CalibData[ckNodeQuality].FileName = CalibFile("calidad.dat");
  RebuildCalibLocations(Project);
  double jan15 = EncodeDate(2005, 1, 15);
  TGraphSpan span = Span(jan15, jan15 + 1);
  // Two axes for the same data: one by calendar date, one counting hours from the reference time.
  TTimeAxis dates;
  dates.Dates = true;
  TTimeAxis hours;
  hours.Scale = 24.0;

  auto xs = [](const TPointList& points) {
    std::vector<double> x;
    for (const TGraphPoint& p : points) x.push_back(p.X);
    return x;
  };
  auto ys = [](const TPointList& points) {
    std::vector<double> y;
    for (const TGraphPoint& p : points) y.push_back(p.Y);
    return y;
  };
  // Unreadable lines are skipped; "1 0" is one day after the start.
  TPointList j1 = ReadCalibPoints(Project, NODES, NODEOUTVAR, "J1", span, hours, jan15);
  std::vector<double> x = xs(j1), y = ys(j1);
  ASSERT_EQ(x.size(), 4u);
  // X is (time - jan15) × 24. So 00:30 gives 0.5, and the "1 0" line (one day, zero hours) gives
  // 24, which is the span's end and is still kept.
  const double wantX[] = {0.5, 1.0, 2.0, 24.0};
  const double wantY[] = {0.10, 0.25, 0.40, 0.70};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(x[i], wantX[i], 1e-6) << i;
    EXPECT_NEAR(y[i], wantY[i], 1e-9) << i;
  }
  TPointList onDates = ReadCalibPoints(Project, NODES, NODEOUTVAR, "J1", span, dates, jan15);
  // On a date axis X is the measured time itself, 00:30 on 15 January.
  EXPECT_NEAR(onDates[0].X, jan15 + 0.5 / 24, 1e-9);

  // Locations compare exactly; times after the span's end are left out.
  EXPECT_EQ(ys(ReadCalibPoints(Project, NODES, NODEOUTVAR, "j1", span, hours, jan15)), std::vector<double>{8.8});
  EXPECT_EQ(ys(ReadCalibPoints(Project, NODES, NODEOUTVAR, "O1", span, hours, jan15)), std::vector<double>{1.2});
  // J2 is a node of the project, but the file has no block for it.
  EXPECT_TRUE(ReadCalibPoints(Project, NODES, NODEOUTVAR, "J2", span, hours, jan15).empty());
  // Nothing before the span's start either.
  EXPECT_TRUE(ReadCalibPoints(Project, NODES, NODEOUTVAR, "O1", Span(jan15 + 3, jan15 + 4), hours, jan15).empty());

  // Pollutant k reads value k + 1; a line without that column gives nothing.
  EXPECT_EQ(ys(ReadCalibPoints(Project, NODES, NODEQUAL, "J1", span, hours, jan15)), (std::vector<double>{10, 12}));
  // The second pollutant reads the third value column, and only one J1 line in calidad.dat has
  // that column.
  EXPECT_EQ(ys(ReadCalibPoints(Project, NODES, NODEQUAL + 1, "J1", span, hours, jan15)), std::vector<double>{200});
  // Variables without measurements, and files that went away, give nothing.
  EXPECT_TRUE(ReadCalibPoints(Project, NODES, 3, "J1", span, hours, jan15).empty());
  // System results have no measurement kind, so nothing is read for them.
  EXPECT_TRUE(ReadCalibPoints(Project, SYS, 4, "", span, hours, jan15).empty());
  // The file name changes without a rebuild; the vanished file gives no points and no further
  // message.
  Project.CalibData[ckNodeDepth].FileName = "/no/existe.dat";
  EXPECT_TRUE(ReadCalibPoints(Project, NODES, NODEOUTVAR, "J1", span, hours, jan15).empty());
  // Drawing says nothing: the only message is the rebuild's warning.
  EXPECT_EQ(Recorder.Messages.size(), 1u);
}

// CalibVariableOf maps an object kind and a graph variable to the measurement kind that can be
// plotted with it, or -1 when there is none. For quality kinds, Pollutant counts from the kind's
// first pollutant variable, so node variable 9, one past TSS at 8, gives 1.
TEST(CalibVariables, EachMeasurementServesItsGraphVariable) {
  struct TCase {
    int Kind, Variable, Calib, Pollutant;
  };
  const TCase cases[] = {
      {SUBCATCHMENTS, 8, ckRunoff, 0},          {SUBCATCHMENTS, 13, ckWashoff, 2},
      {NODES, 2, ckNodeDepth, 0},               {LINKS, 4, ckLinkFlow, 0},
      {NODES, 9, ckNodeQuality, 1},             {NODES, 5, ckLateralInflow, 0},
      {NODES, 7, ckFlooding, 0},                {SUBCATCHMENTS, 9, ckGroundwaterFlow, 0},
      {SUBCATCHMENTS, 10, ckGroundwaterElev, 0}, {SUBCATCHMENTS, 6, ckSnowDepth, 0},
      {LINKS, 5, ckLinkDepth, 0},               {LINKS, 6, ckLinkVelocity, 0},
      {NODES, 6, -1, 0},                        {LINKS, 9, -1, 0},
      {SYS, 4, -1, 0},                          {SUBCATCHMENTS, 5, -1, 0},
  };
  for (const TCase& c : cases) {
    TCalibVariable v = CalibVariableOf(c.Kind, c.Variable);
    EXPECT_EQ(v.Kind, c.Calib) << c.Kind << "/" << c.Variable;
    // For mapped variables, the measurement kind must lead back to the same object kind.
    if (c.Calib >= 0) {
      EXPECT_EQ(v.Pollutant, c.Pollutant) << c.Kind << "/" << c.Variable;
      EXPECT_EQ(CalibObjectKind(v.Kind), c.Kind);
    }
  }
  // These names head the warning sections seen in the rebuild test.
  EXPECT_EQ(CalibKindName(ckRunoff), "Escorrentía Subcuenca");
  EXPECT_EQ(CalibKindName(ckLinkVelocity), "Velocidad en Línea");
}
