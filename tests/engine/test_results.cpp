// The results file read from the outside, the report selection and order
// of objects, and the failure path for bad input.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "EngineTestSupport.h"
#include "model/Udates.h"
#include "nimb5.h"

namespace nimb::test {
namespace {

// Builds the network the tests below spoil or inspect: J1 to J2 through C1, J2 into storage D1
// through C2, and weir W1 from D1 to O1. S1 and S2 drain to J1 under gage P1, and there is one
// pollutant. Nodes are added as D1, O1, J2, J1, which is not the order the results file uses.
void MixedProject(TProject& p) {
  SetRunOptions(p, "KINWAVE", 3.0, 10, "LPS");
  // Reporting starts an hour into the 3-hour run, so 2 h at 10 minutes gives the 12 periods
  // checked later.
  p.Options.Props[REPORT_START_TIME_INDEX] = "01:00:00";
  AddSeries(p, "Lluvia", {{0.0, 10.0}, {1.0, 0.0}});
  TRaingage& g = p.AddRaingage("P1");
  g.Props.Set(GAGE_SERIES_NAME, "Lluvia");
  TNode& st = p.AddNode(ocStorage, "D1");
  st.Props.Set(NODE_INVERT_INDEX, "9");
  st.Props.Set(STORAGE_MAX_DEPTH_INDEX, "3");
  st.Props.Set(STORAGE_COEFF_INDEX, "0");
  st.Props.Set(STORAGE_CONSTANT_INDEX, "500");
  TNode& o = AddOutfall(p, "O1", 8.0);
  TNode& j2 = AddJunction(p, "J2", 10.0, 2.0);
  TNode& j1 = AddJunction(p, "J1", 10.5, 2.0);
  AddConduit(p, "C1", j1, j2, "CIRCULAR", 0.6, 0, 100, 0.013);
  AddConduit(p, "C2", j2, st, "CIRCULAR", 0.6, 0, 100, 0.013);
  TLink& w = p.AddLink(ocWeir, "W1", &st, &o);
  w.Props.Set(WEIR_CREST_INDEX, "1.0");
  w.Props.Set(WEIR_COEFF_INDEX, "1.8");
  w.Props.Set(WEIR_WIDTH_INDEX, "2");
  w.Props.Set(WEIR_HEIGHT_INDEX, "2");
  for (const char* id : {"S1", "S2"}) {
    TSubcatch& s = p.AddSubcatch(id);
    s.Props.Set(SUBCATCH_RAINGAGE_INDEX, "P1");
    s.Props.Set(SUBCATCH_OUTLET_INDEX, "J1");
  }
  p.AddDataObject<TPollutant>(ocPollutant, "SST");
}

TEST(ResultsFile, LayoutReadFromOutside) {
  TProject p;
  MixedProject(p);
  // Every node is reported, but only S2 among subcatchments and W1 and C2 among links, so the
  // header counts 1, 4 and 2 objects.
  p.ReportSelection.All = {false, true, false};
  p.ReportSelection.Ids[rkSubcatch] = {"S2"};
  p.ReportSelection.Ids[rkLink] = {"W1", "C2"};
  TRunResult run = RunProject(p);
  ASSERT_EQ(run.OpenCode, 0) << run.ReportText();
  ASSERT_EQ(run.EndCode, 0);
  TResultsReader r(run.Results);
  ASSERT_TRUE(r.Valid);
  // The same magic number must open and close the file; the BadInput tests rely on the closing
  // copy being absent.
  EXPECT_EQ(r.Magic, 516114522);
  EXPECT_EQ(r.EndMagic, 516114522);
  EXPECT_EQ(r.Version, 50018);
  EXPECT_EQ(r.FlowUnits, 4);  // LPS
  EXPECT_EQ(r.Ns, 1);
  EXPECT_EQ(r.Nn, 4);
  EXPECT_EQ(r.Nl, 2);
  EXPECT_EQ(r.Np, 1);
  EXPECT_EQ(r.Vs, 7);
  EXPECT_EQ(r.Vn, 7);
  EXPECT_EQ(r.Vl, 6);
  EXPECT_EQ(r.Vsys, 14);
  EXPECT_EQ(r.ErrorCode, 0);
  EXPECT_EQ(r.IdPos, 28);
  // Subcatchments, then junctions, outfalls, dividers and storage, then conduits before weirs.
  std::vector<std::string> ids;
  // The IDs are read in file order across subcatchments, nodes and links.
  for (int k = 0; k < r.Ns + r.Nn + r.Nl; ++k) ids.push_back(r.Id(k));
  // C2 comes before W1 even though the selection lists W1 first, because conduits precede weirs.
  // J2 precedes J1 because that is the order they were added.
  EXPECT_EQ(ids, (std::vector<std::string>{"S2", "J2", "J1", "O1", "D1", "C2", "W1"}));
  EXPECT_EQ(r.ReportStep, 600);
  TDateTime start = EncodeDate(2025, 1, 1);
  // The start date moves by the one-hour report delay, expressed as 1/24 of a day.
  EXPECT_NEAR(r.StartDate, start + 1.0 / 24.0, 1e-9);
  ASSERT_EQ(r.Periods, 12);
  // Each stamp marks the end of its period, so the first one is 1 h 10 min after the start, for
  // example.
  for (int k = 0; k < r.Periods; ++k) EXPECT_NEAR(r.PeriodDate(k), start + 1.0 / 24.0 + (k + 1) * 600.0 / 86400.0, 1e-7);
  // The file length is the result section's offset plus one record per period plus 24 bytes of
  // closing records, so nothing extra or missing may be written.
  EXPECT_EQ(r.Bytes.size(), static_cast<std::size_t>(r.ResultPos + r.Periods * r.RecordSize() + 24));
  for (int k = 0; k < r.Periods; ++k)
    for (int kind = 0; kind < 3; ++kind) {
      // Kind 0, 1 and 2 pair the subcatchment, node and link counts with their variable counts.
      int count = kind == 0 ? r.Ns : kind == 1 ? r.Nn : r.Nl;
      int vars = kind == 0 ? r.Vs : kind == 1 ? r.Vn : r.Vl;
      for (int i = 0; i < count; ++i)
        for (int v = 0; v < vars; ++v) EXPECT_TRUE(std::isfinite(r.Value(kind, v, k, i)));
    }
  EXPECT_LT(std::fabs(run.Mass.RoutingError), 0.5);
}

// Spoil turns the valid MixedProject into one with a single input error; Named is text expected in
// the report at or after the first ERROR line.
struct TBadCase {
  const char* Name;
  void (*Spoil)(TProject&);
  const char* Named;  // text the error line must name
};

class BadInput : public ::testing::TestWithParam<TBadCase> {};

TEST_P(BadInput, IsRefusedWithAnErrorLineAndNoClosingRecords) {
  TProject p;
  MixedProject(p);
  GetParam().Spoil(p);
  TRunResult run = RunProject(p);
  EXPECT_NE(run.OpenCode, 0);
  std::string report = run.ReportText();
  std::size_t at = report.find("  ERROR ");
  ASSERT_NE(at, std::string::npos) << report;
  // The search starts at the error line, so the name may appear on it or on a later line.
  EXPECT_NE(report.find(GetParam().Named, at), std::string::npos) << report;
  TResultsReader r(run.Results);
  // A refused run must not write the closing records, so the end magic differs.
  EXPECT_NE(r.EndMagic, 516114522);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadInput,
    ::testing::Values(
        TBadCase{"undefined gage",
                 [](TProject& p) { p.SubcatchAt(ocSubcatch, 0)->Props.Set(SUBCATCH_RAINGAGE_INDEX, "PX"); }, "PX"},
        TBadCase{"negative length", [](TProject& p) { p.LinkAt(ocConduit, 0)->Props.Set(CONDUIT_LENGTH_INDEX, "-5"); },
                 "C1"},
        TBadCase{"zero area", [](TProject& p) { p.SubcatchAt(ocSubcatch, 1)->Props.Set(SUBCATCH_AREA_INDEX, "0"); },
                 "S2"},
        TBadCase{"missing series", [](TProject& p) { p.GageAt(0)->Props.Set(GAGE_SERIES_NAME, "Nada"); }, "Nada"},
        TBadCase{"start after end", [](TProject& p) { p.Options.Props[START_DATE_INDEX] = "02/01/2025"; }, "inicio"},
        TBadCase{"unreadable rain file",
                 [](TProject& p) {
                   // A path that cannot be opened, so reading the rain file fails.
                   p.GageAt(0)->Props.Set(GAGE_DATA_SOURCE, "FILE");
                   p.GageAt(0)->Props.Set(GAGE_FILE_NAME, "/nonexistent/lluvia.dat");
                 },
                 "lluvia.dat"},
        TBadCase{"undefined outlet",
                 [](TProject& p) { p.SubcatchAt(ocSubcatch, 0)->Props.Set(SUBCATCH_OUTLET_INDEX, "JX"); }, "JX"},
        TBadCase{"missing storage curve",
                 [](TProject& p) {
                   // A tabular storage shape that refers to a curve the project never defines.
                   p.NodeAt(ocStorage, 0)->Props.Set(STORAGE_GEOMETRY_INDEX, "TABULAR");
                   p.NodeAt(ocStorage, 0)->Props.Set(STORAGE_ATABLE_INDEX, "CurvaX");
                 },
                 "CurvaX"}),
    [](const ::testing::TestParamInfo<TBadCase>& info) {
      // gtest parameter names must not contain spaces, so each space becomes an underscore.
      std::string n = info.param.Name;
      for (char& c : n)
        if (c == ' ') c = '_';
      return n;
    });

TEST(RainFile, StationRecordsDriveTheGage) {
  TProject p;
  MixedProject(p);
  std::string dir = ScratchFolder();
  // The OTRA record at the same time must be ignored, because the gage reads only station EST1.
  std::ofstream(dir + "lluvia.dat") << "; estación año mes día hora minuto valor\n"
                                       "EST1 2025 1 1 0 0 12.0\nOTRA 2025 1 1 0 0 99\nEST1 2025 1 1 1 0 6.0\n";
  TRaingage& g = *p.GageAt(0);
  g.Props.Set(GAGE_DATA_SOURCE, "FILE");
  g.Props.Set(GAGE_FILE_NAME, dir + "lluvia.dat");
  g.Props.Set(GAGE_STATION_NAME, "EST1");
  g.Props.Set(GAGE_RAIN_UNITS, "MM");
  // Reporting from the start makes period 0 the first 10 minutes. Period 6 ends at 1:10, inside
  // the second hour, so it must see the 6.0 reading.
  p.Options.Props[REPORT_START_TIME_INDEX] = "00:00:00";
  TRunResult run = RunProject(p);
  ASSERT_EQ(run.OpenCode, 0) << run.ReportText();
  TResultsReader r(run.Results);
  EXPECT_NEAR(r.Value(3, 1, 0, 0), 12.0, 1e-4);   // system rainfall in the first hour
  EXPECT_NEAR(r.Value(3, 1, 6, 0), 6.0, 1e-4);    // and in the second
  EXPECT_NE(run.ReportText().find("Resumen del Archivo de Lluvias"), std::string::npos);
}

// Start and step fail before any open. Opening a missing input fails but leaves the project open,
// so the second open is also refused. Close still succeeds and leaves an ERROR line in the report
// file.
TEST(LibraryCalls, OrderAndSecondOpenAreChecked) {
  std::string dir = ScratchFolder();
  std::string rpt = dir + "a.rpt", out = dir + "a.out";
  EXPECT_NE(nimb_start(1), 0);
  double elapsed = 1.0;
  EXPECT_NE(nimb_step(&elapsed), 0);
  EXPECT_NE(nimb_open((dir + "missing.inp").c_str(), rpt.c_str(), out.c_str()), 0);
  EXPECT_NE(nimb_open((dir + "missing.inp").c_str(), rpt.c_str(), out.c_str()), 0);  // still open: refused
  EXPECT_EQ(nimb_close(), 0);
  std::ifstream in(rpt);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(text.find("  ERROR "), std::string::npos);
}

// The full call sequence is open, start, step until the elapsed time returns to zero, end, mass
// balance, then close. The closing records must be present afterwards.
TEST(LibraryCalls, RunFileThroughTheSixFunctions) {
  std::string dir = ScratchFolder();
  std::string rpt = dir + "b.rpt", out = dir + "b.out";
  ASSERT_EQ(nimb_open(DataFile("engine/chain.inp").c_str(), rpt.c_str(), out.c_str()), 0);
  ASSERT_EQ(nimb_start(1), 0);
  double elapsed = 0.0;
  int steps = 0;
  do {
    ASSERT_EQ(nimb_step(&elapsed), 0);
    ++steps;
  } while (elapsed > 0.0);
  nimb_end();
  float runoff = -1, flow = -1, quality = -1;
  nimb_getMassBalErr(&runoff, &flow, &quality);
  nimb_close();
  EXPECT_GT(steps, 10);
  EXPECT_LT(std::fabs(runoff), 0.5f);
  EXPECT_LT(std::fabs(flow), 0.5f);
  EXPECT_EQ(quality, 0.0f);
  TResultsReader r(out);
  EXPECT_EQ(r.EndMagic, 516114522);
  EXPECT_EQ(r.Periods, 24);
}

}  // namespace
}  // namespace nimb::test
