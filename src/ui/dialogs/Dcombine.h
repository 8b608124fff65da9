// "Utilidad para Combinar Archivos de Interfaz": the names of two routing
// interface files, of the file that combines them and its description.
#pragma once

#include <QDialog>

class QPushButton;
class QTableWidget;

namespace nimb {

class TFileCombineForm : public QDialog {
  Q_OBJECT
 public:
  explicit TFileCombineForm(QWidget* parent = nullptr);

  enum : int { ROW_FILE1 = 0, ROW_FILE2 = 1, ROW_COMBINED = 2, ROW_DESCRIPTION = 3 };
  QTableWidget* Grid() const { return Table; }
  QString Cell(int row) const;
  void SetCell(int row, const QString& text);
  // "&Buscar": a file dialog for the selected file row.
  void Browse();
  // "Combinar": combines the files, tells the outcome and closes the
  // dialog when the combining reached its end.
  void Combine();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QTableWidget* Table = nullptr;
  QPushButton* BrowseButton = nullptr;
  QString LastFolder;
};

}  // namespace nimb
