/*
 * The browser's map page: three theme lists that set each kind's view variable on the map, and a
 * period group whose date and time lists, their scroll bars, the elapsed-time arrows and the
 * animator all move one shared TPeriodState. Every period change ends in PeriodShown, which writes
 * the state back onto the controls with the scroll bars' signals blocked, recolours the map
 * through SetPeriod and emits PeriodChanged. ShowWithoutResults and ShowWithResults rebuild the
 * theme lists and the period controls. ResultsAvailable guards each period handler, so nothing
 * moves while no results are loaded.
 */
#include "map/Fbrowsermap.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <functional>

#include "map/Animator.h"
#include "map/Fmap.h"
#include "model/Uglobals.h"
#include "model/Uproject.h"
#include "results/Uoutput.h"
#include "results/Uviewvars.h"

namespace nimb {

namespace {

// Captions for kinds 0, 1 and 2, indexed by the same kind number as Themes, Remembered and the
// map's ViewVar.
const char* const kKindCaptions[3] = {"Subcuencas", "Nudos", "Líneas"};

// The elapsed time of the period shown, with arrows that step to the next
// or previous period; the box itself has no value of its own to change.
class TElapsedTimeBox : public QAbstractSpinBox {
 public:
  explicit TElapsedTimeBox(QWidget* parent) : QAbstractSpinBox(parent) {
    setObjectName(QStringLiteral("ElapsedTime"));
    lineEdit()->setReadOnly(true);
    setAlignment(Qt::AlignRight);
  }
  std::function<void(int)> OnStep;
  void SetText(const QString& text) { lineEdit()->setText(text); }
  // Any positive count steps one period forward and any negative count one back, so a multi-step
  // request still moves one period; OnStep decides whether that period exists.
  void stepBy(int steps) override {
    if (OnStep && steps != 0) OnStep(steps > 0 ? 1 : -1);
  }

