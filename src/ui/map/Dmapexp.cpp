/*
 * Builds the export dialog's kind and junction radio groups, then reads and sets the choice by
 * button index. On acceptance it hides itself and asks for a file to save, using the filter and
 * default extension of the chosen kind. Chosen is set only when that file dialog is confirmed; a
 * cancelled file dialog rejects the export dialog.
 */
#include "map/Dmapexp.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "model/Uglobals.h"
#include "shell/Ufiledlg.h"

namespace nimb {

TMapExportForm::TMapExportForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Exportar Mapa"));
  auto* kinds = new QGroupBox(QStringLiteral("Exportar Mapa a:"), this);
  auto* kindLayout = new QVBoxLayout(kinds);
  const char* kindNames[4] = {"Archivo de Texto (.map)", "Meta-archivo Mejorado (.emf)", "Dibujo SVG (.svg)",
                              "Archivo de Dibujo (.dxf)"};
  for (int k = 0; k < 4; ++k) {
    KindButtons[k] = new QRadioButton(QString::fromUtf8(kindNames[k]), kinds);
    kindLayout->addWidget(KindButtons[k]);
  }
  JunctionBox = new QGroupBox(QStringLiteral("Dibujar Conexiones como:"), this);
  auto* junctionLayout = new QVBoxLayout(JunctionBox);
  const char* junctionNames[3] = {"Círculos huecos", "Círculos sólidos", "Cuadrados sólidos"};
  for (int k = 0; k < 3; ++k) {
    JunctionButtons[k] = new QRadioButton(QString::fromUtf8(junctionNames[k]), JunctionBox);
    junctionLayout->addWidget(JunctionButtons[k]);
  }
  JunctionButtons[0]->setChecked(true);
  // The junction group follows the DXF button's checked state, so it is visible only while DXF is
  // the chosen kind.
  connect(KindButtons[mxDxf], &QRadioButton::toggled, JunctionBox, &QWidget::setVisible);
  KindButtons[mxText]->setChecked(true);
  // Checking the text button never toggles the DXF button, so no signal has hidden the group yet;
  // it is hidden here to match the default text kind.
  JunctionBox->setVisible(false);

  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &TMapExportForm::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(kinds);
  layout->addWidget(JunctionBox);
  layout->addStretch();
  layout->addWidget(buttons);
  resize(340, 300);
}

// The button index is the TMapExportKind value; mxText is the fallback when no button is checked.
int TMapExportForm::Kind() const {
  for (int k = 0; k < 4; ++k)
    if (KindButtons[k]->isChecked()) return k;
  return mxText;
}

// A kind outside 0..3 is ignored and the current choice stays.
void TMapExportForm::SetKind(int kind) {
  if (kind >= 0 && kind < 4) KindButtons[kind]->setChecked(true);
}

// The button index is the junction style; 0 when none is checked.
int TMapExportForm::Junctions() const {
  for (int k = 0; k < 3; ++k)
    if (JunctionButtons[k]->isChecked()) return k;
  return 0;
}

void TMapExportForm::SetJunctions(int style) {
  if (style >= 0 && style < 3) JunctionButtons[style]->setChecked(true);
}

void TMapExportForm::accept() {
  struct TKindFile {
    const char* Filter;
    const char* Ext;
  };
  // Indexed by Kind(), so the order must match the kind buttons and TMapExportKind; each filter is
  // a pair of description and pattern separated by '|'.
  static const TKindFile files[4] = {{"Map files (*.MAP)|*.MAP|All files|*.*", "map"},
                                     {"EMF files (*.EMF)|*.EMF|All files|*.*", "emf"},
                                     {"SVG files (*.SVG)|*.SVG|All files|*.*", "svg"},
                                     {"DXF files (*.DXF)|*.DXF|All files|*.*", "dxf"}};
  // Hidden first so that only the file dialog shows, which opens over this dialog's parent.
  hide();
  const TKindFile& file = files[Kind()];
  TFileRequest request;
  request.Title = QStringLiteral("Save Map As");
  request.Filter = QString::fromUtf8(file.Filter);
  request.DefaultExt = QString::fromUtf8(file.Ext);
  request.Folder = QString::fromStdString(ProjectFolder);
  const TFileAnswer answer = FileDialogs().SaveFile(parentWidget(), request);
  // A cancelled file dialog rejects this dialog and leaves Chosen as it was.
  if (!answer.Accepted) {
    reject();
    return;
  }
  Chosen = answer.FileName;
  QDialog::accept();
}

}  // namespace nimb
