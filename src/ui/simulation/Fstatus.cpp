/*
 * Shows the run's text report read-only beside a bookmark list. RefreshReport loads the whole file
 * into the viewer, records the widest line for sizeHint, and asks FindReportBookmarks for section
 * marks. GoToBookmark then scrolls to those marks by line number. Searching remembers the last
 * text and flags, so F3 and the find dialog can repeat a search, wrapping round once.
 */
#include "simulation/Fstatus.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTextBlock>
#include <algorithm>

#include "dialogs/Dfindtext.h"
#include "model/Uglobals.h"
#include "model/Umessages.h"
#include "model/Uutils.h"

namespace nimb {

namespace {
// Courier New at 8 points is preferred. QFontInfo checks whether the resolved font really is
// fixed-pitch; if not, the system's fixed font is used at the same size.
QFont ReportFont() {
  QFont font(QStringLiteral("Courier New"), 8);
  font.setStyleHint(QFont::TypeWriter);
  if (!QFontInfo(font).fixedPitch()) {
    font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(8);
  }
  return font;
}
}  // namespace

TStatusForm::TStatusForm(QWidget* parent) : QWidget(parent) {
  setWindowTitle(QStringLiteral("Informe de Estado"));
  BookmarkPages = new QTabWidget(this);
  Bookmarks = new QListWidget(BookmarkPages);
  BookmarkPages->addTab(Bookmarks, QStringLiteral("Marcadores"));
  TextViewer = new QPlainTextEdit(this);
  TextViewer->setReadOnly(true);
  TextViewer->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  TextViewer->setLineWrapMode(QPlainTextEdit::NoWrap);
  TextViewer->setFont(ReportFont());
  TextViewer->setUndoRedoEnabled(false);
  Splitter = new QSplitter(this);
  Splitter->addWidget(BookmarkPages);
  Splitter->addWidget(TextViewer);
  Splitter->setStretchFactor(1, 1);
  // The bookmark pane starts wide enough for every name; the stretch factor gives any extra width
  // to the text.
  Splitter->setSizes({BookmarkWidth(), 600});
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Splitter);
  connect(Bookmarks, &QListWidget::currentRowChanged, this, &TStatusForm::GoToBookmark);
  FindNextAct = new QAction(this);
  FindNextAct->setShortcut(QKeySequence(Qt::Key_F3));
  // The shortcut fires while focus is anywhere inside this form, such as the viewer or the list,
  // and nowhere else.
  FindNextAct->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  connect(FindNextAct, &QAction::triggered, this, &TStatusForm::FindNext);
  addAction(FindNextAct);
}

// Sized from the fixed bookmark table rather than the loaded report, so the width is the same
// before any report exists.
int TStatusForm::BookmarkWidth() const {
  const QFontMetrics fm(Bookmarks->font());
  int names = 0;
  for (const TBookmarkEntry& entry : ReportBookmarkTable())
    names = std::max(names, fm.horizontalAdvance(QString::fromUtf8(entry.Name)));
  // The list's frame and item margins, and a scroll bar for short windows.
  const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  // Names 150 px wide, a 1 px frame, a 7 px average character and a 16 px scroll bar give 150 + 2
  // + 14 + 16 = 182.
  return names + 2 * Bookmarks->frameWidth() + 2 * fm.averageCharWidth() + scrollBar;
}

QSize TStatusForm::sizeHint() const {
  constexpr int firstScreenLines = 45;
  const QFontMetrics fm(TextViewer->font());
  // An 80-column report still gets 100 columns; a 200-column one gets 140, and the rest scrolls
  // sideways.
  const int columns = std::clamp(WidestLine, 100, 140);
  const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  const int margins = 2 * TextViewer->frameWidth() + 2 * static_cast<int>(TextViewer->document()->documentMargin());
  const int text = fm.horizontalAdvance(QString(columns, QLatin1Char('0'))) + margins + scrollBar;
  return {BookmarkWidth() + Splitter->handleWidth() + text, firstScreenLines * fm.lineSpacing() + margins};
}

bool TStatusForm::BookmarksShown() const { return BookmarkPages->isVisible(); }

void TStatusForm::ReleaseFile() {
  // The viewer holds the text in memory; the file itself is never kept open.
  Marks.clear();
}

