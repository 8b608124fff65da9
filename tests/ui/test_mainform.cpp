/*
 * Checks start-up and number formatting. A new main window shows the bare program title, takes its
 * settings folder from APPDATA, starts a project with six option entries and LPS flow units, and
 * is returned by MainForm() only while it exists. Under a German locale, ApplyFixedFormats makes
 * both C printf and the default QLocale use a point as the decimal separator and drop group
 * separators.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>
#include <QMdiArea>
#include <QMenuBar>
#include <QTest>
#include <clocale>
#include <cstdio>

#include "Recorder.h"
#include "model/Uglobals.h"
#include "shell/Fmain.h"

using namespace nimb;

TEST(MainForm, StartsWithTitleAndNewProject) {
  ResetGlobals();
  std::string dir = test::ScratchFolder();
  setenv("APPDATA", dir.c_str(), 1);
  {
    TMainForm form(dir, TCommandLine{});
    form.show();
    QApplication::processEvents();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("NIMB 5 vE"));
    EXPECT_EQ(SettingsFolder, dir + "OKRNIMB/");
    EXPECT_NE(form.MdiArea(), nullptr);
    EXPECT_EQ(form.Project().Lists[ocOptions].Count(), 6);
    EXPECT_EQ(form.Project().Options.Props[0], "LPS");
    EXPECT_EQ(MainForm(), &form);
  }
  // Destroying the form clears the pointer that MainForm() returns.
  EXPECT_EQ(MainForm(), nullptr);
  unsetenv("APPDATA");
}

TEST(MainForm, FormatsAreFixedUnderACommaLocale) {
  std::string saved = std::setlocale(LC_ALL, nullptr);
  ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "scripts/install-deps generates this locale";
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  ApplyFixedFormats();
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", 1.5);
  EXPECT_STREQ(buf, "1.50");
  EXPECT_EQ(QLocale().toString(1234.5, 'f', 1), QStringLiteral("1234.5"));
  EXPECT_EQ(QLocale().decimalPoint(), QStringLiteral("."));
  // The process locale is restored so later tests run under the one they started with.
  std::setlocale(LC_ALL, saved.c_str());
}
