/*
 * Runs the treatment dialog: a two-column table of pollutants and their expressions, above a
 * read-only note on how expressions are written. LoadData fills the table from the project's
 * pollutant list and a list of expressions, and Expressions reads the second column back in row
 * order. A Loading flag stops the fill from counting as an edit, so Modified reports only edits
 * made after LoadData.
 */
#include "dialogs/Dtreat.h"

#include <algorithm>

#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QVBoxLayout>

#include "dialogs/Udataform.h"
#include "model/Uproject.h"

namespace nimb {

namespace {
// The note's lines, joined with line breaks into the read-only box.
const char* const HintLines[] = {
    "Las expresiones de tratamiento tienen la expresión:",
    "  R = f(P, R_P, V) ",
    "ó",
    "  C = f(P, R_P, V) ",
    "donde:",
    "  R   = fracción eliminada,",
    "  C   = concentración a la salida,",
    "  P   = nombre de uno o más contaminantes,",
    "  R_P = eliminación de uno o más contaminantes",
    "        (colocar R_ antes del nombre del contaminante),",
    "  V   = uno o varias variables del proceso",
    "        (FLOW, DEPTH, HRT, DT, AREA).",
    "Algunas expresiones de ejemplo son:",
    "  C = BOD * exp(-0.05*HRT)",
    "  R = 0.75 * R_TSS",
};
}  // namespace

TTreatmentForm::TTreatmentForm(const TProject& project, QWidget* parent) : QDialog(parent), Project(project) {
  Grid = new QTableWidget(this);
  Grid->setColumnCount(2);
  Grid->setHorizontalHeaderLabels({QStringLiteral("Contaminante"), QStringLiteral("Expresión de tratamiento")});
  Grid->verticalHeader()->hide();
  Grid->horizontalHeader()->setStretchLastSection(true);
  Grid->setSelectionMode(QAbstractItemView::SingleSelection);
  // setItem in LoadData also raises itemChanged; the Loading flag keeps those calls from setting
  // IsModified.
  connect(Grid, &QTableWidget::itemChanged, this, [this] {
    if (!Loading) IsModified = true;
  });

  HintBox = new QPlainTextEdit(this);
  HintBox->setReadOnly(true);
  // The note lines up its parts with spaces, so it needs a fixed-width font; the style hint picks
  // another monospace font when this one is absent.
  QFont font(QStringLiteral("Courier New"));
  font.setStyleHint(QFont::Monospace);
  HintBox->setFont(font);
  QStringList lines;
  for (const char* line : HintLines) lines.append(QString::fromUtf8(line));
  HintBox->setPlainText(lines.join(QLatin1Char('\n')));
  HintBox->setLineWrapMode(QPlainTextEdit::NoWrap);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Grid);
  // Stretch 1 gives spare height to the note, since LoadData caps the table's height.
  layout->addWidget(HintBox, 1);
  layout->addLayout(NewButtonRow(this, {}));
  resize(460, 520);
}

void TTreatmentForm::LoadData(const std::string& nodeId, const std::vector<std::string>& expressions) {
  setWindowTitle(QStringLiteral("Editor de tratamiento del nudo ") + QString::fromStdString(nodeId));
  Loading = true;
  // The row count follows the pollutants: with 3 pollutants and 2 expressions the third row is
  // blank, and surplus expressions are dropped.
  const std::vector<std::string> pollutants = Project.Lists[ocPollutant].Texts();
  Grid->setRowCount(static_cast<int>(pollutants.size()));
  for (int row = 0; row < Grid->rowCount(); ++row) {
    auto* name = new QTableWidgetItem(QString::fromStdString(pollutants[row]));
    // Only the expression column can be edited.
    name->setFlags(name->flags() & ~Qt::ItemIsEditable);
    Grid->setItem(row, 0, name);
    const std::size_t k = static_cast<std::size_t>(row);
    Grid->setItem(row, 1, new QTableWidgetItem(QString::fromStdString(k < expressions.size() ? expressions[k] : "")));
  }
  Grid->resizeColumnToContents(0);
  // No taller than its rows need.
  int height = Grid->horizontalHeader()->height() + 2 * Grid->frameWidth();
  for (int row = 0; row < Grid->rowCount(); ++row) height += Grid->rowHeight(row);
  Grid->setMaximumHeight(height);
  Grid->setMinimumHeight(std::min(height, 200));
  Loading = false;
  IsModified = false;
}

std::vector<std::string> TTreatmentForm::Expressions() const {
  std::vector<std::string> expressions;
  // One string per row, blanks included and untrimmed, so the count equals the pollutant count;
  // before LoadData the result is empty.
  for (int row = 0; row < Grid->rowCount(); ++row) expressions.push_back(Grid->item(row, 1)->text().toStdString());
  return expressions;
}

}  // namespace nimb
