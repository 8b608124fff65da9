// The profile plot options dialog "Opciones del Perfil": colours, titles
// and fonts, grids, node labels and the vertical scale of one profile
// window, which may also become the defaults of new profile windows.
#pragma once

#include <QDialog>
#include <string>

#include "results/Uprofileopts.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace nimb {

// What a profile window lets the user set.
struct TProfilePlotSettings {
  // Panel and plot colours, title and axis fonts, grids.
  TGraphOptions Graph;
  // Conduit and water colours, node labels.
  TProfileOptions Profile;
  // "Mostrar solo conductos": no nodes, ground or water line.
  bool ConduitsOnly = false;
  std::string Title;
  std::string XAxisTitle;
  std::string YAxisTitle;
  double YMin = 0.0;
  double YMax = 1.0;
  double YStep = 1.0;
};

class TProfilePlotOptionsForm : public QDialog {
  Q_OBJECT
 public:
  explicit TProfilePlotOptionsForm(QWidget* parent = nullptr);

  // The window's settings, and the data's lowest and highest elevation
  // shown beside the scale.
  void LoadSettings(const TProfilePlotSettings& settings, double dataMin, double dataMax);
  TProfilePlotSettings Settings() const;
  // "Por Defecto": the settings become those of new windows.
  bool MakeDefault() const;

  // Checks the vertical scale; a wrong one is told and keeps the dialog open.
  void accept() override;

  // Colour buttons by what they colour: 0 panel, 1 plot background,
  // 2 conduit interior, 3 water.
  QPushButton* ColorButton(int which) const { return ColorBtns[which]; }
  void ChooseColor(int which);
  QCheckBox* ConduitsOnlyBox() const { return ConduitsOnly; }
  QLineEdit* TitleBox() const { return Title; }
  QLineEdit* XAxisBox() const { return XTitle; }
  QLineEdit* YAxisBox() const { return YTitle; }
  QCheckBox* HorizontalGridBox() const { return HGrid; }
  QCheckBox* VerticalGridBox() const { return VGrid; }
  QCheckBox* LabelsOnAxisBox() const { return OnAxis; }
  QCheckBox* LabelsOnPlotBox() const { return OnPlot; }
  QSpinBox* ArrowLengthBox() const { return Arrow; }
  QSpinBox* LabelSizeBox() const { return LabelSize; }
  QLineEdit* MinimumBox() const { return YMin; }
  QLineEdit* MaximumBox() const { return YMax; }
  QLineEdit* IncrementBox() const { return YStep; }
  QLabel* DataMinimumLabel() const { return DataMin; }
  QLabel* DataMaximumLabel() const { return DataMax; }
  QCheckBox* DefaultBox() const { return Default; }

 private:
  QWidget* CreateColorPage();
  QWidget* CreateAxesPage();
  QWidget* CreateLabelPage();
  QWidget* CreateScalePage();
  void ShowColor(int which);
  void ChooseFont(bool title);

  // The loaded settings with the colours and fonts chosen since.
  TProfilePlotSettings Edited;
  QTabWidget* Pages = nullptr;
  QPushButton* ColorBtns[4] = {};
  QCheckBox* ConduitsOnly = nullptr;
  QLineEdit* Title = nullptr;
  QLineEdit* XTitle = nullptr;
  QLineEdit* YTitle = nullptr;
  QCheckBox* HGrid = nullptr;
  QCheckBox* VGrid = nullptr;
  QCheckBox* OnAxis = nullptr;
  QCheckBox* OnPlot = nullptr;
  QSpinBox* Arrow = nullptr;
  QSpinBox* LabelSize = nullptr;
  QLineEdit* YMin = nullptr;
  QLineEdit* YMax = nullptr;
  QLineEdit* YStep = nullptr;
  QLabel* DataMin = nullptr;
  QLabel* DataMax = nullptr;
  QCheckBox* Default = nullptr;
};

// Makes a window's colours, fonts, grids and label options the program's
// defaults for new charts and profile windows.
void StoreProfileDefaults(const TProfilePlotSettings& settings);

}  // namespace nimb
