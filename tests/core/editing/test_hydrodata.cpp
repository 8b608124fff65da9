// The logic of the aquifer, groundwater, infiltration, unit hydrograph,
// snow pack, climatology and control rule dialogs.
#include <gtest/gtest.h>

#include "editing/Uclimatedata.h"
#include "editing/Uhydrodata.h"
#include "editing/Urulesdata.h"
#include "editing/Usnowdata.h"
#include "model/Uproject.h"
#include "model/Urecords.h"

using namespace nimb;

// The aquifer grid has 13 rows, with masks and a default shown for the last three. AquiferValues
// followed by StoreAquiferValues gives the same Props, with the name passed separately. A blank
// value is refused, and a negative value passes this check.
TEST(AquiferRows, RoundTripNewValuesAndBlankRefused) {
  const std::vector<TPropRow>& rows = AquiferRows();
  ASSERT_EQ(rows.size(), 13u);
  EXPECT_EQ(rows[10].Record.EditMask, pmNumber);
  EXPECT_EQ(rows[11].Record.EditMask, pmNumber);
  EXPECT_EQ(rows[12].Record.EditMask, pmNonNegative);
  EXPECT_EQ(RowDefaults(rows)[12], "0.30");
  TAquifer aquifer;
  for (std::size_t k = 0; k < aquifer.Props.size(); ++k) aquifer.Props[k] = std::to_string(k);
  std::vector<std::string> values = AquiferValues("A1", aquifer);
  TAquifer copy;
  StoreAquiferValues(values, copy);
  EXPECT_EQ(copy.Props, aquifer.Props);
  EXPECT_EQ(CheckAquiferValue(" "), "Este campo no se puede dejar en blanco.");
  EXPECT_EQ(CheckAquiferValue("-1"), "");
}

// With no data there are ten entries: a blank aquifer, "*" for the node, zeros, and a blank last
// entry. A shorter list is padded the same way. A whitespace-only aquifer makes StoreGroundwater
// return an empty list.
TEST(Groundwater, LoadFillsNewValuesAndBlankAquiferRemovesAll) {
  EXPECT_EQ(GroundwaterValues({}), (std::vector<std::string>{"", "*", "0", "0", "0", "0", "0", "0", "0", ""}));
  std::vector<std::string> values = GroundwaterValues({"A1", "J1", "10"});
  EXPECT_EQ(values[0], "A1");
  EXPECT_EQ(values[2], "10");
  EXPECT_EQ(values[3], "0");
  EXPECT_EQ(StoreGroundwater(values).size(), 10u);
  EXPECT_EQ(StoreGroundwater(values)[1], "J1");
  values[GW_AQUIFER_ROW] = "  ";
  EXPECT_TRUE(StoreGroundwater(values).empty());
}

// The model name is matched without regard to case ("horton"), and an unknown model has no rows.
// The curve number defaults begin 80, 0.5, 7.
TEST(Infiltration, RowsOfEachModel) {
  EXPECT_EQ(InfilRows("horton").size(), 5u);
  EXPECT_EQ(InfilRows("GREEN_AMPT").size(), 3u);
  EXPECT_EQ(InfilRows("MODIFIED_GREEN_AMPT").size(), 3u);
  EXPECT_EQ(InfilRows("CURVE_NUMBER")[0].Record.Caption, "Número de curva (CN)");
  EXPECT_TRUE(InfilRows("OTHER").empty());
  // The curve number model's built-in set, as the defaults dialog shows it.
  std::vector<std::string> cn = InfilTexts(InfilDefaultsFor("CURVE_NUMBER"));
  EXPECT_EQ(std::vector<std::string>(cn.begin(), cn.begin() + 3), (std::vector<std::string>{"80", "0.5", "7"}));
}

// Only non-blank values are written, each over the parameter at its position. Later parameters
// stay as they were.
TEST(Infiltration, BlankValuesLeaveTheirParameter) {
  std::vector<std::string> params = {"75", "10", "4", "7", "0", ""};
  StoreInfilValues({"80", " ", "3"}, params);
  EXPECT_EQ(params, (std::vector<std::string>{"80", "10", "3", "7", "0", ""}));
}

// Month 0 stands for all months. Only UhParams entries mark a month with "(*)"; IaParams entries
// do not. FirstHydrographMonth gives the lowest marked month, 5 before 7, or 0 when none is
// marked.
TEST(UnitHydrograph, MonthsMarkedOnlyByHydrographValues) {
  THydrograph group;
  EXPECT_EQ(FirstHydrographMonth(group), 0);
  EXPECT_EQ(UnitHydMonthCaption(group, 0), "Todos los Meses");
  group.IaParams[3][0][0] = "0.5";  // initial abstraction alone does not count
  EXPECT_FALSE(MonthHasHydrograph(group, 3));
  EXPECT_EQ(UnitHydMonthCaption(group, 3), "Marzo");
  group.UhParams[5][2][1] = "2";
  group.UhParams[7][0][0] = "0.1";
  EXPECT_TRUE(MonthHasHydrograph(group, 5));
  EXPECT_EQ(UnitHydMonthCaption(group, 5), "Mayo (*)");
  EXPECT_EQ(FirstHydrographMonth(group), 5);
}

