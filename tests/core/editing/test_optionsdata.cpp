// The analysis options as the options dialog holds them: loading and
// unloading without change, the checks of dates, times and steps, and
// applying them as one undoable edit with what follows from a new model.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "EditTestSupport.h"
#include "editing/Uifacedata.h"
#include "editing/Uoptionsdata.h"
#include "model/Uupdate.h"
#include "model/Uutils.h"

using namespace nimb;
using namespace nimb::test;

namespace {

// Builds on the EditTest fixture, which supplies Project and History. Loaded reads Project as it
// stands at the call, so each test edits Project.Options.Props first and loads afterwards.
struct OptionsDataTest : EditTest {
  TOptionsData Loaded() const { return LoadOptionsData(Project); }
  // The option text the data make.
  std::string Unloaded(const TOptionsData& d, int index) const {
    // Unloads against the project's current options, so any option the dialog data carry no field
    // for keeps the project's text. Only the one entry at index is returned.
    return UnloadOptionsData(d, Project.Options).Props[index];
  }
};

}  // namespace

// The loaded texts use forms that differ from what the dialog writes, such as "6/15/2023" for
// "06/15/2023", "0.25" for a clock step, and lower-case keywords. Unloading unchanged data must
// still give back each text exactly, so a value the user did not touch keeps its original form.
TEST_F(OptionsDataTest, RoundTripKeepsEveryOptionText) {
  // Texts in forms the file accepts but the dialog would write otherwise.
  auto& o = Project.Options.Props;
  o[START_DATE_INDEX] = "6/15/2023";
  o[START_TIME_INDEX] = "0:00";
  o[END_TIME_INDEX] = "30:00:00";
  o[SWEEP_START_INDEX] = "1/1";
  o[REPORT_STEP_INDEX] = "0.25";
  o[ROUTING_STEP_INDEX] = "15";
  o[INFILTRATION_INDEX] = "MODIFIED_HORTON";
  o[ROUTING_MODEL_INDEX] = "dynwave";
  o[INERTIAL_DAMPING_INDEX] = "partial";
  o[VARIABLE_STEP_INDEX] = "75.0";
  o[IGNORE_QUALITY_INDEX] = "YES";
  // Copied before loading so the comparison below does not depend on anything Loaded or Unload
  // might do to Project.
  const TOptions before = Project.Options;
  TOptionsData d = Loaded();
  // The data must first pass the checks. Streaming the message shows which field failed if it does
  // not.
  ASSERT_FALSE(CheckOptionsData(d).Found()) << CheckOptionsData(d).Message;
  EXPECT_EQ(UnloadOptionsData(d, before).Props, before.Props);
  // When the unloaded options equal the project's, ApplyOptionsData returns false and records no
  // history step.
  EXPECT_FALSE(ApplyOptionsData(History, d));
  EXPECT_EQ(History.Count(), 0);
}

// Steps are split into whole days plus a clock time. For example, "36:00:00" is 36 hours, which
// becomes 1 day and "12:00:00". "0.5" hours becomes 0 days and "00:30:00". Keyword options become
// indices into their choice lists, so "FULL" gives 2, "FROUDE" 1, "H-W" 0 and "CURVE" 2. Routing,
// StartDate and EndTime are not set here and come from the fixture's project.
TEST_F(OptionsDataTest, LoadShowsChoicesDatesAndSteps) {
  auto& o = Project.Options.Props;
  o[REPORT_STEP_INDEX] = "01:30:00";
  o[DRY_STEP_INDEX] = "36:00:00";
  o[WET_STEP_INDEX] = "0.5";  // hours
  o[INERTIAL_DAMPING_INDEX] = "FULL";
  o[NORMAL_FLOW_LIMITED_INDEX] = "FROUDE";
  o[FORCE_MAIN_EQN_INDEX] = "H-W";
  o[INFILTRATION_INDEX] = "CURVE";
  o[SWEEP_END_INDEX] = "12/31";
  TOptionsData d = Loaded();
  EXPECT_EQ(d.ReportStep.Days, 0);
  EXPECT_EQ(d.ReportStep.Time, "01:30:00");
  EXPECT_EQ(d.DryStep.Days, 1);
  EXPECT_EQ(d.DryStep.Time, "12:00:00");
  EXPECT_EQ(d.WetStep.Time, "00:30:00");
  EXPECT_EQ(d.Inertial, 2);
  EXPECT_EQ(d.NormalFlow, 1);
  EXPECT_EQ(d.ForceMain, 0);
  EXPECT_EQ(d.Infiltration, 2);
  EXPECT_EQ(d.Routing, 1);
  // Dates are shown as zero-padded mm/dd/yyyy and times as hh:mm:ss.
  EXPECT_EQ(d.StartDate, "06/15/2023");
  EXPECT_EQ(d.EndTime, "06:00:00");
  EXPECT_EQ(d.SweepEnd, "12/31");

  // A day and a half is stored back as hours.
  d.DryStep = {1, "12:00:00"};
  // A clock time typed without seconds or a leading zero, such as "2:00", is unloaded as
  // "02:00:00".
  d.ReportStep = {0, "2:00"};
  EXPECT_EQ(Unloaded(d, DRY_STEP_INDEX), "36:00:00");
  EXPECT_EQ(Unloaded(d, REPORT_STEP_INDEX), "02:00:00");
  // SplitStep keeps a text it cannot read whole in Time rather than dropping it. The check then
  // names that text, as in the "5 min" case further down.
  EXPECT_EQ(SplitStep("nada").Time, "nada");
}

