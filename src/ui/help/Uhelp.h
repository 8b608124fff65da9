// The program's help: Spanish HTML pages built into the program and shown
// in one help window with contents, an index and a search. Dialogs and
// commands name a page by the numeric topic the program has always used;
// F1 opens the page of the active window or dialog.
#pragma once

#include <QString>

class QWidget;

namespace nimb {

// The page of a numeric topic; the start page for a topic without one.
QString HelpPageOfTopic(int topic);
// The page of a window or dialog by its class (walking up to its window);
// the start page for a window without one.
QString HelpPageOf(const QWidget* widget);

// The help window, created at the first call.
class THelpForm* HelpWindow();
void ShowHelpContents();
void ShowHelpTopic(int topic);
void ShowHelpPage(const QString& page);
// The index, filtered by a keyword ("¿Cómo hacer?").
void ShowHelpKeyword(const QString& keyword);
// F1: the page of the window that has the focus.
void ShowContextHelp(const QWidget* focus);

}  // namespace nimb
