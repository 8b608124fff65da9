#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QPlainTextEdit>
#include <fstream>

#include "Recorder.h"
#include "model/Uglobals.h"
#include "model/Uproject.h"
#include "simulation/Fstatus.h"
#include "simulation/Fsummary.h"

using namespace nimb;

namespace {
std::string WriteReport(const std::string& text) {
  std::string name = test::ScratchFolder() + "informe.rpt";
  std::ofstream(name, std::ios::binary) << text;
  return name;
}
}  // namespace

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

  EXPECT_TRUE(form.FindText(QStringLiteral("dos"), {}));
  EXPECT_EQ(form.Viewer()->textCursor().selectedText(), QStringLiteral("dos"));
  EXPECT_FALSE(form.FindText(QStringLiteral("inexistente"), {}));
  EXPECT_EQ(recorder.LastText(), "La cadena de búsqueda 'inexistente' no se ha encontrado");

  form.Viewer()->moveCursor(QTextCursor::Start);
  form.CopyToClipboard();  // nothing selected: the whole report
  EXPECT_TRUE(QApplication::clipboard()->text().startsWith(QStringLiteral("  NIMB 5 vE\n")));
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
  RunReportFile = "/no/such/file.rpt";
  form.RefreshReport();
  EXPECT_FALSE(form.BookmarksShown());
  EXPECT_TRUE(form.Viewer()->toPlainText().isEmpty());
  EXPECT_TRUE(recorder.Messages.empty());
  RunReportFile.clear();
}

TEST(StatusForm, SelectedIdIsTheFirstWord) {
  RunReportFile = WriteReport("   J12   4.5   6.7\n");
  TStatusForm form;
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
  EXPECT_TRUE(form.Text().contains(QStringLiteral(" Nudos de conexión         1")));
}
