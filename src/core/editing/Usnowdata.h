// The logic of the snow pack dialog: the table of surface properties, the
// plowable fraction and the removal values as the dialog edits them, their
// checks, and what the dialog gives back.
#pragma once

#include <array>
#include <string>

#include "model/Udataobjects.h"

namespace nimb {

class TProject;

enum : int { SNOW_COLUMNS = 3, SNOW_ROWS = 7, SNOW_REMOVALS = 6 };
// The rows of the table: "Coef. Mín. Deshielo" ... "Espesor para una cubierta del 100%".
extern const std::array<std::string, SNOW_ROWS> SnowRowCaptions;

struct TSnowpackData {
  std::string Name;
  // [column: plowable, impervious, pervious][row]; the last row of the
  // plowable column does not exist and stays empty.
  std::array<std::array<std::string, SNOW_ROWS>, SNOW_COLUMNS> Cells;
  std::string Plowable;
  // The depth at which removal begins, then the five fractions.
  std::array<std::string, SNOW_REMOVALS> Removal;
  std::string Subcatch;
};

TSnowpackData LoadSnowpack(const std::string& name, const TSnowpack& pack);
// Every value, an empty one as "0.0"; the subcatchment name as typed.
void StoreSnowpack(const TSnowpackData& data, TSnowpack& pack);

// The first fault of the dialog's values, where it lies and its message.
enum class TSnowFault { sfNone, sfName, sfTable, sfPlowable, sfRemoval };
struct TSnowCheck {
  TSnowFault Fault = TSnowFault::sfNone;
  std::string Message;
  int Column = 0;
  int Row = 0;
};
// `index`: the snow pack's place in the project's list, -1 for a new one.
TSnowCheck CheckSnowpack(const TProject& project, int index, const TSnowpackData& data);

}  // namespace nimb
