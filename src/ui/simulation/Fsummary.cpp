/*
 * Fills a read-only, fixed-pitch view with the project summary lines. The dialog is then sized so
 * that the longest line and every line fit, but never beyond the screen's available area.
 */
#include "simulation/Fsummary.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "results/Ustatusrpt.h"

namespace nimb {

TProjectSummaryForm::TProjectSummaryForm(const TProject& project, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Resumen del proyecto"));
  TextView = new QPlainTextEdit(this);
  TextView->setReadOnly(true);
  QFont font(QStringLiteral("Courier New"));
  font.setStyleHint(QFont::TypeWriter);
  if (!QFontInfo(font).fixedPitch()) font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  TextView->setFont(font);
  QStringList lines;
  qsizetype columns = 0;
  for (const std::string& line : ProjectSummaryLines(project)) {
    lines << QString::fromStdString(line);
    // Counts the characters of the longest line, used below to size the width.
    columns = std::max(columns, lines.back().size());
  }
  TextView->setPlainText(lines.join(QChar('\n')));
  TextView->moveCursor(QTextCursor::Start);
  TextView->setLineWrapMode(QPlainTextEdit::NoWrap);

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole);
  ok->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(TextView);
  layout->addWidget(buttons);

  // Every line shows at once, without scrolling.
  const QFontMetrics fm(TextView->font());
  const int margins = 2 * TextView->frameWidth() + 2 * static_cast<int>(TextView->document()->documentMargin());
  // Two spare columns and one spare line leave slack. A 40-character longest line is measured as
  // 42 zero widths.
  const QSize text(fm.horizontalAdvance(QString(columns + 2, QLatin1Char('0'))) + margins,
                   (lines.size() + 1) * fm.lineSpacing() + margins);
  // The difference between the dialog's and the editor's size hints adds the button box and layout
  // margins to the text area.
  QSize size = text + (sizeHint() - TextView->sizeHint());
  // When clipped to the screen, the editor scrolls for whatever does not fit.
  if (const QScreen* screen = this->screen()) size = size.boundedTo(screen->availableGeometry().size());
  resize(size);
}

QString TProjectSummaryForm::Text() const { return TextView->toPlainText(); }

}  // namespace nimb
