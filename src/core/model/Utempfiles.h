// Temporary files that must not outlive the program however it ends short
// of SIGKILL: a save's file in progress, the run file of a simulation.
// They are registered while they exist; on SIGINT, SIGTERM, SIGHUP or
// SIGQUIT the registered files are removed and the program then ends by
// the same signal.
#pragma once

#include <string>

namespace nimb {

// Registers a file to remove on those signals (a few at a time; names
// longer than the room kept for them are not registered).
void RegisterTempFile(const std::string& fileName);
// The file no longer needs removing (it was renamed or deleted).
void ForgetTempFile(const std::string& fileName);
// Installs the signal handlers that remove the registered files; called
// once at the start of a program.
void RemoveTempFilesOnSignals();

}  // namespace nimb
