// The chart options form: the look of a result chart on the pages
// "General", "Eje horizontal", "Eje vertical", "Leyenda" and "Series"
// (lines, markers, patterns, pie and labels of each series). It is loaded
// from a chart and gives its values back to a chart.
#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QString>
#include <array>
#include <vector>

class QAbstractAxis;
class QAbstractSeries;
class QChart;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTabWidget;
class QToolButton;

namespace nimb {

// What the form edits of one series.
struct TSeriesLook {
  QString Title;
  int LineStyle = 0;  // solid, dash, dot, dash-dot, dash-dot-dot
  QColor LineColor = Qt::red;
  int LineWidth = 1;
  bool LineVisible = true;
  int MarkStyle = 0;  // rectangle, circle, up and down triangle, cross, diagonal cross, star, diamond
  QColor MarkColor = Qt::red;
  int MarkSize = 3;
  bool MarkVisible = false;
  int FillStyle = 0;  // solid, clear, horizontal, vertical, forward and backward diagonal, cross, diagonal cross
  QColor FillColor = Qt::red;
  int Stacking = 0;
  bool Circular = true;
  bool UsePatterns = false;
  int Rotation = 0;
  int LabelStyle = 0;
  QColor LabelColor = Qt::yellow;
  bool LabelTransparent = false;
  bool LabelArrows = false;
  bool LabelVisible = false;
};

// The kinds of series, by the pages they show.
enum TSeriesKind : int { skLine = 0, skFastLine = 1, skPoint = 2, skBar = 3, skArea = 4, skPie = 5 };
TSeriesKind SeriesKindOf(const QAbstractSeries* series);

// A series sub-page.
enum TSeriesPage : int { spLines = 0, spMarkers = 1, spPatterns = 2, spPie = 3, spLabels = 4 };
// The sub-pages of a kind of series, in the order shown.
std::vector<int> SeriesPagesOf(TSeriesKind kind);

class TChartOptionsForm : public QDialog {
  Q_OBJECT
 public:
  enum TPage : int { pgGeneral = 0, pgXAxis = 1, pgYAxis = 2, pgLegend = 3, pgSeries = 4 };
  explicit TChartOptionsForm(QWidget* parent = nullptr);

  void LoadChart(QChart* chart);
  // Gives the values back to the chart.
  void UnloadChart(QChart* chart);

  // The page widgets, for the tests and the caller.
  QTabWidget* Pages() const { return Tabs; }
  // "Por defecto": the look becomes the default of new charts.
  QCheckBox* DefaultBox() const { return DefaultCheck; }
  bool PageShown(int page) const;
  QLineEdit* Title() const { return TitleEdit; }
  QCheckBox* View3D() const { return View3DCheck; }
  QLineEdit* AxisMin(int axis) const { return Axes[static_cast<std::size_t>(axis)].Min; }
  QLineEdit* AxisMax(int axis) const { return Axes[static_cast<std::size_t>(axis)].Max; }
  QLineEdit* AxisStep(int axis) const { return Axes[static_cast<std::size_t>(axis)].Step; }
  QCheckBox* AxisAuto(int axis) const { return Axes[static_cast<std::size_t>(axis)].Auto; }
  QCheckBox* AxisGrid(int axis) const { return Axes[static_cast<std::size_t>(axis)].Grid; }
  QLineEdit* AxisTitle(int axis) const { return Axes[static_cast<std::size_t>(axis)].Title; }
  QLabel* AxisDataMin(int axis) const { return Axes[static_cast<std::size_t>(axis)].DataMin; }
  QComboBox* LegendPosition() const { return LegendPos; }
  QSpinBox* LegendSymbolWidth() const { return LegendWidth; }
  QCheckBox* LegendFramed() const { return LegendFrame; }
  QCheckBox* LegendVisible() const { return LegendShown; }
  QComboBox* SeriesList() const { return SeriesBox; }
  QTabWidget* SeriesPages() const { return SeriesTabs; }
  QLineEdit* SeriesTitle() const { return SeriesTitleEdit; }
  QComboBox* LineStyle() const { return LineStyleBox; }
  QSpinBox* LineWidth() const { return LineWidthSpin; }
  QCheckBox* LineVisible() const { return LineShown; }
  QComboBox* MarkStyle() const { return MarkStyleBox; }
  QSpinBox* MarkSize() const { return MarkSizeSpin; }
  QCheckBox* MarkVisible() const { return MarkShown; }
  QComboBox* LabelStyle() const { return LabelStyleBox; }
  QCheckBox* LabelVisible() const { return LabelShown; }
  const std::vector<TSeriesLook>& SeriesLooks() const { return Looks; }

