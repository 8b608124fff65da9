// The chart options dialog as the result windows use it: fills the form
// from a chart, shows it and, on "Aceptar", changes and redraws the chart
// and tells whether its look should become the default.
#pragma once

#include <QString>

class QChart;
class QWidget;

namespace nimb {

class TChartOptionsForm;

class TChartDialog {
 public:
  QChart* Chart = nullptr;
  QString Caption = QStringLiteral("Opciones del Gráfico");
  // Shows the "Por defecto" box.
  bool ShowDefault = true;
  // After Execute: whether "Por defecto" was ticked.
  bool UseDefault = false;

  // False, doing nothing, without a chart or when cancelled.
  bool Execute(QWidget* parent);
};

}  // namespace nimb
