// Program-wide preferences: choices the user makes once for every project
// (the preferences dialog and the program settings file set them).
// ResetPrefs() restores the built-in values; tests call it.
#pragma once

namespace nimb {

// The input-file writer puts a TAB between fields instead of one blank.
inline bool TabDelimited = false;
// A ".bak" copy of the project file is made when it is opened and saved.
inline bool AutoBackup = false;
// Results are kept with the project without asking.
inline bool AutoSave = false;
// Deleting an object asks first.
inline bool ConfirmDelete = true;
// The interface font is 10 points instead of 8, and bold.
inline bool LargeFonts = false;
inline bool BoldFonts = false;
// The selected object blinks on the map.
inline bool Blinking = true;
// Floating labels name the object under the pointer on the map.
inline bool FlyOvers = true;
// How many edits can be undone.
constexpr int DEFAULT_UNDO_LEVELS = 100;
constexpr int MAX_UNDO_LEVELS = 10000;
inline int UndoLevels = DEFAULT_UNDO_LEVELS;

void ResetPrefs();

}  // namespace nimb
