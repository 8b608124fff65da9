// The shared dialogs: the copy dialog and a table's text copy, the chart
// options, the project data viewer, and the map export dialog with the
// metafile it writes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QChart>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPieSeries>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QValueAxis>
#include <cstdio>
#include <memory>

#include "Recorder.h"
#include "dialogs/CDForm.h"
#include "dialogs/ChartDlg.h"
#include "dialogs/Dcopy.h"
#include "dialogs/Dviewer.h"
#include "inputfile/Uimport.h"
#include "map/Dmapexp.h"
#include "map/Fmap.h"
#include "map/Umapexport.h"
#include "model/Uglobals.h"
#include "model/Uproject.h"
#include "shell/Umodal.h"
#include "test_filedialogs.h"

using namespace nimb;
using namespace nimb::test;

namespace {

// Installs the answering dialogs for the object's lifetime and removes them in the destructor,
// even when an ASSERT leaves the test early. Dialogs is constructed before the constructor body
// runs, so the address handed over is a live object.
struct TInstalledDialogs {
  TInstalledDialogs() { SetFileDialogs(&Dialogs); }
  ~TInstalledDialogs() { SetFileDialogs(nullptr); }
  TAnsweringDialogs Dialogs;
};

std::unique_ptr<QChart> LineChart() {
  // The returned pointer owns the chart; the series and axes are parented to it.
  auto chart = std::make_unique<QChart>();
  chart->setTitle(QStringLiteral("Nudo J1 Nivel"));
  auto* series = new QLineSeries(chart.get());
  series->setName(QStringLiteral("Calculado"));
  // Eleven points, y from 2.0 at k=0 to 7.0 at k=10, so the data minimum is 2.0.
  for (int k = 0; k <= 10; ++k) series->append(k, 2.0 + k * 0.5);
  chart->addSeries(series);
  auto* x = new QValueAxis(chart.get());
  auto* y = new QValueAxis(chart.get());
  x->setTitleText(QStringLiteral("Tiempo"));
  chart->addAxis(x, Qt::AlignBottom);
  chart->addAxis(y, Qt::AlignLeft);
  series->attachAxis(x);
  series->attachAxis(y);
  return chart;
}

// Reads four bytes at a byte offset in the machine's byte order. memcpy avoids a misaligned read.
// Callers must keep at + 4 within the array.
std::uint32_t U32(const QByteArray& b, int at) {
  std::uint32_t v = 0;
  std::memcpy(&v, b.constData() + at, 4);
  return v;
}

}  // namespace

TEST(CopyDialog, CaptionDestinationAndFormat) {
  struct TCase {
    const char* Window;
    const char* Caption;
  };
  // The caption keeps the window title up to the first " - ": "Nudo J1 - Nivel - Evolución"
  // becomes "Copiar Nudo J1". "Tabla-de nudos" has no spaced dash and stays whole.
  for (const TCase& c : {TCase{"Informe de Estado", "Copiar Informe de Estado"},
                         TCase{"Nudo J1 - Nivel - Evolución", "Copiar Nudo J1"},
                         TCase{"Tabla-de nudos", "Copiar Tabla-de nudos"}})
    EXPECT_EQ(TCopyToForm(QString::fromUtf8(c.Window)).windowTitle(), QString::fromUtf8(c.Caption)) << c.Window;

  TInstalledDialogs dialogs;
  TCopyToForm form(QStringLiteral("Mapa"));
  EXPECT_EQ(form.Destination(), cdClipboard);
  EXPECT_EQ(form.Format(), cfBitmap);
  // Copying to the clipboard asks for no file, so the name stays empty.
  form.accept();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_TRUE(form.FileName().isEmpty());

  TCopyToForm tables(QStringLiteral("Tabla"));
  // With the picture formats disabled, text is the only format left, so it becomes the selection.
  for (TCopyFormat f : {cfBitmap, cfMetafile, cfSvg}) tables.DisableFormat(f);
  EXPECT_EQ(tables.Format(), cfText);
  tables.SetDestination(cdFile);
  // The answering dialog supplies this path when accept asks where to save.
  dialogs.Dialogs.Next = QStringLiteral("/tmp/tabla.txt");
  tables.accept();
  EXPECT_EQ(tables.result(), QDialog::Accepted);
  EXPECT_EQ(tables.FileName(), QStringLiteral("/tmp/tabla.txt"));
  EXPECT_EQ(dialogs.Dialogs.LastRequest.Title, QStringLiteral("Guardar como"));
  EXPECT_EQ(dialogs.Dialogs.LastRequest.Filter, QStringLiteral("Archivo de texto (*.TXT)|*.TXT|Todos los archivos|*.*"));
  EXPECT_EQ(dialogs.Dialogs.LastRequest.DefaultExt, QStringLiteral("txt"));
  EXPECT_EQ(dialogs.Dialogs.LastRequest.FileName, QStringLiteral("*.txt"));

  TCopyToForm cancelled(QStringLiteral("Mapa"));
  cancelled.SetDestination(cdFile);
  cancelled.SetFormat(cfMetafile);
  // An empty answer cancels the save dialog, which rejects the copy dialog. A metafile destination
  // asks for the emf extension.
  dialogs.Dialogs.Next.clear();
  cancelled.accept();
  EXPECT_EQ(cancelled.result(), QDialog::Rejected);
  EXPECT_EQ(dialogs.Dialogs.LastRequest.DefaultExt, QStringLiteral("emf"));
}

