// The one path by which commands ask for file names. The desktop installs
// the Qt file dialogs; tests install answers.
#pragma once

#include <QString>

class QWidget;

namespace nimb {

struct TFileRequest {
  QString Title;
  // Filter in the "Name (*.EXT)|*.EXT|..." form used throughout the program.
  QString Filter;
  QString DefaultExt;     // without the dot; save dialogs add it when missing
  QString Folder;
  QString FileName;       // preset name
  bool ShowReadOnly = false;  // open dialogs: offer "open read-only"
};

struct TFileAnswer {
  bool Accepted = false;
  QString FileName;
  bool ReadOnly = false;
};

class TFileDialogs {
 public:
  virtual ~TFileDialogs() = default;
  virtual TFileAnswer OpenFile(QWidget* parent, const TFileRequest& request) = 0;
  // Asks before overwriting an existing file.
  virtual TFileAnswer SaveFile(QWidget* parent, const TFileRequest& request) = 0;
  // A folder (one may be created in the dialog); empty when cancelled.
  virtual QString ChooseFolder(QWidget* parent, const QString& title, const QString& folder);
};

// Installs the dialogs; nullptr restores the Qt dialogs.
void SetFileDialogs(TFileDialogs* dialogs);
TFileDialogs& FileDialogs();

// "A (*.INP)|*.INP|B|*.*" as a Qt name filter list, matching either letter case.
QString QtFileFilter(const QString& filter);

}  // namespace nimb
