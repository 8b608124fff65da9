// Every error code is produced by the line that should produce it, and the
// report has the exact text.
#include "ReaderTest.h"

#include "model/Utext.h"

using namespace nimb;
using namespace nimb::test;

namespace {

// Objects the lines under test may refer to.
const char* const Prelude =
    "[SUBCATCHMENTS]\nS1 * J1 5 25 500 0.5 0\n"
    "[JUNCTIONS]\nJ1 10\nJ2 9\n"
    "[CONDUITS]\nC1 J1 J2 100 0.01 0 0\n"
    "[POLLUTANTS]\nTSS MG/L 0 0 0\n"
    "[LANDUSES]\nRes\n";
constexpr int PreludeLines = 11;

struct TErrorCase {
  const char* Header;
  const char* Line;
  const char* Message;
};

const TErrorCase ErrorCases[] = {
    {"[OPTIONS]", "FOO 1", "Unrecognized keyword (FOO) "},
    {"[OPTIONS]", "FLOW_UNIT CMS", "Unrecognized keyword (FLOW_UNIT) "},
    {"[OPTIONS]", "START_DATE 13/45/2020", "Illegal date/time value "},
    {"[OPTIONS]", "END_TIME 25:99", "Illegal date/time value "},
    {"[OPTIONS]", "SWEEP_START 02/30", "Illegal date/time value "},
    {"[OPTIONS]", "REPORT_STEP abc", "Illegal time step value "},
    {"[OPTIONS]", "ROUTING_STEP 0:00:00", "Illegal time step value "},
    {"[OPTIONS]", "NORMAL_FLOW_LIMITED MAYBE", "Unrecognized keyword (MAYBE) "},
    {"[OPTIONS]", "FORCE_MAIN_EQUATION X-Y", "Unrecognized keyword (X-Y) "},
    {"[OPTIONS]", "LINK_OFFSETS HEIGHT", "Unrecognized keyword (HEIGHT) "},
    {"[OPTIONS]", "IGNORE_RAINFALL MAYBE", "Unrecognized keyword (MAYBE) "},
    {"[FILES]", "USE RAINFALL", "Too few items "},
    {"[RAINGAGES]", "G1", "Too few items "},
    {"[EVAPORATION]", "DAILY 5", "Unrecognized keyword (DAILY) "},
    {"[EVAPORATION]", "CONSTANT", "Too few items "},
    {"[TEMPERATURE]", "TIMESERIES", "Too few items "},
    {"[TEMPERATURE]", "WIND MONTHLY", "Unrecognized keyword (WIND) "},
    {"[TEMPERATURE]", "WINDSPEED MONTHLY 1 2 3", "Too few items "},
    {"[TEMPERATURE]", "WINDSPEED DAILY", "Unrecognized keyword (DAILY) "},
    {"[TEMPERATURE]", "SNOWMELT 34 0.5", "Too few items "},
    {"[TEMPERATURE]", "ADC IMPERVIOUS 1 2 3 4 5 6 7 8 9", "Too few items "},
    {"[TEMPERATURE]", "ADC SOMETIMES 1 2 3 4 5 6 7 8 9 10", "Unrecognized keyword (SOMETIMES) "},
    {"[SUBCATCHMENTS]", "S2 * J1 5 25 500 0.5", "Too few items "},
    {"[SUBAREAS]", "S1 0.01 0.1 0.05", "Too few items "},
    {"[SUBAREAS]", "S9 0.01 0.1 0.05 0.05 25 OUTLET", "Undefined Subcatchment (S9) referenced "},
    {"[INFILTRATION]", "S9 3 0.5 4", "Undefined Subcatchment (S9) referenced "},
    {"[AQUIFERS]", "A1 0.5 0.15", "Too few items "},
    {"[GROUNDWATER]", "S9 A1 J1", "Undefined Subcatchment (S9) referenced "},
    {"[GWF]", "S9 LATERAL 0.1 * Hgw", "Undefined Subcatchment (S9) referenced "},
    {"[GWF]", "S1 SIDEWAYS 0.1 * Hgw", "Unrecognized keyword (SIDEWAYS) "},
    {"[GWF]", "S1 DEEP", "Too few items "},
    {"[SNOWPACKS]", "SP1 PLOWABLE 0.001", "Too few items "},
    {"[SNOWPACKS]", "SP1 SHOVEL 1 2 3 4 5 6", "Unrecognized keyword (SHOVEL) "},
    {"[SNOWPACKS]", "SP1 PLOWABLE 1 2 3 4 5 6", "Too few items "},
    {"[HYDROGRAPHS]", "UH1", "Too few items "},
    {"[HYDROGRAPHS]", "UH1 Jan Short 0.1", "Too few items "},
    {"[HYDROGRAPHS]", "UH1 Foo Short 0.1 1 2", "Unrecognized keyword (Foo) "},
    {"[HYDROGRAPHS]", "UH1 Jan 0.1 1 2 3", "Too few items "},
    {"[JUNCTIONS]", "J9", "Too few items "},
    {"[OUTFALLS]", "O9 8", "Too few items "},
    {"[STORAGE]", "ST1 5 3 0 TABULAR", "Too few items "},
    {"[STORAGE]", "ST1 5 3 0 FUNCTIONAL 1000", "Too few items "},
    {"[DIVIDERS]", "D1 5 C1", "Too few items "},
    {"[DIVIDERS]", "D1 5 C1 CUTOFF", "Too few items "},
    {"[DIVIDERS]", "D1 5 C1 WEIR 1 2", "Too few items "},
    {"[DIVIDERS]", "D1 5 C1 SPILL 1", "Unrecognized keyword (SPILL) "},
    {"[CONDUITS]", "C9 J1 J2 100 0.01 0", "Too few items "},
    {"[CONDUITS]", "C9 J1 JX 100 0.01 0 0", "Undefined Node (JX) referenced "},
    {"[CONDUITS]", "C9 J0 JX 100 0.01 0 0", "Undefined Node (J0) referenced "},
    {"[PUMPS]", "P9 J1 J2", "Too few items "},
    {"[PUMPS]", "P9 J1 J2 TYPE1", "Too few items "},
    {"[ORIFICES]", "OR1 J1 J2 SIDE 0", "Too few items "},
    {"[WEIRS]", "W1 J1 J2 TRANSVERSE 0", "Too few items "},
    {"[OUTLETS]", "OL1 J1 J2 0 FUNCTIONAL", "Too few items "},
    {"[OUTLETS]", "OL1 J1 J2 0 FUNCTIONAL 10", "Too few items "},
    {"[XSECTIONS]", "C1 CIRCULAR", "Too few items "},
    {"[XSECTIONS]", "CX CIRCULAR 1 0 0 0", "Undefined Link (CX) referenced "},
    {"[XSECTIONS]", "C1 ROUND 1 0 0 0", "Unrecognized keyword (ROUND) "},
    {"[XSECTIONS]", "C1 CIRCULAR 1 0", "Too few items "},
    {"[TRANSECTS]", "GR 1 2", "No Transect defined for these data "},
    {"[TRANSECTS]", "NC 0.1 0.1", "Too few items "},
    {"[TRANSECTS]", "X1 T1 5 0 10 0 0 1", "Too few items "},
    {"[LOSSES]", "C1 0 0", "Too few items "},
    {"[LOSSES]", "CX 0 0 0", "Undefined Link (CX) referenced "},
    {"[INFLOWS]", "J1 FLOW", "Too few items "},
    {"[INFLOWS]", "JX FLOW TS1", "Undefined Node (JX) referenced "},
    {"[DWF]", "JX FLOW 1", "Undefined Node (JX) referenced "},
    {"[RDII]", "JX UH1 10", "Undefined Node (JX) referenced "},
    {"[POLLUTANTS]", "P2 MG/L 0 0", "Too few items "},
    {"[BUILDUP]", "Res TSS POW 50 0.5 2", "Too few items "},
    {"[BUILDUP]", "Com TSS POW 50 0.5 2 AREA", "Undefined Land Use (Com) referenced "},
    {"[WASHOFF]", "Res XX EXP 0.1 2 0 0", "Undefined Pollutant (XX) referenced "},
    {"[WASHOFF]", "Com XX EXP 0.1 2 0 0", "Undefined Land Use (Com) referenced "},
    {"[COVERAGES]", "S9 Res 50", "Undefined Subcatchment (S9) referenced "},
    {"[COVERAGES]", "S1 Res fifty", "Illegal numeric value (fifty) "},
    {"[LOADINGS]", "S1 TSS", "Too few items "},
    {"[LOADINGS]", "S9 TSS 1", "Undefined Subcatchment (S9) referenced "},
    {"[LOADINGS]", "S1 XX 1", "Undefined Pollutant (XX) referenced "},
    {"[LOADINGS]", "S1 TSS lots", "Illegal numeric value (lots) "},
    {"[TREATMENT]", "J1 TSS", "Too few items "},
    {"[TREATMENT]", "JX TSS C=0", "Undefined Node (JX) referenced "},
    {"[TREATMENT]", "J1 XX C=0", "Undefined Pollutant (XX) referenced "},
    {"[CURVES]", "CV1 PUMP1", "Too few items "},
    {"[CURVES]", "CV1 SPIRAL 1 2", "Unrecognized keyword (SPIRAL) "},
    {"[TABLES]", "CV1 SPIRAL 1 2", "Unrecognized keyword (SPIRAL) "},
    {"[TIMESERIES]", "TS1 1:00", "Too few items "},
    {"[TIMESERIES]", "TS1 01/01/2020 1:00", "Too few items "},
    {"[TIMESERIES]", "TS1 FILE", "Too few items "},
    {"[PATTERNS]", "PT1", "Too few items "},
    {"[PATTERNS]", "PT1 YEARLY 1 2", "Unrecognized keyword (YEARLY) "},
};

}  // namespace

