// Checking a value typed or chosen in the property editor and carrying it
// into the project as one undoable edit.
#pragma once

#include <string>

namespace nimb {

class TEditHistory;
class TProject;

// Row `row` of the property editor of object `index` of map category `cat`
// received the text `s` (trimmed here). On acceptance the value is stored,
// the object moved, reconnected or renamed with every reference, and true
// is returned (`s` may have been rewritten). On refusal `errmsg` says why
// and the project is left exactly as it was.
bool VerifyEditedValue(TEditHistory& history, int cat, int index, int row, std::string& s, std::string& errmsg);

// The message for an ID that cannot be given to object `index` of `cat`
// (empty, in use in its name space, or with characters that would break
// the project file); empty when the ID can be taken.
std::string CheckNewId(const TProject& project, int cat, int index, const std::string& id);

}  // namespace nimb
