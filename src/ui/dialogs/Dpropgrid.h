// The family of small data dialogs made of one property grid over a list
// of value texts, with a hint panel below that shows the hint of the
// current row, and the "Aceptar" and "Cancelar" buttons.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "model/Uproptables.h"

class QLabel;
class QVBoxLayout;

namespace nimb {

class TPropEdit;

class TPropGridForm : public QDialog {
 public:
  TPropEdit* Grid() const { return PropGrid; }
  QLabel* HintPanel() const { return Hint; }
  // The values as the grid holds them.
  const std::vector<std::string>& Values() const { return GridValues; }

 protected:
  // `nameSplit`: the percentage of the width given to the captions.
  TPropGridForm(const QString& caption, int nameSplit, QWidget* parent);

  // Shows the rows with their values; the hints follow the current row
  // unless a fixed hint is set.
  void ShowRows(const std::vector<TPropRow>& rows, std::vector<std::string> values);
  // The same with rows made by the dialog (no row hints).
  void ShowRecords(std::vector<TPropRecord> records, std::vector<std::string> values);
  void SetFixedHint(const QString& hint);
  // Makes the row current and gives the grid the keyboard.
  void FocusRow(int row);
  // The keyboard starts in the grid, so that Enter edits the current row
  // rather than accepting the dialog.
  void showEvent(QShowEvent* event) override;

  // What sits above and beside the grid.
  QVBoxLayout* Body = nullptr;
  std::vector<TPropRecord> Records;
  std::vector<std::string> Hints;
  std::vector<std::string> GridValues;

 private:
  TPropEdit* PropGrid;
  QLabel* Hint;
  bool HintFixed = false;
};

}  // namespace nimb
