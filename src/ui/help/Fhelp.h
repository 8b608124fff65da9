// The help window: the pages on the right; on the left, the contents tree,
// the index of keywords and a search of the pages' text.
#pragma once

#include <QStringList>
#include <QWidget>
#include <vector>

class QLineEdit;
class QListWidget;
class QTabWidget;
class QTextBrowser;
class QTreeWidget;

namespace nimb {

class THelpForm : public QWidget {
  Q_OBJECT
 public:
  explicit THelpForm(QWidget* parent = nullptr);

  enum TPage { hpContents, hpIndex, hpSearch };
  void ShowPage(const QString& page);
  // The index page with its filter set to the keyword.
  void ShowKeyword(const QString& keyword);
  // The pages whose text holds every word of the query, ignoring letter
  // case and accents, by title.
  QStringList Search(const QString& query) const;
  QString CurrentPage() const;

  QTabWidget* Tabs() const { return TabPages; }
  QTreeWidget* ContentsTree() const { return Contents; }
  QListWidget* IndexList() const { return Index; }
  QLineEdit* IndexFilter() const { return IndexEdit; }
  QLineEdit* SearchEdit() const { return SearchBox; }
  QListWidget* SearchResults() const { return Results; }
  QTextBrowser* Browser() const { return Viewer; }

 private:
  struct THelpPage {
    QString File;
    QString Title;
    QString PlainText;  // folded for searching
    QStringList Keywords;
  };
  void LoadPages();
  void FillContents();
  void FillIndex(const QString& filter);
  void RunSearch();
  const THelpPage* PageByTitle(const QString& title) const;

  std::vector<THelpPage> Pages;
  QTabWidget* TabPages = nullptr;
  QTreeWidget* Contents = nullptr;
  QListWidget* Index = nullptr;
  QLineEdit* IndexEdit = nullptr;
  QLineEdit* SearchBox = nullptr;
  QListWidget* Results = nullptr;
  QTextBrowser* Viewer = nullptr;
};

}  // namespace nimb
