/*
 * Loads Qt's Spanish translation once per run, trying the program's share folder first and then
 * Qt's translations folder. The first folder that loads wins.
 */
#include "shell/Ulanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace nimb {

bool InstallQtSpanish(const QString& programFolder) {
  // The static pointer makes a success final: later calls return true without loading again. A
  // failed load is deleted and not recorded, so a later call tries again.
  static QTranslator* translator = nullptr;
  if (translator) return true;
  auto* candidate = new QTranslator(QCoreApplication::instance());
  const QLocale spanish(QLocale::Spanish, QLocale::Spain);
  const QStringList folders = {programFolder + QStringLiteral("/../share/nimb5ve/translations"),
                               QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
  for (const QString& folder : folders) {
    if (candidate->load(spanish, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
      QCoreApplication::installTranslator(candidate);
      translator = candidate;
      return true;
    }
  }
  delete candidate;
  return false;
}

}  // namespace nimb