TEST(CopyDialog, TextOfATableIsTabSeparatedAndComplete) {
  TRecorder recorder;
  QStandardItemModel model(0, 3);
  model.setHorizontalHeaderLabels({"Nudo", "Caudal\n(LPS)", "Calado"});
  for (int r = 0; r < 25; ++r)
    model.appendRow({new QStandardItem(QStringLiteral("J%1").arg(r)), new QStandardItem(QString::number(r * 2.5)),
                     new QStandardItem(QString())});
  ASSERT_TRUE(CopyTableText(model, QStringLiteral("Tabla - Nudos"), QString()));
  const QStringList lines = QApplication::clipboard()->text().split(QStringLiteral("\r\n"));
  // Title line, header line, 25 rows, and an empty piece after the final CRLF.
  ASSERT_EQ(lines.size(), 1 + 1 + 25 + 1);
  EXPECT_EQ(lines[0], QStringLiteral("Tabla - Nudos"));
  // A line break inside a header becomes a space, so each header stays on one line.
  EXPECT_EQ(lines[1], QStringLiteral("Nudo\tCaudal (LPS)\tCalado"));
  for (int r = 0; r < 25; ++r)
    EXPECT_EQ(lines[2 + r], QStringLiteral("J%1\t%2\t").arg(r).arg(QString::number(r * 2.5))) << r;
  const QString file = QString::fromStdString(ScratchFolder() + "tabla.txt");
  ASSERT_TRUE(CopyTableText(model, QStringLiteral("Tabla"), file));
  QFile saved(file);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  // The file holds the header and the 25 rows, two tabs each: 26 × 2 = 52. The title has no tab.
  EXPECT_EQ(saved.readAll().count('\t'), 2 * 26);
}

