/*
 * Edits control rule lines as plain text. LoadData shows the lines and keeps a copy, ShowRule
 * finds the line where a named rule starts in that copy, and showEvent scrolls to it once the
 * dialog is visible, so ShowRule must come before show. UnloadData splits the edited text back
 * into lines and passes them through RuleLines.
 */
#include "dialogs/Dcontrol.h"

#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QVBoxLayout>

#include "dialogs/Udataform.h"
#include "editing/Urulesdata.h"

namespace nimb {

TControlsForm::TControlsForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Editor de Reglas de Control"));
  setObjectName(QStringLiteral("ControlsForm"));
  Text = new QPlainTextEdit(this);
  // No wrapping and a fixed-width font keep each rule on one screen line with its columns aligned.
  Text->setLineWrapMode(QPlainTextEdit::NoWrap);
  Text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  auto* status = new QLabel(QStringLiteral(" Pulse Ayuda para ver el formato de las Reglas de Control"), this);
  status->setFrameShape(QFrame::StyledPanel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Text, 1);
  layout->addWidget(status);
  layout->addLayout(NewButtonRow(this, {}));
  resize(560, 460);
}

void TControlsForm::LoadData(const std::vector<std::string>& lines) {
  // The loaded copy is kept so that ShowRule searches the lines as loaded, not the edited text.
  Loaded = lines;
  QStringList texts;
  for (const std::string& line : lines) texts << QString::fromStdString(line);
  Text->setPlainText(texts.join(QLatin1Char('\n')));
  // Clearing the flag after filling makes Modified report only the user's edits.
  Text->document()->setModified(false);
}

// A negative result leaves FirstLine below zero, and showEvent then does not move the view.
void TControlsForm::ShowRule(const std::string& ruleName) { FirstLine = FindRuleLine(Loaded, ruleName); }

void TControlsForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (FirstLine < 0) return;
  QTextCursor cursor(Text->document()->findBlockByNumber(FirstLine));
  Text->setTextCursor(cursor);
  // A QPlainTextEdit's vertical scroll value counts lines, so this puts line FirstLine at the top.
  Text->verticalScrollBar()->setValue(FirstLine);
}

bool TControlsForm::Modified() const { return Text->document()->isModified(); }

std::vector<std::string> TControlsForm::UnloadData() const {
  std::vector<std::string> lines;
  // Splitting on '\n' keeps empty lines, including a final empty one when the text ends with a
  // newline.
  for (const QString& line : Text->toPlainText().split(QLatin1Char('\n'))) lines.push_back(line.toStdString());
  return RuleLines(std::move(lines));
}

}  // namespace nimb
