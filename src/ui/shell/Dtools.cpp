/*
 * Two modal dialogs edit the external tools kept in ToolList. TToolsForm lists the tool names; add
 * and edit run a TToolPropertiesForm through RunProperties, where LoadTool fills the boxes, accept
 * refuses a blank name or program, and UnloadTool builds the tool back. Every change to ToolList
 * is followed by FillList, which rebuilds the list from ToolList so that list rows and vector
 * indices stay equal, and then by ToolsChanged. In the properties dialog the update check can only
 * be on while the disable check is on; the toggle handler, LoadTool and UnloadTool each enforce
 * this.
 */
#include "shell/Dtools.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

#include "help/Uhelp.h"
#include "model/Uglobals.h"
#include "model/Umessages.h"
#include "model/Utext.h"
#include "shell/Ufiledlg.h"
#include "shell/Umodal.h"

namespace nimb {

namespace {

// Each text box shows its own text as its hint.
QLineEdit* HintedEdit(QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  // The hint is updated on every textChanged, including the setText calls in LoadTool, so loaded
  // values get a hint too.
  QObject::connect(edit, &QLineEdit::textChanged, edit, &QLineEdit::setToolTip);
  return edit;
}

QToolButton* BrowseButton(QWidget* parent) {
  auto* b = new QToolButton(parent);
  b->setText(QStringLiteral("..."));
  return b;
}

// The Help button and F1 open the same topic. The shortcut belongs to the dialog, so F1 answers
// only while that dialog's window is active.
void AddHelp(QDialog* dialog, QDialogButtonBox* buttons, int topic) {
  QPushButton* help = buttons->addButton(QStringLiteral("A&yuda"), QDialogButtonBox::HelpRole);
  QObject::connect(help, &QPushButton::clicked, dialog, [topic] { ShowHelpTopic(topic); });
  auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), dialog);
  QObject::connect(f1, &QShortcut::activated, dialog, [topic] { ShowHelpTopic(topic); });
}

}  // namespace

TToolPropertiesForm::TToolPropertiesForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Propiedades de las Extensiones"));
  NameBox = HintedEdit(this);
  ProgramBox = HintedEdit(this);
  FolderBox = HintedEdit(this);
  ParamsBox = HintedEdit(this);
  QToolButton* programBrowse = BrowseButton(this);
  programBrowse->setToolTip(QStringLiteral("Buscar archivos de programa"));
  QToolButton* folderBrowse = BrowseButton(this);
  folderBrowse->setToolTip(QStringLiteral("Buscar directorio"));
  MacroList = new QListWidget(this);
  for (const TToolMacro& m : ToolMacros()) {
    // The row shows the name and description, but only the bare name is stored under Qt::UserRole;
    // that stored name is what AddSelectedMacro inserts.
    auto* item = new QListWidgetItem(QString::fromUtf8(m.Name) + QStringLiteral("  ") + QString::fromUtf8(m.Description),
                                     MacroList);
    item->setData(Qt::UserRole, QString::fromUtf8(m.Name));
  }
  // With an empty macro list nothing gets selected, and AddSelectedMacro then returns without
  // changing anything.
  MacroList->setCurrentRow(0);
  auto* addToFolder = new QPushButton(QStringLiteral("Añadir Macro Seleccionada"), this);
  auto* addToParams = new QPushButton(QStringLiteral("Añadir Macro Seleccionada"), this);
  DisableBox = new QCheckBox(QStringLiteral("Deshabilitar NIMB al ejecutar"), this);
  UpdateBox = new QCheckBox(QStringLiteral("Actualizar NIMB tras cerrar"), this);
  // It starts disabled; the toggle handler and LoadTool enable it only while DisableBox is
  // checked.
  UpdateBox->setEnabled(false);

  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(QStringLiteral("Nombre de la\nExtensión:"), this), 0, 0);
  grid->addWidget(NameBox, 0, 1, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("Programa:"), this), 1, 0);
  grid->addWidget(ProgramBox, 1, 1);
  grid->addWidget(programBrowse, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("Directorio\nde Trabajo:"), this), 2, 0);
  grid->addWidget(FolderBox, 2, 1);
  grid->addWidget(folderBrowse, 2, 2);
  grid->addWidget(addToFolder, 2, 3);
  grid->addWidget(new QLabel(QStringLiteral("Parámetros:"), this), 3, 0);
  grid->addWidget(ParamsBox, 3, 1, 1, 2);
  grid->addWidget(addToParams, 3, 3);
  grid->addWidget(new QLabel(QStringLiteral("Macros:"), this), 4, 0, Qt::AlignTop);
  grid->addWidget(MacroList, 4, 1, 1, 3);
  grid->addWidget(DisableBox, 5, 1, 1, 3);
  grid->addWidget(UpdateBox, 6, 1, 1, 3);
  grid->setColumnStretch(1, 1);

  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole)->setDefault(true);
  buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
  AddHelp(this, buttons, 213170);
  connect(buttons, &QDialogButtonBox::accepted, this, &TToolPropertiesForm::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &TToolPropertiesForm::reject);

  connect(DisableBox, &QCheckBox::toggled, this, [this](bool on) {
    // Unchecking the disable box also clears the update box, so the update box is never left
    // checked without it.
    if (!on) UpdateBox->setChecked(false);
    UpdateBox->setEnabled(on);
  });
  connect(addToFolder, &QPushButton::clicked, this, [this] { AddSelectedMacro(0); });
  connect(addToParams, &QPushButton::clicked, this, [this] { AddSelectedMacro(1); });
  // Cancel leaves the program box as it was; an accepted file replaces its text. The dialog starts
  // in ProgramFolder.
  connect(programBrowse, &QToolButton::clicked, this, [this] {
    TFileRequest request;
    request.Title = QStringLiteral("Buscar archivos de programa");
    request.Filter = QStringLiteral("Archivos de programa (*.exe)|*.exe|Todos los archivos|*.*");
    request.DefaultExt = QStringLiteral("exe");
    request.Folder = QString::fromStdString(ProgramFolder);
    TFileAnswer answer = FileDialogs().OpenFile(this, request);
    if (answer.Accepted) ProgramBox->setText(answer.FileName);
  });
  connect(folderBrowse, &QToolButton::clicked, this, [this] {
    QString folder = FileDialogs().ChooseFolder(this, QStringLiteral("Directorio de Trabajo"), QString());
    // An empty result, as on cancel, leaves the folder box unchanged.
    if (!folder.isEmpty()) FolderBox->setText(folder);
  });

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(buttons);
  resize(620, 420);
}

