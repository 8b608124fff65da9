// Runoff and infiltration against analytical solutions: an impervious
// plane under constant rain, and Horton and Green-Ampt infiltration under
// ponding.
#include <gtest/gtest.h>

#include <cmath>

#include "EngineTestSupport.h"

namespace nimb::test {
namespace {

// One subcatchment of `area` ha draining to an outfall, rain `mmPerHour`
// for `rainHours`, routing ignored.
TSubcatch& PlaneProject(TProject& p, double mmPerHour, double rainHours, double hours, double imperv) {
  // With a 1-minute report step, a 2-hour run gives 120 periods.
  SetRunOptions(p, "KINWAVE", hours, 1);
  p.Options.Props[IGNORE_ROUTING_INDEX] = "YES";
  AddSeries(p, "Lluvia", {{0.0, mmPerHour}, {rainHours, 0.0}});
  TRaingage& g = p.AddRaingage("P1");
  // Intensity readings with a frequency as long as the storm; 2 h of rain gives "2:0" and 1 h
  // gives "1:0".
  g.Props.Set(GAGE_DATA_FORMAT, "INTENSITY");
  // One reading that lasts the whole storm.
  g.Props.Set(GAGE_DATA_FREQ, std::to_string(static_cast<int>(rainHours * 60) / 60) + ":" +
                                  std::to_string(static_cast<int>(rainHours * 60) % 60));
  g.Props.Set(GAGE_SERIES_NAME, "Lluvia");
  AddOutfall(p, "O1", 0.0);
  TSubcatch& s = p.AddSubcatch("S1");
  s.Props.Set(SUBCATCH_RAINGAGE_INDEX, "P1");
  s.Props.Set(SUBCATCH_OUTLET_INDEX, "O1");
  s.Props.Set(SUBCATCH_AREA_INDEX, "1");
  s.Props.Set(SUBCATCH_WIDTH_INDEX, "100");
  s.Props.Set(SUBCATCH_SLOPE_INDEX, "1");
  s.Props.Set(SUBCATCH_IMPERV_INDEX, std::to_string(imperv));
  // Index 11 holds the same 0.015 that the equilibrium test uses as n.
  s.Props.Set(11, "0.015");
  s.Props.Set(12, "0.1");
  s.Props.Set(13, "0");
  s.Props.Set(14, "0");
  s.Props.Set(15, "100");
  return s;
}

TEST(Runoff, ImperviousPlaneReachesEquilibriumOnTheReservoirTimeScale) {
  TProject p;
  PlaneProject(p, 50.0, 2.0, 2.0, 100.0);
  TRunResult run = RunProject(p);
  ASSERT_EQ(run.OpenCode, 0) << run.ReportText();
  TResultsReader r(run.Results);
  ASSERT_TRUE(r.Valid);
  ASSERT_EQ(r.Periods, 120);
  const double area = 10000.0, width = 100.0, slope = 0.01, n = 0.015;
  // 50 mm/h in m/s is about 1.39e-5.
  const double i = 50.0 / 1000.0 / 3600.0;
  // The reservoir coefficient W·√S/(n·A) = 100·0.1/(0.015·10000) ≈ 0.0667.
  const double alpha = width * std::sqrt(slope) / (n * area);
  const double qEq = i * area;
  // Kinematic-wave time to equilibrium of the plane: the reservoir's time scale.
  const double te = std::pow(i / alpha, 0.6) / i;
  // Reference: the reservoir equation integrated finely.
  double d = 0.0, t = 0.0;
  // A fixed 0.05 s RK4 step.
  const double h = 0.05;
  for (int k = 0; k < r.Periods; ++k) {
    double tEnd = (k + 1) * 60.0;
    double dStart = d;
    while (t < tEnd - 1e-9) {
      // dd/dt = i − alpha·d^(5/3), with depth clamped at zero.
      auto f = [&](double y) { return i - alpha * std::pow(std::max(y, 0.0), 5.0 / 3.0); };
      double k1 = f(d), k2 = f(d + h / 2 * k1), k3 = f(d + h / 2 * k2), k4 = f(d + h * k3);
      d += h / 6 * (k1 + 2 * k2 + 2 * k3 + k4);
      t += h;
    }
    // The engine reports the mean runoff of the minute ending at the period.
    double expected = (dStart - d + i * 60.0) / 60.0 * area;
    EXPECT_NEAR(r.Value(0, 3, k, 0), expected, 0.02 * qEq) << "minute " << k + 1;
    // te comes to about 445 s, so from about minute 30 onwards the output must sit at equilibrium.
    if (tEnd >= 4.0 * te) {
      EXPECT_NEAR(r.Value(0, 3, k, 0), qEq, 0.02 * qEq) << "minute " << k + 1;
    }
  }
  EXPECT_LT(std::fabs(run.Mass.RunoffError), 0.5);
}

// Rain of 200 mm/h exceeds the initial 100 mm/h capacity, so ponding starts at once and Horton's
// cumulative form applies from t = 0. At 1 h it predicts 10 + 22.5·(1 − e^-4) ≈ 32.1 mm.
TEST(Runoff, HortonCumulativeInfiltrationUnderPonding) {
  TProject p;
  TSubcatch& s = PlaneProject(p, 200.0, 1.0, 1.0, 0.0);
  p.Options.Props[INFILTRATION_INDEX] = "HORTON";
  s.InfilParams = {"100", "10", "4", "7", "0", ""};
  TRunResult run = RunProject(p);
  ASSERT_EQ(run.OpenCode, 0) << run.ReportText();
  TResultsReader r(run.Results);
  double cumulative = 0.0;
  for (int k = 0; k < r.Periods; ++k) {
    // Subcatchment variable 2 is a rate; one minute of it adds rate/60 mm.
    cumulative += r.Value(0, 2, k, 0) / 60.0;  // mm/h over one minute
    double t = (k + 1) / 60.0;                 // hours
    double expected = 10.0 * t + (100.0 - 10.0) / 4.0 * (1.0 - std::exp(-4.0 * t));
    EXPECT_NEAR(cumulative, expected, 0.02 * expected) << "minute " << k + 1;
  }
}

TEST(Runoff, GreenAmptCumulativeInfiltrationWithPondingTime) {
  TProject p;
  TSubcatch& s = PlaneProject(p, 50.0, 2.0, 2.0, 0.0);
  p.Options.Props[INFILTRATION_INDEX] = "GREEN_AMPT";
  s.InfilParams = {"100", "10", "0.3", "", "", ""};
  TRunResult run = RunProject(p);
  ASSERT_EQ(run.OpenCode, 0) << run.ReportText();
  TResultsReader r(run.Results);
  const double i = 50.0, ks = 10.0, psiD = 100.0 * 0.3;
  // The depth infiltrated at ponding is fp = 10·30/(50 − 10) = 7.5 mm, reached at tp = 7.5/50 =
  // 0.15 h, the ninth minute.
  const double fp = ks * psiD / (i - ks), tp = fp / i;
  double cumulative = 0.0;
  for (int k = 0; k < r.Periods; ++k) {
    cumulative += r.Value(0, 2, k, 0) / 60.0;
    double t = (k + 1) / 60.0;
    double expected = i * t;
    if (t > tp) {
      double f = fp + ks * (t - tp);
      // Implicit Green-Ampt after ponding, solved by fixed-point iteration started from the linear
      // estimate.
      for (int it = 0; it < 100; ++it) f = fp + ks * (t - tp) + psiD * std::log((f + psiD) / (fp + psiD));
      expected = f;
    }
    EXPECT_NEAR(cumulative, expected, 0.02 * expected) << "minute " << k + 1;
  }
}

TEST(Runoff, RainOnPerviousAreaIsLostOrRunsOffWithinContinuity) {
  TProject p;
  TSubcatch& s = PlaneProject(p, 30.0, 1.0, 3.0, 40.0);
  // Raw property indices 13 to 17 are set on a plane that is 40 % impervious; only continuity and
  // nonzero runoff and infiltration are required.
  s.Props.Set(13, "1.5");
  s.Props.Set(14, "4");
  s.Props.Set(15, "25");
  s.Props.Set(16, "PERVIOUS");
  s.Props.Set(17, "60");
  TRunResult run = RunProject(p);
  ASSERT_EQ(run.OpenCode, 0) << run.ReportText();
  EXPECT_LT(std::fabs(run.Mass.RunoffError), 0.5);
  EXPECT_GT(run.Mass.Runoff, 0.0);
  EXPECT_GT(run.Mass.Infil, 0.0);
}

}  // namespace
}  // namespace nimb::test
