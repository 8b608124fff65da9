// The property editor: a floating tool window over the main window with
// one property grid and a hint panel, showing the object the browser or the
// map has made current. Every value it accepts goes through the project's
// undo history; it refills itself whenever an edit, undo or redo touches
// the object it shows.
#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "editing/Uundo.h"
#include "model/Uproptables.h"

class QLabel;
class QSplitter;

namespace nimb {

class TProjectEditor;
class TPropEdit;

// What a button or drop-down row asks of the dialog behind it.
struct TRowRequest {
  int Cat = -1;
  int Index = -1;
  int Row = -1;
  // The row's text in, the text to commit out.
  std::string Text;
  // The dialog changed data (and has already recorded its edit).
  bool Modified = false;
};

class TPropEditForm : public QWidget {
  Q_OBJECT
 public:
  TPropEditForm(TProjectEditor& editor, QWidget* parent);

  // Shows the editor on object `index` of a map category, in front, with
  // the keyboard in the grid.
  void OpenEditor(int cat, int index);
  // Makes the object the edited one; fills the grid when the window is shown.
  void RefreshEditor(int cat, int index);
  // Hides the window and forgets the object (new or closed project).
  void Clear();

  TPropEdit* Grid() const { return PropGrid; }
  QLabel* Hint() const { return HintLabel; }
  QSplitter* Splitter() const { return SplitterWidget; }

  // The dialog behind a button row or an ID drop-down (Ctrl+Enter, double
  // click). A row of a button style without a handler is shown read-only.
  using TRowHandler = std::function<void(TRowRequest&)>;
  void SetRowHandler(int cat, int row, TRowHandler handler);

  // The user asked for another object of the category (PageUp, PageDown).
  std::function<void(int cat, int index)> OnSelectObject;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void Fill();
  // Values of the rows for the edited object.
  std::vector<std::string> RowValues() const;
  // The rows of the category with the ID choices of the project and
  // button rows without a dialog made read-only.
  std::vector<TPropRecord> RowsOf(int cat) const;
  void ProjectEdited(const TChangeSet& changes);
  // Writes changed values into the grid without closing its editor.
  void UpdateValues();
  void Validate(int row, std::string& s, std::string& errmsg, bool& valid);
  void ButtonClick(int row, std::string& s, bool& modified);
  void RowSelected(int row);
  void Step(int delta, bool toEnd);
  QString CaptionText() const;

  TProjectEditor& Editor;
  TPropEdit* PropGrid = nullptr;
  QLabel* HintLabel = nullptr;
  QSplitter* SplitterWidget = nullptr;
  std::vector<TPropRecord> Rows;
  // The object shown, so that it is found again after its list changed.
  TObject* Object = nullptr;
  int Cat = -1;
  int Index = -1;
  bool Validating = false;
  std::vector<std::vector<TRowHandler>> Handlers;
};

}  // namespace nimb
