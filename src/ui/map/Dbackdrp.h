// The backdrop file dialog ("Selector del Fondo"): the picture file, an
// optional world file that places it, and whether the map is then scaled
// to the picture. Accepting checks both files and settles how the picture
// is placed; the owner places it.
#pragma once

#include <QDialog>

#include "map/Ubackdrop.h"

class QCheckBox;
class QLineEdit;

namespace nimb {

// The picture open dialog's title and filter (also used when a missing
// picture is looked for).
extern const char* const kBackdropDialogTitle;
extern const char* const kBackdropFilter;

class TBackdropFileForm : public QDialog {
  Q_OBJECT
 public:
  // dims: the map's extent, against which a georeferenced picture is checked.
  TBackdropFileForm(const TMapDimensions& dims, QWidget* parent = nullptr);

  QLineEdit* PictureField() const { return Picture; }
  QLineEdit* WorldField() const { return World; }
  QCheckBox* ScaleMapCheck() const { return ScaleMap; }

  void BrowsePicture();
  void BrowseWorldFile();
  // Checks the files and chooses the placement (asking when a
  // georeferenced picture lies outside the map); stays open on a fault or
  // on "Cancelar" to the question.
  void accept() override;

  // After acceptance: the picture, its pixel size, the placement and, for
  // a georeferenced one, its corners.
  const std::string& FileName() const { return ChosenFile; }
  int PictureWidth = 0;
  int PictureHeight = 0;
  int Placement = bpFitWindow;
  TWorldPoint LowerLeft;
  TWorldPoint UpperRight;

 private:
  const TMapDimensions& Dims;
  QLineEdit* Picture = nullptr;
  QLineEdit* World = nullptr;
  QCheckBox* ScaleMap = nullptr;
  std::string ChosenFile;
};

}  // namespace nimb
