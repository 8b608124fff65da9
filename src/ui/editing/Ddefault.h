// "Valores Predeterminados": the ID prefixes and increment, the defaults of
// new subcatchments, nodes and conduits and the default analysis options,
// on three pages of one property grid.
#pragma once

#include <QDialog>
#include <functional>

#include "editing/Udefaults.h"

class QCheckBox;
class QTabBar;

namespace nimb {

class TPropEdit;

class TDefaultsForm : public QDialog {
  Q_OBJECT
 public:
  explicit TDefaultsForm(QWidget* parent = nullptr);

  // Copies the project's defaults into the dialog.
  void LoadData(const TDefaultsData& data);
  const TDefaultsData& Data() const { return Values; }
  // A value was changed on any page.
  bool Modified() const;
  // "Fijar como predeterminados para todos los nuevos proyectos" is ticked.
  bool SaveForNewProjects() const;

  TPropEdit* Grid() const { return PropGrid; }
  QTabBar* Tabs() const { return TabBar; }
  QCheckBox* SaveBox() const { return SaveCheck; }

  // The dialogs behind the two button rows, when they exist: each edits
  // the data in place and says whether it changed anything.
  std::function<bool(TDefaultsData&)> EditInfiltration;
  std::function<bool(TDefaultsData&)> EditConduitShape;

  void accept() override;
  void reject() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void ShowPage(int page);
  void PageChosen(int page);

  TDefaultsData Values;
  std::array<std::vector<TPropRecord>, DEFAULTS_PAGES> Rows;
  int Page = 0;
  bool AnyModified = false;
  int SystemAtOpening = 0;
  TPropEdit* PropGrid = nullptr;
  QTabBar* TabBar = nullptr;
  QCheckBox* SaveCheck = nullptr;
};

}  // namespace nimb
