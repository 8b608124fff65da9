// The pollutant, land use, initial buildup and subcatchment land use
// dialogs: each loads a copy, checks with its own messages and gives back
// what it edited without touching the project.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QTabBar>

#include "Recorder.h"
#include "dialogs/Dlanduse.h"
#include "dialogs/Dloads.h"
#include "dialogs/Dpollut.h"
#include "dialogs/Dsubland.h"
#include "editing/PropEdit.h"
#include "model/Uglobals.h"
#include "model/Uproject.h"
#include "test_graph_screenshot.h"
#include "test_propgridtyping.h"

using namespace nimb;
using nimb::test::Screenshot;
using nimb::test::TypeRow;

namespace {

// The project has two pollutants, TSS and Plomo, and two land uses. Residencial carries a nonpoint
// source for TSS only, and Comercial has none.
struct QualDialogTest : ::testing::Test {
  void SetUp() override {
    ResetGlobals();
    TPollutant& tss = project.AddDataObject<TPollutant>(ocPollutant, "TSS");
    tss.Props = {"MG/L", "0.0", "0.0", "0.0", "0.0", "0.0", "NO", "", ""};
    TPollutant& lead = project.AddDataObject<TPollutant>(ocPollutant, "Plomo");
    lead.Props = {"UG/L", "0.5", "0.0", "0.0", "2.0", "0.1", "NO", "TSS", "0.2"};
    TLanduse& residential = project.AddDataObject<TLanduse>(ocLanduse, "Residencial");
    residential.Props = {"7", "0.6", "1", "Viviendas unifamiliares"};
    // Only TSS gets a source record, so the dialogs have to supply one for Plomo.
    auto source = std::make_unique<TNonpointSource>();
    source->Props = {"SAT", "40", "0", "2", "AREA", "EXP", "0.1", "1.5", "70", "0"};
    residential.Sources.Add("TSS", std::move(source));
    project.AddDataObject<TLanduse>(ocLanduse, "Comercial");
  }
  test::TRecorder recorder;
  TProject project;
};

}  // namespace

// Loading Plomo and accepting without edits should leave Modified clear and give back exactly the
// same properties.
TEST_F(QualDialogTest, PollutantRoundTripChangesNothing) {
  TPollutantForm form(project);
  const TPollutant& lead = *project.ObjectAt<TPollutant>(ocPollutant, 1);
  form.LoadData(1, "Plomo", lead);
  form.show();
  Screenshot(form, "pollutant_dialog.png");
  form.accept();
  ASSERT_EQ(form.result(), QDialog::Accepted);
  EXPECT_FALSE(form.Modified());
  EXPECT_EQ(form.Name(), "Plomo");
  TPollutant copy;
  form.UnloadData(copy);
  EXPECT_EQ(copy.Props, lead.Props);
}

// For a new pollutant, a blank in row 2 is refused with a message and "0.0" kept, but row 9 may be
// left blank. A blank name is refused, and "tss" is refused as a duplicate of "TSS" even though
// only the case differs. "Zinc" is accepted.
TEST_F(QualDialogTest, PollutantRefusesBlankConcentrationsAndBadNames) {
  TPollutantForm form(project);
  form.LoadData(-1, "", TPollutant{});
  form.show();
  EXPECT_EQ(form.Grid()->GetProp(2), "0.0");  // the dialog's own new values
  TypeRow(*form.Grid(), 2, QString());
  EXPECT_EQ(recorder.LastText(), "Este campo de datos no puede dejarse en blanco.");
  EXPECT_EQ(form.Grid()->GetProp(2), "0.0");
  TypeRow(*form.Grid(), 9, QStringLiteral("0.5"));
  // Row 9 takes a value and then a blank, and the blank stays. It comes back as Props[8], since
  // row 0 holds the name.
  TypeRow(*form.Grid(), 9, QString());
  EXPECT_EQ(form.Grid()->GetProp(9), "");
  form.accept();
  EXPECT_EQ(recorder.LastText(), "Nombre de contaminante no válido.");
  TypeRow(*form.Grid(), 0, QStringLiteral("tss"));
  form.accept();
  EXPECT_EQ(recorder.LastText(), "Nombre de contaminante duplicado.");
  EXPECT_NE(form.result(), QDialog::Accepted);
  TypeRow(*form.Grid(), 0, QStringLiteral("Zinc"));
  form.accept();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_TRUE(form.Modified());
  TPollutant zinc;
  form.UnloadData(zinc);
  EXPECT_EQ(zinc.Props[1], "0.0");
  EXPECT_EQ(zinc.Props[8], "");
}

