// Water quality against closed forms: buildup functions and washoff
// against their integrals, a conservative pollutant keeping its mass and
// concentration through a network, first-order decay in a storage unit,
// and treatment expressions.
#include <gtest/gtest.h>

#include <cmath>

#include "QualityTestSupport.h"

namespace nimb::test {
namespace {

// With the coefficient and exponent at 0, the constant is the surface area. The unit is then a
// prism holding area × depth, for example 200 × 3 = 600 m3 for S2.
TNode& AddStorage(TProject& p, const std::string& id, double invert, double maxDepth, double area) {
  TNode& n = p.AddNode(ocStorage, id);
  n.Props.Set(NODE_INVERT_INDEX, std::to_string(invert));
  n.Props.Set(STORAGE_MAX_DEPTH_INDEX, std::to_string(maxDepth));
  n.Props.Set(STORAGE_INIT_DEPTH_INDEX, "0");
  n.Props.Set(STORAGE_GEOMETRY_INDEX, "FUNCTIONAL");
  n.Props.Set(STORAGE_COEFF_INDEX, "0");
  n.Props.Set(STORAGE_EXPON_INDEX, "0");
  n.Props.Set(STORAGE_CONSTANT_INDEX, std::to_string(area));
  return n;
}

// Converts an engine mass of pollutant 0 into the reported units. The tests compare it with g/m3 ×
// m3 / 1000.
double Kg(const TRunResult& run, double mass) { return engine::ReportMass(*run.Engine, 0, mass); }

// ------------------------------------------------------------------ buildup
struct TBuildupCase {
  const char* Func;
  const char* C1;
  const char* C2;
  const char* C3;
  // DryDays come before the start and RunDays is the run length. PerHectare is the expected final
  // buildup per hectare after both.
  double DryDays, RunDays, PerHectare;
};

class Buildup : public ::testing::TestWithParam<TBuildupCase> {};

TEST_P(Buildup, FollowsItsFunctionFromTheDryDaysOn) {
  const TBuildupCase& c = GetParam();
  TProject p;
  SetRunOptions(p, "KINWAVE", 24.0 * c.RunDays, 60);
  // Routing is ignored and the subcatchment has no rain gage, so no washoff happens. The final
  // buildup is therefore the function at DryDays + RunDays.
  p.Options.Props[IGNORE_ROUTING_INDEX] = "YES";
  p.Options.Props[DRY_DAYS_INDEX] = std::to_string(c.DryDays);
  AddOutfall(p, "O1", 0.0);
  TSubcatch& s = AddSubcatchment(p, "S1", "*", "O1", 8.0, 50.0);
  AddPollutant(p, "TSS");
  TLanduse& lu = AddLanduse(p, "Urbano");
  SetBuildup(lu, "TSS", c.Func, c.C1, c.C2, c.C3);
  SetWashoff(lu, "TSS", "EXP", "0.1", "1");
  s.Coverages.push_back("Urbano=75");
  // The external buildup rate: 2 kg/ha a day.
  AddSeries(p, "Tasa", {{0.0, 2.0}, {2000.0, 2.0}});
  TRunResult run = RunProject(p);
  ASSERT_EQ(run.OpenCode, 0) << run.ReportText();
  const engine::TQualBalance& b = run.Engine->Qual.Balance[0];
  double area = 8.0 * 0.75;  // ha of the land use
  // For the EXP case this is 50(1 − e^(−0.5·5)) ≈ 45.9 kg/ha, times 6 ha, within a relative 1e-6.
  EXPECT_NEAR(Kg(run, b.FinalBuildup), c.PerHectare * area, 1e-6 * c.PerHectare * area);
  EXPECT_LT(std::fabs(b.RunoffError), 1e-6);
}

// POW caps at C1: 5·√9 = 15 stays under 30, while 10·√16 = 40 is cut to 30. EXT gives 2 × 1.5 × 4
// = 12, and over 10 days its 30 is cut to 20.
INSTANTIATE_TEST_SUITE_P(
    Functions, Buildup,
    ::testing::Values(TBuildupCase{"EXP", "50", "0.5", "0", 2.0, 3.0, 50.0 * (1.0 - std::exp(-0.5 * 5.0))},
                      TBuildupCase{"SAT", "40", "0", "2", 1.0, 4.0, 40.0 * 5.0 / (2.0 + 5.0)},
                      TBuildupCase{"POW", "30", "5", "0.5", 0.0, 9.0, 15.0},
                      TBuildupCase{"POW", "30", "10", "0.5", 0.0, 16.0, 30.0},
                      // External series at 2 kg/ha/day scaled by 1.5, up to 20 (dry days do not apply).
                      TBuildupCase{"EXT", "20", "1.5", "Tasa", 0.0, 4.0, 12.0},
                      TBuildupCase{"EXT", "20", "1.5", "Tasa", 0.0, 10.0, 20.0}));

// ------------------------------------------------------------------ sources
TEST(QualitySources, SweepingRemovesItsShareOnEachSweep) {
  // The initial 10 kg/ha on 2 ha gives 20 kg. Three days bring three sweeps.
  TProject p;
  SetRunOptions(p, "KINWAVE", 72.0, 60);
  p.Options.Props[IGNORE_ROUTING_INDEX] = "YES";
  AddOutfall(p, "O1", 0.0);
  TSubcatch& s = AddSubcatchment(p, "S1", "*", "O1", 2.0, 50.0);
  AddPollutant(p, "TSS");
  TLanduse& lu = AddLanduse(p, "Urbano");
  lu.Props[0] = "1";    // swept every day
  lu.Props[1] = "0.5";  // half of the buildup within reach
  lu.Props[2] = "0";
  // The fifth argument is the sweeping removal, 40 %.
  SetWashoff(lu, "TSS", "EXP", "0.1", "1", "40");
  s.Coverages.push_back("Urbano=100");
  s.InitLoadings.push_back("TSS=10");
  TRunResult run = RunProject(p);
  ASSERT_EQ(run.OpenCode, 0) << run.ReportText();
  const engine::TQualBalance& b = run.Engine->Qual.Balance[0];
  // Three sweeps, each taking 0.5 × 40 % of what is there.
  EXPECT_NEAR(Kg(run, b.FinalBuildup), 20.0 * std::pow(0.8, 3), 1e-9);
  // The final buildup is 20·0.8³ = 10.24 kg and the swept mass 9.76 kg, so together they still
  // make 20.
  EXPECT_NEAR(Kg(run, b.Sweeping), 20.0 * (1.0 - std::pow(0.8, 3)), 1e-9);
}

// Each source of a pollutant brings concentration × volume of its water.
struct TSourceCase {
  const char* Name;
  void (*Setup)(TProject& p);
  // A pointer to the TQualBalance term that holds this source's mass.
  double engine::TQualBalance::*Bucket;
  double GramsPerM3;                  // the source's concentration
  double (*Volume)(const TRunResult&);  // its water (m3)
};

class QualitySource : public ::testing::TestWithParam<TSourceCase> {};

// A junction draining to an outfall, with a 4 ha impervious subcatchment
// under 10 mm/h for an hour, an aquifer and an RDII sewershed.
void SourcesProject(TProject& p) {
  // A 12 h run with 30-minute reports. 10 mm/h for one hour falls on 4 ha, so at most 400 m3 of
  // rain.
  SetRunOptions(p, "KINWAVE", 12.0, 30);
  AddSeries(p, "Lluvia", {{0.0, 10.0}, {1.0, 0.0}});
  AddRainGage(p, "P1", "Lluvia", "1:00");
  TNode& j = AddJunction(p, "J1", 10.0, 2.0);
  TNode& o = AddOutfall(p, "O1", 9.0);
  AddConduit(p, "C1", j, o, "CIRCULAR", 1.0, 0.0, 200.0, 0.013);
  TSubcatch& s = AddSubcatchment(p, "S1", "P1", "J1", 4.0, 100.0);
  TPollutant& a = AddPollutant(p, "A");
  a.Props[1] = "2";   // rain
  a.Props[2] = "5";   // groundwater
  a.Props[3] = "7";   // RDII
  a.Props[4] = "30";  // dry weather
  TPollutant& b = AddPollutant(p, "B");
  // B follows A with a fraction of 0.5, which the co-pollutant test checks.
  b.Props[7] = "A";
  b.Props[8] = "0.5";
  TLanduse& lu = AddLanduse(p, "Urbano");
  // An EMC of 100 g per m3 of runoff, with no buildup defined.
  SetWashoff(lu, "A", "EMC", "100", "0");
  s.Coverages.push_back("Urbano=100");
  // This base flow brings A at the pollutant's dry-weather concentration of 30.
  j.DryWeatherInflows.push_back("FLOW=0.01");
}

TEST_P(QualitySource, BringsItsConcentrationTimesItsVolume) {
  TProject p;
  SourcesProject(p);
  GetParam().Setup(p);
  TRunResult run = RunProject(p);
  ASSERT_EQ(run.OpenCode, 0) << run.ReportText();
  double volume = GetParam().Volume(run);
  ASSERT_GT(volume, 0.0);
  const engine::TQualBalance& a = run.Engine->Qual.Balance[0];
  // The tolerance is 0.5 % of the expected mass.
  EXPECT_NEAR(Kg(run, a.*GetParam().Bucket), GetParam().GramsPerM3 * volume / 1000.0,
              0.005 * GetParam().GramsPerM3 * volume / 1000.0);
  EXPECT_LT(std::fabs(run.Mass.QualityError), 0.5);
}

// Runoff expects 102 g/m3, the EMC of 100 plus the rain's 2. The junction's own A=45 replaces the
// pollutant's 30. Direct mass gives 2 g/s over 43200 s, which is 86.4 kg.
INSTANTIATE_TEST_SUITE_P(
    Sources, QualitySource,
    ::testing::Values(
        TSourceCase{"rain", [](TProject&) {}, &engine::TQualBalance::Deposition, 2.0,
                    [](const TRunResult& r) { return r.Mass.Runoff; }},
        TSourceCase{"runoff", [](TProject&) {}, &engine::TQualBalance::Wet, 102.0,
                    [](const TRunResult& r) { return r.Mass.WetWeather; }},
        TSourceCase{"dry weather", [](TProject&) {}, &engine::TQualBalance::Dwf, 30.0,
                    [](const TRunResult& r) { return r.Mass.DryWeather; }},
        TSourceCase{"own dry weather",
                    [](TProject& p) { p.NodeAt(ocJunction, 0)->DryWeatherInflows.push_back("A=45"); },
                    &engine::TQualBalance::Dwf, 45.0, [](const TRunResult& r) { return r.Mass.DryWeather; }},
        TSourceCase{"groundwater",
                    [](TProject& p) {
                      TAquifer& q = p.AddDataObject<TAquifer>(ocAquifer, "AQ");
                      q.Props = {"0.5", "0.0", "0.2", "0", "0", "0", "0", "0", "0", "0", "13", "0"};
                      p.SubcatchAt(ocSubcatch, 0)->GwParams = {"AQ", "J1", "15", "0.05", "1", "0", "0", "0", "0", "10"};
                    },
                    &engine::TQualBalance::Gw, 5.0, [](const TRunResult& r) { return r.Mass.Groundwater; }},
        TSourceCase{"RDII",
                    [](TProject& p) {
                      THydrograph& h = p.AddDataObject<THydrograph>(ocUnitHydrograph, "UH");
                      h.RainGage = "P1";
                      h.UhParams[0][0] = {"0.1", "1", "2"};
                      p.NodeAt(ocJunction, 0)->RdiiInflow = {"UH", "10"};
                    },
                    &engine::TQualBalance::Rdii, 7.0, [](const TRunResult& r) { return r.Mass.Rdii; }},
        TSourceCase{"direct mass",
                    [](TProject& p) {
                      // 2 g/s given in mg/s through a units factor of 1000.
                      p.NodeAt(ocJunction, 0)->DirectInflows.push_back("A=\rMASS\r1000\r1.0\r2\r");
                    },
                    &engine::TQualBalance::Ext, 2.0, [](const TRunResult&) { return 12.0 * 3600.0; }}));

TEST(QualitySources, CoPollutantTakesItsFractionOfTheRunoffConcentration) {
  TProject p;
  SourcesProject(p);
  TRunResult run = RunProject(p);
  ASSERT_EQ(run.OpenCode, 0) << run.ReportText();
  const engine::TQualityData& q = run.Engine->Qual;
  // The relative tolerance is 1e-9, so B's runoff mass must be exactly half of A's.
  EXPECT_NEAR(q.Balance[1].Runoff, 0.5 * q.Balance[0].Runoff, 1e-9 * q.Balance[0].Runoff);
}

// ------------------------------------------------------------------ washoff
struct TWashoffCase {
  const char* Func;
  const char* C1;
  const char* C2;
  // The BMP removal percentage as text. The test parses it with std::stod.
  const char* Bmp;
  // Expected kg washed off from the initial loading B0 (kg), runoff depth R
  // (mm) and runoff volume V (m3).
  double (*Expected)(double b0, double r, double v);
};

class Washoff : public ::testing::TestWithParam<TWashoffCase> {};

// 20 mm/h for two hours falls on 4 ha with no buildup, so only the initial 10 kg/ha × 4 ha = 40 kg
// can wash off.
TEST_P(Washoff, MatchesItsIntegralOverTheRunoff) {
  const TWashoffCase& c = GetParam();
  TProject p;
  SetRunOptions(p, "KINWAVE", 6.0, 15);
  AddSeries(p, "Lluvia", {{0.0, 20.0}, {2.0, 0.0}});
  AddRainGage(p, "P1", "Lluvia", "2:00");
  TNode& j = AddJunction(p, "J1", 10.0, 2.0);
  TNode& o = AddOutfall(p, "O1", 9.0);
  AddConduit(p, "C1", j, o, "CIRCULAR", 1.0, 0.0, 200.0, 0.013);
  TSubcatch& s = AddSubcatchment(p, "S1", "P1", "J1", 4.0, 100.0);
  AddPollutant(p, "TSS");
  TLanduse& lu = AddLanduse(p, "Urbano");
  SetBuildup(lu, "TSS", "NONE", "0", "0", "0");
  SetWashoff(lu, "TSS", c.Func, c.C1, c.C2, "0", c.Bmp);
  s.Coverages.push_back("Urbano=100");
  s.InitLoadings.push_back("TSS=10");
  TRunResult run = RunProject(p);
  ASSERT_EQ(run.OpenCode, 0) << run.ReportText();
  const engine::TQualBalance& b = run.Engine->Qual.Balance[0];
  // 4 ha is 40000 m2, so 1600 m3 of runoff is 40 mm.
  double volume = run.Mass.Runoff, depthMm = volume / 40000.0 * 1000.0;
  ASSERT_GT(depthMm, 30.0);
  double expected = c.Expected(10.0 * 4.0, depthMm, volume);
  double bmp = std::stod(c.Bmp) / 100.0;
  // With a 25 % BMP and an expected washoff E, runoff carries 0.75E and the BMP term holds 0.25E.
  EXPECT_NEAR(Kg(run, b.Runoff), expected * (1.0 - bmp), 1e-6 * expected);
  EXPECT_NEAR(Kg(run, b.Bmp), expected * bmp, 1e-6 * expected);
  // What the runoff carried reaches the outfall (a conservative pollutant).
  EXPECT_NEAR(Kg(run, b.Outflow + b.FinalStored), Kg(run, b.Wet), 0.005 * Kg(run, b.Wet));
  EXPECT_LT(std::fabs(run.Mass.QualityError), 0.5);
}

// The EXP cases integrate to B0(1 − e^(−kR)). For example k = 0.02 and R = 40 mm give 40(1 −
// e^(−0.8)) ≈ 22.0 kg.
INSTANTIATE_TEST_SUITE_P(
    Functions, Washoff,
    ::testing::Values(
        TWashoffCase{"EXP", "0.02", "1", "0", [](double b0, double r, double) { return b0 * (1.0 - std::exp(-0.02 * r)); }},
        TWashoffCase{"EXP", "0.05", "1", "25",
                     [](double b0, double r, double) { return b0 * (1.0 - std::exp(-0.05 * r)); }},
        // Event mean concentration of 80 mg/L: 80 g per m3 of runoff.
        TWashoffCase{"EMC", "80", "0", "0", [](double, double, double v) { return 0.080 * v; }},
        // Rating curve of 50000 mg/s per m3/s: 50 g per m3.
        TWashoffCase{"RC", "50000", "1", "0", [](double, double, double v) { return 0.050 * v; }}));

// ------------------------------------------------------------------ network
// A chain of conduits through a storage unit fed with water of a fixed
// concentration: every node and link carries that concentration, and the
// mass that entered leaves or stays.
class ConservativePollutant : public ::testing::TestWithParam<const char*> {};

TEST_P(ConservativePollutant, KeepsItsConcentrationAndMass) {
  TProject p;
  SetRunOptions(p, GetParam(), 8.0, 5);
  // A triangle rising to 0.6 m3/s at 0.5 h and back to 0 at 2 h.
  AddSeries(p, "Pulso", {{0.0, 0.0}, {0.5, 0.6}, {2.0, 0.0}, {8.0, 0.0}});
  TNode& j0 = AddJunction(p, "J0", 20.0, 2.0);
  TNode& j1 = AddJunction(p, "J1", 19.5, 2.0);
  TNode& s2 = AddStorage(p, "S2", 17.0, 3.0, 200.0);
  TNode& j3 = AddJunction(p, "J3", 16.5, 2.0);
  TNode& o = AddOutfall(p, "O1", 16.0);
  AddConduit(p, "C0", j0, j1, "CIRCULAR", 1.0, 0.0, 150.0, 0.013);
  AddConduit(p, "C1", j1, s2, "CIRCULAR", 1.0, 0.0, 150.0, 0.013);
  TLink& c2 = AddConduit(p, "C2", s2, j3, "CIRCULAR", 0.8, 0.0, 150.0, 0.013);
  // C2 leaves the storage unit 0.2 above its invert.
  c2.Props.Set(CONDUIT_INLET_HT_INDEX, "0.2");
  AddConduit(p, "C3", j3, o, "CIRCULAR", 1.0, 0.0, 150.0, 0.013);
  j0.DirectInflows.push_back("FLOW=Pulso\rFLOW\r1.0\r1.0\r\r");
  AddPollutant(p, "TSS");
  AddPollutantInflow(j0, "TSS", "", "CONCEN", "50");
  TRunResult run = RunProject(p);
  ASSERT_EQ(run.OpenCode, 0) << run.ReportText();
  const engine::TQualBalance& b = run.Engine->Qual.Balance[0];
  // Triangle area 0.6 × 7200 / 2 = 2160 m3, which at 50 g/m3 is 108 kg.
  double volumeIn = 0.6 * 2.0 * 3600.0 / 2.0;
  EXPECT_NEAR(Kg(run, b.Ext), 0.050 * volumeIn, 0.01 * 0.050 * volumeIn);
  EXPECT_NEAR(b.Outflow + b.FinalStored, b.Ext, 0.005 * b.Ext);
  EXPECT_LT(std::fabs(run.Mass.QualityError), 0.5);
  TResultsReader r(run.Results);
  for (int k = 0; k < r.Periods; ++k) {
    for (int i = 0; i < r.Nl; ++i) {
      // Only objects carrying flow are checked: link variable 0 above 0.01 in magnitude, or node
      // variable 4 above 0.01.
      if (std::fabs(r.Value(2, 0, k, i)) > 0.01) {
        EXPECT_NEAR(r.Value(2, 5, k, i), 50.0, 0.5) << "link " << i << " period " << k;
      }
    }
    for (int i = 0; i < r.Nn; ++i) {
      if (r.Value(1, 4, k, i) > 0.01) {
        EXPECT_NEAR(r.Value(1, 6, k, i), 50.0, 0.5) << "node " << i << " period " << k;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Routing, ConservativePollutant, ::testing::Values("STEADY", "KINWAVE", "DYNWAVE"));

// ------------------------------------------------------------------ decay
// A storage unit filled for an hour and then left alone: its concentration
// falls as exp(-k·t).
class DecayInStorage : public ::testing::TestWithParam<const char*> {};

// 0.05 m3/s for one hour puts 180 m3 at 100 g/m3 into a unit with no outlet. Mass can then only
// react or stay.
TEST_P(DecayInStorage, FollowsFirstOrderDecay) {
  TProject p;
  SetRunOptions(p, GetParam(), 30.0, 60);
  // The near-vertical step at 1.0001 h stops the inflow almost at once.
  AddSeries(p, "Llenado", {{0.0, 0.05}, {1.0, 0.05}, {1.0001, 0.0}, {30.0, 0.0}});
  TNode& s = AddStorage(p, "S1", 10.0, 5.0, 100.0);
  s.DirectInflows.push_back("FLOW=Llenado\rFLOW\r1.0\r1.0\r\r");
  AddPollutant(p, "DBO", 0.5);
  AddPollutantInflow(s, "DBO", "", "CONCEN", "100");
  TRunResult run = RunProject(p);
  ASSERT_EQ(run.OpenCode, 0) << run.ReportText();
  TResultsReader r(run.Results);
  ASSERT_EQ(r.Periods, 30);
  // Periods end at 2 h and 26 h: one day apart.
  double c2 = r.Value(1, 6, 1, 0), c26 = r.Value(1, 6, 25, 0);
  ASSERT_GT(c2, 90.0);
  // A rate of 0.5 per day over 24 h gives e^(−0.5) ≈ 0.607.
  EXPECT_NEAR(c26 / c2, std::exp(-0.5), 1e-4);
  const engine::TQualBalance& b = run.Engine->Qual.Balance[0];
  EXPECT_NEAR(b.Reacted + b.FinalStored, b.Ext, 1e-6 * b.Ext);
}

// Water passing through a storage unit at a steady rate: a mixed reactor,
// C = Cin / (1 + k·V/Q).
TEST_P(DecayInStorage, SteadyFlowThroughMatchesTheMixedReactor) {
  // After 72 h of a constant 0.05 m3/s, the storage level and volume over the weir are steady.
  TProject p;
  SetRunOptions(p, GetParam(), 72.0, 60);
  TNode& s = AddStorage(p, "S1", 10.0, 5.0, 500.0);
  TNode& o = AddOutfall(p, "O1", 9.0);
  TLink& w = p.AddLink(ocWeir, "W1", &s, &o);
  w.Props.Set(WEIR_TYPE_INDEX, "TRANSVERSE");
  w.Props.Set(WEIR_HEIGHT_INDEX, "3");
  w.Props.Set(WEIR_WIDTH_INDEX, "1");
  w.Props.Set(WEIR_CREST_INDEX, "1");
  w.Props.Set(WEIR_COEFF_INDEX, "1.84");
  AddConstantInflow(s, 0.05);
  AddPollutant(p, "DBO", 2.0);
  AddPollutantInflow(s, "DBO", "", "CONCEN", "100");
  TRunResult run = RunProject(p);
  ASSERT_EQ(run.OpenCode, 0) << run.ReportText();
  TResultsReader r(run.Results);
  int last = r.Periods - 1;
  // Nodes in the results file: the outfall, then the storage unit.
  double volume = r.Value(1, 2, last, 1);
  ASSERT_GT(volume, 500.0);
  // The rate is converted from per day to per second. A volume of 1500 m3 gives kV/Q ≈ 0.694, so C
  // ≈ 59.
  double k = 2.0 / 86400.0, q = 0.05;
  EXPECT_NEAR(r.Value(1, 6, last, 1), 100.0 / (1.0 + k * volume / q), 0.01 * 100.0 / (1.0 + k * volume / q));
  EXPECT_LT(std::fabs(run.Mass.QualityError), 0.5);
}

INSTANTIATE_TEST_SUITE_P(Routing, DecayInStorage, ::testing::Values("KINWAVE", "DYNWAVE"));

// ------------------------------------------------------------------ treatment
struct TTreatCase {
  const char* Tss;
  const char* Bod;
  double TssOut, BodOut;
};

class Treatment : public ::testing::TestWithParam<TTreatCase> {};

// A constant 0.1 m3/s carries TSS at 200 and BOD at 40. Node variables 6 and 7 are read at the
// last period.
TEST_P(Treatment, RemovesWhatTheExpressionsSay) {
  TProject p;
  SetRunOptions(p, "KINWAVE", 3.0, 15);
  TNode& j = AddJunction(p, "J1", 10.0, 2.0);
  TNode& o = AddOutfall(p, "O1", 9.0);
  AddConduit(p, "C1", j, o, "CIRCULAR", 1.0, 0.0, 100.0, 0.013);
  AddConstantInflow(j, 0.1);
  AddPollutant(p, "TSS");
  AddPollutant(p, "BOD");
  AddPollutantInflow(j, "TSS", "", "CONCEN", "200");
  AddPollutantInflow(j, "BOD", "", "CONCEN", "40");
  // An empty expression adds no treatment for that pollutant.
  if (*GetParam().Tss) j.Treatments.push_back(std::string("TSS=") + GetParam().Tss);
  if (*GetParam().Bod) j.Treatments.push_back(std::string("BOD=") + GetParam().Bod);
  TRunResult run = RunProject(p);
  ASSERT_EQ(run.OpenCode, 0) << run.ReportText();
  TResultsReader r(run.Results);
  int last = r.Periods - 1;
  EXPECT_NEAR(r.Value(1, 6, last, 1), GetParam().TssOut, 1e-3 * GetParam().TssOut);
  EXPECT_NEAR(r.Value(1, 7, last, 1), GetParam().BodOut, 1e-3 * GetParam().BodOut);
  EXPECT_LT(std::fabs(run.Mass.QualityError), 0.5);
}

// Case 1: R = 0.25 leaves 150. Case 2: 0.5·200 = 100 and 40 − 10 = 30. Case 3: R_TSS = 0.5, so BOD
// loses 0.4 and keeps 24. Case 4: flow 0.1 makes the step 1, so TSS keeps 120.
INSTANTIATE_TEST_SUITE_P(Expressions, Treatment,
                         ::testing::Values(TTreatCase{"R = 0.25", "", 150.0, 40.0},
                                           TTreatCase{"C = 0.5 * TSS", "C = BOD - 10", 100.0, 30.0},
                                           TTreatCase{"R = 0.5", "R = 0.8 * R_TSS", 100.0, 24.0},
                                           TTreatCase{"R = 0.4 * STEP(FLOW - 0.05)", "", 120.0, 40.0}));

TEST(Treatment, BadExpressionIsAnErrorNamingTheNode) {
  TProject p;
  SetRunOptions(p, "KINWAVE", 1.0, 15);
  TNode& j = AddJunction(p, "J1", 10.0, 2.0);
  TNode& o = AddOutfall(p, "O1", 9.0);
  AddConduit(p, "C1", j, o, "CIRCULAR", 1.0, 0.0, 100.0, 0.013);
  AddPollutant(p, "TSS");
  // COD is not a declared pollutant, so the open must fail. The report must name both the node and
  // COD.
  j.Treatments.push_back("TSS=R = 0.5 * COD");
  TRunResult run = RunProject(p);
  EXPECT_NE(run.OpenCode, 0);
  std::string report = run.ReportText();
  EXPECT_NE(report.find("  ERROR "), std::string::npos);
  EXPECT_NE(report.find("J1"), std::string::npos);
  EXPECT_NE(report.find("COD"), std::string::npos);
}

}  // namespace
}  // namespace nimb::test
