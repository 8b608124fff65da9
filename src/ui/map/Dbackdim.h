// The backdrop dimensions window ("Dimensiones del Fondo"): the picture's
// corners, editable, beside the map's; the picture may be resized alone,
// scaled to the map, or the map scaled to the picture. It stays on top and
// is not modal; its owner applies what is accepted.
#pragma once

#include <QDialog>
#include <array>

#include "editing/Ubackdropedit.h"

class QLineEdit;
class QRadioButton;

namespace nimb {

class TProject;

class TBackdropDimensionsForm : public QDialog {
  Q_OBJECT
 public:
  // Fields: lower-left X and Y, upper-right X and Y.
  enum : int { fdLowerX = 0, fdLowerY = 1, fdUpperX = 2, fdUpperY = 3 };
  // The three choices.
  enum : int { rsPictureOnly = 0, rsPictureToMap = 1, rsMapToPicture = 2 };

  explicit TBackdropDimensionsForm(QWidget* parent = nullptr);

  // Shows the project's picture and map corners with the first choice.
  void LoadData(const TProject& project);
  QLineEdit* PictureField(int k) const { return Picture[static_cast<std::size_t>(k)]; }
  QLineEdit* MapField(int k) const { return MapCorners[static_cast<std::size_t>(k)]; }
  QRadioButton* Choice(int k) const { return Choices[static_cast<std::size_t>(k)]; }

  // Checks the four picture fields; emits Accepted with the new place.
  void accept() override;
  // The place the fields make (the map scaled to the picture with the
  // third choice).
  TBackdropPlace Place() const;

 signals:
  void Accepted(const TBackdropPlace& place);

 private:
  void ChoiceChanged();
  void ShowValues(std::array<QLineEdit*, 4>& fields, TWorldPoint lowerLeft, TWorldPoint upperRight);
  bool FieldValue(int k, double& value) const;

  std::array<QLineEdit*, 4> Picture{};
  std::array<QLineEdit*, 4> MapCorners{};
  std::array<QRadioButton*, 3> Choices{};
  std::string FileName;
  TWorldPoint PictureLowerLeft, PictureUpperRight;
  TWorldPoint MapLowerLeft, MapUpperRight;
  int Digits = 3;
};

}  // namespace nimb
