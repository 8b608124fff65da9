// The About box ("Acerca de NIMB"): the program's title, version and build.
#pragma once

#include <QDialog>

namespace nimb {

class TAboutForm : public QDialog {
  Q_OBJECT
 public:
  explicit TAboutForm(QWidget* parent = nullptr);
  // "NIMB 5 vE" with its version and build.
  static QString VersionText();
};

}  // namespace nimb
