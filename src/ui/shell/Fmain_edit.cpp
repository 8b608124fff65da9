// The main window's share of editing: the property editor window, the
// dialogs behind its button rows, and opening the editor of an object.
#include <QFont>

#include "dialogs/Dgwater.h"
#include "dialogs/Dinfil.h"
#include "dialogs/Dloads.h"
#include "dialogs/Dnotes.h"
#include "dialogs/Dsubland.h"
#include "dialogs/Dxsect.h"
#include "editing/Ddefault.h"
#include "editing/Fproped.h"
#include "editing/Ueditor.h"
#include "editing/Uobjdialogs.h"
#include "editing/Uedit.h"
#include "editing/Uhydrodata.h"
#include "editing/Unodeedit.h"
#include "editing/Uoptionsedit.h"
#include "map/Fbrowser.h"
#include "model/Uglobals.h"
#include "model/Umessages.h"
#include "model/Uprefs.h"
#include "model/Uproject.h"
#include "model/Utext.h"
#include "model/Uutils.h"
#include "settings/Uinifile.h"
#include "settings/Uprogini.h"
#include "settings/Uprojini.h"
#include "shell/Fmain.h"
#include "shell/Ufiledlg.h"
#include "shell/Umodal.h"
#include "shell/Upickdlg.h"

