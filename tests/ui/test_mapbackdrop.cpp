// The backdrop picture in the main window: the file dialog with world
// files, loading and placing, the watermark, aligning by dragging, the
// dimensions window, and a missing or unreadable picture when a project
// is opened.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "Recorder.h"
#include "map/Ubackdrop.h"
#include "editing/Ueditor.h"
#include "map/Dbackdim.h"
#include "map/Dbackdrp.h"
#include "map/Fmap.h"
#include "map/Umaptool.h"
#include "model/Uglobals.h"
#include "model/Uprefs.h"
#include "model/Uproject.h"
#include "shell/Fmain.h"
#include "shell/Umodal.h"
#include "test_filedialogs.h"

using namespace nimb;

namespace {

// A picture of one colour (or black with a white left half).
std::string WritePicture(const std::string& file, int w, int h, bool halves = false) {
  // Format_RGB32 with a black fill gives every pixel exactly qRgb(0, 0, 0), which the tests
  // compare against; the picture is saved in whatever format the file's extension names.
  QImage picture(w, h, QImage::Format_RGB32);
  picture.fill(Qt::black);
  // With halves set, columns 0 to w/2 - 1 turn white: for a 400-pixel width, columns 0 to 199 are
  // white and 200 to 399 stay black.
  if (halves)
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w / 2; ++x) picture.setPixel(x, y, qRgb(255, 255, 255));
  // A failed save is only recorded as a test failure; the name is still returned.
  EXPECT_TRUE(picture.save(QString::fromStdString(file)));
  return file;
}

// Writes the text byte for byte, so world files keep their "\n" line ends; the temporary stream
// closes at the end of the statement, so the file is complete before its name is returned.
std::string WriteText(const std::string& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
  return file;
}

struct BackdropTest : ::testing::Test {
  void SetUp() override {
    ResetGlobals();
    ResetPrefs();
    dir = test::ScratchFolder();
    // APPDATA is pointed at the scratch folder before the main form is built, so anything the form
    // reads or writes there stays inside the folder.
    setenv("APPDATA", dir.c_str(), 1);
    form = std::make_unique<TMainForm>(dir, TCommandLine{});
    // Messages go to the recorder, which also supplies the answers to questions; file dialogs are
    // answered by the files member.
    SetUserInterface(&recorder);
    SetFileDialogs(&files);
    project = dir + "cuenca.inp";
    // The example is copied so that a test can rewrite the project file without touching the
    // example.
    std::filesystem::copy_file(NIMB_EXAMPLES "cuenca-urbana.inp", project,
                               std::filesystem::copy_options::overwrite_existing);
    form->OpenProject(project);
    // A fixed window size keeps the view's scale and the pixel positions the tests use the same
    // from run to run.
    form->resize(1000, 700);
    form->show();
    QApplication::processEvents();
  }
  void TearDown() override {
    // The modal runner and the file dialogs set by a test are cleared, and the ProjectChanged
    // global is reset, so that nothing carries into the next test.
    SetModalRunner({});
    SetFileDialogs(nullptr);
    ProjectChanged = false;
    form.reset();
    unsetenv("APPDATA");
  }
  TMapForm& Map() { return *form->MapWindow(); }
  TProject& Project() { return form->Project(); }
  QAction* Command(const char* name) { return form->findChild<QAction*>(QString::fromLatin1(name)); }
  // Runs the backdrop file dialog with the given files.
  void Load(const std::string& picture, const std::string& world = {}, bool scaleMap = false) {
    // Any dialog other than the backdrop file dialog is rejected; the backdrop dialog gets the
    // given fields and runs its own checks through accept(), and its result becomes the dialog's
    // return value.
    SetModalRunner([&](QDialog& d) {
      auto* f = qobject_cast<TBackdropFileForm*>(&d);
      if (!f) return static_cast<int>(QDialog::Rejected);
      f->PictureField()->setText(QString::fromStdString(picture));
      f->WorldField()->setText(QString::fromStdString(world));
      f->ScaleMapCheck()->setChecked(scaleMap);
      f->accept();
      return f->result();
    });
    Command("MnuBackdropLoad")->trigger();
    QApplication::processEvents();
  }
  QRgb BackPixelAt(double x, double y) {
    const TMapView& v = Map().Map().View;
    // BackdropBitmap is the picture as rendered for the current view; GetX and GetY turn world
    // coordinates into its pixel coordinates.
    return Map().Map().BackdropBitmap().pixel(v.GetX(x), v.GetY(y));
  }

