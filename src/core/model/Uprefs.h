// Program-wide preferences: choices the user makes once for every project
// (the preferences dialog and the program settings file set them).
// ResetPrefs() restores the built-in values; tests call it.
#pragma once

namespace nimb {

// The input-file writer puts a TAB between fields instead of one blank.
inline bool TabDelimited = false;

void ResetPrefs();

}  // namespace nimb
