// Changing or deleting many objects at once over a map region: the group
// edit sets, multiplies or adds to one property of every object of a kind
// inside the region (optionally only those with a given tag); the group
// delete removes the rain gages, subcatchments, nodes with their links and
// labels inside it. Each is one undoable step.
#pragma once

#include <string>
#include <vector>

#include "map/Uregion.h"
#include "model/Urecords.h"

namespace nimb {

class TEditHistory;
class TProject;

// The kinds of objects a group edit works on.
enum : int { gkSubcatch = 0, gkInfiltration = 1, gkJunction = 2, gkStorage = 3, gkConduit = 4, GROUP_KINDS = 5 };
// What a group edit does with the value.
enum : int { goReplace = 0, goMultiply = 1, goAdd = 2 };

// How a property's new value is given.
enum class TGroupValue {
  Text,    // a name or tag without blanks, replace only
  Number,  // a number: replaced, multiplied or added to
  Dialog   // edited in a dialog: land uses, groundwater, conduit shape
};

struct TGroupProperty {
  std::string Caption;
  // Entry of the object's Props, or of its infiltration parameters.
  int Index = 0;
  TGroupValue Value = TGroupValue::Number;
};

// "Subcuenca", "Infiltración", "Conexión", "Depósito", "Conducto".
const std::string& GroupKindName(int kind);
// The properties a group edit offers for a kind; infiltration follows the
// project's infiltration model.
std::vector<TGroupProperty> GroupProperties(const TProject& project, int kind);

struct TGroupEdit {
  int Kind = gkSubcatch;
  // Only objects whose tag equals Tag, ignoring letter case.
  bool UseTag = false;
  std::string Tag;
  // Position in GroupProperties(project, Kind).
  int Property = 0;
  int Operation = goReplace;
  std::string Value;
  // The values of dialog-edited properties: the land-use coverages; the
  // ten groundwater texts ("*" keeps an entry, an empty first text removes
  // the groundwater data); the conduit shape, then geometry 1 to 4 and the
  // barrels (properties 5, 6, 18 to 22).
  TStringList Coverages;
  TStringList Groundwater;
  TStringList Shape;
};

// A computed value as a group edit writes it: six decimals below 0.01,
// four below 1, three below 10, else two.
std::string GroupValueText(double x);

// Applies the edit to every object of its kind inside the region and
// returns how many objects changed. A multiplication or addition leaves
// objects whose value is not a number unchanged and uncounted.
int ApplyGroupEdit(TEditHistory& history, TMapIndex& index, const TMapRegion& region, const TGroupEdit& edit);

// Which classes a group delete removes, each optionally only with a tag.
struct TGroupDelete {
  bool Gages = false;
  bool Subcatchs = false;
  bool Nodes = false;
  bool Labels = false;
  bool UseGageTag = false;
  bool UseSubcatchTag = false;
  bool UseNodeTag = false;
  std::string GageTag;
  std::string SubcatchTag;
  std::string NodeTag;
};

// Deletes the objects of the chosen classes inside the region, with the
// links of deleted nodes, and returns how many objects went.
int ApplyGroupDelete(TEditHistory& history, TMapIndex& index, const TMapRegion& region, const TGroupDelete& request);

}  // namespace nimb
