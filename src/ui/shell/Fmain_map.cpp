// The map's commands of the main window: the backdrop picture (loading,
// unloading, aligning, resizing, the watermark, a missing picture when a
// project is opened), the find and query windows, the map options and the
// overview map.
#include <QAction>
#include <QFileInfo>
#include <QImageReader>
#include <QLineEdit>
#include <QMdiArea>

#include "editing/Ubackdropedit.h"
#include "editing/Ueditor.h"
#include "map/Dbackdim.h"
#include "map/Dbackdrp.h"
#include "map/Dfind.h"
#include "map/Dmap.h"
#include "map/Dquery.h"
#include "map/Fbrowser.h"
#include "map/Fmap.h"
#include "map/Fovmap.h"
#include "map/Ubackdrop.h"
#include "shell/Fmain.h"
#include "shell/Ufiledlg.h"
#include "shell/Ulifecycle.h"
#include "shell/Umodal.h"

namespace nimb {

// Connects the map form's options request to MapOptionsCommand and its project-shown signal to
// MapProjectShown. CreateMenus calls this once, after MapCommands and the toolbars exist.
void TMainForm::CreateMapWindows() {
  connect(MapForm, &TMapForm::OptionsRequested, this, &TMainForm::MapOptionsCommand);
  connect(MapForm, &TMapForm::ProjectShown, this, &TMainForm::MapProjectShown);
}

// Creates the overview window on first use and hands back the same one after that. When it reports
// Closed, the "Vista General" item is unticked so the check mark matches the screen.
TOVMapForm* TMainForm::OverviewMap() {
  if (!Overview) {
    Overview = new TOVMapForm(*MapForm, this);
    connect(Overview, &TOVMapForm::Closed, this, [this] { ActOverview->setChecked(false); });
  }
  return Overview;
}

void TMainForm::MapProjectShown() {
  // The map's tool windows belong to the project that was shown before.
  if (QueryForm) QueryForm->reject();
  if (FindForm) FindForm->hide();
  if (BackdropDimsForm) BackdropDimsForm->reject();
  if (Overview) Overview->hide();
  // Unticked even when no overview window was ever made, so the item starts clear for the new
  // project.
  ActOverview->setChecked(false);
  // Runs last, once the old tool windows are out of the way, because it may open a message box or
  // a file dialog.
  CheckBackdropFile();
}

// Does nothing when the project names no backdrop. If the file is missing, the user may look for
// it; answering No or cancelling the dialog unloads the backdrop as an undoable edit. A file that
// is chosen is re-placed at the old corners as a "Cargar Fondo" edit. Whatever happens, the map is
// then asked to draw the picture.
void TMainForm::CheckBackdropFile() {
  TMapBackDrop& backdrop = ProjectData->Backdrop;
  if (backdrop.FileName.empty()) return;
  if (!QFileInfo::exists(QString::fromStdString(backdrop.FileName))) {
    // When the user answers No, this answer is never filled, and the Accepted test below decides
    // what happens.
    TFileAnswer answer;
    if (MessageDlg("No se pudo encontrar el archivo de fondo " + backdrop.FileName + ". ¿Desea buscarlo?",
                   TMsgKind::mtError, TMsgButtons::mbYesNo) == TMsgResult::mrYes) {
      TFileRequest request;
      request.Title = QString::fromUtf8(kBackdropDialogTitle);
      request.Filter = QString::fromUtf8(kBackdropFilter);
      request.FileName = QString::fromStdString(backdrop.FileName);
      answer = FileDialogs().OpenFile(this, request);
    }
    if (!answer.Accepted) {
      UnloadBackdrop(ProjectEditor->History());
      return;
    }
    TBackdropPlace place;
    place.FileName = answer.FileName.toStdString();
    // The old corners are kept, so a file found in another folder covers the same part of the map.
    place.LowerLeft = backdrop.LowerLeft;
    place.UpperRight = backdrop.UpperRight;
    backdrop.Visible = true;
    PlaceBackdrop(ProjectEditor->History(), "Cargar Fondo", place);
  }
  // A picture that exists is shown, whatever the settings file said.
  backdrop.Visible = true;
  // A true result means the map could draw the picture, and the check ends here. A false result
  // falls through to the error and the unload.
  if (MapForm->BackdropChanged()) return;
  const std::string name = backdrop.FileName;
  // The message depends on whether the file exists now: an existing file could not be read, while
  // an absent one was not found.
  ShowErrorMessage((QFileInfo::exists(QString::fromStdString(name)) ? "No se puede leer el archivo de fondo "
                                                                    : "No se encuentra el archivo de fondo ") +
                   name);
  // This undoes the forced true set above, so the unloaded backdrop is not left marked as shown.
  backdrop.Visible = false;
  UnloadBackdrop(ProjectEditor->History());
}

// Runs the file form modally. How the chosen placement is handled: fitting to the window or the
// map computes the corners and widens the map extent; scaling the map makes the picture's corners
// the new extent and remaps the objects; any other placement keeps the form's corners.
void TMainForm::BackdropLoadCommand() {
  TBackdropFileForm form(ProjectData->MapDimensions, this);
  if (RunModal(form) != QDialog::Accepted) return;
  const std::string& file = form.FileName();
  // A width or height of zero or less means the picture could not be read, so no edit is made.
  if (form.PictureWidth <= 0 || form.PictureHeight <= 0) {
    ShowErrorMessage("No se puede leer el archivo de fondo " + file);
    return;
  }
  const TMapView& view = MapForm->Map().View;
  const TMapDimensions& dims = ProjectData->MapDimensions;
  TBackdropPlace place;
  place.FileName = file;
  place.LowerLeft = form.LowerLeft;
  place.UpperRight = form.UpperRight;
  switch (form.Placement) {
    case bpFitWindow:
    case bpFitMap: {
      // For the window case, the area is the view's size times BaseScale. For example, an 800-wide
      // view at BaseScale 2.5 gives 2000 world units. For the map case, it is the current extent.
      const double s = view.BaseScale;
      const bool window = form.Placement == bpFitWindow;
      const double areaWidth = window ? view.Width() * s : dims.UpperRight.X - dims.LowerLeft.X;
      const double areaHeight = window ? view.Height() * s : dims.UpperRight.Y - dims.LowerLeft.Y;
      const TWorldPoint centre{view.ZoomState[0].Xcenter, view.ZoomState[0].Ycenter};
      FitPicture(form.PictureWidth, form.PictureHeight, s, areaWidth, areaHeight, centre, place.LowerLeft,
                 place.UpperRight);
      // The copy is widened, not dims itself, so the project keeps its extent until the edit is
      // applied.
      TMapDimensions widened = dims;
      WidenExtent(widened, place.LowerLeft, place.UpperRight);
      place.NewExtent = true;
      place.ExtentLowerLeft = widened.LowerLeft;
      place.ExtentUpperRight = widened.UpperRight;
      break;
    }
    case bpScaleMap:
      place.NewExtent = true;
      place.RemapObjects = true;
      place.ExtentLowerLeft = place.LowerLeft;
      place.ExtentUpperRight = place.UpperRight;
      break;
    // Other placements keep the form's own corners and leave the extent unchanged.
    default: break;
  }
  ProjectData->Backdrop.Visible = true;
  ProjectData->Backdrop.Watermark = false;
  PlaceBackdrop(ProjectEditor->History(), "Cargar Fondo", place);
  // The map follows the edit; a picture that could not be drawn is removed.
  if (MapForm->BackdropChanged()) return;
  ShowErrorMessage("No se puede leer el archivo de fondo " + file);
  ProjectData->Backdrop.Visible = false;
  // Undo takes back the edit just pushed, so a picture that cannot be drawn leaves the project as
  // it was before the load.
  ProjectEditor->History().Undo();
}

void TMainForm::BackdropUnloadCommand() {
  // The look stays, so that undoing brings the picture back as it was
  // shown; a picture loaded later starts plain.
  UnloadBackdrop(ProjectEditor->History());
}

// Alignment happens on the map itself, which StartBackdropAlign puts into its alignment mode.
void TMainForm::BackdropAlignCommand() { MapForm->StartBackdropAlign(); }

// The dimensions form is made once and is not modal. Each time it is accepted, the new corners are
// applied as a "Redimensionar Fondo" edit and the map zooms to its full extent.
void TMainForm::BackdropResizeCommand() {
  if (!BackdropDimsForm) {
    BackdropDimsForm = new TBackdropDimensionsForm(this);
    connect(BackdropDimsForm, &TBackdropDimensionsForm::Accepted, this, [this](const TBackdropPlace& place) {
      PlaceBackdrop(ProjectEditor->History(), "Redimensionar Fondo", place);
      MapForm->FullExtent();
    });
  }
  // The data is reloaded only while the form is hidden. Choosing the command again therefore keeps
  // changes typed into an open form.
  if (!BackdropDimsForm->isVisible()) BackdropDimsForm->LoadData(*ProjectData);
  BackdropDimsForm->show();
  BackdropDimsForm->raise();
}

// Flipping the watermark is not recorded in the editor history. It is saved by marking the project
// settings as changed.
void TMainForm::BackdropWatermarkCommand() {
  TMapBackDrop& backdrop = ProjectData->Backdrop;
  if (backdrop.FileName.empty()) return;
  backdrop.Watermark = !backdrop.Watermark;
  ActBackdropWatermark->setChecked(backdrop.Watermark);
  MapForm->BackdropChanged();
  MarkProjectSettingsChanged();
}

// The query window is made once. It follows the period shown in the browser and is first placed at
// the top left of the workspace; later calls only bring it to the front.
void TMainForm::QueryCommand() {
  if (!QueryForm) {
    QueryForm = new TQueryForm(*ProjectData, *MapForm, *BrowserPanel->MapPage(), this);
    connect(BrowserPanel, &TBrowserForm::PeriodChanged, QueryForm, &TQueryForm::PeriodShown);
    QueryForm->move(Mdi->mapToGlobal(QPoint(0, 0)));
  }
  QueryForm->show();
  QueryForm->raise();
  QueryForm->activateWindow();
}

void TMainForm::OverviewCommand() {
  TOVMapForm* overview = OverviewMap();
  if (overview->isVisible()) {
    overview->hide();
  } else {
    // The overview is put back in the workspace's top right corner each time it opens. For
    // example, a 1000-wide workspace and a 200-wide overview give x = 776, which is 24 in from the
    // edge.
    const QPoint corner = Mdi->mapToGlobal(QPoint(Mdi->width() - overview->width() - 24, 0));
    overview->move(corner);
    overview->show();
  }
  // The tick is taken from the window's real state, not from the branch that ran.
  ActOverview->setChecked(overview->isVisible());
}

// An empty ID leaves whatever text the find window's ID field already holds.
void TMainForm::FindMapObjectCommand() { ShowFindForm(QString()); }

// The find window is made once. Its select requests go to SelectObject, and changes of the current
// object are fed back to it. A non-empty ID replaces the field's text, and the field gets the
// focus.
void TMainForm::ShowFindForm(const QString& id) {
  if (!FindForm) {
    FindForm = new TFindForm(*ProjectData, *MapForm, this);
    connect(FindForm, &TFindForm::SelectRequested, this, &TMainForm::SelectObject);
    connect(this, &TMainForm::CurrentObjectChanged, FindForm, &TFindForm::FollowSelection);
    FindForm->move(Mdi->mapToGlobal(QPoint(0, 0)));
  }
  if (!id.isEmpty()) FindForm->SetIdText(id);
  FindForm->show();
  FindForm->raise();
  FindForm->activateWindow();
  FindForm->IdField()->setFocus();
}

// The form's result is written into a copy, so nothing changes when it matches the current
// options.
void TMainForm::MapOptionsCommand() {
  TMap& map = MapForm->Map();
  TMapOptionsForm form(this);
  form.LoadOptions(map.Options, MapForm->Themes().QueryOn);
  if (RunModal(form) != QDialog::Accepted) return;
  TMapOptions options = map.Options;
  form.UnloadOptions(options);
  if (options == map.Options) return;
  // This is computed before the assignment below, because after it the two colour indexes would
  // always be equal.
  const bool newBackground = options.ColorIndex != map.Options.ColorIndex;
  map.Options = options;
  // The options are the project's look, kept in its settings file.
  MarkProjectSettingsChanged();
  if (newBackground)
    MapForm->BackdropChanged();
  else
    MapForm->RedrawMap();
}

}  // namespace nimb
