// Calibration data: the registration dialog, measured points on a graph,
// and the files kept with the project.
#include <gtest/gtest.h>

#include <QApplication>
#include <QChart>
#include <QClipboard>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPushButton>
#include <QTableWidget>
#include <QValueAxis>
#include <fstream>

#include "../core/results/test_graph_fixture.h"
#include "model/Uprefs.h"
#include "results/Dcalib1.h"
#include "results/Fgraph.h"
#include "results/Ucalib.h"
#include "results/Uviewvars.h"
#include "settings/Uinifile.h"
#include "shell/Fmain.h"
#include "test_filedialogs.h"
#include "test_graph_screenshot.h"

using namespace nimb;
using namespace nimb::test;

namespace {

// Depths measured at J1 during the test network's two days of hourly results.
std::string WriteDepths(const std::string& folder) {
  // The file opens with a comment line starting with ';', then a location name followed by its
  // readings. The first three J1 readings use three date forms: month/day/year, day-MON-year, and
  // a day count from the start. The fourth J1 reading falls after the network's two days, so the
  // graph shows three of the four. J2 gives a second location for the location list.
  std::string file = folder + "niveles.dat";
  std::ofstream out(file);
  out << "; niveles medidos\nJ1\n"
      << "03/01/2024 06:00 1005\n"
      << "01-MAR-2024 12:30 1010.5\n"
      << "1 12:00 1030      ; un día y medio después del inicio\n"
      << "03/05/2024 00:00 999\n"
      << "J2\n03/01/2024 06:00 1200\n";
  return file;
}

// Builds a graph request for one node and one variable. The default variable is the one the depth
// file is matched to. Passing NODEOUTVAR + 1 asks for another variable, which has no measured
// points.
TReportRequest DepthGraph(const std::string& id, int variable = NODEOUTVAR) {
  TReportRequest r;
  r.ObjectType = NODES;
  r.Items = {id};
  r.Variables = {variable};
  r.EndDateIndex = 3;
  return r;
}

// Each test starts from a run network with flow units set to LPS and the depth file registered as
// node-depth data.
struct CalibGraphTest : ::testing::Test {
  void SetUp() override {
    ASSERT_TRUE(g.Run());
    g.Project.Options.Props[FLOW_UNITS_INDEX] = "LPS";
    // The file name must be set before RebuildCalibLocations, which reads the location names from
    // the registered file.
    g.Project.CalibData[ckNodeDepth].FileName = WriteDepths(ScratchFolder());
    RebuildCalibLocations(g.Project);
  }
  // The recorder collects the messages raised while the test runs; the first test checks that it
  // stays empty.
  TRecorder recorder;
  TGraphProject g;
};

}  // namespace

TEST_F(CalibGraphTest, AOneObjectGraphShowsItsMeasuredPoints) {
  TGraphForm form(g.Project);
  ASSERT_TRUE(form.CreateGraph(DepthGraph("J1")));
  form.resize(640, 420);
  form.show();
  Screenshot(form, "graph_observed.png");
  QLineSeries* observed = form.ObservedSeries();
  // Four J1 readings minus the one after the last reporting time leaves three.
  ASSERT_EQ(observed->count(), 3);
  // Hours since the start of reporting; the last line counts days from it.
  const double x[] = {6.0, 12.5, 36.0};
  const double y[] = {1005.0, 1010.5, 1030.0};
  for (int i = 0; i < 3; ++i) {
    // The hours come from date arithmetic, so x is compared within a tolerance; y is parsed
    // straight from the file and must match exactly.
    EXPECT_NEAR(observed->at(i).x(), x[i], 1e-6) << i;
    EXPECT_DOUBLE_EQ(observed->at(i).y(), y[i]) << i;
  }
  EXPECT_TRUE(observed->isVisible());
  EXPECT_TRUE(form.Chart()->legend()->isVisible());
  for (QLegendMarker* marker : form.Chart()->legend()->markers(observed)) EXPECT_TRUE(marker->isVisible());
  // The scale takes in the measurements above the computed values.
  EXPECT_GE(form.ValueAxis()->max(), 1030.0);
  // Copied data hold both series.
  ASSERT_TRUE(form.CopyTo(cfText));
  QString text = QApplication::clipboard()->text();
  // Copied text pads each field to 16 characters with four decimals, tab-separated: "Observado"
  // takes 9 characters plus 7 spaces.
  EXPECT_TRUE(text.contains(QStringLiteral("Observado       \t36.0000         \t1030.0000       ")));

  // Another variable, or an object the file does not hold, has no points.
  for (const TReportRequest& r : {DepthGraph("J1", NODEOUTVAR + 1), DepthGraph("O1")}) {
    TGraphForm other(g.Project);
    ASSERT_TRUE(other.CreateGraph(r));
    EXPECT_EQ(other.ObservedSeries()->count(), 0);
    EXPECT_FALSE(other.ObservedSeries()->isVisible());
    EXPECT_FALSE(other.Chart()->legend()->isVisible());
  }
  // Reading the points says nothing, whatever the file holds.
  EXPECT_TRUE(recorder.Messages.empty());
}

