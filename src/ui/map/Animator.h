// The animation controls of the browser's "Mapa" page: rewind, play
// backwards, pause and play forwards through the reporting periods at a
// chosen speed. The frame only decides when to step; the page steps.
#pragma once

#include <QGroupBox>

class QSlider;
class QTimer;
class QToolButton;

namespace nimb {

class TPeriodState;

class TAnimatorFrame : public QGroupBox {
  Q_OBJECT
 public:
  TAnimatorFrame(const TPeriodState& periods, QWidget* parent = nullptr);

  // Enables the controls while results with more than one period are
  // loaded; otherwise disables them and pauses.
  void UpdateControls(bool resultsLoaded);
  // Stops the timer and releases "Atrás" and "Adelante".
  void Pause();
  // +1 playing forwards, -1 backwards, 0 paused.
  int Direction() const;
  // Milliseconds between two steps.
  int Interval() const;

  QToolButton* RewindButton() const { return Rewind; }
  QToolButton* BackButton() const { return Back; }
  QToolButton* PauseButton() const { return PauseBtn; }
  QToolButton* ForwardButton() const { return Forward; }
  QSlider* SpeedBar() const { return Speed; }

 signals:
  // Show the next (+1) or previous (-1) period.
  void StepRequested(int delta);
  // Show the first period.
  void RewindRequested();

 private:
  void Play(QToolButton* pressed);
  void Tick();

  const TPeriodState& Periods;
  QToolButton* Rewind = nullptr;
  QToolButton* Back = nullptr;
  QToolButton* PauseBtn = nullptr;
  QToolButton* Forward = nullptr;
  QSlider* Speed = nullptr;
  QTimer* Timer = nullptr;
};

}  // namespace nimb
