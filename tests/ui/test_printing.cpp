// The printing layer: a job of the map, a graph and a table printed into a
// PDF file and read back with the PDF tools; the preview window; the page
// setup dialog and the main window's print commands.
#include <gtest/gtest.h>

#include <QApplication>
#include <QAction>
#include <QChart>
#include <QLabel>
#include <QLineEdit>
#include <QCheckBox>
#include <QFile>
#include <QComboBox>
#include <QGroupBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <cstdio>
#include <memory>
#include <regex>

#include "Recorder.h"
#include "inputfile/Uimport.h"
#include "dialogs/CDForm.h"
#include "map/Fmap.h"
#include "map/Umappicture.h"
#include "model/Uglobals.h"
#include "model/Uproject.h"
#include "model/Uutils.h"
#include "nimb5api.h"
#include "printing/Dpagesetup.h"
#include "printing/Fpreview.h"
#include "printing/Uprintviews.h"
#include "printing/Xprinter.h"
#include "results/Fgraph.h"
#include "results/Ugraphopts.h"
#include "results/Uoutput.h"
#include "results/Uperiods.h"
#include "results/Uviewvars.h"
#include "shell/Fmain.h"
#include "shell/Umodal.h"
#include "simulation/Usimul.h"
#include "test_graph_screenshot.h"

using namespace nimb;
using namespace nimb::test;

namespace {

// Runs a shell command and returns everything it writes to standard output, or an empty string
// when popen fails; the unique_ptr deleter calls pclose on every return.
std::string Output(const std::string& command) {
  std::string out;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return out;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe.get())) out.append(buffer, n);
  return out;
}

// Both tools must be found on the PATH; the tests that read PDFs back skip without them.
bool HasPdfTools() { return std::system("command -v pdftotext >/dev/null && command -v pdfinfo >/dev/null") == 0; }

// Takes the number after "Pages:" in pdfinfo's report, or -1 when the report has no such line.
int PdfPages(const std::string& pdf) {
  std::smatch m;
  const std::string info = Output("pdfinfo '" + pdf + "'");
  return std::regex_search(info, m, std::regex("Pages:\\s+(\\d+)")) ? std::stoi(m[1]) : -1;
}

std::string PdfPageText(const std::string& pdf, int page) {
  const std::string n = std::to_string(page);
  // The same page is given as first and last so only that page is extracted; -layout keeps the
  // table columns side by side, and "-" sends the text to standard output.
  return Output("pdftotext -layout -f " + n + " -l " + n + " '" + pdf + "' -");
}

// Prints into a PDF file instead of asking for a printer.
struct TPdfChooser {
  explicit TPdfChooser(std::string file) : File(std::move(file)) {
    // The chooser lambda captures this, so the object must stay alive and in place while a job
    // prints. Returning true lets the job go on, and Asked counts how often a job asked for a
    // printer.
    SetPrinterChooser([this](QWidget*, QPrinter& printer) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(QString::fromStdString(File));
      ++Asked;
      return true;
    });
  }
  ~TPdfChooser() { SetPrinterChooser({}); }
  std::string File;
  int Asked = 0;
};

// Answers the preview window: what it showed, then it is closed.
struct TPreviewAnswer {
  TPreviewAnswer() {
    // Dialogs other than the preview are rejected. For a preview, the counter, status text and
    // Prior and Next states are read before Check runs, so they describe the first page shown.
    // Returning Rejected is how the preview is closed.
    SetModalRunner([this](QDialog& dialog) {
      auto* preview = qobject_cast<TPreviewForm*>(&dialog);
      if (!preview) return static_cast<int>(QDialog::Rejected);
      ++Shown;
      preview->resize(900, 1000);
      Status = preview->StatusLabel()->text();
      PriorEnabled = preview->PriorAction()->isEnabled();
      NextEnabled = preview->NextAction()->isEnabled();
      if (Check) Check(*preview);
      return static_cast<int>(QDialog::Rejected);
    });
  }
  ~TPreviewAnswer() { SetModalRunner({}); }
  int Shown = 0;
  QString Status;
  // Both start true, so a test that expects false fails if no preview was ever shown.
  bool PriorEnabled = true;
  bool NextEnabled = true;
  std::function<void(TPreviewForm&)> Check;
};

