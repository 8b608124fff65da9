/*
 * Tests the profile plot options dialog. LoadSettings gives it a settings copy and the data's
 * vertical range, and Settings returns the edited copy after accept. A wrong vertical scale leaves
 * the dialog rejected with an error. TColorPick answers the pick dialogs, so the colour choice
 * needs no user. The fixture resets the global graph and profile options before and after each
 * test, because StoreProfileDefaults writes them.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include "Recorder.h"
#include "results/Dproplot.h"
#include "results/Ugraph.h"
#include "shell/Upickdlg.h"

using namespace nimb;

namespace {

// Answers pick requests at once. Every font request gets 14-point italic serif, every colour
// request gets Color, and every text request is cancelled.
struct TColorPick : TPickDialogs {
  QColor Color;
  bool ChooseFont(QWidget*, QFont& font) override {
    font = QFont(QStringLiteral("DejaVu Serif"), 14);
    font.setItalic(true);
    return true;
  }
  bool ChooseColor(QWidget*, QColor& color) override {
    color = Color;
    return true;
  }
  bool InputText(QWidget*, const QString&, const QString&, QString&) override { return false; }
};

struct ProfileOptionsDialogTest : ::testing::Test {
  void SetUp() override {
    ResetGraphOptions();
    ResetProfileOptions();
    // Registered before any dialog call; TearDown unregisters it.
    SetPickDialogs(&picks);
    settings.Graph = GraphOptions;
    settings.Profile = ProfileOptions;
    settings.Title = "Perfil";
    settings.XAxisTitle = "Distancia (m)";
    settings.YAxisTitle = "Cota (m)";
    settings.YMin = 100;
    settings.YMax = 120;
    settings.YStep = 5;
    // 101.25 and 118.5 are the data's lowest and highest values. The dialog shows them in brackets
    // with two decimals.
    dialog.LoadSettings(settings, 101.25, 118.5);
  }
  void TearDown() override {
    SetPickDialogs(nullptr);
    ResetGraphOptions();
    ResetProfileOptions();
  }
  test::TRecorder recorder;
  TColorPick picks;
  TProfilePlotSettings settings;
  TProfilePlotOptionsForm dialog;
};

}  // namespace

TEST_F(ProfileOptionsDialogTest, ShowsTheWindowsSettingsAndTheDataRange) {
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Opciones del Perfil"));
  EXPECT_EQ(dialog.TitleBox()->text(), QStringLiteral("Perfil"));
  EXPECT_EQ(dialog.MinimumBox()->text(), QStringLiteral("100.00"));
  EXPECT_EQ(dialog.DataMinimumLabel()->text(), QStringLiteral("(101.25)"));
  EXPECT_EQ(dialog.DataMaximumLabel()->text(), QStringLiteral("(118.50)"));
  EXPECT_TRUE(dialog.LabelsOnAxisBox()->isChecked());
  EXPECT_FALSE(dialog.LabelsOnPlotBox()->isChecked());
  EXPECT_EQ(dialog.ArrowLengthBox()->value(), 10);
  EXPECT_EQ(dialog.LabelSizeBox()->value(), 8);
}

TEST_F(ProfileOptionsDialogTest, EditedSettingsComeBackAndMayBecomeTheDefaults) {
  picks.Color = QColor(10, 20, 200);
  // The test expects the colour picked here to come back as WaterColor.
  dialog.ChooseColor(3);
  dialog.ConduitsOnlyBox()->setChecked(true);
  dialog.YAxisBox()->setText(QStringLiteral("Elevación"));
  dialog.HorizontalGridBox()->setChecked(false);
  dialog.LabelsOnPlotBox()->setChecked(true);
  dialog.ArrowLengthBox()->setValue(30);
  dialog.MaximumBox()->setText(QStringLiteral("125"));
  dialog.DefaultBox()->setChecked(true);
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  TProfilePlotSettings s = dialog.Settings();
  EXPECT_EQ(s.Profile.WaterColor, CodeFromColor(QColor(10, 20, 200)));
  EXPECT_EQ(ColorFromCode(s.Profile.WaterColor), QColor(10, 20, 200));
  EXPECT_TRUE(s.ConduitsOnly);
  EXPECT_EQ(s.YAxisTitle, "Elevación");
  // Unchecking the horizontal grid box gives YAxisGrid 0, while XAxisGrid keeps 2.
  EXPECT_EQ(s.Graph.YAxisGrid, 0);
  EXPECT_EQ(s.Graph.XAxisGrid, 2);
  EXPECT_TRUE(s.Profile.LabelsOnPlot);
  EXPECT_EQ(s.Profile.LabelsArrowLength, 30);
  EXPECT_DOUBLE_EQ(s.YMax, 125);
  EXPECT_TRUE(dialog.MakeDefault());

  // The global options change only here, through StoreProfileDefaults, with the accepted settings.
  StoreProfileDefaults(s);
  EXPECT_EQ(ProfileOptions.WaterColor, s.Profile.WaterColor);
  EXPECT_EQ(ProfileOptions.LabelsArrowLength, 30);
  EXPECT_EQ(GraphOptions.YAxisGrid, 0);
}

TEST_F(ProfileOptionsDialogTest, AWrongVerticalScaleKeepsTheDialogOpen) {
  // A maximum of 90 is below the minimum of 100; the others are blank and non-numeric. Each should
  // be refused with an error. The result is reset before every try, so an accept that wrongly
  // passed would show up.
  for (const char* max : {"90", "", "abc"}) {
    dialog.setResult(QDialog::Rejected);
    dialog.MaximumBox()->setText(QString::fromLatin1(max));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Rejected) << max;
    EXPECT_EQ(recorder.Messages.back().Kind, TMsgKind::mtError) << max;
  }
  dialog.MaximumBox()->setText(QStringLiteral("130"));
  // A valid maximum with a step of 0 is refused as well.
  dialog.IncrementBox()->setText(QStringLiteral("0"));
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
}
