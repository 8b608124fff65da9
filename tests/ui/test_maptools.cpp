// The map window's tools driven by synthetic mouse and key events: adding
// nodes, links, subcatchments, gages and labels, moving a node with its
// links (redrawn in place, undone in one step), zooming, panning, the
// region, measuring, vertices, hover hints, menus and browser drops.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "Recorder.h"
#include "editing/Uedit.h"
#include "editing/Ueditor.h"
#include "editing/Ugroupedit.h"
#include "inputfile/Uexport.h"
#include "map/Fmap.h"
#include "map/Ucoords.h"
#include "map/Umaptool.h"
#include "map/Umaptools.h"
#include "model/Uglobals.h"
#include "model/Uprefs.h"
#include "model/Uproject.h"
#include "shell/Ulifecycle.h"

using namespace nimb;

namespace {

// Drives a shown TMapForm with synthetic mouse, wheel and key events, then checks the project, the
// undo history, the emitted signals and the map bitmap's pixels. Each test adds its objects before
// calling Show, which creates the form, attaches the editor, sizes it to 500 x 500 and displays
// the project. Events are delivered with QApplication::sendEvent, so each is handled before the
// next line runs. Px converts world metres to pixels for the full-extent view. Drag waits longer
// than DRAG_DELAY_MS because a quicker press and release never moves anything. The recorder
// captures the text messages the tools report.
const QRgb White = qRgb(255, 255, 255);

// A 500 x 500 window on a 1000 x 1000 metre map: pixel (x, y) is world
// (2x, 1000 - 2y).
struct MapToolsTest : ::testing::Test {
  void SetUp() override {
    ResetGlobals();
    ResetPrefs();
    p.ClearAll();
    p.SetDefaultProps();
    p.MapDimensions.LowerLeft = {0, 0};
    p.MapDimensions.UpperRight = {1000, 1000};
    p.MapDimensions.Units = muMeters;
    // Map units come from the metre extent and the measurement system; the measuring tool's text
    // reports its distances in them.
    UpdateMapUnits(p.MapDimensions, MeasurementSystem);
    // Clears the editor's undo history so step counts and undo texts start fresh in each test.
    editor.Reset();
  }
  // Must follow the setup of objects, because ShowProject draws what the project holds at that
  // moment. processEvents lets the show and resize settle before any event is sent.
  void Show() {
    form = std::make_unique<TMapForm>(p);
    form->SetEditor(&editor);
    form->resize(500, 500);
    form->ShowProject();
    form->show();
    QApplication::processEvents();
  }
  TNode& Node(int cat, const char* id, double x, double y) {
    TNode& n = p.AddNode(cat, id);
    n.X = x;
    n.Y = y;
    return n;
  }
  // The inverse of the fixture's mapping: world (300, 800) gives pixel (150, 100). The cast
  // truncates toward zero.
  static QPoint Px(double x, double y) { return {static_cast<int>(x / 2), static_cast<int>((1000 - y) / 2)}; }