void TToolPropertiesForm::LoadTool(const TTool& tool) {
  NameBox->setText(QString::fromStdString(tool.Name));
  ProgramBox->setText(QString::fromStdString(tool.Program));
  FolderBox->setText(QString::fromStdString(tool.Folder));
  ParamsBox->setText(QString::fromStdString(tool.Parameters));
  DisableBox->setChecked(tool.Disable);
  // toggled fires only on a change of state, so the enabled state is set here directly rather than
  // left to the handler.
  UpdateBox->setEnabled(tool.Disable);
  UpdateBox->setChecked(tool.Disable && tool.Update);
}

TTool TToolPropertiesForm::UnloadTool() const {
  TTool tool;
  // Name, program and folder are trimmed; the parameters are kept as typed, so the trailing blank
  // from AddSelectedMacro stays.
  tool.Name = Trim(NameBox->text().toStdString());
  tool.Program = Trim(ProgramBox->text().toStdString());
  tool.Folder = Trim(FolderBox->text().toStdString());
  tool.Parameters = ParamsBox->text().toStdString();
  tool.Disable = DisableBox->isChecked();
  // Update is forced false whenever disable is off, whatever the box shows.
  tool.Update = tool.Disable && UpdateBox->isChecked();
  return tool;
}

void TToolPropertiesForm::AddSelectedMacro(int target) {
  QListWidgetItem* item = MacroList->currentItem();
  if (!item) return;
  QLineEdit* edit = target == 0 ? FolderBox : ParamsBox;
  // Appends with no separator before the macro. For example, text "a" and macro name "M" give "aM
  // ", ready for the next word.
  edit->setText(edit->text() + item->data(Qt::UserRole).toString() + QChar(' '));
}

void TToolPropertiesForm::accept() {
  // Trimming refuses names made only of blanks. The dialog stays open with the focus on the blank
  // box, and nothing is copied out.
  if (NameBox->text().trimmed().isEmpty()) {
    ShowWarningMessage("El nombre de la herramienta no puede estar en blanco.");
    NameBox->setFocus();
    return;
  }
  if (ProgramBox->text().trimmed().isEmpty()) {
    ShowWarningMessage("El nombre del programa no puede estar en blanco.");
    ProgramBox->setFocus();
    return;
  }
  QDialog::accept();
}

