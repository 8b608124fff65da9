// The open operation and the settling of the project's dates.
#include "ReaderTest.h"

#include <sstream>

#include "model/Udates.h"
#include "model/Uutils.h"

using namespace nimb;
using namespace nimb::test;

namespace {

// The whole file as bytes, read through rdbuf in binary mode so CR LF endings stay in the text
// compared below.
std::string FileText(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Six date and time fields as put into the options and as expected after settling.
struct TDateCase {
  std::array<const char*, 6> In;   // start date, time, report date, time, end date, time
  std::array<std::string, 6> Out;
};

}  // namespace

TEST_F(ReaderTest, NormaliseProjectDates) {
  // Today's date, taken once, stands for every date a case leaves empty.
  std::string today = DateToStr(Today());
  // In the last case 25:00 is a day and an hour, so 01/01/2021 becomes 01/02/2021 at 01:00:00, the
  // empty report date follows the start, and the end date 01/03/2021 moves on to 01/04/2021 with
  // the start's 01:00:00.
  const TDateCase cases[] = {
      // A new project: today at midnight, two hours long.
      {{"", "", "", "", "", "02:00:00"}, {today, "00:00:00", today, "00:00:00", today, "02:00:00"}},
      // A start date alone gets midnight; an end time in plain hours becomes a clock time.
      {{"3/4/2021", "", "", "", "", "6"}, {"03/04/2021", "00:00:00", "03/04/2021", "00:00:00", "03/04/2021", "06:00:00"}},
      {{"12/31/2020", "23:30", "xx", "bad", "1/2/2021", "1:15:30"},
       {"12/31/2020", "23:30:00", "12/31/2020", "23:30:00", "01/02/2021", "01:15:30"}},
      // A start time past midnight moves the start, and what falls back on it, a day on.
      {{"01/01/2021", "25:00", "", "", "01/03/2021", ""},
       {"01/02/2021", "01:00:00", "01/02/2021", "01:00:00", "01/04/2021", "01:00:00"}},
  };
  for (const TDateCase& c : cases) {
    // The six fields are consecutive in Props from START_DATE_INDEX, in the order of In and Out.
    for (int k = 0; k < 6; ++k) Project.Options.Props[START_DATE_INDEX + k] = c.In[k];
    NormaliseProjectDates(Project);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(Project.Options.Props[START_DATE_INDEX + k], c.Out[k]) << c.In[0] << " " << k;
  }
}

TEST_F(ReaderTest, OpenSettlesDatesUnitsAndDefaultOptions) {
  TempFolder = ScratchFolder();
  std::string file = WriteFile(
      "[OPTIONS]\nFLOW_UNITS CFS\nINFILTRATION CURVE_NUMBER\nFLOW_ROUTING DYNWAVE\nLINK_OFFSETS elevation\n"
      "START_DATE 06/01/2020\nEND_TIME 12:00\n[JUNCTIONS]\nJ1 1\n");
  std::string reportFile;
  // No logged error, so no report file is named.
  ASSERT_TRUE(OpenInputFile(Project, file, reportFile));
  EXPECT_TRUE(reportFile.empty());
  const auto& options = Project.Options.Props;
  EXPECT_EQ(options[START_DATE_INDEX], "06/01/2020");
  EXPECT_EQ(options[START_TIME_INDEX], "00:00:00");
  EXPECT_EQ(options[END_DATE_INDEX], "06/01/2020");
  EXPECT_EQ(options[END_TIME_INDEX], "12:00:00");
  // CFS flow units set the measurement system to US.
  EXPECT_EQ(MeasurementSystem, US);
  const auto& defaults = Project.DefProps[ocOptions].Values;
  EXPECT_EQ(defaults[FLOW_UNITS_INDEX], "CFS");
  EXPECT_EQ(defaults[INFILTRATION_INDEX], "CURVE_NUMBER");
  EXPECT_EQ(defaults[ROUTING_MODEL_INDEX], "DYNWAVE");
  // The file's option values become the defaults, upper-cased; options absent from the file get
  // D-W and 00:15:00.
  EXPECT_EQ(defaults[LINK_OFFSETS_INDEX], "ELEVATION");
  EXPECT_EQ(defaults[FORCE_MAIN_EQN_INDEX], "D-W");
  EXPECT_EQ(defaults[REPORT_STEP_INDEX], "00:15:00");
  // Offsets given as elevations default to "*" on new links.
  EXPECT_EQ(Project.DefProps[ocConduit].Values[CONDUIT_INLET_HT_INDEX], "*");
}

TEST_F(ReaderTest, OpenEmptiesTheDatesOfThePreviousProject) {
  Project.Options.Props[START_DATE_INDEX] = "01/01/1990";
  Project.Options.Props[END_TIME_INDEX] = "23:00:00";
  std::string reportFile;
  ASSERT_TRUE(OpenInputFile(Project, WriteFile("[JUNCTIONS]\nJ1 1\n"), reportFile));
  // The old dates are cleared on open, so the file's missing dates settle to today and midnight.
  EXPECT_EQ(Project.Options.Props[START_DATE_INDEX], DateToStr(Today()));
  EXPECT_EQ(Project.Options.Props[END_TIME_INDEX], "00:00:00");
}

TEST_F(ReaderTest, OpenWritesTheErrorReportAndDeletesThePreviousOne) {
  TempFolder = ScratchFolder();
  std::string previous = WriteFile("informe anterior", "anterior.txt");
  std::string file = WriteFile("[JUNCTIONS]\nJ1\nJ2 1\n");
  std::string reportFile = previous;
  ASSERT_TRUE(OpenInputFile(Project, file, reportFile));
  // The previous report named in reportFile is deleted.
  EXPECT_FALSE(FileExists(previous));
  ASSERT_FALSE(reportFile.empty());
  // The new report is a file in TempFolder whose name starts with nim.
  EXPECT_EQ(reportFile.rfind(TempFolder + "nim", 0), 0u);
  // Only J1 lacks data; J2 1 reads whole, so the report lists one error, with CR LF endings.
  EXPECT_EQ(FileText(reportFile), "Informe de errores del archivo " + file +
                                      "\r\n\r\nLas líneas que siguen se conservan sin cambios al guardar el proyecto; "
                                      "lo que no se ha podido leer de ellas no se usa en la simulación.\r\n\r\n"
                                      "Faltan datos en la línea 2:\r\n[JUNCTION]\r\nJ1\r\n\r\n");
}

TEST_F(ReaderTest, AnErrorReportThatCannotBeWrittenIsToldToTheUser) {
  // A folder that does not exist, so the report cannot be written; the open still succeeds.
  TempFolder = ScratchFolder() + "falta/";
  std::string reportFile;
  ASSERT_TRUE(OpenInputFile(Project, WriteFile("[JUNCTIONS]\nJ1\n"), reportFile));
  EXPECT_TRUE(reportFile.empty());
  EXPECT_EQ(Ui.LastText(), "No se pudo escribir el informe de errores en la carpeta " + TempFolder);
}

TEST_F(ReaderTest, OpenFailsWithoutTouchingTheReportForDataBeforeHeaders) {
  std::string reportFile;
  // Data before any section header fails the open, as does a file that does not exist; reportFile
  // stays empty.
  EXPECT_FALSE(OpenInputFile(Project, WriteFile("J1 1\n"), reportFile));
  EXPECT_TRUE(reportFile.empty());
  EXPECT_FALSE(OpenInputFile(Project, ScratchFolder() + "falta.inp", reportFile));
}
