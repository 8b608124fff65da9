// The aquifer, groundwater, infiltration, snow pack, unit hydrograph,
// climatology and control rule dialogs: load, checks and what they give
// back.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>

#include "Recorder.h"
#include "dialogs/Daquifer.h"
#include "dialogs/Dclimate.h"
#include "dialogs/Dcontrol.h"
#include "dialogs/Dgwater.h"
#include "dialogs/Dinfil.h"
#include "dialogs/Dsnow.h"
#include "dialogs/Dunithyd.h"
#include "dialogs/GridEdit.h"
#include "editing/PropEdit.h"
#include "editing/Uhydrodata.h"
#include "model/Uglobals.h"
#include "model/Uproject.h"
#include "model/Urecords.h"
#include "test_graph_screenshot.h"
#include "test_propgridtyping.h"

using namespace nimb;
using nimb::test::Screenshot;
using nimb::test::TypeRow;

namespace {

struct HydroDialogTest : ::testing::Test {
  void SetUp() override {
    ResetGlobals();
    TAquifer& aquifer = project.AddDataObject<TAquifer>(ocAquifer, "Acuifero1");
    aquifer.Props = {"0.46", "0.13", "0.23", "5", "10", "15", "0.35", "14", "0.002", "0", "3.5", "0.25"};
    project.AddDataObject<TAquifer>(ocAquifer, "Acuifero2");
    project.AddRaingage("Pluvio1");
    project.AddDataObject<TSnowpack>(ocSnowpack, "Nieve1");
    THydrograph& uh = project.AddDataObject<THydrograph>(ocUnitHydrograph, "UH1");
    uh.RainGage = "Pluvio1";
    uh.UhParams[4] = {{{"0.05", "1", "2"}, {"0.1", "3", "4"}, {"0.02", "10", "5"}}};
    uh.IaParams[4][0] = {"0.5", "0.1", "0"};
    uh.IaParams[2][0] = {"0.3", "0.1", "0"};
  }
  test::TRecorder recorder;
  TProject project;
};

}  // namespace

TEST_F(HydroDialogTest, AquiferRoundTripAndChecks) {
  TAquiferForm form(project);
  const TAquifer& aquifer = *project.ObjectAt<TAquifer>(ocAquifer, 0);
  form.LoadData(0, "Acuifero1", aquifer);
  form.show();
  Screenshot(form, "aquifer_dialog.png");
  EXPECT_EQ(form.Grid()->HeaderSplit(), 60);
  TypeRow(*form.Grid(), 4, QString());
  EXPECT_EQ(recorder.LastText(), "Este campo no se puede dejar en blanco.");
  EXPECT_EQ(form.Grid()->GetProp(4), "5");
  form.accept();
  ASSERT_EQ(form.result(), QDialog::Accepted);
  TAquifer copy;
  form.UnloadData(copy);
  EXPECT_EQ(copy.Props, aquifer.Props);

  TAquiferForm other(project);
  other.LoadData(-1, "", TAquifer{});
  other.show();
  EXPECT_EQ(other.Grid()->GetProp(1), "0.5");
  other.accept();
  EXPECT_EQ(recorder.LastText(), "Nombre de acuífero no válido.");
  TypeRow(*other.Grid(), 0, QStringLiteral("ACUIFERO2"));
  other.accept();
  EXPECT_EQ(recorder.LastText(), "Nombre de acuífero duplicado.");
  EXPECT_NE(other.result(), QDialog::Accepted);
}

