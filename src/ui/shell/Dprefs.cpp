/*
 * Shows the preferences dialog and writes its choices back to the program-wide settings. The
 * constructor copies the global flags into a check list and each output variable's decimals into
 * per-kind lists, so the tabs edit only these copies and cancelling discards them. accept checks
 * the temporary folder first and, when it does not exist, returns without saving anything;
 * otherwise it writes the flags, the ask-to-save choice, the clearing of recent files and the
 * decimals. InterfaceFont builds the application font from the bold and large flags.
 */
#include "shell/Dprefs.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "help/Uhelp.h"
#include "model/Uglobals.h"
#include "model/Umessages.h"
#include "model/Uprefs.h"
#include "model/Utext.h"
#include "model/Uutils.h"
#include "results/Ugraphopts.h"
#include "results/Uviewvars.h"
#include "shell/Ufiledlg.h"

namespace nimb {

namespace {

// Indexed by row number, so the captions must follow the order of the form's row constants up to
// PREF_ROWS.
const char* const RowCaptions[TPreferencesForm::PREF_ROWS] = {
    "Fuentes en negrita",
    "Fuentes grandes",
    "Destacar elementos seleccionados",
    "Usar etiquetas flotantes",
    "Pedir confirmación de borrado",
    "Copia automática de seguridad",
    "Usar tabulador como delimitador",
    "Utilizar por defecto Tiempo de Simulación",
    "Preguntar por guardado de resultados",
    "Borrar lista de archivos recientes",
};

const char* const KindCaptions[3] = {"Parámetro de Subcuenca", "Parámetro de Nudo", "Parámetro de Línea"};
// Pair k of combo and spin boxes edits this kind, and accept writes back to it in the same order.
constexpr int KINDS[3] = {SUBCATCHMENTS, NODES, LINKS};

// The stored preference of each row; the last row is a command.
bool* RowValue(int row) {
  switch (row) {
    case TPreferencesForm::prBoldFonts: return &BoldFonts;
    case TPreferencesForm::prLargeFonts: return &LargeFonts;
    case TPreferencesForm::prBlinking: return &Blinking;
    case TPreferencesForm::prFlyOvers: return &FlyOvers;
    case TPreferencesForm::prConfirmDelete: return &ConfirmDelete;
    case TPreferencesForm::prAutoBackup: return &AutoBackup;
    case TPreferencesForm::prTabDelimited: return &TabDelimited;
    case TPreferencesForm::prElapsedTime: return &RptElapsedTime;
    // The ask-to-save and clear-recent rows are not plain flags and get null, so the loops over
    // the rows skip them.
    default: return nullptr;
  }
}

bool RowChecked(const QListWidget* list, int row) { return list->item(row)->checkState() == Qt::Checked; }

}  // namespace

QFont InterfaceFont() {
  // Captured once, at the first call, so the 2-point increase starts from the original desktop
  // font and does not build up each time ApplyInterfaceFont sets a new application font.
  static const QFont desktop = QApplication::font();
  QFont font = desktop;
  if (LargeFonts) font.setPointSizeF(desktop.pointSizeF() + 2);
  font.setBold(BoldFonts);
  return font;
}

void ApplyInterfaceFont() { QApplication::setFont(InterfaceFont()); }

TPreferencesForm::TPreferencesForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Preferencias"));
  PageControl = new QTabWidget(this);

  auto* general = new QWidget;
  CheckList = new QListWidget(general);
  for (int row = 0; row < PREF_ROWS; ++row) {
    auto* item = new QListWidgetItem(QString::fromUtf8(RowCaptions[row]), CheckList);
    bool on = false;
    if (const bool* value = RowValue(row)) on = *value;
    // Inverted: the row is checked when automatic saving is off; the clear-recent row always
    // starts unchecked.
    if (row == prAskToSave) on = !AutoSave;
    item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
  }
  TempEdit = new QLineEdit(QString::fromStdString(TempFolder), general);
  TempEdit->setToolTip(TempEdit->text());
  // The tooltip follows the text, so a long path can be read in full.
  connect(TempEdit, &QLineEdit::textChanged, TempEdit, &QLineEdit::setToolTip);
  auto* browse = new QToolButton(general);
  browse->setText(QStringLiteral("..."));
  browse->setToolTip(QStringLiteral("Buscar directorio"));
  connect(browse, &QToolButton::clicked, this, &TPreferencesForm::BrowseTempFolder);
  auto* folderRow = new QHBoxLayout;
  folderRow->addWidget(TempEdit, 1);
  folderRow->addWidget(browse);
  auto* generalLayout = new QVBoxLayout(general);
  generalLayout->addWidget(CheckList);
  generalLayout->addWidget(new QLabel(QStringLiteral("Directorio Temporal"), general));
  generalLayout->addLayout(folderRow);
  PageControl->addTab(general, QStringLiteral("Opciones Generales"));