TEST_F(ReaderTest, EachBadLineLogsItsError) {
  for (const TErrorCase& c : ErrorCases) {
    SCOPED_TRACE(std::string(c.Header) + " " + c.Line);
    SetUp();
    Report = TReadReport{};
    ASSERT_TRUE(ReadText(std::string(Prelude) + c.Header + "\n" + c.Line + "\n"));
    EXPECT_EQ(Report.ErrorCount, 1);
    ASSERT_EQ(Report.ErrorLines.size(), 4u);
    EXPECT_EQ(Report.ErrorLines[0], std::string(c.Message) + "at line " + IntToStr(PreludeLines + 2) + ":");
    EXPECT_EQ(Report.ErrorLines[2], c.Line);
  }
}

TEST_F(ReaderTest, ReportTextNamesTheSectionByItsTableKeyword) {
  ASSERT_TRUE(ReadText("[TITLE]\nPrueba\n\n[junctions]\nJ1 10\n[Conduits]\n;Tramo\n  C1   J1  J7  10 0.01 0 0   \n"
                       "[Nuevos]\nX 1\n"));
  EXPECT_EQ(Report.ErrorCount, 2);
  EXPECT_EQ(Report.ErrorLines, (std::vector<std::string>{"Undefined Node (J7) referenced at line 8:",
                                                         "[CONDUIT]",
                                                         "  C1   J1  J7  10 0.01 0 0",
                                                         "",
                                                         "Unrecognized keyword ([Nuevos]) at line 9:",
                                                         "[CONDUIT]",
                                                         "[Nuevos]",
                                                         ""}));
}

TEST_F(ReaderTest, MoreThanFiftyErrorsAreCountedNotListed) {
  std::string text = "[JUNCTIONS]\n";
  for (int i = 0; i < 60; ++i) text += "J" + IntToStr(i) + "\n";
  ASSERT_TRUE(ReadText(text));
  EXPECT_EQ(Report.ErrorCount, 60);
  ASSERT_EQ(Report.ErrorLines.size(), 50u * 4 + 1);
  EXPECT_EQ(Report.ErrorLines[196], "Too few items at line 51:");
  EXPECT_EQ(Report.ErrorLines.back(), "10 se han encontrado más errores en el archivo.");
}

TEST_F(ReaderTest, ExactlyFiftyErrorsHaveNoCountLine) {
  std::string text = "[JUNCTIONS]\n";
  for (int i = 0; i < 50; ++i) text += "J\n";
  ASSERT_TRUE(ReadText(text));
  EXPECT_EQ(Report.ErrorLines.size(), 200u);
}
