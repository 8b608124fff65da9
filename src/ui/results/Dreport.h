// The report selection dialog: one non-modal window, kept on top and
// reused, that collects what a time-series graph, a scatter graph, a
// profile plot or a result table shows (objects, variables, date range,
// time axis; the chain of links of a profile), checks it and hands the
// request on for its results window to open.
#pragma once

#include <QDialog>
#include <functional>

#include "results/Ugraphdata.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QListWidgetItem;
class QRadioButton;
class QStackedWidget;
class QToolButton;

namespace nimb {

class TEditHistory;
class TProject;
class TProfileSelectionForm;

// An object by category and index; category -1 for none.
struct TObjectRef {
  int Category = -1;
  int Index = -1;
};
// Where the "add object" buttons take the object the user has selected
// (the browser's current object). Without a source nothing is selected.
using TCurrentObjectSource = std::function<TObjectRef()>;
void SetCurrentObjectSource(TCurrentObjectSource source);
// The user's selected object; category -1 when there is none.
TObjectRef CurrentObject();

class TReportSelectForm : public QDialog {
  Q_OBJECT
 public:
  // Saved profiles are changed through the history; without one they can
  // be used but not saved, renamed or deleted.
  explicit TReportSelectForm(TProject& project, QWidget* parent = nullptr, TEditHistory* history = nullptr);

  // Prepares the dialog for a report type: caption, page, categories,
  // variables, the selected object, dates and time axis. False for a type
  // this dialog does not serve.
  bool Setup(int reportType);
  int ReportType() const { return Type; }

  // Where an added object goes: the object list, or the X or Y object box
  // of the scatter page.
  enum TObjectTarget { otList, otScatterX, otScatterY };
  // Adds an object after checking that it has results and is of the
  // category chosen for the target; false (with a message) otherwise.
  bool AddObject(int category, int index, TObjectTarget target = otList);
  // The "+" buttons: adds the object whose ID is typed in the list's
  // picker, else the user's selected object (the browser's current one),
  // else the one named in the target's object box; an ID that names no
  // object of the category is told so.
  bool AddCurrentObject(TObjectTarget target = otList);
  void DeleteObject();
  void MoveObject(int delta);

  // The request the dialog's choices make.
  TReportRequest MakeRequest() const;

  // The profile page. The node buttons: the user's selected object into
  // the start or end node box when it is a node.
  void TakeCurrentNode(bool endNode);
  // "Buscar Ruta": the links of the shortest path between the two nodes.
  bool FindRoute();
  // "Insertar Línea": the link named in the link box, or with the box empty
  // the selected link, after the selected entry of the list.
  bool InsertLink();
  void DeleteLink();
  void MoveLink(int delta);
  void ClearLinks();
  // "Guardar perfil actual": asks a name and saves the list under it.
  bool SaveCurrentProfile();
  // "Usar perfil guardado": the saved-profile dialog; the edited profiles
  // go back to the project and the chosen one fills the list.
  void UseSavedProfile();

  // Checks the choices; when they pass, hides the dialog and emits
  // ReportRequested. Otherwise the error is shown and the dialog stays.
  void accept() override;

  QComboBox* CategoryBox() const { return Category; }
  QGroupBox* ObjectPanel() const { return ObjectGroup; }
  QListWidget* ObjectList() const { return Objects; }
  QComboBox* ObjectPicker() const { return Picker; }
  QListWidget* VariableList() const { return Variables; }
  QToolButton* AddButton() const { return AddBtn; }
  QToolButton* DeleteButton() const { return DeleteBtn; }
  QToolButton* UpButton() const { return UpBtn; }
  QToolButton* DownButton() const { return DownBtn; }
  QComboBox* StartDateBox() const { return StartDate; }
  QComboBox* EndDateBox() const { return EndDate; }
  QRadioButton* ElapsedTimeButton() const { return ElapsedBtn; }
  QRadioButton* DateTimeButton() const { return DateTimeBtn; }
  QComboBox* ScatterCategoryBox(TObjectTarget target) const;
  QComboBox* ScatterObjectBox(TObjectTarget target) const;
  QComboBox* ScatterVariableBox(TObjectTarget target) const;
  QToolButton* ScatterAddButton(TObjectTarget target) const;
  QLineEdit* StartNodeBox() const { return StartNode; }
  QLineEdit* EndNodeBox() const { return EndNode; }
  QLineEdit* LinkBox() const { return LinkName; }
  QGroupBox* LinkPanel() const { return LinkGroup; }
  QListWidget* LinkList() const { return Links; }
  QPushButton* SaveProfileButton() const { return SaveProfileBtn; }
  QPushButton* UseProfileButton() const { return UseProfileBtn; }

