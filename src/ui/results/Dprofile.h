// The saved-profile dialog "Selección del Perfil": lists the project's
// saved profiles, renames and deletes them in a copy, and hands back the
// edited copy and the profile chosen.
#pragma once

#include <QDialog>

#include "editing/Uprofiles.h"

class QListWidget;
class QPushButton;

namespace nimb {

class TProfileSelectionForm : public QDialog {
  Q_OBJECT
 public:
  explicit TProfileSelectionForm(QWidget* parent = nullptr);

  void LoadProfiles(const TSavedProfiles& profiles);
  // The profiles as edited, and the position of the one chosen (-1 for none).
  const TSavedProfiles& Profiles() const { return Edited; }
  int Chosen() const;
  // Changed since loading (a rename or a deletion).
  bool Modified() const { return Edited != Loaded; }

  // "Renombrar": asks the selected profile's new name.
  void RenameSelected();
  // "Borrar": removes the selected profile.
  void DeleteSelected();

  QListWidget* ProfileList() const { return List; }
  QPushButton* RenameButton() const { return RenameBtn; }
  QPushButton* DeleteButton() const { return DeleteBtn; }

 private:
  void FillList(int selected);

  TSavedProfiles Loaded;
  TSavedProfiles Edited;
  QListWidget* List = nullptr;
  QPushButton* RenameBtn = nullptr;
  QPushButton* DeleteBtn = nullptr;
};

}  // namespace nimb
