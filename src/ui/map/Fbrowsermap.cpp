#include "map/Fbrowsermap.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QVBoxLayout>

#include "map/Fmap.h"
#include "model/Udates.h"
#include "model/Uglobals.h"
#include "model/Uproject.h"
#include "results/Uoutput.h"
#include "results/Uperiods.h"
#include "results/Uviewvars.h"

namespace nimb {

namespace {
const char* const kKindCaptions[3] = {"Subcuencas", "Nudos", "Líneas"};

// "d hh:mm" of an elapsed time in days, as the time-since-start list shows it.
QString ElapsedText(double days) {
  long long minutes = std::llround(days * 1440.0);
  return QStringLiteral("%1 %2:%3")
      .arg(minutes / 1440)
      .arg(minutes / 60 % 24, 2, 10, QChar('0'))
      .arg(minutes % 60, 2, 10, QChar('0'));
}
}  // namespace

TMapBrowserPage::TMapBrowserPage(TProject& project, TMapForm& map, QWidget* parent)
    : QWidget(parent), Project(project), Map(map) {
  auto* themes = new QGroupBox(QStringLiteral("Temas"), this);
  auto* themeForm = new QFormLayout(themes);
  for (int kind = 0; kind < 3; ++kind) {
    Themes[kind] = new QComboBox(themes);
    themeForm->addRow(QString::fromUtf8(kKindCaptions[kind]), Themes[kind]);
    connect(Themes[kind], &QComboBox::activated, this, [this, kind](int row) {
      Map.SetViewVariable(kind, Themes[kind]->itemData(row).toInt());
    });
  }
  auto* time = new QGroupBox(QStringLiteral("Periodo"), this);
  auto* timeForm = new QFormLayout(time);
  DateBox = new QComboBox(time);
  TimeBox = new QComboBox(time);
  ElapsedBox = new QComboBox(time);
  for (QComboBox* box : {DateBox, TimeBox, ElapsedBox}) box->setMinimumContentsLength(10);
  timeForm->addRow(QStringLiteral("Fecha"), DateBox);
  timeForm->addRow(QStringLiteral("Hora"), TimeBox);
  timeForm->addRow(QStringLiteral("Tiempo desde Inicio"), ElapsedBox);
  connect(DateBox, &QComboBox::activated, this, &TMapBrowserPage::DateChosen);
  connect(TimeBox, &QComboBox::activated, this, [this](int row) {
    if (row >= 0 && row < static_cast<int>(TimePeriods.size())) PeriodChosen(TimePeriods[row]);
  });
  connect(ElapsedBox, &QComboBox::activated, this, &TMapBrowserPage::PeriodChosen);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(themes);
  layout->addWidget(time);
  layout->addStretch(1);
  ShowWithoutResults();
}

void TMapBrowserPage::FillThemes(bool withResults) {
  for (int kind = 0; kind < 3; ++kind) {
    QComboBox* box = Themes[kind];
    int current = Map.Themes().ViewVar[kind];
    if (!withResults && IsOutputVar(kind, current)) {
      Remembered[kind] = current;
      current = 0;
    } else if (withResults && current == 0) {
      current = Remembered[kind];
    }
    box->clear();
    int first = FirstOutputVar(kind);
    int last = withResults ? ViewVarRows(kind) - 2 + Project.Lists[ocPollutant].Count() : first - 1;
    int row = 0;
    for (int v = 0; v <= last; ++v) {
      std::string name = ViewVarName(Project, kind, v);
      if (name.empty()) continue;
      box->addItem(QString::fromStdString(name), v);
      if (v == current) row = box->count() - 1;
    }
    int chosen = box->itemData(row).toInt();
    box->setCurrentIndex(row);
    if (chosen != Map.Themes().ViewVar[kind]) Map.SetViewVariable(kind, chosen);
  }
}

void TMapBrowserPage::ShowWithoutResults() {
  FillThemes(false);
  for (QComboBox* box : {DateBox, TimeBox, ElapsedBox}) {
    box->clear();
    box->setEnabled(false);
  }
  TimePeriods.clear();
}

void TMapBrowserPage::ShowWithResults() {
  if (!ResultsAvailable) {
    ShowWithoutResults();
    return;
  }
  FillThemes(true);
  const TResultsHeader& h = ResultsFile().Header();
  DateBox->clear();
  for (TDateTime date : ResultDates(h)) DateBox->addItem(QString::fromStdString(DateToStr(date)));
  ElapsedBox->clear();
  for (int k = 0; k < h.Nperiods; ++k) ElapsedBox->addItem(ElapsedText(h.ElapsedTime(k)));
  for (QComboBox* box : {DateBox, TimeBox, ElapsedBox}) box->setEnabled(true);
  DateBox->setCurrentIndex(0);
  DateChosen(0);
}

void TMapBrowserPage::DateChosen(int dateIndex) {
  const TResultsHeader& h = ResultsFile().Header();
  TimePeriods = PeriodsOfDate(h, dateIndex);
  TimeBox->clear();
  for (int k : TimePeriods) TimeBox->addItem(QString::fromStdString(TimeToStr(h.PeriodTime(k))));
  if (!TimePeriods.empty()) {
    TimeBox->setCurrentIndex(0);
    PeriodChosen(TimePeriods.front());
  }
}

void TMapBrowserPage::PeriodChosen(int period) {
  if (!ResultsAvailable || period < 0 || period >= ResultsFile().Header().Nperiods) return;
  ElapsedBox->setCurrentIndex(period);
  Map.SetPeriod(period);
}

}  // namespace nimb
