// Interface files: a run continued from the hot start file of an earlier
// one, a network split in two joined by an outflows file, a combined file
// read back, rainfall and runoff files standing in for their computation,
// bad files and SAVE statements that would write over the run's own files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "QualityTestSupport.h"
#include "inputfile/Ucombine.h"
#include "inputfile/Uexport.h"
#include "model/Uglobals.h"
#include "model/Uutils.h"
#include "results/Uoutput.h"

namespace nimb::test {
namespace {

// A series on 01/01/2025 of (hours, value) points, so that runs starting at
// other times read it at the same instants.
void AddDatedSeries(TProject& p, const std::string& id, const std::vector<std::pair<double, double>>& points) {
  TTimeSeries& ts = p.AddDataObject<TTimeSeries>(ocTimeSeries, id);
  for (auto [h, v] : points) {
    ts.Dates.push_back("01/01/2025");
    ts.Times.push_back(std::to_string(h));
    ts.Readings.push_back(std::to_string(v));
  }
}

void AddSeriesInflow(TNode& n, const std::string& series) {
  n.DirectInflows.push_back("FLOW=" + series + "\rFLOW\r1.0\r1.0\r\r");
}

void SetStart(TProject& p, const std::string& time) {
  p.Options.Props[START_TIME_INDEX] = time;
  p.Options.Props[REPORT_START_TIME_INDEX] = time;
}

// A chain of junctions J1..J<n> falling `drop` m per 200 m conduit, with a
// flood wave entering J1; the last node is the outfall `outfall`. The
// conduits may start with a flow.
void BuildChain(TProject& p, int first, int last, const std::string& outfall, bool inflow, double initFlow = 0.0,
                double drop = 0.5) {
  std::vector<TNode*> nodes;
  for (int k = first; k <= last; ++k) {
    double invert = 50.0 - drop * k;
    std::string id = k == last ? outfall : "J" + std::to_string(k);
    nodes.push_back(k == last ? &AddOutfall(p, id, invert) : &AddJunction(p, id, invert, 2.0));
  }
  for (std::size_t k = 0; k + 1 < nodes.size(); ++k)
    AddConduit(p, "C" + std::to_string(first + static_cast<int>(k)), *nodes[k], *nodes[k + 1], "CIRCULAR", 1.0, 0, 200,
               0.013)
        .Props.Set(CONDUIT_INIT_FLOW_INDEX, std::to_string(initFlow));
  if (inflow) {
    AddDatedSeries(p, "Onda", {{0, 0.02}, {0.5, 0.05}, {1.5, 0.6}, {2.5, 0.3}, {3.5, 0.05}, {6, 0.02}});
    AddSeriesInflow(*nodes.front(), "Onda");
  }
}

double PeakOf(const TResultsReader& r, int kind, int code, int index) {
  double peak = 0.0;
  for (int k = 0; k < r.Periods; ++k) peak = std::max(peak, std::fabs(double(r.Value(kind, code, k, index))));
  return peak;
}

// The run went through its opening, start and end without an error.
bool Ran(const TRunResult& r) { return r.OpenCode == 0 && r.StartCode == 0 && r.StepCode == 0 && r.EndCode == 0; }

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

std::string FileText(const std::string& name) {
  std::string text;
  ReadFileBytes(name, text);
  return text;
}

TEST(Iface, AHotStartRunContinuesTheRunThatSavedIt) {
  for (const char* routing : {"DYNWAVE", "KINWAVE"}) {
    SCOPED_TRACE(routing);
    const std::string hsf = ScratchFolder() + "fin.hsf";
    auto project = [&](double hours, const char* start) {
      auto p = std::make_unique<TProject>();
      SetRunOptions(*p, routing, hours, 5, routing[0] == 'K' ? "CFS" : "CMS");
      p->Options.Props[ROUTING_STEP_INDEX] = "5";
      SetStart(*p, start);
      BuildChain(*p, 1, 5, "O1", true);
      AddPollutant(*p, "SST");
      AddDatedSeries(*p, "Conc", {{0, 100}, {5, 20}});
      AddPollutantInflow(*p->NodeAt(ocJunction, 0), "SST", "Conc");
      return p;
    };
    // The whole run, 0 to 4 h.
    TRunResult whole = RunProject(*project(4.0, "00:00:00"));
    ASSERT_TRUE(Ran(whole)) << whole.ReportText();
    TResultsReader all(whole.Results);
    ASSERT_EQ(all.Periods, 48);
    // The first half saves its state; the second half starts from it.
    auto first = project(2.0, "00:00:00");
    first->IfaceFiles.push_back("SAVE HOTSTART " + Quoted(hsf));
    TRunResult a = RunProject(*first);
    ASSERT_TRUE(Ran(a)) << a.ReportText();
    const std::size_t nodes = 5, links = 4;
    EXPECT_EQ(FileSize(hsf), static_cast<long long>(14 + 16 + 4 * (nodes * 4 + links * 4)));
    auto second = project(4.0, "02:00:00");
    second->IfaceFiles.push_back("USE HOTSTART " + Quoted(hsf));
    TRunResult b = RunProject(*second);
    ASSERT_TRUE(Ran(b)) << b.ReportText();
    TResultsReader rest(b.Results);
    ASSERT_EQ(rest.Periods, 24) << b.ReportText();
    // The water and the pollutant mass it starts with are in the balances.
    EXPECT_LT(std::fabs(b.Mass.RoutingError), 0.5);
    EXPECT_LT(std::fabs(b.Mass.QualityError), 0.5);
    EXPECT_GT(b.Mass.InitRouteStore, 0.0);
    // Its depths and flows are those of the whole run at the same times.
    for (int link = 0; link < 4; ++link) {
      double peak = PeakOf(all, resLink, lvFlow, link);
      for (int k = 0; k < rest.Periods; ++k) {
        double expected = all.Value(resLink, lvFlow, 24 + k, link), got = rest.Value(resLink, lvFlow, k, link);
        ASSERT_NEAR(got, expected, 0.01 * std::max(std::fabs(expected), 0.1 * peak)) << "C" << link + 1 << " " << k;
      }
    }
    for (int node = 0; node < 4; ++node) {
      double peak = PeakOf(all, resNode, nvDepth, node);
      for (int k = 0; k < rest.Periods; ++k) {
        double expected = all.Value(resNode, nvDepth, 24 + k, node), got = rest.Value(resNode, nvDepth, k, node);
        ASSERT_NEAR(got, expected, 0.01 * std::max(expected, 0.1 * peak)) << "J" << node + 1 << " " << k;
      }
    }
    // The pollutant in the network comes along: the outfall's concentration
    // in the first period is that of the whole run.
    double c = all.Value(resNode, 6, 24, 4);
    EXPECT_GT(c, 20.0);
    EXPECT_NEAR(rest.Value(resNode, 6, 0, 4), c, 0.02 * c);
  }
}

TEST(Iface, ANetworkSplitInTwoGivesTheOutfallHydrographOfTheWhole) {
  for (const char* routing : {"KINWAVE", "DYNWAVE"}) {
    SCOPED_TRACE(routing);
    const std::string file = ScratchFolder() + "salidas.txt";
    auto setup = [&](TProject& p) {
      SetRunOptions(p, routing, 6.0, 1);
      AddPollutant(p, "SST");
      AddDatedSeries(p, "Conc", {{0, 100}, {6, 20}});
    };
    TProject whole;
    setup(whole);
    BuildChain(whole, 1, 8, "O1", true, 0.02, 4.0);
    AddPollutantInflow(*whole.NodeAt(ocJunction, 0), "SST", "Conc");
    TRunResult w = RunProject(whole);
    ASSERT_TRUE(Ran(w)) << w.ReportText();
    TResultsReader rw(w.Results);

    TProject upstream;
    setup(upstream);
    BuildChain(upstream, 1, 4, "J4", true, 0.02, 4.0);
    AddPollutantInflow(*upstream.NodeAt(ocJunction, 0), "SST", "Conc");
    upstream.IfaceFiles.push_back("SAVE OUTFLOWS " + Quoted(file));
    TRunResult u = RunProject(upstream);
    ASSERT_TRUE(Ran(u)) << u.ReportText();
    std::string text = FileText(file);
    ASSERT_EQ(text.rfind(IFACE_FILE_MARK, 0), 0u);
    EXPECT_NE(text.find("\r\nFLOW CMS\r\nSST MG/L\r\n1\r\nJ4\r\n"), std::string::npos) << text.substr(0, 200);

    TProject downstream;
    setup(downstream);
    BuildChain(downstream, 4, 8, "O1", false, 0.02, 4.0);
    downstream.IfaceFiles.push_back("USE INFLOWS " + Quoted(file));
    TRunResult d = RunProject(downstream);
    ASSERT_TRUE(Ran(d)) << d.ReportText();
    TResultsReader rd(d.Results);
    ASSERT_EQ(rd.Periods, rw.Periods);
    // Outfall O1: the eighth node of the whole, the fifth downstream.
    double peak = PeakOf(rw, resNode, nvTotalInflow, 7);
    EXPECT_GT(peak, 0.4);
    EXPECT_NEAR(PeakOf(rd, resNode, nvTotalInflow, 4), peak, 0.02 * peak);
    // The chain is steep, so that what happens downstream does not reach
    // upstream. Every flow within 2 %; under the dynamic wave within 2 % of
    // the peak, since the free outfall that ends the upstream part takes the
    // network's first minutes, while it settles from the conduits' initial
    // flows, a little differently than the junction of the whole network.
    bool dynwave = routing[0] == 'D';
    double volume = 0.0, splitVolume = 0.0;
    for (int k = 0; k < rw.Periods; ++k) {
      double expected = rw.Value(resNode, nvTotalInflow, k, 7), got = rd.Value(resNode, nvTotalInflow, k, 4);
      volume += expected;
      splitVolume += got;
      ASSERT_NEAR(got, expected, 0.02 * (dynwave ? peak : std::max(expected, 0.1 * peak))) << "period " << k;
      double c = rw.Value(resNode, 6, k, 7);
      if (k > 60) {
        ASSERT_NEAR(rd.Value(resNode, 6, k, 4), c, 0.02 * c) << "period " << k;
      }
    }
    EXPECT_NEAR(splitVolume, volume, 0.02 * volume);
    EXPECT_LT(std::fabs(d.Mass.RoutingError), 1.0);
    EXPECT_GT(d.Mass.External, 0.0);
  }
}

// Two upstream networks with outfalls of one ID combined into one file,
// which the engine reads back as the sum of their flows; the combined file
// can itself be combined again.
TEST(Iface, ACombinedFileIsReadBackByTheEngineAndTheCombiner) {
  TempFolder = ScratchFolder();
  const std::string f1 = ScratchFolder() + "a.txt", f2 = ScratchFolder() + "b.txt", f3 = ScratchFolder() + "ab.txt";
  auto upstream = [&](const std::string& file, double scale, int reportMinutes) {
    TProject p;
    SetRunOptions(p, "KINWAVE", 6.0, reportMinutes);
    BuildChain(p, 1, 3, "J4", false);
    AddDatedSeries(p, "Onda", {{0, 0.01}, {1, 0.3 * scale}, {3, 0.02}, {6, 0.01}});
    AddSeriesInflow(*p.NodeAt(ocJunction, 0), "Onda");
    p.IfaceFiles.push_back("SAVE OUTFLOWS " + Quoted(file));
    TRunResult r = RunProject(p);
    EXPECT_TRUE(Ran(r)) << r.ReportText();
  };
  upstream(f1, 1.0, 1);
  upstream(f2, 0.5, 2);
  TCombineOutcome combined = CombineInterfaceFiles(f1, f2, f3, "dos cuencas");
  ASSERT_TRUE(combined.Saved) << combined.Message;

  TProject downstream;
  SetRunOptions(downstream, "KINWAVE", 6.0, 1);
  BuildChain(downstream, 4, 6, "O1", false);
  downstream.IfaceFiles.push_back("USE INFLOWS " + Quoted(f3));
  TRunResult d = RunProject(downstream);
  ASSERT_TRUE(Ran(d)) << d.ReportText();
  // What entered equals what the two upstream outfalls gave (each file's
  // volume, on its own time grid).
  auto volume = [](const std::string& file) {
    std::string text = FileText(file);
    std::size_t pos = 0;
    double sum = 0.0, last = 0.0;
    int records = 0;
    while (pos < text.size()) {
      std::size_t end = text.find('\n', pos);
      std::string line = text.substr(pos, end - pos);
      pos = end == std::string::npos ? text.size() : end + 1;
      TStringVec tok = Tokenize(line);
      if (tok.size() != 8) continue;
      double q = 0.0;
      ParseDouble(tok[7], q);
      if (records++ > 0) sum += 0.5 * (q + last);
      last = q;
    }
    return sum;
  };
  double v1 = volume(f1) * 60.0, v2 = volume(f2) * 120.0;
  EXPECT_NEAR(d.Mass.External, v1 + v2, 0.02 * (v1 + v2));
  // Combined once more with a file of its own grid: the mark is still there.
  const std::string f4 = ScratchFolder() + "abb.txt";
  TCombineOutcome again = CombineInterfaceFiles(f3, f2, f4, "");
  EXPECT_TRUE(again.Saved) << again.Message;
  EXPECT_GT(again.Blocks, 300);
}

// A rainfall file saved by one run feeds another whose gage has no data
// of its own; a runoff file saved by one run stands for the runoff of
// another.
TEST(Iface, RainfallAndRunoffFilesStandInForTheirComputation) {
  const std::string rff = ScratchFolder() + "lluvia.rff", rof = ScratchFolder() + "escorrentia.rof";
  auto project = [](bool withSeries) {
    auto p = std::make_unique<TProject>();
    SetRunOptions(*p, "KINWAVE", 4.0, 5);
    BuildChain(*p, 1, 3, "O1", false);
    if (withSeries) AddDatedSeries(*p, "Lluvia", {{0, 0}, {0.5, 20}, {1, 40}, {1.5, 5}, {2, 0}});
    AddRainGage(*p, "P1", "Lluvia", "0:30");
    AddSubcatchment(*p, "S1", "P1", "J1", 5.0, 60);
    AddSubcatchment(*p, "S2", "P1", "J2", 3.0, 30);
    return p;
  };
  auto source = project(true);
  source->IfaceFiles = {"SAVE RAINFALL " + Quoted(rff), "SAVE RUNOFF " + Quoted(rof)};
  TRunResult a = RunProject(*source);
  ASSERT_TRUE(Ran(a)) << a.ReportText();
  EXPECT_EQ(FileText(rff).rfind("NIMB5-RAINFALL", 0), 0u);
  EXPECT_EQ(FileText(rof).rfind("NIMB5-RUNOFF", 0), 0u);
  TResultsReader ra(a.Results);
  double peak = PeakOf(ra, resNode, nvTotalInflow, 2);
  ASSERT_GT(peak, 0.1);

  auto rained = project(false);
  rained->IfaceFiles = {"USE RAINFALL " + Quoted(rff)};
  TRunResult b = RunProject(*rained);
  ASSERT_TRUE(Ran(b)) << b.ReportText();
  EXPECT_NEAR(b.Mass.Rain, a.Mass.Rain, 1.0e-6 * a.Mass.Rain);

  auto routed = project(true);
  routed->IfaceFiles = {"USE RUNOFF " + Quoted(rof)};
  TRunResult c = RunProject(*routed);
  ASSERT_TRUE(Ran(c)) << c.ReportText();
  EXPECT_EQ(c.Mass.Rain, 0.0);  // the runoff was not computed
  TResultsReader rb(b.Results), rc(c.Results);
  for (int k = 0; k < ra.Periods; ++k) {
    double expected = ra.Value(resNode, nvTotalInflow, k, 2);
    EXPECT_NEAR(rb.Value(resNode, nvTotalInflow, k, 2), expected, 1.0e-4 * peak) << k;
    EXPECT_NEAR(rc.Value(resNode, nvTotalInflow, k, 2), expected, 0.02 * std::max(expected, 0.1 * peak)) << k;
  }
  EXPECT_NEAR(c.Mass.WetWeather, a.Mass.WetWeather, 0.01 * a.Mass.WetWeather);
}

// The program's own export of a period of the results is a hot start file
// the engine starts from: the layouts agree, units included.
TEST(Iface, TheProgramsHotStartExportStartsAnEngineRun) {
  const std::string hsf = ScratchFolder() + "exportado.hsf";
  auto project = [](const char* start) {
    auto p = std::make_unique<TProject>();
    SetRunOptions(*p, "DYNWAVE", 4.0, 5, "LPS");
    SetStart(*p, start);
    BuildChain(*p, 1, 5, "O1", false);
    AddConstantInflow(*p->NodeAt(ocJunction, 0), 300.0);
    return p;
  };
  auto first = project("00:00:00");
  TRunResult a = RunProject(*first);
  ASSERT_TRUE(Ran(a)) << a.ReportText();
  ASSERT_EQ(CheckRunOutcome(a.Report, a.Results), runOk);
  ASSERT_TRUE(OpenResults(*first));
  TResultsReader ra(a.Results);
  ASSERT_EQ(ra.Periods, 48);
  ASSERT_EQ(ExportHotStartFile(*first, 23, hsf), "");
  CloseResults(*first);
  // Started at 2 h from the state exported at 2 h, the second run is where
  // the first was at the same times.
  auto second = project("02:00:00");
  second->IfaceFiles.push_back("USE HOTSTART " + Quoted(hsf));
  TRunResult b = RunProject(*second);
  ASSERT_TRUE(Ran(b)) << b.ReportText();
  TResultsReader rb(b.Results);
  ASSERT_EQ(rb.Periods, 24);
  for (int k : {0, 23}) {
    for (int link = 0; link < 4; ++link) {
      double expected = ra.Value(resLink, lvFlow, 24 + k, link);
      EXPECT_GT(expected, 250.0);
      EXPECT_NEAR(rb.Value(resLink, lvFlow, k, link), expected, 0.01 * expected) << link;
    }
    for (int node = 0; node < 4; ++node) {
      double expected = ra.Value(resNode, nvDepth, 24 + k, node);
      EXPECT_NEAR(rb.Value(resNode, nvDepth, k, node), expected, 0.01 * expected) << node;
    }
  }
}

// An RDII file saved by one run stands for the unit hydrographs of another.
TEST(Iface, AnRdiiFileStandsForTheUnitHydrographs) {
  const std::string file = ScratchFolder() + "rdii.txt";
  auto project = [](bool hydrographs) {
    auto p = std::make_unique<TProject>();
    SetRunOptions(*p, "KINWAVE", 12.0, 5);
    AddSeries(*p, "Lluvia", {{0.0, 10.0}, {1.0, 0.0}});
    AddRainGage(*p, "P1", "Lluvia", "1:00");
    BuildChain(*p, 1, 3, "O1", false);
    if (hydrographs) {
      THydrograph& h = p->AddDataObject<THydrograph>(ocUnitHydrograph, "UH1");
      h.RainGage = "P1";
      h.UhParams[0][0] = {"0.05", "0.5", "2"};
      h.UhParams[0][1] = {"0.03", "2", "3"};
      p->NodeAt(ocJunction, 1)->RdiiInflow = {"UH1", "20"};
    }
    return p;
  };
  auto source = project(true);
  source->IfaceFiles = {"SAVE RDII " + Quoted(file)};
  TRunResult a = RunProject(*source);
  ASSERT_TRUE(Ran(a)) << a.ReportText();
  EXPECT_EQ(FileText(file).rfind("NIMB5-RDII", 0), 0u);
  auto target = project(false);
  target->IfaceFiles = {"USE RDII " + Quoted(file)};
  TRunResult b = RunProject(*target);
  ASSERT_TRUE(Ran(b)) << b.ReportText();
  ASSERT_NEAR(a.Mass.Rdii, 160.0, 2.0);  // (0.05 + 0.03) · 10 mm · 20 ha
  EXPECT_NEAR(b.Mass.Rdii, a.Mass.Rdii, 0.02 * a.Mass.Rdii);
  TResultsReader ra(a.Results), rb(b.Results);
  double peak = PeakOf(ra, resNode, nvTotalInflow, 2);
  for (int k = 0; k < ra.Periods; ++k) {
    double expected = ra.Value(resNode, nvTotalInflow, k, 2);
    ASSERT_NEAR(rb.Value(resNode, nvTotalInflow, k, 2), expected, 0.02 * std::max(expected, 0.1 * peak)) << k;
  }
}

// Files that cannot be read or do not fit the network stop the run at its
// opening with an error line naming the file.
TEST(Iface, FilesThatDoNotFitTheNetworkAreErrorsNamingThem) {
  const std::string dir = ScratchFolder();
  std::ofstream(dir + "otra.hsf", std::ios::binary) << "NIMB5-HOTSTART" << std::string(16, '\0');
  std::ofstream(dir + "ajeno.txt") << "NIMB5\r\n\r\n60\r\n1\r\nFLOW CMS\r\n1\r\nX9\r\n;\r\n"
                                   << "X9  2025 01 01 00 00 00 1.0\r\n";
  std::ofstream(dir + "sincaudal.txt") << "NIMB5\r\n\r\n60\r\n1\r\nSST MG/L\r\n1\r\nJ1\r\n;\r\n"
                                       << "J1  2025 01 01 00 00 00 1.0\r\n";
  std::ofstream(dir + "roto.txt") << "NIMB5\r\n\r\n60\r\n1\r\nFLOW CMS\r\n1\r\nJ1\r\n;\r\n"
                                  << "J1  2025 01 01 00 00 00 1.0\r\nJ1  2025 01 01 00 01 00 x\r\n";
  struct TCase {
    std::string Statement, Says;
  } cases[] = {
      {"USE HOTSTART \"" + dir + "otra.hsf\"",
       "322: el archivo de inicio '" + dir + "otra.hsf' es de una red de 0 nudos"},
      {"USE HOTSTART \"" + dir + "falta.hsf\"", "321: no se puede abrir el archivo de inicio '" + dir + "falta.hsf'"},
      {"USE INFLOWS \"" + dir + "falta.txt\"", "321: no se puede abrir el archivo '" + dir + "falta.txt'"},
      {"USE INFLOWS \"" + dir + "ajeno.txt\"",
       "'" + dir + "ajeno.txt' (USE INFLOWS) no tiene ningún objeto de la red"},
      {"USE INFLOWS \"" + dir + "sincaudal.txt\"", "no tiene el caudal (FLOW) como primer parámetro"},
      {"USE INFLOWS \"" + dir + "roto.txt\"", "'" + dir + "roto.txt' (USE INFLOWS) tiene un registro no válido"},
      {"USE RUNOFF \"" + dir + "ajeno.txt\"", "no es un archivo de la clase que pide la instrucción"},
      {"USE RAINFALL \"" + dir + "ajeno.txt\"", "no tiene el encabezamiento de un archivo de lluvia"},
      {"SAVE INFLOWS \"" + dir + "x.txt\"", "324: instrucción de archivo de interfaz no reconocida"},
  };
  for (const TCase& c : cases) {
    TProject p;
    SetRunOptions(p, "KINWAVE", 1.0, 5);
    BuildChain(p, 1, 3, "O1", false);
    AddDatedSeries(p, "Lluvia", {{0, 10}, {1, 0}});
    AddRainGage(p, "P1", "Lluvia", "0:30");
    AddSubcatchment(p, "S1", "P1", "J1", 5.0, 60);
    p.IfaceFiles.push_back(c.Statement);
    TRunResult r = RunProject(p);
    EXPECT_NE(r.OpenCode, 0) << c.Statement;
    std::string report = r.ReportText();
    EXPECT_NE(report.find("  ERROR "), std::string::npos) << report;
    EXPECT_NE(report.find(c.Says), std::string::npos) << report;
  }
}

// The engine refuses SAVE statements naming its own input, report or
// results file or the program's settings file; nothing is written over them.
TEST(Iface, SavingOverTheRunsOwnFilesIsRefused) {
  const std::string dir = ScratchFolder();
  ::setenv("APPDATA", dir.c_str(), 1);
  std::string settings = AppDataPath(SettingsSubfolder) + SettingsFileName;
  std::filesystem::create_directories(AppDataPath(SettingsSubfolder));
  std::ofstream(settings) << "[Preferencias]\n";
  std::ofstream(dir + "proyecto.inp") << "[TITLE]\n";
  struct TCase {
    std::string Statement, Target, Says;
  } cases[] = {
      {"SAVE HOTSTART \"" + dir + "run.rpt\"", "", "el informe de estado de la simulación"},
      {"SAVE OUTFLOWS \"" + dir + "run.out\"", "", "el archivo de resultados de la simulación"},
      {"SAVE RUNOFF \"" + dir + "proyecto.inp\"", dir + "proyecto.inp", "el archivo de entrada de la simulación"},
      {"SAVE RAINFALL \"" + settings + "\"", settings, "el archivo de configuración del programa"},
  };
  for (const TCase& c : cases) {
    TProject p;
    SetRunOptions(p, "KINWAVE", 1.0, 5);
    BuildChain(p, 1, 3, "O1", true);
    p.IfaceFiles.push_back(c.Statement);
    std::string before = c.Target.empty() ? "" : FileText(c.Target);
    // The run of RunProject with the project file named as its input.
    engine::TEngine e;
    e.InpFile = dir + "proyecto.inp";
    e.RptFile = dir + "run.rpt";
    e.OutFile = dir + "run.out";
    EXPECT_NE(engine::EngineOpen(e, p), 0) << c.Statement;
    std::string report = FileText(e.RptFile);
    EXPECT_NE(report.find("  ERROR 320: La instrucción " + c.Statement.substr(0, c.Statement.find(' ', 5))),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("escribiría sobre " + c.Says), std::string::npos) << report;
    if (!c.Target.empty()) {
      EXPECT_EQ(FileText(c.Target), before);
    }
  }
  ::unsetenv("APPDATA");
}

}  // namespace
}  // namespace nimb::test
