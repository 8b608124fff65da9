/*
 * A monospaced, unwrapped text dialog with two modes. LoadDescription and Description handle
 * object descriptions, stored as one string with carriage returns between lines. LoadTitle,
 * TitleLines and TitleAsHeader handle the project's title lines and the header check box, which
 * only this mode shows. Each Load call clears IsModified after setting the text, and
 * EditDescription runs the description mode on a line edit.
 */
#include "dialogs/Dnotes.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <algorithm>

#include "model/Utext.h"

namespace nimb {

TNotesEditorForm::TNotesEditorForm(QWidget* parent) : QDialog(parent) {
  Text = new QPlainTextEdit(this);
  QFont font(QStringLiteral("Courier New"));
  font.setStyleHint(QFont::TypeWriter);
  // Courier New is tried first, with the system's fixed-width family as the fallback when it is
  // not installed.
  font.setFamilies({QStringLiteral("Courier New"), QFontDatabase::systemFont(QFontDatabase::FixedFont).family()});
  Text->setFont(font);
  Text->setLineWrapMode(QPlainTextEdit::NoWrap);
  Header = new QCheckBox(QStringLiteral("Usar la línea de título como cabecera de impresión"), this);
  Header->hide();
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Text);
  layout->addWidget(Header);
  layout->addWidget(buttons);
  resize(520, 320);
  // setPlainText also emits textChanged, which is why both Load methods reset IsModified only
  // after filling the memo.
  connect(Text, &QPlainTextEdit::textChanged, this, [this] { IsModified = true; });
  connect(Header, &QCheckBox::clicked, this, [this] { IsModified = true; });
}

void TNotesEditorForm::LoadDescription(const QString& title, const std::string& text) {
  setWindowTitle(title);
  // The check box stays hidden in description mode, so Modified there reflects memo edits only.
  Header->hide();
  std::string lines = text;
  // Every '\r' becomes a line break, so "a\rb" shows as two lines, while a "\r\n" pair turns into
  // two breaks and an empty line.
  std::replace(lines.begin(), lines.end(), '\r', '\n');
  Text->setPlainText(QString::fromStdString(lines));
  IsModified = false;
}

// This reverses LoadDescription: a memo holding "a\nb" comes back as "a\rb".
std::string TNotesEditorForm::Description() const { return JoinText(TitleLines(), "\r"); }

void TNotesEditorForm::LoadTitle(const std::vector<std::string>& lines, bool titleAsHeader) {
  setWindowTitle(QStringLiteral("Editor de Título/Notas"));
  Header->show();
  Header->setChecked(titleAsHeader);
  Text->setPlainText(QString::fromStdString(JoinText(lines, "\n")));
  IsModified = false;
}

std::vector<std::string> TNotesEditorForm::TitleLines() const {
  const std::string text = Text->toPlainText().toStdString();
  // An empty memo yields no lines at all, checked before splitting.
  if (text.empty()) return {};
  return SplitText(text, '\n');
}

bool TNotesEditorForm::TitleAsHeader() const { return Header->isChecked(); }

bool EditDescription(QWidget* parent, const QString& title, QLineEdit* box) {
  TNotesEditorForm form(parent);
  form.LoadDescription(title, box->text().toStdString());
  // Cancel, or OK without any edit, leaves the box untouched and returns false.
  if (form.exec() != QDialog::Accepted || !form.Modified()) return false;
  box->setText(QString::fromStdString(form.Description()));
  return true;
}

}  // namespace nimb
