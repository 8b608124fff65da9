// The notes dialog: a plain text memo for long object descriptions, and
// for the project's title and notes with the choice of printing the
// title line as the page header.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;

namespace nimb {

class TNotesEditorForm : public QDialog {
 public:
  explicit TNotesEditorForm(QWidget* parent = nullptr);

  // Description mode: the text's lines are delimited by carriage returns.
  void LoadDescription(const QString& title, const std::string& text);
  std::string Description() const;

  // Title mode: the project's title lines and the page option.
  void LoadTitle(const std::vector<std::string>& lines, bool titleAsHeader);
  std::vector<std::string> TitleLines() const;
  bool TitleAsHeader() const;

  // Set by any edit of the memo and any click on the check box.
  bool Modified() const { return IsModified; }
  QPlainTextEdit* Memo() const { return Text; }
  QCheckBox* HeaderCheck() const { return Header; }

 private:
  QPlainTextEdit* Text;
  QCheckBox* Header;
  bool IsModified = false;
};

// Opens the notes dialog on a description box's text and puts the edited
// text back into the box on OK; true when it changed.
bool EditDescription(QWidget* parent, const QString& title, QLineEdit* box);

}  // namespace nimb
