// The project defaults dialog: its pages, the blank rule, the flow unit
// that switches the unit system until Cancel, and the rows without dialog.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>

#include "Recorder.h"
#include "editing/Ddefault.h"
#include "editing/PropEdit.h"
#include "model/Uglobals.h"
#include "model/Uproject.h"

using namespace nimb;

namespace {

struct DefaultsFormTest : ::testing::Test {
  // The form is shown because the edit box must be visible before Type can use it.
  void SetUp() override {
    ResetGlobals();
    project.InitFixedPages();
    form.LoadData(LoadDefaults(project));
    form.show();
  }
  // Selects the value column; Enter opens the edit box. Select-all and Backspace then empty the
  // box, so an empty text stores a blank.
  void Type(int row, const QString& text) {
    TPropEdit& grid = *form.Grid();
    grid.Grid()->setCurrentCell(row, 1);
    QTest::keyClick(grid.Grid(), Qt::Key_Return);
    ASSERT_TRUE(grid.EditBox() && grid.EditBox()->isVisible());
    grid.EditBox()->selectAll();
    QTest::keyClick(grid.EditBox(), Qt::Key_Backspace);
    QTest::keyClicks(grid.EditBox(), text);
    QTest::keyClick(grid.EditBox(), Qt::Key_Return);
  }
  test::TRecorder recorder;
  TProject project;
  TDefaultsForm form;
};

}  // namespace

TEST_F(DefaultsFormTest, PagesKeepTheirValuesAndReportAChange) {
  EXPECT_EQ(form.Grid()->ColHeading1(), QStringLiteral("Objeto"));
  // The first page takes the prefix "N-" in row 2.
  Type(2, QStringLiteral("N-"));
  EXPECT_TRUE(form.Modified());
  // Ctrl+Tab moves to the next page.
  QTest::keyClick(&form, Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(form.Tabs()->currentIndex(), DEFAULTS_SUBCATCH_PAGE);
  EXPECT_EQ(form.Grid()->ColHeading2(), QStringLiteral("Valor predeterminado"));
  Type(0, QStringLiteral("8"));
  form.Tabs()->setCurrentIndex(DEFAULTS_ID_PAGE);
  // A value typed on one page is still there after coming back to it.
  EXPECT_EQ(form.Grid()->GetProp(2), "N-");
  form.accept();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(form.Data().Values[DEFAULTS_ID_PAGE][2], "N-");
  EXPECT_EQ(form.Data().Values[DEFAULTS_SUBCATCH_PAGE][0], "8");
  // Saving for new projects stays off unless the user asks for it.
  EXPECT_FALSE(form.SaveForNewProjects());
}

TEST_F(DefaultsFormTest, BlankValueIsRefusedOutsideThePrefixes) {
  form.Tabs()->setCurrentIndex(DEFAULTS_NODE_LINK_PAGE);
  std::string before = form.Grid()->GetProp(DEF_CONDUIT_LENGTH_ROW);
  // Conduit length may not be blank; the old value stays.
  Type(DEF_CONDUIT_LENGTH_ROW, QString());
  EXPECT_EQ(recorder.LastText(), "Este campo no puede dejarse en blanco.");
  EXPECT_EQ(form.Grid()->GetProp(DEF_CONDUIT_LENGTH_ROW), before);
  form.Tabs()->setCurrentIndex(DEFAULTS_ID_PAGE);
  // The ID page accepts a blank.
  Type(0, QString());
  EXPECT_EQ(form.Grid()->GetProp(0), "");
}

TEST_F(DefaultsFormTest, FlowUnitSwitchesTheUnitSystemUntilCancel) {
  ASSERT_EQ(MeasurementSystem, SI);
  form.Tabs()->setCurrentIndex(DEFAULTS_NODE_LINK_PAGE);
  std::string units = "CFS";
  bool valid = true;
  std::string message;
  // Called directly: choosing CFS switches the system to US at once, before any accept, and reject
  // switches it back to SI.
  form.Grid()->OnValidate(DEF_FLOW_UNITS_ROW, units, message, valid);
  EXPECT_TRUE(valid);
  EXPECT_EQ(MeasurementSystem, US);
  form.reject();
  EXPECT_EQ(MeasurementSystem, SI);
}
