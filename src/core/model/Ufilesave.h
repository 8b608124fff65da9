// Replacing a file so that no failure, crash or power loss leaves a
// half-written one in its place: the new text goes to a temporary file
// beside the target (named ".NAME.nimb-XXXXXX", removed on interrupting
// signals), is flushed to the disk and renamed over the target, and the
// folder is flushed after. A save through a symbolic link replaces the
// file it points to; a target that is not a regular file is refused.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace nimb {

// The result of ReplaceFile for a target that is a device, a pipe or
// another file that is not a regular file.
constexpr int NOT_A_REGULAR_FILE = -1;

// Writes the new file with `write` (which returns 0 or an errno) and puts
// it in place of the target. Returns 0, an errno or NOT_A_REGULAR_FILE; on
// failure the target is as it was and no temporary file is left.
int ReplaceFile(const std::string& fileName, const std::function<int(int fd)>& write);

// Writes every byte to the open file; false, with errno set, on failure.
bool WriteAll(int fd, std::string_view bytes);

// The user's words for why a file could not be saved.
std::string SaveFailureReason(int error);

}  // namespace nimb
