// The water quality sections, curves, time series and patterns land in the
// right places.
#include "ReaderTest.h"

using namespace nimb;
using namespace nimb::test;

namespace {

// Fixture that reads quality.inp after the base SetUp. Land use functions are reached through the
// Source helper below.
struct QualitySections : ReaderTest {
  void SetUp() override {
    ReaderTest::SetUp();
    ReadCleanFixture("quality.inp");
  }
  // Looks up the pollutant's entry in the land use's Sources list and returns null when that
  // pollutant has no entry. The land use itself is assumed to exist.
  TNonpointSource* Source(const std::string& landuse, const std::string& pollutant) {
    TItemList& sources = Object<TLanduse>(ocLanduse, landuse)->Sources;
    int k = sources.IndexOf(pollutant);
    return k < 0 ? nullptr : sources.ObjectAs<TNonpointSource>(k);
  }
};

using TProps9 = std::array<std::string, 9>;

}  // namespace

TEST_F(QualitySections, PollutantsInBothLayouts) {
  EXPECT_EQ(Object<TPollutant>(ocPollutant, "TSS")->Props,
            (TProps9{"MG/L", "0.1", "0.2", "0.3", "0.5", "0.4", "NO", "*", "0.0"}));
  EXPECT_EQ(Object<TPollutant>(ocPollutant, "BOD")->Props, (TProps9{"MG/L", "0", "0", "0", "0", "0.05", "NO", "", ""}));
  EXPECT_EQ(Object<TPollutant>(ocPollutant, "Old")->Props,
            (TProps9{"MG/L", "0", "0", "0", "0", "0.07", "NO", "TSS", "0.2"}));
  EXPECT_EQ(Object<TPollutant>(ocPollutant, "Snow")->Props, (TProps9{"UG/L", "0", "0", "0", "0", "0", "YES", "", ""}));
}

TEST_F(QualitySections, LandUsesAndTheirFunctions) {
  TLanduse* res = Object<TLanduse>(ocLanduse, "Res");
  EXPECT_EQ(res->Props, (std::array<std::string, 4>{"7", "0.5", "2", "Residencial"}));
  // Sources lists every pollutant in the order read. Buildup data fills Props 0 to 4, and washoff
  // data fills 5 to 9.
  EXPECT_EQ(res->Sources.Texts(), (std::vector<std::string>{"TSS", "BOD", "Old", "Snow"}));
  const auto& tss = Source("Res", "TSS")->Props;
  EXPECT_EQ(std::vector<std::string>(tss.begin(), tss.begin() + 5),
            (std::vector<std::string>{"POW", "50", "0.5", "2", "AREA"}));
  EXPECT_EQ(tss[5], "");
  EXPECT_EQ(Source("Res", "BOD")->Props[4], "CURB");
  const auto& washoff = Source("Com", "TSS")->Props;
  EXPECT_EQ(std::vector<std::string>(washoff.begin() + 5, washoff.end()),
            (std::vector<std::string>{"EMC", "100", "0", "0", "0"}));
  EXPECT_EQ(washoff[0], "");
}

TEST_F(QualitySections, CoveragesLoadingsAndTreatment) {
  TSubcatch* s1 = Project.SubcatchAt(ocSubcatch, 0);
  EXPECT_EQ(s1->Coverages, (std::vector<std::string>{"Res=70", "Com=30"}));
  // Coverages are kept as "landuse=percent" texts. The land use property stores the pair count,
  // which is "2" here.
  EXPECT_EQ(s1->Props[SUBCATCH_LANDUSE_INDEX], "2");
  EXPECT_EQ(s1->InitLoadings, (std::vector<std::string>{"TSS=2.5"}));
  EXPECT_EQ(s1->Props[SUBCATCH_LOADING_INDEX], "YES");
  // The node's ID contains the pollutant's name: the expression is what follows the pollutant token.
  TNode* node = Node(ocJunction, "NodoTSS");
  EXPECT_EQ(node->Treatments, (std::vector<std::string>{"TSS=C = TSS * (1 - 0.5)"}));
  EXPECT_EQ(node->Props[NODE_TREAT_INDEX], "YES");
}

TEST_F(QualitySections, Curves) {
  TCurve* pump = Object<TCurve>(ocPumpCurve, "CB1");
  ASSERT_NE(pump, nullptr);
  EXPECT_EQ(pump->Comment, "Curva de la bomba");
  EXPECT_EQ(pump->CurveType, "PUMP3");
  // The digit of the type word PUMP3 gives PumpType 3.
  EXPECT_EQ(pump->PumpType, 3);
  EXPECT_EQ(pump->XValues, (std::vector<std::string>{"0", "1", "2", "3"}));
  EXPECT_EQ(pump->YValues, (std::vector<std::string>{"10", "8", "5", "2"}));
  TCurve* storage = Object<TCurve>(ocStorageCurve, "CS1");
  // A type word repeated on a continuation line is read as an x value.
  EXPECT_EQ(storage->XValues, (std::vector<std::string>{"0", "STORAGE"}));
  EXPECT_EQ(storage->YValues, (std::vector<std::string>{"100", "1"}));
  TCurve* tidal = Object<TCurve>(ocTidalCurve, "CT1");
  ASSERT_NE(tidal, nullptr);
  // A tidal curve with no points still exists and marks its category as having items. It counts
  // toward the three curves.
  EXPECT_TRUE(tidal->XValues.empty());
  EXPECT_TRUE(Project.CategoryHasItems[ocTidalCurve]);
  EXPECT_EQ(Project.CountCurves(), 3);
}