// The printing tests search every PDF page for these header and footer strings, and for "Página n"
// at the lower right.
TPageSetup TestSetup() {
  TPageSetup s;
  s.HeaderText = "Cuenca de prueba";
  s.FooterText = "Pie de NIMB";
  s.PageNumbers = pnLowerRight;
  return s;
}

// The sample project, run, with its map window and a graph of a node's depth.
struct RunFixture : ::testing::Test {
  // Reads, runs and opens the results of the example project, then builds a map window and a graph
  // of the first junction's NODEOUTVAR. EndDateIndex is set to the number of result dates. The
  // 130-row table is long enough to need more than one printed page.
  void SetUp() override {
    ResetGlobals();
    ResetGraphOptions();
    TempFolder = ScratchFolder();
    TReadReport report;
    ASSERT_TRUE(ReadInputFile(project, std::string(NIMB_EXAMPLES) + "cuenca-urbana.inp", report));
    NormaliseProjectDates(project);
    ASSERT_TRUE(MakeRunFiles());
    RunSimulation(EngineLibrary(), project, {});
    ASSERT_EQ(CheckRunOutcome(), runOk);
    ResultsAvailable = true;
    ASSERT_TRUE(OpenResults(project));
    map = std::make_unique<TMapForm>(project);
    map->resize(700, 500);
    map->ResetDisplay();
    map->ShowProject();
    map->show();
    TReportRequest request;
    request.ObjectType = NODES;
    request.Items = {project.IdAt(ocJunction, 0)};
    request.Variables = {NODEOUTVAR};
    request.EndDateIndex = static_cast<int>(ResultDates(ResultsFile().Header()).size());
    graph = std::make_unique<TGraphForm>(project);
    ASSERT_TRUE(graph->CreateGraph(request));
    graph->resize(640, 420);
    graph->show();
    table.setColumnCount(4);
    table.setHorizontalHeaderLabels({"Nudo", "Caudal\n(LPS)", "Calado\n(m)", "Cota\n(m)"});
    // Row r+1 holds "Fila" plus its number, r*1.5, r%7 and 100+r; for example, row 3 is Fila3, 3,
    // 2, 102.
    for (int r = 0; r < 130; ++r)
      table.appendRow({new QStandardItem(QStringLiteral("Fila%1").arg(r + 1)), new QStandardItem(QString::number(r * 1.5)),
                       new QStandardItem(QString::number(r % 7)), new QStandardItem(QString::number(100 + r))});
  }
  void TearDown() override {
    // The windows are freed before the results they show are closed; the run files are then
    // deleted.
    graph.reset();
    map.reset();
    CloseResults(project);
    for (const std::string* file : {&RunInputFile, &RunReportFile, &RunResultsFile}) DeleteFileIfExists(*file);
  }

  TRecorder recorder;
  TProject project;
  std::unique_ptr<TMapForm> map;
  std::unique_ptr<TGraphForm> graph;
  QStandardItemModel table;
};

}  // namespace

// The map fills page 1, the graph page 2 and the table pages 3 and on, so at least 4 pages means
// the table took at least two. EndJob brings the page count back to 0, and the whole job asks for
// a printer once.
TEST_F(RunFixture, MapGraphAndTablePrintToPdfWithHeaderFooterAndPageNumbers) {
  if (!HasPdfTools()) GTEST_SKIP() << "poppler-utils is not installed (scripts/install-deps installs it)";
  TPdfChooser chooser(ScratchFolder() + "trabajo.pdf");
  TPrintControl printer;
  printer.SetShowProgress(false);
  ApplyPageSetup(printer, TestSetup());
  printer.SetDestination(pdPrinter);
  printer.SetTitle(QStringLiteral("Prueba"));
  printer.BeginJob();
  PrintMap(printer, *map);
  printer.NewPage();
  PrintChartWindow(printer, graph->ChartView());
  printer.NewPage();
  PrintItemTable(printer, table, QStringLiteral("Tabla de prueba"));
  const int pages = printer.PageCount();
  ASSERT_GE(pages, 4) << "the table spans pages";
  ASSERT_TRUE(printer.EndJob());
  EXPECT_EQ(chooser.Asked, 1);
  EXPECT_EQ(printer.PageCount(), 0);
  ASSERT_EQ(PdfPages(chooser.File), pages);

  std::string allRows;
  // Every page must carry the header, footer and its own number. From page 3 on, each page must
  // also repeat the table title and column headings, and its text is gathered for the row check.
  for (int page = 1; page <= pages; ++page) {
    const std::string text = PdfPageText(chooser.File, page);
    EXPECT_NE(text.find("Cuenca de prueba"), std::string::npos) << page;
    EXPECT_NE(text.find("Pie de NIMB"), std::string::npos) << page;
    EXPECT_NE(text.find("Página " + std::to_string(page)), std::string::npos) << page;
    if (page >= 3) {
      EXPECT_NE(text.find("Tabla de prueba"), std::string::npos) << page;
      EXPECT_NE(text.find("Caudal"), std::string::npos) << "headings repeated on page " << page;
      allRows += text;
    }
  }
  for (int r = 1; r <= 130; ++r)
    EXPECT_NE(allRows.find("Fila" + std::to_string(r) + " "), std::string::npos) << "row " << r;
}