namespace {

// The default snowpack under the name "Nieve1", which the checks below expect to pass.
TSnowpackData ValidSnowpack() {
  TSnowpackData d = LoadSnowpack("Nieve1", TSnowpack{});
  return d;
}

}  // namespace

TEST(Snowpack, LoadPutsTheEntriesInTheirCellsAndStoreRoundTrips) {
  TSnowpack pack;
  // Each prop holds its own index as text, so the cells show where each prop lands. Prop 1 is the
  // plowable fraction, props 2 to 8 fill column 0, 9 onward fill column 1, 23 starts the removal
  // list and 29 is the subcatchment.
  for (int k = 1; k <= MAXSNOWPROPS; ++k) pack.Props[k] = std::to_string(k);
  TSnowpackData d = LoadSnowpack("N", pack);
  EXPECT_EQ(d.Cells[0][0], "2");
  EXPECT_EQ(d.Cells[1][0], "9");
  EXPECT_EQ(d.Cells[2][6], "22");
  EXPECT_EQ(d.Cells[0][6], "");  // the plowable area has no depth of full cover
  EXPECT_EQ(d.Plowable, "1");
  EXPECT_EQ(d.Removal[0], "23");
  EXPECT_EQ(d.Subcatch, "29");
  TSnowpack back;
  StoreSnowpack(d, back);
  // Cell [0][6] is not shown, so prop 8 comes back as "0.0". Every other prop returns unchanged.
  EXPECT_EQ(back.Props[8], "0.0");
  back.Props[8] = "8";
  EXPECT_EQ(back.Props, pack.Props);
}

// Names are compared with other snowpacks without regard to case. The index argument is the pack's
// own position, so it may keep its own name. A negative base temperature passes. A negative
// initial depth fails and is reported at column 2, row 4. The removal fractions after the first,
// depth, entry may sum to 1.0 (0.5 + 0.3 + 0.2) but not 1.1, and 1.2 alone fails.
TEST(Snowpack, ChecksInOrderWithTheirPlaces) {
  TProject project;
  project.AddDataObject<TSnowpack>(ocSnowpack, "Existente");
  EXPECT_EQ(CheckSnowpack(project, -1, ValidSnowpack()).Fault, TSnowFault::sfNone);

  struct TCase {
    const char* What;
    std::function<void(TSnowpackData&)> Change;
    TSnowFault Fault;
    std::string Message;
  };
  const TCase cases[] = {
      {"blank name", [](TSnowpackData& d) { d.Name = " "; }, TSnowFault::sfName, "Nombre de la capa de nieve no válido."},
      {"taken name", [](TSnowpackData& d) { d.Name = "EXISTENTE"; }, TSnowFault::sfName,
       "Nombre de la capa de nieve duplicado."},
      {"negative base temperature", [](TSnowpackData& d) { d.Cells[1][2] = "-2"; }, TSnowFault::sfNone, ""},
      {"negative initial depth", [](TSnowpackData& d) { d.Cells[2][4] = "-1"; }, TSnowFault::sfTable,
       "Espesor de nieve inicial no puede ser negativo."},
      {"min above max", [](TSnowpackData& d) { d.Cells[0][0] = "0.5"; }, TSnowFault::sfTable,
       "Coef. Mín. Deshielo no puede ser mayor que Coef. Máx. Deshielo"},
      {"liquid capacity above 1", [](TSnowpackData& d) { d.Cells[1][3] = "1.2"; }, TSnowFault::sfTable,
       "Capacidad de agua líquida (Fracción) no puede ser mayor que 1.0"},
      {"plowable above 1", [](TSnowpackData& d) { d.Plowable = "1.5"; }, TSnowFault::sfPlowable,
       "Fracción de área limpiable con quitanieves no válida."},
      {"fractions 0.5 0.3 0.2", [](TSnowpackData& d) { d.Removal = {"1", "0.5", "0.3", "0.2", "", ""}; },
       TSnowFault::sfNone, ""},
      {"fractions 0.5 0.3 0.3", [](TSnowpackData& d) { d.Removal = {"1", "0.5", "0.3", "0.3", "", ""}; },
       TSnowFault::sfRemoval, "Fracciones de retirada de nieve no válida."},
      {"one fraction 1.2", [](TSnowpackData& d) { d.Removal = {"1", "", "", "", "", "1.2"}; }, TSnowFault::sfRemoval,
       "Fracciones de retirada de nieve no válida."},
      {"depth is no fraction", [](TSnowpackData& d) { d.Removal = {"30", "", "", "", "", ""}; }, TSnowFault::sfNone,
       ""},
  };
  for (const TCase& c : cases) {
    TSnowpackData d = ValidSnowpack();
    c.Change(d);
    TSnowCheck check = CheckSnowpack(project, -1, d);
    EXPECT_EQ(check.Fault, c.Fault) << c.What;
    EXPECT_EQ(check.Message, c.Message) << c.What;
  }
  TSnowpackData own = ValidSnowpack();
  own.Name = "existente";
  EXPECT_EQ(CheckSnowpack(project, 0, own).Fault, TSnowFault::sfNone);
  TSnowpackData depth = ValidSnowpack();
  depth.Cells[2][4] = "-1";
  TSnowCheck check = CheckSnowpack(project, -1, depth);
  EXPECT_EQ(check.Column, 2);
  EXPECT_EQ(check.Row, 4);
}