  std::string dir;
  std::string project;
  test::TRecorder recorder;
  test::TAnsweringDialogs files;
  std::unique_ptr<TMainForm> form;
};

}  // namespace

TEST_F(BackdropTest, FileDialogChecksBothFilesAndChoosesThePlacement) {
  const std::string picture = WritePicture(dir + "plano.png", 500, 300);
  TMapDimensions dims;
  dims.LowerLeft = {0, 0};
  dims.UpperRight = {10000, 10000};
  TBackdropFileForm f(dims);
  f.PictureField()->setText(QString::fromStdString(dir + "falta.png"));
  f.accept();
  // A missing picture leaves the dialog rejected and reports the full path.
  EXPECT_EQ(f.result(), QDialog::Rejected);
  EXPECT_EQ(recorder.LastText(), "No puede encontrarse el archivo de imagen " + dir + "falta.png");

  f.PictureField()->setText(QString::fromStdString(picture));
  // The scale-map box stays disabled until the world field has text.
  EXPECT_FALSE(f.ScaleMapCheck()->isEnabled());
  f.WorldField()->setText(QString::fromStdString(dir + "falta.pgw"));
  EXPECT_TRUE(f.ScaleMapCheck()->isEnabled()) << "offered only with a world file";
  f.accept();
  EXPECT_EQ(recorder.LastText(), "No puede encontrarse el archivo de georreferenciación " + dir + "falta.pgw");
  // The fourth value, the pixel height, is 0 here, so this world file cannot place the picture.
  const std::string bad = WriteText(dir + "mal.pgw", "2.0\n0\n0\n0\n1000\n5000\n");
  f.WorldField()->setText(QString::fromStdString(bad));
  f.accept();
  EXPECT_EQ(recorder.LastText(), "Archivo de georreferenciación no válido " + bad);
  EXPECT_EQ(f.result(), QDialog::Rejected);

  // Pixels are 2 units wide and -2 high, with the upper-left corner at (1000, 5000); 500 by 300
  // pixels cover 1000 by 600 units, which gives the corners (1000, 4400) and (2000, 5000) that are
  // checked below, both inside the 0 to 10000 map.
  const std::string world = WriteText(dir + "plano.pgw", "2.0\n0\n0\n-2.0\n1000\n5000\n");
  f.WorldField()->setText(QString::fromStdString(world));
  f.accept();
  EXPECT_EQ(f.result(), QDialog::Accepted);
  EXPECT_EQ(f.Placement, bpGeoreferenced);
  EXPECT_TRUE(SamePoint(f.LowerLeft, TWorldPoint{1000, 4400}));
  EXPECT_TRUE(SamePoint(f.UpperRight, TWorldPoint{2000, 5000}));
  EXPECT_EQ(f.PictureWidth, 500);

  // Outside the map: the question decides, and Cancel stays in the dialog.
  const std::string far = WriteText(dir + "lejos.pgw", "2.0\n0\n0\n-2.0\n50000\n5000\n");
  // An x of 50000 puts the picture outside the 0 to 10000 map, so accepting asks a question.
  f.WorldField()->setText(QString::fromStdString(far));
  const std::pair<TMsgResult, int> answers[] = {
      {TMsgResult::mrYes, bpFitMap}, {TMsgResult::mrNo, bpGeoreferenced}, {TMsgResult::mrCancel, -1}};
  for (const auto& [answer, placement] : answers) {
    // The result is reset on each pass, so an Accepted left by the previous answer cannot hide the
    // rejection that Cancel should give.
    f.setResult(QDialog::Rejected);
    recorder.Answer(answer);
    f.accept();
    EXPECT_TRUE(recorder.LastText().starts_with("La posición de la imagen de fondo cae fuera"));
    EXPECT_EQ(f.result(), placement < 0 ? QDialog::Rejected : QDialog::Accepted);
    if (placement >= 0) EXPECT_EQ(f.Placement, placement);
  }
  // With the box checked, the same far world file gives bpScaleMap.
  f.ScaleMapCheck()->setChecked(true);
  f.accept();
  EXPECT_EQ(f.Placement, bpScaleMap);
}

