// Turning a node into a node of another kind, or a link into a link of
// another kind, as one undoable step: the new object takes the old one's
// ID, place, connections and the properties both kinds share.
#pragma once

namespace nimb {

class TEditHistory;

// Converts object `index` of a node or link category into category
// `newCat` of the same group and returns the new object's index (it goes
// at the end of its list and becomes the current object); -1 when the
// categories do not allow it. Nodes keep their position, properties 0 to 7
// (and 8 to 9 unless either kind is an outfall) and their inflow and
// treatment lists; links, subcatchments and labels attached to the old
// node follow the new one. Links keep their end nodes, bend points and
// properties 0 to 4.
int ConvertObject(TEditHistory& history, int cat, int index, int newCat);

}  // namespace nimb
