// The main window's share of the program settings file: its placement, the
// browser panel's width and split and the toolbar layout, read at start-up
// together with the rest of the program settings and written at exit.
#include <QDockWidget>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

#include "model/Umessages.h"
#include "model/Uutils.h"
#include "editing/Fproped.h"
#include "editing/PropEdit.h"
#include "map/Fbrowser.h"
#include "map/Fbrowserdata.h"
#include "map/Fmap.h"
#include "model/Uprefs.h"
#include "settings/Uinifile.h"
#include "settings/Uprogini.h"
#include "shell/Fmain.h"

namespace nimb {

namespace {

const std::string MAINFORM = "MainForm";
const std::string BROWSER = "BrowserPanel";
const std::string TOOLBARS = "Toolbars";
const std::string PROPEDITOR = "Property Editor";
constexpr int STATE_NORMAL = 0;
constexpr int STATE_MAXIMISED = 2;
const QSize DEFAULT_SIZE(1102, 743);
constexpr int DEFAULT_BROWSER_WIDTH = 177;
constexpr int DEFAULT_BROWSER_SPLIT = 265;
// The narrowest browser panel the window allows.
constexpr int MIN_BROWSER_WIDTH = 30;

QRect AvailableScreen() {
  QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect(QPoint(0, 0), DEFAULT_SIZE);
}

// A placement kept from a larger or another screen is brought back onto
// this one.
QRect KeepOnScreen(QRect r, const QRect& screen) {
  r.setWidth(std::min(r.width(), screen.width()));
  r.setHeight(std::min(r.height(), screen.height()));
  if (r.right() > screen.right()) r.moveRight(screen.right());
  if (r.bottom() > screen.bottom()) r.moveBottom(screen.bottom());
  if (r.left() < screen.left()) r.moveLeft(screen.left());
  if (r.top() < screen.top()) r.moveTop(screen.top());
  return r;
}

}  // namespace

void TMainForm::ReadSettings() {
  TIniFile ini(ProgramSettingsFileName());
  QRect screen = AvailableScreen();
  QRect placement(QPoint(0, 0), DEFAULT_SIZE);
  placement.moveCenter(screen.center());
  const int width = ini.ReadInteger(MAINFORM, "Width", placement.width());
  const int height = ini.ReadInteger(MAINFORM, "Height", placement.height());
  // A size that is no size takes the default one.
  placement = QRect(ini.ReadInteger(MAINFORM, "Left", placement.left()), ini.ReadInteger(MAINFORM, "Top", placement.top()),
                    width > 0 ? width : DEFAULT_SIZE.width(), height > 0 ? height : DEFAULT_SIZE.height());
  setGeometry(KeepOnScreen(placement, screen));
  // A window closed while minimised comes back in its normal state; an
  // unknown state is the default, maximised.
  int state = ini.ReadInteger(MAINFORM, "State", STATE_MAXIMISED);
  if (state < STATE_NORMAL || state > STATE_MAXIMISED) state = STATE_MAXIMISED;
  StartMaximised = state == STATE_MAXIMISED;
  // A panel wider than the screen, or too narrow to use, takes its default size.
  BrowserWidth = ini.ReadInteger(BROWSER, "Width", DEFAULT_BROWSER_WIDTH);
  if (BrowserWidth < MIN_BROWSER_WIDTH || BrowserWidth > screen.width()) BrowserWidth = DEFAULT_BROWSER_WIDTH;
  BrowserSplit = ini.ReadInteger(BROWSER, "Split", DEFAULT_BROWSER_SPLIT);
  if (BrowserSplit < 1 || BrowserSplit > screen.height()) BrowserSplit = DEFAULT_BROWSER_SPLIT;
  ReadPropertyEditorPlace(ini, screen);
  QByteArray layout = QByteArray::fromBase64(QByteArray::fromStdString(ini.ReadString(TOOLBARS, "Layout", "")));
  if (!layout.isEmpty()) restoreState(layout);
  ReadProgramSettings(ini);
  MapForm->BoldFonts = BoldFonts;
}

void TMainForm::WriteSettings() {
  // A settings folder the user may not write to keeps its file as it is.
  if (IsReadOnly(SettingsFolder)) return;
  std::string name = ProgramSettingsFileName();
  TIniFile ini(name);
  WriteProgramSettings(ini);
  QRect normal = isMaximized() || isMinimized() ? normalGeometry() : geometry();
  if (!normal.isValid()) normal = geometry();
  ini.WriteInteger(MAINFORM, "State", isMaximized() ? STATE_MAXIMISED : STATE_NORMAL);
  ini.WriteInteger(MAINFORM, "Left", normal.left());
  ini.WriteInteger(MAINFORM, "Top", normal.top());
  ini.WriteInteger(MAINFORM, "Width", normal.width());
  ini.WriteInteger(MAINFORM, "Height", normal.height());
  ini.WriteInteger(BROWSER, "Width", BrowserDock->width());
  ini.WriteInteger(BROWSER, "Split", BrowserPanel->DataPage()->Split());
  ini.WriteString(TOOLBARS, "Layout", saveState().toBase64().toStdString());
  const QRect editor = PropEditor->geometry();
  ini.WriteInteger(PROPEDITOR, "Left", editor.left());
  ini.WriteInteger(PROPEDITOR, "Top", editor.top());
  ini.WriteInteger(PROPEDITOR, "Width", editor.width());
  ini.WriteInteger(PROPEDITOR, "Height", editor.height());
  ini.WriteInteger(PROPEDITOR, "HeaderSplit", PropEditor->Grid()->HeaderSplit());
  if (!ini.Save(name))
    ShowWarningMessage("No se ha podido guardar la configuración del programa en el archivo " + name + ".");
}

void TMainForm::ReadPropertyEditorPlace(const TIniFile& ini, const QRect& screen) {
  QRect place(QPoint(0, 0), PropEditor->size());
  place.moveCenter(screen.center());
  place = QRect(ini.ReadInteger(PROPEDITOR, "Left", place.left()), ini.ReadInteger(PROPEDITOR, "Top", place.top()),
                std::max(1, ini.ReadInteger(PROPEDITOR, "Width", place.width())),
                std::max(1, ini.ReadInteger(PROPEDITOR, "Height", place.height())));
  // A window as wide as the screen takes half of it; one as high takes its height.
  if (place.width() >= screen.width()) place.setWidth(screen.width() / 2);
  PropEditor->setGeometry(KeepOnScreen(place, screen));
  PropEditor->Grid()->SetHeaderSplit(ini.ReadInteger(PROPEDITOR, "HeaderSplit", 50));
}

void TMainForm::ApplyBrowserWidth() {
  resizeDocks({BrowserDock}, {std::max(BrowserWidth, BrowserDock->minimumWidth())}, Qt::Horizontal);
  BrowserPanel->DataPage()->SetSplit(BrowserSplit);
}

void TMainForm::ShowAsPlaced() {
  if (StartMaximised)
    showMaximized();
  else
    show();
}

}  // namespace nimb
