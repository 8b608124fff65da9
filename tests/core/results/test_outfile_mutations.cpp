// A real results file of the engine (tests/data/results/base.out, a run of
// tests/data/newer/base.inp), cut at every length and with every header
// field set to values out of range: each variant is opened and read
// through every reader without a crash or a hang; a variant that is
// accepted gives only values from inside the file, and one that is
// refused says why.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "MemoryFile.h"
#include "Recorder.h"
#include "model/Udates.h"
#include "results/Uoutfile.h"

using namespace nimb;
using namespace nimb::test;

namespace {

std::string Bytes(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

template <class T>
void Put(std::string& bytes, std::size_t pos, T value) {
  if (pos + sizeof value <= bytes.size()) std::memcpy(bytes.data() + pos, &value, sizeof value);
}

std::int32_t IntAt(const std::string& bytes, std::size_t pos) {
  std::int32_t v = 0;
  std::memcpy(&v, bytes.data() + pos, 4);
  return v;
}

// Thousands of variants in one file in memory cost no disk.
const std::string& Name(TMemoryFile& memory, const std::string& bytes) {
  EXPECT_TRUE(memory.Set(bytes.data(), bytes.size()));
  return memory.Path();
}

// Opens the bytes as a results file and reads all it offers.
void OpenAndReadEverything(const std::string& bytes, TMemoryFile& memory, const std::string& what) {
  const std::string& file = Name(memory, bytes);
  TResultsFile results;
  TRunState state = results.Check(file);
  if (state != runOk) {
    EXPECT_FALSE(results.IsOpen()) << what;
    EXPECT_FALSE(results.Problem().empty()) << what;
    return;
  }
  const TResultsHeader& h = results.Header();
  // Only dates with a calendar form (years 100 to 9999) are accepted.
  EXPECT_TRUE(h.StartDate >= -657434.0 && h.LastPeriodTime < 2958466.0) << what;
  EXPECT_GT(h.ReportStepSeconds, 0) << what;
  EXPECT_FALSE(DateTimeToStr(h.StartDate).empty()) << what;
  EXPECT_FALSE(DateTimeToStr(h.LastPeriodTime).empty()) << what;
  std::array<std::vector<std::string>, 4> ids;
  results.ReadObjectIds(ids);
  std::vector<float> values;
  for (int kind = 0; kind < 4; ++kind) {
    values.resize(static_cast<std::size_t>(h.Count[kind]));
    for (int code = -1; code <= h.Vars[kind]; ++code)
      for (int period : {-1, 0, h.Nperiods - 1, h.Nperiods}) {
        results.ReadPeriod(kind, code, period, values.data());
        for (int index : {-1, 0, h.Count[kind] - 1, h.Count[kind]}) results.Value(kind, code, period, index);
      }
    std::vector<float> series(static_cast<std::size_t>(std::max(h.Nperiods, 0)));
    if (h.Count[kind] > 0) results.ReadSeries(kind, 0, h.Count[kind] - 1, 0, h.Nperiods, series.data());
  }
  float a = 0, b = 0, c = 0, d = 0;
  results.NodeProperties(0, a, b);
  results.LinkProperties(h.Count[2] - 1, a, b, c, d);
}

class ResultsMutations : public ::testing::Test {
 protected:
  void SetUp() override {
    Original = Bytes(DataFile("results/base.out"));
    ASSERT_GT(Original.size(), 200u);
    // A read that never ends fails the test program.
    ::alarm(120);
  }
  void TearDown() override { ::alarm(0); }
  std::string Original;
  TMemoryFile File{"variante"};
};

TEST_F(ResultsMutations, TheOriginalIsWhole) {
  TResultsFile results;
  ASSERT_EQ(results.Check(Name(File, Original)), runOk) << results.Problem();
  EXPECT_EQ(results.Header().Nperiods, 12);
}

TEST_F(ResultsMutations, EveryTruncation) {
  for (std::size_t size = 0; size < Original.size(); ++size) {
    OpenAndReadEverything(Original.substr(0, size), File, "cut to " + std::to_string(size));
    TResultsFile results;
    // Without its closing records no cut file is whole.
    EXPECT_NE(results.Check(Name(File, Original.substr(0, size))), runOk) << size;
  }
}

TEST_F(ResultsMutations, HeaderFieldsOutOfRange) {
  const std::size_t size = Original.size();
  const std::size_t resultsPos = static_cast<std::size_t>(IntAt(Original, size - 16));
  const std::size_t idPos = static_cast<std::size_t>(IntAt(Original, size - 24));
  const std::int32_t ints[] = {0,  -1, 1, 2, 7, 28, std::numeric_limits<std::int32_t>::max(),
                               std::numeric_limits<std::int32_t>::min(), static_cast<std::int32_t>(size),
                               static_cast<std::int32_t>(size) - 24, 1 << 20, 516114522, 50018};
  // The opening records, the first ID lengths, the variable counts and
  // codes before the interval, the report step and the closing records.
  std::vector<std::size_t> fields;
  for (std::size_t pos = 0; pos < 28; pos += 4) fields.push_back(pos);
  for (std::size_t pos = idPos; pos < idPos + 16; pos += 4) fields.push_back(pos);
  for (std::size_t pos = resultsPos - 64; pos < resultsPos; pos += 4) fields.push_back(pos);
  for (std::size_t pos = size - 24; pos < size; pos += 4) fields.push_back(pos);
  for (std::size_t pos : fields)
    for (std::int32_t value : ints) {
      std::string bytes = Original;
      Put(bytes, pos, value);
      OpenAndReadEverything(bytes, File, "field at " + std::to_string(pos) + " = " + std::to_string(value));
    }
  const double dates[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity(), 1.0e300, -1.0e300, 2958465.9, -657435.0,
                          std::numeric_limits<double>::denorm_min()};
  for (double date : dates) {
    std::string bytes = Original;
    Put(bytes, resultsPos - 12, date);
    OpenAndReadEverything(bytes, File, "start date " + std::to_string(date));
    // Period dates are not trusted either.
    bytes = Original;
    Put(bytes, resultsPos, date);
    OpenAndReadEverything(bytes, File, "first period date " + std::to_string(date));
  }
}

}  // namespace
