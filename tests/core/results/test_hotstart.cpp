/*
 * Exports a hot-start state with ExportHotStartFile from a results file the fixture writes, then
 * reads it back byte by byte: a 14-byte mark, four 32-bit counts, then floats for each node and
 * each link. The fixture builds a small network in LPS and writes and opens a three-period results
 * file. The tests check the exported values, converted to feet and cubic feet per second. They
 * also check that unreported nodes and pollutants added after the run come out as zeros, and that
 * a failed write returns an error text.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <vector>

#include "ResultsFixture.h"
#include "inputfile/Uexport.h"
#include "model/Uglobals.h"
#include "model/Uproject.h"
#include "model/Uutils.h"
#include "results/Uoutput.h"

using namespace nimb;
using namespace nimb::test;

namespace {

// Size is the whole file length in bytes, set even when the file is too short to hold the header.
struct THotStart {
  std::string Mark;
  std::int32_t Nodes = 0, Links = 0, Polluts = 0, Units = 0;
  std::vector<float> Values;
  std::size_t Size = 0;
};

// With fewer than 30 bytes (mark plus four counts) only Size is filled; the counts are copied in
// host byte order, and trailing bytes that do not make a whole float are dropped by the integer
// division.
THotStart ReadHotStart(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
  THotStart h;
  h.Size = bytes.size();
  if (bytes.size() < 30) return h;
  h.Mark.assign(bytes.data(), 14);
  std::memcpy(&h.Nodes, &bytes[14], 4);
  std::memcpy(&h.Links, &bytes[18], 4);
  std::memcpy(&h.Polluts, &bytes[22], 4);
  std::memcpy(&h.Units, &bytes[26], 4);
  h.Values.resize((bytes.size() - 30) / 4);
  std::memcpy(h.Values.data(), &bytes[30], h.Values.size() * 4);
  return h;
}

// Two junctions (the second not reported), one outfall, two conduits and
// a pump; results in LPS.
struct HotStartTest : ::testing::Test {
  void SetUp() override {
    ResetGlobals();
    TNode& a = p.AddNode(ocJunction, "A");
    TNode& b = p.AddNode(ocJunction, "B");
    TNode& o = p.AddNode(ocOutfall, "O");
    p.AddLink(ocConduit, "C1", &a, &o);
    p.AddLink(ocConduit, "C2", &b, &o);
    p.AddLink(ocPump, "P1", &a, &b);
    // Subcatchments and links are reported in full, nodes only by name, so B is left out of the
    // file.
    p.ReportSelection.All = {true, false, true};
    p.ReportSelection.Ids[rkNode] = {"A", "O"};
  }
  void TearDown() override { CloseResults(p); }
  void OpenRun(int polluts) {
    bench::TResultsShape shape;
    // The file holds no subcatchments, the two reported nodes and all three links; node and link
    // variable counts each grow by one per pollutant.
    shape.Count = {0, 2, 3};
    shape.Vars = {7, 6 + polluts, 5 + polluts, 14};
    shape.Npolluts = polluts;
    shape.FlowUnits = 4;  // LPS
    shape.Nperiods = 3;
    auto value = [](int kind, int index, int code, int period) -> float {
      if (kind == 1 && code == 0) return 0.3048f;   // depth: one foot
      if (kind == 1 && code == 3) return 28.317f;   // lateral inflow: one cubic foot per second
      if (kind == 2 && code == 0) return 56.634f;   // flow: two
      if (kind == 2 && code == 1) return 0.6096f;   // depth: two feet
      return 5.0f + index + period;                 // concentrations
    };
    ASSERT_EQ(CheckResultsFile(WriteResults("run.out", shape, value)), runOk);
    ResultsAvailable = true;
    ASSERT_TRUE(OpenResults(p));
  }
  TProject p;
  TRecorder recorder;
};

}  // namespace

TEST_F(HotStartTest, StateInFeetAndCubicFeetWithUnreportedObjectsAsZeros) {
  OpenRun(0);
  std::string file = ScratchFolder() + "estado.hsf";
  // An empty text means success; period 1 is exported.
  EXPECT_EQ(ExportHotStartFile(p, 1, file), "");
  THotStart h = ReadHotStart(file);
  EXPECT_EQ(h.Mark, "NIMB5-HOTSTART");
  EXPECT_EQ(h.Nodes, 3);
  EXPECT_EQ(h.Links, 3);
  EXPECT_EQ(h.Polluts, 0);
  EXPECT_EQ(h.Units, 4);
  // Each of the three project nodes, reported or not, takes two floats and each of the three links
  // three, so 30 + 4 × 15 = 90 bytes.
  EXPECT_EQ(h.Size, 14u + 16u + 4u * (3 * 2 + 3 * 3));
  const std::vector<float> expected = {1.0f, 1.0f,  0.0f, 0.0f,  1.0f, 1.0f,          // A, B (not reported), O
                                       2.0f, 2.0f, 1.0f, 2.0f, 2.0f, 1.0f, 2.0f, 2.0f, 1.0f};
  ASSERT_EQ(h.Values.size(), expected.size());
  for (std::size_t k = 0; k < expected.size(); ++k) EXPECT_NEAR(h.Values[k], expected[k], 1e-4) << k;
}

TEST_F(HotStartTest, PollutantsAddedAfterTheRunGetZeros) {
  OpenRun(1);
  // The file was written with one pollutant, but the header counts the project's two.
  p.AddDataObject<TPollutant>(ocPollutant, "TSS");
  p.AddDataObject<TPollutant>(ocPollutant, "DBO");
  std::string file = ScratchFolder() + "estado2.hsf";
  ASSERT_EQ(ExportHotStartFile(p, 0, file), "");
  THotStart h = ReadHotStart(file);
  EXPECT_EQ(h.Polluts, 2);
  // Nodes carry two values per pollutant and links one: 3 × 6 + 3 × 5 = 33 floats after the
  // 30-byte header.
  EXPECT_EQ(h.Size, 14u + 16u + 4u * (3 * (2 + 2 * 2) + 3 * (3 + 2)));
  // Node A: depth, inflow, TSS from the results, DBO 0, then two zeros.
  EXPECT_NEAR(h.Values[2], 5.0f, 1e-5);
  EXPECT_EQ(h.Values[3], 0.0f);
  EXPECT_EQ(h.Values[4], 0.0f);
  EXPECT_EQ(h.Values[5], 0.0f);
}

TEST_F(HotStartTest, WriteFailureIsSaid) {
  OpenRun(0);
  EXPECT_EQ(ExportHotStartFile(p, 0, ScratchFolder() + "no/existe/estado.hsf"),
            "Error I/O al escribir el archivo de inicio.");
  // A missing folder fails on opening and /dev/full fails on writing for lack of space; both give
  // the same text.
  EXPECT_EQ(ExportHotStartFile(p, 0, "/dev/full"), "Error I/O al escribir el archivo de inicio.");
}