 private:
  struct TAxisPage {
    QWidget* Page = nullptr;
    QLineEdit* Min = nullptr;
    QLineEdit* Max = nullptr;
    QLineEdit* Step = nullptr;
    QLabel* DataMin = nullptr;
    QLabel* DataMax = nullptr;
    QCheckBox* Auto = nullptr;
    QCheckBox* Grid = nullptr;
    QLineEdit* Title = nullptr;
    QFont Font;
  };
  QWidget* CreateGeneralPage();
  QWidget* CreateAxisPage(int axis);
  QWidget* CreateLegendPage();
  QWidget* CreateSeriesPage();
  void LoadAxis(int axis, QAbstractAxis* chartAxis, QChart* chart);
  void UnloadAxis(int axis, QAbstractAxis* chartAxis, QChart* chart);
  // Shows series i on the series page, after keeping the shown one's values.
  void ShowSeries(int i);
  void KeepSeries();
  void ShowColor(QToolButton* button, const QColor& color);

  QTabWidget* Tabs = nullptr;
  QCheckBox* DefaultCheck = nullptr;
  QWidget* PageWidgets[5] = {};
  QToolButton* PanelColorBtn = nullptr;
  QToolButton* BackColorBtn = nullptr;
  QCheckBox* View3DCheck = nullptr;
  QSpinBox* Percent3D = nullptr;
  QLineEdit* TitleEdit = nullptr;
  QFont TitleFont;
  std::array<TAxisPage, 2> Axes;
  QComboBox* LegendPos = nullptr;
  QToolButton* LegendColorBtn = nullptr;
  QSpinBox* LegendWidth = nullptr;
  QCheckBox* LegendFrame = nullptr;
  QCheckBox* LegendShown = nullptr;
  QComboBox* SeriesBox = nullptr;
  QLineEdit* SeriesTitleEdit = nullptr;
  QFont LegendFont;
  QTabWidget* SeriesTabs = nullptr;
  QWidget* SeriesPageWidgets[5] = {};
  QComboBox* LineStyleBox = nullptr;
  QToolButton* LineColorBtn = nullptr;
  QSpinBox* LineWidthSpin = nullptr;
  QCheckBox* LineShown = nullptr;
  QComboBox* MarkStyleBox = nullptr;
  QToolButton* MarkColorBtn = nullptr;
  QSpinBox* MarkSizeSpin = nullptr;
  QCheckBox* MarkShown = nullptr;
  QComboBox* FillStyleBox = nullptr;
  QToolButton* FillColorBtn = nullptr;
  QComboBox* StackingBox = nullptr;
  QCheckBox* CircularCheck = nullptr;
  QCheckBox* PatternsCheck = nullptr;
  QSpinBox* RotationSpin = nullptr;
  QComboBox* LabelStyleBox = nullptr;
  QToolButton* LabelColorBtn = nullptr;
  QCheckBox* LabelTransparentCheck = nullptr;
  QCheckBox* LabelArrowsCheck = nullptr;
  QCheckBox* LabelShown = nullptr;
  std::vector<TSeriesLook> Looks;
  std::vector<TSeriesKind> Kinds;
  int Shown = -1;
};

}  // namespace nimb
