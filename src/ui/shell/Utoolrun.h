// Starting an external tool: the program and its arguments as a list,
// never through a shell.
#pragma once

#include <string>
#include <vector>

namespace nimb {

// Starts args[0] with the other arguments in the folder (the current one
// when empty). With wait, events are processed (user input excepted) until
// the program ends and its exit code is returned, -1 when it crashed;
// without, 0 once it has started. -1 when it cannot start.
int StartToolProcess(const std::vector<std::string>& args, const std::string& folder, bool wait);

}  // namespace nimb
