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
class QSplitter;
class QTabWidget;

namespace nimb {

class TStatusForm : public QWidget {
  Q_OBJECT
 public:
  explicit TStatusForm(QWidget* parent = nullptr);

  // Room for every bookmark name and for the report's widest line without
  // scrolling sideways, and a screenful of lines.
  QSize sizeHint() const override;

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
  // Width of the bookmark page when every name shows in full.
  int BookmarkWidth() const;

  QTabWidget* BookmarkPages = nullptr;
  QListWidget* Bookmarks = nullptr;
  QPlainTextEdit* TextViewer = nullptr;
  QSplitter* Splitter = nullptr;
  int WidestLine = 0;  // characters of the report's longest line
  std::vector<TReportBookmark> Marks;
  class TFindTextForm* FindForm = nullptr;
  QAction* FindNextAct = nullptr;
  QString LastSearch;
  QTextDocument::FindFlags LastFlags;
};

}  // namespace nimb
