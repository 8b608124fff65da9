// Running the nimb program from the tests and collecting what it printed.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Recorder.h"

namespace nimb::test {

// Status stays -1 unless the program exited normally.
struct TRun {
  int Status = -1;
  std::string Out;
  std::string Err;
};

// Wraps in single quotes for the shell; each embedded quote closes, escapes and reopens, so it's
// becomes 'it'\''s'.
inline std::string Quote(const std::string& s) {
  std::string r = "'";
  for (char c : s) r += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return r + "'";
}

inline std::string Contents(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline TRun RunNimb(const std::vector<std::string>& args) {
  // One scratch folder per test process; every run overwrites the same out.txt and err.txt.
  static const std::string folder = ScratchFolder();
  std::string command = Quote(NIMB_CLI);
  for (const std::string& a : args) command += " " + Quote(a);
  command += " >" + Quote(folder + "out.txt") + " 2>" + Quote(folder + "err.txt");
  int rc = std::system(command.c_str());
  TRun run;
  // std::system returns a wait status; only a normal exit yields a status code.
  run.Status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  run.Out = Contents(folder + "out.txt");
  run.Err = Contents(folder + "err.txt");
  return run;
}

}  // namespace nimb::test