// A groundwater record loads from five values and always unloads as ten, with the missing ones
// filled, so params[5] reads "0". Blanking the aquifer row makes UnloadData return an empty list.
// A group load instead starts every row at "*" under a group title.
TEST_F(HydroDialogTest, GroundwaterOffersTheAquifersAndABlankOneRemovesAll) {
  TGroundWaterForm form(project);
  form.LoadData({"Acuifero1", "Pozo1", "110", "0.1", "1.5"});
  form.show();
  Screenshot(form, "groundwater_dialog.png");
  EXPECT_EQ(form.Grid()->GetProp(5), "0");
  // The hint panel follows the current cell: selecting row 0, column 1 shows the aquifer name's
  // hint.
  form.Grid()->Grid()->setCurrentCell(0, 1);
  EXPECT_EQ(form.HintPanel()->text().left(20), QStringLiteral("Nombre del acuífero "));
  TStringList params = form.UnloadData();
  ASSERT_EQ(params.size(), 10u);
  EXPECT_EQ(params[1], "Pozo1");
  EXPECT_EQ(params[5], "0");
  TypeRow(*form.Grid(), GW_AQUIFER_ROW, QString());
  form.accept();
  ASSERT_EQ(form.result(), QDialog::Accepted);
  EXPECT_TRUE(form.Modified());
  EXPECT_TRUE(form.UnloadData().empty());

  TGroundWaterForm group(project);
  group.LoadGroup();
  EXPECT_EQ(group.windowTitle(), QStringLiteral("Group Groundwater Editor"));
  EXPECT_EQ(group.Values(), std::vector<std::string>(GW_ROWS, "*"));
  EXPECT_TRUE(group.HintPanel()->text().startsWith(QStringLiteral("Edit only the properties")));
}

// Horton parameters load with the model box locked, and a blank entry in a number row is not kept.
// With LoadData(params, true) the model box is enabled, and choosing another model changes the
// rows. UnloadData always pads the list back to six entries with blanks.
TEST_F(HydroDialogTest, InfiltrationModelsAndBlankParameters) {
  TInfilForm form;
  form.SetModel("horton");
  std::vector<std::string> params = {"75", "10", "4", "7", "0", ""};
  form.LoadData(params, false);
  form.show();
  Screenshot(form, "infiltration_dialog.png");
  EXPECT_FALSE(form.ModelBox()->isEnabled());
  // Six parameters go in, but the trailing blank one is not shown, so the grid holds five values.
  EXPECT_EQ(form.Values().size(), 5u);
  // Row 1 holds "10", and blanking it is not kept, since the unloaded list still has "10" in
  // second place.
  TypeRow(*form.Grid(), 1, QString());
  TypeRow(*form.Grid(), 0, QStringLiteral("80"));
  form.accept();
  ASSERT_EQ(form.result(), QDialog::Accepted);
  EXPECT_TRUE(form.Modified());
  form.UnloadData(params);
  EXPECT_EQ(params, (std::vector<std::string>{"80", "10", "4", "7", "0", ""}));

  TInfilForm defaults;
  // The model name is matched whatever its case: "HORTON" selects the same model as "horton".
  defaults.SetModel("HORTON");
  defaults.LoadData(params, true);
  defaults.show();
  ASSERT_TRUE(defaults.ModelBox()->isEnabled());
  defaults.ModelBox()->setCurrentIndex(2);
  // setCurrentIndex alone does not emit QComboBox::activated, which Qt only sends for a user's
  // choice. The signal is raised by hand so the form swaps its parameter rows.
  emit defaults.ModelBox()->activated(2);
  EXPECT_EQ(defaults.Values(), (std::vector<std::string>{"80", "0.5", "7"}));
  EXPECT_EQ(defaults.Model(), "CURVE_NUMBER");
  defaults.accept();
  defaults.UnloadData(params);
  // Curve number shows three values, and the unloaded list is padded with blanks to six: {"80",
  // "0.5", "7", "", "", ""}.
  EXPECT_EQ(params, (std::vector<std::string>{"80", "0.5", "7", "", "", ""}));
}

