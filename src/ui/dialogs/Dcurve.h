// The curve dialog, one for all seven curve kinds: name, description,
// the pump type of pump curves, the table of points with its headings
// and filter by kind, curve data files, and a preview plot. It edits a
// copy of a curve and never changes the project.
#pragma once

#include <QDialog>
#include <QPointer>
#include <string>
#include <vector>

#include "editing/Utablecells.h"
#include "model/Udataobjects.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace nimb {

class TGridEditFrame;
class TProject;
class TTablePlotForm;

class TCurveDataForm : public QDialog {
 public:
  // The project is only read: for the name check and the units.
  explicit TCurveDataForm(const TProject& project, QWidget* parent = nullptr);

  // A curve of a curve category at `index` in its list (-1 for a new one).
  void LoadData(int cat, int index, const std::string& name, const TCurve& curve);
  std::string Name() const;
  bool Modified() const { return IsModified; }
  // Writes the edits into the curve when anything changed.
  void UnloadData(TCurve& curve) const;

  // Checks the name and asks about X values out of order.
  void accept() override;
  // "&Abrir" and "&Guardar": the curve data file.
  void OpenFile();
  void SaveFile();
  // "&Ver": the preview of the table.
  TTablePlotForm* ShowPreview();

  QLineEdit* NameEdit() const { return NameBox; }
  QLineEdit* DescriptionEdit() const { return DescBox; }
  QComboBox* PumpTypeBox() const { return PumpType; }
  TGridEditFrame* Table() const { return Grid; }
  int PumpTypeNumber() const;

 private:
  void SetHeadings();

  const TProject& Project;
  int Category = 0;
  int Index = -1;
  bool IsModified = false;
  std::string FlowUnits;
  int UnitSystem = 0;
  std::string FileFolder;
  QLineEdit* NameBox;
  QLineEdit* DescBox;
  QLabel* PumpLabel;
  QComboBox* PumpType;
  TGridEditFrame* Grid;
  QPointer<TTablePlotForm> Preview;
};

}  // namespace nimb
