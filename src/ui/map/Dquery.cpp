/*
 * Runs map queries through RunValueQuery and RunInflowQuery, which record in Saved what they
 * change; EndQuery passes Saved back to nimb::EndQuery to restore it. While a query is on, the
 * browser's three theme lists are disabled. When the window is shown with no query on, it records
 * the map's display flags so that ending the query restores them. The variable list is rebuilt
 * from the browser's theme lists when the window is shown, when it is activated and when the kind
 * changes.
 */
#include "map/Dquery.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "map/Fbrowsermap.h"
#include "map/Fmap.h"
#include "model/Umessages.h"
#include "model/Uproject.h"
#include "model/Uutils.h"

namespace nimb {

TQueryForm::TQueryForm(TProject& project, TMapForm& map, TMapBrowserPage& browser, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint), Project(project), Map(map), Browser(browser) {
  setWindowTitle(QStringLiteral("Consulta"));
  Kind = new QComboBox(this);
  for (const char* name : {"Cuencas", "Nudos", "Líneas", "Aportes caudal en nudos"})
    Kind->addItem(QString::fromUtf8(name));
  Variable = new QComboBox(this);
  Relation = new QComboBox(this);
  for (const char* name : {"Inferior a", "Igual a", "Superior a"}) Relation->addItem(QString::fromUtf8(name));
  Value = new QLineEdit(this);
  Value->setObjectName(QStringLiteral("ValueField"));
  Result = new QLabel(this);
  Result->setStyleSheet(QStringLiteral("color: red"));
  auto* start = new QPushButton(QStringLiteral("&Iniciar"), this);
  start->setDefault(true);
  connect(start, &QPushButton::clicked, this, &TQueryForm::RunQuery);
  connect(Value, &QLineEdit::returnPressed, this, &TQueryForm::RunQuery);
  // A kind change picks the first variable; inflow queries take no threshold, so the relation and
  // value widgets are hidden.
  connect(Kind, &QComboBox::currentIndexChanged, this, [this] {
    RebuildVariables(true);
    const bool values = Kind->currentIndex() != qkInflows;
    Relation->setVisible(values);
    Value->setVisible(values);
  });

  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel(QStringLiteral("Buscar"), this), 0, 0);
  grid->addWidget(Kind, 0, 1, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("Con"), this), 1, 0);
  grid->addWidget(Variable, 1, 1, 1, 2);
  grid->addWidget(Relation, 2, 1);
  grid->addWidget(Value, 2, 2);
  grid->addWidget(start, 3, 2);
  grid->addWidget(Result, 3, 0, 1, 2);
  RebuildVariables(true);
  resize(340, 150);
}

void TQueryForm::RebuildVariables(bool kindChanged) {
  const int kind = Kind->currentIndex();
  // Otherwise the current row is kept while the new list still has it: row 3 stays when the list
  // has 5 entries, but becomes row 0 when it has 2.
  const int previous = kindChanged ? 0 : Variable->currentIndex();
  Variable->clear();
  if (kind == qkInflows) {
    for (const char* name : {"Aporte Directo", "Aporte Aguas Residuales", "APorte RDII", "Aporte Agua Subterránea"})
      Variable->addItem(QString::fromUtf8(name), static_cast<int>(Variable->count()));
  } else {
    // The browser's theme list without its first entry, "Ninguna".
    const QComboBox* themes = Browser.Theme(kind);
    // Row 1 of the theme list becomes row 0 here, and its item data is copied; RunValueQuery
    // receives that data through currentData().
    for (int row = 1; row < themes->count(); ++row) Variable->addItem(themes->itemText(row), themes->itemData(row));
  }
  Variable->setCurrentIndex(previous < Variable->count() ? previous : 0);
}

void TQueryForm::RunQuery() {
  const int kind = Kind->currentIndex();
  // An empty variable list leaves nothing to query.
  if (Variable->currentIndex() < 0) return;
  double threshold = 0.0;
  // Only value queries parse a threshold, from the trimmed text; the error message quotes the text
  // as typed.
  if (kind != qkInflows && !TextToExtended(Value->text().trimmed().toStdString(), threshold)) {
    ShowErrorMessage("'" + Value->text().toStdString() + "' no es un número válido.");
    Value->setFocus();
    return;
  }
  TMapThemes& themes = Map.Themes();
  TMapOptions& options = Map.Map().Options;
  int count = 0;
  if (kind == qkInflows) {
    // Saved is passed so that the query can record what ending it must restore.
    count = RunInflowQuery(Project, themes, Saved, Variable->currentIndex());
    options.ShowNodes = true;
  } else {
    TQueryTest test;
    test.Relation = Relation->currentIndex();
    test.Value = static_cast<float>(threshold);
    count = RunValueQuery(Project, themes, Saved, kind, Variable->currentData().toInt(), test);
    // The kind queried is shown.
    (kind == qkSubcatchments ? options.ShowSubcatchs : kind == qkNodes ? options.ShowNodes : options.ShowLinks) = true;
  }
  // The lists are locked after every run, so the browser's themes cannot change while marks are
  // shown.
  LockThemes(true);
  Result->setText(QString::number(count) + QStringLiteral(" elementos encontrados"));
  Map.RedrawMap();
}

void TQueryForm::PeriodShown() {
  // The count is redone only while a query is on; otherwise the last text stays.
  if (Map.Themes().QueryOn)
    Result->setText(QString::number(QueryCount(Project, Map.Themes())) + QStringLiteral(" elementos encontrados"));
}

void TQueryForm::LockThemes(bool locked) {
  // The three value kinds, which are the first three entries of the kind box, each have a theme
  // list in the browser.
  for (int kind = 0; kind < 3; ++kind) {
    QComboBox* box = Browser.Theme(kind);
    box->setEnabled(!locked);
    if (locked) continue;
    // The lists show the themes brought back.
    const QSignalBlocker block(box);
    // The theme in force is found by item data; if it is not in the list, row 0 is chosen.
    const int row = box->findData(Map.Themes().ViewVar[kind]);
    box->setCurrentIndex(row >= 0 ? row : 0);
  }
}

void TQueryForm::EndQuery() {
  Result->clear();
  // A new project may already have reset the themes: nothing to bring back then.
  const bool on = Map.Themes().QueryOn;
  if (on) {
    // The qualified name calls the free function, not this member.
    nimb::EndQuery(Project, Map.Themes(), Saved);
    TMapOptions& options = Map.Map().Options;
    options.ShowSubcatchs = ShowSubcatchs;
    options.ShowNodes = ShowNodes;
    options.ShowLinks = ShowLinks;
  }
  // Saved is cleared even when no query was on, so a later EndQuery has nothing to restore.
  Saved = {};
  LockThemes(false);
  // Redrawn only when something was restored.
  if (on) Map.RedrawMap();
}

void TQueryForm::done(int result) {
  // done() is reached by accept, reject and close alike, so every way of hiding the window ends
  // the query first.
  EndQuery();
  QDialog::done(result);
}

void TQueryForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  const TMapOptions& options = Map.Map().Options;
  // Recorded only when no query is on, so showing the window again during a query does not replace
  // the flags from before the query with the ones the query forced on.
  if (!Map.Themes().QueryOn) {
    ShowSubcatchs = options.ShowSubcatchs;
    ShowNodes = options.ShowNodes;
    ShowLinks = options.ShowLinks;
  }
  RebuildVariables(false);
}

void TQueryForm::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  // Results may have come or gone since the list was made.
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && Kind->currentIndex() != qkInflows)
    RebuildVariables(false);
}

}  // namespace nimb