// Accepted end dates include m/d/yyyy, mm-dd-yyyy and dd-MON-yyyy with an English or Spanish month
// abbreviation. Times may have or omit seconds. Every form is stored as "mm/dd/yyyy" and
// "hh:mm:ss".
TEST_F(OptionsDataTest, DatesAndTimesTakeEveryFormOfTheFile) {
  struct Case {
    std::string date, time, stored;
  } cases[] = {
      {"6/16/2023", "1:30", "06/16/2023"},
      {"06-16-2023", "01:30:00", "06/16/2023"},
      {"16-JUN-2023", "1:30:00", "06/16/2023"},
      {"16-ene-2024", "1:30", "01/16/2024"},
  };
  for (const Case& c : cases) {
    // Each case loads fresh data so that no case's edit carries into the next.
    TOptionsData d = Loaded();
    d.EndDate = c.date;
    d.EndTime = c.time;
    ASSERT_FALSE(CheckOptionsData(d).Found()) << c.date << " " << CheckOptionsData(d).Message;
    const TOptions o = UnloadOptionsData(d, Project.Options);
    EXPECT_EQ(o.Props[END_DATE_INDEX], c.stored) << c.date;
    EXPECT_EQ(o.Props[END_TIME_INDEX], "01:30:00") << c.time;
  }
}

