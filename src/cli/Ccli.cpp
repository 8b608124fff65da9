/*
 * Argument handling shared by the nimb commands. ParseArgs sorts the words into positional names,
 * the flags a command knows, a help request and the first unknown option. CheckArgs then turns
 * that into an early exit status, or lets the command go on, with UsageError printing the message
 * and usage line for bad arguments. ShowErrorReport copies a reader's temporary report to the
 * error output and removes it, and AbsolutePath resolves the names given on the command line.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "Ccommands.h"
#include "model/Uutils.h"

namespace nimb::cli {

bool TParsedArgs::HasFlag(const std::string& flag) const {
  for (const std::string& f : Flags)
    if (f == flag) return true;
  return false;
}

TParsedArgs ParseArgs(const TArgs& args, const std::vector<std::string>& knownFlags) {
  TParsedArgs parsed;
  for (const std::string& arg : args) {
    // Help wins wherever it appears: CheckArgs tests Help first, so the help is printed even
    // beside unknown options or a wrong number of names.
    if (arg == "--help" || arg == "-h") {
      parsed.Help = true;
    } else if (arg.size() > 1 && arg[0] == '-') {
      bool known = false;
      for (const std::string& flag : knownFlags) known = known || arg == flag;
      if (known)
        parsed.Flags.push_back(arg);
      else if (parsed.Unknown.empty())
        parsed.Unknown = arg;
    } else {
      parsed.Positional.push_back(arg);
    }
  }
  return parsed;
}

int UsageError(const std::string& command, const std::string& text, const std::string& help) {
  std::fprintf(stderr, "nimb %s: %s\n", command.c_str(), text.c_str());
  // The usage line is the first line of the help.
  std::fprintf(stderr, "%s\n", help.substr(0, help.find('\n')).c_str());
  std::fprintf(stderr, "Escriba \"nimb %s --help\" para ver la ayuda.\n", command.c_str());
  return EXIT_USAGE;
}

std::optional<int> CheckArgs(const std::string& command, const TParsedArgs& parsed, std::size_t names,
                             const std::string& help) {
  if (parsed.Help) {
    std::fputs(help.c_str(), stdout);
    return 0;
  }
  if (!parsed.Unknown.empty()) return UsageError(command, "opción desconocida '" + parsed.Unknown + "'.", help);
  if (parsed.Positional.size() < names) return UsageError(command, "faltan argumentos.", help);
  // Names the first extra word: with names 2 and three positionals, Positional[2] is shown.
  if (parsed.Positional.size() > names)
    return UsageError(command, "sobra el argumento '" + parsed.Positional[names] + "'.", help);
  return std::nullopt;
}

void ShowErrorReport(const std::string& reportFile) {
  std::ifstream in(reportFile, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Closed before the delete, so the file is no longer held open when it is removed.
  in.close();
  DeleteFileIfExists(reportFile);
  std::string lines;
  // Carriage returns are dropped so CR LF lines print as plain line ends.
  for (char c : text)
    if (c != '\r') lines += c;
  std::fputs(lines.c_str(), stderr);
}

std::string AbsolutePath(const std::string& path) {
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  // If absolute() fails, the path comes back as given. lexically_normal drops "." and ".." parts
  // without touching the file system.
  return ec ? path : absolute.lexically_normal().string();
}

}  // namespace nimb::cli
