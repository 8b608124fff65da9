/*
 * Supplies the Qt-backed font, colour and text prompts, and holds the single pointer that
 * PickDialogs() returns. SetPickDialogs swaps in any other implementation, so every caller is
 * redirected at once.
 */
#include "shell/Upickdlg.h"

#include <QColorDialog>
#include <QFontDialog>
#include <QInputDialog>

namespace nimb {

namespace {

class TQtPickDialogs final : public TPickDialogs {
 public:
  bool ChooseFont(QWidget* parent, QFont& font) override {
    bool ok = false;
    QFont chosen = QFontDialog::getFont(&ok, font, parent, QStringLiteral("Fuente"),
                                        QFontDialog::DontUseNativeDialog);
    // The caller's font changes only on acceptance, so a cancelled dialog leaves it as it was.
    if (ok) font = chosen;
    return ok;
  }
  bool ChooseColor(QWidget* parent, QColor& color) override {
    QColor chosen = QColorDialog::getColor(color, parent, QStringLiteral("Color"),
                                           QColorDialog::DontUseNativeDialog);
    // QColorDialog::getColor returns an invalid colour on cancel, so that is the only refusal
    // signal here.
    if (!chosen.isValid()) return false;
    color = chosen;
    return true;
  }
  bool InputText(QWidget* parent, const QString& caption, const QString& prompt, QString& text) override {
    bool ok = false;
    QString typed = QInputDialog::getText(parent, caption, prompt, QLineEdit::Normal, text, &ok);
    if (ok) text = typed;
    return ok;
  }
};

TQtPickDialogs qtDialogs;
// The pointer is stored and never deleted, so an installed object must outlive every later call to
// PickDialogs.
TPickDialogs* current = &qtDialogs;

}  // namespace

void SetPickDialogs(TPickDialogs* dialogs) { current = dialogs ? dialogs : &qtDialogs; }
TPickDialogs& PickDialogs() { return *current; }

}  // namespace nimb
