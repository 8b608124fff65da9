/*
 * Drives animation through reporting periods with four tool buttons, a speed slider and a timer.
 * "Atrás" and "Adelante" are checkable and kept mutually exclusive by Play; the checked one gives
 * the direction. On each timeout Tick reads the referenced TPeriodState and either emits
 * StepRequested(+1 or -1) or pauses at the last or first period; the frame never changes the
 * period itself. The period state is held by reference and must outlive the frame.
 */
#include "map/Animator.h"

#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QSlider>
#include <QTimer>
#include <QToolButton>

#include "map/Ubrowser.h"

namespace nimb {

namespace {

// The timer's interval before the slider is first moved. The slider's connection is made after its
// initial value is set, so this value is not derived from the slider formula.
constexpr int FIRST_INTERVAL = 500;
constexpr int SPEED_STEPS = 10;

// Icon from the resource path ":/images/<icon>.svg"; the tooltip is read as UTF-8 for its accents,
// and the object name as Latin-1.
QToolButton* NewButton(QWidget* parent, const char* icon, const char* text, const char* name, bool checkable) {
  auto* button = new QToolButton(parent);
  button->setIcon(QIcon(QStringLiteral(":/images/") + QString::fromLatin1(icon) + QStringLiteral(".svg")));
  button->setIconSize(QSize(20, 20));
  button->setToolTip(QString::fromUtf8(text));
  button->setObjectName(QString::fromLatin1(name));
  button->setCheckable(checkable);
  button->setAutoRaise(true);
  return button;
}

}  // namespace

TAnimatorFrame::TAnimatorFrame(const TPeriodState& periods, QWidget* parent)
    : QGroupBox(QStringLiteral("Animación"), parent), Periods(periods) {
  setObjectName(QStringLiteral("Animator"));
  Rewind = NewButton(this, "anim_rewind", "Rebobinar", "AnimRewind", false);
  Back = NewButton(this, "anim_back", "Atrás", "AnimBack", true);
  PauseBtn = NewButton(this, "anim_pause", "Pausa", "AnimPause", false);
  Forward = NewButton(this, "anim_forward", "Adelante", "AnimForward", true);
  Speed = new QSlider(Qt::Horizontal, this);
  Speed->setObjectName(QStringLiteral("AnimSpeed"));
  Speed->setRange(0, SPEED_STEPS);
  Speed->setValue(SPEED_STEPS / 2);
  Speed->setPageStep(1);
  Speed->setTickPosition(QSlider::TicksBelow);
  Speed->setToolTip(QStringLiteral("Velocidad de Animación"));
  Timer = new QTimer(this);
  Timer->setInterval(FIRST_INTERVAL);

  auto* layout = new QGridLayout(this);
  layout->addWidget(Rewind, 0, 0);
  layout->addWidget(Back, 0, 1);
  layout->addWidget(PauseBtn, 0, 2);
  layout->addWidget(Forward, 0, 3);
  layout->addWidget(new QLabel(QStringLiteral("Velocidad de Animación"), this), 1, 0, 1, 4);
  layout->addWidget(Speed, 2, 0, 1, 4);

  // Pausing first keeps the timer from stepping away from the first period right after the rewind.
  connect(Rewind, &QToolButton::clicked, this, [this] {
    Pause();
    emit RewindRequested();
  });
  connect(Back, &QToolButton::clicked, this, [this] { Play(Back); });
  connect(Forward, &QToolButton::clicked, this, [this] { Play(Forward); });
  connect(PauseBtn, &QToolButton::clicked, this, &TAnimatorFrame::Pause);
  connect(Speed, &QSlider::valueChanged, this,
          [this](int position) { Timer->setInterval((SPEED_STEPS - position + 1) * 100); });
  connect(Timer, &QTimer::timeout, this, &TAnimatorFrame::Tick);
  // The frame starts disabled until results are reported loaded.
  UpdateControls(false);
}

void TAnimatorFrame::UpdateControls(bool resultsLoaded) {
  // With one period or none there is nothing to step through.
  const bool on = resultsLoaded && Periods.Count() > 1;
  if (!on) Pause();
  setEnabled(on);
}

void TAnimatorFrame::Pause() {
  Timer->stop();
  Back->setChecked(false);
  Forward->setChecked(false);
}

int TAnimatorFrame::Direction() const {
  // A stopped timer reads as paused, whichever button is checked.
  if (!Timer->isActive()) return 0;
  return Forward->isChecked() ? 1 : Back->isChecked() ? -1 : 0;
}

int TAnimatorFrame::Interval() const { return Timer->interval(); }

void TAnimatorFrame::Play(QToolButton* pressed) {
  // "Atrás" and "Adelante" release each other; pressing either starts the timer.
  QToolButton* other = pressed == Forward ? Back : Forward;
  pressed->setChecked(true);
  other->setChecked(false);
  // QTimer::start restarts a running timer, so the first step comes one full interval after the
  // press.
  Timer->start();
}

void TAnimatorFrame::Tick() {
  if (Forward->isChecked()) {
    // Period is zero-based here: with Count 5, Period 4 is the last one, so the forward run pauses
    // instead of stepping past it.
    if (Periods.Period() + 1 >= Periods.Count())
      Pause();
    else
      emit StepRequested(1);
  } else if (Back->isChecked()) {
    // Going back stops at period 0.
    if (Periods.Period() > 0)
      emit StepRequested(-1);
    else
      Pause();
  } else {
    // A timeout with neither direction checked just stops the timer.
    Pause();
  }
}

}  // namespace nimb
