// The check of a data object's name typed in its dialog: it must be a
// single token of the input file and free in the category's name space.
#pragma once

#include <string>

namespace nimb {

class TProject;

enum class TNameCheck { ncOk, ncInvalid, ncTaken };

// ncInvalid: empty, or holding a blank, a double quote or a semicolon, or
// starting with "[" (the line would read as a section header). ncTaken:
// another object of the name space has it, letter case ignored; `index`
// is the object's own place in the category's list, -1 for a new object.
TNameCheck CheckObjectName(const TProject& project, int cat, int index, const std::string& name);

}  // namespace nimb
