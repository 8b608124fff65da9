/*
 * Checks TResultsFile against results files the fixture writes in a controlled shape. The tests
 * cover the verdict of Check for damaged or foreign headers, the reason left in Problem, the
 * decoded header and period times, and reads by single value, by whole period and by series.
 * Damage is made by truncating copies or by overwriting 32-bit fields counted back from the end of
 * the file, where the closing records lie. The last test writes a value past four gigabytes in a
 * sparse file so that reads need 64-bit file offsets.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>

#include "ResultsFixture.h"
#include "model/Urecords.h"
#include "results/Uoutfile.h"

using namespace nimb;
using namespace nimb::test;

namespace {

// MISSING converted once so float results can be compared with it exactly.
constexpr float MISSING_VALUE = static_cast<float>(MISSING);

// Two subcatchments, three nodes, four links and one pollutant over five 900-second periods from
// day 45000; each period then takes 8 + 4 × (2 × 7 + 3 × 6 + 4 × 5 + 16) = 280 bytes.
bench::TResultsShape SmallShape() {
  bench::TResultsShape shape;
  shape.Count = {2, 3, 4};
  shape.Vars = {7, 6, 5, 16};
  shape.Npolluts = 1;
  shape.FlowUnits = 3;
  shape.Nperiods = 5;
  shape.StartDate = 45000.0;
  shape.StepSeconds = 900;
  return shape;
}

// Overwrites a 32-bit integer at a position counted back from the end.
void PatchFromEnd(const std::string& path, int back, std::int32_t value) {
  int fd = ::open(path.c_str(), O_WRONLY);
  ASSERT_GE(fd, 0);
  off_t size = ::lseek(fd, 0, SEEK_END);
  // The size comes from seeking to the end, so back = 12 overwrites the four bytes that begin 12
  // bytes before the end.
  ASSERT_EQ(::pwrite(fd, &value, 4, size - back), 4);
  ::close(fd);
}

}  // namespace

TEST(ResultsFileCheck, VerdictFollowsMagicVersionPeriodsAndErrorCode) {
  struct Case {
    const char* name;
    std::function<void(bench::TResultsShape&)> change;
    TRunState expected;
  } cases[] = {
      {"complete", [](auto&) {}, runOk},
      {"oldest version", [](auto& s) { s.Version = 50001; }, runOk},
      {"newest version", [](auto& s) { s.Version = 50018; }, runOk},
      {"version 50000", [](auto& s) { s.Version = 50000; }, runBadVersion},
      {"version 50019", [](auto& s) { s.Version = 50019; }, runBadVersion},
      {"wrong opening magic", [](auto& s) { s.Magic = 1; }, runBadVersion},
      {"wrong closing magic", [](auto& s) { s.ClosingMagic = 1; }, runFailed},
      {"both magic numbers wrong", [](auto& s) { s.Magic = s.ClosingMagic = 1; }, runFailed},
      {"no periods", [](auto& s) { s.Nperiods = 0; }, runFailed},
      {"engine error", [](auto& s) { s.ErrorCode = 101; }, runFailed},
      {"bad version before error", [](auto& s) { s.Version = 49000, s.ErrorCode = 101; }, runBadVersion},
      {"no closing records", [](auto& s) { s.Closing = false; }, runFailed},
  };
  // Versions 50001 to 50018 pass; a wrong closing magic number outranks a wrong opening one, and a
  // bad version outranks an engine error code.
  for (const Case& c : cases) {
    bench::TResultsShape shape = SmallShape();
    c.change(shape);
    TResultsFile file;
    EXPECT_EQ(file.Check(WriteResults("r.out", shape)), c.expected) << c.name;
    // Only a file judged runOk is left open.
    EXPECT_EQ(file.IsOpen(), c.expected == runOk) << c.name;
  }
}

TEST(ResultsFileCheck, DamagedFilesFail) {
  std::string good = WriteResults("good.out", SmallShape());
  std::string folder = ScratchFolder();
  namespace fs = std::filesystem;

  std::string cut = folder + "cut.out";
  fs::copy_file(good, cut);
  // Dropping the last 10 bytes cuts into the closing records.
  fs::resize_file(cut, fs::file_size(good) - 10);

  // Closing records that promise more periods than the file holds.
  std::string overpromised = folder + "more.out";
  fs::copy_file(good, overpromised);
  // The period count lies 12 bytes before the end; 6 is one more than the five periods written.
  PatchFromEnd(overpromised, 12, 6);

  // Results section said to start inside the header.
  std::string misplaced = folder + "misplaced.out";
  fs::copy_file(good, misplaced);
  // The results position lies 16 bytes before the end; offset 8 points into the header.
  PatchFromEnd(misplaced, 16, 8);

  std::string tiny = folder + "tiny.out";
  fs::copy_file(good, tiny);
  fs::resize_file(tiny, 20);

  std::string empty = folder + "empty.out";
  fs::copy_file(good, empty);
  fs::resize_file(empty, 0);

  // A missing file and a folder must fail too, and nothing may be left open.
  for (const std::string& path : {cut, overpromised, misplaced, tiny, empty, folder + "absent.out", folder}) {
    TResultsFile file;
    EXPECT_EQ(file.Check(path), runFailed) << path;
    EXPECT_FALSE(file.IsOpen()) << path;
  }
}

// A header whose start date or report step cannot be a run's is refused
// with the reason, before any date is decoded from it.
TEST(ResultsFileCheck, HeaderValuesOutOfRangeAreRefusedWithTheReason) {
  const std::string date = "tiene una fecha de inicio fuera de rango.";
  const std::string step = "tiene un intervalo de informe no válido.";
  struct Case {
    const char* name;
    std::function<void(bench::TResultsShape&)> change;
    std::string reason;
  } cases[] = {
      {"NaN start", [](auto& s) { s.StartDate = std::numeric_limits<double>::quiet_NaN(); }, date},
      {"infinite start", [](auto& s) { s.StartDate = std::numeric_limits<double>::infinity(); }, date},
      {"huge start", [](auto& s) { s.StartDate = 1.0e300; }, date},
      {"huge negative start", [](auto& s) { s.StartDate = -1.0e300; }, date},
      {"negative step", [](auto& s) { s.StepSeconds = -900; }, step},
      {"zero step", [](auto& s) { s.StepSeconds = 0; }, step},
      {"smallest step", [](auto& s) { s.StepSeconds = std::numeric_limits<std::int32_t>::min(); }, step},
      {"periods past the year 9999",
       [](auto& s) {
         // A start near the last accepted day plus a step of 2147483647 seconds, about 24855 days,
         // puts even the first period past the year 9999.
         s.StartDate = 2958000.0;
         s.StepSeconds = std::numeric_limits<std::int32_t>::max();
       },
       "tiene periodos de resultados más allá del año 9999."},
  };
  for (const Case& c : cases) {
    bench::TResultsShape shape = SmallShape();
    c.change(shape);
    std::string path = WriteResults("r.out", shape);
    TResultsFile file;
    EXPECT_EQ(file.Check(path), runFailed) << c.name;
    EXPECT_FALSE(file.IsOpen()) << c.name;
    // Problem joins a fixed prefix, the path and the reason with single spaces.
    EXPECT_EQ(file.Problem(), "El archivo de resultados " + path + " " + c.reason) << c.name;
  }
}

// A file that cannot be opened is said to be so, and why; a pipe is not
// waited on.
TEST(ResultsFileCheck, FilesThatCannotBeOpenedAreSaidToBeSo) {
  std::string folder = ScratchFolder();
  std::string pipe = folder + "tuberia.out";
  // A named pipe with no writer could block an open for reading; Check has to refuse it as not a
  // regular file instead of waiting.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  std::string locked = WriteResults("cerrado.out", SmallShape());
  ::chmod(locked.c_str(), 0);
  struct Case {
    std::string path, problem;
  } cases[] = {
      {folder + "no_existe.out", "No se puede abrir " + folder + "no_existe.out: no existe."},
      {folder + "no/existe.out", "No se puede abrir " + folder + "no/existe.out: no existe."},
      {folder, "No se puede abrir " + folder + ": es una carpeta."},
      {pipe, "No se puede abrir " + pipe + ": no es un archivo normal."},
      {locked, "No se puede abrir " + locked + ": no hay permiso para leerlo."},
  };
  for (const Case& c : cases) {
    // Permissions do not stop the superuser.
    if (c.path == locked && ::geteuid() == 0) continue;
    TResultsFile file;
    EXPECT_EQ(file.Check(c.path), runFailed) << c.path;
    EXPECT_EQ(file.Problem(), c.problem);
  }
  TResultsFile file;
  // A good file leaves Problem empty.
  EXPECT_EQ(file.Check(WriteResults("bueno.out", SmallShape())), runOk);
  EXPECT_EQ(file.Problem(), "");
}

TEST(ResultsFile, HeaderAndPeriodTimes) {
  TResultsFile file;
  ASSERT_EQ(file.Check(WriteResults("r.out", SmallShape())), runOk);
  const TResultsHeader& h = file.Header();
  // The fixture writes version 50018 unless a shape says otherwise.
  EXPECT_EQ(h.Version, 50018);
  EXPECT_EQ(h.FlowUnits, 3);
  EXPECT_EQ(h.Npolluts, 1);
  EXPECT_EQ(h.Count[0], 2);
  EXPECT_EQ(h.Count[1], 3);
  EXPECT_EQ(h.Count[2], 4);
  EXPECT_EQ(h.Vars[0], 7);
  EXPECT_EQ(h.Vars[3], 16);
  EXPECT_EQ(h.SysViewVars, 14);
  EXPECT_EQ(h.Nperiods, 5);
  // Each period starts with an 8-byte date, then one float per variable of every object: 8 + 4 ×
  // 68 = 280.
  EXPECT_EQ(h.BytesPerPeriod, 8 + 4 * (2 * 7 + 3 * 6 + 4 * 5 + 16));
  // Steps are kept in days: 900 s / 86400.
  EXPECT_DOUBLE_EQ(h.ReportStep, 900 / 86400.0);
  // Period k stands for the end of its interval: start + (k + 1) steps.
  EXPECT_DOUBLE_EQ(h.FirstPeriodTime, 45000.0 + 15.0 / 1440);
  // The fifth period ends 5 × 15 = 75 minutes after the start.
  EXPECT_DOUBLE_EQ(h.LastPeriodTime, 45000.0 + 75.0 / 1440);
  EXPECT_DOUBLE_EQ(h.PeriodTime(2), 45000.0 + 45.0 / 1440);
  // ElapsedTime counts from the run start, so period 3 ends after 4 × 15 = 60 minutes.
  EXPECT_DOUBLE_EQ(h.ElapsedTime(3), 60.0 / 1440);
  file.Close();
  EXPECT_FALSE(file.IsOpen());
  // Closing clears the header as well.
  EXPECT_EQ(file.Header().Nperiods, 0);
}

TEST(ResultsFile, EveryValueComesFromItsPlace) {
  TResultsFile file;
  ASSERT_EQ(file.Check(WriteResults("r.out", SmallShape())), runOk);
  const TResultsHeader& h = file.Header();
  // Every kind, including the system one, and every object, variable and period must read back the
  // value the fixture placed there.
  for (int kind = 0; kind < 4; ++kind)
    for (int index = 0; index < h.Count[kind]; ++index)
      for (int code = 0; code < h.Vars[kind]; ++code)
        for (int period = 0; period < h.Nperiods; ++period)
          ASSERT_EQ(file.Value(kind, code, period, index), PlaceValue(kind, index, code, period))
              << kind << " " << index << " " << code << " " << period;
}

TEST(ResultsFile, OutOfRangeRequestsAreMissing) {
  TResultsFile file;
  ASSERT_EQ(file.Check(WriteResults("r.out", SmallShape())), runOk);
  // Each case pushes one coordinate just outside its range: code 6 or -1 with six node variables,
  // period 5 or -1 with five periods, index 3 or -1 with three nodes, a second system object, and
  // kinds 4 and -1.
  struct Case {
    int kind, code, period, index;
  } cases[] = {{1, 6, 0, 0}, {1, -1, 0, 0}, {1, 0, 5, 0}, {1, 0, -1, 0}, {1, 0, 0, 3},
               {1, 0, 0, -1}, {3, 0, 0, 1}, {4, 0, 0, 0}, {-1, 0, 0, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(file.Value(c.kind, c.code, c.period, c.index), MISSING_VALUE)
        << c.kind << " " << c.code << " " << c.period << " " << c.index;
  float values[4] = {7, 7, 7, 7};
  // Period 5 is past the run and code 5 is past the five link variables; a failed call leaves the
  // buffer untouched.
  EXPECT_FALSE(file.ReadPeriod(2, 0, 5, values));
  EXPECT_FALSE(file.ReadPeriod(2, 5, 0, values));
  EXPECT_EQ(values[0], 7.0f);
  // Three periods from period 3 would need periods 3 to 5, one past the last.
  EXPECT_FALSE(file.ReadSeries(1, 0, 0, 3, 3, values));
}

TEST(ResultsFile, PeriodArraysAndSeries) {
  // Records below and above the size at which series are read in blocks.
  for (int nodes : {3, 400}) {
    bench::TResultsShape shape = SmallShape();
    shape.Count[1] = nodes;
    // With 40 periods, a 30-period series from 7 ends at 36, inside the run.
    shape.Nperiods = 40;
    TResultsFile file;
    ASSERT_EQ(file.Check(WriteResults("r.out", shape)), runOk);
    for (int kind = 0; kind < 3; ++kind) {
      std::vector<float> values(shape.Count[kind]);
      ASSERT_TRUE(file.ReadPeriod(kind, 2, 17, values.data()));
      for (int i = 0; i < shape.Count[kind]; ++i) EXPECT_EQ(values[i], PlaceValue(kind, i, 2, 17));
    }
    std::vector<float> series(30);
    ASSERT_TRUE(file.ReadSeries(1, 4, nodes - 1, 7, 30, series.data()));
    for (int k = 0; k < 30; ++k) EXPECT_EQ(series[k], PlaceValue(1, nodes - 1, 4, 7 + k)) << nodes << " " << k;
  }
}

TEST(ResultsFile, NodeAndLinkPropertiesOfTheFile) {
  TResultsFile file;
  ASSERT_EQ(file.Check(WriteResults("r.out", SmallShape())), runOk);
  float invert = 0, depth = 0, offset1 = 0, offset2 = 0, full = 0, length = 0;
  ASSERT_TRUE(file.NodeProperties(2, invert, depth));
  EXPECT_EQ(invert, 102.0f);
  EXPECT_EQ(depth, 4.0f);
  ASSERT_TRUE(file.LinkProperties(3, offset1, offset2, full, length));
  EXPECT_EQ(offset1, 3.5f);
  EXPECT_EQ(offset2, 0.25f);
  EXPECT_EQ(full, 1.0f);
  EXPECT_EQ(length, 103.0f);
  // Index 3 is one past the three nodes.
  EXPECT_FALSE(file.NodeProperties(3, invert, depth));
  EXPECT_FALSE(file.LinkProperties(-1, offset1, offset2, full, length));
}

// A file of 4.8 GB whose periods are a sparse hole except for the values
// written into the last one.
TEST(ResultsFile, ValuesBeyondTwoGigabytes) {
  bench::TResultsShape shape;
  shape.Count = {0, 1000, 0};
  shape.Vars = {0, 6, 0, 14};
  shape.Nperiods = 200000;
  shape.SparsePeriods = true;
  bench::TResultsLayout layout;
  std::string path = WriteResults("big.out", shape, PlaceValue, &layout);
  // Each period takes 8 + 4 × (1000 × 6 + 14) = 24064 bytes, so 200000 periods make about 4.8 GB.
  ASSERT_GT(layout.FileSize, std::int64_t(1) << 31);

  const int period = shape.Nperiods - 1;
  const int node = 999;
  const float value = 123.5f;
  // Skips the period's 8-byte date to reach code 5 of node 999, the last float that node holds in
  // the period.
  std::int64_t pos = layout.ResultsPos + period * layout.BytesPerPeriod + 8 + 4 * (node * 6 + 5);
  // The value lies past 2^32 bytes, where a 32-bit offset would wrap.
  ASSERT_GT(pos, std::int64_t(1) << 32);
  int fd = ::open(path.c_str(), O_WRONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::pwrite(fd, &value, 4, pos), 4);
  ::close(fd);

  TResultsFile file;
  ASSERT_EQ(file.Check(path), runOk);
  EXPECT_EQ(file.Value(1, 5, period, node), value);
  // Neighbours inside the unwritten hole read as zero.
  EXPECT_EQ(file.Value(1, 5, period, node - 1), 0.0f);
  std::vector<float> values(1000, -1.0f);
  ASSERT_TRUE(file.ReadPeriod(1, 5, period, values.data()));
  EXPECT_EQ(values[node], value);
  EXPECT_EQ(values[0], 0.0f);
  float series[2] = {-1, -1};
  // The last two periods: the one before comes from the hole, the last holds the written value.
  ASSERT_TRUE(file.ReadSeries(1, 5, node, period - 1, 2, series));
  EXPECT_EQ(series[0], 0.0f);
  EXPECT_EQ(series[1], value);
}
