/*
 * Runs the dialogs of named data objects, the title, the climatology and the control rules, and
 * turns an accepted result into edits of the history. Data objects share one template: it loads a
 * copy into the form, then on OK adds the copy as a new object or replaces the existing one,
 * optionally with an extra step passed along as part of the same call. The title, climatology and
 * rules instead open a transaction themselves. They keep the old state, write the new one straight
 * into the project and commit.
 */
#include "editing/Uobjdialogs.h"

#include <memory>

#include "dialogs/Daquifer.h"
#include "dialogs/Dclimate.h"
#include "dialogs/Dcontrol.h"
#include "dialogs/Dcurve.h"
#include "dialogs/Dlanduse.h"
#include "dialogs/Dnotes.h"
#include "dialogs/Dpattern.h"
#include "dialogs/Dpollut.h"
#include "dialogs/Dsnow.h"
#include "dialogs/Dtsect.h"
#include "dialogs/Dtseries.h"
#include "dialogs/Dunithyd.h"
#include "editing/Uedit.h"
#include "editing/Ueditor.h"
#include "model/Uproject.h"
#include "model/Uupdate.h"
#include "printing/Upagesetup.h"
#include "shell/Ulifecycle.h"
#include "shell/Umodal.h"

namespace nimb {

namespace {

// Runs a data dialog on a copy of the object (a new object when index is
// -1) and records what it gave back. `load` hands the copy and its name to
// the form; `also` adds what else the edit changes.
template <class T, class Form, class Load>
bool RunDataDialog(TProjectEditor& editor, int cat, int index, QWidget* parent, std::string* outName, T copy,
                   Load load, const std::function<void(TEditTransaction&, const std::string&, const T&)>& also = {}) {
  TProject& p = editor.Project();
  // A new object has no old name, so any name the form returns counts as a change.
  const std::string oldName = index >= 0 ? p.IdAt(cat, index) : std::string();
  Form form(p, parent);
  load(form, copy, oldName);
  if (RunModal(form) != QDialog::Accepted) return false;
  const std::string name = form.Name();
  // The name is reported on every OK, even when nothing is recorded, so callers can show the
  // chosen object.
  if (outName) *outName = name;
  // An existing object that is unmodified and not renamed counts as accepted with no edit. A new
  // object, index -1, is always recorded.
  if (index >= 0 && !form.Modified() && name == oldName) return true;
  // The form writes its values over the moved copy, so any field the form does not write keeps the
  // value it had in the copy.
  auto edited = std::make_unique<T>(std::move(copy));
  form.UnloadData(*edited);
  TEditPart part;
  // The extra step reaches the object through the raw pointer taken here, because ownership of the
  // unique_ptr is handed to the history call below.
  if (also) part = [&also, &name, object = edited.get()](TEditTransaction& tx) { also(tx, name, *object); };
  if (index < 0)
    AddDataObject(editor.History(), cat, name, std::move(edited), part);
  else
    ReplaceDataObject(editor.History(), cat, index, name, std::move(edited), part);
  return true;
}

template <class T>
T CopyOrNew(const TProject& p, int cat, int index) {
  // An existing index copies the stored object. Index -1 gives a value-initialized new one.
  return index >= 0 ? *p.ObjectAt<T>(cat, index) : T{};
}

}  // namespace

bool HasObjectDialog(int cat) {
  return IsCurve(cat) || cat == ocTimeSeries || cat == ocPattern || cat == ocTransect || cat == ocPollutant ||
         cat == ocLanduse || cat == ocAquifer || cat == ocSnowpack || cat == ocUnitHydrograph;
}

bool EditDataObject(TProjectEditor& editor, int cat, int index, QWidget* parent, std::string* name) {
  TProject& p = editor.Project();
  // Each branch picks the object type and its form. A category with no branch returns false
  // without opening anything.
  if (IsCurve(cat))
    return RunDataDialog<TCurve, TCurveDataForm>(
        editor, cat, index, parent, name, CopyOrNew<TCurve>(p, cat, index),
        [&](TCurveDataForm& f, const TCurve& c, const std::string& n) { f.LoadData(cat, index, n, c); });
  if (cat == ocTimeSeries)
    return RunDataDialog<TTimeSeries, TTimeseriesForm>(
        editor, cat, index, parent, name, CopyOrNew<TTimeSeries>(p, cat, index),
        [&](TTimeseriesForm& f, const TTimeSeries& s, const std::string& n) { f.LoadData(index, n, s); });
  if (cat == ocPattern)
    return RunDataDialog<TPattern, TPatternForm>(
        editor, cat, index, parent, name, CopyOrNew<TPattern>(p, cat, index),
        [&](TPatternForm& f, const TPattern& s, const std::string& n) { f.LoadData(index, n, s); });
  if (cat == ocTransect) {
    TTransect transect = CopyOrNew<TTransect>(p, cat, index);
    // A new transect starts with the roughness of new conduits.
    if (index < 0)
      for (int k = 0; k < 3; ++k) transect.Props[static_cast<std::size_t>(k)] = p.DefProps[ocConduit].Values[CONDUIT_ROUGHNESS_INDEX];
    return RunDataDialog<TTransect, TTransectForm>(
        editor, cat, index, parent, name, std::move(transect),
        [&](TTransectForm& f, const TTransect& t, const std::string& n) { f.LoadData(index, n, t); },
        [&p](TEditTransaction& tx, const std::string& id, const TTransect& t) {
          ApplyTransectDepth(p, id, t.MaxDepth, &tx);
        });
  }
  if (cat == ocPollutant)
    return RunDataDialog<TPollutant, TPollutantForm>(
        editor, cat, index, parent, name, CopyOrNew<TPollutant>(p, cat, index),
        [&](TPollutantForm& f, const TPollutant& s, const std::string& n) { f.LoadData(index, n, s); });
  if (cat == ocAquifer)
    return RunDataDialog<TAquifer, TAquiferForm>(
        editor, cat, index, parent, name, CopyOrNew<TAquifer>(p, cat, index),
        [&](TAquiferForm& f, const TAquifer& s, const std::string& n) { f.LoadData(index, n, s); });
  if (cat == ocSnowpack)
    return RunDataDialog<TSnowpack, TSnowpackForm>(
        editor, cat, index, parent, name, CopyOrNew<TSnowpack>(p, cat, index),
        [&](TSnowpackForm& f, const TSnowpack& s, const std::string& n) { f.LoadData(index, n, s); });
  if (cat == ocUnitHydrograph)
    return RunDataDialog<THydrograph, TUnitHydForm>(
        editor, cat, index, parent, name, CopyOrNew<THydrograph>(p, cat, index),
        [&](TUnitHydForm& f, const THydrograph& s, const std::string& n) { f.LoadData(index, n, s); });
  // The land use dialog builds the whole land use from its pages.
  if (cat == ocLanduse)
    return RunDataDialog<TLanduse, TLanduseForm>(editor, cat, index, parent, name, TLanduse{},
                                                 [&](TLanduseForm& f, const TLanduse&, const std::string&) {
                                                   f.LoadData(index);
                                                 });
  // This is reached for categories HasObjectDialog rejects.
  return false;
}

bool EditNamedObject(TProjectEditor& editor, int cat, std::string& name, QWidget* parent) {
  TProject& p = editor.Project();
  int found = -1;
  int foundCat = cat;
  // A curve found under a different curve category is treated as absent, so a new curve of the
  // requested category is opened instead.
  if (IsCurve(cat)) {
    if (p.FindCurveId(name, foundCat, found) && foundCat != cat) found = -1;
  } else {
    found = p.Lists[cat].IndexOf(name);
  }
  std::string edited;
  if (!EditDataObject(editor, cat, found, parent, &edited)) return false;
  // The caller's name changes only when the dialog returned a non-empty one. An accepted dialog
  // returns true even if nothing was edited.
  if (!edited.empty()) name = edited;
  return true;
}

void EditTitle(TProjectEditor& editor, QWidget* parent) {
  TProject& p = editor.Project();
  TNotesEditorForm form(parent);
  form.LoadTitle(p.Lists[ocTitle].Texts(), PageSetup.TitleAsHeader);
  if (RunModal(form) != QDialog::Accepted || !form.Modified()) return;
  // Printing the title as the page header is a setting of the page setup.
  if (form.TitleAsHeader() != PageSetup.TitleAsHeader) {
    PageSetup.TitleAsHeader = form.TitleAsHeader();
    MarkProjectSettingsChanged();
  }
  std::vector<std::string> lines = form.TitleLines();
  TEditTransaction tx(editor.History(), "Editar Título/Notas");
  // Every existing title line is removed by index, from 0 to Count-1, and the form's lines are
  // added in their place.
  std::vector<int> all(static_cast<std::size_t>(p.Lists[ocTitle].Count()));
  for (std::size_t k = 0; k < all.size(); ++k) all[k] = static_cast<int>(k);
  tx.RemoveItems(ocTitle, all);
  for (const std::string& line : lines) tx.AddItem(ocTitle, line, nullptr);
  // TitleLine is kept before it is overwritten, so undo restores it. It becomes the first line, or
  // empty when there are no lines.
  tx.Keep(p.TitleLine);
  p.TitleLine = lines.empty() ? std::string() : lines.front();
  tx.SetAffectsResults(false);
  tx.Commit();
  // The page header is refreshed from the new first line only after the commit.
  TitleToHeader(PageSetup, p.TitleLine);
}

void EditClimatology(TProjectEditor& editor, QWidget* parent) {
  TProject& p = editor.Project();
  TClimatologyForm form(p, parent);
  // Objects opened from the climatology dialog are parented on it.
  form.OnEditObject = [&editor, &form](int cat, std::string& name) {
    return EditNamedObject(editor, cat, name, &form);
  };
  form.LoadData(p.Climatology, p.CurrentIndex[ocClimatology]);
  if (RunModal(form) != QDialog::Accepted || !form.Modified()) return;
  TEditTransaction tx(editor.History(), "Editar Climatología");
  // Keep must come before UnloadData, or the state saved for undo would already be the new one.
  tx.Keep(p.Climatology);
  form.UnloadData(p.Climatology);
  tx.Commit();
}

void EditControls(TProjectEditor& editor, QWidget* parent) {
  TProject& p = editor.Project();
  TControlsForm form(parent);
  form.LoadData(p.RuleText);
  const int current = p.CurrentIndex[ocControlRule];
  // A rule is shown only when the category's current index names an existing rule.
  if (current >= 0 && current < p.Lists[ocControlRule].Count()) form.ShowRule(p.IdAt(ocControlRule, current));
  if (RunModal(form) != QDialog::Accepted || !form.Modified()) return;
  TEditTransaction tx(editor.History(), "Editar Reglas de Control");
  tx.Keep(p.RuleText);
  p.RuleText = form.UnloadData();
  // The rule names are rebuilt from the new text before the commit, so they are part of the same
  // edit.
  p.RebuildRuleNames();
  tx.Commit();
}

}  // namespace nimb
