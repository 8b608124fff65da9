// The help window: its pages load, every link and topic leads to a page
// that exists, the index filters, the search ignores case and accents, and
// F1 finds the page of a window.
#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTreeWidget>

#include "help/Fhelp.h"
#include "help/Uhelp.h"
#include "shell/Dprefs.h"
#include "shell/Dtools.h"

using namespace nimb;

namespace {
// Splits a target at '#' and opens the file part from the ":/help/" resources. Any anchor must
// appear as an id attribute in that page. For "extensiones.html#propiedades" the file must open
// and contain id="propiedades". With no '#', the file alone must open.
bool PageExists(const QString& page) {
  QString file = page.section(QChar('#'), 0, 0);
  QString anchor = page.section(QChar('#'), 1);
  QFile f(QStringLiteral(":/help/") + file);
  if (!f.open(QIODevice::ReadOnly)) return false;
  QString html = QString::fromUtf8(f.readAll());
  return anchor.isEmpty() || html.contains(QStringLiteral("id=\"") + anchor + QChar('"'));
}
}  // namespace

TEST(Help, TopicsWindowsAndLinksLeadToPagesThatExist) {
  THelpForm form;
  ASSERT_GE(form.ContentsTree()->topLevelItemCount(), 10);
  // Every listed topic number must map to a page that exists.
  for (int topic : {210910, 210920, 211800, 211810, 212990, 213160, 213170})
    EXPECT_TRUE(PageExists(HelpPageOfTopic(topic))) << topic;
  EXPECT_EQ(HelpPageOfTopic(1), QStringLiteral("inicio.html"));
  TPreferencesForm prefs;
  TToolPropertiesForm tool;
  EXPECT_EQ(HelpPageOf(&prefs), QStringLiteral("preferencias.html"));
  // A widget inside a dialog takes its dialog's page.
  EXPECT_EQ(HelpPageOf(tool.NameEdit()), QStringLiteral("extensiones.html#propiedades"));
  EXPECT_TRUE(PageExists(HelpPageOf(&tool)));

  // Captures the target of each href, so every link in every page listed in the contents is
  // checked.
  static const QRegularExpression link(QStringLiteral("href=\"([^\"]+)\""));
  for (QTreeWidgetItemIterator it(form.ContentsTree()); *it; ++it) {
    // Each contents item keeps its page name in the UserRole data of column 0.
    const QString page = (*it)->data(0, Qt::UserRole).toString();
    ASSERT_TRUE(PageExists(page)) << page.toStdString();
    QFile f(QStringLiteral(":/help/") + page);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(f.readAll());
    for (auto m = link.globalMatch(html); m.hasNext();) {
      QString target = m.next().captured(1);
      EXPECT_TRUE(PageExists(target)) << page.toStdString() << " -> " << target.toStdString();
    }
  }
  form.ShowPage(QStringLiteral("errores.html"));
  EXPECT_EQ(form.CurrentPage(), QStringLiteral("errores.html"));
  EXPECT_TRUE(form.Browser()->toPlainText().contains(QStringLiteral("Palabra clave no reconocida")));
  // Showing a page also selects its entry in the contents tree.
  EXPECT_EQ(form.ContentsTree()->currentItem()->text(0), QStringLiteral("Mensajes de error"));
}

TEST(Help, IndexFiltersAndSearchIgnoresCaseAndAccents) {
  THelpForm form;
  // A keyword switches to the index tab, leaves only entries starting with it, and opens the first
  // one's page.
  form.ShowKeyword(QStringLiteral("¿Cómo hacer?"));
  EXPECT_EQ(form.Tabs()->currentIndex(), THelpForm::hpIndex);
  ASSERT_GE(form.IndexList()->count(), 3);
  for (int i = 0; i < form.IndexList()->count(); ++i)
    EXPECT_TRUE(form.IndexList()->item(i)->text().startsWith(QStringLiteral("¿Cómo hacer?")));
  EXPECT_EQ(form.CurrentPage(), QStringLiteral("como_hacer.html"));

  // The mixed-case query still matches, and the unaccented "calculo hidraulico" below finds the
  // accented page. An unknown word or a blank query gives no results.
  EXPECT_TRUE(form.Search(QStringLiteral("DIRECTORIO temporal")).contains(QStringLiteral("Preferencias del programa")));
  EXPECT_TRUE(form.Search(QStringLiteral("calculo hidraulico")).contains(QStringLiteral("Mensajes de error")));
  EXPECT_TRUE(form.Search(QStringLiteral("palabraquenoexiste")).isEmpty());
  EXPECT_TRUE(form.Search(QStringLiteral("  ")).isEmpty());
  // Setting the search box text alone fills the results list, with no button press; both words
  // must lead to the one page.
  form.SearchEdit()->setText(QStringLiteral("extensión macros"));
  ASSERT_EQ(form.SearchResults()->count(), 1);
  EXPECT_EQ(form.SearchResults()->item(0)->text(), QStringLiteral("Extensiones"));
}