TEST_F(CalibGraphTest, MeasuredPointsOnADateAxis) {
  TReportRequest r = DepthGraph("J1");
  r.DateTimeDisplay = true;
  TGraphForm form(g.Project);
  ASSERT_TRUE(form.CreateGraph(r));
  QLineSeries* observed = form.ObservedSeries();
  ASSERT_EQ(observed->count(), 3);
  // On a date axis x is a day number, so 06:00 adds a quarter day, 0.25.
  EXPECT_NEAR(observed->at(0).x(), EncodeDate(2024, 3, 1) + 0.25, 1e-9);  // day numbers
}

TEST(CalibDialog, FilesAreRegisteredByKindOfMeasurement) {
  ResetGlobals();
  TRecorder recorder;
  TAnsweringDialogs dialogs;
  SetFileDialogs(&dialogs);
  std::string dir = ScratchFolder();
  TProject project;
  AddGraphNetwork(project);
  project.CalibData[ckLinkFlow].FileName = dir + "caudales.dat";
  ProjectFolder = dir;

  TCalibDataForm form(project);
  form.show();
  Screenshot(form, "calib_dialog.png");
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Datos de Calibración"));
  QTableWidget* grid = form.Grid();
  // One row per kind of measurement; a row's index equals its ck constant, which is how rows are
  // addressed below.
  ASSERT_EQ(grid->rowCount(), 12);
  EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), QStringLiteral("Parámetro"));
  EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), QStringLiteral("Nombre del archivo de calibración"));
  EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("Escorrentía Subcuenca"));
  EXPECT_EQ(grid->item(11, 0)->text(), QStringLiteral("Velocidad en Línea"));
  EXPECT_EQ(grid->item(ckLinkFlow, 1)->text(), QString::fromStdString(dir + "caudales.dat"));
  EXPECT_FALSE(grid->item(0, 0)->flags() & Qt::ItemIsEditable);

  // "Buscar" starts in the project's folder, or in the folder of the name there.
  grid->setCurrentCell(ckNodeDepth, 1);
  // The answering dialog returns this path as if the user picked it. Writing the file here also
  // gives the later accept a real file to read locations from.
  dialogs.Next = QString::fromStdString(WriteDepths(dir));
  form.BrowseFile();
  EXPECT_EQ(dialogs.LastRequest.Title, QStringLiteral("Seleccionar un archivo de calibración"));
  EXPECT_EQ(dialogs.LastRequest.Filter, QStringLiteral("Archivos de datos (*.DAT)|*.DAT|Todos los archivos|*.*"));
  EXPECT_EQ(dialogs.LastRequest.FileName, QStringLiteral("*.dat"));
  // With an empty cell the browse dialog starts in ProjectFolder.
  EXPECT_EQ(dialogs.LastRequest.Folder, QString::fromStdString(dir));
  EXPECT_EQ(grid->item(ckNodeDepth, 1)->text(), dialogs.Next);
  grid->setCurrentCell(ckLinkFlow, 1);
  // An empty answer acts as a cancel: the cell keeps its name, and the dialog had started in that
  // file's folder. That folder is given without the trailing separator, hence the added "/".
  dialogs.Next.clear();
  form.BrowseFile();
  EXPECT_EQ(dialogs.LastRequest.Folder + "/", QString::fromStdString(dir));
  EXPECT_EQ(grid->item(ckLinkFlow, 1)->text(), QString::fromStdString(dir + "caudales.dat"));

  // "Editar" of a file that is not there says so.
  EXPECT_FALSE(form.EditFile());
  EXPECT_EQ(recorder.LastText(), "El archivo " + dir + "caudales.dat no existe.");

  // Cancelling keeps the old names.
  form.reject();
  // The grid held niveles.dat after browsing, but reject copies nothing back to the project.
  EXPECT_EQ(project.CalibData[ckNodeDepth].FileName, "");

  // Accepting stores the trimmed names: a change of settings, results stay current.
  TCalibDataForm again(project);
  // Leading and trailing spaces around the name must be trimmed away on accept.
  again.Grid()->item(ckNodeDepth, 1)->setText(QStringLiteral("  ") + QString::fromStdString(dir + "niveles.dat "));
  again.Grid()->item(ckLinkFlow, 1)->setText(QString());
  // With results available, a change of calibration files must mark the project changed without
  // marking the results out of date.
  ResultsAvailable = true;
  recorder.Messages.clear();
  again.accept();
  EXPECT_EQ(project.CalibData[ckNodeDepth].FileName, dir + "niveles.dat");
  EXPECT_EQ(project.CalibData[ckLinkFlow].FileName, "");
  EXPECT_TRUE(ProjectChanged);
  EXPECT_FALSE(ResultsOutOfDate);
  // Accept rebuilds the location list from the newly named file written earlier: J1 and J2.
  EXPECT_EQ(project.CalibData[ckNodeDepth].Locations, (std::vector<std::string>{"J1", "J2"}));
  EXPECT_TRUE(recorder.Messages.empty());

  // Nothing changed: nothing to save.
  ProjectChanged = false;
  TCalibDataForm same(project);
  // Accepting with the same names as the project must not flag a change.
  same.accept();
  EXPECT_FALSE(ProjectChanged);
  // The file-dialog hook and globals are restored so later tests start clean.
  SetFileDialogs(nullptr);
  ResetGlobals();
}

