/*
 * Shows a text file read only in two fixed-pitch panes that share one document, with the lower
 * pane hidden until the view is split. Focus events on either pane, caught by the event filter,
 * decide which pane search acts on. LoadFile always leaves the view unsplit with the upper pane
 * active. Search keeps its last text and flags so find-next can repeat them, and opens the find
 * dialog when nothing has been searched yet. Printing goes through the main form's print control
 * and does nothing when there is no main form.
 */
#include "dialogs/Dviewer.h"

#include <QAction>
#include <QEvent>
#include <QFile>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSplitter>
#include <QTextBlock>
#include <QToolBar>
#include <QVBoxLayout>

#include "dialogs/Dfindtext.h"
#include "model/Ucodepage.h"
#include "model/Umessages.h"
#include "printing/Uprintviews.h"
#include "printing/Xprinter.h"
#include "shell/Fmain.h"

namespace nimb {

namespace {

// Builds a read-only, unwrapped pane in 8-point Courier New, falling back on the system's
// fixed-pitch family when that font is missing, so the columns of the data line up.
QPlainTextEdit* Pane(QWidget* parent) {
  auto* pane = new QPlainTextEdit(parent);
  pane->setReadOnly(true);
  pane->setLineWrapMode(QPlainTextEdit::NoWrap);
  QFont font(QStringLiteral("Courier New"), 8);
  font.setStyleHint(QFont::TypeWriter);
  font.setFamilies({QStringLiteral("Courier New"), QFontDatabase::systemFont(QFontDatabase::FixedFont).family()});
  pane->setFont(font);
  return pane;
}

}  // namespace

TDataViewForm::TDataViewForm(QWidget* parent) : QWidget(parent) {
  setWindowTitle(QStringLiteral("Datos del proyecto"));
  auto* bar = new QToolBar(this);
  bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  QAction* find = bar->addAction(QStringLiteral("Encontrar"), this, &TDataViewForm::FindCommand);
  find->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
  find->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  QAction* next = bar->addAction(QStringLiteral("Buscar siguiente"), this, &TDataViewForm::FindNext);
  next->setShortcut(QKeySequence(Qt::Key_F3));
  next->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  ActSplit = bar->addAction(QStringLiteral("Dividir"), this, &TDataViewForm::ToggleSplit);
  bar->addSeparator();
  bar->addAction(QStringLiteral("Configurar Página"), this, [] {
    if (TMainForm* main = MainForm()) main->PageSetupCommand();
  });
  bar->addAction(QStringLiteral("Vista Preliminar"), this, [this] { Print(pdPreview); });
  bar->addAction(QStringLiteral("Imprimir"), this, [this] { Print(pdPrinter); });
  bar->addSeparator();
  bar->addAction(QStringLiteral("&Cerrar"), this, &QWidget::close);
  Splitter = new QSplitter(Qt::Vertical, this);
  Upper = Pane(Splitter);
  Lower = Pane(Splitter);
  // The lower pane shows the upper pane's document, so both always hold the same text and loading
  // into the upper one fills both.
  Lower->setDocument(Upper->document());
  Lower->hide();
  Active = Upper;
  Upper->installEventFilter(this);
  Lower->installEventFilter(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(bar);
  layout->addWidget(Splitter, 1);
}

// Only focus arrivals are tracked, so Active stays the last pane that had focus even after focus
// moves to the toolbar or the find dialog.
bool TDataViewForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn && (watched == Upper || watched == Lower))
    Active = static_cast<QPlainTextEdit*>(watched);
  return QWidget::eventFilter(watched, event);
}

bool TDataViewForm::LoadFile(const QString& fileName) {
  if (Lower->isVisible()) ToggleSplit();
  Upper->clear();
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) {
    ShowWarningMessage("No se pueden mostrar los datos del proyecto.");
    return false;
  }
  // The bytes are decoded before becoming a QString, and carriage returns are removed so CR LF
  // line ends leave only the line feed.
  const std::string text = DecodeFileText(file.readAll().toStdString());
  QString shown = QString::fromStdString(text);
  shown.remove(QLatin1Char('\r'));
  Upper->setPlainText(shown);
  Active = Upper;
  return true;
}

bool TDataViewForm::Split() const { return !Lower->isHidden(); }

void TDataViewForm::ToggleSplit() {
  if (Split()) {
    Lower->hide();
    Active = Upper;
    ActSplit->setText(QStringLiteral("Dividir"));
    return;
  }
  // The lower pane opens at the upper one's line, in half the height.
  Lower->show();
  // cursorForPosition at the viewport's top-left corner gives the upper pane's first visible line;
  // copying the scroll bar value then puts the lower pane at the same scroll position.
  Lower->setTextCursor(Upper->cursorForPosition(QPoint(0, 0)));
  Lower->verticalScrollBar()->setValue(Upper->verticalScrollBar()->value());
  // Example: a splitter 401 pixels high gives two panes of 200; the floor of 1 keeps both sizes
  // positive while the splitter has no height yet.
  const int half = std::max(1, Splitter->height() / 2);
  Splitter->setSizes({half, half});
  ActSplit->setText(QStringLiteral("Eliminar división"));
}

bool TDataViewForm::FindText(const QString& text, QTextDocument::FindFlags flags) {
  LastSearch = text;
  LastFlags = flags;
  if (Active->find(text, flags)) return true;
  ShowInfoMessage("Cadena de búsqueda '" + text.toStdString() + "' no encontrada");
  return false;
}

void TDataViewForm::FindCommand() {
  if (!FindForm) {
    FindForm = new TFindTextForm(this);
    connect(FindForm, &TFindTextForm::FindNext, this, [this] { FindText(FindForm->Text(), FindForm->Flags()); });
  }
  const QString selected = Active->textCursor().selectedText();
  // QTextCursor::selectedText marks line breaks with U+2029, so a selection spanning lines, like
  // an empty one, falls back to the last search text.
  FindForm->SetText(selected.isEmpty() || selected.contains(QChar(0x2029)) ? LastSearch : selected);
  FindForm->show();
  FindForm->raise();
}

void TDataViewForm::FindNext() {
  if (LastSearch.isEmpty())
    FindCommand();
  else
    FindText(LastSearch, LastFlags);
}

void TDataViewForm::Print(int destination) {
  TMainForm* main = MainForm();
  if (!main) return;
  ApplyPageSetup(main->PrintControl(), PageSetup);
  PrintWindow(main->PrintControl(), this, destination);
}

}  // namespace nimb
