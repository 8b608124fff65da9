// The status report window: the engine's text report, read-only in a
// fixed-pitch font, with bookmarks that jump to its sections.
#pragma once

#include <QTextDocument>
#include <QWidget>
#include <vector>

#include "results/Ustatusrpt.h"

class QAction;
class QListWidget;
class QPlainTextEdit;
class QTabWidget;

namespace nimb {

class TStatusForm : public QWidget {
  Q_OBJECT
 public:
  explicit TStatusForm(QWidget* parent = nullptr);

  // Shows the file named by RunReportFile (nothing when it does not exist).
  void RefreshReport();
  // Lets go of the report file so that a run can replace it.
  void ReleaseFile();

  // Finds text from the current position on, going round past the end (or
  // the start, searching backwards); false (and a message) when absent.
  bool FindText(const QString& text, QTextDocument::FindFlags flags);
  // Shows the find dialog, which stays open, with the selected or the last
  // text found.
  void FindTextCommand();
  // F3: the last text again; the find dialog when there is none.
  void FindNext();
  void CopyToClipboard();
  void SelectAll();
  // First word of the selection (the ID to look for on the map); also
  // copied to the clipboard.
  QString SelectedObjectId();

  QPlainTextEdit* Viewer() const { return TextViewer; }
  // Null until the first find command.
  class TFindTextForm* FindDialog() const { return FindForm; }
  QAction* FindNextAction() const { return FindNextAct; }
  QListWidget* BookmarkList() const { return Bookmarks; }
  bool BookmarksShown() const;

 private:
  void GoToBookmark(int index);

  QTabWidget* BookmarkPages = nullptr;
  QListWidget* Bookmarks = nullptr;
  QPlainTextEdit* TextViewer = nullptr;
  std::vector<TReportBookmark> Marks;
  class TFindTextForm* FindForm = nullptr;
  QAction* FindNextAct = nullptr;
  QString LastSearch;
  QTextDocument::FindFlags LastFlags;
};

}  // namespace nimb
