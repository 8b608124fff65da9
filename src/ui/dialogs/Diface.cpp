/*
 * Edits one line of the interface file list: whether the file is used or saved, its kind and its
 * name. LoadData parses the line into the widgets. SetKind applies the action a kind may force.
 * accept() checks the choice against the project folder, and Line() builds the line again from the
 * widgets. Browse starts either in the folder of a typed name or in a folder remembered across
 * every dialog of this class.
 */
#include "dialogs/Diface.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "dialogs/Udataform.h"
#include "editing/Uifacedata.h"
#include "model/Uglobals.h"
#include "model/Umessages.h"
#include "model/Utext.h"
#include "model/Uutils.h"
#include "shell/Ufiledlg.h"

namespace nimb {

namespace {
// The folder the browse button used last; the project's folder at first.
std::string& LastFolder() {
  // A function-local static shared by every instance for the life of the program; it stays empty
  // until the first Browse sets it to ProjectFolder.
  static std::string folder;
  return folder;
}
}  // namespace

TIfaceFileForm::TIfaceFileForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Selección de archivo de intercambio"));
  UseBtn = new QRadioButton(QStringLiteral("Usar archivo"), this);
  SaveBtn = new QRadioButton(QStringLiteral("Guardar archivo"), this);
  // The group makes the two radio buttons exclusive; the dialog owns it.
  auto* actions = new QButtonGroup(this);
  actions->addButton(UseBtn);
  actions->addButton(SaveBtn);
  Kinds = new QComboBox(this);
  for (const TIfaceKind& kind : IfaceKinds) Kinds->addItem(QString::fromUtf8(kind.Name));
  // activated fires only on a user's choice, not on setCurrentIndex, so SetKind setting the index
  // does not call itself again.
  connect(Kinds, &QComboBox::activated, this, &TIfaceFileForm::SetKind);
  NameBox = new QLineEdit(this);
  BrowseBtn = new QPushButton(QStringLiteral("Buscar"), this);
  connect(BrowseBtn, &QPushButton::clicked, this, &TIfaceFileForm::Browse);

  auto* actionRow = new QHBoxLayout;
  actionRow->addWidget(UseBtn);
  actionRow->addWidget(SaveBtn);
  actionRow->addStretch();
  auto* nameRow = new QHBoxLayout;
  nameRow->addWidget(NameBox, 1);
  nameRow->addWidget(BrowseBtn);
  auto* form = new QFormLayout;
  form->addRow(actionRow);
  form->addRow(QStringLiteral("Tipo de archivo"), Kinds);
  form->addRow(QStringLiteral("Nombre del archivo"), nameRow);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addStretch();
  layout->addLayout(NewButtonRow(this, {}));
  resize(520, 170);
  // Loading an empty line puts the widgets in a consistent default state before any caller loads a
  // real line.
  LoadData({});
}

void TIfaceFileForm::LoadData(const std::string& line) {
  const TIfaceFile file = ParseIfaceLine(line);
  // Kept before SetKind runs, so that a kind that leaves the action open gets the loaded choice
  // back.
  LoadedSave = file.Save;
  (file.Save ? SaveBtn : UseBtn)->setChecked(true);
  NameBox->setText(QString::fromStdString(file.FileName));
  SetKind(file.Kind);
}

void TIfaceFileForm::SetKind(int kind) {
  Kinds->setCurrentIndex(kind);
  const int forced = ForcedIfaceAction(kind);
  // A negative value leaves the choice open (the loaded one is restored), 1 forces saving, and any
  // other value forces use. Example: loaded as save, then a kind forcing 0 checks Use and disables
  // both buttons; going back to an open kind checks Save again.
  const bool save = forced < 0 ? LoadedSave : forced == 1;
  (save ? SaveBtn : UseBtn)->setChecked(true);
  UseBtn->setEnabled(forced < 0);
  SaveBtn->setEnabled(forced < 0);
}

std::string TIfaceFileForm::Line() const {
  // The name is trimmed before the line is built.
  return IfaceLine({SaveBtn->isChecked(), Kinds->currentIndex(), Trim(NameBox->text().toStdString())});
}

void TIfaceFileForm::accept() {
  const std::string message =
      CheckIfaceFile({SaveBtn->isChecked(), Kinds->currentIndex(), NameBox->text().toStdString()}, ProjectFolder);
  // An empty message means the choice passed the check.
  if (!message.empty()) {
    ShowErrorMessage(message);
    NameBox->setFocus();
    return;
  }
  QDialog::accept();
}

void TIfaceFileForm::Browse() {
  // The combo box was filled from IfaceKinds in the same order, so its index picks the matching
  // kind.
  const TIfaceKind& kind = IfaceKinds[static_cast<std::size_t>(Kinds->currentIndex())];
  const std::string typed = Trim(NameBox->text().toStdString());
  // A slash or backslash means the typed name carries its own folder, which takes precedence over
  // the remembered one; for example "data\rain.dat" starts the dialog in "data".
  const bool hasFolder = typed.find_first_of("/\\") != std::string::npos;
  if (LastFolder().empty()) LastFolder() = ProjectFolder;
  const std::string folder = hasFolder ? ExtractFileDir(typed) : LastFolder();
  if (!DirectoryExists(folder)) {
    ShowErrorMessage("No puede abrirse la ventana de diálogo de archivos en el directorio " + folder);
    return;
  }
  TFileRequest request;
  request.Title = QString::fromUtf8(kind.Name) + QStringLiteral(" Archivo de intercambio");
  request.Filter = QString::fromUtf8(kind.Filter);
  request.DefaultExt = QString::fromUtf8(kind.Extension);
  request.Folder = QString::fromStdString(folder);
  // With no typed name the dialog proposes "*." followed by the kind's default extension as a
  // wildcard.
  request.FileName = typed.empty() ? QStringLiteral("*.") + request.DefaultExt
                                   : QString::fromStdString(ExtractFileName(typed));
  const TFileAnswer answer =
      SaveBtn->isChecked() ? FileDialogs().SaveFile(this, request) : FileDialogs().OpenFile(this, request);
  if (!answer.Accepted) return;
  NameBox->setText(answer.FileName);
  // The chosen file's folder becomes the starting folder of the next Browse in any instance.
  LastFolder() = ExtractFileDir(answer.FileName.toStdString());
}

}  // namespace nimb
