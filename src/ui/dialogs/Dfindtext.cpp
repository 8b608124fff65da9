/*
 * A non-modal find dialog that only holds the search options and emits FindNext; the viewer that
 * owns it searches, reading Text and Flags. The Find button is enabled only while the text is
 * non-empty, and F3 emits the same signal under the same condition. Flags maps the two check boxes
 * and the Up button onto QTextDocument find flags.
 */
#include "dialogs/Dfindtext.h"

#include <QAction>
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
  // Non-modal, so the viewer stays usable between searches.
  setModal(false);
  TextEdit = new QLineEdit(this);
  MatchCase = new QCheckBox(QStringLiteral("&Mayúsculas/minúsculas"), this);
  WholeWord = new QCheckBox(QStringLiteral("&Palabra completa"), this);
  auto* direction = new QGroupBox(QStringLiteral("Dirección"), this);
  Up = new QRadioButton(QStringLiteral("&Arriba"), direction);
  Down = new QRadioButton(QStringLiteral("A&bajo"), direction);
  // Down is the default, so a fresh dialog searches forward.
  Down->setChecked(true);
  auto* dirLayout = new QHBoxLayout(direction);
  dirLayout->addWidget(Up);
  dirLayout->addWidget(Down);

  auto* buttons = new QDialogButtonBox(this);
  FindButton = buttons->addButton(QStringLiteral("&Buscar siguiente"), QDialogButtonBox::ActionRole);
  FindButton->setDefault(true);
  // Disabled until some text exists; the textChanged handler below keeps it in step.
  FindButton->setEnabled(false);
  buttons->addButton(QStringLiteral("Cerrar"), QDialogButtonBox::RejectRole);
  connect(FindButton, &QPushButton::clicked, this, &TFindTextForm::FindNext);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // SetText also fires textChanged, so text put in by the viewer enables the button too.
  connect(TextEdit, &QLineEdit::textChanged, FindButton, [this](const QString& t) { FindButton->setEnabled(!t.isEmpty()); });
  auto* findNext = new QAction(this);
  findNext->setShortcut(QKeySequence(Qt::Key_F3));
  // Added to the dialog itself, F3 works while the dialog has focus, and the enabled check keeps
  // an empty search from being emitted.
  connect(findNext, &QAction::triggered, this, [this] {
    if (FindButton->isEnabled()) emit FindNext();
  });
  addAction(findNext);

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("&Buscar:"), TextEdit);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(MatchCase);
  layout->addWidget(WholeWord);
  layout->addWidget(direction);
  layout->addWidget(buttons);
}

void TFindTextForm::SetText(const QString& text) {
  TextEdit->setText(text);
  TextEdit->selectAll();
  TextEdit->setFocus();
}

QString TFindTextForm::Text() const { return TextEdit->text(); }

QTextDocument::FindFlags TFindTextForm::Flags() const {
  QTextDocument::FindFlags flags;
  if (MatchCase->isChecked()) flags |= QTextDocument::FindCaseSensitively;
  if (WholeWord->isChecked()) flags |= QTextDocument::FindWholeWords;
  // Down adds no flag, because forward is the default search direction.
  if (Up->isChecked()) flags |= QTextDocument::FindBackward;
  return flags;
}

}  // namespace nimb