TEST(ChartOptions, AxesTitleAndSeriesGoBackToTheChart) {
  TRecorder recorder;
  auto chart = LineChart();
  TChartOptionsForm form;
  form.LoadChart(chart.get());
  EXPECT_TRUE(form.PageShown(TChartOptionsForm::pgXAxis));
  EXPECT_TRUE(form.PageShown(TChartOptionsForm::pgSeries));
  EXPECT_EQ(form.Title()->text(), QStringLiteral("Nudo J1 Nivel"));
  // The data minimum of the vertical axis is shown in parentheses with six decimals, from the 2.0
  // at k=0.
  EXPECT_EQ(form.AxisDataMin(1)->text(), QStringLiteral("(2.000000)"));
  EXPECT_EQ(form.AxisTitle(0)->text(), QStringLiteral("Tiempo"));
  EXPECT_TRUE(form.AxisAuto(1)->isChecked());
  // The list names series by position while the title field shows the series name.
  EXPECT_EQ(form.SeriesList()->itemText(0), QStringLiteral("Series 1"));
  EXPECT_EQ(form.SeriesTitle()->text(), QStringLiteral("Calculado"));
  ASSERT_EQ(form.SeriesPages()->count(), 4);
  EXPECT_EQ(form.SeriesPages()->tabText(0), QStringLiteral("Líneas"));
  EXPECT_EQ(form.SeriesPages()->tabText(1), QStringLiteral("Marcadores"));
  form.show();
  // The pages a line series does not show (the pie page) stay out of sight.
  for (QWidget* child : form.SeriesPages()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (!child->inherits("QTabBar") && !child->inherits("QStackedWidget")) {
      EXPECT_TRUE(child->isHidden());
    }

  // The vertical axis fixed at its top only: "abc" keeps the bottom automatic.
  form.AxisAuto(1)->setChecked(false);
  // "abc" is not a number, so the bottom stays automatic while the top is fixed. The step "xyz" is
  // not a number either.
  form.AxisMin(1)->setText(QStringLiteral("abc"));
  form.AxisMax(1)->setText(QStringLiteral("50"));
  form.AxisStep(1)->setText(QStringLiteral("xyz"));
  // A title of spaces only is stored as no title.
  form.Title()->setText(QStringLiteral("   "));
  form.SeriesTitle()->setText(QStringLiteral("Simulado"));
  form.LineStyle()->setCurrentIndex(2);
  // Setting the index alone does not fire the signal, so activated is emitted as a user pick
  // would.
  emit form.LineStyle()->activated(2);
  EXPECT_EQ(form.LineWidth()->value(), 1);
  form.MarkVisible()->setChecked(true);
  // The form's size of 4 is checked below as a marker size of 9.0 on the series.
  form.MarkSize()->setValue(4);
  form.LegendPosition()->setCurrentIndex(3);
  form.LegendVisible()->setChecked(true);
  form.UnloadChart(chart.get());

  EXPECT_TRUE(chart->title().isEmpty()) << "an empty title leaves no title line";
  auto* y = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).front());
  EXPECT_DOUBLE_EQ(y->max(), 50.0);
  EXPECT_LE(y->min(), 2.0);
  // The automatic bottom is taken from the data, so it lands at or below 2.0 but not far below.
  EXPECT_GT(y->min(), -1.0) << "the automatic bottom follows the data";
  auto* series = qobject_cast<QLineSeries*>(chart->series().front());
  EXPECT_EQ(series->name(), QStringLiteral("Simulado"));
  EXPECT_EQ(series->pen().style(), Qt::DotLine);
  EXPECT_FALSE(series->lightMarker().isNull());
  EXPECT_EQ(series->markerSize(), 9.0);
  EXPECT_EQ(chart->legend()->alignment(), Qt::AlignBottom);

  // What was set comes back in a new form.
  TChartOptionsForm again;
  again.LoadChart(chart.get());
  EXPECT_FALSE(again.AxisAuto(1)->isChecked());
  // A fixed bound comes back as plain text with six decimals.
  EXPECT_EQ(again.AxisMax(1)->text(), QStringLiteral("50.000000"));
  EXPECT_TRUE(again.MarkVisible()->isChecked());
  EXPECT_EQ(again.MarkSize()->value(), 4);
  EXPECT_EQ(again.LineStyle()->currentIndex(), 2);
}