// Each case breaks one field of otherwise valid loaded data. CheckOptionsData must then name that
// field and give its Spanish message. Order faults are reported against the date field even when
// only a time changed. For example, an EndTime of "00:00:00" puts the end at the start, and a
// ReportStartTime of "06:00" puts the report start at the fixture's end. Both are refused, so the
// end must be strictly later. A routing step of "0", "0:00:00" or "-5" fails as not above zero,
// while "." fails as unreadable.
TEST_F(OptionsDataTest, ChecksNameTheFieldAtFault) {
  struct Case {
    const char* what;
    std::function<void(TOptionsData&)> change;
    TOptionsField field;
    std::string message;
  } cases[] = {
      {"bad date", [](TOptionsData& d) { d.StartDate = "13/45/2023"; }, ofStartDate,
       "La fecha \"13/45/2023\" de Inicio del Análisis no es válida."},
      {"bad time", [](TOptionsData& d) { d.ReportStartTime = "7:75"; }, ofReportStartTime,
       "La hora \"7:75\" de Inicio del Informe no es válida."},
      {"blank end date", [](TOptionsData& d) { d.EndDate = ""; }, ofEndDate,
       "La fecha \"\" de Final del Análisis no es válida."},
      {"end before start", [](TOptionsData& d) { d.EndDate = "06/14/2023"; }, ofEndDate,
       "El Final del Análisis debe ser posterior al Inicio del Análisis."},
      {"end at start", [](TOptionsData& d) { d.EndTime = "00:00:00"; }, ofEndDate,
       "El Final del Análisis debe ser posterior al Inicio del Análisis."},
      {"report before start", [](TOptionsData& d) { d.ReportStartDate = "06/14/2023"; }, ofReportStartDate,
       "El Inicio del Informe no puede ser anterior al Inicio del Análisis."},
      {"report at end", [](TOptionsData& d) { d.ReportStartTime = "06:00"; }, ofReportStartDate,
       "El Inicio del Informe debe ser anterior al Final del Análisis."},
      {"sweep", [](TOptionsData& d) { d.SweepEnd = "2/30"; }, ofSweepEnd,
       "La fecha \"2/30\" de Finalización Limpieza de Calles no es válida (mm/dd)."},
      {"zero report step", [](TOptionsData& d) { d.ReportStep = {0, "00:00:00"}; }, ofReportStep,
       "El intervalo de Informe debe ser mayor que cero."},
      {"bad wet step", [](TOptionsData& d) { d.WetStep = {0, "5 min"}; }, ofWetStep,
       "El intervalo \"5 min\" de Escorrentía en Tiempo de Lluvia no es válido."},
      {"zero routing", [](TOptionsData& d) { d.RoutingStep = "0"; }, ofRoutingStep,
       "El intervalo de Transporte debe ser mayor que cero."},
      {"zero routing clock", [](TOptionsData& d) { d.RoutingStep = "0:00:00"; }, ofRoutingStep,
       "El intervalo de Transporte debe ser mayor que cero."},
      {"negative routing", [](TOptionsData& d) { d.RoutingStep = "-5"; }, ofRoutingStep,
       "El intervalo de Transporte debe ser mayor que cero."},
      {"bad routing", [](TOptionsData& d) { d.RoutingStep = "."; }, ofRoutingStep,
       "El intervalo \".\" de Transporte no es válido."},
      {"slope", [](TOptionsData& d) { d.MinSlope = ""; }, ofMinSlope,
       "El valor \"\" de Pendiente Mínima en Conductos no es un número válido."},
      {"surface area", [](TOptionsData& d) { d.MinSurfArea = "1.2.3"; }, ofMinSurfArea,
       "El valor \"1.2.3\" de Sección Mínima en Conexiones no es un número válido."},
  };
  for (const Case& c : cases) {
    TOptionsData d = Loaded();
    c.change(d);
    // Field says which control is at fault, and Message is the text shown for it.
    TOptionsFault fault = CheckOptionsData(d);
    EXPECT_EQ(fault.Field, c.field) << c.what;
    EXPECT_EQ(fault.Message, c.message) << c.what;
  }
}

// Plain seconds are stored as typed. A clock time is converted to seconds: "0:00:20" becomes "20",
// and "0:01", read as hours and minutes, becomes 60 seconds. The last case, "15", equals the
// project's "0:00:15", so it is stored in that form.
TEST_F(OptionsDataTest, RoutingStepTakesSecondsOrAClockTime) {
  struct Case {
    std::string typed, stored;
  } cases[] = {{"20", "20"}, {"0.5", "0.5"}, {"0:00:20", "20"}, {"0:01", "60"}, {"15", "0:00:15"}};
  // A step written as a clock time stays so while its value does.
  Project.Options.Props[ROUTING_STEP_INDEX] = "0:00:15";
  for (const Case& c : cases) {
    TOptionsData d = Loaded();
    d.RoutingStep = c.typed;
    ASSERT_FALSE(CheckOptionsData(d).Found()) << c.typed;
    EXPECT_EQ(Unloaded(d, ROUTING_STEP_INDEX), c.stored) << c.typed;
  }
}

// The fixture has no pollutants, so the quality box loads disabled and unchecked. Process is shown
// as the inverse of the IGNORE option: rainfall's "YES" shows as unchecked. When unloading, a
// disabled box leaves its option as it was even if ticked, whereas enabled boxes write "NO" when
// ticked and "YES" when cleared.
TEST_F(OptionsDataTest, ModelBoxesWithoutTheirObjectsLeaveTheirOptions) {
  ASSERT_TRUE(Project.Lists[ocPollutant].Empty());
  Project.Options.Props[IGNORE_QUALITY_INDEX] = "YES";
  Project.Options.Props[IGNORE_RAINFALL_INDEX] = "YES";
  TOptionsData d = Loaded();
  EXPECT_FALSE(d.ProcessEnabled[PROCESS_QUALITY]);
  EXPECT_FALSE(d.Process[PROCESS_QUALITY]);
  EXPECT_TRUE(d.ProcessEnabled[PROCESS_RAINFALL]);
  EXPECT_FALSE(d.Process[PROCESS_RAINFALL]);
  EXPECT_TRUE(d.Process[PROCESS_ROUTING]);
  d.Process[PROCESS_QUALITY] = true;
  d.Process[PROCESS_RAINFALL] = true;
  d.Process[PROCESS_ROUTING] = false;
  const TOptions o = UnloadOptionsData(d, Project.Options);
  EXPECT_EQ(o.Props[IGNORE_QUALITY_INDEX], "YES");
  EXPECT_EQ(o.Props[IGNORE_RAINFALL_INDEX], "NO");
  EXPECT_EQ(o.Props[IGNORE_ROUTING_INDEX], "YES");
}