 signals:
  void ReportRequested(const nimb::TReportRequest& request);

 protected:
  // Closing the dialog by its close box clears the profile page.
  void closeEvent(QCloseEvent* event) override;

 private:
  struct TScatterAxis {
    QComboBox* Category = nullptr;
    QComboBox* Object = nullptr;
    QToolButton* Add = nullptr;
    QComboBox* Variable = nullptr;
  };
  QWidget* CreateTimeSeriesPage();
  QWidget* CreateScatterPage();
  QWidget* CreateProfilePage();
  // A node box was typed in or filled: the list no longer holds its path.
  void NodeBoxChanged();
  // The list's links changed by hand.
  void LinksEdited();
  void ClearProfilePage();
  void TakeSavedProfile(const TProfileSelectionForm& dialog);
  void UpdateProfileButtons();
  // The chain of the list; an error message for the first broken link.
  bool CheckLinkChain();
  QGroupBox* CreateScatterAxis(const QString& title, TObjectTarget target);
  QWidget* CreateDatePanel();
  void FillCategories(QComboBox* box, bool withSystem, int kind);
  void FillDates();
  void CategoryChanged();
  void ScatterCategoryChanged(TObjectTarget target);
  void VariableChecked(QListWidgetItem* item);
  void UpdateObjectButtons();
  // The kind of a map category; -1 for other categories.
  int TargetKind(TObjectTarget target) const;
  // The box where the user names the object a target takes.
  QComboBox* ObjectBox(TObjectTarget target) const;
  // Adds the object named in the target's box; false, with a message, when
  // the box is empty or names no object of the category.
  bool AddNamedObject(TObjectTarget target);
  // The category and index of an object of a kind by ID; category -1 when
  // there is none.
  TObjectRef FindObject(int kind, const std::string& id) const;
  const TScatterAxis& Axis(TObjectTarget target) const { return target == otScatterX ? XAxis : YAxis; }

  TProject& Project;
  TEditHistory* History = nullptr;
  int Type = rtTimeSeries;
  int MaxItems = MAXSERIES;
  bool MultiCheck = false;
  bool ListButtonsEnabled = true;

  QStackedWidget* Pages = nullptr;
  QWidget* TimeSeriesPage = nullptr;
  QWidget* ScatterPage = nullptr;
  QWidget* ProfilePage = nullptr;
  QWidget* DatePanel = nullptr;
  QComboBox* Category = nullptr;
  QGroupBox* ObjectGroup = nullptr;
  QListWidget* Objects = nullptr;
  // The object the "+" button adds when no object is selected on the map or
  // in the browser: typed or chosen by its ID (the scatter page's object
  // boxes work the same way).
  QComboBox* Picker = nullptr;
  QListWidget* Variables = nullptr;
  QToolButton* AddBtn = nullptr;
  QToolButton* DeleteBtn = nullptr;
  QToolButton* UpBtn = nullptr;
  QToolButton* DownBtn = nullptr;
  TScatterAxis XAxis;
  TScatterAxis YAxis;
  QComboBox* StartDate = nullptr;
  QComboBox* EndDate = nullptr;
  QGroupBox* TimeAxisGroup = nullptr;
  QRadioButton* ElapsedBtn = nullptr;
  QRadioButton* DateTimeBtn = nullptr;
  QLineEdit* StartNode = nullptr;
  QLineEdit* EndNode = nullptr;
  QLineEdit* LinkName = nullptr;
  QGroupBox* LinkGroup = nullptr;
  QListWidget* Links = nullptr;
  QPushButton* SaveProfileBtn = nullptr;
  QPushButton* UseProfileBtn = nullptr;
};

// Shows the one selection dialog of the main window for a report type
// (the graph, profile and table commands); null when there is no main
// window or the type is not served here.
TReportSelectForm* ShowReportSelection(int reportType);
// Opens the results window of a request as a child of the main window;
// null when it cannot be built.
QWidget* OpenReportWindow(const TReportRequest& request);
// Builds every open table and profile window of the main window again
// after a run.
void RefreshResultWindowsAfterRun();
// Tells every open table and profile window the reporting period shown.
void SetResultWindowsPeriod(int period);

}  // namespace nimb
