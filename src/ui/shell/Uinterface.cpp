/*
 * Implements the core's user-interface calls with Qt: Spanish message boxes parented to the active
 * window, a counted busy cursor, and status-bar progress and text. Progress and text do nothing
 * until SetStatusWidgets supplies widgets. BusyDepth links SetBusyCursor and MessageBox: an open
 * box lifts the wait cursor and puts it back when the box closes, so the counting is not
 * disturbed.
 */
#include "shell/Uinterface.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QProgressBar>

namespace nimb {

TMsgResult TQtUserInterface::MessageBox(TMsgKind kind, const std::string& text, TMsgButtons buttons) {
  QMessageBox box(QApplication::activeWindow());
  box.setWindowTitle(QStringLiteral("NIMB 5 vE"));
  // A CR inside a message text breaks the line, as it does in the messages' own wording.
  box.setText(QString::fromStdString(text).replace(QChar('\r'), QChar('\n')));
  switch (kind) {
    case TMsgKind::mtError: box.setIcon(QMessageBox::Critical); break;
    case TMsgKind::mtWarning: box.setIcon(QMessageBox::Warning); break;
    case TMsgKind::mtInformation: box.setIcon(QMessageBox::Information); break;
    case TMsgKind::mtConfirmation: box.setIcon(QMessageBox::Question); break;
  }
  QAbstractButton* yes = nullptr;
  QAbstractButton* no = nullptr;
  QAbstractButton* cancel = nullptr;
  // These stay null for mbOK, where only the result for the OK button matters.
  switch (buttons) {
    case TMsgButtons::mbOK:
      box.addButton(QStringLiteral("Aceptar"), QMessageBox::AcceptRole);
      break;
    case TMsgButtons::mbYesNoCancel:
      yes = box.addButton(QStringLiteral("&Sí"), QMessageBox::YesRole);
      no = box.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
      cancel = box.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole);
      box.setEscapeButton(cancel);
      break;
    case TMsgButtons::mbYesNo:
      yes = box.addButton(QStringLiteral("&Sí"), QMessageBox::YesRole);
      no = box.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
      box.setEscapeButton(no);
      break;
  }
  // The busy cursor must not hide the arrow while the user is asked something.
  bool busy = BusyDepth > 0;
  if (busy) QApplication::restoreOverrideCursor();
  box.exec();
  if (busy) QApplication::setOverrideCursor(Qt::WaitCursor);
  // OK boxes always report mrOk. Escape or closing the box selects no named button, so it gives
  // mrNo for yes/no boxes and mrCancel for yes/no/cancel boxes.
  QAbstractButton* clicked = box.clickedButton();
  if (buttons == TMsgButtons::mbOK) return TMsgResult::mrOk;
  if (clicked == yes) return TMsgResult::mrYes;
  if (clicked == no) return TMsgResult::mrNo;
  return buttons == TMsgButtons::mbYesNo ? TMsgResult::mrNo : TMsgResult::mrCancel;
}

// Nested calls are counted. For example, two busy calls and one release keep the wait cursor, and
// the second release removes it. A release at depth zero is ignored, so the override cursor is
// never restored too often.
void TQtUserInterface::SetBusyCursor(bool busy) {
  if (busy) {
    if (BusyDepth++ == 0) QApplication::setOverrideCursor(Qt::WaitCursor);
  } else if (BusyDepth > 0) {
    if (--BusyDepth == 0) QApplication::restoreOverrideCursor();
  }
}

// A negative percent hides the bar, and anything above 100 is shown as 100.
void TQtUserInterface::ShowProgress(int percent) {
  if (!Progress) return;
  if (percent < 0) {
    Progress->hide();
    return;
  }
  Progress->setValue(std::min(percent, 100));
  Progress->show();
}

void TQtUserInterface::SetStatusText(const std::string& text) {
  if (StatusText) StatusText->setText(QString::fromStdString(text));
}

// User input is left queued, so clicks and keys cannot start commands while the core's work is
// under way.
void TQtUserInterface::ProcessEvents() { QApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

void TQtUserInterface::SetStatusWidgets(QProgressBar* progress, QLabel* text) {
  Progress = progress;
  StatusText = text;
}

}  // namespace nimb
