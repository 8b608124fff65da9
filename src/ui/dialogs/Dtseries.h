// The time series dialog: name, description, and either an external data
// file or a table of dates, times and values, with a preview plot. It
// edits a copy of a series and never changes the project.
#pragma once

#include <QDialog>
#include <QPointer>
#include <string>
#include <vector>

#include "editing/Utseriesdata.h"
#include "model/Udataobjects.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace nimb {

class TGridEditFrame;
class TProject;
class TTablePlotForm;

class TTimeseriesForm : public QDialog {
 public:
  // The project is only read: for the name check and the start date.
  explicit TTimeseriesForm(const TProject& project, QWidget* parent = nullptr);

  // The series at `index` in the project's list (-1 for a new one) and
  // its name.
  void LoadData(int index, const std::string& name, const TTimeSeries& series);
  // After acceptance: the name, and whether anything changed.
  std::string Name() const;
  bool Modified() const { return IsModified; }
  // Writes the edits into the series when anything changed.
  void UnloadData(TTimeSeries& series) const;

  // Checks the name, the file and the table; stays open at the first fault.
  void accept() override;
  // "Examinar": chooses the external file.
  void BrowseFile();
  // "&Ver": the preview of the table.
  TTablePlotForm* ShowPreview();

  QLineEdit* NameEdit() const { return NameBox; }
  QLineEdit* DescriptionEdit() const { return DescBox; }
  QLineEdit* FileEdit() const { return FileBox; }
  QCheckBox* FileOption() const { return UseFile; }
  QCheckBox* TableOption() const { return UseTable; }
  TGridEditFrame* Table() const { return Grid; }
  QPushButton* ViewButton() const { return ViewBtn; }

 private:
  std::vector<TSeriesRow> Rows() const;
  void OptionChanged();

  const TProject& Project;
  int Index = -1;
  bool IsModified = false;
  QLineEdit* NameBox;
  QLineEdit* DescBox;
  QCheckBox* UseFile;
  QCheckBox* UseTable;
  QLineEdit* FileBox;
  QPushButton* BrowseBtn;
  TGridEditFrame* Grid;
  QPushButton* ViewBtn;
  QPointer<TTablePlotForm> Preview;
};

}  // namespace nimb