// A stored "0" loads as not in use, with VariableStep showing VARIABLE_STEP_DEFAULT. Ticking the
// box stores that default as "75". A stored "50" loads as in use, and unticking it stores "0".
TEST_F(OptionsDataTest, VariableStepUsedOnlyFromTenPercent) {
  Project.Options.Props[VARIABLE_STEP_INDEX] = "0";
  TOptionsData d = Loaded();
  EXPECT_FALSE(d.UseVariableStep);
  EXPECT_EQ(d.VariableStep, VARIABLE_STEP_DEFAULT);
  d.UseVariableStep = true;
  EXPECT_EQ(Unloaded(d, VARIABLE_STEP_INDEX), "75");
  Project.Options.Props[VARIABLE_STEP_INDEX] = "50";
  d = Loaded();
  EXPECT_TRUE(d.UseVariableStep);
  EXPECT_EQ(d.VariableStep, 50);
  d.UseVariableStep = false;
  EXPECT_EQ(Unloaded(d, VARIABLE_STEP_INDEX), "0");
}

TEST_F(OptionsDataTest, InfiltrationDefaultsFollowOnlyANewModel) {
  // InfilDefaults is set to the HORTON set first, so the checks can tell whether Apply replaced
  // it.
  InfilDefaults = InfilDefaultsFor("HORTON");
  TOptionsData d = Loaded();
  // There and back in one visit changes nothing.
  d.Infiltration = 1;
  d.Infiltration = 0;
  EXPECT_FALSE(ApplyOptionsData(History, d));
  EXPECT_EQ(InfilDefaults, InfilDefaultsFor("HORTON"));

  d.Infiltration = 1;
  // Index 1 is stored as "GREEN_AMPT". The same edit replaces InfilDefaults with that model's set
  // and updates the options' default property. Undo restores all three.
  ASSERT_TRUE(ApplyOptionsData(History, d));
  EXPECT_EQ(Project.Options.Props[INFILTRATION_INDEX], "GREEN_AMPT");
  EXPECT_EQ(InfilDefaults, InfilDefaultsFor("GREEN_AMPT"));
  EXPECT_EQ(Project.DefProps[ocOptions].Values[INFILTRATION_INDEX], "GREEN_AMPT");
  History.Undo();
  EXPECT_EQ(Project.Options.Props[INFILTRATION_INDEX], "HORTON");
  EXPECT_EQ(InfilDefaults, InfilDefaultsFor("HORTON"));
  EXPECT_EQ(Project.DefProps[ocOptions].Values[INFILTRATION_INDEX], "HORTON");
}

// Several changes, including a new interface-file line, apply as one history step titled "Opciones
// de Simulación". Routing index 2 is stored as "DYNWAVE", and "12:00" is stored as "12:00:00". The
// default property follows the routing model. The interface lines are copied into
// Project.IfaceFiles and reach the saved text. Undo restores the options, the "KINWAVE" default
// and the empty list, and clears ProjectChanged. Redo reapplies the whole step.
TEST_F(OptionsDataTest, OneUndoableEditOfOptionsAndInterfaceFiles) {
  const TOptions before = Project.Options;
  TOptionsData d = Loaded();
  d.Routing = 2;
  d.EndTime = "12:00";
  d.IfaceFiles.push_back("SAVE HOTSTART \"/tmp/fin.hsf\"");
  ASSERT_TRUE(ApplyOptionsData(History, d));
  EXPECT_EQ(History.Count(), 1);
  EXPECT_EQ(History.UndoText(), "Opciones de Simulación");
  EXPECT_TRUE(ProjectChanged);
  EXPECT_EQ(Project.Options.Props[ROUTING_MODEL_INDEX], "DYNWAVE");
  EXPECT_EQ(Project.Options.Props[END_TIME_INDEX], "12:00:00");
  EXPECT_EQ(Project.DefProps[ocOptions].Values[ROUTING_MODEL_INDEX], "DYNWAVE");
  ASSERT_EQ(Project.IfaceFiles.size(), 1u);
  EXPECT_NE(SavedText(Project).find("HOTSTART"), std::string::npos);

  History.Undo();
  EXPECT_EQ(Project.Options.Props, before.Props);
  EXPECT_EQ(Project.DefProps[ocOptions].Values[ROUTING_MODEL_INDEX], "KINWAVE");
  EXPECT_TRUE(Project.IfaceFiles.empty());
  EXPECT_FALSE(ProjectChanged);
  History.Redo();
  EXPECT_EQ(Project.Options.Props[END_TIME_INDEX], "12:00:00");
}

