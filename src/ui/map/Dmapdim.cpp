/*
 * Shows the map's corners and units, lets the user replace the corners with the project extent
 * from AutomaticDimensions, and checks the fields before accepting. The corner fields live in
 * Fields, indexed by the fd constants, and the unit radio buttons in Units, indexed by the mu
 * constants. The project's stored dimensions are read once, at construction. UnloadData converts
 * the fields back after acceptance, together with the choice to recompute lengths and areas.
 */
#include "map/Dmapdim.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "editing/Umapdimsedit.h"
#include "dialogs/NumEdit.h"
#include "editing/Ueditfilter.h"
#include "model/Uglobals.h"
#include "model/Umessages.h"
#include "model/Uproject.h"
#include "model/Utext.h"
#include "model/Uutils.h"

namespace nimb {

TMapDimensionsForm::TMapDimensionsForm(const TProject& project, QWidget* parent)
    : QDialog(parent), Project(project) {
  setWindowTitle(QStringLiteral("Dimensiones del Mapa"));
  // Builds one group box with an X and a Y field stored at the given indices of Fields, each with
  // a number-mask text filter as its validator.
  auto corner = [this](const char* title, int x, int y) {
    auto* box = new QGroupBox(QString::fromUtf8(title), this);
    auto* grid = new QGridLayout(box);
    for (int k : {x, y}) {
      Fields[static_cast<std::size_t>(k)] = new QLineEdit(box);
      Fields[static_cast<std::size_t>(k)]->setValidator(
          new TTextFilter(Fields[static_cast<std::size_t>(k)], MaskRule(pmNumber)));
    }
    grid->addWidget(new QLabel(QStringLiteral("Coordenada X:"), box), 0, 0);
    grid->addWidget(Fields[static_cast<std::size_t>(x)], 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Coordenada Y:"), box), 1, 0);
    grid->addWidget(Fields[static_cast<std::size_t>(y)], 1, 1);
    return box;
  };
  auto* corners = new QHBoxLayout;
  corners->addWidget(corner("Inferior Izquierda", fdLowerX, fdLowerY));
  corners->addWidget(corner("Superior Derecha", fdUpperX, fdUpperY));

  auto* unitsBox = new QGroupBox(QStringLiteral("Unidades del Mapa"), this);
  auto* unitsLayout = new QHBoxLayout(unitsBox);
  const char* const names[] = {"Pies", "Metros", "Grados", "Ninguna"};
  // Radio buttons that share a parent box are auto-exclusive in Qt, so at most one unit is checked
  // at a time.
  for (int u = muFeet; u <= muNone; ++u) {
    Units[static_cast<std::size_t>(u)] = new QRadioButton(QString::fromUtf8(names[u]), unitsBox);
    unitsLayout->addWidget(Units[static_cast<std::size_t>(u)]);
  }
  auto* autoButton = new QPushButton(QStringLiteral("Dimensiones Automáticas"), this);
  Recompute = new QCheckBox(QStringLiteral("Longitud Automática: SI. ¿Desea recalcular longitudes y áreas?"), this);
  // Shown only when the global automatic-length option is on at construction; UnloadData uses its
  // visibility to decide whether the check counts.
  Recompute->setVisible(AutoLengthOn);

  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &TMapDimensionsForm::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &TMapDimensionsForm::reject);
  connect(autoButton, &QPushButton::clicked, this, &TMapDimensionsForm::AutoDimensions);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(corners);
  layout->addWidget(unitsBox);
  layout->addWidget(autoButton, 0, Qt::AlignLeft);
  layout->addWidget(Recompute);
  layout->addWidget(buttons);

  const TMapDimensions& dims = project.MapDimensions;
  // Stored units outside muFeet to muNone are shown as None.
  const int units = dims.Units >= muFeet && dims.Units <= muNone ? dims.Units : muNone;
  Units[static_cast<std::size_t>(units)]->setChecked(true);
  ShowCorners(dims.LowerLeft, dims.UpperRight, dims.Digits);
}

int TMapDimensionsForm::ChosenUnits() const {
  for (int u = muFeet; u <= muNone; ++u)
    if (Units[static_cast<std::size_t>(u)]->isChecked()) return u;
  // When no unit button is checked, the units count as None.
  return muNone;
}

void TMapDimensionsForm::ShowCorners(TWorldPoint lowerLeft, TWorldPoint upperRight, int digits) {
  Fields[fdLowerX]->setText(QString::fromStdString(FormatFixed(lowerLeft.X, digits)));
  Fields[fdLowerY]->setText(QString::fromStdString(FormatFixed(lowerLeft.Y, digits)));
  Fields[fdUpperX]->setText(QString::fromStdString(FormatFixed(upperRight.X, digits)));
  Fields[fdUpperY]->setText(QString::fromStdString(FormatFixed(upperRight.Y, digits)));
}

void TMapDimensionsForm::AutoDimensions() {
  TWorldPoint lowerLeft, upperRight;
  AutomaticDimensions(Project, lowerLeft, upperRight);
  // The digits come from the units chosen in the dialog, not the stored ones, so picking other
  // units before clicking changes the decimals shown.
  ShowCorners(lowerLeft, upperRight, DigitsForUnits(ChosenUnits()));
}

void TMapDimensionsForm::accept() {
  std::array<double, 4> v{};
  int failed = -1;
  // Every field is converted; failed ends as the highest-index field that does not convert, and
  // that field gets the focus.
  for (int k = 0; k < 4; ++k)
    if (!TextToExtended(Fields[static_cast<std::size_t>(k)]->text().trimmed().toStdString(), v[static_cast<std::size_t>(k)]))
      failed = k;
  if (failed >= 0) {
    ShowErrorMessage("No se admiten campos de datos en blanco.");
    Fields[static_cast<std::size_t>(failed)]->setFocus();
    return;
  }
  // Only equal coordinates are refused: lower X 0 and upper X 0 give a map of zero width, while a
  // lower value above the upper one passes.
  if (v[fdLowerX] == v[fdUpperX] || v[fdLowerY] == v[fdUpperY]) {
    ShowErrorMessage("Límites del mapa no válidos.");
    Fields[fdLowerX]->setFocus();
    return;
  }
  QDialog::accept();
}

void TMapDimensionsForm::UnloadData(TMapDimensions& dims, bool& recompute) const {
  double v[4] = {};
  // The conversion results are not checked here, since accept already required every field to
  // convert.
  for (int k = 0; k < 4; ++k) TextToExtended(Fields[static_cast<std::size_t>(k)]->text().trimmed().toStdString(), v[k]);
  dims.LowerLeft = {v[fdLowerX], v[fdLowerY]};
  dims.UpperRight = {v[fdUpperX], v[fdUpperY]};
  dims.Units = ChosenUnits();
  // isHidden is true when the automatic-length option was off at construction, so recompute is
  // then false whatever the check box holds.
  recompute = !Recompute->isHidden() && Recompute->isChecked();
}

}  // namespace nimb
