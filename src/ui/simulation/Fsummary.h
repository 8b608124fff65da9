// The project summary: counts of the project's objects and a few options,
// in a small modal window.
#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace nimb {

class TProject;

class TProjectSummaryForm : public QDialog {
  Q_OBJECT
 public:
  TProjectSummaryForm(const TProject& project, QWidget* parent = nullptr);
  QString Text() const;

 private:
  QPlainTextEdit* TextView = nullptr;
};

}  // namespace nimb
