// The map window's commands: the pop-up menus, copying and pasting
// properties, deleting, reversing and converting the selected object, and
// the group edit, group delete and map dimensions dialogs.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

#include "shell/Umodal.h"
#include "editing/Dgrouped.h"
#include "editing/Dgrpdel.h"
#include "editing/Uclipbrd.h"
#include "editing/Uconvert.h"
#include "editing/Umapdimsedit.h"
#include "editing/Ureshapeedit.h"
#include "editing/Ueditor.h"
#include "map/Dmapdim.h"
#include "map/Fmap.h"
#include "map/Umaptool.h"
#include "model/Uproject.h"

namespace nimb {

// The right-click menu. With the select tool, a hit on an object first selects it, so the menu's
// commands act on that object, and shows the object's menu. Otherwise, or on empty space, the
// general pop-up menu is shown. exec blocks until the menu closes, and the menu is deleted after
// that.
void TMapForm::OpenMenu(const QPoint& pos) {
  QMenu* menu = nullptr;
  if (ToolCode == mtSelect) {
    const TMapItem item = HitTest().ObjectAt({pos.x(), pos.y()});
    if (item.Valid()) {
      SelectItem(item);
      menu = CreateObjectMenu(item, this);
    }
  }
  if (!menu) menu = CreatePopupMenu(this);
  menu->exec(mapToGlobal(pos));
  delete menu;
}

// Copy is always enabled and paste follows CanPasteSelection. Delete, reverse, convert and
// vertices need a ProjectEditor. Reverse appears only for links, and Vertices only for links and
// subcatchments.
QMenu* TMapForm::CreateObjectMenu(TMapItem item, QWidget* parent) {
  auto* menu = new QMenu(parent);
  const int cat = item.Cat;
  const bool editable = ProjectEditor != nullptr;
  QAction* copy = menu->addAction(QStringLiteral("Copiar"), this, &TMapForm::CopySelection);
  copy->setShortcut(QKeySequence::Copy);
  QAction* paste = menu->addAction(QStringLiteral("Pegar"), this, &TMapForm::PasteSelection);
  paste->setShortcut(QKeySequence::Paste);
  paste->setEnabled(CanPasteSelection());
  QAction* remove = menu->addAction(QStringLiteral("Borrar"), this, &TMapForm::DeleteSelection);
  remove->setEnabled(editable);
  if (IsLink(cat)) menu->addAction(QStringLiteral("Invertir"), this, &TMapForm::ReverseSelection)->setEnabled(editable);
  if (IsNode(cat) || IsLink(cat)) {
    QMenu* convert = menu->addMenu(QStringLiteral("Convertir a ..."));
    convert->setEnabled(editable);
    // Conversion targets are every category from ocJunction to ocStorage for nodes, or from
    // ocConduit to ocOutlet for links, except the object's own category.
    const int first = IsNode(cat) ? ocJunction : ocConduit;
    const int last = IsNode(cat) ? ocStorage : ocOutlet;
    for (int target = first; target <= last; ++target)
      if (target != cat)
        convert->addAction(QString::fromStdString(ObjectName(target)), this,
                           [this, target] { ConvertSelection(target); });
  }
  menu->addSeparator();
  if (IsLink(cat) || IsSubcatch(cat))
    menu->addAction(QStringLiteral("Vértices"), this, [this] { SetTool(mtVertex); })->setEnabled(editable);
  menu->addAction(QStringLiteral("Propiedades"), this, &TMapForm::EditSelection);
  return menu;
}

void TMapForm::CopySelection() {
  // Copying needs no editor; it only reads the project.
  if (Selected.Valid()) CopyProperties(Project(), Selected.Cat, Selected.Index);
}

bool TMapForm::CanPasteSelection() const {
  // Pasting needs an editor, a selection and clipboard content that CanPaste accepts for the
  // selected category.
  return ProjectEditor && Selected.Valid() && CanPaste(MapObject.Project, Selected.Cat);
}

void TMapForm::PasteSelection() {
  if (CanPasteSelection()) PasteProperties(ProjectEditor->History(), Selected.Cat, Selected.Index);
}

void TMapForm::DeleteSelection() {
  // The form does not delete anything itself; it emits the request with the category and index for
  // a listener to carry out.
  if (ProjectEditor && Selected.Valid()) emit DeleteRequested(Selected.Cat, Selected.Index);
}

void TMapForm::ReverseSelection() {
  if (ProjectEditor && Selected.Valid() && IsLink(Selected.Cat))
    ReverseLinkEdit(ProjectEditor->History(), Selected.Cat, Selected.Index);
}

void TMapForm::ConvertSelection(int newCat) {
  if (!ProjectEditor || !Selected.Valid()) return;
  // The converted object gets an index in its new category's list. A negative result leaves the
  // selection alone; otherwise the new item is selected, which also emits SelectRequested.
  const int index = ConvertObject(ProjectEditor->History(), Selected.Cat, Selected.Index, newCat);
  if (index >= 0) SelectItem({newCat, index});
}

void TMapForm::GroupEditCommand() {
  if (!ProjectEditor || !HasRegion()) return;
  TGroupEditForm dialog(ProjectEditor->History(), MapObject.Index, SelectedRegion, this);
  RunModal(dialog);
}

void TMapForm::GroupDeleteCommand() {
  if (!ProjectEditor || !HasRegion()) return;
  TGroupDeleteForm dialog(ProjectEditor->History(), MapObject.Index, SelectedRegion, this);
  // After a cancel, or when nothing was deleted, the region stays. After deletions the region is
  // cleared and the selection is announced again so listeners can refresh.
  if (RunModal(dialog) != QDialog::Accepted || dialog.Deleted() == 0) return;
  ClearRegion();
  if (Selected.Valid()) emit SelectRequested(Selected.Cat, Selected.Index);
}

void TMapForm::DimensionsCommand() {
  if (!ProjectEditor) return;
  TMapDimensionsForm dialog(Project(), this);
  if (RunModal(dialog) != QDialog::Accepted) return;
  bool recompute = false;
  // dims starts from the current dimensions before the dialog fills it in; recompute is passed on
  // as the dialog leaves it, false by default.
  TMapDimensions dims = Project().MapDimensions;
  dialog.UnloadData(dims, recompute);
  SetMapDimensions(ProjectEditor->History(), dims, recompute);
}

void TMapForm::BringForward() {
  // This acts only when the form is inside an MDI subwindow: the subwindow is restored from
  // minimized or maximized and made active.
  auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
  if (!sub) return;
  sub->showNormal();
  if (QMdiArea* area = sub->mdiArea()) area->setActiveSubWindow(sub);
}

}  // namespace nimb