TEST(ChartOptions, APieChartShowsNoAxisPageAndTheDialogNeedsAChart) {
  QChart chart;
  auto* pie = new QPieSeries(&chart);
  pie->append(QStringLiteral("A"), 3);
  pie->append(QStringLiteral("B"), 5);
  chart.addSeries(pie);
  TChartOptionsForm form;
  form.LoadChart(&chart);
  EXPECT_FALSE(form.PageShown(TChartOptionsForm::pgXAxis));
  EXPECT_FALSE(form.PageShown(TChartOptionsForm::pgYAxis));
  ASSERT_TRUE(form.PageShown(TChartOptionsForm::pgSeries));
  EXPECT_EQ(form.SeriesPages()->tabText(0), QStringLiteral("Gráfico Circular"));
  // Pages shown per kind of series, in tab order.
  EXPECT_EQ(SeriesPagesOf(skPoint), (std::vector<int>{spMarkers, spLabels}));
  EXPECT_EQ(SeriesPagesOf(skBar), (std::vector<int>{spPatterns, spLines, spLabels}));
  EXPECT_EQ(SeriesPagesOf(skFastLine), (std::vector<int>{spLines}));

  TChartDialog none;
  // With no chart set, Execute fails at once.
  EXPECT_FALSE(none.Execute(nullptr));
  auto line = LineChart();
  TChartDialog dialog;
  dialog.Chart = line.get();
  // The modal runner replaces the dialog's wait for a user: it edits the form and returns
  // Accepted. It is cleared afterwards so later dialogs do not use it.
  SetModalRunner([](QDialog& d) {
    auto* f = qobject_cast<TChartOptionsForm*>(&d);
    f->Title()->setText(QStringLiteral("Nuevo título"));
    f->DefaultBox()->setChecked(true);
    return static_cast<int>(QDialog::Accepted);
  });
  EXPECT_TRUE(dialog.Execute(nullptr));
  SetModalRunner({});
  // UseDefault follows the checked default box.
  EXPECT_TRUE(dialog.UseDefault);
  EXPECT_EQ(line->title(), QStringLiteral("Nuevo título"));
}

TEST(DataViewer, ShowsSplitsAndFinds) {
  TRecorder recorder;
  TDataViewForm viewer;
  EXPECT_EQ(viewer.windowTitle(), QStringLiteral("Datos del proyecto"));
  EXPECT_FALSE(viewer.LoadFile(QStringLiteral("/no/such/file.inp")));
  EXPECT_TRUE(recorder.Said("No se pueden mostrar los datos del proyecto."));
  const std::string file = ScratchFolder() + "datos.inp";
  {
    std::FILE* f = std::fopen(file.c_str(), "wb");
    std::fputs("[TITLE]\r\nRed de prueba\r\n\r\n[JUNCTIONS]\r\nJ1 10 2\r\nJ2 9 2\r\n", f);
    std::fclose(f);
  }
  ASSERT_TRUE(viewer.LoadFile(QString::fromStdString(file)));
  // Six CRLF-terminated lines leave an empty last block, seven in all.
  EXPECT_EQ(viewer.UpperPane()->document()->blockCount(), 7);
  EXPECT_FALSE(viewer.Split());
  viewer.ToggleSplit();
  EXPECT_TRUE(viewer.Split());
  EXPECT_EQ(viewer.SplitAction()->text(), QStringLiteral("Eliminar división"));
  // The match is selected in the pane that is active after splitting.
  EXPECT_TRUE(viewer.FindText(QStringLiteral("J2"), {}));
  EXPECT_EQ(viewer.ActivePane()->textCursor().selectedText(), QStringLiteral("J2"));
  EXPECT_FALSE(viewer.FindText(QStringLiteral("J7"), {}));
  EXPECT_TRUE(recorder.Said("Cadena de búsqueda 'J7' no encontrada"));
  viewer.ToggleSplit();
  EXPECT_FALSE(viewer.Split());
  EXPECT_EQ(viewer.SplitAction()->text(), QStringLiteral("Dividir"));
}