// Snow pack properties make a round trip unchanged, apart from the one value noted below. The
// accept checks fail in order: first a negative depth, then the removal fractions, then a
// case-blind duplicate name. Each failure leaves the dialog open with the offending field shown.
TEST_F(HydroDialogTest, SnowpackRoundTripAndChecks) {
  TSnowpackForm form(project);
  TSnowpack pack;
  pack.Props[12] = "0.2";
  pack.Props[29] = "SubNorte";
  form.LoadData(0, "Nieve1", pack);
  form.show();
  Screenshot(form, "snowpack_dialog.png");
  // The last table row is a blank spacer that cannot be selected.
  EXPECT_EQ(form.Table()->Text(SNOW_ROWS - 1, 0), "");
  EXPECT_FALSE(form.Table()->Grid()->item(SNOW_ROWS - 1, 0)->flags() & Qt::ItemIsSelectable);
  form.accept();
  ASSERT_EQ(form.result(), QDialog::Accepted);
  EXPECT_FALSE(form.Modified());
  TSnowpack copy;
  form.UnloadData(copy);
  pack.Props[8] = "0.0";  // the plowable area's depth of full cover
  EXPECT_EQ(copy.Props, pack.Props);

  TSnowpackForm bad(project);
  bad.LoadData(-1, "Nieve2", TSnowpack{});
  bad.show();
  // Cell (4, 2) holds the initial snow depth. When it is refused, the check puts the grid cursor
  // on that cell.
  bad.Table()->SetText(4, 2, "-1");
  bad.accept();
  EXPECT_EQ(recorder.LastText(), "Espesor de nieve inicial no puede ser negativo.");
  EXPECT_EQ(bad.Table()->Grid()->currentRow(), 4);
  EXPECT_EQ(bad.Table()->Grid()->currentColumn(), 2);
  bad.Table()->SetText(4, 2, "0");
  // Removal edits 1 to 3 set to 0.5, 0.3 and 0.3 sum to 1.1 and are refused, and the removal page
  // (index 1) is brought forward. With 0.2 in place of the last 0.3 they sum to 1.0, and the next
  // check reached is the name.
  bad.RemovalEdit(1)->setText(QStringLiteral("0.5"));
  bad.RemovalEdit(2)->setText(QStringLiteral("0.3"));
  bad.RemovalEdit(3)->setText(QStringLiteral("0.3"));
  bad.accept();
  EXPECT_EQ(recorder.LastText(), "Fracciones de retirada de nieve no válida.");
  EXPECT_EQ(bad.Pages()->currentIndex(), 1);
  EXPECT_NE(bad.result(), QDialog::Accepted);
  bad.RemovalEdit(3)->setText(QStringLiteral("0.2"));
  // "nieve1" differs from the existing "Nieve1" only in case and is still a duplicate.
  bad.NameEdit()->setText(QStringLiteral("nieve1"));
  bad.accept();
  EXPECT_EQ(recorder.LastText(), "Nombre de la capa de nieve duplicado.");
  bad.NameEdit()->setText(QStringLiteral("Nieve2"));
  bad.accept();
  EXPECT_EQ(bad.result(), QDialog::Accepted);
}

