/*
 * The map window's behaviour: it owns the TMap drawing object and its themes, keeps the legend
 * boxes and time legend in step on each redraw, and reacts to the editor's change sets by
 * recolouring the kinds they touch. After an edit it redraws either the whole map or only the area
 * around the changed objects. Drawing runs in two layers: RedrawMap renders into MapObject's
 * bitmap, then paintEvent copies that bitmap and adds the region, the tool's overlay and the
 * blinking highlight. ViewChanged is the common path after a zoom, pan or resize; nothing is
 * fitted to the window until the first showEvent sets Shown.
 */
#include "map/Fmap.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "shell/Umodal.h"
#include "editing/Ueditor.h"
#include "map/Dlegend.h"
#include "map/Ubackdrop.h"
#include "map/Ulegendbox.h"
#include "map/Umaptool.h"
#include "model/Uprefs.h"
#include "model/Uproject.h"
#include "model/Utext.h"
#include "results/Uviewvars.h"
#include "shell/Fmain.h"
#include "shell/Ulifecycle.h"

namespace nimb {

namespace {
// PointerText picks the suffix by the map units, falling back to muNone for any value outside
// muFeet..muNone.
const char* const UnitSuffixes[] = {"ft", "m", "º", ""};
}

// MapObject is built over MapThemes; the header declares MapThemes before MapObject, so the themes
// are constructed first.
TMapForm::TMapForm(TProject& project, QWidget* parent) : QWidget(parent), MapObject(project, MapThemes) {
  setWindowTitle(QStringLiteral("Mapa del Área de Estudio"));
  setMinimumSize(100, 100);
  setMouseTracking(true);
  // paintEvent covers every pixel itself, so Qt need not clear the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  setAcceptDrops(true);
  // Right clicks go to the tool first; the map opens its menus itself.
  setContextMenuPolicy(Qt::PreventContextMenu);
  for (int kind = 0; kind < MAP_KINDS; ++kind) {
    auto* box = new TLegendBox(kind, this);
    box->hide();
    connect(box, &TLegendBox::EditRequested, this, &TMapForm::EditLegend);
    LegendBoxes[kind] = box;
  }
  TimeLegend = new TTimeLegend(this);
  TimeLegend->hide();
  Hint = new QLabel(this);
  Hint->setObjectName(QStringLiteral("HoverHint"));
  Hint->setFrameShape(QFrame::Box);
  Hint->setAutoFillBackground(true);
  // The hint ignores the mouse, so hovering over it does not take mouse events away from the map
  // below.
  Hint->setAttribute(Qt::WA_TransparentForMouseEvents);
  Hint->hide();
  BlinkTimer.setInterval(500);
  connect(&BlinkTimer, &QTimer::timeout, this, &TMapForm::Blink);
  HoverTimer.setInterval(500);
  // Every 500 ms the hint is refreshed for the last mouse position, but only while the pointer is
  // over the window.
  connect(&HoverTimer, &QTimer::timeout, this, [this] {
    if (underMouse()) UpdateHoverHint(LastMouse);
  });
  HoverTimer.start();
  SetTool(mtSelect);
  // Each legend widget, theme legend or time legend, is handled as a TMapBox: a move stores its
  // place, and a hide request unchecks it and tells the menus.
  for (int box = 0; box < LEGEND_BOX_COUNT; ++box) {
    auto* widget = static_cast<TMapBox*>(LegendWidget(box));
    connect(widget, &TMapBox::Moved, this, [this, box] { StoreLegendPlace(box); });
    connect(widget, &TMapBox::HideRequested, this, [this, box] {
      LegendChecks[box] = false;
      UpdateLegends();
      emit LegendsChanged();
    });
  }
}

TMapForm::~TMapForm() = default;

void TMapForm::SetEditor(TProjectEditor* editor) {
  // All of the old editor's connections to this window are dropped, so a replaced editor no longer
  // drives redraws here.
  if (ProjectEditor) disconnect(ProjectEditor, nullptr, this, nullptr);
  ProjectEditor = editor;
  if (editor) connect(editor, &TProjectEditor::Changed, this, &TMapForm::ProjectEdited);
}

QWidget* TMapForm::LegendWidget(int box) const {
  // lbTime selects the time legend; any other box is a kind index into LegendBoxes, so it must be
  // below MAP_KINDS.
  return box == lbTime ? static_cast<QWidget*>(TimeLegend) : LegendBoxes[box];
}

void TMapForm::ResetDisplay() {
  MapObject.Options = TMapOptions{};
  MapThemes = TMapThemes{};
}

void TMapForm::ShowProject() {
  SetTool(mtSelect);
  Selected = {};
  SelectedObject = nullptr;
  SelectedRegion = {};
  HideHoverHint();
  // The objects may all be new, so the spatial index is rebuilt from scratch.
  MapObject.Index.Invalidate();
  MapObject.UpdateDimensions();
  MapObject.View.FullExtent();
  RecolorAll(Project(), MapThemes);
  emit CommandsChanged();
  // Before the first show the window has no real size, so only the zoom text is sent; showEvent
  // runs the first ViewChanged.
  if (Shown) ViewChanged();
  else emit ZoomLevelChanged(ZoomLevelText());
  emit ProjectShown();
}

void TMapForm::FullExtent() {
  MapObject.View.FullExtent();
  ViewChanged();
}

void TMapForm::ZoomOut() {
  MapObject.View.ZoomOut();
  ViewChanged();
}

void TMapForm::ViewChanged() {
  MapObject.RedrawBackdrop();
  // The backdrop is remembered as rendered, so ProjectEdited can tell a later edit or undo from
  // the backdrop already shown.
  RenderedBackdrop = Project().Backdrop;
  PlaceLegends();
  RedrawMap();
  emit ZoomLevelChanged(ZoomLevelText());
  emit CommandsChanged();
  emit ViewUpdated();
}

bool TMapForm::BackdropChanged() {
  const bool rendered = MapObject.RedrawBackdrop();
  RenderedBackdrop = Project().Backdrop;
  RedrawMap();
  emit ViewUpdated();
  return rendered;
}

void TMapForm::StartBackdropAlign() {
  if (!Project().Backdrop.Visible) {
    Project().Backdrop.Visible = true;
    BackdropChanged();
  }
  SetTool(mtPan);
  // The flag is set after switching to the pan tool, so this pan drags the backdrop instead of the
  // view.
  AligningBackdrop = true;
}

void TMapForm::SetBackdropShift(QPoint offset) {
  MapObject.BackdropShift = offset;
  RedrawMap();
}

void TMapForm::RedrawMap() {
  // The palette follows the map's background colour before the bitmap is redrawn.
  ApplyBackground();
  MapObject.Redraw();
  UpdateLegends();
  update();
}

void TMapForm::RefreshAfterRun() {
  RecolorAll(Project(), MapThemes);
  RedrawMap();
}

void TMapForm::ProjectEdited(const TChangeSet& changes) {
  TProject& p = Project();
  const TMapDimensions& dims = p.MapDimensions;
  const TMapDimensions& shown = MapObject.View.Dimensions();
  // Any difference in a corner or in the units between the project's dimensions and the view's own
  // refits the view.
  if (changes.ProjectData && (dims.LowerLeft.X != shown.LowerLeft.X || dims.LowerLeft.Y != shown.LowerLeft.Y ||
                              dims.UpperRight.X != shown.UpperRight.X || dims.UpperRight.Y != shown.UpperRight.Y ||
                              dims.Units != shown.Units)) {
    // New map dimensions: the view returns to the full extent.
    MapObject.UpdateDimensions();
    MapObject.View.FullExtent();
    ViewChanged();
  } else if (changes.ProjectData && !SameBackdrop(p.Backdrop, RenderedBackdrop)) {
    // The backdrop was loaded, moved or removed (or that was undone).
    BackdropChanged();
  }
  if (changes.Geometry) emit ObjectsMoved();
  // Kinds coloured by an input property follow their values; result
  // themes do not change with edits.
  std::array<bool, MAP_KINDS> touched{};
  // Maps a category to kind 0 (subcatchments), 1 (nodes) or 2 (links); -1 marks categories with no
  // themed kind.
  auto kindOf = [](int cat) { return IsSubcatch(cat) ? 0 : IsNode(cat) ? 1 : IsLink(cat) ? 2 : -1; };
  bool listsChanged = false;
  for (int cat = 0; cat < CATEGORY_COUNT; ++cat) {
    if (!changes.ListChanged(cat)) continue;
    if (kindOf(cat) >= 0) touched[kindOf(cat)] = true;
    // A change to a visual list forces a full redraw and a new look for the selection.
    listsChanged = listsChanged || IsVisual(cat);
  }
  for (const auto& [cat, object] : changes.Objects)
    if (kindOf(cat) >= 0) touched[kindOf(cat)] = true;
  for (int kind = 0; kind < MAP_KINDS; ++kind) {
    const int v = MapThemes.ViewVar[kind];
    // Only kinds with an input theme are recoloured; a kind with no theme (0) or an output theme
    // keeps its colours.
    if (touched[kind] && v > 0 && !IsOutputVar(kind, v)) RecolorKind(p, MapThemes, kind);
  }
  RedrawAround(changes.Objects, listsChanged);
  if (listsChanged) FollowSelection();
  update();
  emit CommandsChanged();
}

void TMapForm::ObjectsChanged(const std::vector<std::pair<int, TObject*>>& objects) {
  RedrawAround(objects, false);
  update();
}

void TMapForm::RedrawAround(const std::vector<std::pair<int, TObject*>>& objects, bool listsChanged) {
  TProject& p = Project();
  bool whole = listsChanged;
  std::vector<std::pair<int, TObject*>> indexed;
  for (const auto& item : objects) {
    const int cat = item.first;
    // Labels are not in the index, and an anchored label moves with its node.
    if (cat == ocMapLabel) whole = true;
    else if (cat >= FIRST_INDEXED_CAT && cat <= LAST_INDEXED_CAT) indexed.push_back(item);
  }
  // When zoomed in, a label anchored to any changed object forces a full redraw. The search stops
  // at the first such label; moving a node that carries a label is one example.
  if (!whole && !indexed.empty() && MapObject.View.ZoomIndex > 0)
    for (int i = 0; i < p.Lists[ocMapLabel].Count() && !whole; ++i) {
      const TObject* anchor = p.LabelAt(i)->Anchor;
      whole = anchor && std::any_of(indexed.begin(), indexed.end(), [&](const auto& o) { return o.second == anchor; });
    }
  if (whole) {
    MapObject.Index.Invalidate();
    RedrawMap();
    return;
  }
  // Otherwise only the indexed objects are redrawn; with none, nothing is drawn.
  if (!indexed.empty()) MapObject.RedrawObjects(indexed);
}

void TMapForm::SetViewVariable(int kind, int viewVar) {
  // ViewVar is stored first because RecolorKind reads the kind's theme from MapThemes.
  MapThemes.ViewVar[kind] = viewVar;
  RecolorKind(Project(), MapThemes, kind);
  RedrawMap();
}

void TMapForm::SetPeriod(int period) {
  MapThemes.Period = period;
  RecolorForPeriod(Project(), MapThemes);
  RedrawMap();
  emit PeriodChanged(period);
}

bool TMapForm::LegendAvailable(int box) const {
  // The time legend needs results; each theme legend needs an active theme for its kind.
  return box == lbTime ? ResultsAvailable : ThemeActive(MapThemes, box);
}

void TMapForm::ToggleLegend(int box) {
  LegendChecks[box] = !LegendChecks[box];
  UpdateLegends();
  emit LegendsChanged();
}

void TMapForm::UpdateLegends() {
  const QColor back = MapObject.Colors().Back;
  for (int kind = 0; kind < MAP_KINDS; ++kind) {
    LegendBoxes[kind]->SetLook(LegendLookOf(Project(), MapThemes, kind, back, BoldFonts));
    // A map query replaces the legends.
    LegendBoxes[kind]->setVisible(LegendAvailable(kind) && LegendChecks[kind] && !MapThemes.QueryOn);
  }
  TimeLegend->SetText(QString::fromStdString(TimeLegendText(MapThemes.Period)));
  TimeLegend->setVisible(LegendAvailable(lbTime) && LegendChecks[lbTime]);
  PlaceLegends();
}

void TMapForm::PlaceLegends() {
  // Until a box is moved, places are defaults computed from the current size, so the boxes follow
  // resizes; afterwards the stored places are used.
  const TLegendPlaces places =
      MapThemes.PlacesSet ? MapThemes.Places : DefaultLegendPlaces(LEGEND_BOX_WIDTH, LegendBoxHeight(BoldFonts), width(), height());
  for (int box = 0; box < LEGEND_BOX_COUNT; ++box) {
    QWidget* widget = LegendWidget(box);
    const TBoxRect r = LegendBoxPosition(box, places[box], widget->width(), widget->height(), width(), height());
    widget->move(r.Left, r.Top);
  }
}

void TMapForm::StoreLegendPlace(int box) {
  // The first move copies every default place into MapThemes, so the other boxes keep their
  // current spots once places become fixed.
  if (!MapThemes.PlacesSet) {
    MapThemes.Places = DefaultLegendPlaces(LEGEND_BOX_WIDTH, LegendBoxHeight(BoldFonts), width(), height());
    MapThemes.PlacesSet = true;
  }
  const QWidget* widget = LegendWidget(box);
  // The widget's pixel position is turned back into a place relative to the window's size.
  MapThemes.Places[box] = LegendPlaceOf(box, widget->x(), widget->y(), widget->width(), width(), height());
  PlaceLegends();
}

void TMapForm::EditLegend(int kind) {
  if (!ThemeActive(MapThemes, kind)) return;
  TLegendForm editor(Project(), MapThemes, kind, this);
  // The dialog opens at the top-left corner of the main window's MDI area.
  if (TMainForm* main = MainForm()) editor.move(main->MdiArea()->mapToGlobal(QPoint(0, 0)));
  if (RunModal(editor) != QDialog::Accepted) return;
  editor.UnloadData(MapThemes);
  RecolorKind(Project(), MapThemes, kind);
  RedrawMap();
  // A legend is the project's look, not its data: results stay current.
  MarkProjectSettingsChanged();
}

QString TMapForm::ZoomLevelText() const {
  return QStringLiteral(" Nivel de Zoom: ") + QString::number(MapObject.View.ZoomLevel) + QStringLiteral("%  ");
}

QString TMapForm::PointerText(const QPoint& pixel) const {
  const TMapView& view = MapObject.View;
  const TMapDimensions& dims = view.Dimensions();
  const int units = dims.Units >= muFeet && dims.Units <= muNone ? dims.Units : muNone;
  const std::string text = "  X,Y: " + FormatFixed(view.GetXcoord(pixel.x()), dims.Digits) + ", " +
                           FormatFixed(view.GetYcoord(pixel.y()), dims.Digits) + " " + UnitSuffixes[units];
  return QString::fromStdString(text);
}

void TMapForm::ApplyBackground() {
  const QColor back = MapObject.Colors().Back;
  // Returning early avoids setting the palette again on every redraw when the colour has not
  // changed.
  if (palette().color(QPalette::Window) == back) return;
  QPalette p = palette();
  p.setColor(QPalette::Window, back);
  setPalette(p);
}

QMenu* TMapForm::CreatePopupMenu(QWidget* parent) {
  auto* menu = new QMenu(parent);
  QMenu* objects = menu->addMenu(QStringLiteral("&Objetos"));
  TMapOptions& o = MapObject.Options;
  auto addToggle = [this, objects](const char* text, bool& option) {
    QAction* action = objects->addAction(QString::fromUtf8(text));
    action->setCheckable(true);
    action->setChecked(option);
    // option refers into MapObject.Options, so a toggle writes straight into the map's drawing
    // options before redrawing.
    connect(action, &QAction::toggled, this, [this, &option](bool on) {
      option = on;
      RedrawMap();
    });
  };
  addToggle("Ll&uvias", o.ShowGages);
  addToggle("&Subcuencas", o.ShowSubcatchs);
  addToggle("&Nudos", o.ShowNodes);
  addToggle("&Líneas", o.ShowLinks);
  addToggle("&Textos", o.ShowLabels);
  QAction* backdrop = objects->addAction(QStringLiteral("&Fondos"));
  backdrop->setCheckable(true);
  backdrop->setChecked(Project().Backdrop.Visible);
  // The backdrop entry can be toggled only when a backdrop file is set.
  backdrop->setEnabled(!Project().Backdrop.FileName.empty());
  connect(backdrop, &QAction::toggled, this, [this](bool on) {
    Project().Backdrop.Visible = on;
    BackdropChanged();
  });

  QMenu* legends = menu->addMenu(QStringLiteral("&Leyendas"));
  const char* const names[] = {"&Subcuenca", "&Nudo", "&Línea", "&Tiempo"};
  for (int box = 0; box < LEGEND_BOX_COUNT; ++box) {
    QAction* action = legends->addAction(QString::fromUtf8(names[box]));
    action->setCheckable(true);
    action->setChecked(LegendChecks[box]);
    // Theme legends are disabled while a query is on, since the query replaces them; the time
    // legend is not affected.
    action->setEnabled(LegendAvailable(box) && (box == lbTime || !MapThemes.QueryOn));
    connect(action, &QAction::triggered, this, [this, box] { ToggleLegend(box); });
  }
  menu->addAction(QStringLiteral("O&pciones..."), this, &TMapForm::OptionsRequested);
  return menu;
}

void TMapForm::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  // During a pan only the shifted bitmap is drawn over the background colour, with no region, tool
  // overlay or highlight.
  if (!PanOffset.isNull()) {
    painter.fillRect(event->rect(), MapObject.Colors().Back);
    painter.drawImage(PanOffset, MapObject.Bitmap());
    return;
  }
  // Only the damaged rectangle of the bitmap is copied.
  painter.drawImage(event->rect(), MapObject.Bitmap(), event->rect());
  PaintRegion(painter);
  if (CurrentTool) CurrentTool->Paint(painter);
  const QRect highlight = HighlightRect();
  // The highlight is drawn by inverting the bitmap's pixels inside its square, only in the blink's
  // on phase and never with the vertex tool.
  if (!highlight.isEmpty() && HighlightPhase && ToolCode != mtVertex) {
    QImage inverted = MapObject.Bitmap().copy(highlight);
    inverted.invertPixels();
    painter.drawImage(highlight.topLeft(), inverted);
  }
}

void TMapForm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  MapObject.Resize(rect());
  // The bitmap always follows the window's size, but the backdrop, legends and redraw wait for the
  // first show.
  if (Shown) ViewChanged();
}

void TMapForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Only the first show sizes the map and draws it.
  if (Shown) return;
  Shown = true;
  MapObject.Resize(rect());
  ViewChanged();
}

void TMapForm::closeEvent(QCloseEvent* event) {
  // The close is refused; the parent window, or this one when it has none, is minimised instead.
  event->ignore();
  if (parentWidget()) parentWidget()->showMinimized();
  else showMinimized();
}

}  // namespace nimb