// The buildup page shows TSS's "SAT" function. The washoff page for Plomo shows "EMC", because
// Plomo has no source record. Unloading gives the TSS source unchanged plus a new Plomo source
// whose Props[5] is "EMC".
TEST_F(QualDialogTest, LanduseRoundTripKeepsEveryValue) {
  TLanduseForm form(project);
  form.LoadData(0);
  form.show();
  Screenshot(form, "landuse_general.png");
  form.ShowPage(TLanduseForm::BUILDUP_PAGE);
  EXPECT_EQ(form.Grid()->GetProp(0), "SAT");
  Screenshot(form, "landuse_buildup.png");
  form.ShowPage(TLanduseForm::WASHOFF_PAGE);
  // Pollutant index 1 is Plomo, following the project's pollutant order.
  form.ShowPollutant(1);
  EXPECT_EQ(form.Grid()->GetProp(0), "EMC");  // Plomo has no set of its own
  form.accept();
  ASSERT_EQ(form.result(), QDialog::Accepted);
  EXPECT_FALSE(form.Modified());
  TLanduse copy;
  form.UnloadData(copy);
  const TLanduse& original = *project.ObjectAt<TLanduse>(ocLanduse, 0);
  EXPECT_EQ(copy.Props, original.Props);
  ASSERT_EQ(copy.Sources.Count(), 2);
  EXPECT_EQ(copy.Sources.ObjectAs<TNonpointSource>(0)->Props,
            original.Sources.ObjectAs<TNonpointSource>(0)->Props);
  EXPECT_EQ(copy.Sources.ObjectAs<TNonpointSource>(1)->Props[5], "EMC");
}

// Edits on the general page and on both pages for Plomo must survive tab changes. The unloaded
// Plomo source should carry buildup "25" and washoff "0.3" over a buildup function of "NINGUNO",
// and TSS should get "0.0".
TEST_F(QualDialogTest, LanduseEditsOfEachPageAndPollutantAreKept) {
  TLanduseForm form(project);
  form.LoadData(-1);
  form.show();
  TypeRow(*form.Grid(), LANDUSE_NAME_ROW, QStringLiteral("Industrial"));
  form.Tabs()->setCurrentIndex(TLanduseForm::BUILDUP_PAGE);
  form.ShowPollutant(1);
  TypeRow(*form.Grid(), 1, QStringLiteral("25"));
  form.Tabs()->setCurrentIndex(TLanduseForm::WASHOFF_PAGE);
  TypeRow(*form.Grid(), 1, QStringLiteral("0.3"));
  form.Tabs()->setCurrentIndex(TLanduseForm::GENERAL_PAGE);
  EXPECT_EQ(form.Grid()->GetProp(LANDUSE_NAME_ROW), "Industrial");
  form.accept();
  ASSERT_EQ(form.result(), QDialog::Accepted);
  EXPECT_TRUE(form.Modified());
  EXPECT_EQ(form.Name(), "Industrial");
  TLanduse landuse;
  form.UnloadData(landuse);
  ASSERT_EQ(landuse.Sources.Count(), 2);
  const auto* lead = landuse.Sources.ObjectAs<TNonpointSource>(1);
  EXPECT_EQ(landuse.Sources.Text(1), "Plomo");
  EXPECT_EQ(lead->Props[1], "25");
  EXPECT_EQ(lead->Props[6], "0.3");
  EXPECT_EQ(lead->Props[0], "NINGUNO");
  EXPECT_EQ(landuse.Sources.ObjectAs<TNonpointSource>(0)->Props[1], "0.0");
}