TEST_F(BackdropTest, LoadingFitsThePictureShowsItAndUndoes) {
  const std::string picture = WritePicture(dir + "plano.png", 400, 200, true);
  const TMapDimensions dims = Project().MapDimensions;
  ASSERT_TRUE(Command("MnuBackdropLoad")->isEnabled());
  Load(picture);
  const TMapBackDrop& b = Project().Backdrop;
  ASSERT_EQ(b.FileName, picture);
  EXPECT_TRUE(b.Visible);
  EXPECT_TRUE(ProjectChanged);
  // Fitted to the window, centred on the full extent's centre.
  EXPECT_NEAR((b.LowerLeft.X + b.UpperRight.X) / 2, (dims.LowerLeft.X + dims.UpperRight.X) / 2, 1e-6);
  // A 400 by 200 picture keeps its 2:1 ratio when fitted.
  EXPECT_NEAR((b.UpperRight.X - b.LowerLeft.X) / (b.UpperRight.Y - b.LowerLeft.Y), 2.0, 1e-9);
  EXPECT_LE(Project().MapDimensions.LowerLeft.X, b.LowerLeft.X) << "the map takes in the picture";
  // Left half white, right half black, rendered for the view.
  const double y = (b.LowerLeft.Y + b.UpperRight.Y) / 2;
  EXPECT_EQ(BackPixelAt(b.LowerLeft.X + (b.UpperRight.X - b.LowerLeft.X) * 0.25, y), qRgb(255, 255, 255));
  EXPECT_EQ(BackPixelAt(b.LowerLeft.X + (b.UpperRight.X - b.LowerLeft.X) * 0.75, y), qRgb(0, 0, 0));
  // The point sits in the black right half, near the lower-right corner; the composed map bitmap
  // shows black there, so the picture is part of that bitmap.
  const QRgb mapPixel = Map().Map().Bitmap().pixel(Map().Map().View.GetX(b.LowerLeft.X + (b.UpperRight.X - b.LowerLeft.X) * 0.99),
                                                   Map().Map().View.GetY(b.LowerLeft.Y + 1e-3 * (b.UpperRight.Y - b.LowerLeft.Y)));
  EXPECT_EQ(mapPixel, qRgb(0, 0, 0)) << "the map is drawn over the picture";

  // The watermark washes it: white stays white, black becomes 178 gray.
  Command("MnuBackdropWatermark")->trigger();
  EXPECT_TRUE(b.Watermark);
  EXPECT_EQ(BackPixelAt(b.LowerLeft.X + (b.UpperRight.X - b.LowerLeft.X) * 0.25, y), qRgb(255, 255, 255));
  EXPECT_EQ(BackPixelAt(b.LowerLeft.X + (b.UpperRight.X - b.LowerLeft.X) * 0.75, y), qRgb(178, 178, 178));

  // Undoing the load clears the file name and restores the map dimensions that the load had
  // widened.
  form->Editor().History().Undo();
  EXPECT_TRUE(b.FileName.empty());
  EXPECT_TRUE(SamePoint(Project().MapDimensions.LowerLeft, dims.LowerLeft));
  // aboutToShow is emitted on the "&Ver" menu so that whatever updates its items runs before their
  // enabled states are checked.
  for (QAction* menu : form->menuBar()->actions())
    if (menu->text() == QStringLiteral("&Ver")) emit menu->menu()->aboutToShow();
  EXPECT_TRUE(Command("MnuBackdropLoad")->isEnabled());
  EXPECT_FALSE(Command("MnuBackdropUnload")->isEnabled());
}

