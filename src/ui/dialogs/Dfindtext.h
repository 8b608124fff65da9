// The find-text dialog of text viewers: the text, match case, whole word
// and the search direction.
#pragma once

#include <QDialog>
#include <QTextDocument>

class QLineEdit;
class QCheckBox;
class QRadioButton;

namespace nimb {

class TFindTextForm : public QDialog {
  Q_OBJECT
 public:
  explicit TFindTextForm(QWidget* parent = nullptr);

  void SetText(const QString& text);
  QString Text() const;
  QTextDocument::FindFlags Flags() const;

  QLineEdit* TextEdit;
  QCheckBox* MatchCase;
  QCheckBox* WholeWord;
  QRadioButton* Up;
  QRadioButton* Down;
};

}  // namespace nimb
