/*
 * Helpers and a dialog for copying a view. CopyTableText turns any item model into tab-separated
 * lines under a caption and hands them to CopyLines. TCopyToForm keeps two radio groups, indexed
 * by the destination and format values; the caller disables the formats it cannot give, presets
 * choices, runs the dialog, then reads Destination, Format and FileName. accept asks for a file
 * name only when "Archivo" is chosen.
 */
#include "dialogs/Dcopy.h"

#include <QAbstractItemModel>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "inputfile/Uexport.h"
#include "model/Uglobals.h"
#include "shell/Ufiledlg.h"

namespace nimb {

bool CopyTableText(const QAbstractItemModel& model, const QString& caption, const QString& fileName) {
  TLineList lines;
  lines.Add(caption.toStdString());
  auto add = [&lines](const QStringList& fields) { lines.Add(fields.join(QLatin1Char('\t')).toStdString()); };
  QStringList fields;
  for (int c = 0; c < model.columnCount(); ++c)
    fields << model.headerData(c, Qt::Horizontal).toString().replace(QLatin1Char('\n'), QLatin1Char(' '));
  add(fields);
  for (int r = 0; r < model.rowCount(); ++r) {
    fields.clear();
    // data() uses the display role, so each cell is copied as the text it shows.
    for (int c = 0; c < model.columnCount(); ++c) fields << model.index(r, c).data().toString();
    add(fields);
  }
  return CopyLines(lines, fileName);
}

QString CopyCaption(const QString& windowCaption) {
  // Only the text before the first " -" is kept, so "Perfil - Nodo 5" gives "Copiar Perfil"; with
  // no dash the whole caption is used.
  const qsizetype dash = windowCaption.indexOf(QStringLiteral(" -"));
  return QStringLiteral("Copiar ") + (dash < 0 ? windowCaption : windowCaption.left(dash));
}

TCopyToForm::TCopyToForm(const QString& windowCaption, QWidget* parent) : QDialog(parent) {
  setWindowTitle(CopyCaption(windowCaption));
  auto* to = new QGroupBox(QStringLiteral("Copiar a"), this);
  auto* toLayout = new QVBoxLayout(to);
  Targets[cdClipboard] = new QRadioButton(QStringLiteral("Portapapeles"), to);
  Targets[cdFile] = new QRadioButton(QStringLiteral("Archivo"), to);
  // Targets is indexed by cdClipboard then cdFile, so the clipboard button comes first.
  for (QRadioButton* b : Targets) toLayout->addWidget(b);
  toLayout->addStretch();
  auto* as = new QGroupBox(QStringLiteral("Copiar como"), this);
  auto* asLayout = new QVBoxLayout(as);
  Formats[cfBitmap] = new QRadioButton(QStringLiteral("Mapa de bits"), as);
  Formats[cfMetafile] = new QRadioButton(QStringLiteral("Meta-archivo"), as);
  Formats[cfSvg] = new QRadioButton(QStringLiteral("Dibujo SVG"), as);
  Formats[cfText] = new QRadioButton(QStringLiteral("Datos (Texto)"), as);
  // The layout follows this list's order, while each button sits in Formats at its format's own
  // index.
  for (TCopyFormat f : {cfBitmap, cfMetafile, cfSvg, cfText}) asLayout->addWidget(Formats[f]);
  // These defaults stand until the caller's SetDestination, SetFormat or DisableFormat changes
  // them.
  Targets[cdClipboard]->setChecked(true);
  Formats[cfBitmap]->setChecked(true);
  auto* groups = new QHBoxLayout;
  groups->addWidget(to);
  groups->addWidget(as);
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &TCopyToForm::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(groups);
  layout->addWidget(buttons);
  // Wide enough for the whole caption.
  resize(std::max(sizeHint().width(), fontMetrics().horizontalAdvance(windowTitle()) + 160), sizeHint().height());
}

void TCopyToForm::DisableFormat(TCopyFormat format) {
  Formats[format]->setEnabled(false);
  // When the disabled button was the chosen one, the check moves to the first enabled button in
  // array order; if none is enabled, the disabled one stays checked.
  if (!Formats[format]->isChecked()) return;
  for (QRadioButton* b : Formats)
    if (b->isEnabled()) {
      b->setChecked(true);
      return;
    }
}

void TCopyToForm::SetDestination(int destination) {
  // Any other value is ignored and keeps the current choice.
  if (destination == cdClipboard || destination == cdFile) Targets[destination]->setChecked(true);
}

void TCopyToForm::SetFormat(TCopyFormat format) {
  // A disabled format cannot be chosen this way; the current choice then stays.
  if (Formats[format]->isEnabled()) Formats[format]->setChecked(true);
}

// Anything but a checked "Archivo" counts as the clipboard.
int TCopyToForm::Destination() const { return Targets[cdFile]->isChecked() ? cdFile : cdClipboard; }

TCopyFormat TCopyToForm::Format() const {
  for (TCopyFormat f : {cfBitmap, cfMetafile, cfSvg, cfText})
    if (Formats[f]->isChecked()) return f;
  // Reached only if no format button is checked.
  return cfBitmap;
}

void TCopyToForm::accept() {
  // Cleared first, so that a clipboard copy leaves FileName empty.
  Chosen.clear();
  if (Destination() == cdClipboard) {
    QDialog::accept();
    return;
  }
  struct TFormatFile {
    const char* Filter;
    const char* Ext;
  };
  // Indexed by the value Format() returns, so the entries must follow the TCopyFormat numbering.
  static const TFormatFile files[4] = {
      {"Archivo de mapa de bits (*.BMP)|*.BMP|Todos los archivos|*.*", "bmp"},
      {"Meta-archivo mejorado (*.EMF)|*.EMF|Todos los archivos|*.*", "emf"},
      {"Archivo de texto (*.TXT)|*.TXT|Todos los archivos|*.*", "txt"},
      {"Dibujo SVG (*.SVG)|*.SVG|Todos los archivos|*.*", "svg"}};
  const TFormatFile& file = files[Format()];
  TFileRequest request;
  request.Title = QStringLiteral("Guardar como");
  request.Filter = QString::fromUtf8(file.Filter);
  request.DefaultExt = QString::fromUtf8(file.Ext);
  request.Folder = QString::fromStdString(ProjectFolder);
  // An initial name of "*." plus the extension, such as "*.svg", shows only files of that kind.
  request.FileName = QStringLiteral("*.") + request.DefaultExt;
  const TFileAnswer answer = FileDialogs().SaveFile(this, request);
  if (!answer.Accepted) {
    // Cancelling the save dialog rejects the whole copy, not just the file choice.
    reject();
    return;
  }
  Chosen = answer.FileName;
  QDialog::accept();
}

}  // namespace nimb
