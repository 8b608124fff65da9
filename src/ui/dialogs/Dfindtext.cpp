#include "dialogs/Dfindtext.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace nimb {

TFindTextForm::TFindTextForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Buscar"));
  TextEdit = new QLineEdit(this);
  MatchCase = new QCheckBox(QStringLiteral("&Mayúsculas/minúsculas"), this);
  WholeWord = new QCheckBox(QStringLiteral("&Palabra completa"), this);
  auto* direction = new QGroupBox(QStringLiteral("Dirección"), this);
  Up = new QRadioButton(QStringLiteral("&Arriba"), direction);
  Down = new QRadioButton(QStringLiteral("A&bajo"), direction);
  Down->setChecked(true);
  auto* dirLayout = new QHBoxLayout(direction);
  dirLayout->addWidget(Up);
  dirLayout->addWidget(Down);

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* find = buttons->addButton(QStringLiteral("&Buscar siguiente"), QDialogButtonBox::AcceptRole);
  find->setDefault(true);
  buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(TextEdit, &QLineEdit::textChanged, find, [find](const QString& t) { find->setEnabled(!t.isEmpty()); });
  find->setEnabled(false);

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("&Buscar:"), TextEdit);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(MatchCase);
  layout->addWidget(WholeWord);
  layout->addWidget(direction);
  layout->addWidget(buttons);
}

void TFindTextForm::SetText(const QString& text) { TextEdit->setText(text); }
QString TFindTextForm::Text() const { return TextEdit->text(); }

QTextDocument::FindFlags TFindTextForm::Flags() const {
  QTextDocument::FindFlags flags;
  if (MatchCase->isChecked()) flags |= QTextDocument::FindCaseSensitively;
  if (WholeWord->isChecked()) flags |= QTextDocument::FindWholeWords;
  if (Up->isChecked()) flags |= QTextDocument::FindBackward;
  return flags;
}

}  // namespace nimb
