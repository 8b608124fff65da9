// The colour-ramp chooser of the legend editor: a list of ready-made sets
// of five legend colours with a preview of the chosen one.
#pragma once

#include <QDialog>
#include <array>

#include "map/Ulegend.h"

class QComboBox;
class QLabel;

namespace nimb {

class TColorRampForm : public QDialog {
 public:
  explicit TColorRampForm(QWidget* parent = nullptr);
  QComboBox* RampList() const { return Ramps; }
  // The colours of the chosen ramp.
  TLegendColors Colors() const;

 private:
  void ShowPreview();
  QComboBox* Ramps = nullptr;
  std::array<QLabel*, MAXLEGENDCOLORS> Swatches{};
};

}  // namespace nimb
