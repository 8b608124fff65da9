#include "simulation/Fsummary.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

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
  for (const std::string& line : ProjectSummaryLines(project)) lines << QString::fromStdString(line);
  TextView->setPlainText(lines.join(QChar('\n')));
  TextView->moveCursor(QTextCursor::Start);

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole);
  ok->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(TextView);
  layout->addWidget(buttons);
  resize(360, 520);
}

QString TProjectSummaryForm::Text() const { return TextView->toPlainText(); }

}  // namespace nimb
