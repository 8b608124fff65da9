// The map export dialog ("Exportar Mapa"): the kind of file (text map,
// enhanced metafile, SVG drawing, DXF drawing) and, for a DXF drawing, how
// junctions are drawn; then the file name.
#pragma once

#include <QDialog>
#include <QString>

class QGroupBox;
class QRadioButton;

namespace nimb {

enum TMapExportKind : int { mxText = 0, mxMetafile = 1, mxSvg = 2, mxDxf = 3 };

class TMapExportForm : public QDialog {
  Q_OBJECT
 public:
  explicit TMapExportForm(QWidget* parent = nullptr);

  int Kind() const;
  void SetKind(int kind);
  // TDxfJunctions.
  int Junctions() const;
  void SetJunctions(int style);
  // The file chosen after "Aceptar".
  const QString& FileName() const { return Chosen; }
  QGroupBox* JunctionGroup() const { return JunctionBox; }

 public slots:
  // Asks for the file; cancelling it cancels the export.
  void accept() override;

 private:
  QRadioButton* KindButtons[4] = {};
  QRadioButton* JunctionButtons[3] = {};
  QGroupBox* JunctionBox = nullptr;
  QString Chosen;
};

}  // namespace nimb
