// The query window ("Consulta"): marks in red on the map every object whose
// value of a variable is below, equal to or above a number, or every node
// that receives a kind of external inflow, and counts them. While a query
// is shown the browser's themes are locked and the legends hidden; hiding
// the window brings back the themes in force before the first query.
#pragma once

#include <QDialog>

#include "map/Umapquery.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace nimb {

class TMapBrowserPage;
class TMapForm;
class TProject;

class TQueryForm : public QDialog {
  Q_OBJECT
 public:
  // browser: the "Mapa" page whose theme lists the variables come from.
  TQueryForm(TProject& project, TMapForm& map, TMapBrowserPage& browser, QWidget* parent = nullptr);

  QComboBox* KindBox() const { return Kind; }
  QComboBox* VariableBox() const { return Variable; }
  QComboBox* RelationBox() const { return Relation; }
  QLineEdit* ValueField() const { return Value; }
  QLabel* ResultLine() const { return Result; }

  // "&Iniciar" or Enter in the value field.
  void RunQuery();
  // The variable list again (a kind change chooses its first entry; results
  // appearing keep the choice when it is still there).
  void RebuildVariables(bool kindChanged);
  // A new reporting period is shown: the count follows.
  void PeriodShown();
  // Ends a query that is on and hides the window.
  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void EndQuery();
  void LockThemes(bool locked);

  TProject& Project;
  TMapForm& Map;
  TMapBrowserPage& Browser;
  QComboBox* Kind = nullptr;
  QComboBox* Variable = nullptr;
  QComboBox* Relation = nullptr;
  QLineEdit* Value = nullptr;
  QLabel* Result = nullptr;
  TQuerySaved Saved;
  // The display of the three kinds when the window was shown.
  bool ShowSubcatchs = true;
  bool ShowNodes = true;
  bool ShowLinks = true;
};

}  // namespace nimb