TEST(CalibProject, FilesAreSavedWithTheProjectAndReadAgainOnOpening) {
  ResetGlobals();
  ResetPrefs();
  std::string dir = ScratchFolder();
  // APPDATA points at the scratch folder for the main form's lifetime, so whatever the form reads
  // or writes under it stays there.
  setenv("APPDATA", dir.c_str(), 1);
  {
    TMainForm main(dir, TCommandLine{});
    TRecorder recorder;
    main.NewCommand();
    main.OpenProject(NIMB_EXAMPLES "cuenca-urbana.inp");
    std::string depths = dir + "pozos.dat";
    // Pozo99 is written as the file's third line; the message below expects it to name no node of
    // the example project.
    std::ofstream(depths) << "Pozo3\n06/15/2023 00:30 0.2\nPozo99\n06/15/2023 00:30 0.1\n";
    main.Project().CalibData[ckNodeDepth].FileName = depths;
    // This file is never created, so reopening must report it as missing.
    main.Project().CalibData[ckLinkFlow].FileName = dir + "desaparecido.dat";
    ASSERT_TRUE(main.SaveProject(dir + "cuenca.inp"));
    // Saving writes the calibration file names to an .ini beside the .inp.
    EXPECT_EQ(TIniFile(dir + "cuenca.ini").ReadString("Calibration", "File3", ""), depths);

    // Opening reads the files' locations and tells what is wrong with them.
    recorder.Messages.clear();
    main.OpenProject(dir + "cuenca.inp");
    EXPECT_EQ(main.Project().CalibData[ckNodeDepth].FileName, depths);
    EXPECT_EQ(main.Project().CalibData[ckNodeDepth].Locations, (std::vector<std::string>{"Pozo3", "Pozo99"}));
    // Both problems, a bad location and a missing file, come in a single message.
    ASSERT_EQ(recorder.Messages.size(), 1u);
    const std::string& text = recorder.Messages[0].Text;
    EXPECT_NE(text.find("  línea 3: la ubicación \"Pozo99\" no es un nudo del proyecto"), std::string::npos) << text;
    EXPECT_NE(text.find("Caudal en Línea - " + dir + "desaparecido.dat:\n  no existe el archivo."), std::string::npos)
        << text;

    // A new project forgets them.
    main.NewCommand();
    EXPECT_EQ(main.Project().CalibData[ckNodeDepth].FileName, "");
  }
  unsetenv("APPDATA");
  ResetGlobals();
}