TEST_F(OptionsDataTest, UnitSystemFollowsTheFlowUnitsThroughUndo) {
  // The flow units are not on the dialog, but the state they give the
  // program follows the options it puts back.
  Project.Options.Props[FLOW_UNITS_INDEX] = "CFS";
  // ApplyFlowUnits sets MeasurementSystem from the flow units, so "CFS" gives US.
  ApplyFlowUnits(Project);
  ASSERT_EQ(MeasurementSystem, US);
  TOptionsData d = Loaded();
  // A real change to the dialog data, so that Apply returns true and records a step of its own.
  d.AllowPonding = true;
  {
    // A separate committed edit switches the flow units to "LPS". The check after the block shows
    // that this commit alone moves MeasurementSystem to SI.
    TEditTransaction tx(History, "Unidades");
    tx.Keep(Project.Options);
    Project.Options.Props[FLOW_UNITS_INDEX] = "LPS";
    tx.Commit();
  }
  EXPECT_EQ(MeasurementSystem, SI);
  // The data were loaded while the units were "CFS". Apply still leaves "LPS" in place, both in
  // the options and in their default property.
  ASSERT_TRUE(ApplyOptionsData(History, d));
  EXPECT_EQ(Project.Options.Props[FLOW_UNITS_INDEX], "LPS");
  EXPECT_EQ(Project.DefProps[ocOptions].Values[FLOW_UNITS_INDEX], "LPS");
  // Undoing both steps, the options edit first and then the unit change, brings MeasurementSystem
  // back to US.
  History.Undo();
  History.Undo();
  EXPECT_EQ(MeasurementSystem, US);
}

// Keywords are read in any letter case. A quoted file name keeps its spaces, and an unknown kind
// such as "CUALQUIERA" reads as IFACE_RAINFALL. Parsing "USE RAINFALL", which has no file name,
// writes back as SAVE RAINFALL "".
TEST(InterfaceFiles, LinesAndTheirChecks) {
  EXPECT_EQ(IfaceLine(ParseIfaceLine("USE RAINFALL")), "SAVE RAINFALL \"\"");
  TIfaceFile f = ParseIfaceLine("use inflows \"/datos/mis aportes.txt\"");
  EXPECT_FALSE(f.Save);
  EXPECT_EQ(f.Kind, IFACE_INFLOWS);
  EXPECT_EQ(f.FileName, "/datos/mis aportes.txt");
  EXPECT_EQ(IfaceLine(f), "USE INFLOWS \"/datos/mis aportes.txt\"");
  f = ParseIfaceLine("SAVE CUALQUIERA x.txt");
  EXPECT_TRUE(f.Save);
  EXPECT_EQ(f.Kind, IFACE_RAINFALL);
  EXPECT_EQ(ForcedIfaceAction(IFACE_INFLOWS), 0);
  EXPECT_EQ(ForcedIfaceAction(IFACE_OUTFLOWS), 1);
  EXPECT_EQ(ForcedIfaceAction(IFACE_HOTSTART), -1);

  const std::string folder = ScratchFolder();
  // The file is deleted first so that the "no existe" result does not depend on an earlier run.
  DeleteFileIfExists(folder + "lluvia.rff");
  // A name of only blanks is refused. A relative name is looked up in folder. A USE file must
  // exist there, while a SAVE file need not.
  EXPECT_EQ(CheckIfaceFile({false, IFACE_RAINFALL, "  "}, folder), "Debe introducirse una ruta y nombre de archivo válido.");
  EXPECT_EQ(CheckIfaceFile({false, IFACE_RAINFALL, "lluvia.rff"}, folder), "lluvia.rff no existe.");
  EXPECT_EQ(CheckIfaceFile({true, IFACE_RAINFALL, "lluvia.rff"}, folder), "");
  // Writing one byte creates the file, after which the same USE entry passes.
  std::ofstream(folder + "lluvia.rff") << "x";
  EXPECT_EQ(CheckIfaceFile({false, IFACE_RAINFALL, "lluvia.rff"}, folder), "");
}
