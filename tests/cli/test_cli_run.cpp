// nimb run and nimb results: a whole simulation of the sample project from
// the command line, a refused input, and one series read back as CSV.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "CliSupport.h"

using namespace nimb::test;

// With only the input given, the report is expected next to it under the input's name with the
// .rpt extension.
TEST(CommandLineRun, SampleProjectRunsAndItsSeriesReadsBack) {
  std::string dir = ScratchFolder();
  std::filesystem::copy_file(NIMB_EXAMPLES "cuenca-urbana.inp", dir + "cuenca.inp");
  TRun run = RunNimb({"run", dir + "cuenca.inp"});
  ASSERT_EQ(run.Status, 0) << run.Out << run.Err;
  EXPECT_NE(run.Out.find("La simulación se realizó con éxito."), std::string::npos);
  EXPECT_NE(run.Out.find("Cálculo hidráulico:"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(dir + "cuenca.rpt"));

  // Given only a results file, the command prints a summary of its header, including flow units
  // and the count of reporting periods.
  TRun header = RunNimb({"results", dir + "cuenca.out"});
  ASSERT_EQ(header.Status, 0) << header.Err;
  EXPECT_NE(header.Out.find("Unidades de caudal:      LPS"), std::string::npos);
  EXPECT_NE(header.Out.find("Periodos de informe:     72"), std::string::npos);

  // The --csv form takes an object kind, an ID and a variable, and prints one series.
  TRun csv = RunNimb({"results", dir + "cuenca.out", "--csv", "linea", "Tramo1", "Caudal"});
  ASSERT_EQ(csv.Status, 0) << csv.Err;
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Only pieces ended by '\n' are kept, so a last line without a newline would not be counted.
  for (std::size_t end; (end = csv.Out.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(csv.Out.substr(start, end - start));
  ASSERT_EQ(lines.size(), 73u);  // header and one line per reporting period
  EXPECT_EQ(lines[0], "Fecha,Horas,Caudal");
  // Only the first 26 characters are compared. They hold the time at the end of the first period
  // and its hours from the start: 5 minutes is 5/60 = 0.0833 hours.
  EXPECT_EQ(lines[1].substr(0, 26), "06/15/2023 00:05:00,0.0833");
  double peak = 0;
  // The flow is the text after the last comma of each data line, and the largest flow over all
  // periods is kept.
  for (std::size_t i = 1; i < lines.size(); ++i) peak = std::max(peak, std::stod(lines[i].substr(lines[i].rfind(',') + 1)));
  EXPECT_GT(peak, 100.0);  // litres per second in the trunk sewer during the storm

  // An unknown ID or variable gives 1. A file that is not a results file, here the input itself,
  // gives 2. An object kind that is not recognised gives 64.
  EXPECT_EQ(RunNimb({"results", dir + "cuenca.out", "--csv", "nudo", "NoExiste", "Nivel"}).Status, 1);
  EXPECT_EQ(RunNimb({"results", dir + "cuenca.out", "--csv", "nudo", "Pozo1", "Rareza"}).Status, 1);
  EXPECT_EQ(RunNimb({"results", dir + "cuenca.inp"}).Status, 2);
  EXPECT_EQ(RunNimb({"results", dir + "cuenca.out", "--csv", "tubo", "X", "Caudal"}).Status, 64);
}

// The conduit line carries a negative value. The engine refuses the project: the run ends with 1,
// and the report holds an ERROR line that names C1.
TEST(CommandLineRun, ARejectedInputEndsInFailure) {
  std::string dir = ScratchFolder();
  std::ofstream(dir + "malo.inp") << "[OPTIONS]\nSTART_DATE 01/01/2025\nEND_DATE 01/01/2025\nEND_TIME 01:00:00\n"
                                     "[JUNCTIONS]\nJ1 10\n[OUTFALLS]\nO1 9 FREE\n[CONDUITS]\nC1 J1 O1 -5 0.013 0 0\n"
                                     "[XSECTIONS]\nC1 CIRCULAR 1 0 0 0\n";
  TRun run = RunNimb({"run", dir + "malo.inp", dir + "malo.rpt", dir + "malo.out"});
  EXPECT_EQ(run.Status, 1) << run.Out << run.Err;
  EXPECT_NE(run.Out.find("La simulación no se realizó."), std::string::npos);
  std::string report = Contents(dir + "malo.rpt");
  EXPECT_NE(report.find("  ERROR "), std::string::npos);
  EXPECT_NE(report.find("C1"), std::string::npos);
  // No input file, and a report path equal to the input path, are both usage errors.
  EXPECT_EQ(RunNimb({"run"}).Status, 64);
  EXPECT_EQ(RunNimb({"run", dir + "malo.inp", dir + "malo.inp"}).Status, 64);
}

TEST(CommandLineRun, FilesThatCannotBeUsedAreNamedPlainly) {
  std::string dir = ScratchFolder();
  std::filesystem::copy_file(NIMB_EXAMPLES "cuenca-urbana.inp", dir + "cuenca.inp");
  // A report or results path in a folder that does not exist names the folder.
  TRun run = RunNimb({"run", dir + "cuenca.inp", dir + "no/hay/informe.rpt"});
  // The folder is checked before any run, so the status is the usage one.
  EXPECT_EQ(run.Status, 64);
  EXPECT_NE(run.Err.find("la carpeta " + dir + "no/hay no existe."), std::string::npos) << run.Err;
  // Only the message is checked here, for the results path's missing folder.
  run = RunNimb({"run", dir + "cuenca.inp", dir + "informe.rpt", dir + "falta/resultados.out"});
  EXPECT_NE(run.Err.find("la carpeta " + dir + "falta no existe."), std::string::npos) << run.Err;
  // A results file that is missing or a folder is said to be so, not called incomplete.
  run = RunNimb({"results", dir + "no_existe.out"});
  EXPECT_EQ(run.Status, 2);
  EXPECT_NE(run.Err.find("No se puede abrir " + dir + "no_existe.out: no existe."), std::string::npos) << run.Err;
  // A folder is created under a name that looks like a results file.
  std::filesystem::create_directory(dir + "carpeta.out");
  run = RunNimb({"results", dir + "carpeta.out"});
  EXPECT_EQ(run.Status, 2);
  EXPECT_NE(run.Err.find("No se puede abrir " + dir + "carpeta.out: es una carpeta."), std::string::npos) << run.Err;
}

// The 5000-character ID is used as a junction, as the conduit's inlet and as the node of the
// inflow. It must be written to the results and still be found when the series is asked for by
// that ID.
TEST(CommandLineRun, AnIdOfFiveThousandCharactersReadsBack) {
  std::string dir = ScratchFolder();
  const std::string id(5000, 'x');
  std::ofstream(dir + "largo.inp") << "[OPTIONS]\nSTART_DATE 01/01/2025\nEND_DATE 01/01/2025\nEND_TIME 01:00:00\n"
                                      "[JUNCTIONS]\n" << id << " 10\n[OUTFALLS]\nO1 9 FREE\n[CONDUITS]\nC1 " << id
                                   << " O1 100 0.013 0 0\n[XSECTIONS]\nC1 CIRCULAR 1 0 0 0\n"
                                      "[INFLOWS]\n" << id << " FLOW \"\" FLOW 1.0 1.0 5\n";
  TRun run = RunNimb({"run", dir + "largo.inp"});
  ASSERT_EQ(run.Status, 0) << run.Out << run.Err;
  TRun csv = RunNimb({"results", dir + "largo.out", "--csv", "nudo", id, "Nivel"});
  EXPECT_EQ(csv.Status, 0) << csv.Err;
  EXPECT_NE(csv.Out.find("Fecha,Horas,Nivel"), std::string::npos);
}

// The first run leaves readable results in r.out. The refused run with the same names must rewrite
// the report and leave r.out unreadable (status 2) rather than the older results.
TEST(CommandLineRun, ARefusedRunLeavesNoOlderResultsBehind) {
  std::string dir = ScratchFolder();
  std::filesystem::copy_file(NIMB_EXAMPLES "cuenca-urbana.inp", dir + "cuenca.inp");
  ASSERT_EQ(RunNimb({"run", dir + "cuenca.inp", dir + "r.rpt", dir + "r.out"}).Status, 0);
  ASSERT_EQ(RunNimb({"results", dir + "r.out"}).Status, 0);
  // The same report and results names for a project the engine refuses (no nodes).
  std::ofstream(dir + "vacio.inp") << "[OPTIONS]\nSTART_DATE 01/01/2025\nEND_DATE 01/01/2025\nEND_TIME 01:00:00\n";
  TRun run = RunNimb({"run", dir + "vacio.inp", dir + "r.rpt", dir + "r.out"});
  EXPECT_EQ(run.Status, 1) << run.Out << run.Err;
  EXPECT_NE(run.Out.find("La simulación no se realizó."), std::string::npos);
  EXPECT_NE(Contents(dir + "r.rpt").find("no tiene nudos"), std::string::npos);
  EXPECT_EQ(RunNimb({"results", dir + "r.out"}).Status, 2);
}

// J2 lacks its invert, which makes a reading error. The run still ends with 0, yet stderr must
// mention the lines with errors and name J2.
TEST(CommandLineRun, ReadingErrorsAreShownAndNoTemporaryFileStays) {
  std::string dir = ScratchFolder();
  std::string temp = dir + "tmp/";
  std::filesystem::create_directories(temp);
  std::ofstream(dir + "errores.inp") << "[OPTIONS]\nSTART_DATE 01/01/2025\nEND_DATE 01/01/2025\nEND_TIME 01:00:00\n"
                                        "[JUNCTIONS]\nJ1 10\nJ2\n[OUTFALLS]\nO1 9 FREE\n[CONDUITS]\nC1 J1 O1 100 0.013 0 0\n"
                                        "[XSECTIONS]\nC1 CIRCULAR 1 0 0 0\n";
  // The old value is copied into a string because a later setenv may overwrite the text getenv
  // pointed to. TMPDIR is restored right after the run, so no other test sees the scratch folder.
  const char* old = std::getenv("TMPDIR");
  std::string saved = old ? old : "";
  setenv("TMPDIR", temp.c_str(), 1);
  TRun run = RunNimb({"run", dir + "errores.inp"});
  if (old) setenv("TMPDIR", saved.c_str(), 1);
  else unsetenv("TMPDIR");
  EXPECT_EQ(run.Status, 0) << run.Out << run.Err;
  EXPECT_NE(run.Err.find("líneas con errores"), std::string::npos) << run.Err;
  EXPECT_NE(run.Err.find("J2"), std::string::npos) << run.Err;
  // An empty folder shows that no temporary file stayed behind.
  EXPECT_TRUE(std::filesystem::is_empty(temp));
}
