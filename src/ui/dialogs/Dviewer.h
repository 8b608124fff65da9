// The project data viewer ("Datos del proyecto"): a text file shown read
// only in a fixed-pitch font, in one pane or two (split), with text
// search and printing of the active pane.
#pragma once

#include <QTextDocument>
#include <QWidget>

class QAction;
class QPlainTextEdit;
class QSplitter;

namespace nimb {

class TFindTextForm;

class TDataViewForm : public QWidget {
  Q_OBJECT
 public:
  explicit TDataViewForm(QWidget* parent = nullptr);
  QSize sizeHint() const override { return {760, 560}; }

  // Shows a file in the panes; false, with a warning, when it cannot be read.
  bool LoadFile(const QString& fileName);
  // "Dividir" / "Eliminar división".
  void ToggleSplit();
  bool Split() const;
  // Finds the next match in the active pane; false (and a message) when there is none.
  bool FindText(const QString& text, QTextDocument::FindFlags flags);
  void FindCommand();
  void FindNext();
  // The pane that last had the focus.
  QPlainTextEdit* ActivePane() const { return Active; }
  QPlainTextEdit* UpperPane() const { return Upper; }
  QPlainTextEdit* LowerPane() const { return Lower; }
  QAction* SplitAction() const { return ActSplit; }
  TFindTextForm* FindDialog() const { return FindForm; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Print(int destination);

  QSplitter* Splitter = nullptr;
  QPlainTextEdit* Upper = nullptr;
  QPlainTextEdit* Lower = nullptr;
  QPlainTextEdit* Active = nullptr;
  QAction* ActSplit = nullptr;
  TFindTextForm* FindForm = nullptr;
  QString LastSearch;
  QTextDocument::FindFlags LastFlags;
};

}  // namespace nimb
