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

// Message ends in a blank because the test appends the line number after it.
struct TErrorCase {
  const char* Header;
  const char* Line;
  const char* Message;
};

// One bad line per case, placed after Prelude: names Prelude defines (S1, J1, J2, C1, TSS, Res)
// are good references, and names it lacks (S9, JX, J0, CX, XX, Com) give the undefined-reference
// errors. Where a line holds two bad names, as C9 J0 JX, only the first is named, since each case
// must log one error. GR data with no transect begun before it gets its own message.
const TErrorCase ErrorCases[] = {
    {"[OPTIONS]", "FOO 1", "Palabra clave no reconocida (FOO) "},
    {"[OPTIONS]", "FLOW_UNIT CMS", "Palabra clave no reconocida (FLOW_UNIT) "},
    {"[OPTIONS]", "START_DATE 13/45/2020", "Fecha u hora no válida "},
    {"[OPTIONS]", "END_TIME 25:99", "Fecha u hora no válida "},
    {"[OPTIONS]", "SWEEP_START 02/30", "Fecha u hora no válida "},
    {"[OPTIONS]", "REPORT_STEP abc", "Intervalo de tiempo no válido "},
    {"[OPTIONS]", "ROUTING_STEP 0:00:00", "Intervalo de tiempo no válido "},
    {"[OPTIONS]", "NORMAL_FLOW_LIMITED MAYBE", "Palabra clave no reconocida (MAYBE) "},
    {"[OPTIONS]", "FORCE_MAIN_EQUATION X-Y", "Palabra clave no reconocida (X-Y) "},
    {"[OPTIONS]", "LINK_OFFSETS HEIGHT", "Palabra clave no reconocida (HEIGHT) "},
    {"[OPTIONS]", "IGNORE_RAINFALL MAYBE", "Palabra clave no reconocida (MAYBE) "},
    {"[FILES]", "USE RAINFALL", "Faltan datos "},
    {"[RAINGAGES]", "G1", "Faltan datos "},
    {"[EVAPORATION]", "DAILY 5", "Palabra clave no reconocida (DAILY) "},
    {"[EVAPORATION]", "CONSTANT", "Faltan datos "},
    {"[TEMPERATURE]", "TIMESERIES", "Faltan datos "},
    {"[TEMPERATURE]", "WIND MONTHLY", "Palabra clave no reconocida (WIND) "},
    {"[TEMPERATURE]", "WINDSPEED MONTHLY 1 2 3", "Faltan datos "},
    {"[TEMPERATURE]", "WINDSPEED DAILY", "Palabra clave no reconocida (DAILY) "},
    {"[TEMPERATURE]", "SNOWMELT 34 0.5", "Faltan datos "},
    {"[TEMPERATURE]", "ADC IMPERVIOUS 1 2 3 4 5 6 7 8 9", "Faltan datos "},
    {"[TEMPERATURE]", "ADC SOMETIMES 1 2 3 4 5 6 7 8 9 10", "Palabra clave no reconocida (SOMETIMES) "},
    {"[SUBCATCHMENTS]", "S2 * J1 5 25 500 0.5", "Faltan datos "},
    {"[SUBAREAS]", "S1 0.01 0.1 0.05", "Faltan datos "},
    {"[SUBAREAS]", "S9 0.01 0.1 0.05 0.05 25 OUTLET", "Referencia a subcuenca no definida (S9) "},
    {"[INFILTRATION]", "S9 3 0.5 4", "Referencia a subcuenca no definida (S9) "},
    {"[AQUIFERS]", "A1 0.5 0.15", "Faltan datos "},
    {"[GROUNDWATER]", "S9 A1 J1", "Referencia a subcuenca no definida (S9) "},
    {"[GWF]", "S9 LATERAL 0.1 * Hgw", "Referencia a subcuenca no definida (S9) "},
    {"[GWF]", "S1 SIDEWAYS 0.1 * Hgw", "Palabra clave no reconocida (SIDEWAYS) "},
    {"[GWF]", "S1 DEEP", "Faltan datos "},
    {"[SNOWPACKS]", "SP1 PLOWABLE 0.001", "Faltan datos "},
    {"[SNOWPACKS]", "SP1 SHOVEL 1 2 3 4 5 6", "Palabra clave no reconocida (SHOVEL) "},
    {"[SNOWPACKS]", "SP1 PLOWABLE 1 2 3 4 5 6", "Faltan datos "},
    {"[HYDROGRAPHS]", "UH1", "Faltan datos "},
    {"[HYDROGRAPHS]", "UH1 Jan Short 0.1", "Faltan datos "},
    {"[HYDROGRAPHS]", "UH1 Foo Short 0.1 1 2", "Palabra clave no reconocida (Foo) "},
    {"[HYDROGRAPHS]", "UH1 Jan 0.1 1 2 3", "Faltan datos "},
    {"[JUNCTIONS]", "J9", "Faltan datos "},
    {"[OUTFALLS]", "O9 8", "Faltan datos "},
    {"[STORAGE]", "ST1 5 3 0 TABULAR", "Faltan datos "},
    {"[STORAGE]", "ST1 5 3 0 FUNCTIONAL 1000", "Faltan datos "},
    {"[DIVIDERS]", "D1 5 C1", "Faltan datos "},
    {"[DIVIDERS]", "D1 5 C1 CUTOFF", "Faltan datos "},
    {"[DIVIDERS]", "D1 5 C1 WEIR 1 2", "Faltan datos "},
    {"[DIVIDERS]", "D1 5 C1 SPILL 1", "Palabra clave no reconocida (SPILL) "},
    {"[CONDUITS]", "C9 J1 J2 100 0.01 0", "Faltan datos "},
    {"[CONDUITS]", "C9 J1 JX 100 0.01 0 0", "Referencia a nudo no definido (JX) "},
    {"[CONDUITS]", "C9 J0 JX 100 0.01 0 0", "Referencia a nudo no definido (J0) "},
    {"[PUMPS]", "P9 J1 J2", "Faltan datos "},
    {"[PUMPS]", "P9 J1 J2 TYPE1", "Faltan datos "},
    {"[ORIFICES]", "OR1 J1 J2 SIDE 0", "Faltan datos "},
    {"[WEIRS]", "W1 J1 J2 TRANSVERSE 0", "Faltan datos "},
    {"[OUTLETS]", "OL1 J1 J2 0 FUNCTIONAL", "Faltan datos "},
    {"[OUTLETS]", "OL1 J1 J2 0 FUNCTIONAL 10", "Faltan datos "},
    {"[XSECTIONS]", "C1 CIRCULAR", "Faltan datos "},
    {"[XSECTIONS]", "CX CIRCULAR 1 0 0 0", "Referencia a línea no definida (CX) "},
    {"[XSECTIONS]", "C1 ROUND 1 0 0 0", "Palabra clave no reconocida (ROUND) "},
    {"[XSECTIONS]", "C1 CIRCULAR 1 0", "Faltan datos "},
    {"[TRANSECTS]", "GR 1 2", "No hay sección transversal definida para estos datos "},
    {"[TRANSECTS]", "NC 0.1 0.1", "Faltan datos "},
    {"[TRANSECTS]", "X1 T1 5 0 10 0 0 1", "Faltan datos "},
    {"[LOSSES]", "C1 0 0", "Faltan datos "},
    {"[LOSSES]", "CX 0 0 0", "Referencia a línea no definida (CX) "},
    {"[INFLOWS]", "J1 FLOW", "Faltan datos "},
    {"[INFLOWS]", "JX FLOW TS1", "Referencia a nudo no definido (JX) "},
    {"[DWF]", "JX FLOW 1", "Referencia a nudo no definido (JX) "},
    {"[RDII]", "JX UH1 10", "Referencia a nudo no definido (JX) "},
    {"[POLLUTANTS]", "P2 MG/L 0 0", "Faltan datos "},
    {"[BUILDUP]", "Res TSS POW 50 0.5 2", "Faltan datos "},
    {"[BUILDUP]", "Com TSS POW 50 0.5 2 AREA", "Referencia a uso del suelo no definido (Com) "},
    {"[WASHOFF]", "Res XX EXP 0.1 2 0 0", "Referencia a contaminante no definido (XX) "},
    {"[WASHOFF]", "Com XX EXP 0.1 2 0 0", "Referencia a uso del suelo no definido (Com) "},
    {"[COVERAGES]", "S9 Res 50", "Referencia a subcuenca no definida (S9) "},
    {"[COVERAGES]", "S1 Res fifty", "Valor numérico no válido (fifty) "},
    {"[LOADINGS]", "S1 TSS", "Faltan datos "},
    {"[LOADINGS]", "S9 TSS 1", "Referencia a subcuenca no definida (S9) "},
    {"[LOADINGS]", "S1 XX 1", "Referencia a contaminante no definido (XX) "},
    {"[LOADINGS]", "S1 TSS lots", "Valor numérico no válido (lots) "},
    {"[TREATMENT]", "J1 TSS", "Faltan datos "},
    {"[TREATMENT]", "JX TSS C=0", "Referencia a nudo no definido (JX) "},
    {"[TREATMENT]", "J1 XX C=0", "Referencia a contaminante no definido (XX) "},
    {"[CURVES]", "CV1 PUMP1", "Faltan datos "},
    {"[CURVES]", "CV1 SPIRAL 1 2", "Palabra clave no reconocida (SPIRAL) "},
    {"[TABLES]", "CV1 SPIRAL 1 2", "Palabra clave no reconocida (SPIRAL) "},
    {"[TIMESERIES]", "TS1 1:00", "Faltan datos "},
    {"[TIMESERIES]", "TS1 01/01/2020 1:00", "Faltan datos "},
    {"[TIMESERIES]", "TS1 FILE", "Faltan datos "},
    {"[PATTERNS]", "PT1", "Faltan datos "},
    {"[PATTERNS]", "PT1 YEARLY 1 2", "Palabra clave no reconocida (YEARLY) "},
};

}  // namespace

