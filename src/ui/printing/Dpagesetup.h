// The page setup dialog ("Configurar página"): margins with a small
// picture of the sheet, orientation and printer on the first page; header,
// footer and page-number position on the second.
#pragma once

#include <QDialog>
#include <array>

#include "printing/Upagesetup.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;

namespace nimb {

class TPrintControl;
class TPagePicture;

class TPageSetupForm : public QDialog {
  Q_OBJECT
 public:
  // The orientation and printer buttons change the layer's printer at once.
  TPageSetupForm(TPrintControl& printer, QWidget* parent = nullptr);

  void LoadData(const TPageSetup& setup);
  // The setup as accepted (margins in inches).
  TPageSetup Data() const;
  // Hides the header and footer page.
  void HideHeaderPage();

  // Millimetres or inches, as the user's locale measures.
  bool Metric() const { return Factor != 1.0; }
  QLineEdit* MarginEdit(int side) const { return Margin[static_cast<std::size_t>(side)]; }
  QGroupBox* MarginGroup() const { return MarginBox; }
  QLabel* PaperWidth() const { return WidthLabel; }
  QLabel* PaperHeight() const { return HeightLabel; }
  QRadioButton* Landscape() const { return LandscapeBtn; }
  QLineEdit* HeaderText() const { return HeaderEdit; }
  QCheckBox* HeaderShown() const { return HeaderCheck; }
  QComboBox* HeaderAlignment() const { return HeaderAlign; }
  QLineEdit* FooterText() const { return FooterEdit; }
  QCheckBox* FooterShown() const { return FooterCheck; }
  QComboBox* FooterAlignment() const { return FooterAlign; }
  QComboBox* PageNumbers() const { return NumberPos; }
  QTabWidget* Pages() const { return Tabs; }
  // The margins in inches as the fields show them.
  std::array<double, 4> Margins() const;

  enum TSide : int { msLeft = 0, msTop = 1, msRight = 2, msBottom = 3 };

 public slots:
  void accept() override;

 private:
  // A margin field left: raised to the unprintable strip on its side.
  void FixMargin(int side);
  void ShowMargin(int side, double inches);
  void PrinterChanged();
  double Strip(int side) const;

  TPrintControl& Printer;
  double Factor = 1.0;
  TPageSetup Setup;
  QTabWidget* Tabs = nullptr;
  QGroupBox* MarginBox = nullptr;
  std::array<QLineEdit*, 4> Margin{};
  QLabel* WidthLabel = nullptr;
  QLabel* HeightLabel = nullptr;
  TPagePicture* Picture = nullptr;
  QRadioButton* PortraitBtn = nullptr;
  QRadioButton* LandscapeBtn = nullptr;
  QLineEdit* HeaderEdit = nullptr;
  QCheckBox* HeaderCheck = nullptr;
  QComboBox* HeaderAlign = nullptr;
  QLineEdit* FooterEdit = nullptr;
  QCheckBox* FooterCheck = nullptr;
  QComboBox* FooterAlign = nullptr;
  QComboBox* NumberPos = nullptr;
};

}  // namespace nimb
