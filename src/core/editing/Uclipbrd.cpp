/*
 * Copies the property texts of one object into the project clipboard and pastes them onto another
 * object of the same category. CopiedProps gives the inclusive index range of properties per
 * category; CopyRange and PasteRange use it on both sides, so the two always agree. Subcatchments
 * also carry infiltration parameters and coverages, nodes carry their inflow lists, and labels
 * carry their font. A paste is one transaction: the object is kept first, then written.
 */
#include "editing/Uclipbrd.h"

#include <string>

#include "editing/Uedit.h"
#include "editing/Uundo.h"
#include "model/Uproject.h"
#include "model/Utext.h"

namespace nimb {

namespace {

// The property entries copied for a category (first and last, inclusive);
// an empty range for categories without property texts.
struct TPropRange {
  // The defaults First 0 and Last -1 make both copy loops run zero times.
  int First = 0;
  int Last = -1;
};

TPropRange CopiedProps(int cat) {
  switch (cat) {
    case ocRainGage: return {5, 14};
    case ocSubcatch: return {5, 23};
    case ocJunction: return {7, 11};
    case ocOutfall: return {7, 15};
    case ocDivider: return {7, 21};
    case ocStorage: return {7, 19};
    case ocConduit: return {5, 22};
    case ocPump: return {5, 6};
    case ocOrifice: return {5, 11};
    case ocWeir: return {5, 14};
    case ocOutlet: return {5, 12};
    default: return {};
  }
}

template <class Props>
void CopyRange(const Props& props, TPropRange range, TStringList& out) {
  // The range is inclusive: {5, 14} appends ten entries.
  for (int k = range.First; k <= range.Last; ++k) out.emplace_back(props[k]);
}

template <class Props>
void PasteRange(const TStringList& values, TPropRange range, Props& props) {
  // Stops at whichever is shorter, the range or the stored values; properties past a short
  // clipboard are left untouched.
  for (int k = range.First; k <= range.Last && k - range.First < static_cast<int>(values.size()); ++k)
    props.Set(k, values[k - range.First]);
}

// Points a subcatchment at the outlet its pasted outlet text names.
void ResolveOutlet(TProject& project, TSubcatch& subcatch, const std::string& oldOutlet) {
  const std::string outlet(subcatch.Props[SUBCATCH_OUTLET_INDEX]);
  // If the pasted outlet text equals the old one, the existing outlet pointers are left as they
  // are.
  if (SameText(outlet, oldOutlet)) return;
  TNode* node = project.FindNode(outlet);
  // A node takes precedence; a subcatchment is searched only when no node has that name.
  TSubcatch* other = node ? nullptr : project.FindSubcatch(outlet);
  if (other == &subcatch) {
    // Pasting a subcatchment's own name as its outlet restores the old text and leaves the
    // pointers unchanged.
    subcatch.Props.Set(SUBCATCH_OUTLET_INDEX, oldOutlet);
    return;
  }
  // When neither lookup finds the name, both pointers become null.
  subcatch.OutletNode = node;
  subcatch.OutletSubcatch = other;
}

}  // namespace

void CopyProperties(TProject& project, int cat, int index) {
  TProjectClipboard& clip = project.Clipboard;
  // The clipboard is reset first, so copying from a category with no branch below leaves it empty.
  clip = TProjectClipboard{};
  const TPropRange range = CopiedProps(cat);
  if (cat == ocRainGage) {
    CopyRange(project.GageAt(index)->Props, range, clip.Data1);
  } else if (IsSubcatch(cat)) {
    const TSubcatch& s = *project.SubcatchAt(cat, index);
    CopyRange(s.Props, range, clip.Data1);
    CopyRange(s.InfilParams, {0, static_cast<int>(TInfilParams::size()) - 1}, clip.Data2);
    clip.Data3 = s.Coverages;
  } else if (IsNode(cat)) {
    const TNode& node = *project.NodeAt(cat, index);
    CopyRange(node.Props, range, clip.Data1);
    clip.Data2 = node.DryWeatherInflows;
    clip.Data3 = node.DirectInflows;
  } else if (IsLink(cat)) {
    CopyRange(project.LinkAt(cat, index)->Props, range, clip.Data1);
  } else if (cat == ocMapLabel) {
    const TMapLabel& label = *project.LabelAt(index);
    clip.Font = {label.FontName, label.FontSize, label.FontBold, label.FontItalic};
  } else {
    return;
  }
  // ObjType is set only after the data is filled; CanPaste relies on it to match categories.
  clip.ObjType = cat;
}

bool CanPaste(const TProject& project, int cat) { return project.Clipboard.ObjType == cat && IsVisual(cat); }

bool PasteProperties(TEditHistory& history, int cat, int index) {
  TProject& p = history.Project();
  // Refuses a different category, an out-of-range index or a non-visual category before any
  // transaction is opened.
  if (!CanPaste(p, cat) || index < 0 || index >= p.Lists[cat].Count()) return false;
  const TProjectClipboard& clip = p.Clipboard;
  const TPropRange range = CopiedProps(cat);
  TEditTransaction tx(history, EditText("Pegar", cat, p.IdAt(cat, index)));
  TObject* object = p.Lists[cat].Object(index);
  tx.KeepObject(cat, object);
  if (cat == ocRainGage) {
    PasteRange(clip.Data1, range, p.GageAt(index)->Props);
  } else if (IsSubcatch(cat)) {
    TSubcatch& s = *p.SubcatchAt(cat, index);
    const std::string oldOutlet(s.Props[SUBCATCH_OUTLET_INDEX]);
    PasteRange(clip.Data1, range, s.Props);
    PasteRange(clip.Data2, {0, static_cast<int>(TInfilParams::size()) - 1}, s.InfilParams);
    s.Coverages = clip.Data3;
    ResolveOutlet(p, s, oldOutlet);
    // The outlet pointers may have changed, so the step is marked as changing geometry.
    tx.MarkGeometry();
  } else if (IsNode(cat)) {
    TNode& node = *p.NodeAt(cat, index);
    PasteRange(clip.Data1, range, node.Props);
    node.DryWeatherInflows = clip.Data2;
    node.DirectInflows = clip.Data3;
  } else if (IsLink(cat)) {
    PasteRange(clip.Data1, range, p.LinkAt(cat, index)->Props);
  } else if (cat == ocMapLabel) {
    TMapLabel& label = *p.LabelAt(index);
    label.FontName = clip.Font.Name;
    label.FontSize = clip.Font.Size;
    label.FontBold = clip.Font.Bold;
    label.FontItalic = clip.Font.Italic;
    // A font change alone does not mark results as outdated.
    tx.SetAffectsResults(false);
  }
  tx.Commit();
  return true;
}

}  // namespace nimb