TToolsForm::TToolsForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Extensiones"));
  NameList = new QListWidget(this);
  auto* addBtn = new QPushButton(QStringLiteral("Añadir"), this);
  DeleteBtn = new QPushButton(QStringLiteral("Borrar"), this);
  EditBtn = new QPushButton(QStringLiteral("Editar"), this);
  UpBtn = new QToolButton(this);
  UpBtn->setArrowType(Qt::UpArrow);
  UpBtn->setToolTip(QStringLiteral("Subir"));
  DownBtn = new QToolButton(this);
  DownBtn->setArrowType(Qt::DownArrow);
  DownBtn->setToolTip(QStringLiteral("Bajar"));
  auto* closeBtn = new QPushButton(QStringLiteral("Cerrar"), this);
  auto* helpBox = new QDialogButtonBox(this);
  // This button box holds only the Help button. The close button accepts, because edits already
  // went into ToolList as they were made.
  AddHelp(this, helpBox, 213160);

  auto* side = new QVBoxLayout;
  side->addWidget(addBtn);
  side->addWidget(DeleteBtn);
  side->addWidget(EditBtn);
  auto* arrows = new QHBoxLayout;
  arrows->addWidget(UpBtn);
  arrows->addWidget(DownBtn);
  side->addLayout(arrows);
  side->addStretch();
  side->addWidget(closeBtn);
  side->addWidget(helpBox);
  auto* listSide = new QVBoxLayout;
  listSide->addWidget(new QLabel(QStringLiteral("Extensiones"), this));
  listSide->addWidget(NameList);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(listSide, 1);
  layout->addLayout(side);

  connect(addBtn, &QPushButton::clicked, this, &TToolsForm::AddTool);
  connect(DeleteBtn, &QPushButton::clicked, this, &TToolsForm::DeleteTool);
  connect(EditBtn, &QPushButton::clicked, this, &TToolsForm::EditTool);
  connect(NameList, &QListWidget::itemDoubleClicked, this, &TToolsForm::EditTool);
  connect(UpBtn, &QToolButton::clicked, this, [this] { MoveSelected(-1); });
  connect(DownBtn, &QToolButton::clicked, this, [this] { MoveSelected(+1); });
  connect(closeBtn, &QPushButton::clicked, this, &TToolsForm::accept);
  // Selects the first tool, if any, and sets the buttons' enabled state.
  FillList(0);
  resize(420, 300);
}

void TToolsForm::FillList(int selected) {
  NameList->clear();
  for (const TTool& tool : ToolList) NameList->addItem(QString::fromStdString(tool.Name));
  // The selection is clamped into range. For example, deleting row 2 of three tools calls
  // FillList(2), and the clamp selects row 1. An empty list gets no current row.
  if (NameList->count() > 0) NameList->setCurrentRow(std::clamp(selected, 0, NameList->count() - 1));
  UpdateButtons();
}

void TToolsForm::UpdateButtons() {
  bool any = NameList->count() > 0;
  // Up and Down stay enabled even at the list's ends; MoveTool decides whether a move happens.
  for (QWidget* w : std::initializer_list<QWidget*>{DeleteBtn, EditBtn, UpBtn, DownBtn}) w->setEnabled(any);
}

bool TToolsForm::RunProperties(TTool& tool) {
  TToolPropertiesForm form(this);
  form.LoadTool(tool);
  // The tool is overwritten only on OK, so Cancel leaves the caller's tool, including a ToolList
  // entry, as it was.
  if (RunModal(form) != QDialog::Accepted) return false;
  tool = form.UnloadTool();
  return true;
}

void TToolsForm::AddTool() {
  TTool tool;
  if (!RunProperties(tool)) return;
  ToolList.push_back(tool);
  // The new tool is at the end, so it becomes the selected row.
  FillList(static_cast<int>(ToolList.size()) - 1);
  emit ToolsChanged();
}

void TToolsForm::DeleteTool() {
  int row = NameList->currentRow();
  // currentRow is -1 when nothing is selected; this check and the size check keep erase within the
  // vector.
  if (row < 0 || row >= static_cast<int>(ToolList.size())) return;
  ToolList.erase(ToolList.begin() + row);
  FillList(row);
  emit ToolsChanged();
}

void TToolsForm::EditTool() {
  int row = NameList->currentRow();
  if (row < 0 || row >= static_cast<int>(ToolList.size())) return;
  // Edits the ToolList element in place; FillList then shows its possibly new name.
  if (!RunProperties(ToolList[row])) return;
  FillList(row);
  emit ToolsChanged();
}

void TToolsForm::MoveSelected(int delta) {
  int row = NameList->currentRow();
  // When MoveTool returns false, nothing is refreshed or signalled. Otherwise the selection goes
  // to row+delta; for example, moving up from row 2 selects row 1.
  if (!MoveTool(ToolList, row, delta)) return;
  FillList(row + delta);
  emit ToolsChanged();
}

}  // namespace nimb
