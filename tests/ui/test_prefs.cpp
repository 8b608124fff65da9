// The preferences dialog: what OK stores, the temporary folder's checks,
// the recent-file command and the decimals of each variable.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTabWidget>
#include <filesystem>

#include "Recorder.h"
#include "model/Uglobals.h"
#include "model/Uprefs.h"
#include "model/Uutils.h"
#include "results/Ugraphopts.h"
#include "results/Uviewvars.h"
#include "shell/Dprefs.h"

using namespace nimb;

namespace {

// Each test starts from reset globals, preferences and display decimals, with TempFolder pointing
// at a scratch folder, so values stored by an earlier OK in the same process do not change what a
// new form shows.
struct PrefsTest : ::testing::Test {
  void SetUp() override {
    ResetGlobals();
    ResetPrefs();
    ResetDisplayPrecision();
    TempFolder = test::ScratchFolder();
  }
  // The tests store BoldFonts, AutoSave, TempFolder's neighbours and per-variable decimals through
  // OK, so these are reset again for any test that runs later in the process.
  void TearDown() override {
    ResetPrefs();
    ResetDisplayPrecision();
  }
  // Sets a row's check state directly, the state a click on its box would leave; rows are
  // addressed by the form's pr constants.
  static void Tick(TPreferencesForm& form, int row, bool on) {
    form.Checks()->item(row)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
  }
  // The temporary-folder test reads the shown messages back from it through Messages and Said.
  test::TRecorder recorder;
};

}  // namespace

TEST_F(PrefsTest, RowsShowAndStoreThePreferences) {
  // Set before the form is built, so its rows show these stored values.
  AutoSave = true;
  BoldFonts = true;
  TPreferencesForm form;
  QListWidget* list = form.Checks();
  ASSERT_EQ(list->count(), TPreferencesForm::PREF_ROWS);
  EXPECT_EQ(list->item(0)->text(), QStringLiteral("Fuentes en negrita"));
  EXPECT_EQ(list->item(9)->text(), QStringLiteral("Borrar lista de archivos recientes"));
  EXPECT_EQ(list->item(TPreferencesForm::prBoldFonts)->checkState(), Qt::Checked);
  // Asking before keeping results is the opposite of AutoSave.
  EXPECT_EQ(list->item(TPreferencesForm::prAskToSave)->checkState(), Qt::Unchecked);
  EXPECT_EQ(list->item(TPreferencesForm::prClearRecent)->checkState(), Qt::Unchecked);

  // Only four rows change before OK; Blinking's row is left alone, so it keeps the value
  // ResetPrefs gave it.
  Tick(form, TPreferencesForm::prBoldFonts, false);
  Tick(form, TPreferencesForm::prTabDelimited, true);
  Tick(form, TPreferencesForm::prAskToSave, true);
  Tick(form, TPreferencesForm::prConfirmDelete, false);
  form.accept();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_FALSE(BoldFonts);
  EXPECT_TRUE(form.FontChanged());
  EXPECT_TRUE(TabDelimited);
  EXPECT_FALSE(AutoSave);
  EXPECT_FALSE(ConfirmDelete);
  EXPECT_TRUE(Blinking);
}

TEST_F(PrefsTest, TemporaryFolderIsCheckedAndEndsWithADelimiter) {
  const std::string dir = test::ScratchFolder();
  std::filesystem::create_directories(dir + "temporal");
  // One case per typed text: whether OK closes the dialog, and the TempFolder expected afterwards.
  struct Case {
    std::string typed;
    bool accepted;
    std::string folder;
  } cases[] = {
      {dir + "temporal", true, dir + "temporal/"},
      {"  " + dir + "temporal/  ", true, dir + "temporal/"},
      {dir + "no-existe", false, dir},
  };
  for (const Case& c : cases) {
    // TempFolder is put back before each case so a refused entry can be seen to leave it at dir;
    // the padded entry is trimmed and gets one trailing slash, the same as the bare one.
    TempFolder = dir;
    recorder.Messages.clear();
    TPreferencesForm form;
    form.TempFolderEdit()->setText(QString::fromStdString(c.typed));
    // The second page is shown before OK so a refused entry can be seen to switch the form back to
    // the first page.
    form.Pages()->setCurrentIndex(1);
    form.accept();
    EXPECT_EQ(form.result() == QDialog::Accepted, c.accepted) << c.typed;
    EXPECT_EQ(TempFolder, c.folder) << c.typed;
    if (!c.accepted) {
      EXPECT_TRUE(recorder.Said(dir + "no-existe/ - el directorio no existe."));
      // The box goes back to the folder in force, on the first page.
      EXPECT_EQ(form.TempFolderEdit()->text().toStdString(), dir);
      EXPECT_EQ(form.Pages()->currentIndex(), 0);
    }
  }
  // A blank entry is not refused; TempFolder falls back to the system temporary directory with a
  // trailing delimiter.
  TPreferencesForm empty;
  empty.TempFolderEdit()->setText(QStringLiteral("   "));
  empty.accept();
  EXPECT_EQ(TempFolder, IncludeTrailingDelimiter(TempDirectory()));
}

TEST_F(PrefsTest, ClearingRecentFilesAndDecimalsPerVariable) {
  // Slots 0 and 3 are filled so the check after OK covers more than the first entry.
  RecentFiles[0] = "/a/uno.inp";
  RecentFiles[3] = "/a/dos.inp";
  TPreferencesForm form;
  Tick(form, TPreferencesForm::prClearRecent, true);
  // Nodes: the first variable is shown first; each keeps its own number.
  QComboBox* nodeVars = form.VariableBox(1);
  QSpinBox* nodeDecimals = form.DecimalsBox(1);
  EXPECT_EQ(nodeVars->itemText(0), QStringLiteral("Nivel"));
  EXPECT_EQ(nodeVars->count(), 7);
  EXPECT_EQ(form.VariableBox(0)->count(), 7);
  EXPECT_EQ(form.VariableBox(2)->count(), 6);
  // The spin box edits the decimals of the variable shown in the combo. Switching variables keeps
  // the edited number: Nivel is set to 4, Volumen shows its stored 2 and is set to 0, and going
  // back to Nivel shows 4 again. After OK, combo item 0 is stored as NODES variable 2 and item 2
  // as variable 4.
  nodeDecimals->setValue(4);
  nodeVars->setCurrentIndex(2);  // "Volumen"
  EXPECT_EQ(nodeDecimals->value(), 2);
  nodeDecimals->setValue(0);
  nodeVars->setCurrentIndex(0);
  EXPECT_EQ(nodeDecimals->value(), 4);
  EXPECT_EQ(ViewVarDecimals(NODES, 2), 2);  // nothing stored before OK
  form.accept();
  for (const std::string& f : RecentFiles) EXPECT_TRUE(f.empty());
  EXPECT_EQ(ViewVarDecimals(NODES, 2), 4);
  EXPECT_EQ(ViewVarDecimals(NODES, 4), 0);
  // Links were not edited, so their variable keeps 2.
  EXPECT_EQ(ViewVarDecimals(LINKS, 4), 2);
  EXPECT_FALSE(form.FontChanged());
}