// A blank name is refused. "RESIDENCIAL" is refused as a duplicate of another land use, and the
// dialog returns to the general page where the name is edited.
TEST_F(QualDialogTest, LanduseNameChecks) {
  TLanduseForm form(project);
  form.LoadData(1);
  form.show();
  TypeRow(*form.Grid(), LANDUSE_NAME_ROW, QString());
  form.accept();
  EXPECT_EQ(recorder.LastText(), "Nombre de uso del suelo no válido.");
  TypeRow(*form.Grid(), LANDUSE_NAME_ROW, QStringLiteral("RESIDENCIAL"));
  form.ShowPage(TLanduseForm::WASHOFF_PAGE);
  form.accept();
  EXPECT_EQ(recorder.LastText(), "Ya existe un uso del suelo con el mismo nombre.");
  EXPECT_EQ(form.Tabs()->currentIndex(), TLanduseForm::GENERAL_PAGE);
  EXPECT_NE(form.result(), QDialog::Accepted);
}

// With no pollutants, the buildup page shows a note instead of the grid, and the accepted land use
// has no sources.
TEST_F(QualDialogTest, LanduseWithoutPollutantsShowsTheNoteAndHasNoSources) {
  TProject empty;
  TLanduseForm form(empty);
  form.LoadData(-1);
  form.show();
  TypeRow(*form.Grid(), LANDUSE_NAME_ROW, QStringLiteral("Parque"));
  form.ShowPage(TLanduseForm::BUILDUP_PAGE);
  EXPECT_TRUE(form.NoPollutantsLabel()->isVisible());
  EXPECT_FALSE(form.Grid()->isVisible());
  form.accept();
  ASSERT_EQ(form.result(), QDialog::Accepted);
  TLanduse landuse;
  form.UnloadData(landuse);
  EXPECT_EQ(landuse.Sources.Count(), 0);
}

// Rows follow the project's land-use order: Residencial first, then Comercial. A share of 42 on
// row 1 is refused with the total message and 41 is accepted. The shares come back as name=percent
// pairs.
TEST_F(QualDialogTest, SubcatchmentShares) {
  TSubLandUsesForm form(project);
  form.LoadData({"Comercial=30"});
  form.show();
  EXPECT_EQ(form.Grid()->GetProp(1), "30");
  TypeRow(*form.Grid(), 0, QStringLiteral("60"));
  TypeRow(*form.Grid(), 1, QStringLiteral("42"));
  form.accept();
  EXPECT_EQ(recorder.LastText(), "El porcentaje total excede del 100%.");
  EXPECT_NE(form.result(), QDialog::Accepted);
  TypeRow(*form.Grid(), 1, QStringLiteral("41"));
  Screenshot(form, "subcatch_landuses.png");
  form.accept();
  ASSERT_EQ(form.result(), QDialog::Accepted);
  TStringList coverages;
  EXPECT_EQ(form.UnloadData(coverages), 2);
  EXPECT_EQ(coverages, (TStringList{"Residencial=60", "Comercial=41"}));
}

// The hint names the subcatchment and the value column shows the unit. Entries of zero are dropped
// when unloading. UnloadData replaces the list and returns how many entries it wrote.
TEST_F(QualDialogTest, InitialBuildupStoresOnlyPositiveNumbers) {
  TInitLoadingsForm form(project);
  form.LoadData("SubNorte", {"Plomo=1.5"});
  form.show();
  EXPECT_EQ(form.HintPanel()->text(),
            QStringLiteral("Introduzca la acumulación inicial de contaminantes en la cuenca SubNorte"));
  EXPECT_EQ(form.Grid()->ColHeading2(), QStringLiteral("Acumulación inicial (kg/ha)"));
  Screenshot(form, "initial_buildup.png");
  // Row 0 is TSS; setting it to 0 leaves only Plomo=1.5 to unload.
  TypeRow(*form.Grid(), 0, QStringLiteral("0"));
  // The "old=1" entry shows that UnloadData replaces the list rather than adding to it.
  TStringList loadings = {"old=1"};
  EXPECT_EQ(form.UnloadData(loadings), 1);
  EXPECT_EQ(loadings, (TStringList{"Plomo=1.5"}));
  TypeRow(*form.Grid(), 1, QStringLiteral("0"));
  form.accept();
  ASSERT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(form.UnloadData(loadings), 0);
  EXPECT_TRUE(loadings.empty());
}
