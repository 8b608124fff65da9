// The preview plot of the data dialogs: a time series, a curve, a storage
// tank, a conduit shape or a transect drawn from the dialog's table, with
// copying, printing and closing.
#pragma once

#include <QDialog>
#include <vector>

#include "editing/Utablecells.h"
#include "editing/Utseriesdata.h"

class QChart;
class QChartView;
class QPushButton;
class QValueAxis;

namespace nimb {

class TTablePlotForm : public QDialog {
 public:
  explicit TTablePlotForm(QWidget* parent = nullptr);

  // Hours from the first date (or the start date) against the values.
  void PlotTimeSeries(const QString& title, const QString& valueTitle, const std::vector<TSeriesRow>& rows,
                      TDateTime startDate);
  // A curve; pump curves of types 1 to 3 as their type draws them. The
  // titles are the table's headings.
  void PlotCurve(const QString& title, const QString& xTitle, const QString& yTitle,
                 const std::vector<TPointRow>& rows, int pumpType);
  void PlotStorage(const QString& title, const QString& depthTitle, const std::vector<TPointRow>& rows);
  void PlotShape(const QString& title, const std::vector<TPointRow>& rows);
  // The section under a hatched area, its whole outline and the main
  // channel between the banks.
  void PlotTransect(const QString& title, const QString& xTitle, const QString& yTitle,
                    const std::vector<TPointRow>& rows, const TTransect& transect);

  // Centres the window across the dialog with both bottoms level, kept
  // off the screen's left and top edges.
  void PlaceOver(const QWidget* dialog);

  QChart* Chart() const { return ChartData; }
  QChartView* View() const { return ChartView; }
  QValueAxis* XAxis() const { return AxisX; }
  QValueAxis* YAxis() const { return AxisY; }

 protected:
  // A shape keeps its proportions whatever the window's size.
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Reset(const QString& caption, const QString& title);
  void FitShape();
  void CopyTo(bool svg, bool toFile);
  void Print();

  QChartView* ChartView;
  QChart* ChartData;
  QValueAxis* AxisX;
  QValueAxis* AxisY;
  QPushButton* PrintBtn;
  TPointList ShapePoints;
  bool ShapeMode = false;
};

// A heading with its line break turned into a blank, as an axis title.
QString AxisTitle(const std::string& heading);

}  // namespace nimb
