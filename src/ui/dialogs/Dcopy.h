// The copy dialog ("Copiar ..."): where a copied view goes (the clipboard
// or a file) and in which form (bitmap, metafile, SVG drawing, text). The
// calling window disables the forms it cannot give and makes the copy.
#pragma once

#include <QDialog>
#include <QString>

#include "results/Ugraph.h"

class QAbstractItemModel;
class QRadioButton;

namespace nimb {

enum TCopyDestination : int { cdClipboard = 0, cdFile = 1 };

// A table's text form: the caption, a line of column headings (a
// heading's lines joined by a blank) and one line per row, the fields
// divided by TABs; to the clipboard (empty file name) or into a file.
bool CopyTableText(const QAbstractItemModel& model, const QString& caption, const QString& fileName);

// "Copiar " and the caption up to its first " -".
QString CopyCaption(const QString& windowCaption);

class TCopyToForm : public QDialog {
  Q_OBJECT
 public:
  TCopyToForm(const QString& windowCaption, QWidget* parent = nullptr);

  // Makes a form unavailable; the first available one is chosen when the
  // chosen one goes.
  void DisableFormat(TCopyFormat format);
  void SetDestination(int destination);
  void SetFormat(TCopyFormat format);
  int Destination() const;
  TCopyFormat Format() const;
  // The file named after "Aceptar" with "Archivo"; empty for the clipboard.
  const QString& FileName() const { return Chosen; }
  QRadioButton* FormatButton(TCopyFormat format) const { return Formats[format]; }

 public slots:
  // With "Archivo" asks for the file; cancelling that cancels the copy.
  void accept() override;

 private:
  QRadioButton* Targets[2] = {};
  QRadioButton* Formats[4] = {};
  QString Chosen;
};

}  // namespace nimb
