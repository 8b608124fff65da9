/*
 * Dialog for placing a backdrop, with four editable picture-corner fields beside four read-only
 * map-corner fields, both indexed by the fd constants, and three radio choices indexed by the rs
 * constants. LoadData copies the project's corners and digit count, then selects the first choice,
 * which fills both columns through ChoiceChanged. ChoiceChanged decides which corners each column
 * shows and whether the picture column can be edited. accept parses the picture fields, rejects
 * blanks and zero width or height, then closes and emits Accepted with the place built by Place.
 */
#include "map/Dbackdim.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "dialogs/NumEdit.h"
#include "editing/Ueditfilter.h"
#include "model/Umessages.h"
#include "model/Uproject.h"
#include "model/Utext.h"
#include "model/Uutils.h"

namespace nimb {

TBackdropDimensionsForm::TBackdropDimensionsForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Dimensiones del Fondo"));
  setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
  setModal(false);
  // Builds the group box for one corner; x and y are the field indexes it fills in Picture and
  // MapCorners, for example fdLowerX and fdLowerY for the lower-left corner.
  auto corner = [this](const char* title, int x, int y) {
    auto* box = new QGroupBox(QString::fromUtf8(title), this);
    auto* grid = new QGridLayout(box);
    grid->addWidget(new QLabel(QStringLiteral("Fondo"), box), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Mapa"), box), 0, 2);
    int row = 1;
    for (int k : {x, y}) {
      auto* picture = new QLineEdit(box);
      // Limits typing to the numeric mask.
      picture->setValidator(new TTextFilter(picture, MaskRule(pmNumber)));
      auto* map = new QLineEdit(box);
      map->setReadOnly(true);
      Picture[static_cast<std::size_t>(k)] = picture;
      MapCorners[static_cast<std::size_t>(k)] = map;
      grid->addWidget(new QLabel(k == x ? QStringLiteral("Coordenada X:") : QStringLiteral("Coordenada Y:"), box), row, 0);
      grid->addWidget(picture, row, 1);
      grid->addWidget(map, row, 2);
      // With the map scaled to the picture the map's column mirrors every edit.
      connect(picture, &QLineEdit::textEdited, this, [this, k](const QString& text) {
        // The edit is copied into the map field with the same index only under the third choice,
        // where the map takes the picture's corners.
        if (Choices[rsMapToPicture]->isChecked()) MapCorners[static_cast<std::size_t>(k)]->setText(text);
      });
      ++row;
    }
    return box;
  };
  const char* const names[] = {"Redimensionar solo la Imagen de Fondo", "Escalar Imagen de Fondo al Mapa",
                               "Escalar Mapa a la Imagen de Fondo"};
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(corner("Inferior Izquierda", fdLowerX, fdLowerY));
  layout->addWidget(corner("Superior Derecha", fdUpperX, fdUpperY));
  // Buttons are created in rs order, matching the names array.
  for (int k = 0; k < 3; ++k) {
    Choices[static_cast<std::size_t>(k)] = new QRadioButton(QString::fromUtf8(names[k]), this);
    layout->addWidget(Choices[static_cast<std::size_t>(k)]);
    // toggled fires both for the button being released and for the one being checked; acting only
    // on "on" runs ChoiceChanged once per switch.
    connect(Choices[static_cast<std::size_t>(k)], &QRadioButton::toggled, this, [this](bool on) {
      if (on) ChoiceChanged();
    });
  }
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &TBackdropDimensionsForm::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &TBackdropDimensionsForm::reject);
  layout->addWidget(buttons);
}

void TBackdropDimensionsForm::LoadData(const TProject& project) {
  FileName = project.Backdrop.FileName;
  PictureLowerLeft = project.Backdrop.LowerLeft;
  PictureUpperRight = project.Backdrop.UpperRight;
  MapLowerLeft = project.MapDimensions.LowerLeft;
  MapUpperRight = project.MapDimensions.UpperRight;
  Digits = project.MapDimensions.Digits;
  // Checking an already checked button emits no toggled signal, so ChoiceChanged is called
  // directly to show the newly loaded project.
  if (Choices[rsPictureOnly]->isChecked())
    ChoiceChanged();
  else
    Choices[rsPictureOnly]->setChecked(true);
}

void TBackdropDimensionsForm::ShowValues(std::array<QLineEdit*, 4>& fields, TWorldPoint lowerLeft,
                                         TWorldPoint upperRight) {
  const double v[4] = {lowerLeft.X, lowerLeft.Y, upperRight.X, upperRight.Y};
  // Each corner value is formatted with the map's Digits setting, in fd order.
  for (int k = 0; k < 4; ++k) fields[static_cast<std::size_t>(k)]->setText(QString::fromStdString(FormatFixed(v[k], Digits)));
}

void TBackdropDimensionsForm::ChoiceChanged() {
  const bool toMap = Choices[rsPictureToMap]->isChecked();
  // The map column starts from the map's own corners; the third choice overwrites it below.
  ShowValues(MapCorners, MapLowerLeft, MapUpperRight);
  // Under the second choice the picture takes the map's corners, and its fields are made read-only
  // below.
  if (toMap)
    ShowValues(Picture, MapLowerLeft, MapUpperRight);
  else
    ShowValues(Picture, PictureLowerLeft, PictureUpperRight);
  // Under the third choice the map column shows the picture's corners, the extent the map will
  // take.
  if (Choices[rsMapToPicture]->isChecked()) ShowValues(MapCorners, PictureLowerLeft, PictureUpperRight);
  for (QLineEdit* field : Picture) field->setReadOnly(toMap);
}

bool TBackdropDimensionsForm::FieldValue(int k, double& value) const {
  // Fails on blank or unparsable text after trimming spaces.
  return TextToExtended(Picture[static_cast<std::size_t>(k)]->text().trimmed().toStdString(), value);
}

void TBackdropDimensionsForm::accept() {
  double v[4] = {};
  int failed = -1;
  // Every field is parsed; failed keeps the highest failing index, so focus goes to the last bad
  // field.
  for (int k = 0; k < 4; ++k)
    if (!FieldValue(k, v[k])) failed = k;
  if (failed >= 0) {
    ShowErrorMessage("Este campo no se puede dejar en blanco.");
    Picture[static_cast<std::size_t>(failed)]->setFocus();
    return;
  }
  // Equal X or equal Y values would give the picture zero width or height.
  if (v[fdLowerX] == v[fdUpperX] || v[fdLowerY] == v[fdUpperY]) {
    ShowErrorMessage("Dimensiones no válidas.");
    Picture[fdLowerX]->setFocus();
    return;
  }
  // The place is read from the fields before the dialog closes, and the signal is sent after it
  // has closed.
  const TBackdropPlace place = Place();
  QDialog::accept();
  emit Accepted(place);
}

TBackdropPlace TBackdropDimensionsForm::Place() const {
  double v[4] = {};
  // Parse results are ignored here; a field that fails to parse leaves its zero-initialised value.
  for (int k = 0; k < 4; ++k) FieldValue(k, v[k]);
  TBackdropPlace place;
  place.FileName = FileName;
  place.LowerLeft = {v[fdLowerX], v[fdLowerY]};
  place.UpperRight = {v[fdUpperX], v[fdUpperY]};
  // Only the third choice resizes the map's extent to the picture and remaps its objects; the
  // other two change only the picture's corners.
  if (Choices[rsMapToPicture]->isChecked()) {
    place.NewExtent = true;
    place.RemapObjects = true;
    place.ExtentLowerLeft = place.LowerLeft;
    place.ExtentUpperRight = place.UpperRight;
  }
  return place;
}

}  // namespace nimb
