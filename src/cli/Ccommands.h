// The commands of `nimb`, the command-line companion for batch work and
// scripting, and the argument handling they share. Each command returns
// the process's exit status.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace nimb::cli {

using TArgs = std::vector<std::string>;

// Exit status of every command when its arguments are wrong.
constexpr int EXIT_USAGE = 64;

struct TCommand {
  const char* Name;
  const char* Summary;  // one line of the general help
  int (*Run)(const TArgs& args);
};

int RunCheck(const TArgs& args);
int RunConvert(const TArgs& args);
int RunRun(const TArgs& args);
int RunResults(const TArgs& args);
int RunCombine(const TArgs& args);
int RunHotstart(const TArgs& args);

// The arguments of a command: names, the flags it knows, and what was wrong.
struct TParsedArgs {
  std::vector<std::string> Positional;
  std::vector<std::string> Flags;
  bool Help = false;
  std::string Unknown;  // the first option the command does not know
  bool HasFlag(const std::string& flag) const;
};
TParsedArgs ParseArgs(const TArgs& args, const std::vector<std::string>& knownFlags);

// When the command must stop before its work, the exit status: 0 after
// printing its help when asked, EXIT_USAGE after telling what is wrong with
// the arguments (an unknown option, too few or too many names). Nothing
// when the command can go on.
std::optional<int> CheckArgs(const std::string& command, const TParsedArgs& parsed, std::size_t names,
                             const std::string& help);

// Prints "nimb <command>: <text>" and the command's usage line to the
// error output; returns EXIT_USAGE.
int UsageError(const std::string& command, const std::string& text, const std::string& help);

// Copies the error report an open left in a temporary file to the error
// output, then removes the file.
void ShowErrorReport(const std::string& reportFile);

// An absolute, normalised form of a path given on the command line.
std::string AbsolutePath(const std::string& path);

}  // namespace nimb::cli
