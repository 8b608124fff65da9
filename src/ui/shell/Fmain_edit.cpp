// The main window's share of editing: the property editor window, the
// dialogs behind its button rows, and opening the editor of an object.
#include <QFont>

#include "dialogs/Dnotes.h"
#include "dialogs/Dxsect.h"
#include "editing/Ddefault.h"
#include "editing/Fproped.h"
#include "editing/Ueditor.h"
#include "editing/Uobjdialogs.h"
#include "editing/Uedit.h"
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
  TFileRequest request;
  request.Title = QStringLiteral("Abrir archivo de datos de lluvia");
  request.Filter = QStringLiteral("Archivo de datos lluvia (*.DAT)|*.DAT|Todos|*.*");
  request.DefaultExt = QStringLiteral("dat");
  std::string current = r.Text == "*" ? std::string() : r.Text;
  request.Folder = QString::fromStdString(current.empty() ? ProjectFolder : ExtractFileDir(current));
  request.FileName = current.empty() ? QStringLiteral("*.dat") : QString::fromStdString(ExtractFileName(current));
  TFileAnswer answer = FileDialogs().OpenFile(parent, request);
  if (!answer.Accepted) return;
  std::string chosen = answer.FileName.toStdString();
  if (SameText(chosen, r.Text)) return;
  // The grid commits the new name through the usual checks.
  r.Text = chosen;
}

// Rows of map objects whose drop-down names a data object that the row's
// dialog edits (Ctrl+Enter or a double click in the drop-down).
struct TNamedObjectRow {
  int Cat;
  int Row;
  int ObjectCat;
};

const TNamedObjectRow NamedObjectRows[] = {
    {ocRainGage, GAGE_SERIES_NAME, ocTimeSeries},     {ocOutfall, OUTFALL_TIDE_TABLE_INDEX, ocTidalCurve},
    {ocOutfall, OUTFALL_TIME_SERIES_INDEX, ocTimeSeries}, {ocDivider, DIVIDER_TABLE_INDEX, ocDiversionCurve},
    {ocStorage, STORAGE_ATABLE_INDEX, ocStorageCurve}, {ocPump, PUMP_CURVE_INDEX, ocPumpCurve},
    {ocOutlet, OUTLET_QTABLE_INDEX, ocRatingCurve},
};

// The conduit's shape entries as the cross-section dialog edits them.
TXsectData ConduitXsect(const TLink& link) {
  const auto& p = link.Props;
  return {std::string(p[CONDUIT_SHAPE_INDEX]), std::string(p[CONDUIT_GEOM1_INDEX]), std::string(p[CONDUIT_GEOM2_INDEX]),
          std::string(p[CONDUIT_GEOM3_INDEX]), std::string(p[CONDUIT_GEOM4_INDEX]), std::string(p[CONDUIT_BARRELS_INDEX]),
          std::string(p[CONDUIT_TSECT_INDEX])};
}

}  // namespace

void TMainForm::CreatePropertyEditor() {
  PropEditor = new TPropEditForm(*ProjectEditor, this);
  PropEditor->OnSelectObject = [this](int cat, int index) { SelectObject(cat, index); };
  for (int cat = ocRainGage; cat <= ocOutlet; ++cat)
    PropEditor->SetRowHandler(cat, COMMENT_INDEX, [this](TRowRequest& r) {
      TNotesEditorForm form(PropEditor);
      form.LoadDescription(QStringLiteral("Descripción de ") + PropEditor->windowTitle(), r.Text);
      if (RunModal(form) != QDialog::Accepted || !form.Modified()) return;
      r.Text = form.Description();
      r.Modified = true;
    });
  for (const TNamedObjectRow& row : NamedObjectRows)
    PropEditor->SetRowHandler(row.Cat, row.Row, [this, objectCat = row.ObjectCat](TRowRequest& r) {
      std::string name = r.Text == "*" ? std::string() : r.Text;
      if (EditNamedObject(*ProjectEditor, objectCat, name, PropEditor) && !name.empty()) r.Text = name;
    });
  PropEditor->SetRowHandler(ocConduit, CONDUIT_SHAPE_INDEX, [this](TRowRequest& r) {
    TXsectionForm form(*ProjectData, PropEditor);
    form.OnEditObject = [this](int cat, std::string& name) { return EditNamedObject(*ProjectEditor, cat, name, PropEditor); };
    form.LoadData(ConduitXsect(*ProjectData->LinkAt(ocConduit, r.Index)), true);
    if (RunModal(form) != QDialog::Accepted || !form.Modified()) return;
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
    r.Text = x.Shape;
    r.Modified = true;
  });
  PropEditor->SetRowHandler(ocRainGage, GAGE_FILE_NAME, [this](TRowRequest& r) { ChooseRainFile(this, r); });
  PropEditor->SetRowHandler(ocMapLabel, 4, [this](TRowRequest& r) {
    TMapLabel& label = *ProjectData->LabelAt(r.Index);
    QFont font(QString::fromStdString(label.FontName), label.FontSize);
    font.setBold(label.FontBold);
    font.setItalic(label.FontItalic);
    if (!PickDialogs().ChooseFont(PropEditor, font)) return;
    EditObject(
        ProjectEditor->History(), ocMapLabel, r.Index,
        [&](TObject& object) {
          auto& l = static_cast<TMapLabel&>(object);
          l.FontName = font.family().toStdString();
          l.FontSize = font.pointSize() > 0 ? font.pointSize() : l.FontSize;
          l.FontBold = font.bold();
          l.FontItalic = font.italic();
        },
        false);
    r.Text = label.FontName;
    r.Modified = true;
  });
}

void TMainForm::SelectObject(int cat, int index) { BrowserPanel->SelectObject(cat, index); }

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
  if (cat < 0 || cat >= CATEGORY_COUNT || index < 0 || index >= p.Lists[cat].Count()) return;
  if (ConfirmDelete &&
      MessageDlg("¿Borrar el objeto seleccionado?", TMsgKind::mtConfirmation, TMsgButtons::mbYesNo) != TMsgResult::mrYes)
    return;
  DeleteObject(ProjectEditor->History(), cat, index);
  SelectObject(cat, p.CurrentIndex[cat]);
}

void TMainForm::DefaultsCommand() {
  PropEditor->hide();
  TDefaultsForm form(this);
  form.LoadData(LoadDefaults(*ProjectData));
  if (RunModal(form) != QDialog::Accepted) return;
  if (form.Modified()) ApplyDefaults(ProjectEditor->History(), form.Data());
  if (!form.SaveForNewProjects()) return;
  std::string name = ProgramSettingsFileName();
  TIniFile ini(name);
  WriteNewProjectDefaults(*ProjectData, ini);
  if (!ini.Save(name))
    ShowWarningMessage("No se ha podido guardar la configuración del programa en el archivo " + name + ".");
}

void TMainForm::OpenEditor(int cat) {
  if (cat < 0 || cat >= CATEGORY_COUNT) return;
  int index = ProjectData->CurrentIndex[cat];
  if (IsVisual(cat)) {
    PropEditor->OpenEditor(cat, index);
    return;
  }
  PropEditor->hide();
  if (cat == ocTitle)
    EditTitle(*ProjectEditor, this);
  else if (HasObjectDialog(cat) && index >= 0)
    EditDataObject(*ProjectEditor, cat, index, this);
}

}  // namespace nimb
