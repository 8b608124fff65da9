/*
 * Shows and edits the project's report selection in a modeless window with one page per object
 * kind, where the tab index doubles as the kind. Every button and check box becomes a command on
 * the editor's history rather than a direct change. The window redraws itself from the project
 * whenever the editor reports a data change or the window is shown. The caller keeps
 * SetCurrentObject up to date so that "Añadir" has an object to take.
 */
#include "dialogs/Dreporting.h"

#include <algorithm>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "editing/Ueditor.h"
#include "editing/Ureporting.h"
#include "model/Umessages.h"
#include "model/Uproject.h"

namespace nimb {

TReportingForm::TReportingForm(TProjectEditor& editor, QWidget* parent) : QDialog(parent), Editor(editor) {
  setWindowTitle(QStringLiteral("Opciones del Informe"));
  setModal(false);
  PageTabs = new QTabWidget(this);
  const QString pages[3] = {QStringLiteral("Subcuencas"), QStringLiteral("Nudos"), QStringLiteral("Líneas")};
  const QString alls[3] = {QStringLiteral("Todas las Subcuencas"), QStringLiteral("Todos los Nudos"),
                           QStringLiteral("Todas las Líneas")};
  // Pages are added in kind order, which lets Kind() use the current tab index both as the kind
  // and as the index into the arrays.
  for (int kind = rkSubcatch; kind <= rkLink; ++kind) {
    auto* page = new QWidget(PageTabs);
    All[kind] = new QCheckBox(alls[kind], page);
    connect(All[kind], &QCheckBox::clicked, this,
            [this, kind](bool checked) { SetReportAll(Editor.History(), kind, checked); });
    Ids[kind] = new QListWidget(page);
    AddBtn[kind] = new QPushButton(QStringLiteral("Añadir"), page);
    DeleteBtn[kind] = new QPushButton(QStringLiteral("Borrar"), page);
    ClearBtn[kind] = new QPushButton(QStringLiteral("Limpiar"), page);
    connect(AddBtn[kind], &QPushButton::clicked, this, &TReportingForm::AddObject);
    connect(DeleteBtn[kind], &QPushButton::clicked, this, &TReportingForm::DeleteId);
    connect(ClearBtn[kind], &QPushButton::clicked, this, &TReportingForm::ClearIds);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {AddBtn[kind], DeleteBtn[kind], ClearBtn[kind]}) buttons->addWidget(b);
    buttons->addStretch();
    auto* body = new QHBoxLayout;
    body->addWidget(Ids[kind], 1);
    body->addLayout(buttons);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(All[kind]);
    layout->addLayout(body, 1);
    PageTabs->addTab(page, pages[kind]);
  }
  auto* close = new QDialogButtonBox(this);
  close->addButton(QStringLiteral("Cerrar"), QDialogButtonBox::RejectRole);
  // Closing only hides the window, so the window and its connections survive for the next showing.
  connect(close, &QDialogButtonBox::rejected, this, &QDialog::hide);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PageTabs, 1);
  layout->addWidget(close);
  resize(340, 380);
  // Every editor change reaches ProjectEdited, which refreshes only for data changes.
  connect(&Editor, &TProjectEditor::Changed, this, &TReportingForm::ProjectEdited);
  Refresh();
}

int TReportingForm::Kind() const { return PageTabs->currentIndex(); }

void TReportingForm::SetCurrentObject(int cat, int index) {
  CurrentCat = cat;
  CurrentIndex = index;
}

void TReportingForm::AddObject() {
  const int kind = Kind();
  const TProject& p = Editor.Project();
  // The stored object may be stale or absent, so it is checked against the current list size. An
  // invalid one is passed on as category -1, which leaves CheckReportObject to produce the
  // message.
  const bool valid = CurrentCat >= 0 && CurrentCat < CATEGORY_COUNT && CurrentIndex >= 0 &&
                     CurrentIndex < p.Lists[CurrentCat].Count();
  const std::string message = CheckReportObject(kind, valid ? CurrentCat : -1);
  if (!message.empty()) {
    ShowErrorMessage(message);
    return;
  }
  AddReportId(Editor.History(), kind, p.IdAt(CurrentCat, CurrentIndex));
  Ids[kind]->setCurrentRow(Ids[kind]->count() - 1);
}

void TReportingForm::DeleteId() {
  const int kind = Kind();
  const int row = Ids[kind]->currentRow();
  // With no current entry there is nothing to delete.
  if (row < 0) return;
  DeleteReportId(Editor.History(), kind, row);
  // The cursor stays near the deleted place: if 3 rows remain after row 3 is deleted, row 2
  // becomes current, and if none remain, no row is set.
  if (Ids[kind]->count() > 0) Ids[kind]->setCurrentRow(std::min(row, Ids[kind]->count() - 1));
}

void TReportingForm::ClearIds() { ClearReportIds(Editor.History(), Kind()); }

void TReportingForm::Refresh() {
  const TReportSelection& s = Editor.Project().ReportSelection;
  for (int kind = rkSubcatch; kind <= rkLink; ++kind) {
    All[kind]->setChecked(s.All[kind]);
    QStringList texts;
    for (const std::string& id : s.Ids[kind]) texts.append(QString::fromStdString(id));
    QStringList shown;
    for (int row = 0; row < Ids[kind]->count(); ++row) shown.append(Ids[kind]->item(row)->text());
    // The list is rebuilt only when its texts differ, so a refresh caused by an unrelated edit
    // keeps the user's current row.
    if (texts != shown) {
      const int row = Ids[kind]->currentRow();
      Ids[kind]->clear();
      Ids[kind]->addItems(texts);
      // The old row is clamped into the new list: row -1 becomes 0, and row 5 in a list of 3
      // entries becomes 2.
      if (!texts.isEmpty()) Ids[kind]->setCurrentRow(std::clamp(row, 0, static_cast<int>(texts.size()) - 1));
    }
    UpdateButtons(kind);
  }
}

void TReportingForm::UpdateButtons(int kind) {
  // With every object reported the list is not used.
  const bool listed = !All[kind]->isChecked();
  Ids[kind]->setEnabled(listed);
  AddBtn[kind]->setEnabled(listed);
  DeleteBtn[kind]->setEnabled(listed && Ids[kind]->count() > 0);
  ClearBtn[kind]->setEnabled(listed && Ids[kind]->count() > 0);
}

void TReportingForm::ProjectEdited(const TChangeSet& changes) {
  // Edits that do not touch project data leave the window as it is.
  if (changes.ProjectData) Refresh();
}

void TReportingForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The window is brought up to date each time it is shown.
  Refresh();
}

}  // namespace nimb
