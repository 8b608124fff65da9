// nimb hotstart and nimb combine: a hot start file from a run of the
// sample, and two interface files combined, with their exit statuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "CliSupport.h"

using namespace nimb::test;

// The sample is run first so that cuenca.out exists. A hot start file is then written twice from
// it, once with the period given by number and once by date, and the two files must match byte for
// byte.
TEST(CommandLineFiles, HotStartOfAPeriodByNumberOrDate) {
  std::string dir = ScratchFolder();
  std::filesystem::copy_file(NIMB_EXAMPLES "cuenca-urbana.inp", dir + "cuenca.inp");
  ASSERT_EQ(RunNimb({"run", dir + "cuenca.inp"}).Status, 0);
  // The arguments are the input file, the results file, the period and the hot start file to
  // write.
  TRun byNumber = RunNimb({"hotstart", dir + "cuenca.inp", dir + "cuenca.out", "12", dir + "a.hsf"});
  ASSERT_EQ(byNumber.Status, 0) << byNumber.Err;
  TRun byDate =
      RunNimb({"hotstart", dir + "cuenca.inp", dir + "cuenca.out", "06/15/2023 01:00:00", dir + "b.hsf"});
  ASSERT_EQ(byDate.Status, 0) << byDate.Err;
  std::string a = Contents(dir + "a.hsf");
  EXPECT_EQ(a.substr(0, 14), "NIMB5-HOTSTART");
  EXPECT_EQ(a, Contents(dir + "b.hsf"));  // period 12 ends at 01:00 with a 5-minute step

  // The other cases check the exit statuses. Period 73 is past the sample's 72 reporting periods
  // and gives 1. A missing results file gives 2, a destination in a folder that does not exist
  // gives 3, and too few arguments give 64.
  EXPECT_EQ(RunNimb({"hotstart", dir + "cuenca.inp", dir + "cuenca.out", "73", dir + "c.hsf"}).Status, 1);
  EXPECT_EQ(RunNimb({"hotstart", dir + "cuenca.inp", dir + "nada.out", "1", dir + "c.hsf"}).Status, 2);
  EXPECT_EQ(RunNimb({"hotstart", dir + "cuenca.inp", dir + "cuenca.out", "1", dir + "no/c.hsf"}).Status, 3);
  EXPECT_EQ(RunNimb({"hotstart", dir + "cuenca.inp"}).Status, 64);
}

TEST(CommandLineFiles, CombineTwoInterfaceFiles) {
  std::string dir = ScratchFolder();
  // Writes an interface file with CRLF line endings. A header block naming one FLOW constituent in
  // LPS and one node is followed by three records for that node at hours 0, 1 and 2 of the same
  // day, each with the given constant flow.
  auto write = [&](const std::string& name, const std::string& node, double flow) {
    std::ofstream out(dir + name, std::ios::binary);
    out << "NIMB5\r\n-\r\n300\r\n1\r\nFLOW LPS\r\n1\r\n" << node << "\r\n;cabecera\r\n";
    for (int h = 0; h < 3; ++h) out << node << " 2024 3 1 " << h << " 0 0 " << flow << "\r\n";
  };
  write("uno.txt", "A", 2.0);
  write("dos.txt", "B", 3.0);
  // Both inputs carry the same three times. The message expected counts three combined records,
  // not six.
  TRun run = RunNimb({"combine", dir + "uno.txt", dir + "dos.txt", dir + "tres.txt", "--description", "Las dos"});
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_NE(run.Out.find("Un total de 3 registros se han combinado en el archivo tres.txt."), std::string::npos);
  std::string combined = Contents(dir + "tres.txt");
  EXPECT_EQ(combined.substr(0, 5), "NIMB5");
  // The text after --description must appear as a whole line of the combined file.
  EXPECT_NE(combined.find("\r\nLas dos\r\n"), std::string::npos);

  // Naming the same input twice is refused with status 1. The message names the files by their
  // positions, 1 and 2.
  TRun refused = RunNimb({"combine", dir + "uno.txt", dir + "uno.txt", dir + "cuatro.txt"});
  EXPECT_EQ(refused.Status, 1);
  EXPECT_NE(refused.Err.find("Los archivos 1 y 2 tienen el mismo nombre."), std::string::npos);
  EXPECT_EQ(RunNimb({"combine", dir + "uno.txt", dir + "dos.txt", dir + "no/tres.txt"}).Status, 3);
  // A --description with no value after it, and no output file, is a usage error.
  EXPECT_EQ(RunNimb({"combine", dir + "uno.txt", "--description"}).Status, 64);
}