// Runs every case as its own read, with SCOPED_TRACE naming the header and line in any failure.
TEST_F(ReaderTest, EachBadLineLogsItsError) {
  for (const TErrorCase& c : ErrorCases) {
    SCOPED_TRACE(std::string(c.Header) + " " + c.Line);
    // SetUp is called by hand to give each case a fresh project; Report is also cleared, so the
    // count checked is this case's.
    SetUp();
    Report = TReadReport{};
    // The read itself succeeds: a bad line is logged, it does not stop the read.
    ASSERT_TRUE(ReadText(std::string(Prelude) + c.Header + "\n" + c.Line + "\n"));
    EXPECT_EQ(Report.ErrorCount, 1);
    // Each logged error takes four lines: the message with its line number, the section keyword,
    // the line as read, and a blank.
    ASSERT_EQ(Report.ErrorLines.size(), 4u);
    // PreludeLines + 2 = 13, the bad line after the case's header.
    EXPECT_EQ(Report.ErrorLines[0], std::string(c.Message) + "en la línea " + IntToStr(PreludeLines + 2) + ":");
    // The third of the four lines is the text of the bad line as it was read.
    EXPECT_EQ(Report.ErrorLines[2], c.Line);
  }
}

TEST_F(ReaderTest, ReportTextNamesTheSectionByItsTableKeyword) {
  ASSERT_TRUE(ReadText("[TITLE]\nPrueba\n\n[junctions]\nJ1 10\n[Conduits]\n;Tramo\n  C1   J1  J7  10 0.01 0 0   \n"
                       "[Nuevos]\nX 1\n"));
  // Two errors: the undefined node J7 and the unknown header; X 1 under that header is not logged.
  EXPECT_EQ(Report.ErrorCount, 2);
  // The logged line keeps its leading blanks but loses the trailing ones.
  EXPECT_EQ(Report.ErrorLines, (std::vector<std::string>{"Referencia a nudo no definido (J7) en la línea 8:",
                                                         "[CONDUIT]",
                                                         "  C1   J1  J7  10 0.01 0 0",
                                                         "",
                                                         "Palabra clave no reconocida ([Nuevos]) en la línea 9:",
                                                         "[CONDUIT]",
                                                         "[Nuevos]",
                                                         ""}));
}