// A constant fills all twelve rates unless it is blank. The temperature type leaves rates and pan
// coefficients alone. The file type stores the month list as pan coefficients and the monthly type
// stores it as rates, with a blank month becoming "0.0". A time series name is trimmed.
TEST(Climatology, EvaporationSources) {
  TClimatology c;
  c.EvapRates.fill("0.2");
  c.PanCoeffs.fill("0.7");
  StoreEvaporation(c, EVAP_CONSTANT, " ", "", {});
  EXPECT_EQ(c.EvapRates[11], "0.2");  // an empty constant keeps the rates
  StoreEvaporation(c, EVAP_CONSTANT, "0.3", "", {});
  EXPECT_EQ(c.EvapRates[0], "0.3");
  EXPECT_EQ(c.EvapRates[11], "0.3");
  StoreEvaporation(c, EVAP_TEMPERATURE, "", "", {"9"});
  EXPECT_EQ(c.EvapType, EVAP_TEMPERATURE);
  EXPECT_EQ(c.EvapRates[0], "0.3");
  EXPECT_EQ(c.PanCoeffs[0], "0.7");
  std::vector<std::string> months(12, "1");
  months[4] = "";
  StoreEvaporation(c, EVAP_FILE, "", "", months);
  EXPECT_EQ(c.PanCoeffs[0], "1");
  EXPECT_EQ(c.PanCoeffs[4], "0.0");
  StoreEvaporation(c, EVAP_MONTHLY, "", "", months);
  EXPECT_EQ(c.EvapRates[4], "0.0");
  StoreEvaporation(c, EVAP_TIMESERIES, "", " Evap ", {});
  EXPECT_EQ(c.EvapType, EVAP_TIMESERIES);
  EXPECT_EQ(c.EvapSeries, "Evap");
}

// The start date counts only when used and not the empty mask text. StoreNonBlank overwrites the
// leading entries with trimmed non-blank values and leaves the rest.
TEST(Climatology, StartDateAndNonBlankValues) {
  EXPECT_EQ(ClimateFileStart(true, "01/02/2020"), "01/02/2020");
  EXPECT_EQ(ClimateFileStart(false, "01/02/2020"), "");
  EXPECT_EQ(ClimateFileStart(true, "  /  /    "), "");
  std::array<std::string, 6> melt = {"34", "0.5", "0.6", "0", "50", "0"};
  StoreNonBlank(melt, {"32", "", " 0.4 "});
  EXPECT_EQ(melt, (std::array<std::string, 6>{"32", "0.5", "0.4", "0", "50", "0"}));
}

// The RULE keyword is found without regard to case or leading spaces, and the line index is
// returned. An unknown or empty name gives -1. RuleLines drops trailing whitespace-only lines but
// keeps leading ones.
TEST(ControlRules, FindRuleAndTrailingBlankLines) {
  const std::vector<std::string> lines = {"RULE R1", "IF NODE J1 DEPTH > 2", "THEN PUMP P1 STATUS = ON", "",
                                          "  rule R2", "IF SIMULATION TIME > 10"};
  EXPECT_EQ(FindRuleLine(lines, "R2"), 4);
  EXPECT_EQ(FindRuleLine(lines, "R1"), 0);
  EXPECT_EQ(FindRuleLine(lines, "R3"), -1);
  EXPECT_EQ(FindRuleLine(lines, ""), -1);
  EXPECT_EQ(RuleLines({"RULE A", "", " ", ""}), (std::vector<std::string>{"RULE A"}));
  EXPECT_EQ(RuleLines({"", "RULE A"}), (std::vector<std::string>{"", "RULE A"}));
}