  auto* precision = new QWidget;
  auto* grid = new QGridLayout(precision);
  grid->addWidget(new QLabel(QStringLiteral("Seleccione el número de decimales para los resultados:"), precision), 0,
                  0, 1, 3);
  for (int k = 0; k < 3; ++k) {
    const int kind = KINDS[k];
    VarBoxes[k] = new QComboBox(precision);
    for (int v = FirstOutputVar(kind); v < ViewVarRows(kind); ++v) {
      VarBoxes[k]->addItem(QString::fromUtf8(ViewVariable(kind, v).Name.data(),
                                             static_cast<qsizetype>(ViewVariable(kind, v).Name.size())));
      // Decimals keeps one entry per combo item, in the same order, starting from FirstOutputVar.
      Decimals[k].push_back(ViewVarDecimals(kind, v));
    }
    DecimalBoxes[k] = new QSpinBox(precision);
    DecimalBoxes[k]->setRange(0, MAX_DECIMALS);
    DecimalBoxes[k]->setValue(Decimals[k].front());
    connect(VarBoxes[k], &QComboBox::currentIndexChanged, this, [this, k] { ShowDecimals(k); });
    // Edits are stored under the current variable; switching variables makes ShowDecimals set the
    // spin box, which writes the same value back, so nothing changes.
    connect(DecimalBoxes[k], &QSpinBox::valueChanged, this, [this, k](int n) {
      int i = VarBoxes[k]->currentIndex();
      if (i >= 0) Decimals[k][i] = n;
    });
    // Each kind takes two grid rows, its caption on row 1, 3 or 5 and its controls below; row 7
    // and column 2 take the spare space.
    int row = 1 + 2 * k;
    grid->addWidget(new QLabel(QString::fromUtf8(KindCaptions[k]), precision), row, 0);
    grid->addWidget(new QLabel(QStringLiteral("Decimales"), precision), row, 1);
    grid->addWidget(VarBoxes[k], row + 1, 0);
    grid->addWidget(DecimalBoxes[k], row + 1, 1);
  }
  grid->setColumnStretch(2, 1);
  grid->setRowStretch(7, 1);
  PageControl->addTab(precision, QStringLiteral("Precisión Numérica"));

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole);
  ok->setDefault(true);
  buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
  QPushButton* help = buttons->addButton(QStringLiteral("A&yuda"), QDialogButtonBox::HelpRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &TPreferencesForm::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &TPreferencesForm::reject);
  connect(help, &QPushButton::clicked, this, &TPreferencesForm::ShowHelp);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PageControl);
  layout->addWidget(buttons);
  resize(460, 420);
}

void TPreferencesForm::ShowDecimals(int kind) {
  int i = VarBoxes[kind]->currentIndex();
  if (i >= 0) DecimalBoxes[kind]->setValue(Decimals[kind][i]);
}

void TPreferencesForm::BrowseTempFolder() {
  QString folder = FileDialogs().ChooseFolder(this, QStringLiteral("Directorio Temporal"), TempEdit->text());
  if (!folder.isEmpty()) TempEdit->setText(folder);
}

// The help topic depends on the tab shown.
void TPreferencesForm::ShowHelp() { ShowHelpTopic(PageControl->currentIndex() == 0 ? 210910 : 210920); }

void TPreferencesForm::accept() {
  std::string folder = Trim(TempEdit->text().toStdString());
  // An empty entry falls back to the system temporary directory, then to the program folder.
  if (folder.empty()) {
    folder = TempDirectory();
    if (folder.empty()) folder = ProgramFolder;
  } else if (!DirectoryExists(folder)) {
    ShowWarningMessage(IncludeTrailingDelimiter(folder) + " - el directorio no existe.");
    TempEdit->setText(QString::fromStdString(TempFolder));
    PageControl->setCurrentIndex(0);
    TempEdit->setFocus();
    // Returns before any other setting is written, leaving the dialog open on the first tab with
    // the previous folder restored.
    return;
  }
  // The stored folder always ends with a delimiter.
  TempFolder = IncludeTrailingDelimiter(folder);

  const bool oldBold = BoldFonts;
  const bool oldLarge = LargeFonts;
  for (int row = 0; row < PREF_ROWS; ++row)
    if (bool* value = RowValue(row)) *value = RowChecked(CheckList, row);
  AutoSave = !RowChecked(CheckList, prAskToSave);
  // Clearing empties every recent-file entry in place.
  if (RowChecked(CheckList, prClearRecent)) RecentFiles.fill(std::string());
  // True only when the bold or large setting actually changed.
  FontWasChanged = oldBold != BoldFonts || oldLarge != LargeFonts;

  for (int k = 0; k < 3; ++k)
    for (std::size_t i = 0; i < Decimals[k].size(); ++i)
      SetViewVarDecimals(KINDS[k], FirstOutputVar(KINDS[k]) + static_cast<int>(i), Decimals[k][i]);
  QDialog::accept();
}

}  // namespace nimb
