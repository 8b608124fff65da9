// The one path by which commands ask for a font, a colour or a line of
// text. The desktop installs the Qt dialogs; tests install answers.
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
  // Asks for a line of text under a caption and a prompt, starting from
  // `text`; true, with the typed text in `text`, when the user accepted.
  virtual bool InputText(QWidget* parent, const QString& caption, const QString& prompt, QString& text) = 0;
};

// Installs the dialogs; nullptr restores the Qt dialogs.
void SetPickDialogs(TPickDialogs* dialogs);
TPickDialogs& PickDialogs();

}  // namespace nimb
