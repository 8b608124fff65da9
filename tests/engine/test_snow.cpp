// Snowmelt against hand-computed cases: degree-day melt of a pack at a
// constant temperature, snowfall accumulating below the snow temperature,
// plowing off the plowable area, and the runoff continuity with snow.
#include <gtest/gtest.h>

#include <cmath>

#include "EngineTestSupport.h"

namespace nimb::test {
namespace {

// A 4 ha subcatchment (imperv % given) under a snow pack whose surfaces
// melt at 2 mm/h/ºC above 0 ºC; the air stays at `temperature` ºC and
// `mmPerHour` of precipitation falls during the first hour.
TSnowpack& SnowProject(TProject& p, double temperature, double mmPerHour, double imperv, double hours) {
  SetRunOptions(p, "KINWAVE", hours, 30);
  p.Options.Props[IGNORE_ROUTING_INDEX] = "YES";
  AddSeries(p, "Temp", {{0.0, temperature}, {hours, temperature}});
  AddSeries(p, "Lluvia", {{0.0, mmPerHour}, {1.0, 0.0}});
  AddRainGage(p, "P1", "Lluvia", "1:00");
  TClimatology& c = p.Climatology;
  c.TempSource = 1;
  c.TempSeries = "Temp";
  c.SnowMelt = {"1.0", "0.5", "0.6", "0", "40", "0"};
  AddOutfall(p, "O1", 0.0);
  TSubcatch& s = AddSubcatchment(p, "S1", "P1", "O1", 4.0, imperv);
  s.Props.Set(SUBCATCH_SNOWPACK_INDEX, "Nieve");
  TSnowpack& pack = p.AddDataObject<TSnowpack>(ocSnowpack, "Nieve");
  for (int base : {2, 9, 16}) {
    pack.Props[base] = "2";      // minimum melt coefficient
    pack.Props[base + 1] = "2";  // maximum
    pack.Props[base + 2] = "0";  // base temperature
    pack.Props[base + 3] = "0";  // free water capacity
    pack.Props[base + 4] = "0";  // initial snow
    pack.Props[base + 5] = "0";  // initial free water
  }
  pack.Props[15] = pack.Props[22] = "0";  // always fully covered
  return pack;
}

TEST(Snow, DegreeDayMeltIsLinearAtAConstantTemperature) {
  TProject p;
  TSnowpack& pack = SnowProject(p, 5.0, 0.0, 0.0, 8.0);
  pack.Props[20] = "50";  // 50 mm of snow on the pervious area
  TRunResult run = RunProject(p);
  ASSERT_EQ(run.OpenCode, 0) << run.ReportText();
  TResultsReader r(run.Results);
  ASSERT_EQ(r.Periods, 16);
  // 2 mm/h/ºC at 5 ºC: 10 mm an hour.
  for (int k = 0; k < r.Periods; ++k) {
    double hours = 0.5 * (k + 1);
    EXPECT_NEAR(r.Value(0, 1, k, 0), std::max(0.0, 50.0 - 10.0 * hours), 1e-3) << hours << " h";
  }
  // All the snow melted: 50 mm over 4 ha ran off or still drains from the surface.
  EXPECT_NEAR(run.Mass.Runoff + run.Mass.FinalStore, 0.050 * 40000.0, 0.005 * 0.050 * 40000.0);
  EXPECT_GT(run.Mass.Runoff, 0.9 * 0.050 * 40000.0);
  EXPECT_NEAR(run.Mass.Infil, 0.0, 1e-9);
  EXPECT_LT(std::fabs(run.Mass.RunoffError), 0.5);
}

TEST(Snow, PrecipitationBelowTheSnowTemperatureAccumulates) {
  TProject p;
  SnowProject(p, -5.0, 12.0, 30.0, 3.0);
  p.GageAt(0)->Props.Set(GAGE_SNOW_CATCH, "1.5");
  TRunResult run = RunProject(p);
  ASSERT_EQ(run.OpenCode, 0) << run.ReportText();
  TResultsReader r(run.Results);
  // 12 mm of precipitation caught as 18 mm of snow; nothing melts or runs off.
  EXPECT_NEAR(r.Value(0, 1, r.Periods - 1, 0), 18.0, 1e-3);
  EXPECT_NEAR(r.Value(3, 2, r.Periods - 1, 0), 18.0, 1e-3);  // system snow depth
  EXPECT_NEAR(run.Mass.Runoff, 0.0, 1e-9);
  EXPECT_LT(std::fabs(run.Mass.RunoffError), 0.5);
}

TEST(Snow, PlowingMovesTheSnowAboveTheRemovalDepth) {
  TProject p;
  TSnowpack& pack = SnowProject(p, -5.0, 20.0, 100.0, 2.0);
  pack.Props[1] = "0.5";   // half the impervious area is plowable
  pack.Props[23] = "5";    // removal starts above 5 mm
  pack.Props[24] = "0.4";  // out of the watershed
  pack.Props[25] = "0.6";  // onto the other impervious half
  TRunResult run = RunProject(p);
  ASSERT_EQ(run.OpenCode, 0) << run.ReportText();
  const engine::TSubcatchSnow& s = run.Engine->Snow.Sub[0];
  // 20 mm fell everywhere; the plowable half keeps 5, sends 0.4 × 15 away and 0.6 × 15 next door.
  EXPECT_NEAR(s.Surf[engine::ssPlowable].Snow, 0.005, 1e-9);
  EXPECT_NEAR(s.Surf[engine::ssImpervious].Snow, 0.020 + 0.6 * 0.015, 1e-9);
  EXPECT_NEAR(run.Engine->Snow.Removed, 0.4 * 0.015 * 20000.0, 1e-6);
  EXPECT_LT(std::fabs(run.Mass.RunoffError), 0.5);
}

// Areal depletion: only the covered share of the pervious area melts, the
// share read from the natural-area curve at the depth over the depth of
// full cover (100 mm). Reference: the melt equation integrated finely.
TEST(Snow, ArealDepletionSlowsTheMeltOfAThinPack) {
  TProject p;
  TSnowpack& pack = SnowProject(p, 5.0, 0.0, 0.0, 3.0);
  pack.Props[20] = "50";
  pack.Props[22] = "100";
  p.Climatology.AdcPerv = NaturalAreaDepletionCurve;
  TRunResult run = RunProject(p);
  ASSERT_EQ(run.OpenCode, 0) << run.ReportText();
  TResultsReader r(run.Results);
  const double adc[] = {0.10, 0.35, 0.53, 0.66, 0.75, 0.82, 0.87, 0.92, 0.95, 0.98, 1.0};
  auto cover = [&](double w) {
    double x = w / 100.0 * 10.0;
    int k = std::min(static_cast<int>(x), 9);
    return adc[k] + (x - k) * (adc[k + 1] - adc[k]);
  };
  double w = 50.0;
  const double h = 1.0 / 3600.0;  // hours
  for (int k = 0; k < r.Periods; ++k) {
    for (int n = 0; n < 1800; ++n) w = std::max(0.0, w - 10.0 * cover(w) * h);
    EXPECT_NEAR(r.Value(0, 1, k, 0), w, 0.02) << 0.5 * (k + 1) << " h";
  }
  EXPECT_LT(std::fabs(run.Mass.RunoffError), 0.5);
}

// Rain on snow melts it by the energy it brings; a windier day melts more.
TEST(Snow, RainOnSnowMeltsMoreWithWind) {
  double melted[2] = {0.0, 0.0};
  for (int windy = 0; windy < 2; ++windy) {
    TProject p;
    TSnowpack& pack = SnowProject(p, 4.0, 8.0, 0.0, 1.0);
    pack.Props[20] = "100";
    p.Climatology.WindSpeeds.fill(windy ? "30" : "0");
    TRunResult run = RunProject(p);
    ASSERT_EQ(run.OpenCode, 0) << run.ReportText();
    melted[windy] = 100.0 - run.Engine->Snow.Sub[0].Surf[engine::ssPervious].Snow * 1000.0;
  }
  EXPECT_GT(melted[0], 0.0);
  EXPECT_GT(melted[1], 1.5 * melted[0]);
}

}  // namespace
}  // namespace nimb::test
