/*
 * Builds small routing interface files with WriteIface, passes pairs of them to
 * CombineInterfaceFiles, and reads the result back with ReadCombined into heading lines, a list of
 * times and a map from (time, node) to values. The tests check several behaviours: flows at a
 * shared node add up, and concentrations are weighted by flow. The shorter step becomes the
 * combined grid and the other file is interpolated onto it, and each file contributes only between
 * its own start and end. Bad input is refused with its message and leaves no output file.
 * CombineTest resets the globals and points TempFolder at a scratch folder before each test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "Recorder.h"
#include "inputfile/Ucombine.h"
#include "model/Uglobals.h"
#include "model/Utext.h"
#include "model/Uutils.h"

using namespace nimb;

namespace {

struct TRecord {
  // Minute is written as an hour and a minute of 1 January 2024, so 125 becomes hour 2, minute 5.
  int Minute;  // minutes after 01/01/2024 00:00
  std::string Node;
  // Values follow the order of the file's parameter list, one per parameter.
  std::vector<double> Values;
};

// Writes a routing interface file with the given step, parameters and records.
std::string WriteIface(const std::string& name, int step, const std::vector<std::string>& params,
                       const std::vector<std::string>& nodes, const std::vector<TRecord>& records,
                       const std::string& mark = "NIMB5 - archivo de interfaz") {
  std::string file = test::ScratchFolder() + name;
  std::ofstream out(file, std::ios::binary);
  // Heading order read by the combiner: mark line, title, step in seconds with trailing text,
  // parameter count, then the parameter names and the node list.
  out << mark << "\r\nprueba\r\n" << step << " - intervalo\r\n" << params.size() << "\r\n";
  for (const std::string& p : params) out << p << "\r\n";
  out << nodes.size() << "\r\n";
  for (const std::string& n : nodes) out << n << "\r\n";
  // A line starting with ';' sits between the node list and the records.
  out << ";Nudo Año Mes Día Hr Min Seg ...\r\n";
  for (const TRecord& r : records) {
    out << r.Node << " 2024 1 1 " << r.Minute / 60 << " " << r.Minute % 60 << " 0";
    for (double v : r.Values) out << " " << v;
    out << "\r\n";
  }
  return file;
}

// The combined file's records: (time text "hh mm", node) -> values.
struct TCombined {
  std::vector<std::string> Heading;
  // A later record with the same time and node replaces the earlier one.
  std::map<std::pair<std::string, std::string>, std::vector<double>> Values;
  // Distinct times in the order first seen, used to count the combined grid's steps.
  std::vector<std::string> Times;
};

TCombined ReadCombined(const std::string& file) {
  TCombined c;
  std::ifstream in(file, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> t = Tokenize(line);
    // A record needs at least eight tokens (node, six date and time fields, one value) and the
    // year 2024 second; everything else, including the title, the parameter names and the ';'
    // line, lands in Heading in file order.
    if (t.size() >= 8 && t[1] == "2024") {
      // Hour and minute tokens are joined as written, so keys such as "00:02" match the combined
      // file's own spelling.
      std::string time = t[4] + ":" + t[5];
      if (c.Times.empty() || c.Times.back() != time) c.Times.push_back(time);
      std::vector<double> values;
      // Tokens from index 7 onward are the values; std::stod throws on a token that is not a
      // number.
      for (std::size_t k = 7; k < t.size(); ++k) values.push_back(std::stod(t[k]));
      c.Values[{time, t[0]}] = values;
    } else {
      c.Heading.push_back(line);
    }
  }
  return c;
}

struct CombineTest : ::testing::Test {
  void SetUp() override {
    ResetGlobals();
    TempFolder = test::ScratchFolder();
    out = test::ScratchFolder() + "combinado.txt";
  }
  test::TRecorder recorder;
  std::string out;
};

}  // namespace

TEST_F(CombineTest, SharedNodeAddsFlowsAndWeightsConcentrations) {
  // N1 is in both files. Flow adds to 2 + 3 = 5. TSS is weighted by flow, giving (2 x 10 + 3 x 20)
  // / 5 = 16.
  std::string a = WriteIface("a.txt", 60, {"FLOW CMS", "TSS MG/L"}, {"N1", "N2"},
                             {{0, "N1", {2, 10}}, {0, "N2", {0, 7}}, {1, "N1", {2, 10}}, {1, "N2", {0, 7}}});
  std::string b = WriteIface("b.txt", 60, {"FLOW CMS", "TSS MG/L", "DBO MG/L"}, {"N1", "N3"},
                             {{0, "N1", {3, 20, 4}}, {0, "N3", {1, 5, 2}}, {1, "N1", {3, 20, 4}}, {1, "N3", {1, 5, 2}}});
  TCombineOutcome r = CombineInterfaceFiles(a, b, out, "Dos cuencas");
  ASSERT_TRUE(r.Completed) << r.Message;
  EXPECT_TRUE(r.Saved);
  EXPECT_EQ(r.Blocks, 2);
  EXPECT_EQ(r.Message, "Un total de 2 registros se han combinado en el archivo combinado.txt.");
  TCombined c = ReadCombined(out);
  // Eleven heading lines are title mark, title, step, parameter count, three names, node count and
  // three nodes (N1, N2, N3).
  ASSERT_GE(c.Heading.size(), 11u);
  EXPECT_EQ(c.Heading[0], COMBINED_FILE_TITLE);
  EXPECT_EQ(c.Heading[1], "Dos cuencas");
  EXPECT_EQ(c.Heading[2], "60");
  // The parameter list is the union of both files: FLOW, TSS and DBO.
  EXPECT_EQ(c.Heading[3], "3");
  EXPECT_EQ(c.Heading[6], "DBO MG/L");
  EXPECT_EQ(c.Heading[7], "3");
  auto n1 = c.Values[{"00:00", "N1"}];
  ASSERT_EQ(n1.size(), 3u);
  EXPECT_DOUBLE_EQ(n1[0], 5.0);
  EXPECT_DOUBLE_EQ(n1[1], 16.0);
  EXPECT_DOUBLE_EQ(n1[2], 2.4);  // only file 2 carries it: 3 x 4 / 5
  auto n2 = c.Values[{"00:00", "N2"}];
  // N2 has zero flow, so the weighting gives 0 rather than dividing by zero.
  EXPECT_DOUBLE_EQ(n2[1], 0.0);  // no flow, no concentration
  EXPECT_DOUBLE_EQ(n2[2], 0.0);

  // A combined file reads back as an interface file of its own.
  std::string again = test::ScratchFolder() + "otra_vez.txt";
  // The combined output is fed back as file 1. N1 at minute 1 becomes the combined 5 plus file a's
  // 2.
  TCombineOutcome r2 = CombineInterfaceFiles(out, a, again, "");
  EXPECT_TRUE(r2.Saved) << r2.Message;
  EXPECT_DOUBLE_EQ((ReadCombined(again).Values[{"00:01", "N1"}][0]), 7.0);
}

TEST_F(CombineTest, ShorterStepIsThePrimaryAndTheOtherIsInterpolated) {
  // With a 300 s step, A goes from 0 to 10 over five minutes. Interpolated onto the 60 s grid,
  // minute 2 gives 0 + 10 x 2 / 5 = 4.
  std::string coarse = WriteIface("coarse.txt", 300, {"FLOW CMS"}, {"A"}, {{0, "A", {0}}, {5, "A", {10}}});
  std::vector<TRecord> fine;
  for (int m = 0; m <= 5; ++m) fine.push_back({m, "B", {1}});
  std::string fineFile = WriteIface("fine.txt", 60, {"FLOW CMS"}, {"B"}, fine);
  TCombineOutcome r = CombineInterfaceFiles(coarse, fineFile, out, "");
  ASSERT_TRUE(r.Saved) << r.Message;
  TCombined c = ReadCombined(out);
  EXPECT_EQ(c.Heading[2], "60");
  // Six times, minutes 0 to 5, follow the 60 s step of the fine file.
  ASSERT_EQ(c.Times.size(), 6u);
  EXPECT_DOUBLE_EQ((c.Values[{"00:02", "A"}][0]), 4.0);
  EXPECT_DOUBLE_EQ((c.Values[{"00:05", "A"}][0]), 10.0);
}

TEST_F(CombineTest, SecondaryStartingLaterContributesFromItsStartToItsEnd) {
  std::vector<TRecord> primary;
  for (int m = 0; m <= 6; ++m) primary.push_back({m, "P", {1}});
  std::string p = WriteIface("p.txt", 60, {"FLOW CMS"}, {"P"}, primary);
  // S has flow 4 at both its records, so any interpolation between them gives 4; the checks only
  // show where its contribution starts and stops.
  std::string s = WriteIface("s.txt", 120, {"FLOW CMS"}, {"S"}, {{2, "S", {4}}, {4, "S", {4}}});
  ASSERT_TRUE(CombineInterfaceFiles(p, s, out, "").Saved);
  TCombined c = ReadCombined(out);
  EXPECT_DOUBLE_EQ((c.Values[{"00:02", "S"}][0]), 0.0);  // waits until a time later than its first record
  EXPECT_DOUBLE_EQ((c.Values[{"00:03", "S"}][0]), 4.0);
  EXPECT_DOUBLE_EQ((c.Values[{"00:04", "S"}][0]), 4.0);
  EXPECT_DOUBLE_EQ((c.Values[{"00:05", "S"}][0]), 0.0);  // ended
}

TEST_F(CombineTest, PrimaryStartingLaterBeginsOnItsGridWithItsFirstRecord) {
  // P has records at minutes 5 and 7 on a 120 s step. S covers minutes 0 to 8 on a 240 s step.
  std::string p = WriteIface("p.txt", 120, {"FLOW CMS"}, {"P"}, {{5, "P", {2}}, {7, "P", {3}}});
  std::vector<TRecord> secondary;
  for (int m = 0; m <= 8; m += 4) secondary.push_back({m, "S", {1}});
  std::string s = WriteIface("s.txt", 240, {"FLOW CMS"}, {"S"}, secondary);
  ASSERT_TRUE(CombineInterfaceFiles(p, s, out, "").Saved);
  TCombined c = ReadCombined(out);
  ASSERT_FALSE(c.Times.empty());
  EXPECT_EQ(c.Times.front(), "00:01");  // 5 - 2 x 2 minutes: not before the secondary's start
  EXPECT_DOUBLE_EQ((c.Values[{"00:01", "P"}][0]), 2.0);
  // Before its first record, P holds its first value, 2.
  EXPECT_DOUBLE_EQ((c.Values[{"00:03", "P"}][0]), 2.0);
  EXPECT_DOUBLE_EQ((c.Values[{"00:07", "P"}][0]), 3.0);
}

// Each bad file differs from good in one heading item: first parameter, flow units, mark line or
// step.
TEST_F(CombineTest, BadInputIsRefusedWithItsMessage) {
  std::string good = WriteIface("g.txt", 60, {"FLOW CMS"}, {"A"}, {{0, "A", {1}}});
  std::string noFlow = WriteIface("nf.txt", 60, {"TSS MG/L"}, {"A"}, {{0, "A", {1}}});
  std::string units = WriteIface("u.txt", 60, {"FLOW LPS"}, {"A"}, {{0, "A", {1}}});
  std::string mark = WriteIface("m.txt", 60, {"FLOW CMS"}, {"A"}, {{0, "A", {1}}}, "Archivo de otro programa");
  std::string zero = WriteIface("z.txt", 0, {"FLOW CMS"}, {"A"}, {{0, "A", {1}}});
  const std::pair<std::pair<std::string, std::string>, std::string> cases[] = {
      {{good + "x", good}, "El archivo 1 no existe."},
      {{good, ""}, "El archivo 2 no existe."},
      {{good, good}, "Los archivos 1 y 2 tienen el mismo nombre."},
      {{good, noFlow}, "El caudal no es el primer parámetro del archivo 2"},
      {{good, units}, "FLOW unidades son diferentes en los archivos 1 y 2."},
      {{mark, good}, "El archivo 1 tiene un formato incorrecto."},
      {{zero, good}, "El archivo 1 tiene un intervalo de tiempo incorrecto."},
  };
  for (const auto& [files, message] : cases) {
    TCombineOutcome r = CombineInterfaceFiles(files.first, files.second, out, "");
    EXPECT_FALSE(r.Completed);
    EXPECT_EQ(r.Message, message);
  }
  // The second file here has mismatched units, so getting this message instead shows the output
  // name is checked before the units.
  EXPECT_EQ(CombineInterfaceFiles(good, units, "", "").Message,
            "No se ha especificado ningún nombre para el archivo de combinado.");
  // The output name may not equal file 1; this too is checked before the unit mismatch.
  EXPECT_EQ(CombineInterfaceFiles(good, units, good, "").Message,
            "El archivo combinado no puede tener el mismo nombre que el Archivo 1.");
  // None of the refused calls created the output file.
  EXPECT_FALSE(FileExists(out));
}
