/*
 * Dialog for choosing a backdrop picture and an optional world file. Both browse buttons go
 * through FileDialogs and share the remembered folder in LastFolder. accept checks that the
 * picture exists, reads its pixel size, and with a world file parses it into corners and settles a
 * placement constant. The public fields carry the result to the owner, and FileName is set only
 * once acceptance succeeds.
 */
#include "map/Dbackdrp.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "model/Umessages.h"
#include "model/Uutils.h"
#include "shell/Ufiledlg.h"

namespace nimb {

// The filter string holds description and pattern pairs, separated by '|'.
const char* const kBackdropDialogTitle = "Abrir una imagen de fondo";
// The picture formats the program reads.
const char* const kBackdropFilter =
    "Archivos gráficos (*.bmp;*.png;*.jpg;*.jpeg;*.tif;*.tiff;*.gif)|*.bmp;*.png;*.jpg;*.jpeg;*.tif;*.tiff;*.gif|"
    "Mapa de bits (*.bmp)|*.bmp|Imagen PNG (*.png)|*.png|Formato de intercambio JPEG (*.jpg)|*.jpg;*.jpeg|"
    "Imagen TIFF (*.tif)|*.tif;*.tiff|Imagen GIF (*.gif)|*.gif|Todos los archivos|*.*";

namespace {
// The folder both browse buttons start in, kept while the program runs.
QString LastFolder;

// Works on a copy of the request with Folder replaced by the remembered folder. A cancelled dialog
// changes neither the field nor the folder.
void Browse(QWidget* parent, QLineEdit* field, const TFileRequest& base) {
  TFileRequest request = base;
  request.Folder = LastFolder;
  TFileAnswer answer = FileDialogs().OpenFile(parent, request);
  if (!answer.Accepted) return;
  field->setText(answer.FileName);
  LastFolder = QFileInfo(answer.FileName).absolutePath();
}
}  // namespace

TBackdropFileForm::TBackdropFileForm(const TMapDimensions& dims, QWidget* parent) : QDialog(parent), Dims(dims) {
  setWindowTitle(QStringLiteral("Selector del Fondo"));
  Picture = new QLineEdit(this);
  Picture->setObjectName(QStringLiteral("PictureField"));
  World = new QLineEdit(this);
  World->setObjectName(QStringLiteral("WorldField"));
  // Makes a "..." button wired to the given member slot.
  auto browseButton = [this](void (TBackdropFileForm::*slot)()) {
    auto* b = new QToolButton(this);
    b->setText(QStringLiteral("..."));
    connect(b, &QToolButton::clicked, this, slot);
    return b;
  };
  ScaleMap = new QCheckBox(QStringLiteral("Escalar Mapa a la Imagen de Fondo"), this);
  // Starts disabled; the world-file field's textChanged enables it only while that field is
  // non-blank.
  ScaleMap->setEnabled(false);
  // accept reads the box only when a world file is given, so a box left checked while disabled has
  // no effect.
  connect(World, &QLineEdit::textChanged, this,
          [this](const QString& text) { ScaleMap->setEnabled(!text.trimmed().isEmpty()); });

  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(QStringLiteral("Archivo con la Imagen de Fondo"), this), 0, 0, 1, 2);
  grid->addWidget(Picture, 1, 0);
  grid->addWidget(browseButton(&TBackdropFileForm::BrowsePicture), 1, 1);
  grid->addWidget(new QLabel(QStringLiteral("Archivo de Georreferenciación (opcional)"), this), 2, 0, 1, 2);
  grid->addWidget(World, 3, 0);
  grid->addWidget(browseButton(&TBackdropFileForm::BrowseWorldFile), 3, 1);
  grid->addWidget(ScaleMap, 4, 0, 1, 2);

  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &TBackdropFileForm::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &TBackdropFileForm::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(buttons);
  setMinimumWidth(460);
}

void TBackdropFileForm::BrowsePicture() {
  TFileRequest request;
  request.Title = QString::fromUtf8(kBackdropDialogTitle);
  request.Filter = QString::fromUtf8(kBackdropFilter);
  Browse(this, Picture, request);
}

void TBackdropFileForm::BrowseWorldFile() {
  TFileRequest request;
  request.Title = QStringLiteral("Seleccionar un archivo de georreferenciación");
  request.Filter = QStringLiteral("Archivos de georreferenciación (*.*w)|*.*w|Todos los archivos|*.*");
  // Presets the file name to the world-file pattern.
  request.FileName = QStringLiteral("*.*w");
  Browse(this, World, request);
}

void TBackdropFileForm::accept() {
  const std::string picture = Picture->text().trimmed().toStdString();
  // An empty or missing picture keeps the dialog open, with focus on its field.
  if (picture.empty() || !FileExists(picture)) {
    ShowWarningMessage("No puede encontrarse el archivo de imagen " + picture);
    Picture->setFocus();
    return;
  }
  // QImageReader reads the size from the file without decoding the whole picture; an unreadable
  // size comes back as an invalid QSize.
  const QSize size = QImageReader(QString::fromStdString(picture)).size();
  PictureWidth = size.width();
  PictureHeight = size.height();
  const std::string world = World->text().trimmed().toStdString();
  // Without a world file no corners are computed, and the picture is fitted to the window.
  if (world.empty()) {
    Placement = bpFitWindow;
  } else {
    if (!FileExists(world)) {
      ShowWarningMessage("No puede encontrarse el archivo de georreferenciación " + world);
      World->setFocus();
      return;
    }
    std::string text;
    TWorldFile numbers;
    // Either a failed read or a failed parse keeps the dialog open on the world-file field.
    if (!ReadFileBytes(world, text) || !ParseWorldFile(text, numbers)) {
      ShowWarningMessage("Archivo de georreferenciación no válido " + world);
      World->setFocus();
      return;
    }
    // The corners come from the world file's numbers together with the picture's pixel size.
    PlaceByWorldFile(numbers, PictureWidth, PictureHeight, LowerLeft, UpperRight);
    // Scaling the map to the picture skips the bounds check, since the map will take the picture's
    // corners.
    if (ScaleMap->isChecked()) {
      Placement = bpScaleMap;
    } else if (LiesOutsideMap(LowerLeft, UpperRight, Dims)) {
      // Yes moves and scales the picture into the map (bpFitMap), No keeps the georeferenced
      // corners, and Cancel leaves the dialog open.
      const TMsgResult answer = MessageDlg(
          "La posición de la imagen de fondo cae fuera de los límites del plano.\n"
          "¿Desea desplazar y escalarel fondo para encajar dentro del plano?",
          TMsgKind::mtConfirmation, TMsgButtons::mbYesNoCancel);
      if (answer == TMsgResult::mrCancel) return;
      Placement = answer == TMsgResult::mrYes ? bpFitMap : bpGeoreferenced;
    } else {
      Placement = bpGeoreferenced;
    }
  }
  // Set only on success, so a failed or cancelled accept leaves the previous file name.
  ChosenFile = picture;
  QDialog::accept();
}

}  // namespace nimb
