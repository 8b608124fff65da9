// Climate files: the daily temperature curve between the extremes, pan
// evaporation times the month's coefficient, evaporation from the
// temperatures against a published radiation value, and bad files.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "EngineTestSupport.h"
#include "Eclimfile.h"

namespace nimb::test {
namespace {

std::string WriteClimateFile(const std::string& text) {
  std::string name = ScratchFolder() + "clima.dat";
  std::ofstream(name) << text;
  return name;
}

// A project of one outfall that runs `hours` from 01/01/2025 with hourly
// reports, reading the climate file.
void ClimateProject(TProject& p, const std::string& file, double hours) {
  SetRunOptions(p, "KINWAVE", hours, 60);
  AddOutfall(p, "O1", 0.0);
  TClimatology& c = p.Climatology;
  c.TempSource = 2;
  c.TempFile = file;
  c.SnowMelt = {"1.0", "0.5", "0.6", "0", "40", "0"};
}

TEST(ClimateFile, TemperatureRunsBetweenTheDailyExtremes) {
  TProject p;
  ClimateProject(p, WriteClimateFile("; estación de prueba\n"
                                     "EST1 2025 1 1  8  -2  1.0 10\n"
                                     "EST1 2025 1 2 12   2  2.0 20\n"
                                     "EST1 2025 1 3  6  -4  *   15\n"),
                 72.0);
  TRunResult run = RunProject(p);
  ASSERT_EQ(run.OpenCode, 0) << run.ReportText();
  TResultsReader r(run.Results);
  ASSERT_EQ(r.Periods, 72);
  // Maximum at 15:00 of each day.
  EXPECT_NEAR(r.Value(3, 0, 14, 0), 8.0, 1e-4);
  EXPECT_NEAR(r.Value(3, 0, 24 + 14, 0), 12.0, 1e-4);
  EXPECT_NEAR(r.Value(3, 0, 48 + 14, 0), 6.0, 1e-4);
  // Minimum at sunrise (about 7:20 at 40º N in early January): from midnight
  // to 15:00 of the second day the air is never colder than that day's minimum.
  double lowest = 1e9;
  for (int k = 23; k <= 38; ++k) lowest = std::min<double>(lowest, r.Value(3, 0, k, 0));
  EXPECT_GE(lowest, 2.0 - 1e-4);
  EXPECT_LT(lowest, 2.5);
  EXPECT_NEAR(engine::DaylightHours(40.0, 2), 9.33, 0.15);  // about 9 h 20 min of daylight
}

TEST(ClimateFile, PanEvaporationTimesTheMonthsCoefficient) {
  TProject p;
  ClimateProject(p, WriteClimateFile("2025 1 1 8 -2 1.0\n2025 1 2 12 2 2.5\n2025 1 3 6 -4 *\n"), 72.0);
  p.Climatology.EvapType = EVAP_FILE;
  p.Climatology.PanCoeffs.fill("0.8");
  TRunResult run = RunProject(p);
  ASSERT_EQ(run.OpenCode, 0) << run.ReportText();
  TResultsReader r(run.Results);
  EXPECT_NEAR(r.Value(3, 13, 12, 0), 0.8, 1e-5);       // day 1
  EXPECT_NEAR(r.Value(3, 13, 24 + 12, 0), 2.0, 1e-5);  // day 2
  EXPECT_NEAR(r.Value(3, 13, 48 + 12, 0), 2.0, 1e-5);  // day 3 has none: the last known value
}

// FAO-56, example 8: extraterrestrial radiation of 32.2 MJ/m2/day at 20º S
// on 3 September; Hargreaves gives 0.0023·(Ra/2.45)·(Tmean + 17.8)·√(Tmax − Tmin).
TEST(ClimateFile, EvaporationFromTemperatures) {
  TProject p;
  SetRunOptions(p, "KINWAVE", 24.0, 60);
  p.Options.Props[START_DATE_INDEX] = p.Options.Props[REPORT_START_DATE_INDEX] = "09/03/2025";
  p.Options.Props[END_DATE_INDEX] = "09/04/2025";
  AddOutfall(p, "O1", 0.0);
  TClimatology& c = p.Climatology;
  c.TempSource = 2;
  c.TempFile = WriteClimateFile("2025 9 3 30 20\n");
  c.EvapType = EVAP_TEMPERATURE;
  c.SnowMelt = {"1.0", "0.5", "0.6", "0", "-20", "0"};
  TRunResult run = RunProject(p);
  ASSERT_EQ(run.OpenCode, 0) << run.ReportText();
  TResultsReader r(run.Results);
  double expected = 0.0023 * (32.2 / 2.45) * (25.0 + 17.8) * std::sqrt(10.0);
  EXPECT_NEAR(r.Value(3, 13, 10, 0), expected, 0.01 * expected);
}

struct TBadClimate {
  const char* Text;
  const char* Named;
};

class BadClimateFile : public ::testing::TestWithParam<TBadClimate> {};

TEST_P(BadClimateFile, IsRefusedWithItsLine) {
  TProject p;
  ClimateProject(p, WriteClimateFile(GetParam().Text), 24.0);
  TRunResult run = RunProject(p);
  EXPECT_NE(run.OpenCode, 0);
  std::string report = run.ReportText();
  std::size_t at = report.find("  ERROR ");
  ASSERT_NE(at, std::string::npos);
  EXPECT_NE(report.substr(at, report.find('\n', at) - at).find(GetParam().Named), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Files, BadClimateFile,
                         ::testing::Values(TBadClimate{"2025 1 1 8 -2\n2025 13 2 12 2\n", "línea 2"},
                                           TBadClimate{"2025 1 2 8 -2\n2025 1 1 12 2\n", "línea 2"},
                                           TBadClimate{"2025 1 1 ocho -2\n", "línea 1"},
                                           TBadClimate{"; nada\n", "clima.dat"}));

}  // namespace
}  // namespace nimb::test