TEST(MapExport, DialogAsksForTheFileOfItsKindAndTheMetafileConverts) {
  TRecorder recorder;
  ResetGlobals();
  TInstalledDialogs dialogs;
  TMapExportForm form;
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Exportar Mapa"));
  EXPECT_EQ(form.Kind(), mxText);
  // isVisibleTo is used because the form is never shown; the junction options belong only to DXF.
  EXPECT_FALSE(form.JunctionGroup()->isVisibleTo(&form));
  form.SetKind(mxDxf);
  EXPECT_TRUE(form.JunctionGroup()->isVisibleTo(&form));
  form.SetJunctions(djFilledSquares);
  dialogs.Dialogs.Next.clear();
  // An empty answer cancels the save dialog, so the export dialog is rejected.
  form.accept();
  EXPECT_EQ(form.result(), QDialog::Rejected);
  EXPECT_EQ(dialogs.Dialogs.LastRequest.Title, QStringLiteral("Save Map As"));
  EXPECT_EQ(dialogs.Dialogs.LastRequest.Filter, QStringLiteral("DXF files (*.DXF)|*.DXF|All files|*.*"));
  form.SetKind(mxMetafile);
  EXPECT_FALSE(form.JunctionGroup()->isVisibleTo(&form));

  TProject project;
  TReadReport report;
  ASSERT_TRUE(ReadInputFile(project, std::string(NIMB_EXAMPLES) + "cuenca-urbana.inp", report));
  TMapForm map(project);
  map.resize(600, 420);
  map.ResetDisplay();
  map.ShowProject();
  // The map is shown and events processed so its view window has its size before export, since the
  // header is compared with that size.
  map.show();
  QApplication::processEvents();
  const std::string dir = ScratchFolder();
  const QString emf = QString::fromStdString(dir + "mapa.emf");
  ASSERT_TRUE(ExportMap(map, mxMetafile, 0, emf));
  QFile file(emf);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray b = file.readAll();
  ASSERT_GT(b.size(), 108);
  // The first record's type, the signature at 40, the total size at 48 and the record count at 52
  // are read from the header.
  EXPECT_EQ(U32(b, 0), 1u);
  EXPECT_EQ(b.mid(40, 4), QByteArray(" EMF"));
  EXPECT_EQ(U32(b, 48), static_cast<std::uint32_t>(b.size()));
  const TPixelRect& w = map.Map().View.Window();
  // The header bounds equal the window size minus one: a window 600 pixels wide gives 599.
  EXPECT_EQ(U32(b, 16), static_cast<std::uint32_t>(w.Width() - 1));
  EXPECT_EQ(U32(b, 20), static_cast<std::uint32_t>(w.Height() - 1));
  int at = 0;
  std::uint32_t records = 0, last = 0, texts = 0;
  // Walks the records by the size field at offset 4 of each. A size below 8, not a multiple of 4,
  // or past the end would stop the walk from reaching the end cleanly.
  while (at < b.size()) {
    const std::uint32_t size = U32(b, at + 4);
    ASSERT_TRUE(size >= 8 && size % 4 == 0 && at + static_cast<int>(size) <= b.size()) << "record " << records;
    last = U32(b, at);
    texts += last == 84 ? 1 : 0;
    at += static_cast<int>(size);
    ++records;
  }
  EXPECT_EQ(records, U32(b, 52));
  EXPECT_EQ(last, 14u);
  EXPECT_GE(texts, 2u) << "the map's two labels";

  // The conversion check runs only where the emf2svg-conv tool is installed; the converted drawing
  // must hold a map label.
  if (std::system("command -v emf2svg-conv >/dev/null 2>&1") == 0) {
    const std::string svg = dir + "mapa.svg";
    ASSERT_EQ(std::system(("emf2svg-conv -i '" + emf.toStdString() + "' -o '" + svg + "' >/dev/null 2>&1").c_str()), 0);
    QFile converted(QString::fromStdString(svg));
    ASSERT_TRUE(converted.open(QIODevice::ReadOnly));
    const QByteArray drawing = converted.readAll();
    EXPECT_TRUE(drawing.contains("<svg"));
    EXPECT_TRUE(drawing.contains("Arroyo del Molino"));
  }
  const QString svgFile = QString::fromStdString(dir + "mapa_qt.svg");
  ASSERT_TRUE(ExportMap(map, mxSvg, 0, svgFile));
  const QString dxf = QString::fromStdString(dir + "mapa.dxf");
  ASSERT_TRUE(ExportMap(map, mxDxf, djFilledCircles, dxf));
  EXPECT_TRUE(QFile::exists(dxf));
  // Writing into a missing folder fails and names the file in the message.
  EXPECT_FALSE(ExportMap(map, mxDxf, 0, QStringLiteral("/no/such/folder/m.dxf")));
  EXPECT_TRUE(recorder.Said("No se ha podido guardar el archivo /no/such/folder/m.dxf."));
}
