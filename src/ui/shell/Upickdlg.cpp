#include "shell/Upickdlg.h"

#include <QColorDialog>
#include <QFontDialog>

namespace nimb {

namespace {

class TQtPickDialogs final : public TPickDialogs {
 public:
  bool ChooseFont(QWidget* parent, QFont& font) override {
    bool ok = false;
    QFont chosen = QFontDialog::getFont(&ok, font, parent, QStringLiteral("Fuente"),
                                        QFontDialog::DontUseNativeDialog);
    if (ok) font = chosen;
    return ok;
  }
  bool ChooseColor(QWidget* parent, QColor& color) override {
    QColor chosen = QColorDialog::getColor(color, parent, QStringLiteral("Color"),
                                           QColorDialog::DontUseNativeDialog);
    if (!chosen.isValid()) return false;
    color = chosen;
    return true;
  }
};

TQtPickDialogs qtDialogs;
TPickDialogs* current = &qtDialogs;

}  // namespace

void SetPickDialogs(TPickDialogs* dialogs) { current = dialogs ? dialogs : &qtDialogs; }
TPickDialogs& PickDialogs() { return *current; }

}  // namespace nimb
