/*
 * Maps numeric topics and window classes to help page names, and drives one shared help window.
 * HelpPageOf walks from a widget up through its parents and, for each one, up its class chain,
 * returning the page of the first registered class name it meets. HelpWindow creates the window on
 * first use, lets closing delete it and clears the pointer when it is destroyed, so a later call
 * builds a fresh one. Each Show function fetches that window, sets its page, tab or index filter,
 * then shows, raises and activates it.
 */
#include "help/Uhelp.h"

#include <QHash>
#include <QMetaObject>
#include <QTabWidget>
#include <QWidget>

#include "help/Fhelp.h"

namespace nimb {

namespace {

// The fallback page for topics and windows missing from the tables, and the page the contents view
// opens on.
const QString StartPage = QStringLiteral("inicio.html");

// Built once, on the first call, as a function-local static. Values are page files, some with an
// "#anchor" into the page.
const QHash<int, QString>& TopicPages() {
  static const QHash<int, QString> pages = {
      {210910, QStringLiteral("preferencias.html")},
      {210920, QStringLiteral("preferencias.html#precision")},
      {211800, QStringLiteral("unidades.html#us")},
      {211810, QStringLiteral("unidades.html#si")},
      {212990, QStringLiteral("errores.html")},
      {213160, QStringLiteral("extensiones.html")},
      {213170, QStringLiteral("extensiones.html#propiedades")},
  };
  return pages;
}

// The page of each window and dialog, by class name.
const QHash<QString, QString>& WindowPages() {
  // Keys must match QMetaObject::className(), which includes the "nimb::" namespace. Several
  // dialogs share one page or anchor.
  static const QHash<QString, QString> pages = {
      {QStringLiteral("nimb::TMainForm"), QStringLiteral("ventana_principal.html")},
      {QStringLiteral("nimb::TMapForm"), QStringLiteral("mapa.html")},
      {QStringLiteral("nimb::TPropEditForm"), QStringLiteral("editor_propiedades.html")},
      {QStringLiteral("nimb::TDefaultsForm"), QStringLiteral("proyecto.html#defecto")},
      {QStringLiteral("nimb::TGroupEditForm"), QStringLiteral("mapa.html#grupos")},
      {QStringLiteral("nimb::TGroupDeleteForm"), QStringLiteral("mapa.html#grupos")},
      {QStringLiteral("nimb::TMapDimensionsForm"), QStringLiteral("mapa.html#dimensiones")},
      {QStringLiteral("nimb::TLegendForm"), QStringLiteral("mapa.html#leyendas")},
      {QStringLiteral("nimb::TMapOptionsForm"), QStringLiteral("mapa.html#opciones")},
      {QStringLiteral("nimb::TBackdropFileForm"), QStringLiteral("mapa.html#fondo")},
      {QStringLiteral("nimb::TBackdropDimensionsForm"), QStringLiteral("mapa.html#fondo")},
      {QStringLiteral("nimb::TFindForm"), QStringLiteral("mapa.html#buscar")},
      {QStringLiteral("nimb::TQueryForm"), QStringLiteral("mapa.html#consulta")},
      {QStringLiteral("nimb::TOVMapForm"), QStringLiteral("mapa.html#vista-general")},
      {QStringLiteral("nimb::TColorRampForm"), QStringLiteral("mapa.html#leyendas")},
      {QStringLiteral("nimb::TSimulationForm"), QStringLiteral("calcular.html")},
      {QStringLiteral("nimb::TStatusForm"), QStringLiteral("resultados.html#estado")},
      {QStringLiteral("nimb::TProjectSummaryForm"), QStringLiteral("proyecto.html#resumen")},
      {QStringLiteral("nimb::TReportSelectForm"), QStringLiteral("resultados.html#seleccion")},
      {QStringLiteral("nimb::TGraphForm"), QStringLiteral("resultados.html#graficos")},
      {QStringLiteral("nimb::TStatsSelectForm"), QStringLiteral("resultados.html#estadisticas")},
      {QStringLiteral("nimb::TStatsReportForm"), QStringLiteral("resultados.html#estadisticas")},
      {QStringLiteral("nimb::TCalibDataForm"), QStringLiteral("resultados.html#calibracion")},
      {QStringLiteral("nimb::TFileCombineForm"), QStringLiteral("proyecto.html#combinar")},
      {QStringLiteral("nimb::TTimeseriesForm"), QStringLiteral("datos.html#series")},
      {QStringLiteral("nimb::TCurveDataForm"), QStringLiteral("datos.html#curvas")},
      {QStringLiteral("nimb::TPatternForm"), QStringLiteral("datos.html#patrones")},
      {QStringLiteral("nimb::TXsectionForm"), QStringLiteral("datos.html#secciones")},
      {QStringLiteral("nimb::TTransectForm"), QStringLiteral("datos.html#transectos")},
      {QStringLiteral("nimb::TNotesEditorForm"), QStringLiteral("proyecto.html#titulo")},
      {QStringLiteral("nimb::TPreferencesForm"), QStringLiteral("preferencias.html")},
      {QStringLiteral("nimb::TToolsForm"), QStringLiteral("extensiones.html")},
      {QStringLiteral("nimb::TToolPropertiesForm"), QStringLiteral("extensiones.html#propiedades")},
      {QStringLiteral("nimb::THelpForm"), QStringLiteral("ayuda.html")},
  };
  return pages;
}

// The single help window, or null while none exists. The destroyed connection in HelpWindow resets
// it.
THelpForm* theHelpForm = nullptr;

}  // namespace

// QHash::value returns the default for a missing key, so any topic absent from the table yields
// "inicio.html".
QString HelpPageOfTopic(int topic) { return TopicPages().value(topic, StartPage); }

QString HelpPageOf(const QWidget* widget) {
  // The innermost widget with a page of its own wins: a child window of
  // the main window before the main window itself.
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    // Walking superclasses lets a subclass of a registered form use its base's page. The most
    // derived registered class is found first, so a subclass entry would override its base's.
    for (const QMetaObject* m = w->metaObject(); m; m = m->superClass()) {
      auto it = WindowPages().constFind(QString::fromLatin1(m->className()));
      if (it != WindowPages().constEnd()) return *it;
    }
  }
  // Reached for a null widget or for a chain with no registered class.
  return StartPage;
}

