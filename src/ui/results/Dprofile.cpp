/*
 * Lets the user pick one saved profile and rename or delete entries, all on a copy. LoadProfiles
 * keeps the given profiles twice, as Loaded and Edited. Rename and delete change only Edited and
 * then redraw the list through FillList, so Modified can tell a change by comparing the two. The
 * caller reads Chosen and Profiles after the dialog closes and decides what to keep.
 */
#include "results/Dprofile.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "model/Umessages.h"
#include "shell/Upickdlg.h"

namespace nimb {

TProfileSelectionForm::TProfileSelectionForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Selección del Perfil"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Perfiles Guardados"), this));
  auto* row = new QHBoxLayout;
  List = new QListWidget(this);
  List->setMinimumWidth(220);
  row->addWidget(List, 1);
  auto* column = new QVBoxLayout;
  RenameBtn = new QPushButton(QStringLiteral("Renombrar"), this);
  DeleteBtn = new QPushButton(QStringLiteral("Borrar"), this);
  column->addWidget(RenameBtn);
  column->addWidget(DeleteBtn);
  column->addStretch(1);
  row->addLayout(column);
  layout->addLayout(row, 1);
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
  layout->addWidget(buttons);
  connect(RenameBtn, &QPushButton::clicked, this, &TProfileSelectionForm::RenameSelected);
  connect(DeleteBtn, &QPushButton::clicked, this, &TProfileSelectionForm::DeleteSelected);
  // A double click makes the clicked row current before it accepts, so Chosen returns that row.
  connect(List, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void TProfileSelectionForm::LoadProfiles(const TSavedProfiles& profiles) {
  // Loaded stays as given, so Modified can compare against it.
  Loaded = Edited = profiles;
  FillList(0);
}

void TProfileSelectionForm::FillList(int selected) {
  List->clear();
  for (const std::string& name : Edited.Names) List->addItem(QString::fromStdString(name));
  // Clamping keeps the selection on a valid row. For example, deleting the selected last row 2 of
  // three leaves two rows, and row 1 is selected. With an empty list no row is set, and Chosen
  // gives -1.
  if (List->count() > 0) List->setCurrentRow(std::clamp(selected, 0, List->count() - 1));
  // With no profiles left, rename and delete have nothing to act on, so both buttons are disabled.
  RenameBtn->setEnabled(List->count() > 0);
  DeleteBtn->setEnabled(List->count() > 0);
}

int TProfileSelectionForm::Chosen() const { return List->currentRow(); }

void TProfileSelectionForm::RenameSelected() {
  int row = List->currentRow();
  if (row < 0) return;
  QString name = List->currentItem()->text();
  if (!PickDialogs().InputText(this, windowTitle(), QStringLiteral("Nombre del nuevo perfil"), name)) return;
  // A non-empty message is the reason the rename was refused. The message is shown, and the list
  // is left as it was.
  std::string message = RenameSavedProfile(Edited, row, name.toStdString());
  if (!message.empty()) {
    ShowErrorMessage(message);
    return;
  }
  FillList(row);
}

void TProfileSelectionForm::DeleteSelected() {
  int row = List->currentRow();
  if (row < 0) return;
  RemoveSavedProfile(Edited, row);
  // Refilling at the same row selects the profile that moved up into the deleted one's place, or
  // the new last one.
  FillList(row);
}

}  // namespace nimb