void TStatusForm::RefreshReport() {
  ReleaseFile();
  Bookmarks->clear();
  TextViewer->clear();
  // A missing file leaves a blank viewer with no message, while a file that exists but cannot be
  // opened raises a warning.
  if (!FileExists(RunReportFile)) {
    BookmarkPages->hide();
    return;
  }
  QFile file(QString::fromStdString(RunReportFile));
  if (!file.open(QIODevice::ReadOnly)) {
    BookmarkPages->hide();
    ShowWarningMessage("No hay ningún archivo de informe que presentar.");
    return;
  }
  QString text = QString::fromUtf8(file.readAll());
  TextViewer->setPlainText(text);
  std::vector<std::string> lines;
  WidestLine = 0;
  // Splitting on '\n' gives the same line numbering as the viewer's blocks, which the bookmark
  // line numbers rely on.
  for (const QString& line : text.split(QChar('\n'))) {
    lines.push_back(line.toStdString());
    WidestLine = std::max(WidestLine, static_cast<int>(line.size()));
  }
  Marks = FindReportBookmarks(lines);
  if (Marks.empty()) {
    BookmarkPages->hide();
    return;
  }
  {
    // Signals stay blocked while the list fills, so no partial jump happens; setCurrentRow(0)
    // below then makes one jump, to the first mark.
    QSignalBlocker block(Bookmarks);
    for (const TReportBookmark& mark : Marks) Bookmarks->addItem(QString::fromStdString(mark.Name));
  }
  BookmarkPages->show();
  TextViewer->moveCursor(QTextCursor::Start);
  Bookmarks->setCurrentRow(0);
  Bookmarks->setFocus();
}

void TStatusForm::GoToBookmark(int index) {
  // A cleared list reports row -1, which must not index Marks.
  if (index < 0 || index >= static_cast<int>(Marks.size())) return;
  QTextBlock block = TextViewer->document()->findBlockByNumber(Marks[index].Line);
  if (!block.isValid()) return;
  QTextCursor cursor(block);
  TextViewer->setTextCursor(cursor);
  // Without wrapping, the scroll bar of a QPlainTextEdit counts lines, so setting it to the mark's
  // line brings that line to the top.
  TextViewer->verticalScrollBar()->setValue(Marks[index].Line);
}

bool TStatusForm::FindText(const QString& text, QTextDocument::FindFlags flags) {
  // The text and flags are kept even when nothing is found, so F3 repeats the same search.
  LastSearch = text;
  LastFlags = flags;
  if (TextViewer->find(text, flags)) return true;
  // Round again from the other end; the cursor stays where it was when the
  // text is nowhere.
  const QTextCursor from = TextViewer->textCursor();
  // Searching backward wraps from the end, searching forward from the start.
  TextViewer->moveCursor(flags & QTextDocument::FindBackward ? QTextCursor::End : QTextCursor::Start);
  if (TextViewer->find(text, flags)) return true;
  TextViewer->setTextCursor(from);
  ShowInfoMessage("La cadena de búsqueda '" + text.toStdString() + "' no se ha encontrado");
  return false;
}

void TStatusForm::FindTextCommand() {
  if (!FindForm) {
    FindForm = new TFindTextForm(this);
    // The connection is made only when the dialog is first created; later calls reuse the same
    // dialog.
    connect(FindForm, &TFindTextForm::FindNext, this, [this] { FindText(FindForm->Text(), FindForm->Flags()); });
  }
  // A selection of one line is what to find; a longer one is not.
  QString selected = TextViewer->textCursor().selectedText();
  // selectedText marks line breaks with U+2029, so its presence means the selection spans lines.
  if (selected.contains(QChar(0x2029))) selected.clear();
  FindForm->SetText(selected.isEmpty() ? LastSearch : selected);
  FindForm->show();
  FindForm->raise();
  FindForm->activateWindow();
}

void TStatusForm::FindNext() {
  if (LastSearch.isEmpty())
    FindTextCommand();
  else
    FindText(LastSearch, LastFlags);
}

void TStatusForm::CopyToClipboard() {
  QString text = TextViewer->textCursor().selectedText();
  // With nothing selected, the whole report is copied.
  if (text.isEmpty()) text = TextViewer->toPlainText();
  // Qt gives paragraph separators for the line breaks of a selection.
  text.replace(QChar(0x2029), QChar('\n'));
  QApplication::clipboard()->setText(text);
}

void TStatusForm::SelectAll() { TextViewer->selectAll(); }

QString TStatusForm::SelectedObjectId() {
  QString text = TextViewer->textCursor().selectedText();
  QApplication::clipboard()->setText(text);
  // A selection of "  J12   45.3" is trimmed to "J12   45.3" and cut at the first space, giving
  // "J12".
  text = text.trimmed().section(QChar(' '), 0, 0);
  return text;
}

}  // namespace nimb