TEST_F(BackdropTest, ScalingTheMapToAGeoreferencedPictureAndUnloading) {
  const std::string picture = WritePicture(dir + "plano.png", 500, 300);
  const std::string world = WriteText(dir + "plano.pgw", "2.0\n0\n0\n-2.0\n1000\n5000\n");
  // With scaleMap set, the map dimensions become the picture's georeferenced extent and the
  // network is moved inside it, as Pozo1's x shows.
  Load(picture, world, true);
  EXPECT_TRUE(SamePoint(Project().MapDimensions.LowerLeft, TWorldPoint{1000, 4400}));
  EXPECT_TRUE(SamePoint(Project().MapDimensions.UpperRight, TWorldPoint{2000, 5000}));
  const TNode* node = Project().FindNode("Pozo1");
  EXPECT_GE(node->X, 1000);
  EXPECT_LE(node->X, 2000);

  // A corner of the black picture, away from the network.
  const TMapView& shown = Map().Map().View;
  // The point is 2 units (one picture pixel) inside the lower-right corner, where there is picture
  // but no network.
  const QPoint corner(shown.GetX(1998), shown.GetY(4402));
  EXPECT_EQ(Map().Map().Bitmap().pixelColor(corner), QColor(0, 0, 0));
  Command("MnuBackdropWatermark")->trigger();
  Command("MnuBackdropUnload")->trigger();
  EXPECT_TRUE(Project().Backdrop.FileName.empty());
  EXPECT_TRUE(SamePoint(Project().Backdrop.UpperRight, TWorldPoint{}));
  // Without a picture, the same pixel shows white.
  EXPECT_EQ(Map().Map().Bitmap().pixelColor(corner), QColor(255, 255, 255)) << "no picture drawn";
  // Undone, the picture comes back as it was shown.
  form->Editor().History().Undo();
  EXPECT_TRUE(Project().Backdrop.Visible && Project().Backdrop.Watermark);
  EXPECT_TRUE(SamePoint(Project().Backdrop.UpperRight, TWorldPoint{2000, 5000}));
  // Redo unloads again, so the Load below starts with no backdrop.
  form->Editor().History().Redo();
  // Loading again without a world file returns to the default fit: the
  // picture as large as the window allows, centred on the map.
  Load(picture);
  const TMapBackDrop& b = Project().Backdrop;
  EXPECT_EQ(b.FileName, picture);
  EXPECT_FALSE(b.Watermark) << "a new picture starts plain";
  const TMapView& view = Map().Map().View;
  // The centre (1500, 4700) is the centre of the map dimensions that were scaled to 1000 to 2000
  // by 4400 to 5000.
  EXPECT_NEAR((b.LowerLeft.X + b.UpperRight.X) / 2, 1500, 1e-6);
  EXPECT_NEAR((b.LowerLeft.Y + b.UpperRight.Y) / 2, 4700, 1e-6);
  const double width = b.UpperRight.X - b.LowerLeft.X, height = b.UpperRight.Y - b.LowerLeft.Y;
  EXPECT_NEAR(width / height, 500.0 / 300.0, 1e-9);
  // A fitted picture fills the view's world width or its world height, whichever is reached first.
  EXPECT_TRUE(std::abs(width - view.Width() * view.BaseScale) < 1e-6 ||
              std::abs(height - view.Height() * view.BaseScale) < 1e-6);
}