 protected:
  // Both arrows stay enabled whenever the box is, because the box has no value range; reaching the
  // first or last period is left to the step handler.
  StepEnabled stepEnabled() const override { return isEnabled() ? StepUpEnabled | StepDownEnabled : StepNone; }
};

// A range of 0..0 leaves the bar without movement until ShowWithResults or PeriodShown set it to
// the count of dates or times.
QScrollBar* NewBar(QWidget* parent, const char* name) {
  auto* bar = new QScrollBar(Qt::Horizontal, parent);
  bar->setObjectName(QString::fromLatin1(name));
  bar->setRange(0, 0);
  bar->setPageStep(1);
  return bar;
}

}  // namespace

TMapBrowserPage::TMapBrowserPage(TProject& project, TMapForm& map, QWidget* parent)
    : QWidget(parent), Project(project), Map(map) {
  auto* themes = new QGroupBox(QStringLiteral("Temas"), this);
  auto* themeForm = new QFormLayout(themes);
  for (int kind = 0; kind < 3; ++kind) {
    Themes[kind] = new QComboBox(themes);
    themeForm->addRow(QString::fromUtf8(kKindCaptions[kind]), Themes[kind]);
    // The item data holds the view-variable number, which can differ from the row because unnamed
    // variables are skipped when the list is filled.
    connect(Themes[kind], &QComboBox::activated, this, [this, kind](int row) {
      Map.SetViewVariable(kind, Themes[kind]->itemData(row).toInt());
    });
  }

  auto* time = new QGroupBox(QStringLiteral("Periodo"), this);
  auto* timeForm = new QVBoxLayout(time);
  DateBox = new QComboBox(time);
  DateBox->setObjectName(QStringLiteral("DateList"));
  TimeBox = new QComboBox(time);
  TimeBox->setObjectName(QStringLiteral("TimeList"));
  DateBar = NewBar(time, "DateBar");
  TimeBar = NewBar(time, "TimeBar");
  auto* elapsed = new TElapsedTimeBox(time);
  elapsed->OnStep = [this](int delta) { Step(delta); };
  ElapsedBox = elapsed;
  for (QComboBox* box : {DateBox, TimeBox}) box->setMinimumContentsLength(10);
  timeForm->addWidget(new QLabel(QStringLiteral("Fecha"), time));
  timeForm->addWidget(DateBox);
  timeForm->addWidget(DateBar);
  timeForm->addWidget(new QLabel(QStringLiteral("Hora"), time));
  timeForm->addWidget(TimeBox);
  timeForm->addWidget(TimeBar);
  timeForm->addWidget(new QLabel(QStringLiteral("Tiempo desde Inicio"), time));
  timeForm->addWidget(ElapsedBox);
  connect(DateBox, &QComboBox::activated, this, &TMapBrowserPage::DateChosen);
  // List and bar share one handler; DateChosen ignores the index that is already current, so the
  // bar's echo after a list choice does nothing.
  connect(DateBar, &QScrollBar::valueChanged, this, &TMapBrowserPage::DateChosen);
  connect(TimeBox, &QComboBox::activated, this, &TMapBrowserPage::TimeChosen);
  connect(TimeBar, &QScrollBar::valueChanged, this, &TMapBrowserPage::TimeChosen);

  // The animator is given the same PeriodState; its steps and rewinds come back here so they pass
  // through PeriodShown like any other choice.
  Animator = new TAnimatorFrame(PeriodState, this);
  connect(Animator, &TAnimatorFrame::StepRequested, this, &TMapBrowserPage::Step);
  connect(Animator, &TAnimatorFrame::RewindRequested, this, [this] {
    if (!ResultsAvailable) return;
    PeriodState.ChooseDate(0);
    PeriodShown();
  });

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(themes);
  layout->addWidget(time);
  layout->addWidget(Animator);
  layout->addStretch(1);
  // The page starts with input themes only and every period control empty and disabled.
  ShowWithoutResults();
}

void TMapBrowserPage::FillThemes(bool withResults) {
  for (int kind = 0; kind < 3; ++kind) {
    QComboBox* box = Themes[kind];
    int current = Map.Themes().ViewVar[kind];
    // Without results, an output-variable theme is saved in Remembered and replaced by 0. With
    // results, a kind showing 0 gets the remembered one back, or 0 if none was saved. Example: a
    // node theme on output variable 12 becomes 0 and Remembered[1] = 12; when results return, 12
    // comes back.
    if (!withResults && IsOutputVar(kind, current)) {
      Remembered[kind] = current;
      current = 0;
    } else if (withResults && current == 0) {
      current = Remembered[kind];
    }
    box->clear();
    int first = FirstOutputVar(kind);
    // With results the list runs through the last view-variable row plus one entry per pollutant.
    // For example, 10 rows and 3 pollutants give last = 11. Without results it stops just before
    // the first output variable.
    int last = withResults ? ViewVarRows(kind) - 2 + Project.Lists[ocPollutant].Count() : first - 1;
    int row = 0;
    for (int v = 0; v <= last; ++v) {
      std::string name = ViewVarName(Project, kind, v);
      if (name.empty()) continue;
      box->addItem(QString::fromStdString(name), v);
      // If the current variable is not listed, row stays 0 and the first listed variable is
      // chosen.
      if (v == current) row = box->count() - 1;
    }
    int chosen = box->itemData(row).toInt();
    box->setCurrentIndex(row);
    // The map is told only when the choice differs, so an unchanged theme is not recoloured and
    // redrawn.
    if (chosen != Map.Themes().ViewVar[kind]) Map.SetViewVariable(kind, chosen);
  }
}

void TMapBrowserPage::EnablePeriodControls(bool on) {
  // All controls are switched first; DateBar is then set again on its own.
  for (QWidget* w : std::initializer_list<QWidget*>{DateBox, TimeBox, DateBar, TimeBar, ElapsedBox}) w->setEnabled(on);
  // One date or one time leaves nothing to scroll to.
  DateBar->setEnabled(on && PeriodState.Dates().size() > 1);
}

void TMapBrowserPage::ShowWithoutResults() {
  FillThemes(false);
  PeriodState.Clear();
  // -1 matches no date index, so the next PeriodShown rebuilds the time list.
  ListedDate = -1;
  {
    // Blocking the bars keeps setRange from emitting valueChanged into DateChosen and TimeChosen
    // during the reset.
    const QSignalBlocker blockDates(DateBar), blockTimes(TimeBar);
    DateBox->clear();
    TimeBox->clear();
    DateBar->setRange(0, 0);
    TimeBar->setRange(0, 0);
    static_cast<TElapsedTimeBox*>(ElapsedBox)->SetText(QString());
  }
  EnablePeriodControls(false);
  Animator->UpdateControls(false);
}

void TMapBrowserPage::ShowWithResults() {
  if (!ResultsAvailable) {
    ShowWithoutResults();
    return;
  }
  FillThemes(true);
  // The dates and periods come from the results file header. ListedDate is reset below so
  // PeriodShown fills the time list for the first date.
  PeriodState.Load(ResultsFile().Header());
  ListedDate = -1;
  {
    const QSignalBlocker blockDates(DateBar);
    DateBox->clear();
    for (int d = 0; d < static_cast<int>(PeriodState.Dates().size()); ++d)
      DateBox->addItem(QString::fromStdString(PeriodState.DateText(d)));
    // std::max keeps the range at 0..0 when there are no dates, instead of 0..-1.
    DateBar->setRange(0, std::max(0, DateBox->count() - 1));
  }
  EnablePeriodControls(true);
  PeriodShown();
  Animator->UpdateControls(true);
}

void TMapBrowserPage::DateChosen(int dateIndex) {
  // Returning on the current index stops the echo of the other control and avoids a needless
  // recolour.
  if (!ResultsAvailable || dateIndex == PeriodState.DateIndex()) return;
  PeriodState.ChooseDate(dateIndex);
  PeriodShown();
}

void TMapBrowserPage::TimeChosen(int timeIndex) {
  if (!ResultsAvailable || timeIndex == PeriodState.TimeIndex()) return;
  PeriodState.ChooseTime(timeIndex);
  PeriodShown();
}

bool TMapBrowserPage::Step(int delta) {
  if (!ResultsAvailable) return false;
  // Any positive delta steps forward; zero and negative step backward.
  const bool moved = delta > 0 ? PeriodState.StepForward() : PeriodState.StepBackward();
  // At either end the state does not move, so nothing is redrawn or emitted.
  if (moved) PeriodShown();
  return moved;
}

void TMapBrowserPage::ChoosePeriod(int period) {
  if (!ResultsAvailable || period == PeriodState.Period()) return;
  PeriodState.ChoosePeriod(period);
  PeriodShown();
}

void TMapBrowserPage::PeriodShown() {
  {
    // The blockers stop setValue from re-entering DateChosen and TimeChosen while the controls are
    // being synchronised.
    const QSignalBlocker blockDates(DateBar), blockTimes(TimeBar);
    DateBox->setCurrentIndex(PeriodState.DateIndex());
    DateBar->setValue(PeriodState.DateIndex());
    // The time list is rebuilt only when the date changes, so stepping between times of one date
    // only moves the current index.
    if (ListedDate != PeriodState.DateIndex()) {
      ListedDate = PeriodState.DateIndex();
      TimeBox->clear();
      for (int period : PeriodState.TimePeriods()) TimeBox->addItem(QString::fromStdString(PeriodState.TimeText(period)));
      TimeBar->setRange(0, std::max(0, TimeBox->count() - 1));
    }
    TimeBox->setCurrentIndex(PeriodState.TimeIndex());
    TimeBar->setValue(PeriodState.TimeIndex());
    static_cast<TElapsedTimeBox*>(ElapsedBox)->SetText(QString::fromStdString(PeriodState.ElapsedText()));
  }
  // The map recolours before PeriodChanged is emitted, so listeners see the map already on the new
  // period.
  Map.SetPeriod(PeriodState.Period());
  emit PeriodChanged(PeriodState.Period());
}

}  // namespace nimb
