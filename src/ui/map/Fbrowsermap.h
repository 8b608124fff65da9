// The browser's "Mapa" page: the theme of each object kind, the reporting
// period the map shows (chosen by date and time, stepped with the arrows of
// the elapsed time, or played by the animator) and the animation controls.
#pragma once

#include <QWidget>
#include <array>

#include "map/Ubrowser.h"

class QAbstractSpinBox;
class QComboBox;
class QScrollBar;

namespace nimb {

class TAnimatorFrame;
class TMapForm;
class TProject;

class TMapBrowserPage : public QWidget {
  Q_OBJECT
 public:
  TMapBrowserPage(TProject& project, TMapForm& map, QWidget* parent = nullptr);

  // Theme lists of input variables only, period controls empty and
  // disabled, animation stopped; a theme on a results variable falls back
  // to "Ninguna" and is remembered for when results return.
  void ShowWithoutResults();
  // Theme lists with the results variables and pollutants; remembered
  // themes come back; the first reporting period is shown.
  void ShowWithResults();
  // A new or closed project: no theme is remembered for returning results.
  void ForgetThemes() { Remembered = {}; }

  const TPeriodState& Periods() const { return PeriodState; }
  // The next (+1) or previous (-1) period; false at either end.
  bool Step(int delta);
  // Shows any period.
  void ChoosePeriod(int period);

  QComboBox* Theme(int kind) const { return Themes[kind]; }
  QComboBox* DateBox = nullptr;
  QComboBox* TimeBox = nullptr;
  QScrollBar* DateBar = nullptr;
  QScrollBar* TimeBar = nullptr;
  // "Tiempo desde Inicio": shows the elapsed time; its arrows step.
  QAbstractSpinBox* ElapsedBox = nullptr;
  TAnimatorFrame* Animator = nullptr;

 signals:
  // The map shows another reporting period; result views follow it.
  void PeriodChanged(int period);

 private:
  void FillThemes(bool withResults);
  void DateChosen(int dateIndex);
  void TimeChosen(int timeIndex);
  // Puts the chosen date, time and elapsed time on the controls, recolours
  // the map and tells the result views.
  void PeriodShown();
  void EnablePeriodControls(bool on);

  TProject& Project;
  TMapForm& Map;
  TPeriodState PeriodState;
  std::array<QComboBox*, 3> Themes{};
  std::array<int, 3> Remembered{};
  // The date whose times the time list holds.
  int ListedDate = -1;
};

}  // namespace nimb