TEST_F(QualitySections, TimeSeriesAndPatterns) {
  TTimeSeries* rain = Object<TTimeSeries>(ocTimeSeries, "Lluvia");
  EXPECT_EQ(rain->Comment, "Lluvia de proyecto");
  // A point written without a date gets an empty date, while its time and reading are still kept.
  EXPECT_EQ(rain->Dates, (std::vector<std::string>{"01/01/2021", "01/01/2021", "", "", "1/1/2021"}));
  EXPECT_EQ(rain->Times, (std::vector<std::string>{"00:00", "00:05", "00:10", "00:15", "00:20"}));
  EXPECT_EQ(rain->Readings, (std::vector<std::string>{"0", "1.5", "2.5", "3", "4"}));
  EXPECT_EQ(Object<TTimeSeries>(ocTimeSeries, "Archivo")->FileName, "/datos/serie.dat");

  TPattern* daily = Object<TPattern>(ocPattern, "PD");
  EXPECT_EQ(daily->Comment, "Diario");
  EXPECT_EQ(daily->PatternType, ptDaily);
  // Count is the number of factors read: 7 for the daily pattern, 24 for the hourly one, and 0 for
  // the monthly pattern, which has none.
  EXPECT_EQ(daily->Count, 7);
  EXPECT_EQ(daily->Factors[6], "7");
  TPattern* hourly = Object<TPattern>(ocPattern, "PH");
  EXPECT_EQ(hourly->PatternType, ptHourly);
  EXPECT_EQ(hourly->Count, 24);
  EXPECT_EQ(hourly->Factors[5], "1");
  EXPECT_EQ(hourly->Factors[23], "2");
  TPattern* monthly = Object<TPattern>(ocPattern, "PM");
  EXPECT_EQ(monthly->Count, 0);
  EXPECT_EQ(monthly->PatternType, ptMonthly);
}

TEST_F(ReaderTest, PartialTimeSeriesPointsStay) {
  ASSERT_TRUE(ReadText("[TIMESERIES]\nTS 01/02/2021 6:00\n"));
  EXPECT_EQ(Report.ErrorCount, 1);
  TTimeSeries* ts = Object<TTimeSeries>(ocTimeSeries, "TS");
  // The point that has no reading keeps its date and time, and reports one error.
  EXPECT_EQ(ts->Dates, (std::vector<std::string>{"01/02/2021"}));
  EXPECT_EQ(ts->Times, (std::vector<std::string>{"6:00"}));
  EXPECT_TRUE(ts->Readings.empty());
}

TEST_F(ReaderTest, UnknownPatternTypeLeavesAnEmptyMonthlyPattern) {
  ASSERT_TRUE(ReadText("[PATTERNS]\nPX YEARLY 1 2 3\n"));
  EXPECT_EQ(Report.ErrorCount, 1);
  TPattern* p = Object<TPattern>(ocPattern, "PX");
  ASSERT_NE(p, nullptr);
  // An unknown type word gives one error and leaves the pattern monthly with no factors, even
  // though the line carries values.
  EXPECT_EQ(p->PatternType, ptMonthly);
  EXPECT_EQ(p->Count, 0);
}

// Land uses read before a pollutant have no functions for it; a buildup
// line for that pair still keeps its data.
TEST_F(ReaderTest, BuildupForAPollutantReadAfterTheLandUse) {
  ASSERT_TRUE(ReadText("[LANDUSES]\nEarly\n[POLLUTANTS]\nP1 MG/L 0 0 0\n[BUILDUP]\nEarly P1 POW 1 2 3 AREA\n"));
  EXPECT_EQ(Report.ErrorCount, 0);
  TItemList& sources = Object<TLanduse>(ocLanduse, "Early")->Sources;
  // The pollutant was read after the land use, so the land use had no entry for it. The buildup
  // line adds one entry and fills it.
  ASSERT_EQ(sources.Count(), 1);
  EXPECT_EQ(sources.Text(0), "P1");
  EXPECT_EQ(sources.ObjectAs<TNonpointSource>(0)->Props[0], "POW");
}

TEST_F(ReaderTest, CoverageWithABadPercentKeepsTheGoodPairs) {
  ASSERT_TRUE(ReadText("[SUBCATCHMENTS]\nS1 * * 1 1 1 1 1\n[COVERAGES]\nS1 A 10 B x C 5\n"));
  EXPECT_EQ(Report.ErrorCount, 1);
  EXPECT_EQ(Report.ErrorLines[0], "Valor numérico no válido (x) en la línea 4:");
  TSubcatch* s = Project.SubcatchAt(ocSubcatch, 0);
  // Pairs are read left to right until one fails. "A 10" is kept, the "x" percent of B is
  // reported, and "C 5" after it is not stored, so the count property is "1".
  EXPECT_EQ(s->Coverages, (std::vector<std::string>{"A=10"}));
  EXPECT_EQ(s->Props[SUBCATCH_LANDUSE_INDEX], "1");
}
