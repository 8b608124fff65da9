// The modified infiltration methods against hand-computed cases, with
// their parameters carried to the engine through the run file the program
// writes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "EngineTestSupport.h"
#include "nimb5.h"
#include "model/Uglobals.h"
#include "simulation/Usimul.h"

namespace nimb::test {
namespace {

// One hectare, all pervious, without depression storage, draining to an
// outfall; rain in half-hour readings of the given intensities (mm/h).
void PerviousPlane(TProject& p, const std::string& model, const std::vector<double>& halfHours, double hours,
                   const TInfilParams& params) {
  SetRunOptions(p, "KINWAVE", hours, 1);
  p.Options.Props[IGNORE_ROUTING_INDEX] = "YES";
  p.Options.Props[INFILTRATION_INDEX] = model;
  std::vector<std::pair<double, double>> points;
  for (std::size_t k = 0; k < halfHours.size(); ++k) points.emplace_back(0.5 * k, halfHours[k]);
  points.emplace_back(0.5 * halfHours.size(), 0.0);
  AddSeries(p, "Lluvia", points);
  TRaingage& g = p.AddRaingage("P1");
  g.Props.Set(GAGE_DATA_FORMAT, "INTENSITY");
  g.Props.Set(GAGE_DATA_FREQ, "0:30");
  g.Props.Set(GAGE_SERIES_NAME, "Lluvia");
  AddOutfall(p, "O1", 0.0);
  TSubcatch& s = p.AddSubcatch("S1");
  const std::pair<int, const char*> props[] = {{SUBCATCH_RAINGAGE_INDEX, "P1"}, {SUBCATCH_OUTLET_INDEX, "O1"},
                                               {SUBCATCH_AREA_INDEX, "1"},      {SUBCATCH_WIDTH_INDEX, "100"},
                                               {SUBCATCH_SLOPE_INDEX, "1"},     {SUBCATCH_IMPERV_INDEX, "0"},
                                               {11, "0.015"}, {12, "0.1"}, {13, "0"}, {14, "0"}, {15, "100"}};
  for (auto [k, v] : props) s.Props.Set(k, v);
  s.InfilParams = params;
}

// Writes the project as the program's run file and runs it through the
// library's six functions; returns the infiltration rate (mm/h) of each
// one-minute period.
std::vector<double> InfiltrationThroughRunFile(const TProject& p) {
  std::string dir = ScratchFolder();
  std::string inp = dir + "run.inp", rpt = dir + "run.rpt", out = dir + "run.out";
  TempFolder = dir;
  EXPECT_TRUE(WriteRunFile(p, inp));
  std::vector<double> rates;
  EXPECT_EQ(nimb_open(inp.c_str(), rpt.c_str(), out.c_str()), 0);
  if (nimb_start(1) == 0) {
    double elapsed = 0.0;
    do nimb_step(&elapsed);
    while (elapsed > 0.0);
    nimb_end();
  }
  nimb_close();
  TResultsReader r(out);
  for (int k = 0; k < r.Periods; ++k) rates.push_back(r.Value(resSubcatch, 2, k, 0));
  return rates;
}

// Compares the cumulative infiltration (mm) with a closed form of time (h).
void ExpectCumulative(const std::vector<double>& rates, const std::function<double(double)>& expected,
                      const std::string& what) {
  ASSERT_FALSE(rates.empty()) << what;
  double cumulative = 0.0;
  for (std::size_t k = 0; k < rates.size(); ++k) {
    cumulative += rates[k] / 60.0;
    double t = (k + 1) / 60.0, f = expected(t);
    EXPECT_NEAR(cumulative, f, 0.02 * f + 0.05) << what << ", minute " << k + 1;
  }
}

// Modified Horton with f0 = 100 mm/h, fmin = 10 mm/h, kd = 4/h: under
// ponding throughout, Fe = 22.5·(1 − e^(−4t)) mm as in Horton's method.
TEST(ModifiedHorton, PondedCumulativeInfiltration) {
  TProject p;
  PerviousPlane(p, "MODIFIED_HORTON", {200.0, 200.0}, 1.0, {"100", "10", "4", "7", "0", ""});
  ExpectCumulative(InfiltrationThroughRunFile(p),
                   [](double t) { return 10.0 * t + 22.5 * (1.0 - std::exp(-4.0 * t)); }, "ponded");
}

// Half an hour of 30 mm/h soaks in whole (the capacity stays above 30):
// Fe = (30 − 10)·0.5 = 10 mm, F = 15 mm. Then 200 mm/h ponds from a
// capacity of 100 − 4·10 = 60 mm/h: Fe = 22.5 − 12.5·e^(−4t'), F = 15 + 10t' + Fe − 10.
TEST(ModifiedHorton, CapacityFollowsTheWaterInfiltrated) {
  TProject p;
  PerviousPlane(p, "MODIFIED_HORTON", {30.0, 200.0}, 1.0, {"100", "10", "4", "7", "0", ""});
  ExpectCumulative(InfiltrationThroughRunFile(p), [](double t) {
    if (t <= 0.5) return 30.0 * t;
    double tp = t - 0.5;
    return 15.0 + 10.0 * tp + (22.5 - 12.5 * std::exp(-4.0 * tp)) - 10.0;
  }, "light then heavy rain");
}

// Green-Ampt with suction 100 mm, conductivity 10 mm/h, deficit 0.3: an
// hour of 5 mm/h soaks in whole. The modified method leaves the surface
// layer's deficit whole, so 50 mm/h then ponds once Fs = Ks·ψ·IMD/(i − Ks)
// = 7.5 mm more has soaked in (after 0.15 h), and then follows
// F − ψ·IMD·ln((F + ψ·IMD)/(Fs + ψ·IMD)) = Fs + Ks·(t − tp) from Fs. The
// original method counts the first 5 mm and ponds after 0.05 h.
TEST(ModifiedGreenAmpt, LightRainLeavesTheSurfaceDeficitWhole) {
  const double ks = 10.0, psiD = 100.0 * 0.3, i = 50.0, fs = ks * psiD / (i - ks);
  auto ponded = [&](double from, double hours) {
    double f = from + ks * hours;
    for (int it = 0; it < 200; ++it) f = from + ks * hours + psiD * std::log((f + psiD) / (from + psiD));
    return f;
  };
  auto expected = [&](double initial) {
    return [&, initial](double t) {
      if (t <= 1.0) return 5.0 * t;
      double tb = t - 1.0, tp = (fs - initial) / i;
      return tb <= tp ? 5.0 + i * tb : 5.0 - initial + ponded(fs, tb - tp);
    };
  };
  TProject modified;
  PerviousPlane(modified, "MODIFIED_GREEN_AMPT", {5.0, 5.0, 50.0, 50.0, 50.0, 50.0}, 3.0, {"100", "10", "0.3", "", "", ""});
  ExpectCumulative(InfiltrationThroughRunFile(modified), expected(0.0), "modified");
  TProject original;
  PerviousPlane(original, "GREEN_AMPT", {5.0, 5.0, 50.0, 50.0, 50.0, 50.0}, 3.0, {"100", "10", "0.3", "", "", ""});
  ExpectCumulative(InfiltrationThroughRunFile(original), expected(5.0), "original");
}

}  // namespace
}  // namespace nimb::test
