// The calibration data dialog: one file of measured data per kind of
// measurement, typed, browsed for or opened in the desktop's text editor.
#pragma once

#include <QDialog>

class QTableWidget;
class QPushButton;

namespace nimb {

class TProject;

class TCalibDataForm : public QDialog {
  Q_OBJECT
 public:
  explicit TCalibDataForm(TProject& project, QWidget* parent = nullptr);

  // Asks for a file for the current row and puts its name there.
  void BrowseFile();
  // Opens the current row's file in the desktop's editor for text files;
  // false (with a message) when there is no such file or it cannot be opened.
  bool EditFile();
  // Stores every changed name (trimmed) in the project, which counts as
  // changed then, and reads the files' locations again.
  void accept() override;

  QTableWidget* Grid() const { return Files; }
  QPushButton* BrowseButton() const { return BrowseBtn; }
  QPushButton* EditButton() const { return EditBtn; }

 private:
  QString CurrentFile() const;

  TProject& Project;
  QTableWidget* Files = nullptr;
  QPushButton* BrowseBtn = nullptr;
  QPushButton* EditBtn = nullptr;
};

}  // namespace nimb