// The month list marks with "(*)" each month whose hydrograph table holds values. The mark is
// refreshed when the form leaves a month. The accept checks cover a missing name, a case-blind
// duplicate name, and a missing rain gage.
TEST_F(HydroDialogTest, UnitHydrographMonthsAndChecks) {
  TUnitHydForm form(project);
  const THydrograph& uh = *project.ObjectAt<THydrograph>(ocUnitHydrograph, 0);
  form.LoadData(0, "UH1", uh);
  form.show();
  // The form opens on index 4, the month with hydrograph rows in the fixture. Index 2 has only
  // abstractions and so carries no mark.
  EXPECT_EQ(form.MonthBox()->currentIndex(), 4);
  EXPECT_EQ(form.MonthBox()->itemText(4), QStringLiteral("Abril (*)"));
  EXPECT_EQ(form.MonthBox()->itemText(2), QStringLiteral("Febrero"));
  // Row 1 of month 4 is {"0.1", "3", "4"}, so cell (1, 1) reads "3".
  EXPECT_EQ(form.HydrographTable()->Text(1, 1), "3");
  Screenshot(form, "unithyd_dialog.png");
  // Abstractions alone do not mark a month; hydrograph values do.
  form.ShowMonth(7);
  form.AbstractionTable()->SetText(0, 0, "0.4");
  form.ShowMonth(8);
  EXPECT_EQ(form.MonthBox()->itemText(7), QStringLiteral("Julio"));
  // A hydrograph value entered in month 8 marks "Agosto" only after the form switches to another
  // month.
  form.HydrographTable()->SetText(0, 0, "0.2");
  form.ShowMonth(0);
  EXPECT_EQ(form.MonthBox()->itemText(8), QStringLiteral("Agosto (*)"));
  form.accept();
  ASSERT_EQ(form.result(), QDialog::Accepted);
  // The copy starts as UH1, so its months and gage are checked against the loaded ones after
  // UnloadData writes into it.
  THydrograph copy = uh;
  form.UnloadData(copy);
  EXPECT_EQ(copy.UhParams[4], uh.UhParams[4]);
  EXPECT_EQ(copy.IaParams[7][0][0], "0.4");
  EXPECT_EQ(copy.UhParams[8][0][0], "0.2");
  EXPECT_EQ(copy.RainGage, "Pluvio1");

  TUnitHydForm other(project);
  other.LoadData(-1, "", THydrograph{});
  other.show();
  EXPECT_EQ(other.MonthBox()->currentIndex(), 0);
  other.accept();
  EXPECT_EQ(recorder.LastText(), "No se ha definido nombre del hidrograma.");
  other.NameEdit()->setText(QStringLiteral("uh1"));
  other.accept();
  EXPECT_EQ(recorder.LastText(), "El nombre del hidrograma ya existe.");
  other.NameEdit()->setText(QStringLiteral("UH2"));
  other.GageBox()->setEditText(QString());
  other.accept();
  EXPECT_EQ(recorder.LastText(), "No se ha indicado el pluviómetro.");
  EXPECT_NE(other.result(), QDialog::Accepted);
  // Names are limited to 15 characters by the edit itself.
  EXPECT_EQ(other.NameEdit()->maxLength(), 15);
}

// A climatology record with a file temperature source, monthly evaporation, wind speeds and
// snow-melt values passes through the dialog. Nothing is touched, so Modified stays false and
// every field comes back as it went in.
TEST_F(HydroDialogTest, ClimatologyRoundTripChangesNothing) {
  TClimatology climate;
  climate.TempSource = 2;
  climate.TempFile = "/datos/clima.dat";
  climate.TempFileStart = "01/01/2020";
  climate.EvapType = EVAP_MONTHLY;
  for (int m = 0; m < 12; ++m) climate.EvapRates[m] = std::to_string(m + 1);
  climate.WindType = 1;
  climate.WindSpeeds.fill("8");
  climate.SnowMelt = {"34", "0.5", "0.6", "100", "40", "0"};
  TClimatologyForm form(project);
  form.LoadData(climate, TClimatologyForm::EVAPORATION_PAGE);
  form.show();
  Screenshot(form, "climate_evaporation.png");
  for (int page : {TClimatologyForm::TEMPERATURE_PAGE, TClimatologyForm::WIND_PAGE, TClimatologyForm::SNOWMELT_PAGE,
                   TClimatologyForm::DEPLETION_PAGE}) {
    form.Pages()->setCurrentIndex(page);
    // names is indexed by page number. The slot for the evaporation page is blank because that
    // page was shot above, and the loop never visits it.
    static const char* const names[] = {"climate_temperature.png", "", "climate_wind.png", "climate_snowmelt.png",
                                        "climate_depletion.png"};
    Screenshot(form, names[page]);
  }
  // The start date box is ticked because TempFileStart was loaded non-empty.
  EXPECT_TRUE(form.StartDateCheck()->isChecked());
  EXPECT_EQ(form.EvapTableCaption()->text(), QStringLiteral("Evaporación mensual (mm/día)"));
  form.accept();
  EXPECT_FALSE(form.Modified());
  TClimatology copy = climate;
  form.UnloadData(copy);
  EXPECT_EQ(copy.TempFileStart, climate.TempFileStart);
  EXPECT_EQ(copy.EvapRates, climate.EvapRates);
  EXPECT_EQ(copy.PanCoeffs, climate.PanCoeffs);
  EXPECT_EQ(copy.WindSpeeds, climate.WindSpeeds);
  EXPECT_EQ(copy.SnowMelt, climate.SnowMelt);
  EXPECT_EQ(copy.AdcImperv, climate.AdcImperv);
  EXPECT_EQ(copy.EvapType, EVAP_MONTHLY);
  EXPECT_EQ(copy.TempSource, 2);
}