TEST_F(BackdropTest, AligningDragsThePictureAndEndsWithAnotherTool) {
  const std::string picture = WritePicture(dir + "plano.png", 400, 200);
  Load(picture);
  const TMapBackDrop before = Project().Backdrop;
  // The picture is hidden first so that the check can show that the align command brings it back.
  Project().Backdrop.Visible = false;
  Command("MnuBackdropAlign")->trigger();
  EXPECT_TRUE(Project().Backdrop.Visible) << "shown to be aligned";
  ASSERT_EQ(Map().Tool(), mtPan);
  ASSERT_TRUE(Map().BackdropAlign());
  const TMapView& view = Map().Map().View;
  const TMapDimensions dims = Project().MapDimensions;
  // The net drag is from (100, 100) to (140, 110), or +40, +10 pixels; the intermediate move does
  // not change the outcome. Screen y grows downwards, so the picture's y falls by 10 times ScaleY.
  QTest::mousePress(&Map(), Qt::LeftButton, {}, QPoint(100, 100));
  QTest::mouseMove(&Map(), QPoint(130, 120));
  QTest::mouseRelease(&Map(), Qt::LeftButton, {}, QPoint(140, 110));
  const TMapBackDrop& after = Project().Backdrop;
  EXPECT_NEAR(after.LowerLeft.X - before.LowerLeft.X, 40 * view.ScaleX, 1e-6);
  EXPECT_NEAR(after.UpperRight.Y - before.UpperRight.Y, -10 * view.ScaleY, 1e-6);
  EXPECT_TRUE(SamePoint(Project().MapDimensions.LowerLeft, dims.LowerLeft)) << "the view and the map stay";
  EXPECT_EQ(form->Editor().History().UndoText(), "Alinear Fondo");
  form->Editor().History().Undo();
  EXPECT_TRUE(SamePoint(Project().Backdrop.LowerLeft, before.LowerLeft));

  // Choosing another tool and then pan again does not bring back the align mode.
  Map().SetTool(mtZoomIn);
  Map().SetTool(mtPan);
  EXPECT_FALSE(Map().BackdropAlign()) << "another tool ends the mode";
}

TEST_F(BackdropTest, DimensionsWindowChecksItsFieldsAndScalesTheMap) {
  const std::string picture = WritePicture(dir + "plano.png", 400, 200);
  Load(picture);
  // The dimensions window is a non-modal child of the main window, so it is found with findChild
  // and is still open after the command returns.
  Command("MnuBackdropResize")->trigger();
  auto* dims = form->findChild<TBackdropDimensionsForm*>();
  ASSERT_NE(dims, nullptr);
  EXPECT_TRUE(dims->isVisible());
  // By default only the picture is resized, so the map column is read-only.
  EXPECT_TRUE(dims->Choice(TBackdropDimensionsForm::rsPictureOnly)->isChecked());
  EXPECT_TRUE(dims->MapField(0)->isReadOnly());

  // With picture-to-map, the picture column takes the map's values and is locked.
  dims->Choice(TBackdropDimensionsForm::rsPictureToMap)->setChecked(true);
  EXPECT_EQ(dims->PictureField(0)->text(), dims->MapField(0)->text());
  EXPECT_TRUE(dims->PictureField(0)->isReadOnly());

  dims->Choice(TBackdropDimensionsForm::rsMapToPicture)->setChecked(true);
  dims->PictureField(TBackdropDimensionsForm::fdUpperY)->clear();
  dims->accept();
  EXPECT_EQ(recorder.LastText(), "Este campo no se puede dejar en blanco.");
  // Four zeros fill every field but give an empty rectangle.
  for (int k = 0; k < 4; ++k) dims->PictureField(k)->setText("0");
  dims->accept();
  EXPECT_EQ(recorder.LastText(), "Dimensiones no válidas.");
  const char* const values[] = {"0", "0", "2000", "1000"};
  for (int k = 0; k < 4; ++k) {
    dims->PictureField(k)->setText(values[k]);
    // setText does not emit textEdited in Qt, so the signal is emitted by hand to make the map
    // column follow the edit.
    emit dims->PictureField(k)->textEdited(values[k]);
    EXPECT_EQ(dims->MapField(k)->text(), values[k]) << "the map column mirrors the edit";
  }
  dims->accept();
  EXPECT_FALSE(dims->isVisible());
  EXPECT_TRUE(SamePoint(Project().Backdrop.UpperRight, TWorldPoint{2000, 1000}));
  EXPECT_TRUE(SamePoint(Project().MapDimensions.UpperRight, TWorldPoint{2000, 1000}));
  const TNode* node = Project().FindNode("Pozo1");
  EXPECT_GE(node->X, 0);
  EXPECT_LE(node->X, 2000);
  // Accepting scales the map to the new extent and resets the view to full extent.
  EXPECT_EQ(Map().Map().View.ZoomIndex, 0) << "full extent";
}

