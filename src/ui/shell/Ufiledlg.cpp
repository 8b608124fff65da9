/*
 * Turns the program's filter strings into Qt name filters and supplies the Qt version of the file
 * dialog seam that commands reach through FileDialogs(). FileDialogs() returns whichever
 * TFileDialogs was last installed by SetFileDialogs, and a null argument goes back to the built-in
 * Qt object. All three dialogs are Qt's own widgets, not the platform's native ones.
 */
#include "shell/Ufiledlg.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>

namespace nimb {

// Parts are read as name/pattern pairs, and a trailing part without a partner is dropped. Each
// pattern is listed in lower and upper case, and the name loses any parenthesised tail: "A
// (*.INP)|*.INP" gives "A (*.inp *.INP)", while "*.*" is the same in both cases and is listed
// once.
QString QtFileFilter(const QString& filter) {
  QStringList parts = filter.split(QChar('|'));
  QStringList filters;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns = parts[i + 1].split(QChar(';'), Qt::SkipEmptyParts);
    QStringList both;
    for (const QString& p : patterns) {
      both << p.toLower();
      if (p.toUpper() != p.toLower()) both << p.toUpper();
    }
    both.removeDuplicates();
    QString name = parts[i];
    int paren = name.indexOf(QChar('('));
    if (paren >= 0) name = name.left(paren).trimmed();
    filters << name + QStringLiteral(" (") + both.join(QChar(' ')) + QStringLiteral(")");
  }
  return filters.join(QStringLiteral(";;"));
}

// This default serves every TFileDialogs that does not override it. It returns an empty string
// when the user cancels.
QString TFileDialogs::ChooseFolder(QWidget* parent, const QString& title, const QString& folder) {
  return QFileDialog::getExistingDirectory(parent, title, folder, QFileDialog::DontUseNativeDialog);
}

namespace {

class TQtFileDialogs final : public TFileDialogs {
 public:
  TFileAnswer OpenFile(QWidget* parent, const TFileRequest& r) override {
    QFileDialog dialog(parent, r.Title, r.Folder, QtFileFilter(r.Filter));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (!r.FileName.isEmpty()) dialog.selectFile(r.FileName);
    QCheckBox* readOnly = nullptr;
    // The read-only box is placed on a new last row spanning all columns, but only when the
    // dialog's layout is a grid.
    if (r.ShowReadOnly) {
      readOnly = new QCheckBox(QStringLiteral("Abrir como sólo lectura"), &dialog);
      if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) grid->addWidget(readOnly, grid->rowCount(), 0, 1, -1);
    }
    TFileAnswer answer;
    // A cancel, or an accept with nothing selected, returns the default answer: Accepted false, an
    // empty name and ReadOnly false.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return answer;
    answer.Accepted = true;
    answer.FileName = dialog.selectedFiles().first();
    answer.ReadOnly = readOnly && readOnly->isChecked();
    return answer;
  }

  TFileAnswer SaveFile(QWidget* parent, const TFileRequest& r) override {
    QFileDialog dialog(parent, r.Title, r.Folder, QtFileFilter(r.Filter));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(r.DefaultExt);
    // A preset that starts with '*' is a pattern rather than a file name, so it is not
    // preselected.
    if (!r.FileName.isEmpty() && !r.FileName.startsWith(QChar('*'))) dialog.selectFile(r.FileName);
    TFileAnswer answer;
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return answer;
    answer.Accepted = true;
    answer.FileName = dialog.selectedFiles().first();
    return answer;
  }
};

// This is the default object, and current points at it until SetFileDialogs installs another.
TQtFileDialogs qtDialogs;
TFileDialogs* current = &qtDialogs;

}  // namespace

void SetFileDialogs(TFileDialogs* dialogs) { current = dialogs ? dialogs : &qtDialogs; }
TFileDialogs& FileDialogs() { return *current; }

}  // namespace nimb
