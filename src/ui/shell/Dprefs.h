// The preferences dialog ("Preferencias"): the program-wide preferences,
// the temporary folder and the decimals of the results variables.
#pragma once

#include <QDialog>
#include <QFont>
#include <array>
#include <vector>

class QComboBox;
class QLineEdit;
class QListWidget;
class QSpinBox;
class QTabWidget;

namespace nimb {

// The interface font: the desktop's own font at its own size, two points
// larger with LargeFonts, bold with BoldFonts.
QFont InterfaceFont();
// Makes it the font of every window and dialog of the program.
void ApplyInterfaceFont();

class TPreferencesForm : public QDialog {
  Q_OBJECT
 public:
  // Rows of the check list, in order.
  enum TRow {
    prBoldFonts, prLargeFonts, prBlinking, prFlyOvers, prConfirmDelete, prAutoBackup,
    prTabDelimited, prElapsedTime, prAskToSave, prClearRecent, PREF_ROWS
  };
  explicit TPreferencesForm(QWidget* parent = nullptr);

  QTabWidget* Pages() const { return PageControl; }
  QListWidget* Checks() const { return CheckList; }
  QLineEdit* TempFolderEdit() const { return TempEdit; }
  // The variable choice and decimals box of subcatchments, nodes and links.
  QComboBox* VariableBox(int kind) const { return VarBoxes[kind]; }
  QSpinBox* DecimalsBox(int kind) const { return DecimalBoxes[kind]; }
  // Whether the interface font must be applied again after OK.
  bool FontChanged() const { return FontWasChanged; }

  // Checks the temporary folder and stores everything; stays open when the
  // folder does not exist.
  void accept() override;

 private:
  void BrowseTempFolder();
  void ShowDecimals(int kind);
  void ShowHelp();

  QTabWidget* PageControl = nullptr;
  QListWidget* CheckList = nullptr;
  QLineEdit* TempEdit = nullptr;
  std::array<QComboBox*, 3> VarBoxes{};
  std::array<QSpinBox*, 3> DecimalBoxes{};
  // The decimals of each kind's variables, from its first results variable.
  std::array<std::vector<int>, 3> Decimals;
  bool FontWasChanged = false;
};

}  // namespace nimb
