// The interface file dialog: one line of the options' interface file list
// (use or save, the kind of file, its name). It edits a copy of the line.
#pragma once

#include <QDialog>
#include <string>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace nimb {

class TIfaceFileForm : public QDialog {
 public:
  explicit TIfaceFileForm(QWidget* parent = nullptr);

  // A line of the list; an empty one gives "Guardar archivo", RAINFALL and
  // no name.
  void LoadData(const std::string& line);
  // After acceptance: the edited line.
  std::string Line() const;

  // Checks the name (and that a file to be used exists); stays open otherwise.
  void accept() override;
  // "Buscar": an open dialog for a file to use, a save dialog for one to save.
  void Browse();
  // Chooses a kind by its place in the list of kinds.
  void SetKind(int kind);

  QRadioButton* UseButton() const { return UseBtn; }
  QRadioButton* SaveButton() const { return SaveBtn; }
  QComboBox* KindBox() const { return Kinds; }
  QLineEdit* NameEdit() const { return NameBox; }
  QPushButton* BrowseButton() const { return BrowseBtn; }

 private:
  QRadioButton* UseBtn;
  QRadioButton* SaveBtn;
  QComboBox* Kinds;
  QLineEdit* NameBox;
  QPushButton* BrowseBtn;
  // The choice the line was loaded with, given back when a kind leaves
  // the choice open again.
  bool LoadedSave = true;
};

}  // namespace nimb
