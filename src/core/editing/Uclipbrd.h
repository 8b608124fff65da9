// Copying the data properties of one map object and pasting them onto
// another object of the same category: the property values (not the ID,
// position, description or tag), a subcatchment's infiltration and land
// uses, a node's dry-weather and direct inflows, a label's font. The
// copy lives in the project's TProjectClipboard; a paste is one undoable
// step.
#pragma once

namespace nimb {

class TEditHistory;
class TProject;

// Fills the project's clipboard from object `index` of `cat`.
void CopyProperties(TProject& project, int cat, int index);
// Whether the clipboard holds data for objects of the category.
bool CanPaste(const TProject& project, int cat);
// Writes the clipboard into object `index` of `cat`; false (nothing done)
// when the clipboard holds another category. A pasted outlet is looked up
// again (a node, else a subcatchment); a subcatchment is never made its
// own outlet.
bool PasteProperties(TEditHistory& history, int cat, int index);

}  // namespace nimb
