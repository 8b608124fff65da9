/*
 * Tests the run status form, which shows the run report with bookmarks and search, and the project
 * summary form. Each status test writes a report to a scratch file and points the global
 * RunReportFile at it. It then calls RefreshReport so the form reads that file, and clears
 * RunReportFile at the end so later tests find no report. A test::TRecorder collects the messages
 * shown to the user, and the tests read it to check the wording of a failed search or that nothing
 * was said. The summary test builds a project with one junction and checks the count line and that
 * the view needs no scroll bars.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <fstream>

#include "Recorder.h"
#include "dialogs/Dfindtext.h"
#include "model/Uglobals.h"
#include "model/Uproject.h"
#include "simulation/Fstatus.h"
#include "simulation/Fsummary.h"

using namespace nimb;

namespace {
// Writes the text byte for byte, in binary so no newline is translated, to informe.rpt in the
// scratch folder, replacing any earlier copy. The temporary stream closes at the end of its
// statement, so the file is complete before the path is returned.
std::string WriteReport(const std::string& text) {
  std::string name = test::ScratchFolder() + "informe.rpt";
  std::ofstream(name, std::ios::binary) << text;
  return name;
}
}  // namespace

// The report has an options heading, two ERROR lines and a continuity heading, which give three
// bookmarks.
TEST(StatusForm, BookmarksOfAFailedRun) {
  test::TRecorder recorder;
  RunReportFile = WriteReport(
      "  NIMB 5 vE\n\n  Opciones de Análisis\n  ...\n  ERROR 200: uno\n  ERROR 201: dos\n  Errores de Continuidad\n");
  TStatusForm form;
  form.show();
  form.RefreshReport();
  EXPECT_TRUE(form.BookmarksShown());
  ASSERT_EQ(form.BookmarkList()->count(), 3);
  EXPECT_EQ(form.BookmarkList()->item(1)->text(), QStringLiteral("Mensajes de Error"));
  form.BookmarkList()->setCurrentRow(1);
  EXPECT_EQ(form.Viewer()->textCursor().blockNumber(), 3);

  // With default options the search runs forward from block 3, so it reaches "ERROR 201: dos" and
  // selects only the matched word.
  EXPECT_TRUE(form.FindText(QStringLiteral("dos"), {}));
  EXPECT_EQ(form.Viewer()->textCursor().selectedText(), QStringLiteral("dos"));
  // A failed search returns false and names the search string in its message.
  EXPECT_FALSE(form.FindText(QStringLiteral("inexistente"), {}));
  EXPECT_EQ(recorder.LastText(), "La cadena de búsqueda 'inexistente' no se ha encontrado");

  // Moving the cursor without an anchor drops the "dos" selection left by the search.
  form.Viewer()->moveCursor(QTextCursor::Start);
  form.CopyToClipboard();  // nothing selected: the whole report
  EXPECT_TRUE(QApplication::clipboard()->text().startsWith(QStringLiteral("  NIMB 5 vE\n")));
  // Clearing the global keeps later tests from reading this report.
  RunReportFile.clear();
}

TEST(StatusForm, ReportWithoutBookmarksOrWithoutFile) {
  test::TRecorder recorder;
  RunReportFile = WriteReport("texto sin secciones\n");
  TStatusForm form;
  form.show();
  form.RefreshReport();
  EXPECT_FALSE(form.BookmarksShown());
  EXPECT_EQ(form.Viewer()->toPlainText(), QStringLiteral("texto sin secciones\n"));
  // The second refresh must clear the old text rather than keep it, and must say nothing about the
  // missing file.
  RunReportFile = "/no/such/file.rpt";
  form.RefreshReport();
  EXPECT_FALSE(form.BookmarksShown());
  EXPECT_TRUE(form.Viewer()->toPlainText().isEmpty());
  EXPECT_TRUE(recorder.Messages.empty());
  RunReportFile.clear();
}

TEST(StatusForm, FindNextGoesRoundAndTheDialogStaysOpen) {
  test::TRecorder recorder;
  // Case aside, "alfa" is on blocks 0 (ALFA), 2 and 4.
  RunReportFile = WriteReport("uno ALFA\ndos\ntres alfa\ncuatro\ncinco alfa\n");
  TStatusForm form;
  form.show();
  form.RefreshReport();
  QPlainTextEdit* viewer = form.Viewer();
  auto line = [&] { return viewer->textCursor().blockNumber(); };

  // F3 before any search asks for the text.
  ASSERT_EQ(form.FindNextAction()->shortcut(), QKeySequence(Qt::Key_F3));
  form.FindNextAction()->trigger();
  TFindTextForm* dialog = form.FindDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isVisible());
  QTest::keyClicks(dialog->TextEdit, QStringLiteral("alfa"));
  dialog->FindButton->click();
  EXPECT_EQ(line(), 0);
  EXPECT_TRUE(dialog->isVisible()) << "the dialog stays open";
  dialog->FindButton->click();
  EXPECT_EQ(line(), 2);
  form.FindNextAction()->trigger();
  EXPECT_EQ(line(), 4);
  form.FindNextAction()->trigger();
  // Searching forward from block 4 goes round to block 0 without any not-found message.
  EXPECT_EQ(line(), 0) << "round past the end";
  EXPECT_TRUE(recorder.Messages.empty());

  // Backwards it goes round past the start; with the case matched it finds
  // only the capitals.
  dialog->Up->setChecked(true);
  // Searching up from block 0 goes round to the last match, on block 4.
  dialog->FindButton->click();
  EXPECT_EQ(line(), 4);
  dialog->MatchCase->setChecked(true);
  dialog->SetText(QStringLiteral("ALFA"));
  dialog->FindButton->click();
  // With case matched, only block 0 matches, and searching up from block 4 reaches it.
  EXPECT_EQ(line(), 0);
  dialog->FindButton->click();
  EXPECT_EQ(line(), 0) << "the only match, found again";
  EXPECT_EQ(viewer->textCursor().selectedText(), QStringLiteral("ALFA"));

  // A text found nowhere is told and the cursor stays.
  dialog->SetText(QStringLiteral("omega"));
  dialog->FindButton->click();
  EXPECT_EQ(recorder.LastText(), "La cadena de búsqueda 'omega' no se ha encontrado");
  // The failed search leaves the earlier selection as it was.
  EXPECT_EQ(viewer->textCursor().selectedText(), QStringLiteral("ALFA"));

  // Reopened, the dialog shows the selected text selected, so that typing
  // replaces it.
  dialog->close();
  // FindTextCommand shows the same dialog object again rather than a new one.
  form.FindTextCommand();
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->TextEdit->text(), QStringLiteral("ALFA"));
  EXPECT_EQ(dialog->TextEdit->selectedText(), QStringLiteral("ALFA"));
  QTest::keyClicks(dialog->TextEdit, QStringLiteral("dos"));
  EXPECT_EQ(dialog->Text(), QStringLiteral("dos"));
  // A selection of several lines is not taken as the text to find: the
  // last text searched for is.
  form.SelectAll();
  form.FindTextCommand();
  // "dos" was typed but never searched for, so the last text searched for, "omega", is used.
  EXPECT_EQ(dialog->Text(), QStringLiteral("omega"));
  RunReportFile.clear();
}

TEST(StatusForm, SelectedIdIsTheFirstWord) {
  // The leading spaces are skipped, and the first word ends at the next space.
  RunReportFile = WriteReport("   J12   4.5   6.7\n");
  TStatusForm form;
  // The form is never shown here, so reading the report and selecting do not need it on screen.
  form.RefreshReport();
  form.SelectAll();
  EXPECT_EQ(form.SelectedObjectId(), QStringLiteral("J12"));
  RunReportFile.clear();
}

TEST(ProjectSummaryForm, ShowsTheCounts) {
  TProject p;
  p.AddNode(ocJunction, "J1");
  TProjectSummaryForm form(p);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Resumen del proyecto"));
  // The label is padded so that the count lines up in a column.
  EXPECT_TRUE(form.Text().contains(QStringLiteral(" Nudos de conexión         1")));
  // Every line shows at once.
  form.show();
  QApplication::processEvents();
  auto* view = form.findChild<QPlainTextEdit*>();
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(view->verticalScrollBar()->isVisible());
  EXPECT_FALSE(view->horizontalScrollBar()->isVisible());
}
