/*
 * Builds the modal run window as two stacked pages, progress and results, and drives one engine
 * run from it. The first show queues Execute through a zero-delay timer, so the window paints
 * before the engine takes over. Execute switches to the temporary folder and feeds the observer's
 * status and progress callbacks into the labels. Afterwards it restores the folder and the main
 * window's title, and ShowOutcome fills the results page. Running makes Esc and close requests
 * stop nothing by themselves; the stop button and Esc only set the global RunState.
 */
#include "simulation/Fsimul.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "model/Uglobals.h"
#include "resources/Uresources.h"
#include "results/Uoutput.h"

namespace nimb {

namespace {
// A sunken, centred readout box for the simulated days and hours; the 60-pixel minimum keeps it
// from shrinking to the width of "0".
QLabel* Panel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  label->setAlignment(Qt::AlignCenter);
  label->setMinimumWidth(60);
  return label;
}
}  // namespace

// Readout is built once from the project's simulation duration, which fixes both the percentages
// and whether the run counts as a long run.
TSimulationForm::TSimulationForm(const TProject& project, const TEngineApi& engine, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      Project(project),
      Engine(engine),
      Readout(SimulationDuration(project)) {
  InitUiResources();
  setWindowTitle(QStringLiteral("Simulación"));
  setModal(true);
  Pages = new QStackedWidget(this);

  auto* progressPage = new QWidget(Pages);
  ProgressLabel = new QLabel(QStringLiteral("Progreso"), progressPage);
  PcntValueLabel = new QLabel(progressPage);
  ProgressBar1 = new QProgressBar(progressPage);
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setValue(0);
  ProgressBar1->setTextVisible(false);
  DaysPanel = Panel(QStringLiteral("0"), progressPage);
  HoursPanel = Panel(QStringLiteral("00:00"), progressPage);
  HoursCaption = new QLabel(QStringLiteral("HH:mm"), progressPage);
  StopBtn = new QPushButton(QStringLiteral("Parar"), progressPage);
  MinimizeBtn = new QPushButton(QStringLiteral("Minimizar"), progressPage);
  auto* percentRow = new QHBoxLayout;
  percentRow->addWidget(new QLabel(QStringLiteral("Porcentaje Completado:"), progressPage));
  percentRow->addWidget(PcntValueLabel);
  percentRow->addStretch();
  auto* timeRow = new QHBoxLayout;
  timeRow->addWidget(new QLabel(QStringLiteral("Tiempo Simulado:"), progressPage));
  timeRow->addWidget(new QLabel(QStringLiteral("Días"), progressPage));
  timeRow->addWidget(DaysPanel);
  timeRow->addWidget(HoursCaption);
  timeRow->addWidget(HoursPanel);
  timeRow->addStretch();
  auto* buttonRow = new QHBoxLayout;
  buttonRow->addStretch();
  buttonRow->addWidget(StopBtn);
  buttonRow->addWidget(MinimizeBtn);
  auto* progressLayout = new QVBoxLayout(progressPage);
  progressLayout->addWidget(ProgressLabel);
  progressLayout->addLayout(percentRow);
  progressLayout->addWidget(ProgressBar1);
  progressLayout->addLayout(timeRow);
  progressLayout->addLayout(buttonRow);

  auto* resultsPage = new QWidget(Pages);
  StatusLabel = new QLabel(resultsPage);
  StatusLabel->setWordWrap(true);
  Image1 = new QLabel(resultsPage);
  // Both outcome pictures are built up front and hidden below; ShowOutcome shows exactly one of
  // them.
  Image1->setPixmap(QIcon(QStringLiteral(":/images/run_ok.svg")).pixmap(48, 48));
  Image2 = new QLabel(resultsPage);
  Image2->setPixmap(QIcon(QStringLiteral(":/images/run_failed.svg")).pixmap(48, 48));
  ErrorBox = new QGroupBox(resultsPage);
  auto* errors = new QGridLayout(ErrorBox);
  // Three rows, one per kind of continuity error; ShowOutcome packs nonzero errors from the top,
  // so lower rows may stay blank.
  for (int k = 0; k < 3; ++k) {
    ErrNames[k] = new QLabel(ErrorBox);
    ErrValues[k] = new QLabel(ErrorBox);
    ErrValues[k]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    errors->addWidget(ErrNames[k], k, 0);
    errors->addWidget(ErrValues[k], k, 1);
  }
  OKBtn = new QPushButton(QStringLiteral("Aceptar"), resultsPage);
  OKBtn->setDefault(true);
  auto* outcomeRow = new QHBoxLayout;
  outcomeRow->addWidget(Image1);
  outcomeRow->addWidget(Image2);
  outcomeRow->addWidget(StatusLabel, 1);
  auto* okRow = new QHBoxLayout;
  okRow->addStretch();
  okRow->addWidget(OKBtn);
  auto* resultsLayout = new QVBoxLayout(resultsPage);
  resultsLayout->addLayout(outcomeRow);
  resultsLayout->addWidget(ErrorBox);
  resultsLayout->addLayout(okRow);

  Pages->addWidget(progressPage);
  Pages->addWidget(resultsPage);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Pages);

  // A new window starts with an empty, hidden error box and no picture.
  ErrorBox->hide();
  Image1->hide();
  Image2->hide();
  Pages->setCurrentIndex(0);

  // Stop only sets the global RunState; this window does not end the run itself.
  connect(StopBtn, &QPushButton::clicked, this, [] { RunState = runStopRequested; });
  connect(MinimizeBtn, &QPushButton::clicked, this, [] {
    // Minimises every visible top-level window, this one and the main window included.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isWindow() && w->isVisible()) w->showMinimized();
  });
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  setMinimumWidth(360);
}

void TSimulationForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A later show, for example after being restored from minimised, must not start a second run.
  if (Started) return;
  Started = true;
  // The zero delay lets the show event finish and the window appear before Execute blocks inside
  // the engine.
  QTimer::singleShot(0, this, &TSimulationForm::Execute);
}

void TSimulationForm::keyPressEvent(QKeyEvent* event) {
  // Esc stops a run; it never closes the window while the engine works.
  if (event->key() == Qt::Key_Escape) {
    // Once the run is over, Esc behaves like the OK button.
    if (Running) RunState = runStopRequested;
    else accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TSimulationForm::closeEvent(QCloseEvent* event) {
  // Every close request is refused while the engine works, so the window cannot disappear under
  // the callbacks that still use it.
  if (Running) event->ignore();
  else QDialog::closeEvent(event);
}

void TSimulationForm::UpdateProgress(double elapsed) {
  // The bar, the percent label and the main title change only when Readout.Update returns true;
  // days and hours are refreshed on every call.
  if (Readout.Update(elapsed)) {
    ProgressBar1->setValue(Readout.Percent());
    QString text = QString::number(Readout.Percent()) + QStringLiteral("%");
    PcntValueLabel->setText(text);
    // At 42 percent, the main title reads "NIMB 5 vE - 42% completado"; Execute puts the saved
    // title back afterwards.
    if (QWidget* main = parentWidget()) main->window()->setWindowTitle(QStringLiteral("NIMB 5 vE - ") + text + QStringLiteral(" completado"));
  }
  DaysPanel->setText(QString::fromStdString(Readout.Days()));
  // Long runs show days only; Execute cleared the hours panel and greyed out its caption.
  if (!Readout.LongRun()) HoursPanel->setText(QString::fromStdString(Readout.Hours()));
}

void TSimulationForm::Execute() {
  // Execute can also be called directly, so Started is set here too; a later show then queues no
  // second run.
  Started = true;
  Running = true;
  QString savedDir = QDir::currentPath();
  QWidget* main = parentWidget() ? parentWidget()->window() : nullptr;
  if (main) SavedTitle = main->windowTitle();
  // The engine runs with the temporary folder as the current one; the previous folder is saved
  // above and restored once the run returns.
  QDir::setCurrent(QString::fromStdString(TempFolder));
  if (Readout.LongRun()) {
    HoursCaption->setEnabled(false);
    DaysPanel->setText(QStringLiteral("0"));
    HoursPanel->clear();
  }
  // Forces the long-run changes to paint now, before RunSimulation holds the thread.
  repaint();

  TRunObserver observer;
  observer.Status = [this](const std::string& text) {
    ProgressLabel->setText(QString::fromStdString(text));
    // Processing events here makes each status line appear immediately and lets the Stop and
    // Minimise buttons respond during the run.
    QApplication::processEvents();
  };
  observer.Progress = [this](double elapsed) { UpdateProgress(elapsed); };
  observer.ProcessEvents = [] { QApplication::processEvents(); };
  // RunSimulation returns only when the run is over; until then the window stays live only through
  // the observer's event processing.
  TRunSummary run = RunSimulation(Engine, Project, observer);

  if (main) main->setWindowTitle(SavedTitle);
  QDir::setCurrent(savedDir);
  Running = false;
  // ShowOutcome reads the global RunState, so it must come after CheckRunOutcome.
  CheckRunOutcome();
  ShowOutcome(run);
}

void TSimulationForm::ShowOutcome(const TRunSummary& run) {
  StatusLabel->setText(QString::fromStdString(RunOutcomeText(RunState, run.Stopped)));
  if (RunState == runOk) {
    // A stopped run's partial results are readable, but it is no success.
    (run.Stopped ? Image2 : Image1)->show();
    const TContinuityErrors& errors = run.Errors;
    ErrorBox->setTitle(QStringLiteral("Error de continuidad"));
    const std::pair<const char*, float> rows[] = {{"Escorrentía superficial:", errors.Runoff},
                                                  {"Cálculo hidráulico:", errors.Routing},
                                                  {"Cálculo de calidad:", errors.Quality}};
    int row = 0;
    for (auto [name, value] : rows) {
      // Zero errors are skipped and rows stay packed. With runoff 0, routing 0.5 and quality 0,
      // only row 0 is filled, with "Cálculo hidráulico:".
      if (value == 0.0f) continue;
      ErrNames[row]->setText(QString::fromUtf8(name));
      ErrValues[row]->setText(QString::fromStdString(FormatContinuityError(value)));
      ++row;
    }
    ErrorBox->show();
  } else {
    // Any other state gets the failure picture, and the error box stays hidden.
    Image2->show();
  }
  // The results page replaces the progress page; from now on Running is false, so Esc and close
  // work normally.
  Pages->setCurrentIndex(1);
  OKBtn->setFocus();
}

}  // namespace nimb
