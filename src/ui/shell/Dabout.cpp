/*
 * Builds the About dialog as one column: the program icon, the version text in a larger bold font,
 * a short description and an accept button, all centred except the button row.
 */
#include "shell/Dabout.h"

#include <QDialogButtonBox>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace nimb {

QString TAboutForm::VersionText() {
  // NIMB_VERSION and NIMB_BUILD must be string-literal macros, as QStringLiteral takes only
  // literals; the newline puts the version on a second line under the title.
  return QStringLiteral("NIMB 5 vE\nVersión %1 (compilación %2)")
      .arg(QStringLiteral(NIMB_VERSION), QStringLiteral(NIMB_BUILD));
}

TAboutForm::TAboutForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Acerca de NIMB"));
  auto* picture = new QLabel(this);
  picture->setPixmap(QIcon(QStringLiteral(":/images/nimb.svg")).pixmap(64, 64));
  auto* title = new QLabel(VersionText(), this);
  QFont big = title->font();
  // The title grows to 1.4 times the label's current font size.
  big.setPointSizeF(big.pointSizeF() * 1.4);
  big.setBold(true);
  title->setFont(big);
  auto* text = new QLabel(QStringLiteral("Cálculo de redes de drenaje urbano.\n"
                                         "Motor de cálculo libnimb5 y programa de órdenes nimb."),
                          this);
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole)->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(picture, 0, Qt::AlignHCenter);
  layout->addWidget(title, 0, Qt::AlignHCenter);
  layout->addWidget(text, 0, Qt::AlignHCenter);
  layout->addWidget(buttons);
}

}  // namespace nimb
