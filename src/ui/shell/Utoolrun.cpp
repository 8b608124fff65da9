/*
 * Turns an argument list into a QProcess program and arguments, without a shell. The process is
 * then either started detached, or run while a local event loop spins until it finishes.
 */
#include "shell/Utoolrun.h"

#include <QEventLoop>
#include <QProcess>
#include <QStringList>

namespace nimb {

int StartToolProcess(const std::vector<std::string>& args, const std::string& folder, bool wait) {
  if (args.empty() || args[0].empty()) return -1;
  const QString program = QString::fromStdString(args[0]);
  QStringList arguments;
  for (std::size_t i = 1; i < args.size(); ++i) arguments << QString::fromStdString(args[i]);
  const QString dir = QString::fromStdString(folder);
  // A detached start gives no exit code, only whether the program could be launched.
  if (!wait) return QProcess::startDetached(program, arguments, dir) ? 0 : -1;

  QProcess process;
  process.setProgram(program);
  process.setArguments(arguments);
  if (!dir.isEmpty()) process.setWorkingDirectory(dir);
  process.setProcessChannelMode(QProcess::ForwardedChannels);
  process.start();
  if (!process.waitForStarted(-1)) return -1;
  // A program that already ended before this check would never emit finished into the new loop, so
  // the loop would never quit.
  if (process.state() != QProcess::NotRunning) {
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    // User input is excluded, so no other command can start mid-run, while painting and timers
    // still proceed.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
  }
  return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

}  // namespace nimb
