// The treatment dialog of a node: one treatment expression per pollutant,
// with a note on how expressions are written. It edits a copy of the
// expressions and never changes the project.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

class QPlainTextEdit;
class QTableWidget;

namespace nimb {

class TProject;

class TTreatmentForm : public QDialog {
 public:
  // The project is only read, for its pollutants.
  explicit TTreatmentForm(const TProject& project, QWidget* parent = nullptr);

  // One expression per pollutant, in the pollutants' order.
  void LoadData(const std::string& nodeId, const std::vector<std::string>& expressions);
  std::vector<std::string> Expressions() const;
  // Set by any edit of a cell.
  bool Modified() const { return IsModified; }

  QTableWidget* Table() const { return Grid; }
  QPlainTextEdit* Hint() const { return HintBox; }

 private:
  const TProject& Project;
  bool IsModified = false;
  bool Loading = false;
  QTableWidget* Grid;
  QPlainTextEdit* HintBox;
};

}  // namespace nimb