THelpForm* HelpWindow() {
  // Created without a parent, so it is a top-level window of its own.
  if (!theHelpForm) {
    theHelpForm = new THelpForm;
    // Closing the window deletes it, so its pages are reloaded the next time help is opened.
    theHelpForm->setAttribute(Qt::WA_DeleteOnClose);
    // Without this reset the pointer would dangle after the window is closed and deleted.
    QObject::connect(theHelpForm, &QObject::destroyed, [] { theHelpForm = nullptr; });
  }
  return theHelpForm;
}

namespace {
// Brings the window to the front even when it is already open behind other windows.
void Raise(THelpForm* form) {
  form->show();
  form->raise();
  form->activateWindow();
}
}  // namespace

void ShowHelpPage(const QString& page) {
  THelpForm* form = HelpWindow();
  form->ShowPage(page);
  Raise(form);
}

void ShowHelpContents() {
  THelpForm* form = HelpWindow();
  // The TPage enum value is used directly as the tab index.
  form->Tabs()->setCurrentIndex(THelpForm::hpContents);
  form->ShowPage(StartPage);
  Raise(form);
}

void ShowHelpTopic(int topic) { ShowHelpPage(HelpPageOfTopic(topic)); }

void ShowHelpKeyword(const QString& keyword) {
  THelpForm* form = HelpWindow();
  form->ShowKeyword(keyword);
  Raise(form);
}

void ShowContextHelp(const QWidget* focus) { ShowHelpPage(HelpPageOf(focus)); }

}  // namespace nimb