TEST_F(BackdropTest, AMissingPictureIsLookedForOrRemovedWhenOpening) {
  const std::string picture = WritePicture(dir + "plano.png", 400, 200);
  std::string text;
  {
    std::ifstream in(project, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), {});
  }
  // The project gets a backdrop section naming a file that does not exist, with corners (0, 0) and
  // (100, 50).
  WriteText(project, text + "\r\n[BACKDROP]\r\nFILE \"" + dir + "perdido.png\"\r\nDIMENSIONS 0 0 100 50\r\n");

  // No: the backdrop is removed and the project must be saved.
  recorder.Answer(TMsgResult::mrNo);
  form->OpenProject(project);
  EXPECT_EQ(recorder.Messages.back().Text, "No se pudo encontrar el archivo de fondo " + dir + "perdido.png. ¿Desea buscarlo?");
  EXPECT_EQ(recorder.Messages.back().Kind, TMsgKind::mtError);
  EXPECT_TRUE(Project().Backdrop.FileName.empty());
  EXPECT_TRUE(ProjectChanged);

  // Yes: the picture chosen replaces the name, keeps the place and is shown.
  ProjectChanged = false;
  recorder.Answer(TMsgResult::mrYes);
  // The fake file dialog answers with the real picture; the request it receives is checked below.
  files.Next = QString::fromStdString(picture);
  form->OpenProject(project);
  EXPECT_EQ(files.LastRequest.Title, QStringLiteral("Abrir una imagen de fondo"));
  EXPECT_EQ(files.LastRequest.FileName.toStdString(), dir + "perdido.png");
  EXPECT_EQ(Project().Backdrop.FileName, picture);
  EXPECT_TRUE(SamePoint(Project().Backdrop.UpperRight, TWorldPoint{100, 50}));
  EXPECT_TRUE(Project().Backdrop.Visible);

  // A file that is not a picture is removed with its message.
  WriteText(dir + "perdido.png", "no es una imagen");
  form->OpenProject(project);
  EXPECT_EQ(recorder.LastText(), "No se puede leer el archivo de fondo " + dir + "perdido.png");
  EXPECT_TRUE(Project().Backdrop.FileName.empty());
}

TEST_F(BackdropTest, RedrawsCopyThePictureRenderedForTheView) {
  const std::string picture = WritePicture(dir + "plano.png", 400, 200);
  Load(picture);
  const TMapBackDrop& b = Project().Backdrop;
  const TMapView& view = Map().Map().View;
  const QPoint inside(view.GetX(b.LowerLeft.X + 1e-3 * (b.UpperRight.X - b.LowerLeft.X)),
                      view.GetY(b.LowerLeft.Y + 1e-3 * (b.UpperRight.Y - b.LowerLeft.Y)));
  ASSERT_EQ(Map().Map().Bitmap().pixelColor(inside), QColor(0, 0, 0));
  // Without the file a redraw still shows the picture: it is not read or
  // stretched again for a redraw, only for a new view.
  std::filesystem::remove(picture);
  Map().RedrawMap();
  Map().repaint();
  EXPECT_EQ(Map().Map().Bitmap().pixelColor(inside), QColor(0, 0, 0));
  // A view change renders the picture again from the file; with the file gone, the black pixel is
  // no longer there.
  Map().ViewChanged();
  EXPECT_NE(Map().Map().Bitmap().pixelColor(inside), QColor(0, 0, 0));
}
