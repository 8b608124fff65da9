// Lines of a project file that the reader could not take whole into the
// model: keywords of newer versions of the format, values this program
// cannot hold, lines with errors. They are kept as read so that saving the
// project gives them back in their section, and they never reach the run
// file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/Uitemlist.h"

namespace nimb {

struct TKeptLine {
  // The reader's number of the section the line was read in.
  int Section = -1;
  std::string Text;
  // The object whose own line (or lines) of the section this line stands
  // for, or none: a line without an owner is written at the end of its
  // section. The pointer is only compared with live objects, never
  // followed, so a deleted owner does no harm.
  const TObject* Owner = nullptr;
  // The owner's values when reading ended (KeptOwnerState). While they are
  // unchanged its kept lines are written in place of its own; once the
  // object is edited its own line is written and these are dropped.
  std::string OwnerState;
  // The line was refused with an error (otherwise it was read in part).
  bool Refused = false;
};

// The ID and the values of an object, as one text: what its lines in a
// file are written from.
std::string KeptOwnerState(const TObject& object, std::string_view id);

}  // namespace nimb