  // The global position is derived from the form, so handlers that read either position see the
  // same point.
  void Mouse(QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(pos), form->mapToGlobal(QPointF(pos)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(form.get(), &event);
  }
  void Press(QPoint pos, Qt::MouseButton button = Qt::LeftButton) {
    Mouse(QEvent::MouseButtonPress, pos, button, button);
  }
  void Release(QPoint pos, Qt::MouseButton button = Qt::LeftButton) {
    // The release reports no buttons held, as after a real release.
    Mouse(QEvent::MouseButtonRelease, pos, button, Qt::NoButton);
  }
  // Defaults to no buttons, which makes the move a hover; passing LeftButton makes it part of a
  // drag.
  void Move(QPoint pos, Qt::MouseButtons buttons = Qt::NoButton) {
    Mouse(QEvent::MouseMove, pos, Qt::NoButton, buttons);
  }
  void Click(QPoint pos) {
    Press(pos);
    Release(pos);
  }
  void Drag(QPoint from, QPoint to) {
    Press(from);
    // The wait after the press makes the moves that follow count as a drag; the midpoint move
    // gives the tool one intermediate position before the last one.
    QTest::qWait(DRAG_DELAY_MS + 30);
    Move((from + to) / 2, Qt::LeftButton);
    Move(to, Qt::LeftButton);
    Release(to);
  }
  void Key(int key) { QTest::keyClick(form.get(), static_cast<Qt::Key>(key)); }
  // Reads the map's own bitmap, not the widget on screen; the highlight test grabs the widget
  // instead.
  QRgb Pixel(QPoint at) const { return form->Map().Bitmap().pixel(at); }
  std::string Saved() {
    TLineList lines;
    // Writes the whole project as input-file text, so tests can search it for sections and IDs.
    TExportContext context = MakeExportContext();
    WriteProjectLines(p, lines, context);
    return std::string(lines.Text());
  }

  test::TRecorder recorder;
  TProject p;
  // Declared after p, so the editor is built from an already constructed project.
  TProjectEditor editor{p};
  // Declared last, so the form is destroyed before the editor and project it refers to.
  std::unique_ptr<TMapForm> form;
};

}  // namespace

TEST_F(MapToolsTest, AddsAJunctionWhereTheMouseIsReleased) {
  Show();
  QSignalSpy selected(form.get(), &TMapForm::SelectRequested);
  form->SetTool(ocJunction);
  EXPECT_EQ(form->Tool(), ocJunction);
  // Pixel (150, 100) is world (300, 800), matching the expected node position within two metres.
  Click({150, 100});
  ASSERT_EQ(p.Lists[ocJunction].Count(), 1);
  const TNode& node = *p.NodeAt(ocJunction, 0);
  EXPECT_NEAR(node.X, 300, 2);
  EXPECT_NEAR(node.Y, 800, 2);
  EXPECT_EQ(form->Selection(), (TMapItem{ocJunction, 0}));
  ASSERT_EQ(selected.count(), 1);
  EXPECT_EQ(selected.at(0).at(0).toInt(), ocJunction);
  EXPECT_NE(Pixel({150, 100}), White) << "drawn at once";
  // Undo must remove the node, clear a selection that pointed at it and repaint its pixel white.
  EXPECT_EQ(editor.History().UndoText(), "Añadir Nudo " + p.IdAt(ocJunction, 0));
  editor.History().Undo();
  EXPECT_EQ(p.Lists[ocJunction].Count(), 0);
  EXPECT_FALSE(form->Selection().Valid()) << "the undone object is no longer selected";
  EXPECT_EQ(Pixel({150, 100}), White);
}

TEST_F(MapToolsTest, DrawsConduitsFromNodeToNodeThroughBendPoints) {
  Node(ocJunction, "A", 100, 900);
  Node(ocJunction, "B", 500, 900);
  Node(ocOutfall, "C", 500, 500);
  Show();
  form->SetTool(ocConduit);
  // A click away from any node does not start a link.
  Click({300, 300});  // no node: nothing starts
  EXPECT_FALSE(form->ToolObject()->Busy());
  Click(Px(100, 900));
  EXPECT_TRUE(form->ToolObject()->Busy());
  EXPECT_EQ(form->Selection(), (TMapItem{ocJunction, 0})) << "the first node is selected";
  Move({150, 20});
  // The bend at pixel (150, 20) becomes the vertex at world (300, 960).
  Click({150, 20});  // a bend point
  Click(Px(500, 900));
  ASSERT_EQ(p.Lists[ocConduit].Count(), 1);
  TLink& first = *p.LinkAt(ocConduit, 0);
  EXPECT_EQ(first.FromNode->ID, "A");
  EXPECT_EQ(first.ToNode->ID, "B");
  ASSERT_EQ(first.Vertices.Count(), 1);
  EXPECT_NEAR(first.Vertices[0].X, 300, 1);
  EXPECT_NEAR(first.Vertices[0].Y, 960, 1);
  EXPECT_EQ(form->Selection(), (TMapItem{ocConduit, 0}));

  // B serves as both the end of the first link and the start of the second, which gets no
  // vertices.
  Click(Px(500, 900));
  Click(Px(500, 500));
  ASSERT_EQ(p.Lists[ocConduit].Count(), 2);
  EXPECT_EQ(p.LinkAt(ocConduit, 1)->ToNode->ID, "C");
  EXPECT_EQ(p.LinkAt(ocConduit, 1)->Vertices.Count(), 0);

  // From a node to itself: dropped. Escape abandons a link.
  Click(Px(500, 500));
  Click(Px(500, 500));
  // A then starts a fresh link, which the Escape key abandons without adding a conduit.
  Click(Px(100, 900));
  Key(Qt::Key_Escape);
  EXPECT_FALSE(form->ToolObject()->Busy());
  EXPECT_EQ(p.Lists[ocConduit].Count(), 2);
}

TEST_F(MapToolsTest, DigitisesASubcatchmentOutline) {
  Show();
  form->SetTool(ocSubcatch);
  for (QPoint at : {QPoint(100, 100), QPoint(200, 100), QPoint(200, 200)}) Press(at);
  // The move adds the rubber line's end as a fourth entry in the digitised list, after the three
  // pressed points.
  Move({120, 180});
  auto* tool = static_cast<TDigitiseTool*>(form->ToolObject());
  ASSERT_EQ(tool->DigitisedPoints().size(), 4u);
  EXPECT_EQ(tool->DigitisedPoints().back(), QPoint(120, 180)) << "the rubber line's end";
  // The right press finishes the outline without keeping the rubber end. The first press, (100,
  // 100), is world x 200 and comes last; the third, (200, 200), is world x 400 and comes first.
  Press({120, 180}, Qt::RightButton);
  ASSERT_EQ(p.Lists[ocSubcatch].Count(), 1);
  const TSubcatch& s = *p.SubcatchAt(ocSubcatch, 0);
  ASSERT_EQ(s.Outline.Count(), 3) << "the rubber line's end is not a vertex";
  EXPECT_DOUBLE_EQ(s.Outline[0].X, 400) << "kept in reverse click order";
  EXPECT_DOUBLE_EQ(s.Outline[2].X, 200);
  const TWorldPoint centroid = OutlineCentroid(s.Outline);
  EXPECT_DOUBLE_EQ(s.X, centroid.X);
  EXPECT_EQ(form->Selection(), (TMapItem{ocSubcatch, 0}));

  // Beyond 100 points further clicks are ignored; Escape drops the outline.
  for (int k = 0; k < 105; ++k) Press({10 + k, 300});
  // Although 105 presses are sent, the list stops at MAX_DIGITISED_POINTS + 1 entries.
  EXPECT_EQ(tool->DigitisedPoints().size(), static_cast<std::size_t>(MAX_DIGITISED_POINTS + 1));
  Key(Qt::Key_Escape);
  EXPECT_TRUE(tool->DigitisedPoints().empty());
  EXPECT_EQ(p.Lists[ocSubcatch].Count(), 1);
}

TEST_F(MapToolsTest, MovingANodeRedrawsItsLinksAndUndoesInOneStep) {
  TNode& a = Node(ocJunction, "A", 200, 800);
  TNode& b = Node(ocJunction, "B", 600, 800);
  p.AddLink(ocConduit, "C1", &a, &b);
  Show();
  const QPoint oldMiddle = Px(400, 800);
  ASSERT_NE(Pixel(oldMiddle), White);
  Click(Px(200, 800));
  ASSERT_EQ(form->Selection(), (TMapItem{ocJunction, 0}));

  // A quick press and release never moves anything.
  Press(Px(200, 800));
  Move(Px(200, 400), Qt::LeftButton);
  Release(Px(200, 400));
  EXPECT_DOUBLE_EQ(a.Y, 800);

  const int steps = editor.History().Count();
  // The node moves from world (200, 800) to (200, 400), so the link's middle moves from (400, 800)
  // to (400, 600), the two pixels checked below.
  Drag(Px(200, 800), Px(200, 400));
  EXPECT_NEAR(a.X, 200, 2);
  EXPECT_NEAR(a.Y, 400, 2);
  // All the moves of one drag are recorded as a single undo step.
  EXPECT_EQ(editor.History().Count(), steps + 1) << "one drag, one step";
  EXPECT_EQ(editor.History().UndoText(), "Mover Nudo A");
  EXPECT_EQ(Pixel(oldMiddle), White) << "the link's old path is gone";
  EXPECT_NE(Pixel(Px(400, 600)), White) << "the link follows the node";

  editor.History().Undo();
  EXPECT_DOUBLE_EQ(a.Y, 800);
  EXPECT_NE(Pixel(oldMiddle), White);
  EXPECT_EQ(Pixel(Px(400, 600)), White);
}

TEST_F(MapToolsTest, ZoomsInTwiceAndOut) {
  Show();
  QSignalSpy zoom(form.get(), &TMapForm::ZoomLevelChanged);
  form->SetTool(mtZoomIn);
  EXPECT_FALSE(form->ToolAvailable(mtZoomOut));
  Click({250, 250});
  // A click doubles the zoom from 100 to 200.
  EXPECT_EQ(form->Map().View.ZoomLevel, 200) << "a click zooms by two";
  Press({100, 100});
  Move({160, 160}, Qt::LeftButton);
  // The drag box from (100, 100) to (225, 225) is 125 pixels, a quarter of the 500-pixel window,
  // so the zoom grows fourfold from 200 to 800.
  Release({225, 225});
  EXPECT_EQ(form->Map().View.ZoomLevel, 800) << "a quarter of the window";
  ASSERT_FALSE(zoom.isEmpty());
  EXPECT_EQ(zoom.last().at(0).toString(), QStringLiteral(" Nivel de Zoom: 800%  "));
  EXPECT_TRUE(form->ToolAvailable(mtZoomOut));
  form->SetTool(mtZoomOut);
  // The zoom-out runs as soon as the tool is chosen and returns the zoom to 200.
  EXPECT_EQ(form->Map().View.ZoomLevel, 200);
  EXPECT_EQ(form->Tool(), mtSelect) << "zooming out is a one-shot command";
  form->SetTool(mtFullExtent);
  EXPECT_EQ(form->Map().View.ZoomLevel, 100);
}

TEST_F(MapToolsTest, TheWheelZoomsAboutThePointerAndPanningMovesTheView) {
  Show();
  const TWorldPoint before = form->WorldPoint({100, 400});
  QWheelEvent wheel(QPointF(100, 400), form->mapToGlobal(QPointF(100, 400)), QPoint(), QPoint(0, 120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  // One wheel notch of 120 zooms in twofold about the pointer, so the world point under pixel
  // (100, 400) stays where it was.
  QApplication::sendEvent(form.get(), &wheel);
  EXPECT_EQ(form->Map().View.ZoomLevel, 200);
  EXPECT_NEAR(form->WorldPoint({100, 400}).X, before.X, 1e-6);
  EXPECT_NEAR(form->WorldPoint({100, 400}).Y, before.Y, 1e-6);

  form->SetTool(mtPan);
  const double offsetX = form->Map().View.OffsetX;
  Press({100, 100});
  Move({130, 100}, Qt::LeftButton);
  // The release is 40 pixels right of the press, so the horizontal offset drops by 40 times the
  // world units per pixel; the vertical part is not checked.
  Release({140, 110});
  EXPECT_DOUBLE_EQ(form->Map().View.OffsetX, offsetX - 40 * form->Map().View.ScaleX);
}

TEST_F(MapToolsTest, DeleteKeyAsksForTheSelectionToBeDeleted) {
  Node(ocJunction, "A", 200, 800);
  Show();
  QSignalSpy deleted(form.get(), &TMapForm::DeleteRequested);
  Key(Qt::Key_Delete);
  EXPECT_EQ(deleted.count(), 0) << "nothing selected";
  Click(Px(200, 800));
  Key(Qt::Key_Delete);
  ASSERT_EQ(deleted.count(), 1);
  EXPECT_EQ(deleted.at(0).at(0).toInt(), ocJunction);
  EXPECT_EQ(deleted.at(0).at(1).toInt(), 0);
}

TEST_F(MapToolsTest, EveryObjectAddedWithTheToolsIsSaved) {
  const char* const prefixes[] = {"PLU", "SUB", "NUD", "VER"};
  // The prefixes are assigned across the consecutive categories from ocRainGage to ocOutfall, one
  // per category in order.
  for (int cat = ocRainGage; cat <= ocOutfall; ++cat) p.IdPrefix[cat] = prefixes[cat - ocRainGage];
  p.IdPrefix[ocPump] = "BOM";
  Show();
  form->SetTool(ocRainGage);
  Click({50, 50});
  form->SetTool(ocJunction);
  Click({100, 100});
  form->SetTool(ocOutfall);
  Click({300, 300});
  form->SetTool(ocPump);
  Click({100, 100});
  // The pump runs from the junction at (100, 100) to the outfall at (300, 300).
  Click({300, 300});
  form->SetTool(ocSubcatch);
  Press({20, 400});
  Press({80, 400});
  Press({80, 460});
  // Return closes the outline drawn by the three presses.
  Key(Qt::Key_Return);
  form->SetTool(ocMapLabel);
  Click({200, 50});
  auto* tool = static_cast<TAddLabelTool*>(form->ToolObject());
  ASSERT_NE(tool->TextBox(), nullptr);
  QTest::keyClicks(tool->TextBox(), QStringLiteral("Colector"));
  // Return commits the label text, and processEvents lets the tool finish adding the label.
  QTest::keyClick(tool->TextBox(), Qt::Key_Return);
  QApplication::processEvents();

  const std::string saved = Saved();
  for (int cat : {ocRainGage, ocJunction, ocOutfall, ocPump, ocSubcatch}) {
    ASSERT_EQ(p.Lists[cat].Count(), 1) << ObjectName(cat);
    // Each saved ID is followed by a space, so the search matches a whole ID and not only a
    // prefix.
    EXPECT_NE(saved.find(p.IdAt(cat, 0) + " "), std::string::npos) << ObjectName(cat);
  }
  EXPECT_NE(saved.find("[PUMPS]"), std::string::npos);
  EXPECT_NE(saved.find("[Polygons]"), std::string::npos);
  EXPECT_NE(saved.find("[SYMBOLS]"), std::string::npos);
  EXPECT_NE(saved.find("\"Colector\""), std::string::npos);
}

TEST_F(MapToolsTest, RegionSelectAllAndGroupDelete) {
  Node(ocJunction, "A", 200, 800);
  Node(ocJunction, "B", 800, 200);
  Show();
  QSignalSpy commands(form.get(), &TMapForm::CommandsChanged);
  form->SetTool(mtRegion);
  for (QPoint at : {QPoint(50, 50), QPoint(200, 50), QPoint(200, 200), QPoint(50, 200)}) Press(at);
  // The move adds a rubber line end, which Return leaves out of the finished region.
  Move({40, 60});
  Key(Qt::Key_Return);
  EXPECT_EQ(form->Tool(), mtSelect) << "the select tool comes back";
  ASSERT_TRUE(form->HasRegion());
  EXPECT_EQ(form->Region().Points().size(), 4u) << "the rubber line's end is not part of it";
  // Junction A at world (200, 800) is pixel (100, 100), inside the region; B is pixel (400, 400),
  // outside it.
  EXPECT_TRUE(form->Region().Contains(200, 800));
  EXPECT_FALSE(form->Region().Contains(800, 200));
  EXPECT_GT(commands.count(), 0);

  TGroupDelete request;
  request.Nodes = true;
  // With only nodes requested, the single node inside the region is deleted and its pixel
  // repainted white.
  EXPECT_EQ(ApplyGroupDelete(editor.History(), form->Map().Index, form->Region(), request), 1);
  EXPECT_EQ(p.Lists[ocJunction].Count(), 1);
  EXPECT_EQ(Pixel(Px(200, 800)), White);

  // A press and release with the select tool that hits nothing clears the region.
  Press({400, 400});  // a press that starts nothing clears the region
  Release({400, 400});
  EXPECT_FALSE(form->HasRegion());
  form->SelectAll();
  EXPECT_TRUE(form->Region().IsWhole());
}

TEST_F(MapToolsTest, MeasuringADistanceAndAClosedArea) {
  Show();
  form->SetTool(mtMeasure);
  Press({100, 100});
  Press({200, 100});
  Move({200, 200});
  // Two legs of 100 pixels each are 200 metres each, so the distance is 400 metres.
  Press({200, 200}, Qt::RightButton);
  EXPECT_EQ(recorder.LastText(), "Distance = 400.000 meters");
  Press({100, 100});
  Press({200, 100});
  Press({200, 200});
  Press({100, 200});
  Move({102, 98});
  // Three 200 m sides plus the leg from (100, 200) to the rubber end at (102, 98) make the 804.039
  // m distance. That leg is about 102.02 pixels, or 204.04 m. The enclosed 200 m square is 40,000
  // square metres, or 4.0 ha.
  Key(Qt::Key_Return);
  EXPECT_EQ(recorder.LastText().substr(0, 33), "Distance = 804.039 meters\nArea = ");
  EXPECT_NE(recorder.LastText().find("\nArea = 4.0"), std::string::npos) << "200 m by 200 m";
  EXPECT_EQ(recorder.LastText().substr(recorder.LastText().size() - 3), " ha");
}

TEST_F(MapToolsTest, TheLabelToolShowsHiddenLabelsAndEscapeCancels) {
  Show();
  form->Map().Options.ShowLabels = false;
  form->SetTool(ocMapLabel);
  // Choosing the label tool while labels are hidden shows them again and sets LabelZoom back to
  // 100, and reports this through the recorder.
  EXPECT_EQ(recorder.LastText(), "Restoring display of labels on the map.");
  EXPECT_TRUE(form->Map().Options.ShowLabels);
  EXPECT_EQ(form->Map().Options.LabelZoom, 100);
  Click({100, 100});
  auto* tool = static_cast<TAddLabelTool*>(form->ToolObject());
  ASSERT_NE(tool->TextBox(), nullptr);
  QTest::keyClicks(tool->TextBox(), QStringLiteral("Nota"));
  // Escape discards the typed text; after the pending events, the text box is gone and no label
  // was added.
  QTest::keyClick(tool->TextBox(), Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_EQ(tool->TextBox(), nullptr);
  EXPECT_EQ(p.Lists[ocMapLabel].Count(), 0);
}

TEST_F(MapToolsTest, VerticesAreAddedDraggedAndDeleted) {
  TNode& a = Node(ocJunction, "A", 200, 800);
  TNode& b = Node(ocJunction, "B", 600, 800);
  TLink& link = p.AddLink(ocConduit, "C1", &a, &b);
  Show();
  // The vertex tool is unavailable until a link is selected.
  EXPECT_FALSE(form->ToolAvailable(mtVertex));
  Click(Px(400, 800));
  ASSERT_EQ(form->Selection(), (TMapItem{ocConduit, 0}));
  form->SetTool(mtVertex);
  ASSERT_EQ(form->Tool(), mtVertex);
  // Insert adds one vertex at the selected link's midpoint, world x 400.
  Key(Qt::Key_Insert);
  ASSERT_EQ(link.Vertices.Count(), 1);
  EXPECT_DOUBLE_EQ(link.Vertices[0].X, 400);
  Drag(Px(400, 800), Px(400, 600));
  EXPECT_NEAR(link.Vertices[0].Y, 600, 2);
  EXPECT_EQ(editor.History().UndoText(), "Mover Vértice de Conducto C1");
  EXPECT_NE(Pixel(Px(300, 700)), White) << "the link is drawn through its new vertex";
  // While the vertex tool is active, Delete removes the vertex instead of the link.
  Key(Qt::Key_Delete);
  EXPECT_EQ(link.Vertices.Count(), 0);
  EXPECT_EQ(p.Lists[ocConduit].Count(), 1) << "the Delete key deletes the vertex, not the link";

  // Leaving the tool by selecting something that has no vertices.
  form->ShowSelection(ocJunction, 0);
  EXPECT_EQ(form->Tool(), mtSelect);
}

TEST_F(MapToolsTest, HoverHintsNameTheObjectUnderTheMouse) {
  Node(ocJunction, "J1", 200, 800);
  Show();
  // Pixel (100, 100) lies on junction J1, so the hint names it and has a cyan background.
  form->UpdateHoverHint(Px(200, 800));
  ASSERT_TRUE(form->HoverHint()->isVisible());
  EXPECT_EQ(form->HoverHint()->text(), QStringLiteral(" Nudo J1 "));
  EXPECT_EQ(form->HoverHint()->palette().color(QPalette::Window), QColor(Qt::cyan));
  form->UpdateHoverHint({400, 400});
  EXPECT_FALSE(form->HoverHint()->isVisible());
  // With FlyOvers off, no hint appears even over a node.
  FlyOvers = false;
  form->UpdateHoverHint(Px(200, 800));
  EXPECT_FALSE(form->HoverHint()->isVisible());
}

TEST_F(MapToolsTest, TheObjectMenuCopiesPastesAndConverts) {
  TNode& a = Node(ocJunction, "A", 200, 800);
  Node(ocJunction, "B", 600, 800);
  a.Props.Set(NODE_INVERT_INDEX, "12.5");
  Show();
  form->ShowSelection(ocJunction, 0);
  std::unique_ptr<QMenu> menu(form->CreateObjectMenu({ocJunction, 0}, form.get()));
  QStringList texts;
  for (QAction* action : menu->actions()) texts << action->text();
  // The empty text is a separator between the Convert submenu and Properties.
  EXPECT_EQ(texts, (QStringList{"Copiar", "Pegar", "Borrar", "Convertir a ...", "", "Propiedades"}));
  EXPECT_FALSE(menu->actions()[1]->isEnabled()) << "nothing copied";
  QMenu* convert = menu->actions()[3]->menu();
  QStringList kinds;
  for (QAction* action : convert->actions()) kinds << action->text();
  EXPECT_EQ(kinds, (QStringList{"Vertido", "Divisor", "Depósito"}));

  menu->actions()[0]->trigger();
  form->ShowSelection(ocJunction, 1);
  EXPECT_TRUE(form->CanPasteSelection());
  // Pasting copies node A's properties into node B, the current selection.
  form->PasteSelection();
  EXPECT_EQ(p.NodeAt(ocJunction, 1)->Props[NODE_INVERT_INDEX], "12.5");

  form->ShowSelection(ocJunction, 0);
  // The third conversion entry turns junction A into a storage node with the same ID, and the
  // selection follows it.
  convert->actions()[2]->trigger();
  ASSERT_EQ(p.Lists[ocStorage].Count(), 1);
  EXPECT_EQ(p.IdAt(ocStorage, 0), "A");
  EXPECT_EQ(form->Selection(), (TMapItem{ocStorage, 0}));
}

TEST_F(MapToolsTest, ObjectsDroppedFromTheBrowserTakeTheirPlace) {
  Node(ocJunction, "A", 200, 800);
  p.AddRaingage("G1");  // no place yet
  Show();
  // The mime text is a category and an index separated by a space; only the browser's own mime
  // type is accepted, as the last check shows.
  auto drop = [&](const char* text, QPoint at) {
    QMimeData mime;
    mime.setData(QStringLiteral("application/x-nimb-object"), QByteArray(text));
    form->DropObject(form->DroppedItem(&mime), at);
  };
  // Pixel (100, 100) is world (200, 800), which gives the gage its first place.
  drop("2 0", {100, 100});
  EXPECT_NEAR(p.GageAt(0)->X, 200, 1);
  EXPECT_NEAR(p.GageAt(0)->Y, 800, 1);
  EXPECT_EQ(form->Selection(), (TMapItem{ocRainGage, 0}));
  drop("4 0", {250, 250});
  EXPECT_NEAR(p.NodeAt(ocJunction, 0)->X, 500, 1);
  drop("8 0", {300, 300});  // links cannot be dropped
  drop("4 7", {300, 300});  // no such node
  // A link, an index with no object and a text without an index are all ignored, so junction A
  // stays at world x 500.
  drop("4", {300, 300});
  EXPECT_NEAR(p.NodeAt(ocJunction, 0)->X, 500, 1);
  QMimeData text;
  text.setText(QStringLiteral("4 0"));
  EXPECT_FALSE(form->DroppedItem(&text).Valid()) << "only the browser's own drags";
}

TEST_F(MapToolsTest, TheHighlightInvertsTheSelectedSymbol) {
  Node(ocJunction, "A", 200, 800);
  Show();
  form->ShowSelection(ocJunction, 0);
  const QRect highlight = form->HighlightRect();
  // The highlight is an 11 x 11 box centred on node A's pixel (100, 100).
  EXPECT_EQ(highlight, QRect(QPoint(100 - 5, 100 - 5), QPoint(100 + 5, 100 + 5)));
  // The grab shows the highlight over the node. Inverting the node's dark fill makes its centre
  // pixel white.
  const QImage shown = form->grab().toImage();
  EXPECT_EQ(shown.pixel(100, 100), White) << "the node's pixels inverted";
  form->Map().Options.ShowNodes = false;
  EXPECT_TRUE(form->HighlightRect().isEmpty()) << "a hidden kind has no highlight";
}

// The part redrawn after a move is exactly what a full redraw draws there.
TEST_F(MapToolsTest, APartialRedrawMatchesAFullOne) {
  // A 12 x 12 grid of nodes 80 m apart, with storage in every fifth column. Conduits join
  // neighbours along each row and weirs go up every third column. Where row + col is a multiple of
  // 4 there is a 60 m square subcatchment draining to the node thirty places back, or to the first
  // node near the start.
  std::vector<TNode*> grid;
  for (int row = 0; row < 12; ++row)
    for (int col = 0; col < 12; ++col) {
      TNode& n = Node(col % 5 == 0 ? ocStorage : ocJunction, ("N" + std::to_string(row * 12 + col)).c_str(),
                      40 + col * 80, 40 + row * 80);
      grid.push_back(&n);
      if (col > 0) p.AddLink(ocConduit, "C" + std::to_string(row * 12 + col), grid[grid.size() - 2], &n);
      if (row > 0 && col % 3 == 0) p.AddLink(ocWeir, "W" + std::to_string(row * 12 + col), grid[grid.size() - 13], &n);
      if ((row + col) % 4 == 0) {
        TSubcatch& s = p.AddSubcatch("S" + std::to_string(row * 12 + col));
        for (TWorldPoint v : std::vector<TWorldPoint>{{0, 0}, {60, 0}, {60, 60}, {0, 60}})
          s.Outline.Add(n.X + 10 + v.X, n.Y + 10 + v.Y);
        UpdateCentroid(s);
        s.OutletNode = grid[grid.size() > 30 ? grid.size() - 30 : 0];
      }
    }
  Show();
  // Node 66 is at row 5, column 6, world (520, 440), which is pixel (260, 280).
  TNode& moved = *grid[5 * 12 + 6];
  const QPoint from = Px(moved.X, moved.Y);
  Click(from);
  Drag(from, from + QPoint(23, -17));
  EXPECT_NE(moved.X, 40 + 6 * 80.0);
  // The copy is needed because the full Redraw overwrites the bitmap that Bitmap returns.
  const QImage partial = form->Map().Bitmap().copy();
  form->Map().Redraw();
  EXPECT_TRUE(partial == form->Map().Bitmap());
  // Undo also repaints only part of the map, and must match a full redraw as well.
  editor.History().Undo();
  const QImage undone = form->Map().Bitmap().copy();
  form->Map().Redraw();
  EXPECT_TRUE(undone == form->Map().Bitmap());
}
