/*
 * Wraps the edit history in the undo and redo commands and keeps their enabling and captions in
 * step with it. Each change the history reports first refreshes both commands and then is passed
 * on to the windows as Changed.
 */
#include "editing/Ueditor.h"

#include <QAction>
#include <QIcon>

#include "model/Uprefs.h"

namespace nimb {

// Both actions are parented to this object, so they live exactly as long as the editor.
TProjectEditor::TProjectEditor(TProject& project, QObject* parent) : QObject(parent), EditHistory(project) {
  ActUndo = new QAction(QIcon::fromTheme(QStringLiteral("edit-undo"), QIcon(QStringLiteral(":/images/undo.svg"))),
                        QStringLiteral("&Deshacer"), this);
  ActUndo->setObjectName(QStringLiteral("MnuEditUndo"));
  ActUndo->setShortcut(QKeySequence::Undo);
  ActRedo = new QAction(QIcon::fromTheme(QStringLiteral("edit-redo"), QIcon(QStringLiteral(":/images/redo.svg"))),
                        QStringLiteral("&Rehacer"), this);
  ActRedo->setObjectName(QStringLiteral("MnuEditRedo"));
  // Redo gets two explicit shortcuts, Ctrl+Y and Ctrl+Shift+Z.
  ActRedo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
  connect(ActUndo, &QAction::triggered, this, [this] { EditHistory.Undo(); });
  connect(ActRedo, &QAction::triggered, this, [this] { EditHistory.Redo(); });
  // The commands are refreshed before the signal goes out, so a window reacting to Changed already
  // sees the new enabling and names.
  EditHistory.OnChange = [this](const TChangeSet& changes) {
    UpdateActions();
    emit Changed(changes);
  };
  // Reset must follow the creation of both actions, because UpdateActions dereferences them.
  Reset();
}

void TProjectEditor::Reset() {
  EditHistory.Clear();
  // The limit is applied again on every reset, after the clear, so the current UndoLevels takes
  // effect with each new or opened project.
  EditHistory.SetLimit(UndoLevels);
  UpdateActions();
}

void TProjectEditor::UpdateActions() {
  // With the verb "&Deshacer" and the edit text "Mover nodo", the caption is "&Deshacer Mover
  // nodo". With an empty text it is the bare verb. Tooltips use the verb without the ampersand.
  auto name = [](const char* verb, const std::string& text) {
    QString caption = QString::fromUtf8(verb);
    return text.empty() ? caption : caption + QLatin1Char(' ') + QString::fromStdString(text);
  };
  ActUndo->setEnabled(EditHistory.CanUndo());
  ActUndo->setText(name("&Deshacer", EditHistory.UndoText()));
  ActUndo->setToolTip(name("Deshacer", EditHistory.UndoText()));
  ActRedo->setEnabled(EditHistory.CanRedo());
  ActRedo->setText(name("&Rehacer", EditHistory.RedoText()));
  ActRedo->setToolTip(name("Rehacer", EditHistory.RedoText()));
}

}  // namespace nimb
