// The cross-section dialog: the shape of a conduit with its picture and
// note, the dimensions the shape uses, the number of barrels, and the
// transect or shape curve that irregular and custom shapes name. It edits
// copies of the conduit's entries and never changes the project.
#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <string>

#include "editing/Uxsectdata.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QToolButton;
class QGridLayout;

namespace nimb {

class TNumEdit;
class TProject;
class TXsectPicture;

class TXsectionForm : public QDialog {
 public:
  // The project is only read: transects, shape curves, units, options.
  explicit TXsectionForm(const TProject& project, QWidget* parent = nullptr);

  // A conduit's entries. Without barrels (the project defaults) the
  // barrel count cannot be changed and only the shapes that need no other
  // object are offered.
  void LoadData(const TXsectData& data, bool withBarrels);
  // After acceptance: the entries for the chosen shape.
  TXsectData Data() const;
  bool Modified() const { return IsModified; }

  // Checks the dimensions; stays open at the first bad one.
  void accept() override;
  // Chooses a shape by its place in the shape table.
  void SetShape(int shape);
  int Shape() const;
  // Edits the transect or shape curve named in the name box.
  void EditNamedObject();

  // Opens the dialog of the transect (category ocTransect) or shape curve
  // (ocShapeCurve) named `name` (a new one when none has it); true when
  // it was accepted, with the name it was given. The edit button is
  // offered only when this is set before LoadData.
  std::function<bool(int cat, std::string& name)> OnEditObject;

  QComboBox* ShapeBox() const { return Shapes; }
  TXsectPicture* Picture() const { return ShapePicture; }
  QLabel* NoteLabel() const { return Note; }
  TNumEdit* ParamEdit(int box) const { return Params[box]; }
  QLabel* ParamLabel(int box) const { return ParamLabels[box]; }
  QSpinBox* BarrelsBox() const { return Barrels; }
  QLabel* FootnoteLabel() const { return Footnote; }
  QLabel* UnitLabel() const { return Unit; }
  QComboBox* NameBox() const { return Names; }
  QLabel* NameLabel() const { return NamesLabel; }
  QToolButton* EditButton() const { return EditBtn; }

 protected:
  // A double click in the name box edits the named object too.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FillNames();

  const TProject& Project;
  bool IsModified = false;
  bool Loading = false;
  int LoadedShape = -1;
  QComboBox* Shapes;
  TXsectPicture* ShapePicture;
  QLabel* Note;
  QLabel* Dimensions;
  QLabel* Unit;
  std::array<QLabel*, XSECT_PARAMS> ParamLabels{};
  std::array<TNumEdit*, XSECT_PARAMS> Params{};
  QLabel* BarrelsLabel;
  QSpinBox* Barrels;
  QLabel* Footnote;
  QLabel* NamesLabel;
  QWidget* NamesRow;
  QComboBox* Names;
  QToolButton* EditBtn;
  QGridLayout* Grid;
};

}  // namespace nimb
