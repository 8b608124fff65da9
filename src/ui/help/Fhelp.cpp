/*
 * A help window built from the HTML resources listed in contenido.txt. Each listed page is read
 * once at construction for its title, keywords and accent-folded plain text. That data feeds three
 * tabs: a contents tree built from the file's indentation, a keyword index filtered as the user
 * types, and a full-text search. The search keeps each page that contains every typed word. Every
 * way of choosing a page ends in ShowPage, which loads the page into the viewer and moves the tree
 * to it without retriggering the tree's own handler.
 */
#include "help/Fhelp.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "resources/Uresources.h"

namespace nimb {

namespace {

const QString HelpRoot = QStringLiteral("qrc:/help/");

QString ReadResource(const QString& name) {
  QFile file(QStringLiteral(":/help/") + name);
  // A missing resource reads as empty, so a listed but absent page gets an empty title, no
  // keywords and no searchable text.
  if (!file.open(QIODevice::ReadOnly)) return QString();
  return QString::fromUtf8(file.readAll());
}

// Lower case without accents, so that "informacion" finds "información".
QString Folded(const QString& text) {
  // Decomposition splits an accented letter into its base letter and a combining mark. Dropping
  // the marks turns "Información" into "informacion".
  QString decomposed = text.toLower().normalized(QString::NormalizationForm_D);
  QString result;
  result.reserve(decomposed.size());
  for (QChar c : decomposed)
    if (c.category() != QChar::Mark_NonSpacing) result += c;
  return result;
}

// For example, "caudal.html#tabla" gives "caudal.html".
QString PageFile(const QString& page) { return page.section(QChar('#'), 0, 0); }

}  // namespace

THelpForm::THelpForm(QWidget* parent) : QWidget(parent, Qt::Window) {
  // This runs before LoadPages, which reads from the resource tree.
  InitUiResources();
  setWindowTitle(QStringLiteral("Ayuda de NIMB 5 vE"));
  LoadPages();

  TabPages = new QTabWidget;
  Contents = new QTreeWidget;
  Contents->setHeaderHidden(true);
  TabPages->addTab(Contents, QStringLiteral("Contenido"));

  auto* indexPage = new QWidget;
  IndexEdit = new QLineEdit(indexPage);
  IndexEdit->setPlaceholderText(QStringLiteral("Escriba la palabra clave"));
  Index = new QListWidget(indexPage);
  auto* indexLayout = new QVBoxLayout(indexPage);
  indexLayout->addWidget(IndexEdit);
  indexLayout->addWidget(Index);
  TabPages->addTab(indexPage, QStringLiteral("Índice"));

  auto* searchPage = new QWidget;
  SearchBox = new QLineEdit(searchPage);
  SearchBox->setPlaceholderText(QStringLiteral("Palabras a buscar"));
  Results = new QListWidget(searchPage);
  auto* searchLayout = new QVBoxLayout(searchPage);
  searchLayout->addWidget(SearchBox);
  searchLayout->addWidget(Results);
  TabPages->addTab(searchPage, QStringLiteral("Buscar"));

  Viewer = new QTextBrowser;
  Viewer->setSearchPaths({QStringLiteral(":/help")});
  Viewer->setOpenExternalLinks(false);

  auto* splitter = new QSplitter(this);
  splitter->addWidget(TabPages);
  splitter->addWidget(Viewer);
  splitter->setStretchFactor(1, 1);
  splitter->setSizes({240, 620});
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(splitter);

  // Both lists are filled before their signals are connected, so filling them opens no page.
  FillContents();
  FillIndex(QString());
  auto openItem = [this](const QString& page) {
    // Contents lines with an empty file part are headings only and open nothing.
    if (!page.isEmpty()) ShowPage(page);
  };
  connect(Contents, &QTreeWidget::currentItemChanged, this,
          [openItem](QTreeWidgetItem* item) { if (item) openItem(item->data(0, Qt::UserRole).toString()); });
  connect(IndexEdit, &QLineEdit::textChanged, this, &THelpForm::FillIndex);
  connect(Index, &QListWidget::itemActivated, this,
          [openItem](QListWidgetItem* item) { openItem(item->data(Qt::UserRole).toString()); });
  connect(Index, &QListWidget::itemClicked, this,
          [openItem](QListWidgetItem* item) { openItem(item->data(Qt::UserRole).toString()); });
  connect(SearchBox, &QLineEdit::returnPressed, this, &THelpForm::RunSearch);
  // The search reruns on every keystroke as well as on Enter.
  connect(SearchBox, &QLineEdit::textChanged, this, &THelpForm::RunSearch);
  connect(Results, &QListWidget::itemClicked, this, [this, openItem](QListWidgetItem* item) {
    // Results hold titles only, so a title shared by several pages always opens the first of them.
    if (const THelpPage* page = PageByTitle(item->text())) openItem(page->File);
  });
  resize(900, 620);
}

void THelpForm::LoadPages() {
  // The title match is lazy and may span lines. Keywords are read only from a meta tag written
  // exactly in this form and are separated by semicolons.
  static const QRegularExpression titleRe(QStringLiteral("<title>(.*?)</title>"),
                                          QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression keywordsRe(QStringLiteral("<meta name=\"keywords\" content=\"([^\"]*)\""));
  const QString contents = ReadResource(QStringLiteral("contenido.txt"));
  for (const QString& line : contents.split(QChar('\n'), Qt::SkipEmptyParts)) {
    // Only the part before the first bar names the page; lines whose file part is empty are
    // skipped here but still become tree nodes.
    QString file = line.trimmed().section(QChar('|'), 0, 0);
    if (file.isEmpty()) continue;
    const QString html = ReadResource(file);
    THelpPage page;
    page.File = file;
    page.Title = titleRe.match(html).captured(1).trimmed();
    for (const QString& k : keywordsRe.match(html).captured(1).split(QChar(';'), Qt::SkipEmptyParts))
      page.Keywords << k.trimmed();
    // The HTML is rendered to plain text so that markup is not searched, then folded so the search
    // ignores case and accents.
    QTextDocument doc;
    doc.setHtml(html);
    page.PlainText = Folded(doc.toPlainText());
    Pages.push_back(page);
  }
}

void THelpForm::FillContents() {
  // Each line of the contents file: two blanks per level, the page, a bar
  // and the caption in the tree.
  const QString contents = ReadResource(QStringLiteral("contenido.txt"));
  std::vector<QTreeWidgetItem*> parents;
  for (const QString& line : contents.split(QChar('\n'), Qt::SkipEmptyParts)) {
    int level = 0;
    while (2 * level < line.size() && line.mid(2 * level, 2) == QStringLiteral("  ")) ++level;
    const QString file = line.trimmed().section(QChar('|'), 0, 0);
    // The caption is everything after the first bar, including any further bars.
    const QString caption = line.trimmed().section(QChar('|'), 1);
    // The stack of parents is cut to the line's level. After a level 2 item, a level 1 line leaves
    // one parent and hangs under that level 0 item. A line more than one level deeper than its
    // predecessor still hangs under the last item.
    if (static_cast<int>(parents.size()) > level) parents.resize(level);
    QTreeWidgetItem* item = parents.empty() ? new QTreeWidgetItem(Contents) : new QTreeWidgetItem(parents.back());
    item->setText(0, caption);
    item->setData(0, Qt::UserRole, file);
    parents.push_back(item);
  }
  Contents->expandAll();
}

void THelpForm::FillIndex(const QString& filter) {
  Index->clear();
  // An empty filter lists every keyword of every page.
  const QString wanted = Folded(filter.trimmed());
  struct TEntry {
    QString Text;
    QString File;
  };
  std::vector<TEntry> entries;
  for (const THelpPage& page : Pages)
    for (const QString& keyword : page.Keywords)
      if (wanted.isEmpty() || Folded(keyword).contains(wanted))
        entries.push_back({keyword + QStringLiteral(" — ") + page.Title, page.File});
  // Sorting on folded text keeps accented entries among their unaccented neighbours.
  std::sort(entries.begin(), entries.end(),
            [](const TEntry& a, const TEntry& b) { return Folded(a.Text) < Folded(b.Text); });
  for (const TEntry& e : entries) {
    auto* item = new QListWidgetItem(e.Text, Index);
    item->setData(Qt::UserRole, e.File);
  }
}

QStringList THelpForm::Search(const QString& query) const {
  QStringList words = Folded(query).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
  QStringList titles;
  // A query with no words returns no results rather than every page.
  if (words.isEmpty()) return titles;
  for (const THelpPage& page : Pages) {
    // Words match as substrings. For example, "caudal maximo" matches a page containing "máximos
    // caudales".
    bool all = std::all_of(words.begin(), words.end(), [&](const QString& w) { return page.PlainText.contains(w); });
    if (all) titles << page.Title;
  }
  return titles;
}

void THelpForm::RunSearch() {
  Results->clear();
  Results->addItems(Search(SearchBox->text()));
}

const THelpForm::THelpPage* THelpForm::PageByTitle(const QString& title) const {
  for (const THelpPage& page : Pages)
    if (page.Title == title) return &page;
  return nullptr;
}

void THelpForm::ShowPage(const QString& page) {
  // The full name, with any fragment, is loaded, so an anchor is scrolled to.
  Viewer->setSource(QUrl(HelpRoot + page));
  // The contents tree follows the page shown.
  const QString file = PageFile(page);
  for (QTreeWidgetItemIterator it(Contents); *it; ++it) {
    if ((*it)->data(0, Qt::UserRole).toString() == file) {
      // Signals are blocked so the tree's handler does not call ShowPage again with the item's
      // stored name, which would drop the fragment.
      QSignalBlocker block(Contents);
      Contents->setCurrentItem(*it);
      break;
    }
  }
}

void THelpForm::ShowKeyword(const QString& keyword) {
  TabPages->setCurrentIndex(hpIndex);
  // Setting the text fires textChanged, which refills the index, so the count below already
  // reflects the keyword.
  IndexEdit->setText(keyword);
  if (Index->count() > 0) {
    Index->setCurrentRow(0);
    ShowPage(Index->item(0)->data(Qt::UserRole).toString());
  }
}

QString THelpForm::CurrentPage() const {
  QUrl url = Viewer->source();
  QString name = url.path().section(QChar('/'), -1);
  // For qrc:/help/a.html#x this gives "a.html#x", the same form ShowPage accepts.
  return url.hasFragment() ? name + QChar('#') + url.fragment() : name;
}

}  // namespace nimb
