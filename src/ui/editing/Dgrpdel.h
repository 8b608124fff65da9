// The group delete dialog ("Borrar grupo de elementos"): which classes of
// objects inside the map's region to delete, each optionally only with a
// given tag; "Aceptar" deletes them as one undoable step.
#pragma once

#include <QDialog>
#include <array>

#include "editing/Ugroupedit.h"

class QCheckBox;
class QLineEdit;

namespace nimb {

class TEditHistory;
class TMapIndex;

class TGroupDeleteForm : public QDialog {
  Q_OBJECT
 public:
  // The classes: rain gages, subcatchments, nodes (with their links), labels.
  enum : int { gdGages = 0, gdSubcatchs = 1, gdNodes = 2, gdLabels = 3 };

  TGroupDeleteForm(TEditHistory& history, TMapIndex& index, const TMapRegion& region, QWidget* parent = nullptr);

  QCheckBox* ClassCheck(int k) const { return Classes[static_cast<std::size_t>(k)]; }
  // The tag filters of the first three classes.
  QCheckBox* TagCheck(int k) const { return TagChecks[static_cast<std::size_t>(k)]; }
  QLineEdit* TagEdit(int k) const { return Tags[static_cast<std::size_t>(k)]; }
  // Objects deleted on acceptance.
  int Deleted() const { return DeletedCount; }

  void accept() override;

 private:
  TEditHistory& History;
  TMapIndex& Index;
  TMapRegion Region;
  int DeletedCount = 0;
  std::array<QCheckBox*, 4> Classes{};
  std::array<QCheckBox*, 3> TagChecks{};
  std::array<QLineEdit*, 3> Tags{};
};

}  // namespace nimb
