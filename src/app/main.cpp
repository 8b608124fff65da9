// NIMB 5 vE: the desktop program.
#include <QApplication>
#include <QDir>

#include "model/Utempfiles.h"
#include "shell/Fmain.h"
#include "shell/Ulanguage.h"

int main(int argc, char* argv[]) {
  // Called first, before the QApplication object exists.
  nimb::RemoveTempFilesOnSignals();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("NIMB 5 vE"));
  nimb::ApplyFixedFormats();
  nimb::InstallQtSpanish(QApplication::applicationDirPath());

  std::vector<std::string> args;
  const QStringList all = QApplication::arguments();
  // Index 0 is the program's own path, so only the user's words reach ParseCommandLine, together
  // with the current folder.
  for (int i = 1; i < all.size(); ++i) args.push_back(all[i].toStdString());
  nimb::TCommandLine commandLine = nimb::ParseCommandLine(args, QDir::currentPath().toStdString());

  // mainForm lives on main's stack, so it stays alive for the whole event loop that app.exec()
  // runs.
  nimb::TMainForm mainForm(QApplication::applicationDirPath().toStdString(), commandLine);
  mainForm.ShowAsPlaced();
  return app.exec();
}
