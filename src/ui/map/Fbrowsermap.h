// The browser's "Mapa" page: the theme of each object kind and the
// reporting period the map shows.
#pragma once

#include <QWidget>
#include <array>
#include <vector>

class QComboBox;

namespace nimb {

class TMapForm;
class TProject;

class TMapBrowserPage : public QWidget {
  Q_OBJECT
 public:
  TMapBrowserPage(TProject& project, TMapForm& map, QWidget* parent = nullptr);

  // Theme lists of input variables only, period choices empty and disabled;
  // a theme on a results variable falls back to "Ninguna" and is
  // remembered for when results return.
  void ShowWithoutResults();
  // Theme lists with the results variables and pollutants; remembered
  // themes come back; the first reporting period is shown.
  void ShowWithResults();

  QComboBox* Theme(int kind) const { return Themes[kind]; }
  QComboBox* DateBox = nullptr;
  QComboBox* TimeBox = nullptr;
  QComboBox* ElapsedBox = nullptr;

 private:
  void FillThemes(bool withResults);
  void DateChosen(int dateIndex);
  void PeriodChosen(int period);

  TProject& Project;
  TMapForm& Map;
  std::array<QComboBox*, 3> Themes{};
  std::array<int, 3> Remembered{};
  std::vector<int> TimePeriods;  // the period of every entry of the time list
};

}  // namespace nimb
