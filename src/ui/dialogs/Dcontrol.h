// The control rules editor: the project's rule lines in a plain text
// editor, checked when the project is run.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

class QPlainTextEdit;

namespace nimb {

class TControlsForm : public QDialog {
 public:
  explicit TControlsForm(QWidget* parent = nullptr);

  void LoadData(const std::vector<std::string>& lines);
  // Puts the first line of the named rule at the top when shown.
  void ShowRule(const std::string& ruleName);
  bool Modified() const;
  // The lines without the empty ones at the end.
  std::vector<std::string> UnloadData() const;

  QPlainTextEdit* Memo() const { return Text; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QPlainTextEdit* Text;
  int FirstLine = -1;
  std::vector<std::string> Loaded;
};

}  // namespace nimb