// Each evaporation source shows its own month table and caption. Switching between sources never
// overwrites the stored rates or pan coefficients.
TEST_F(HydroDialogTest, ClimatologyChoices) {
  TClimatology climate;
  climate.EvapRates.fill("0.2");
  climate.PanCoeffs.fill("0.7");
  TClimatologyForm form(project);
  form.LoadData(climate, 0);
  form.show();
  // The month tables show the values of the source chosen.
  form.ChooseEvaporation(EVAP_FILE);
  EXPECT_EQ(form.EvapTableCaption()->text(), QStringLiteral("Coeficientes"));
  // With a file source, table 1 shows the pan coefficients: column 5 reads the 0.7 every month was
  // filled with.
  EXPECT_EQ(form.EvapTable(1)->Text(0, 5), "0.7");
  form.ChooseEvaporation(EVAP_MONTHLY);
  EXPECT_EQ(form.EvapTable(0)->Text(0, 0), "0.2");
  // Computed from temperatures: rates and coefficients stay.
  form.ChooseEvaporation(EVAP_TEMPERATURE);
  // Depletion choice 1 set on stores NaturalAreaDepletionCurve as the pervious-area curve.
  form.SetDepletion(1, true);
  form.TempButton(2)->setChecked(true);
  form.StartDateCheck()->setChecked(true);
  form.accept();
  EXPECT_TRUE(form.Modified());
  TClimatology copy = climate;
  form.UnloadData(copy);
  EXPECT_EQ(copy.EvapType, EVAP_TEMPERATURE);
  EXPECT_EQ(copy.EvapRates, climate.EvapRates);
  EXPECT_EQ(copy.PanCoeffs, climate.PanCoeffs);
  EXPECT_EQ(copy.AdcPerv, NaturalAreaDepletionCurve);
  EXPECT_EQ(copy.TempSource, 2);
  EXPECT_EQ(copy.TempFileStart, "");  // a checked box without a date stores none
}

// The 40 rules take four lines each, 160 lines in all, the last one blank. ShowRule puts the
// cursor on the rule's first line: R30 starts at block (30 − 1) × 4 = 116. The view is then
// scrolled down to it.
TEST_F(HydroDialogTest, ControlRulesScrollToARuleAndDropTrailingBlankLines) {
  std::vector<std::string> lines;
  for (int k = 1; k <= 40; ++k) {
    lines.push_back("RULE R" + std::to_string(k));
    lines.push_back("IF NODE Pozo1 DEPTH > " + std::to_string(k));
    lines.push_back("THEN ORIFICE Or1 SETTING = 0.5");
    lines.push_back("");
  }
  TControlsForm form;
  form.LoadData(lines);
  form.ShowRule("R30");
  form.show();
  Screenshot(form, "controls_dialog.png");
  EXPECT_EQ(form.Memo()->textCursor().blockNumber(), 116);
  EXPECT_GT(form.Memo()->verticalScrollBar()->value(), 0);
  EXPECT_FALSE(form.Modified());
  // appendPlainText adds a new block holding two line breaks, so three blank lines follow the last
  // rule. UnloadData drops all trailing blank lines, including the original final one. That leaves
  // 159 lines, ending with R40's THEN line.
  form.Memo()->appendPlainText(QStringLiteral("\n\n"));
  EXPECT_TRUE(form.Modified());
  std::vector<std::string> back = form.UnloadData();
  ASSERT_EQ(back.size(), lines.size() - 1);
  EXPECT_EQ(back.back(), lines[lines.size() - 2]);
}