TEST_F(RunFixture, PageNumberAtTheLowerRightIsRightAlignedHalfAnInchAboveTheEdge) {
  if (!HasPdfTools()) GTEST_SKIP() << "poppler-utils is not installed";
  TPdfChooser chooser(ScratchFolder() + "numeros.pdf");
  TPrintControl printer;
  printer.SetShowProgress(false);
  TPageSetup setup = TestSetup();
  setup.RightMargin = 1.25;
  ApplyPageSetup(printer, setup);
  // 200 lines need at least three pages; the geometry is read before EndJob, while the job is
  // still open.
  printer.BeginJob();
  for (int k = 0; k < 200; ++k) printer.PrintLine(QStringLiteral("Línea %1").arg(k + 1));
  ASSERT_GE(printer.PageCount(), 3);
  const TPrinterGeometry g = printer.Geometry();
  ASSERT_TRUE(printer.EndJob());
  // -bbox lists each word with its box in points. The regex takes the "Página" word and the "3"
  // after it, so m[2] is the top of "Página" and m[7] is the right end of "3".
  const std::string bbox = Output("pdftotext -bbox -f 3 -l 3 '" + chooser.File + "' -");
  std::smatch m;
  const std::regex word(
      "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">Página</word>\\s*"
      "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">3</word>");
  ASSERT_TRUE(std::regex_search(bbox, m, word)) << bbox.substr(0, 2000);
  // Geometry is in inches and PDF boxes are in points, 72 to the inch. On a page 8.5 inches wide
  // (612 pt), the number should end near 612 - 90 = 522 pt.
  const double pageWidth = g.PageWidth() * 72.0;
  const double pageHeight = g.PageHeight() * 72.0;
  EXPECT_NEAR(std::stod(m[7]), pageWidth - 1.25 * 72.0, 3.0);  // right end at the right margin
  EXPECT_NEAR(std::stod(m[2]), pageHeight - 0.5 * 72.0, 3.0);  // top of the line half an inch up
  // Text lines that reach the bottom limit continue on the next page.
  EXPECT_NE(PdfPageText(chooser.File, 2).find("Línea"), std::string::npos);
}

TEST_F(RunFixture, PreviewShowsPagesAndTheirButtons) {
  // The map fits one page, so the status reads 1 of 1, both page buttons are off, and the job is
  // cleared once the preview closes.
  TPreviewAnswer answer;
  TPrintControl printer;
  ApplyPageSetup(printer, TestSetup());
  ASSERT_TRUE(PrintWindow(printer, map.get(), pdPreview));
  EXPECT_EQ(answer.Shown, 1);
  EXPECT_EQ(answer.Status, QStringLiteral("Página 1 de 1"));
  EXPECT_FALSE(answer.PriorEnabled);
  EXPECT_FALSE(answer.NextEnabled);
  EXPECT_EQ(printer.PageCount(), 0);

  // The next job is one line then two NewPage calls, three pages in all. ShowPage is zero-based:
  // ShowPage(1) shows "Página 2 de 3", and ShowPage(3) is past the end and leaves Page() at 2.
  // Zooming in at the sheet's centre grows it, and its right edge moves by the gap between the
  // widget's centre and the old sheet centre. Zooming out again shrinks it.
  answer.Check = [](TPreviewForm& preview) {
    ASSERT_EQ(preview.StatusLabel()->text(), QStringLiteral("Página 1 de 3"));
    preview.ShowPage(1);
    EXPECT_EQ(preview.StatusLabel()->text(), QStringLiteral("Página 2 de 3"));
    EXPECT_TRUE(preview.PriorAction()->isEnabled());
    EXPECT_TRUE(preview.NextAction()->isEnabled());
    preview.ShowPage(2);
    EXPECT_FALSE(preview.NextAction()->isEnabled());
    preview.ShowPage(3);
    EXPECT_EQ(preview.Page(), 2);
    const QRect full = preview.Sheet()->SheetRect();
    preview.Sheet()->ZoomAt(full.center(), true);
    EXPECT_GT(preview.Sheet()->SheetRect().width(), full.width());
    const QRect zoomed = preview.Sheet()->SheetRect();
    EXPECT_EQ(zoomed.right(), full.right() + (preview.Sheet()->width() / 2 - full.center().x())) << "grows to the left";
    preview.Sheet()->ZoomAt(preview.Sheet()->rect().center(), false);
    EXPECT_LT(preview.Sheet()->SheetRect().width(), zoomed.width());
  };
  printer.SetDestination(pdPreview);
  printer.BeginJob();
  printer.PrintLine(QStringLiteral("Primera"));
  printer.NewPage();
  printer.NewPage();
  printer.EndJob();
  EXPECT_EQ(answer.Shown, 2);
  // The runner recorded the first page before Check moved on, so Prior is off and Next is on.
  EXPECT_FALSE(answer.PriorEnabled);
  EXPECT_TRUE(answer.NextEnabled);
}

TEST_F(RunFixture, PreviewPicturesForAPersonToLookAt) {
  // Runs only when NIMB_SCREENSHOTS names a folder; pictures are saved there for a person to look
  // at, and nothing is compared.
  const char* dir = std::getenv("NIMB_SCREENSHOTS");
  if (!dir) GTEST_SKIP() << "NIMB_SCREENSHOTS names no folder";
  TPreviewAnswer answer;
  // Check runs once per preview, while its first page is shown, so this saves one picture named
  // after Page().
  answer.Check = [dir](TPreviewForm& preview) {
    preview.show();
    QApplication::processEvents();
    preview.grab().save(QString(dir) + "/preview_" + QString::number(preview.Page()) + ".png");
  };
  TPrintControl printer;
  ApplyPageSetup(printer, TestSetup());
  PrintWindow(printer, map.get(), pdPreview);
  answer.Check = [dir](TPreviewForm& preview) {
    preview.show();
    preview.GridAction()->setChecked(true);
    QApplication::processEvents();
    preview.grab().save(QString(dir) + "/preview_graph.png");
  };
  PrintWindow(printer, graph.get(), pdPreview);
  TChartOptionsForm options;
  options.LoadChart(graph->Chart());
  options.show();
  QApplication::processEvents();
  Screenshot(options, "chart_options_general.png");
  options.Pages()->setCurrentIndex(options.Pages()->count() - 1);
  QApplication::processEvents();
  Screenshot(options, "chart_options_series.png");
  QFile svg(QString(dir) + "/mapa_impreso.svg");
  // The SVG is written only if the file could be opened.
  if (svg.open(QIODevice::WriteOnly)) svg.write(MapPictureSvg(*map, true));
  // The same windows and a table as PDF pages, to be turned into pictures.
  TPdfChooser chooser(std::string(dir) + "/trabajo.pdf");
  printer.SetShowProgress(false);
  printer.SetDestination(pdPrinter);
  printer.BeginJob();
  PrintMap(printer, *map);
  printer.NewPage();
  PrintChartWindow(printer, graph->ChartView());
  printer.NewPage();
  PrintItemTable(printer, table, QStringLiteral("Tabla de prueba"));
  EXPECT_TRUE(printer.EndJob());
}

TEST(PageSetupDialog, GivesBackWhatWasSetAndRefusesMarginsWithoutPrintArea) {
  TRecorder recorder;
  TPrintControl printer;
  TPageSetupForm form(printer);
  TPageSetup setup = TestSetup();
  setup.TopMargin = 2.0;
  setup.FooterAlignment = paCenter;
  form.LoadData(setup);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Configurar página"));
  EXPECT_EQ(form.MarginGroup()->title(),
            form.Metric() ? QStringLiteral("Márgenes (mm)") : QStringLiteral("Márgenes (pulgadas)"));
  // Margins are shown in millimetres when the form is metric, otherwise in inches, while
  // TPageSetup keeps inches; the 2-inch top margin shows as "50.80" in millimetres or "2.00" in
  // inches.
  const double unit = form.Metric() ? 25.4 : 1.0;
  EXPECT_EQ(form.MarginEdit(TPageSetupForm::msTop)->text(), QString::number(2.0 * unit, 'f', 2));
  EXPECT_TRUE(form.PaperWidth()->text().startsWith(QStringLiteral("Ancho: ")));
  EXPECT_EQ(form.HeaderText()->text(), QStringLiteral("Cuenca de prueba"));
  EXPECT_EQ(form.FooterAlignment()->currentText(), QStringLiteral("Centro"));
  EXPECT_EQ(form.PageNumbers()->currentText(), QStringLiteral("Inferior Derecha"));
  // Typed in the form's unit, this reads back from Data as 0.5 inches.
  form.MarginEdit(TPageSetupForm::msLeft)->setText(QString::number(0.5 * unit));
  form.HeaderShown()->setChecked(false);
  form.PageNumbers()->setCurrentIndex(pnUpperCenter);
  form.Landscape()->setChecked(true);
  form.accept();
  ASSERT_EQ(form.result(), QDialog::Accepted);
  TPageSetup back = form.Data();
  EXPECT_NEAR(back.LeftMargin, 0.5, 1e-9);
  EXPECT_NEAR(back.TopMargin, 2.0, 1e-9);
  EXPECT_FALSE(back.HeaderEnabled);
  EXPECT_EQ(back.PageNumbers, pnUpperCenter);
  EXPECT_EQ(back.Orientation, 1);
  EXPECT_EQ(back.FooterAlignment, paCenter);
  EXPECT_GT(printer.Geometry().PhysWidth, printer.Geometry().PhysHeight) << "the printer turned at once";

  // A second form on the same printer gets 6-inch left and right margins, 12 inches between them;
  // OK is refused and the margin message is shown.
  TPageSetupForm tooLarge(printer);
  tooLarge.LoadData(setup);
  tooLarge.MarginEdit(TPageSetupForm::msLeft)->setText(QString::number(6.0 * unit));
  tooLarge.MarginEdit(TPageSetupForm::msRight)->setText(QString::number(6.0 * unit));
  tooLarge.accept();
  EXPECT_NE(tooLarge.result(), QDialog::Accepted);
  EXPECT_TRUE(recorder.Said("Márgenes excesivamente grandes"));
}

TEST(MainFormPrinting, PageSetupIsKeptAndPrintCommandsFollowTheActiveWindow) {
  TRecorder recorder;
  ResetGlobals();
  std::string dir = ScratchFolder();
  // APPDATA points at the scratch folder while the main window exists; it is unset only after the
  // inner block has destroyed the form.
  setenv("APPDATA", dir.c_str(), 1);
  {
    TMainForm form(dir, TCommandLine{});
    form.show();
    QApplication::processEvents();
    SetModalRunner([](QDialog& dialog) {
      auto* setup = qobject_cast<TPageSetupForm*>(&dialog);
      if (!setup) return static_cast<int>(QDialog::Rejected);
      setup->FooterText()->setText(QStringLiteral("Pie propio"));
      setup->accept();
      return setup->result();
    });
    ProjectChanged = false;
    // The command stores the accepted setup in the global PageSetup and marks the project changed,
    // which the checks below read.
    form.PageSetupCommand();
    // Cleared so that later dialogs are not answered by this runner.
    SetModalRunner({});
    EXPECT_EQ(PageSetup.FooterText, "Pie propio");
    EXPECT_TRUE(ProjectChanged);

    // The map's sub-window is made active so PrintTo previews the map; the answer object counts
    // one preview.
    form.MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(form.MapWindow()->parentWidget()));
    TPreviewAnswer answer;
    EXPECT_TRUE(form.PrintTo(pdPreview));
    EXPECT_EQ(answer.Shown, 1);
  }
  unsetenv("APPDATA");
}
