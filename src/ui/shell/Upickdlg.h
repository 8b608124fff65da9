// The one path by which commands ask for a font or a colour. The desktop
// installs the Qt dialogs; tests install answers.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QWidget;

namespace nimb {

class TPickDialogs {
 public:
  virtual ~TPickDialogs() = default;
  // True, with the chosen font in `font`, when the user accepted.
  virtual bool ChooseFont(QWidget* parent, QFont& font) = 0;
  virtual bool ChooseColor(QWidget* parent, QColor& color) = 0;
};

// Installs the dialogs; nullptr restores the Qt dialogs.
void SetPickDialogs(TPickDialogs* dialogs);
TPickDialogs& PickDialogs();

}  // namespace nimb