namespace nimb {

namespace {

// The rain data file of a gage's file row.
void ChooseRainFile(QWidget* parent, TRowRequest& r) {
  // The file request is seeded from the row's current text. A text of "*" counts as no file, so
  // the dialog opens in ProjectFolder with a "*.dat" pattern; otherwise it opens in that file's
  // folder with its name, e.g. "data/rain.dat" gives folder "data" and name "rain.dat".
  TFileRequest request;
  request.Title = QStringLiteral("Abrir archivo de datos de lluvia");
  request.Filter = QStringLiteral("Archivo de datos lluvia (*.DAT)|*.DAT|Todos|*.*");
  request.DefaultExt = QStringLiteral("dat");
  std::string current = r.Text == "*" ? std::string() : r.Text;
  request.Folder = QString::fromStdString(current.empty() ? ProjectFolder : ExtractFileDir(current));
  request.FileName = current.empty() ? QStringLiteral("*.dat") : QString::fromStdString(ExtractFileName(current));
  TFileAnswer answer = FileDialogs().OpenFile(parent, request);
  // A cancelled dialog leaves r.Text as it was, so the grid sees no change.
  if (!answer.Accepted) return;
  std::string chosen = answer.FileName.toStdString();
  // Picking a name that SameText equates with the current text returns without touching the row.
  if (SameText(chosen, r.Text)) return;
  // The grid commits the new name through the usual checks.
  r.Text = chosen;
}

// Rows of map objects whose drop-down names a data object that the row's
// dialog edits (Ctrl+Enter or a double click in the drop-down).
struct TNamedObjectRow {
  // Category of the map object that owns the property row.
  int Cat;
  // Index of the property row within that category's property list.
  int Row;
  // Category of the data object that the row's name refers to and that EditNamedObject opens.
  int ObjectCat;
};

// CreatePropertyEditor installs one handler per entry. An outfall has two entries, so its
// tide-table row opens a tidal curve and its time-series row opens a time series.
const TNamedObjectRow NamedObjectRows[] = {
    {ocRainGage, GAGE_SERIES_NAME, ocTimeSeries},     {ocOutfall, OUTFALL_TIDE_TABLE_INDEX, ocTidalCurve},
    {ocOutfall, OUTFALL_TIME_SERIES_INDEX, ocTimeSeries}, {ocDivider, DIVIDER_TABLE_INDEX, ocDiversionCurve},
    {ocStorage, STORAGE_ATABLE_INDEX, ocStorageCurve}, {ocPump, PUMP_CURVE_INDEX, ocPumpCurve},
    {ocOutlet, OUTLET_QTABLE_INDEX, ocRatingCurve},   {ocSubcatch, SUBCATCH_SNOWPACK_INDEX, ocSnowpack},
};

// The conduit's shape entries as the cross-section dialog edits them.
TXsectData ConduitXsect(const TLink& link) {
  // The brace list fills TXsectData in member order: shape, the four geometry values, barrels,
  // then Tsect. The conduit-shape handler writes the dialog's result back to the same seven
  // property indexes.
  const auto& p = link.Props;
  return {std::string(p[CONDUIT_SHAPE_INDEX]), std::string(p[CONDUIT_GEOM1_INDEX]), std::string(p[CONDUIT_GEOM2_INDEX]),
          std::string(p[CONDUIT_GEOM3_INDEX]), std::string(p[CONDUIT_GEOM4_INDEX]), std::string(p[CONDUIT_BARRELS_INDEX]),
          std::string(p[CONDUIT_TSECT_INDEX])};
}

// Whether a storage unit's seepage parameters let water out: the
// conductivity reads as a number above 0.
bool SeepageOn(const std::vector<std::string>& params) {
  // params[1] is read as the conductivity. Fewer than two entries, text that TextToExtended
  // rejects, or a value of 0 or below all give false, e.g. {"3","0.5"} gives true and {"3","0"}
  // gives false.
  double v = 0.0;
  return params.size() > 1 && TextToExtended(params[1], v) && v > 0.0;
}

}  // namespace

// Installs the dialog handlers for a subcatchment's infiltration, groundwater, land-use and
// initial-loading rows and for a storage unit's seepage row. Each handler opens a modal form and
// returns early on cancel or when nothing changed. Otherwise it writes the new values through
// EditObject on the editor history and sets r.Modified so the grid reports the change.
void TMainForm::CreateSubcatchDialogs() {
  PropEditor->SetRowHandler(ocSubcatch, SUBCATCH_INFIL_INDEX, [this](TRowRequest& r) {
    TSubcatch& s = *ProjectData->SubcatchAt(ocSubcatch, r.Index);
    TInfilForm form(PropEditor);
    // The form takes its model from the project-wide infiltration option, so the parameter set
    // follows whatever the options currently say.
    form.SetModel(ProjectData->Options.Props[INFILTRATION_INDEX]);
    std::vector<std::string> params = InfilTexts(s.InfilParams);
    form.LoadData(params, false);
    if (RunModal(form) != QDialog::Accepted || !form.Modified()) return;
    form.UnloadData(params);
    EditObject(ProjectEditor->History(), ocSubcatch, r.Index,
               [&params](TObject& object) { static_cast<TSubcatch&>(object).InfilParams.Assign(params); });
    r.Modified = true;
  });
  PropEditor->SetRowHandler(ocSubcatch, SUBCATCH_GWATER_INDEX, [this](TRowRequest& r) {
    TSubcatch& s = *ProjectData->SubcatchAt(ocSubcatch, r.Index);
    TGroundWaterForm form(*ProjectData, PropEditor);
    form.LoadData(s.GwParams);
    if (RunModal(form) == QDialog::Accepted && form.Modified()) {
      TStringList params = form.UnloadData();
      EditObject(ProjectEditor->History(), ocSubcatch, r.Index, [&params](TObject& object) {
        auto& subcatch = static_cast<TSubcatch&>(object);
        // An empty list from the form sets the row to "NO" and empties GwParams, so accepting a
        // cleared form turns groundwater off.
        subcatch.Props.Set(SUBCATCH_GWATER_INDEX, params.empty() ? "NO" : "YES");
        subcatch.GwParams = std::move(params);
      });
      r.Modified = true;
    }
    // The row text is re-derived from the stored list after every run of the dialog, including a
    // cancelled one, so the cell always matches GwParams.
    r.Text = s.GwParams.empty() ? "NO" : "YES";
  });
  PropEditor->SetRowHandler(ocSubcatch, SUBCATCH_LANDUSE_INDEX, [this](TRowRequest& r) {
    // With no land uses defined there is nothing to assign, so an info message stands in for the
    // dialog.
    if (ProjectData->Lists[ocLanduse].Empty()) {
      ShowInfoMessage("No se han definido usos del suelo aún en el proyecto.");
      return;
    }
    TSubLandUsesForm form(*ProjectData, PropEditor);
    form.LoadData(ProjectData->SubcatchAt(ocSubcatch, r.Index)->Coverages);
    if (RunModal(form) != QDialog::Accepted || !form.Modified()) return;
    TStringList coverages;
    // UnloadData returns the number of coverages, and the row shows that number, e.g. two
    // coverages show "2".
    const std::string count = IntToStr(form.UnloadData(coverages));
    EditObject(ProjectEditor->History(), ocSubcatch, r.Index, [&](TObject& object) {
      auto& subcatch = static_cast<TSubcatch&>(object);
      subcatch.Props.Set(SUBCATCH_LANDUSE_INDEX, count);
      subcatch.Coverages = std::move(coverages);
    });
    r.Text = count;
    r.Modified = true;
  });
  PropEditor->SetRowHandler(ocSubcatch, SUBCATCH_LOADING_INDEX, [this](TRowRequest& r) {
    // Loadings need at least one pollutant, so an empty pollutant list only shows a message.
    if (ProjectData->Lists[ocPollutant].Empty()) {
      ShowInfoMessage("No se ha definido ningún contaminante aún en el proyecto.");
      return;
    }
    TInitLoadingsForm form(*ProjectData, PropEditor);
    form.LoadData(ProjectData->IdAt(ocSubcatch, r.Index), ProjectData->SubcatchAt(ocSubcatch, r.Index)->InitLoadings);
    if (RunModal(form) != QDialog::Accepted || !form.Modified()) return;
    TStringList loadings;
    // Any loading returned gives "YES"; a count of zero gives "NO".
    const std::string given = form.UnloadData(loadings) > 0 ? "YES" : "NO";
    EditObject(ProjectEditor->History(), ocSubcatch, r.Index, [&](TObject& object) {
      auto& subcatch = static_cast<TSubcatch&>(object);
      subcatch.Props.Set(SUBCATCH_LOADING_INDEX, given);
      subcatch.InitLoadings = std::move(loadings);
    });
    r.Text = given;
    r.Modified = true;
  });
  PropEditor->SetRowHandler(ocStorage, STORAGE_SEEPAGE_INDEX, [this](TRowRequest& r) {
    TNode& node = *ProjectData->NodeAt(ocStorage, r.Index);
    TInfilForm form(PropEditor);
    // Seepage reuses the infiltration form with its model fixed to GREEN_AMPT.
    form.SetModel("GREEN_AMPT");
    std::vector<std::string> params = InfilTexts(node.SeepParams);
    form.LoadData(params, false);
    if (RunModal(form) == QDialog::Accepted && form.Modified()) {
      form.UnloadData(params);
      EditObject(ProjectEditor->History(), ocStorage, r.Index, [&params](TObject& object) {
        auto& storage = static_cast<TNode&>(object);
        storage.SeepParams.Assign(params);
        // The parameters are stored whatever they are, but the row reads "YES" only when SeepageOn
        // sees a conductivity above zero.
        storage.Props.Set(STORAGE_SEEPAGE_INDEX, SeepageOn(params) ? "YES" : "NO");
      });
      r.Modified = true;
    }
    // As with groundwater, the row text is recomputed from the stored parameters whether or not
    // the dialog was accepted.
    r.Text = SeepageOn(InfilTexts(node.SeepParams)) ? "YES" : "NO";
  });
}

// Creates the property editor and registers every row handler that opens a dialog or picker
// instead of editing in place.
void TMainForm::CreatePropertyEditor() {
  PropEditor = new TPropEditForm(*ProjectEditor, this);
  // A selection made inside the editor goes through SelectObject to the browser panel.
  PropEditor->OnSelectObject = [this](int cat, int index) { SelectObject(cat, index); };
  // The same notes handler goes on the comment row of every category from ocRainGage through
  // ocOutlet, so that range of category numbers must cover all objects that have a comment row.
  for (int cat = ocRainGage; cat <= ocOutlet; ++cat)
    PropEditor->SetRowHandler(cat, COMMENT_INDEX, [this](TRowRequest& r) {
      TNotesEditorForm form(PropEditor);
      // The dialog title reuses the editor's current window title, which names the object being
      // edited.
      form.LoadDescription(QStringLiteral("Descripción de ") + PropEditor->windowTitle(), r.Text);
      if (RunModal(form) != QDialog::Accepted || !form.Modified()) return;
      r.Text = form.Description();
      r.Modified = true;
    });
  for (const TNamedObjectRow& row : NamedObjectRows)
    PropEditor->SetRowHandler(row.Cat, row.Row, [this, objectCat = row.ObjectCat](TRowRequest& r) {
      std::string name = r.Text == "*" ? std::string() : r.Text;
      // "*" is passed as an empty name. The row takes the returned name only when the edit
      // succeeds and the name is not empty.
      if (EditNamedObject(*ProjectEditor, objectCat, name, PropEditor) && !name.empty()) r.Text = name;
    });
  PropEditor->SetRowHandler(ocConduit, CONDUIT_SHAPE_INDEX, [this](TRowRequest& r) {
    TXsectionForm form(*ProjectData, PropEditor);
    // The cross-section form can open named objects of its own through the same EditNamedObject
    // path the grid rows use.
    form.OnEditObject = [this](int cat, std::string& name) { return EditNamedObject(*ProjectEditor, cat, name, PropEditor); };
    form.LoadData(ConduitXsect(*ProjectData->LinkAt(ocConduit, r.Index)), true);
    if (RunModal(form) != QDialog::Accepted || !form.Modified()) return;
    // All seven shape fields are copied out of the form and then written back together in a single
    // EditObject call.
    const TXsectData x = form.Data();
    EditObject(ProjectEditor->History(), ocConduit, r.Index, [&x](TObject& object) {
      auto& props = static_cast<TLink&>(object).Props;
      props.Set(CONDUIT_SHAPE_INDEX, x.Shape);
      props.Set(CONDUIT_GEOM1_INDEX, x.Geom1);
      props.Set(CONDUIT_GEOM2_INDEX, x.Geom2);
      props.Set(CONDUIT_GEOM3_INDEX, x.Geom3);
      props.Set(CONDUIT_GEOM4_INDEX, x.Geom4);
      props.Set(CONDUIT_BARRELS_INDEX, x.Barrels);
      props.Set(CONDUIT_TSECT_INDEX, x.Tsect);
    });
    // Only the shape is shown in the grid cell; the other six values live in hidden properties.
    r.Text = x.Shape;
    r.Modified = true;
  });
  CreateSubcatchDialogs();
  SetNodeRowHandlers(*PropEditor, *ProjectEditor);
  // The rain file picker is parented to the main window, not to the property editor.
  PropEditor->SetRowHandler(ocRainGage, GAGE_FILE_NAME, [this](TRowRequest& r) { ChooseRainFile(this, r); });
  PropEditor->SetRowHandler(ocMapLabel, 4, [this](TRowRequest& r) {
    TMapLabel& label = *ProjectData->LabelAt(r.Index);
    // The font is built from the label's stored family, size, bold and italic, so the picker opens
    // on the current font.
    QFont font(QString::fromStdString(label.FontName), label.FontSize);
    font.setBold(label.FontBold);
    font.setItalic(label.FontItalic);
    if (!PickDialogs().ChooseFont(PropEditor, font)) return;
    EditObject(
        ProjectEditor->History(), ocMapLabel, r.Index,
        [&](TObject& object) {
          auto& l = static_cast<TMapLabel&>(object);
          l.FontName = font.family().toStdString();
          // QFont::pointSize returns -1 when the size is set in pixels, so a non-positive value
          // keeps the old size.
          l.FontSize = font.pointSize() > 0 ? font.pointSize() : l.FontSize;
          l.FontBold = font.bold();
          l.FontItalic = font.italic();
        },
        false);
    // label is a reference into the project, so it is read after the edit to show the new family.
    r.Text = label.FontName;
    r.Modified = true;
  });
}

void TMainForm::SelectObject(int cat, int index) { BrowserPanel->SelectObject(cat, index); }

// Categories that have an object dialog create the new item through that dialog, with index -1.
// Any other category gets a history-backed CreateObject, and the new item is selected and its
// editor opened. A negative index from CreateObject returns false.
bool TMainForm::AddObjectCommand(int cat) {
  if (HasObjectDialog(cat)) return EditDataObject(*ProjectEditor, cat, -1, this);
  int index = CreateObject(ProjectEditor->History(), cat);
  if (index < 0) return false;
  SelectObject(cat, index);
  OpenEditor(cat);
  return true;
}

void TMainForm::DeleteObjectCommand(int cat, int index) {
  TProject& p = *ProjectData;
  // A category or index outside the current lists is ignored. When ConfirmDelete is set, only a
  // Yes answer goes on to delete.
  if (cat < 0 || cat >= CATEGORY_COUNT || index < 0 || index >= p.Lists[cat].Count()) return;
  if (ConfirmDelete &&
      MessageDlg("¿Borrar el objeto seleccionado?", TMsgKind::mtConfirmation, TMsgButtons::mbYesNo) != TMsgResult::mrYes)
    return;
  DeleteObject(ProjectEditor->History(), cat, index);
  // After the delete, the browser is moved to whatever CurrentIndex now holds for that category.
  SelectObject(cat, p.CurrentIndex[cat]);
}

void TMainForm::DefaultsCommand() {
  // The property editor is hidden while the modal defaults dialog is up.
  PropEditor->hide();
  TDefaultsForm form(this);
  // The infiltration model and its parameters for new subcatchments.
  form.EditInfiltration = [&form](TDefaultsData& d) {
    std::string& model = d.Values[DEFAULTS_SUBCATCH_PAGE][DEF_INFIL_ROW];
    TInfilForm infil(&form);
    infil.SetModel(model);
    std::vector<std::string> params = InfilTexts(d.InfilParams);
    infil.LoadData(params, true);
    if (RunModal(infil) != QDialog::Accepted || !infil.Modified()) return false;
    infil.UnloadData(params);
    d.InfilParams.Assign(params);
    model = infil.Model();
    return true;
  };
  form.LoadData(LoadDefaults(*ProjectData));
  if (RunModal(form) != QDialog::Accepted) return;
  // Changed defaults go through the history. Saving for new projects is a separate step: with that
  // option ticked, the project's defaults are written to the program settings file even when
  // nothing changed.
  if (form.Modified()) ApplyDefaults(ProjectEditor->History(), form.Data());
  if (!form.SaveForNewProjects()) return;
  std::string name = ProgramSettingsFileName();
  TIniFile ini(name);
  WriteNewProjectDefaults(*ProjectData, ini);
  // A failed write only warns; the defaults already applied to the project stay.
  if (!ini.Save(name))
    ShowWarningMessage("No se ha podido guardar la configuración del programa en el archivo " + name + ".");
}

void TMainForm::OpenEditor(int cat) {
  // Opens the editor for the category's current item. Visual objects go to the property editor;
  // every other category hides it and opens its own dialog.
  if (cat < 0 || cat >= CATEGORY_COUNT) return;
  int index = ProjectData->CurrentIndex[cat];
  if (IsVisual(cat)) {
    PropEditor->OpenEditor(cat, index);
    return;
  }
  PropEditor->hide();
  if (cat == ocOptions) {
    OpenOptionsEditor(*this, index);
  } else if (cat == ocTitle) {
    EditTitle(*ProjectEditor, this);
  } else if (cat == ocClimatology) {
    EditClimatology(*ProjectEditor, this);
  } else if (cat == ocControlRule) {
    EditControls(*ProjectEditor, this);
    // After the control editor closes, the browser is reselected to the current control rule so it
    // matches CurrentIndex.
    SelectObject(ocControlRule, ProjectData->CurrentIndex[ocControlRule]);
  }
  else if (HasObjectDialog(cat) && index >= 0)
    EditDataObject(*ProjectEditor, cat, index, this);
}

}  // namespace nimb
