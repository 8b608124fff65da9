// The property-row tables of the map objects: for each category, what
// Props[k] is, how the property grid edits it, its default for a new
// object, its unit texts and its hint. The tables are data; the hints of
// the offset rows change with the link offset convention.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace nimb {

enum TEditStyle : std::uint8_t { psHeading, psReadOnly, psEdit, psFixedList, psEditList, psButton };
enum TEditMask : std::uint8_t { pmNone, pmNumber, pmNonNegative, pmNoSpace };

struct TPropRecord {
  std::string Caption;
  TEditStyle EditStyle = psEdit;
  TEditMask EditMask = pmNone;
  int MaxLength = 0;
  std::string Choices;  // CR-delimited
};

struct TPropRow {
  TPropRecord Record;
  std::string Default;
  std::string UnitsUS;
  std::string UnitsSI;
  std::string Hint;
};

// The row table of a visual category; empty for every other category.
const std::vector<TPropRow>& PropRows(int cat);
std::vector<TPropRecord> PropRecords(int cat);
// The hint of a row followed by the unit text of the measurement system.
std::string PropHint(int cat, int row, int measurementSystem);
void SetPropHint(int cat, int row, const std::string& hint);
void SetPropMask(int cat, int row, TEditMask mask);
// The grid records and the new-object values of any row table.
std::vector<TPropRecord> RowRecords(const std::vector<TPropRow>& rows);
std::vector<std::string> RowDefaults(const std::vector<TPropRow>& rows);
// Choices of a fixed or edit-list row as a list.
std::vector<std::string> PropChoices(const TPropRecord& record);

// Default Props of a new object of a visual category, including the extra
// entries that have no grid row (conduit cross-section parameters, barrels,
// transect name; the weir's opening shape).
std::vector<std::string> DefaultPropValues(int cat);

}  // namespace nimb
