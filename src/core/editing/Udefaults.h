// The project defaults of the "Valores Predeterminados" dialog: what the
// dialog shows on its three pages, and applying what it was left with as
// one undoable edit.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "model/Uproptables.h"
#include "model/Urecords.h"

namespace nimb {

class TEditHistory;
class TProject;

enum : int { DEFAULTS_ID_PAGE = 0, DEFAULTS_SUBCATCH_PAGE = 1, DEFAULTS_NODE_LINK_PAGE = 2, DEFAULTS_PAGES = 3 };

// Rows of the pages: ten each.
constexpr int DEFAULTS_ROWS = 10;
enum : int {
  DEF_INCREMENT_ROW = 9,  // first page
  DEF_INFIL_ROW = 9,      // second page
  DEF_NODE_INVERT_ROW = 0,
  DEF_NODE_DEPTH_ROW = 1,
  DEF_PONDED_AREA_ROW = 2,
  DEF_CONDUIT_LENGTH_ROW = 3,
  DEF_CONDUIT_SHAPE_ROW = 4,
  DEF_CONDUIT_ROUGHNESS_ROW = 5,
  DEF_FLOW_UNITS_ROW = 6,
  DEF_OFFSETS_ROW = 7,
  DEF_ROUTING_ROW = 8,
  DEF_FORCE_MAIN_ROW = 9,
};

// The values the dialog edits: copies, applied only on acceptance.
struct TDefaultsData {
  std::array<std::vector<std::string>, DEFAULTS_PAGES> Values;
  // The conduit default's shape and its four dimensions (depth, then the
  // three further geometry entries).
  std::string Shape;
  std::array<std::string, 4> Dimensions;
  TInfilParams InfilParams;
};

// Headings and rows of each page.
const std::vector<TPropRecord>& DefaultsRows(int page);
std::string DefaultsHeading1(int page);
std::string DefaultsHeading2(int page);

TDefaultsData LoadDefaults(const TProject& project);

// The dialog's check of a typed value: pages after the first refuse a blank.
std::string CheckDefaultValue(int page, const std::string& value);

// Applies the data to the project's prefixes, increment and counters,
// default properties, default options and analysis options, with what
// follows (unit system, offset texts, the offset conversion question when
// the convention changed), as one undoable step.
void ApplyDefaults(TEditHistory& history, const TDefaultsData& data);

}  // namespace nimb
