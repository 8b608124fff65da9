// The find-text dialog of text viewers: the text, match case, whole word
// and the search direction. It stays open while the user finds one match
// after another ("Buscar siguiente" or F3) and closes on "Cerrar".
#pragma once

#include <QDialog>
#include <QTextDocument>

class QLineEdit;
class QCheckBox;
class QPushButton;
class QRadioButton;

namespace nimb {

class TFindTextForm : public QDialog {
  Q_OBJECT
 public:
  explicit TFindTextForm(QWidget* parent = nullptr);

  // Puts a text in the box, selected, so that typing replaces it.
  void SetText(const QString& text);
  QString Text() const;
  QTextDocument::FindFlags Flags() const;

  QLineEdit* TextEdit;
  QCheckBox* MatchCase;
  QCheckBox* WholeWord;
  QRadioButton* Up;
  QRadioButton* Down;
  QPushButton* FindButton;

 signals:
  // "Buscar siguiente" or F3: find the next match of Text() with Flags().
  void FindNext();
};

}  // namespace nimb
