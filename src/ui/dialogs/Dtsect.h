// The transect dialog: name, description, the table of stations and
// elevations, the roughness, bank and modifier properties in a property
// grid, and a preview of the section. It edits a copy of a transect and
// never changes the project.
#pragma once

#include <QDialog>
#include <QPointer>
#include <string>
#include <vector>

#include "editing/Utablecells.h"
#include "model/Udataobjects.h"

class QLineEdit;

namespace nimb {

class TGridEditFrame;
class TProject;
class TPropEdit;
class TTablePlotForm;

class TTransectForm : public QDialog {
 public:
  // The project is only read: for the name check and the units.
  explicit TTransectForm(const TProject& project, QWidget* parent = nullptr);

  // The transect at `index` in the project's list (-1 for a new one).
  void LoadData(int index, const std::string& name, const TTransect& transect);
  std::string Name() const;
  bool Modified() const { return IsModified; }
  // Writes the edits into the transect and computes its depth.
  void UnloadData(TTransect& transect) const;

  void accept() override;
  // "&Ver": the preview of the section.
  TTablePlotForm* ShowPreview();

  QLineEdit* NameEdit() const { return NameBox; }
  QLineEdit* DescriptionEdit() const { return DescBox; }
  TGridEditFrame* Table() const { return Grid; }
  TPropEdit* Properties() const { return Props; }

 private:
  // The properties as the grid holds them.
  TTransect GridTransect() const;

  const TProject& Project;
  int Index = -1;
  bool IsModified = false;
  std::string UnitText;
  std::vector<std::string> PropValues;
  QLineEdit* NameBox;
  QLineEdit* DescBox;
  TGridEditFrame* Grid;
  TPropEdit* Props;
  QPointer<TTablePlotForm> Preview;
};

}  // namespace nimb