TEST_F(ReaderTest, MoreThanFiftyErrorsAreCountedNotListed) {
  std::string text = "[JUNCTIONS]\n";
  for (int i = 0; i < 60; ++i) text += "J" + IntToStr(i) + "\n";
  ASSERT_TRUE(ReadText(text));
  EXPECT_EQ(Report.ErrorCount, 60);
  // Only the first 50 errors are listed, four lines each, plus one line counting the rest: 50 * 4
  // + 1 = 201.
  ASSERT_EQ(Report.ErrorLines.size(), 50u * 4 + 1);
  EXPECT_EQ(Report.ErrorLines[196], "Faltan datos en la línea 51:");
  // 60 - 50 = 10 errors counted but not listed.
  EXPECT_EQ(Report.ErrorLines.back(), "10 se han encontrado más errores en el archivo.");
}

TEST_F(ReaderTest, ExactlyFiftyErrorsHaveNoCountLine) {
  std::string text = "[JUNCTIONS]\n";
  // A bare J has no data after it, so every line logs the same missing-data error.
  for (int i = 0; i < 50; ++i) text += "J\n";
  ASSERT_TRUE(ReadText(text));
  // Fifty errors fit the list exactly: 50 * 4 = 200 lines and no count line after them.
  EXPECT_EQ(Report.ErrorLines.size(), 200u);
}
